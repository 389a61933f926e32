#pragma once

#include <QString>

namespace common {

// One elementary step of a static panel: whether it is ticked, and its field's text.
struct StaticEntry {
    bool ticked = false;
    QString text;
};

} // namespace common

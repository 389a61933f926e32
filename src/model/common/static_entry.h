#pragma once

#include <QString>

namespace common {

// One elementary step of a static panel: whether it is ticked, and its field's text.
struct StaticEntry {
    bool ticked = false;
    QString text;
    // The text as the number was read from it: without the blanks around it, so
    // a pasted line break never reaches the log.
    QString Logged() const { return text.trimmed(); }
};

} // namespace common

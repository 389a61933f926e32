#pragma once

#include "model/common/colours.h"

#include <QComboBox>

// A drop-down list of named colours with swatches: the 16 standard colours, the
// extended colours and the system colours of the palette; no custom entry.
class ColourBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);

    common::ColourValue Selected() const;
    // Selects the first entry of that colour; a colour not in the list selects nothing.
    void SetSelected(common::ColourValue colour);
};

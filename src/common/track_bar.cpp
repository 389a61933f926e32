/*
 * Makes sliders and ties them to text fields and radio buttons. A slider reports changes and
 * releases to its change function through Guard. LoadTrackBar moves a slider to its field's value
 * with the radio button disabled, and meanwhile GroupOpen answers false for a group holding that
 * button, so a change function that asks it can tell loading from the user's dragging.
 */
#include "common/track_bar.h"

#include "common/error_report.h"
#include "common/numbers.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace common {

QSlider* MakeTrackBar(QWidget* parent, const char* name, int minimum, int maximum, int start, int pageStep,
                      std::function<void()> change)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(minimum, maximum);
    // Set after the range, which would otherwise clamp it, and before the connections, so the
    // start value does not call change.
    bar->setValue(start);
    bar->setSingleStep(1);
    bar->setPageStep(pageStep);
    QObject::connect(bar, &QSlider::valueChanged, parent, [change] { Guard(change); });
    // A release may repeat a position already reported, so change has to bear being called twice
    // for it.
    QObject::connect(bar, &QSlider::sliderReleased, parent, [change] { Guard(change); });
    return bar;
}

QString TrackBarText(int position, int unitsPerValue)
{
    return unitsPerValue == 1 ? FormatWhole(position) : FormatG(static_cast<double>(position) / unitsPerValue);
}

bool GroupOpen(std::initializer_list<const QRadioButton*> group)
{
    bool selected = false;
    for (const QRadioButton* button : group) {
        // One disabled button closes the whole group, even if another is checked; an empty group
        // is closed too.
        if (!button->isEnabled())
            return false;
        selected = selected || button->isChecked();
    }
    return selected;
}

void LoadTrackBar(QRadioButton* button, const QLineEdit* field, QSlider* bar, int& stored, int unitsPerValue)
{
    button->setEnabled(false);
    // The destructor enables the button again even when the field's text is no number and the
    // conversion throws.
    struct EnableAgain {
        QRadioButton* button;
        ~EnableAgain() { button->setEnabled(true); }
    } enableAgain{button};
    // At 10 units per value, a field of 2.5 gives position 25.
    const int position = unitsPerValue == 1 ? ToWhole(field->text())
                                            : RoundHalfEven(ToReal(field->text()) * unitsPerValue);
    bar->setValue(position);
    // Read back because the slider clamps to its range: 150 on a range up to 100 is stored as 100.
    stored = bar->value();
}

void OnSelected(QRadioButton* button, std::function<void()> handler)
{
    // toggled also fires for the button that loses the selection, hence the test.
    QObject::connect(button, &QRadioButton::toggled, button, [handler = std::move(handler)](bool selected) {
        if (selected)
            Guard(handler);
    });
}

} // namespace common

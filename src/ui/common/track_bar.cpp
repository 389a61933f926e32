#include "ui/common/track_bar.h"

#include "model/common/numbers.h"
#include "ui/common/error_report.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

namespace common {

namespace {

// The bar's value at its handle, as the bar writes it into its field.
void ShowValueTip(QSlider* bar, int unitsPerValue)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->sliderPosition();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
    // Qt puts a tip 16 pixels below the point it is given: this one starts level
    // with the handle's top, just right of it.
    QToolTip::showText(bar->mapToGlobal(QPoint(handle.right() + 2, handle.top() - 16)),
                       TrackBarText(bar->sliderPosition(), unitsPerValue), bar);
}

} // namespace

QSlider* MakeTrackBar(QWidget* parent, const char* name, int minimum, int maximum, int start, int pageStep,
                      int unitsPerValue, std::function<void()> change)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(minimum, maximum);
    bar->setValue(start);
    bar->setSingleStep(1);
    bar->setPageStep(pageStep);
    QObject::connect(bar, &QSlider::valueChanged, parent, [change] { Guard(change); });
    QObject::connect(bar, &QSlider::sliderReleased, parent, [change] { Guard(change); });
    // Only what the user does: drags, keys and clicks beside the handle, not the
    // positions the program sets.
    QObject::connect(bar, &QSlider::actionTriggered, bar, [bar, unitsPerValue] { ShowValueTip(bar, unitsPerValue); });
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
        if (!button->isEnabled())
            return false;
        selected = selected || button->isChecked();
    }
    return selected;
}

void LoadTrackBar(QRadioButton* button, const QLineEdit* field, QSlider* bar, int& stored, int unitsPerValue)
{
    button->setEnabled(false);
    struct EnableAgain {
        QRadioButton* button;
        ~EnableAgain() { button->setEnabled(true); }
    } enableAgain{button};
    const int position = unitsPerValue == 1 ? ToWhole(field->text())
                                            : RoundHalfEven(ToReal(field->text()) * unitsPerValue);
    bar->setValue(position);
    stored = bar->value();
}

void OnSelected(QRadioButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QRadioButton::toggled, button, [handler = std::move(handler)](bool selected) {
        if (selected)
            Guard(handler);
    });
}

} // namespace common

#include "ui/common/track_bar.h"

#include "model/common/history.h"
#include "model/common/numbers.h"
#include "model/common/rounding.h"
#include "ui/common/error_report.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

namespace common {

namespace {

// A track bar that paints what lies beneath it itself, from a picture of its
// parent taken once per look: a step then repaints the bar alone, not its group
// box, whose caption would be shaped anew for every step.
class OpaqueSlider : public QSlider {
public:
    explicit OpaqueSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QSlider::event(event);
        // The style's polish clears the attribute: set it once polished.
        if (event->type() == QEvent::Polish)
            setAttribute(Qt::WA_OpaquePaintEvent);
        return handled;
    }
    void paintEvent(QPaintEvent* event) override
    {
        const bool active = isActiveWindow();
        QPixmap& beneath = active ? active_ : inactive_;
        if (beneath.isNull()) {
            // The parent alone, without its children, where the bar stands.
            beneath = QPixmap(size() * devicePixelRatioF());
            beneath.setDevicePixelRatio(devicePixelRatioF());
            beneath.fill(Qt::transparent);
            parentWidget()->render(&beneath, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
        }
        {
            QPainter painter(this);
            painter.drawPixmap(0, 0, beneath);
        }
        QSlider::paintEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        Forget();
        QSlider::resizeEvent(event);
    }
    void moveEvent(QMoveEvent* event) override
    {
        Forget();
        QSlider::moveEvent(event);
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
            event->type() == QEvent::FontChange)
            Forget();
        QSlider::changeEvent(event);
    }

private:
    void Forget()
    {
        active_ = QPixmap();
        inactive_ = QPixmap();
    }
    QPixmap active_;
    QPixmap inactive_;
};

// The bar's value at its handle, as the bar writes it into its field.
void ShowValueTip(QSlider* bar, int unitsPerValue)
{
    const QRect handle = HandleRect(bar);
    // Qt puts a tip 16 pixels below the point it is given: this one starts level
    // with the handle's top, just right of it.
    QToolTip::showText(bar->mapToGlobal(QPoint(handle.right() + 2, handle.top() - 16)),
                       TrackBarText(bar->sliderPosition(), unitsPerValue), bar);
}

} // namespace

QRect HandleRect(const QSlider* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->sliderPosition();
    return bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
}

QSlider* MakeTrackBar(QWidget* parent, const char* name, int minimum, int maximum, int start, int pageStep,
                      int unitsPerValue, std::function<void()> change)
{
    auto* bar = new OpaqueSlider(parent);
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

QSlider* MakeStepBar(QGroupBox* group, const char* name, int minimum, int maximum, int start, int pageStep,
                     int unitsPerValue, WayBack& wayBack, std::function<void()> change)
{
    // Its group, which holds this bar alone, is the gesture's key.
    QSlider* const bar =
        MakeTrackBar(group, name, minimum, maximum, start, pageStep, unitsPerValue, [&wayBack, group, change] {
            wayBack.Begin(group);
            change();
        });
    QObject::connect(bar, &QSlider::sliderPressed, group, [&wayBack] { wayBack.EndGesture(); });
    QObject::connect(bar, &QSlider::sliderReleased, group, [&wayBack] { wayBack.EndGesture(); });
    bar->setAccessibleName(group->title());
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

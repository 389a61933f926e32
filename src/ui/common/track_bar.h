#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSlider;
class QWidget;

// What the plane and space windows' dynamic panels share: the track bars, the
// text a bar writes into its static field, and loading a bar from that field.
namespace common {

class WayBack;

// A horizontal track bar with single step 1. Every change notification calls
// `change`: each valueChanged, and the end of a drag reports the unchanged
// position once more. While the user drags it or moves it by keys, a tool tip
// beside its handle shows the value as the bar writes it into its field
// (positions counted in `unitsPerValue`, see TrackBarText).
QSlider* MakeTrackBar(QWidget* parent, const char* name, int minimum, int maximum, int start, int pageStep,
                      int unitsPerValue, std::function<void()> change);

// Where the bar's handle is now, in the bar's pixels.
QRect HandleRect(const QSlider* bar);

// A workspace's bar, the only one of `group`, whose accessible name is the group's title: each
// change is a step of one action of `wayBack` (a drag, or key steps in a row),
// begun before `change`; a press or release of the handle ends that action.
QSlider* MakeStepBar(QGroupBox* group, const char* name, int minimum, int maximum, int start, int pageStep,
                     int unitsPerValue, WayBack& wayBack, std::function<void()> change);

// Positions count whole units (unitsPerValue 1) or fractions of a value (50, 20).
QString TrackBarText(int position, int unitsPerValue);

// The change handlers' guard: every radio button of the group enabled and one selected.
bool GroupOpen(std::initializer_list<const QRadioButton*> group);

// A radio button loads its bar from its field: it disables itself, so the bar's
// nested change handling finds the guard closed, converts the field (whole
// number, or real times unitsPerValue rounded half to even), sets the bar
// (clamped to its range) and stores the clamped position. A field that does not
// convert raises ConversionError; bar and stored position then stay, and the
// radio button is enabled again in every case.
void LoadTrackBar(QRadioButton* button, const QLineEdit* field, QSlider* bar, int& stored, int unitsPerValue);

// Calls `handler` whenever the radio button becomes selected.
void OnSelected(QRadioButton* button, std::function<void()> handler);

} // namespace common

// The dynamic panel of the plane window: four track bars that transform the
// polygon step by step, and radio buttons that load them from the static fields.
#include "model/common/history.h"
#include "model/common/track_steps.h"
#include "model/plane/plane_state.h"
#include "model/plane/plane_transforms.h"
#include "ui/common/error_report.h"
#include "ui/common/paint_box.h"
#include "ui/common/track_bar.h"
#include "ui/plane/plane_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

using namespace Qt::StringLiterals;
using common::GroupOpen;
using common::LoadTrackBar;
using common::TrackBarText;
using plane::Axis;

namespace {

// What AddGroup hands back for TForm2's members. The pointers own nothing: the box belongs to the
// panel and the buttons belong to the box.
struct DynamicGroup {
    QGroupBox* box;
    QRadioButton* first;
    QRadioButton* second;
};

// A group box with its two radio buttons in a row; the track bar goes below them.
DynamicGroup AddGroup(QWidget* panel, const char* name, const QString& caption, const char* firstName,
                      const QString& firstCaption, const char* secondName, const QString& secondCaption)
{
    auto* box = new QGroupBox(caption, panel);
    box->setObjectName(QString::fromLatin1(name));
    auto* first = new QRadioButton(firstCaption, box);
    first->setObjectName(QString::fromLatin1(firstName));
    // Radio buttons with the same parent exclude each other, so from here on one of the two is
    // ticked, and the change handlers need to ask only the first. Ticked before a handler is
    // connected, so building the panel loads no bar.
    first->setChecked(true);
    auto* second = new QRadioButton(secondCaption, box);
    second->setObjectName(QString::fromLatin1(secondName));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(6, 2, 6, 4);
    rows->setSpacing(2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(first);
    buttons->addWidget(second);
    rows->addLayout(buttons);
    // The panel must already have its layout, which is why BuildDynamicPanel creates the row
    // before the first call.
    panel->layout()->addWidget(box);
    return {box, first, second};
}

} // namespace

// Builds in a fixed order: the row layout, the four boxes, the bars inside them, and last the
// radio buttons' handlers, which use the bars.
void TForm2::BuildDynamicPanel()
{
    auto* row = new QHBoxLayout(pnl2);
    row->setContentsMargins(4, 2, 4, 2);
    // The order of these calls is the order on the screen, left to right; scaling (grp8) therefore
    // stands before shear (grp7) in spite of the numbers.
    const auto rotation = AddGroup(pnl2, "grp5", u"Otočení"_s, "rb1", u"- kolem středu"_s, "rb2", u"- kolem počátku"_s);
    const auto translation = AddGroup(pnl2, "grp6", u"Posunutí"_s, "rb3", u"ve směru X"_s, "rb4", u"ve směru Y"_s);
    const auto scale = AddGroup(pnl2, "grp8", u"Zvětšení/Zmenšení"_s, "rb6", u"ve směru X"_s, "rb7", u"ve směru Y"_s);
    const auto shear = AddGroup(pnl2, "grp7", u"Zkosení"_s, "rb5", u"ve směru X"_s, "rb8", u"ve směru Y"_s);
    row->addStretch();
    grp5 = rotation.box;
    rb1 = rotation.first;
    rb2 = rotation.second;
    grp6 = translation.box;
    rb3 = translation.first;
    rb4 = translation.second;
    grp8 = scale.box;
    rb6 = scale.first;
    rb7 = scale.second;
    grp7 = shear.box;
    rb5 = shear.first;
    rb8 = shear.second;

    // The positions constant given to each bar is the one its change handler passes to
    // TrackBarText and its radio buttons pass to LoadTrackBar. Change it in all three places, or
    // the bar and the text in the field will stand for different values.
    common::WayBack& history = plane::PlaneHistory();
    trckbr2 = common::MakeStepBar(grp5, "trckbr2", -360, 360, 0, 1, common::WholeUnitPositions, history,
                                  [this] { trckbr2Change(); });
    trckbr1 = common::MakeStepBar(grp6, "trckbr1", -100, 100, 0, 1, common::WholeUnitPositions, history,
                                  [this] { trckbr1Change(); });
    trckbr4 = common::MakeStepBar(grp8, "trckbr4", 0, 100, 50, 1, common::ScalePositions, history,
                                  [this] { trckbr4Change(); });
    trckbr3 = common::MakeStepBar(grp7, "trckbr3", -800, 800, 0, 1, common::ShearPositions, history,
                                  [this] { trckbr3Change(); });
    // Relies on each bar being a child of its group box, whose vertical layout was set in
    // AddGroup; the bar lands below the row of buttons.
    for (QSlider* bar : {trckbr1, trckbr2, trckbr3, trckbr4})
        bar->parentWidget()->layout()->addWidget(bar);

    const std::pair<QRadioButton*, void (TForm2::*)()> buttons[] = {
        {rb1, &TForm2::rb1Click}, {rb2, &TForm2::rb2Click}, {rb3, &TForm2::rb3Click}, {rb4, &TForm2::rb4Click},
        {rb5, &TForm2::rb5Click}, {rb6, &TForm2::rb6Click}, {rb7, &TForm2::rb7Click}, {rb8, &TForm2::rb8Click}};
    // The member pointer is copied into the lambda, because the array is gone by the time a button
    // is selected.
    for (const auto& [button, handler] : buttons)
        common::OnSelected(button, [this, handler = handler] { (this->*handler)(); });

    // Never shown: it only carries the state of the axes. It listens to toggled, which also fires
    // when code changes the tick, whereas clicked would need the user's mouse or keyboard.
    chk9 = new QCheckBox(u"osy"_s, pnl2);
    chk9->setObjectName(u"chk9"_s);
    chk9->hide();
    connect(chk9, &QCheckBox::toggled, this, common::Guarded([this] { chk9Click(); }));

    // Tab goes group by group, left to right: the options, then the bar.
    QWidget* const order[] = {rb1, rb2, trckbr2, rb3, rb4, trckbr1, rb6, rb7, trckbr4, rb5, rb8, trckbr3};
    // Links each widget to the one before it, so twelve widgets take eleven calls, made from front
    // to back. Without this Tab would follow the order of creation, with all the radio buttons
    // ahead of the bars.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm2::zadavani21Click() { SwitchPanels(false); }

// Shows the bar's value in the static field of the chosen centre, then takes the step. Mind the
// crossing: rb1 (around the figure's centre) goes with edt4 and rb2 (around the origin) with edt3,
// since the static panel lists the origin first. While GroupOpen refuses, neither the field nor
// the figure changes.
void TForm2::trckbr2Change()
{
    if (!GroupOpen({rb1, rb2}))
        return;
    (rb1->isChecked() ? edt4 : edt3)->setText(TrackBarText(trckbr2->value(), common::WholeUnitPositions));
    plane::RotationStep(trckbr2->value(), rb1->isChecked());
}

// The ticked button decides twice, for the field and for the axis: rb3 means edt1 and X, rb4 means
// edt2 and Y. The two choices must stay in step, or the field would show a move along the other
// axis.
void TForm2::trckbr1Change()
{
    if (!GroupOpen({rb3, rb4}))
        return;
    (rb3->isChecked() ? edt1 : edt2)->setText(TrackBarText(trckbr1->value(), common::WholeUnitPositions));
    plane::TranslationStep(trckbr1->value(), rb3->isChecked() ? Axis::X : Axis::Y);
}

// The field gets the position turned into text with ScalePositions, while ScaleStep receives the
// bare position; the conversion for the figure is not done here.
void TForm2::trckbr4Change()
{
    if (!GroupOpen({rb6, rb7}))
        return;
    (rb6->isChecked() ? edt5 : edt6)->setText(TrackBarText(trckbr4->value(), common::ScalePositions));
    plane::ScaleStep(trckbr4->value(), rb6->isChecked() ? Axis::X : Axis::Y);
}

// Here the pair is rb5 and rb8, not two neighbouring numbers: rb5 goes with edt7 and X, rb8 with
// edt8 and Y.
void TForm2::trckbr3Change()
{
    if (!GroupOpen({rb5, rb8}))
        return;
    (rb5->isChecked() ? edt7 : edt8)->setText(TrackBarText(trckbr3->value(), common::ShearPositions));
    plane::ShearStep(trckbr3->value(), rb5->isChecked() ? Axis::X : Axis::Y);
}

// The opposite direction to the change handlers: the field's value goes to the bar. Both buttons
// of a group share one bar and one Prev position, so switching between them has to load the bar
// anew from the other field. The button and field pairs must match those in the change handlers.
void TForm2::rb1Click() { LoadTrackBar(rb1, edt4, trckbr2, plane::PrevRotationPos, common::WholeUnitPositions); }
void TForm2::rb2Click() { LoadTrackBar(rb2, edt3, trckbr2, plane::PrevRotationPos, common::WholeUnitPositions); }
void TForm2::rb3Click() { LoadTrackBar(rb3, edt1, trckbr1, plane::PrevTranslationPos, common::WholeUnitPositions); }
void TForm2::rb4Click() { LoadTrackBar(rb4, edt2, trckbr1, plane::PrevTranslationPos, common::WholeUnitPositions); }
// Scaling is the one group whose bar does not start at 0, and it needs ScalePositions here as in
// trckbr4Change.
void TForm2::rb6Click() { LoadTrackBar(rb6, edt5, trckbr4, plane::PrevScalePos, common::ScalePositions); }
void TForm2::rb7Click() { LoadTrackBar(rb7, edt6, trckbr4, plane::PrevScalePos, common::ScalePositions); }
void TForm2::rb5Click() { LoadTrackBar(rb5, edt7, trckbr3, plane::PrevShearPos, common::ShearPositions); }
void TForm2::rb8Click() { LoadTrackBar(rb8, edt8, trckbr3, plane::PrevShearPos, common::ShearPositions); }

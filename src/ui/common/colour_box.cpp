/*
 * Fills a combo box with colours, each entry carrying a painted swatch, a name and the colour's
 * value as item data. Selected and SetSelected work on that data alone, so names and positions can
 * change without touching callers. The fixed colours are added before the palette's, and this
 * order decides which entry is found when two share a value.
 */
#include "ui/common/colour_box.h"

#include "ui/common/paint_box.h"

#include <QIconEngine>
#include <QPainter>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace {

// A swatch painted when it is shown, so that a box of many colours costs no
// pixmaps until its list is opened.
class SwatchEngine : public QIconEngine {
public:
    explicit SwatchEngine(const QColor& colour) : colour_(colour) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        painter->fillRect(rect, colour_);
        painter->setPen(Qt::black);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so a 16 by
        // 16 swatch is outlined as 15 by 15 to stay inside. Drawn after the fill, it keeps a white
        // swatch visible on a white list.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    // QIcon clones its engine when a shared icon is detached; the colour is the engine's whole
    // state.
    QIconEngine* clone() const override { return new SwatchEngine(colour_); }

private:
    QColor colour_;
};

// The icon takes ownership of the engine.
QIcon Swatch(const QColor& colour) { return QIcon(new SwatchEngine(colour)); }

// Keeps red, green and blue only; an alpha in a palette colour is dropped from the stored value.
common::ColourValue ValueOf(const QColor& c) { return common::MakeColour(c.red(), c.green(), c.blue()); }

} // namespace

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent)
{
    const struct {
        const char16_t* name;
        int r, g, b;
    } named[] = {
        {u"Černá", 0, 0, 0},          {u"Kaštanová", 128, 0, 0},       {u"Zelená", 0, 128, 0},
        {u"Olivová", 128, 128, 0},    {u"Námořnická modř", 0, 0, 128}, {u"Purpurová", 128, 0, 128},
        {u"Modrozelená", 0, 128, 128}, {u"Šedá", 128, 128, 128},        {u"Stříbrná", 192, 192, 192},
        {u"Červená", 255, 0, 0},      {u"Limetková", 0, 255, 0},       {u"Žlutá", 255, 255, 0},
        {u"Modrá", 0, 0, 255},        {u"Fuchsiová", 255, 0, 255},     {u"Azurová", 0, 255, 255},
        {u"Bílá", 255, 255, 255},
        // The extended colours.
        {u"Mátová", 192, 220, 192},   {u"Nebeská modř", 166, 202, 240}, {u"Krémová", 255, 251, 240},
        {u"Středně šedá", 160, 160, 164},
    };
    for (const auto& c : named) {
        const QColor colour(c.r, c.g, c.b);
        addItem(Swatch(colour), QString::fromUtf16(c.name), QVariant::fromValue(ValueOf(colour)));
    }
    const struct {
        const char16_t* name;
        QPalette::ColorRole role;
    } system[] = {
        {u"Pozadí okna", QPalette::Window},          {u"Text okna", QPalette::WindowText},
        {u"Pozadí pole", QPalette::Base},            {u"Střídavé pozadí", QPalette::AlternateBase},
        {u"Text pole", QPalette::Text},              {u"Tlačítko", QPalette::Button},
        {u"Text tlačítka", QPalette::ButtonText},    {u"Zvýraznění", QPalette::Highlight},
        {u"Zvýrazněný text", QPalette::HighlightedText}, {u"Světlý okraj", QPalette::Light},
        {u"Polosvětlý okraj", QPalette::Midlight},   {u"Střední odstín", QPalette::Mid},
        {u"Tmavý okraj", QPalette::Dark},            {u"Stín", QPalette::Shadow},
        {u"Pozadí nápovědy", QPalette::ToolTipBase}, {u"Text nápovědy", QPalette::ToolTipText},
        {u"Odkaz", QPalette::Link},                  {u"Navštívený odkaz", QPalette::LinkVisited},
        {u"Zástupný text", QPalette::PlaceholderText},
    };
    // The application's palette is read once, here: a box already built keeps its values when the
    // palette changes later.
    const QPalette palette;
    for (const auto& c : system) {
        const QColor colour = palette.color(QPalette::Active, c.role);
        addItem(Swatch(colour), QString::fromUtf16(c.name), QVariant::fromValue(ValueOf(colour)));
    }
    setCurrentIndex(0);
}

common::ColourValue ColourBox::Selected() const
{
    // With nothing selected there is no item data to read, so black is returned.
    return currentIndex() < 0 ? common::Black : currentData().value<common::ColourValue>();
}

void ColourBox::SetSelected(common::ColourValue colour)
{
    // findData gives the first match or -1, and -1 clears the selection. If the palette's Base is
    // 255, 255, 255, choosing "Pozadí pole" and setting its value again selects "Bílá", which
    // comes earlier.
    setCurrentIndex(findData(QVariant::fromValue(colour)));
}

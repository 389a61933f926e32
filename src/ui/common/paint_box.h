#pragma once

#include "model/common/colours.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QTextLayout;

namespace common {

// The texts a surface writes on every paint (the axis labels, "S"), shaped once
// for its font and drawn from their glyphs: the same pixels as drawing the text.
class ShapedTexts {
public:
    ShapedTexts();
    ~ShapedTexts();
    // Writes text with its baseline at `baseline`, as QPainter::drawText does, on
    // its box filled with `background` when one is given (as an opaque
    // background fills it).
    void Draw(QPainter& painter, QPointF baseline, const QString& text, const QColor* background = nullptr);
    // The text's advance in the painter's font, as QFontMetrics::horizontalAdvance
    // gives it, measured once.
    int Advance(const QPainter& painter, const QString& text);
    // The painter's font's ascent and height, as its QFontMetrics give them.
    int Ascent(const QPainter& painter);
    int Height(const QPainter& painter);
    // Looks at the painter's font and its device's resolution as a paint begins:
    // a new font or a device of another resolution starts the texts anew.
    void Begin(const QPainter& painter);
    // How many texts on their boxes were written from their kept pixels so far.
    long long WrittenFromPixels() const { return fromPixels_; }

private:
    // Within a paint, only a new font is looked for.
    void Follow(const QPainter& painter);
    struct Shaped;
    // The text's pixels on its box, made once, where the painter would write the
    // very same ones at any whole pixel; null where it would not.
    const QImage* PixelsOf(const QPainter& painter, Shaped& shaped, QPointF baseline, const QColor& background);
    QFont font_;
    int dpiX_ = 0;
    int dpiY_ = 0;
    int ascent_ = 0;
    int height_ = 0;
    long long fromPixels_ = 0;
    std::vector<std::unique_ptr<Shaped>> shaped_;
    QHash<QString, std::size_t> shapedOf_;
    QHash<QString, int> advances_;
};

// Drawing with a pen position: move-to, line-to (end point not painted), text-out.
// Every segment is clipped to a margin around the surface before QPainter sees it,
// so far-away or extreme pixel positions never reach the raster engine.
class Canvas {
public:
    // Texts are shaped anew each time unless the surface keeps them in `texts`;
    // `background` is what the picture is drawn on.
    Canvas(QPainter& painter, const QRect& surface, ShapedTexts* texts = nullptr, const QColor& background = Qt::white,
           bool paper = false);

    void SetPenColor(ColourValue colour);
    // Lines dashed (the original figure beneath the current one) or solid.
    void SetDashed(bool dashed);
    // Lines this many pixels wide (1 unless "Silné čáry" is on).
    void SetLineWidth(int width);
    int LineWidth() const { return lineWidth_; }
    void SetFontColor(ColourValue colour);
    // Text drawn on the given background (true) or with no background box (false).
    void SetTextBackground(bool opaque, const QColor& background = {});

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Writes text with its top-left corner at (x, y).
    void TextOut(int x, int y, const QString& text);
    // The box TextOut fills with the text, placed at (0, 0).
    QSize TextSize(const QString& text) const;

    QPainter& Painter() { return painter_; }
    // The window's face on screen, white on paper: what boxes behind texts are filled with.
    const QColor& Background() const { return background_; }
    // Whether the picture goes on paper (an export, a print), not to the screen.
    bool OnPaper() const { return paper_; }

private:
    QPainter& painter_;
    ShapedTexts* texts_;
    QColor background_;
    bool paper_ = false;
    QRectF guard_;
    QPoint pen_;
    QColor penColour_;
    QColor fontColour_;
    // The box behind a text, when it has one, and whether the painter has it
    // as its opaque background now.
    std::optional<QColor> textBackground_;
    bool opaque_ = false;
    void OpaquePainter(bool opaque);
    Qt::PenStyle lineStyle_ = Qt::SolidLine;
    int lineWidth_ = 1;
    // Which of the two the painter holds now, so that it changes pens only when needed.
    enum class Pen { None, Line, Text } current_ = Pen::None;
};

QColor ToQColor(ColourValue colour);

// Liang-Barsky: cuts the segment a-b to the rectangle r; false when nothing of it
// lies in r.
bool ClipSegment(const QRectF& r, QPointF& a, QPointF& b);

// The drawing surface: forwards paint, mouse-down and resize to its window.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    std::function<void(Canvas&)> onPaint;
    std::function<void(Qt::MouseButton, int x, int y)> onMouseDown;
    std::function<void()> onResize;
    // The wheel turned over pixel (x, y) by whole notches (positive away from the
    // user); a drag with the middle button by (dx, dy) pixels since the last call;
    // the pointer moved to (x, y) or, with (-1, -1), left the surface (set
    // onPointer only with mouse tracking on).
    std::function<void(int x, int y, int notches)> onWheel;
    std::function<void(int dx, int dy)> onMiddleDrag;
    // A drag with the left button by (dx, dy) pixels since the last call.
    std::function<void(int dx, int dy)> onLeftDrag;
    std::function<void(int x, int y)> onPointer;

    // The same drawing as a paint event, onto any paint device (images, benchmarks).
    void PaintOnto(QPainter& painter);
    // The whole picture on paper, for an export or a print: on white, with its
    // texts as large against the picture as on screen, in the font family really
    // used for them. On a vector device (SVG, PDF, a printer) the texts are
    // written as text, not as shaped glyphs.
    void PaintVectors(QPainter& painter);
    // The same as an image of the surface's pixels (its device pixel ratio too).
    QImage PaperImage();
    // "Silné čáry": every line three pixels wide, the texts in a larger font.
    void SetThickLines(bool thick);
    bool ThickLines() const { return thick_; }
    // How many names on their boxes its paints wrote from their kept pixels.
    long long TextsFromPixels() const { return texts_.WrittenFromPixels(); }
    // The keyboard modifiers held at the last mouse press (for onMouseDown).
    Qt::KeyboardModifiers PressModifiers() const { return pressModifiers_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The painter set up for a paint: the font, and the lines' width.
    void Paint(QPainter& painter, ShapedTexts* texts, const QColor& background, bool paper);

    ShapedTexts texts_;
    bool thick_ = false;
    Qt::KeyboardModifiers pressModifiers_;
    QPoint middleFrom_;
    QPoint leftFrom_;
    int wheelEighths_ = 0; // a notch's part not yet turned (touchpads send parts)
};

} // namespace common

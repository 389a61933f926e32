#include "ui/common/paint_box.h"

#include "model/common/numbers.h"
#include "model/common/rounding.h"
#include "ui/common/error_report.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>
#include <QFontInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

namespace common {

namespace {

// Far enough outside the surface that clipped ends are never seen.
constexpr double GuardMargin = 4096.0;

// Takes down the text items a layout draws: where each starts and the box the
// painter fills behind it on an opaque background.
class ItemTaker : public QPaintEngine {
public:
    ItemTaker() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++others; }
    void drawPath(const QPainterPath&) override { ++others; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++others; }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        boxes.push_back(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
    }
    Type type() const override { return User; }
    std::vector<QRectF> boxes;
    int others = 0;
};

// A device of the given one's resolution that draws nowhere.
class TakingDevice : public QPaintDevice {
public:
    explicit TakingDevice(const QPaintDevice* like) : like_(like) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable ItemTaker engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 20;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return like_ ? like_->logicalDpiX() : QPaintDevice::metric(metric);
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return like_ ? like_->logicalDpiY() : QPaintDevice::metric(metric);
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    const QPaintDevice* like_;
};

} // namespace

// Liang-Barsky: cuts the segment a-b to the rectangle; false when nothing is left.
bool ClipSegment(const QRectF& r, QPointF& a, QPointF& b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    // Each side demands p * t <= q. A negative p means the segment enters there and raises t0, a
    // positive one that it leaves and lowers t1. For x from -50 to 150 and a rectangle from 0 to
    // 100, dx is 200: the left side gives -50 / -200 = 0.25, the right 150 / 200 = 0.75, so x is
    // cut to 0 and 100.
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side, where the division would be by zero: the segment is either wholly
        // outside it or not limited by it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // Both ends are computed from the old `a`, so it is kept before being overwritten. When
    // nothing is left, the function has returned with both points unchanged.
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

QColor ToQColor(ColourValue colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

// The text on its box as the painter writes it on an image of one format
// (its pixels, where the box is the whole of what it paints), and what they
// were made for.
struct TextPixels {
    QImage image;        // null where the text paints outside its box
    QPoint fromBaseline; // where the image's corner goes
    QRgb pen = 0;
    QRgb background = 0;
    QImage::Format format = QImage::Format_Invalid;
    QPainter::RenderHints hints;
    int dpiX = 0;
    int dpiY = 0;
    bool tried = false; // the image made, or found not to be the text's
};

// A text laid out once, and, where it is one run of glyphs in one font, its
// glyphs placed once for drawing straight from them, with the box the layout's
// drawing fills behind it on an opaque background.
struct ShapedTexts::Shaped {
    std::unique_ptr<QTextLayout> layout;
    std::optional<QStaticText> glyphs;
    QRectF box; // from the baseline's start
    std::optional<TextPixels> pixels; // on its box, for one target's format
};

ShapedTexts::ShapedTexts() = default;
ShapedTexts::~ShapedTexts() = default;

void ShapedTexts::Begin(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const int dpiX = device ? device->logicalDpiX() : 0;
    const int dpiY = device ? device->logicalDpiY() : 0;
    if (painter.font() != font_ || dpiX != dpiX_ || dpiY != dpiY_ || height_ == 0) {
        shaped_.clear();
        shapedOf_.clear();
        advances_.clear();
        dpiX_ = dpiX;
        dpiY_ = dpiY;
        const QFontMetrics metrics = painter.fontMetrics();
        ascent_ = metrics.ascent();
        height_ = metrics.height();
    }
    font_ = painter.font();
}

void ShapedTexts::Follow(const QPainter& painter)
{
    // The painter's very font object as last seen, or one equal to it.
    if (height_ != 0 && painter.font().isCopyOf(font_))
        return;
    if (height_ != 0 && painter.font() == font_) {
        font_ = painter.font();
        return;
    }
    Begin(painter);
}

int ShapedTexts::Ascent(const QPainter& painter)
{
    Follow(painter);
    return ascent_;
}

int ShapedTexts::Height(const QPainter& painter)
{
    Follow(painter);
    return height_;
}

void ShapedTexts::Draw(QPainter& painter, QPointF baseline, const QString& text, const QColor* background)
{
    Follow(painter);
    auto found = shapedOf_.constFind(text);
    if (found == shapedOf_.constEnd()) {
        // Enough for every text of a picture (the vertices' names, the grid's
        // numbers); many new texts start the texts anew.
        if (shaped_.size() >= 256) {
            shaped_.clear();
            shapedOf_.clear();
        }
        auto shaped = std::make_unique<Shaped>();
        // One line, laid out as QPainter::drawText lays out its text.
        shaped->layout = std::make_unique<QTextLayout>(text, font_, painter.device());
        QTextLayout& layout = *shaped->layout;
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(painter.layoutDirection());
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        // The box behind the text as the painter fills it, from the one item the
        // layout draws at its baseline's start.
        TakingDevice taking(painter.device());
        {
            QPainter taker(&taking);
            taker.setFont(font_);
            layout.draw(&taker, QPointF(0, -line.ascent()));
        }
        const std::vector<QRectF>& boxes = taking.engine.boxes;
        if (painter.layoutDirection() != Qt::RightToLeft && layout.glyphRuns().size() == 1 && boxes.size() == 1 &&
            taking.engine.others == 0 && boxes.front().left() == 0) {
            QStaticText glyphs(text);
            glyphs.setTextFormat(Qt::PlainText);
            glyphs.setPerformanceHint(QStaticText::AggressiveCaching);
            glyphs.prepare(QTransform(), font_);
            shaped->glyphs = std::move(glyphs);
            shaped->box = boxes.front();
        }
        shaped_.push_back(std::move(shaped));
        found = shapedOf_.insert(text, shaped_.size() - 1);
    }
    Shaped& shaped = *shaped_[found.value()];
    const QPointF top(baseline.x(), baseline.y() - shaped.layout->lineAt(0).ascent());
    if (!shaped.glyphs) {
        // The layout fills its box itself on an opaque background.
        if (background) {
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(*background);
        }
        shaped.layout->draw(&painter, top);
        if (background)
            painter.setBackgroundMode(Qt::TransparentMode);
        return;
    }
    if (background) {
        if (const QImage* pixels = PixelsOf(painter, shaped, baseline, *background)) {
            painter.drawImage(baseline.toPoint() + shaped.pixels->fromBaseline, *pixels);
            ++fromPixels_;
            return;
        }
        painter.fillRect(shaped.box.translated(baseline), *background);
    }
    painter.drawStaticText(top, *shaped.glyphs);
}

const QImage* ShapedTexts::PixelsOf(const QPainter& painter, Shaped& shaped, QPointF baseline, const QColor& background)
{
    // Only onto an image by the raster engine, at whole pixels, as it comes: the
    // text's pixels are then the same wherever it goes.
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const QImage& target = *static_cast<const QImage*>(engine->paintDevice());
    const QTransform& device = painter.deviceTransform();
    if (target.devicePixelRatio() != 1.0 || device.type() > QTransform::TxTranslate ||
        device.dx() != std::floor(device.dx()) || device.dy() != std::floor(device.dy()) ||
        baseline.x() != std::floor(baseline.x()) || baseline.y() != std::floor(baseline.y()) ||
        painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.pen().style() != Qt::SolidLine || painter.pen().brush().style() != Qt::SolidPattern ||
        background.alpha() != 255 ||
        (target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    const QRgb pen = painter.pen().color().rgba();
    const QPaintDevice* surface = painter.device();
    const int dpiX = surface ? surface->logicalDpiX() : target.logicalDpiX();
    const int dpiY = surface ? surface->logicalDpiY() : target.logicalDpiY();
    TextPixels& made = shaped.pixels ? *shaped.pixels : shaped.pixels.emplace();
    const bool same = made.format == target.format() && made.pen == pen && made.background == background.rgba() &&
                      made.hints == painter.renderHints() && made.dpiX == dpiX && made.dpiY == dpiY;
    if (same && made.tried)
        return made.image.isNull() ? nullptr : &made.image;
    if (!same) {
        // A text written once (a number of a range passed through) is not worth
        // its pixels: they are made when it comes again the same.
        made = {QImage(), QPoint(), pen, background.rgba(), target.format(), painter.renderHints(), dpiX, dpiY, false};
        return nullptr;
    }
    made.tried = true;
    // Written on images of the target's format and resolution, with room round
    // the box: once on the box alone, which tells its pixels; once with the text
    // on a ground as unlike the pen as can be, where any pixel the text would
    // change outside the box shows.
    const int room = std::max(8, height_);
    const QSize size(static_cast<int>(std::ceil(shaped.box.width())) + 2 * room,
                     static_cast<int>(std::ceil(shaped.box.height())) + 2 * room);
    const QPoint at(room, room + static_cast<int>(std::ceil(-shaped.box.top())));
    const auto write = [&](QRgb ground, bool text) {
        QImage image(size, target.format());
        image.setDotsPerMeterX(qRound(dpiX / 0.0254));
        image.setDotsPerMeterY(qRound(dpiY / 0.0254));
        image.fill(ground);
        QPainter writer(&image);
        writer.setRenderHints(painter.renderHints());
        writer.setPen(painter.pen());
        writer.setFont(font_);
        writer.fillRect(shaped.box.translated(at), background);
        if (text)
            writer.drawStaticText(QPointF(at.x(), at.y() - shaped.layout->lineAt(0).ascent()), *shaped.glyphs);
        return image;
    };
    const auto far = [](int c) { return c < 128 ? 255 : 0; };
    const QColor penColour = painter.pen().color();
    const QRgb unlikePen = qRgb(far(penColour.red()), far(penColour.green()), far(penColour.blue()));
    const QRgb unlikeBox = qRgb(far(background.red()), far(background.green()), far(background.blue()));
    const QImage boxOnly = write(unlikeBox, false);
    const QImage written = write(unlikePen, true);
    // Both of 32 bits a pixel, opaque: a pixel's word is its colour.
    const auto word = [](const QImage& image, int x, int y) {
        return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    };
    int left = size.width();
    int right = -1;
    int top = size.height();
    int bottom = -1;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (word(boxOnly, x, y) != unlikeBox) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < left)
        return nullptr;
    const QRect box(QPoint(left, top), QPoint(right, bottom));
    const QRgb boxColour = word(boxOnly, left, top);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // The box whole in one colour, and nothing written outside it.
            if (box.contains(x, y) ? word(boxOnly, x, y) != boxColour : word(written, x, y) != unlikePen)
                return nullptr;
        }
    made.image = written.copy(box);
    made.fromBaseline = box.topLeft() - at;
    return &made.image;
}

int ShapedTexts::Advance(const QPainter& painter, const QString& text)
{
    Follow(painter);
    auto found = advances_.constFind(text);
    if (found == advances_.constEnd()) {
        if (advances_.size() >= 256)
            advances_.clear();
        found = advances_.insert(text, painter.fontMetrics().horizontalAdvance(text));
    }
    return found.value();
}

Canvas::Canvas(QPainter& painter, const QRect& surface, ShapedTexts* texts, const QColor& background, bool paper)
    : painter_(painter), texts_(texts), background_(background), paper_(paper), guard_(QRectF(surface).adjusted(-GuardMargin, -GuardMargin, GuardMargin, GuardMargin))
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrush(Qt::NoBrush);
    SetPenColor(Black);
    SetFontColor(Black);
    SetTextBackground(false);
    if (texts_) {
        painter_.setBackgroundMode(Qt::TransparentMode);
        texts_->Begin(painter_);
    }
}

// The new colour is only noted here, and the next line builds the pen. If the text pen is in
// place, nothing need be forgotten, because a line replaces it anyway.
void Canvas::SetPenColor(ColourValue colour)
{
    penColour_ = ToQColor(colour);
    if (current_ == Pen::Line)
        current_ = Pen::None;
}

void Canvas::SetDashed(bool dashed)
{
    lineStyle_ = dashed ? Qt::DashLine : Qt::SolidLine;
    if (current_ == Pen::Line)
        current_ = Pen::None;
}

void Canvas::SetLineWidth(int width)
{
    // Qt takes a pen of width 0 as cosmetic, one device pixel wide at any scale, so the least
    // width is 1.
    lineWidth_ = std::max(1, width);
    if (current_ == Pen::Line)
        current_ = Pen::None;
}

void Canvas::SetFontColor(ColourValue colour)
{
    fontColour_ = ToQColor(colour);
    if (current_ == Pen::Text)
        current_ = Pen::None;
}

void Canvas::SetTextBackground(bool opaque, const QColor& background)
{
    textBackground_ = opaque ? std::optional<QColor>(background) : std::nullopt;
    // Without kept texts the painter draws everything on the background asked for.
    if (!texts_) {
        painter_.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        if (opaque)
            painter_.setBackground(background);
    }
}

void Canvas::OpaquePainter(bool opaque)
{
    // With kept texts, the painter's opaque background fills only dashed lines'
    // gaps, with the texts' background colour; off, it draws the rest directly.
    if (opaque && (!opaque_ || painter_.background().color() != *textBackground_)) {
        painter_.setBackgroundMode(Qt::OpaqueMode);
        painter_.setBackground(*textBackground_);
    } else if (!opaque && opaque_) {
        painter_.setBackgroundMode(Qt::TransparentMode);
    }
    opaque_ = opaque;
}

void Canvas::MoveTo(int x, int y) { pen_ = QPoint(x, y); }

void Canvas::LineTo(int x, int y)
{
    QPointF a(pen_);
    QPointF b(x, y);
    pen_ = QPoint(x, y);
    if (a == b || !ClipSegment(guard_, a, b))
        return;
    // A flat cap leaves the end point unpainted, as line-to conventionally does;
    // wide lines get square ends, so that a figure's corners are not notched.
    if (current_ != Pen::Line) {
        painter_.setPen(QPen(penColour_, lineWidth_, lineStyle_, lineWidth_ > 1 ? Qt::SquareCap : Qt::FlatCap));
        current_ = Pen::Line;
    }
    // A dashed line's gaps take the texts' background while they have one.
    if (texts_)
        OpaquePainter(lineStyle_ != Qt::SolidLine && textBackground_);
    painter_.drawLine(QPoint(RoundToPixel(a.x()), RoundToPixel(a.y())), QPoint(RoundToPixel(b.x()), RoundToPixel(b.y())));
}

void Canvas::TextOut(int x, int y, const QString& text)
{
    if (!guard_.contains(QPointF(x, y)))
        return;
    if (current_ != Pen::Text) {
        painter_.setPen(fontColour_);
        current_ = Pen::Text;
    }
    if (texts_) {
        // Kept texts fill their box themselves.
        OpaquePainter(false);
        texts_->Draw(painter_, QPoint(x, y + texts_->Ascent(painter_)), text, textBackground_ ? &*textBackground_ : nullptr);
        return;
    }
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), text);
}

QSize Canvas::TextSize(const QString& text) const
{
    if (texts_)
        return QSize(texts_->Advance(painter_, text), texts_->Height(painter_));
    const QFontMetrics metrics = painter_.fontMetrics();
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

// It fills itself, so nothing beneath it is painted first.
PaintBox::PaintBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PaintBox::SetThickLines(bool thick)
{
    thick_ = thick;
    update();
}

// Callers check onPaint first, as it is called here without a test. The font is set before the
// Canvas is made, so that measuring and drawing use the same one.
void PaintBox::Paint(QPainter& painter, ShapedTexts* texts, const QColor& background, bool paper)
{
    QFont shown = font();
    // A font sized in pixels reports a point size of -1, hence the two ways: 9 points become 13.5,
    // and 12 pixels become 18.
    if (thick_) {
        // Half as large again: readable from the back of a room.
        if (shown.pointSizeF() > 0)
            shown.setPointSizeF(shown.pointSizeF() * 1.5);
        else
            shown.setPixelSize(shown.pixelSize() * 3 / 2);
        shown.setBold(true);
    }
    if (paper) {
        // The family the screen really shows, by its own name: a viewer of the
        // file has no use for the name the window asks for.
        shown.setFamily(QFontInfo(shown).family());
        // A size in points is resolved at the device's resolution, which a
        // printer's is many times the screen's: the same pixels of the picture,
        // whatever the device.
        const QPaintDevice* device = painter.device();
        // With a 96 dpi screen and a 1200 dpi printer, 9 points become 9 * 96 / 1200 = 0.72
        // points, which is 12 pixels on either device. A font sized in pixels needs no change.
        if (shown.pointSizeF() > 0 && device && device->logicalDpiY() > 0)
            shown.setPointSizeF(shown.pointSizeF() * logicalDpiY() / device->logicalDpiY());
    }
    painter.setFont(shown);
    Canvas canvas(painter, rect(), texts, background, paper);
    canvas.SetLineWidth(thick_ ? 3 : 1);
    Guard([&] { onPaint(canvas); });
}

// Leaves the background to the caller; paintEvent() fills it first.
void PaintBox::PaintOnto(QPainter& painter)
{
    if (onPaint)
        Paint(painter, &texts_, palette().color(QPalette::Window), false);
}

// Works without the text cache: another device's font or resolution would make Follow() throw away
// the screen's layouts.
void PaintBox::PaintVectors(QPainter& painter)
{
    painter.fillRect(rect(), Qt::white);
    if (onPaint)
        Paint(painter, nullptr, Qt::white, true);
}

QImage PaintBox::PaperImage()
{
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_RGB32);
    // Set before painting starts, so that drawing stays in the widget's coordinates: a box of 400
    // x 300 at ratio 2 fills an image of 800 x 600.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (onPaint)
        Paint(painter, &texts_, Qt::white, true);
    return image;
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The widget is declared opaque, so Qt clears nothing beforehand and the exposed area must be
    // filled here.
    painter.fillRect(event->rect(), palette().window());
    PaintOnto(painter);
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    // Stored before the handler runs, so that it is up to date during the call.
    pressModifiers_ = event->modifiers();
    // The middle button only starts a drag and is not reported to onMouseDown.
    if (event->button() == Qt::MiddleButton) {
        middleFrom_ = event->position().toPoint();
        return;
    }
    if (event->button() == Qt::LeftButton)
        leftFrom_ = event->position().toPoint();
    if (onMouseDown) {
        const QPointF p = event->position();
        Guard([&] { onMouseDown(event->button(), RoundToPixel(p.x()), RoundToPixel(p.y())); });
    }
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if ((event->buttons() & Qt::MiddleButton) && onMiddleDrag) {
        // Each step is measured from the previous move, not from the press: x going 10, 13, 18
        // reports 3 and then 5, so handlers must add up the steps.
        const QPoint delta = at - middleFrom_;
        middleFrom_ = at;
        if (!delta.isNull())
            Guard([&] { onMiddleDrag(delta.x(), delta.y()); });
    }
    if ((event->buttons() & Qt::LeftButton) && onLeftDrag) {
        const QPoint delta = at - leftFrom_;
        leftFrom_ = at;
        if (!delta.isNull())
            Guard([&] { onLeftDrag(delta.x(), delta.y()); });
    }
    // Comes after the drags, so the handler sees the picture's state as they left it.
    if (onPointer)
        Guard([&] { onPointer(at.x(), at.y()); });
}

void PaintBox::wheelEvent(QWheelEvent* event)
{
    if (!onWheel) {
        // An ignored wheel event goes on to the parent widget.
        event->ignore();
        return;
    }
    // A notch is 120 eighths of a degree; parts add up to whole notches.
    wheelEighths_ += event->angleDelta().y();
    const int notches = wheelEighths_ / 120;
    // The remainder is kept for the next event: two turns of 80 give no notch, then one with 40
    // left over. Division rounds towards zero, so turning the other way works alike, with a
    // negative remainder.
    wheelEighths_ -= notches * 120;
    const QPoint at = event->position().toPoint();
    if (notches != 0)
        Guard([&] { onWheel(at.x(), at.y(), notches); });
    event->accept();
}

void PaintBox::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A position outside the box tells the handler that the pointer has gone.
    if (onPointer)
        Guard([&] { onPointer(-1, -1); });
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The widget already has its new size when the handler is called.
    if (onResize)
        Guard(onResize);
}

} // namespace common

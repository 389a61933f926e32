// The benchmarks' cases: each step a user feels and its floor, registered with
// Google Benchmark, and the measures taken in this process without it.
#include "cases.h"

#include "app/main_menu.h"
#include "number_floor.h"
#include "model/common/action_log.h"
#include "model/plane/plane_state.h"
#include "model/plane/world_mapping.h"
#include "model/space/solid.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/chain_window.h"
#include "ui/common/task_window.h"
#include "model/common/result.h"
#include "model/common/task.h"
#include "model/plane/plane_chain.h"
#include "model/plane/plane_task.h"
#include "model/space/space_task.h"
#include "model/space/space_chain.h"
#include "ui/common/info_window.h"
#include "ui/common/lines_view.h"
#include "ui/common/log_viewer.h"
#include "ui/common/paint_box.h"
#include "ui/common/picture_export.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QSysInfo>
#include <QThread>
#include <QWheelEvent>
#include <QWindow>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLine>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QStaticText>
#include <QAction>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QSlider>
#include <QTemporaryDir>
#include <QTableView>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <optional>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

QTemporaryDir& WorkDir()
{
    static QTemporaryDir dir;
    return dir;
}

namespace {


// Until the window system has what was painted: on X a round trip to the server.
void Flush() { QGuiApplication::sync(); }

void WaitExposed(QWidget* window)
{
    window->show();
    for (int i = 0; i < 500 && !(window->windowHandle() && window->windowHandle()->isExposed()); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    QCoreApplication::processEvents();
}

void ShowInfo(bool shown)
{
    if (shown)
        WaitExposed(common::Form6);
    else
        common::Form6->hide();
    QCoreApplication::processEvents();
}

// The plane window with a closed ten-vertex polygon and the axes shown.
TForm2& PlaneWindow()
{
    static TForm2* form = [] {
        auto* menu = new TForm1();
        common::Form1 = menu;
        menu->btn1Click();
        TForm2* f = plane::Form2;
        f->show();
        QCoreApplication::processEvents();
        for (int i = 0; i < 10; ++i) {
            const double a = i * 2 * M_PI / 10;
            f->pb1MouseDown(Qt::LeftButton, 200 + static_cast<int>(80 * std::cos(a)), 150 + static_cast<int>(80 * std::sin(a)));
        }
        f->pb1MouseDown(Qt::LeftButton, 0, 0); // the eleventh click closes it
        f->mniOsy1->trigger();
        return f;
    }();
    WaitExposed(form);
    common::Form6 = form->InfoWindow;
    return *form;
}

QByteArray SolidFile(int vertices, int edges, int faces)
{
    QByteArray text = QByteArray::number(vertices) + " vrcholy\r\n";
    for (int i = 0; i < vertices; ++i)
        text += QByteArray::number(40 + (i * 37) % 120) + ' ' + QByteArray::number(20 + (i * 53) % 140, 'f', 3) + ' ' +
                QByteArray::number(-30.5 + (i * 71) % 130) + "\r\n";
    text += QByteArray::number(edges) + " hrany\r\n";
    for (int i = 0; i < edges; ++i)
        text += QByteArray::number(i % vertices + 1) + ' ' + QByteArray::number((i * 7 + 3) % vertices + 1) + "\r\n";
    text += QByteArray::number(faces) + " steny\r\n";
    for (int i = 0; i < faces; ++i) {
        for (int k = 0; k < 10; ++k)
            text += QByteArray::number((i + k * 11) % vertices + 1) + (k < 9 ? " " : "");
        text += "\r\n";
    }
    return text;
}

QString WriteSolidFile()
{
    const QString path = WorkDir().filePath(QStringLiteral("solid.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(SolidFile(100, 100, 100));
    return path;
}

// The space window with a 100-vertex, 100-edge solid and the axes shown.
TForm3& SpaceWindow()
{
    static TForm3* form = [] {
        auto* menu = new TForm1();
        menu->btn2Click();
        TForm3* f = space::Form3;
        f->show();
        QCoreApplication::processEvents();
        f->LoadSolid(WriteSolidFile());
        f->mniOsy1->trigger();
        return f;
    }();
    WaitExposed(form);
    common::Form6 = form->InfoWindow;
    return *form;
}

// What the event loop does next: the queued Info text, then the paints it asked
// for, each flushed to its window.
void ProcessPosted()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

// A track bar step back and forth, until the view and, when shown, the Info memo
// are painted and flushed to the window.
void TrackBarSteps(benchmark::State& state, QSlider* bar, bool info, int position)
{
    ShowInfo(info);
    ProcessPosted();
    int i = 0;
    for (auto _ : state) {
        bar->setValue(++i % 2 ? position : -position);
        ProcessPosted();
        Flush();
    }
}

// The bare floor of a paint: the same lines on a window's surface of the same
// size, and with the Info window shown the same Info text drawn as plain lines
// into a window of its size; nothing computed, transformed or formatted.
class LinesFloor : public QWidget {
public:
    LinesFloor(QSize size, QList<QLine> lines) : lines_(std::move(lines))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(240, 240, 240));
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(lines_);
    }

private:
    QList<QLine> lines_;
};

class TextFloor : public QWidget {
public:
    TextFloor(QSize size, QStringList lines) : lines_(std::move(lines))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFont(common::Form6->mmo1->font());
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const int step = fontMetrics().lineSpacing();
        int y = fontMetrics().ascent() + 4;
        for (const QString& line : lines_) {
            if (y - step > height())
                break;
            painter.drawText(4, y, line);
            y += step;
        }
    }

private:
    QStringList lines_;
};

// With `bar`, the floor also moves a plain Qt slider of the bar's size and range
// beneath the surface, in the same window, and writes its value into a hidden line
// edit there, as a step moves its bar and writes the static panel's field: what is
// left above that floor is the program's.
// With `explained`, the text of that window too, drawn the same way into a window
// of its size.
void FloorSteps(benchmark::State& state, QWidget* view, QList<QLine> lines, bool info, const QSlider* bar = nullptr,
                int position = 0, TForm6* explained = nullptr)
{
    ShowInfo(info);
    QWidget window;
    LinesFloor surface(view->size(), std::move(lines));
    std::unique_ptr<QSlider> slider;
    QLineEdit field(&window);
    field.hide();
    if (bar) {
        window.resize(view->width(), view->height() + bar->height());
        surface.setParent(&window);
        slider = std::make_unique<QSlider>(bar->orientation(), &window);
        slider->setRange(bar->minimum(), bar->maximum());
        slider->setGeometry(0, view->height(), bar->width(), bar->height());
    }
    WaitExposed(bar ? &window : static_cast<QWidget*>(&surface));
    std::unique_ptr<TextFloor> text;
    if (info) {
        text = std::make_unique<TextFloor>(common::Form6->mmo1->viewport()->size(), common::Form6->Lines());
        WaitExposed(text.get());
    }
    std::unique_ptr<TextFloor> second;
    if (explained) {
        second = std::make_unique<TextFloor>(explained->mmo1->viewport()->size(), explained->Lines());
        WaitExposed(second.get());
    }
    int i = 0;
    for (auto _ : state) {
        if (slider) {
            slider->setValue(++i % 2 ? position : -position);
            field.setText(QString::number(slider->value()));
        }
        surface.update();
        if (text)
            text->update();
        if (second)
            second->update();
        ProcessPosted();
        Flush();
    }
    common::Form6->hide();
}

QList<QLine> PlaneLines(TForm2& form)
{
    const plane::WorldScreenMapping m = form.Mapping();
    const plane::CPolygon& polygon = *plane::CurrentPolygon;
    auto pixel = [&m](plane::PlanePoint p) { return QPoint(m.WorldToScreenX(p.x), m.WorldToScreenY(p.y)); };
    QList<QLine> lines;
    for (int i = 1; i <= 10; ++i)
        lines << QLine(pixel(polygon.GetVertex(i)), pixel(polygon.GetVertex(i % 10 + 1)));
    const QPoint c = pixel(polygon.GetCentre());
    const QRect r = form.pb1->rect();
    lines << QLine(r.left(), m.WorldToScreenY(0), r.right(), m.WorldToScreenY(0))
          << QLine(m.WorldToScreenX(0), r.top(), m.WorldToScreenX(0), r.bottom())
          << QLine(c.x() - 3, c.y(), c.x() + 3, c.y()) << QLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
    return lines;
}

QList<QLine> SpaceLines()
{
    space::CTeleso& solid = *space::CurrentSolid;
    solid.ProjectAll();
    const space::SpaceScreenMapping screen = space::ScreenMapping();
    auto pixel = [&solid, &screen](int i) {
        return QPoint(screen.ToScreenX(solid.Vertex(i).ProjX), screen.ToScreenY(solid.Vertex(i).ProjY));
    };
    QList<QLine> lines;
    for (int k = 1; k <= solid.GetEdgeCount(); ++k)
        lines << QLine(pixel(solid.Edge(k).From), pixel(solid.Edge(k).To));
    const QPoint origin(space::ScreenCentreX, space::ScreenCentreY);
    lines << QLine(origin, origin + QPoint(-188, 68)) << QLine(origin, origin + QPoint(188, 68))
          << QLine(origin, origin + QPoint(0, -160));
    return lines;
}

// The track-bar steps of each workspace, with the Info window shown or hidden,
// and their floors.
template <bool Info>
void BM_PlaneStep(benchmark::State& state)
{
    TrackBarSteps(state, PlaneWindow().trckbr1, Info, 10);
}
template <bool Info>
void BM_PlaneFloor(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    FloorSteps(state, form.pb1, PlaneLines(form), Info, form.trckbr1, 10);
}
template <bool Info>
void BM_SpaceStep(benchmark::State& state)
{
    TrackBarSteps(state, SpaceWindow().trckbr2, Info, 5);
}
template <bool Info>
void BM_SpaceFloor(benchmark::State& state)
{
    // The window (and its solid) first: the order of arguments is not fixed.
    TForm3& form = SpaceWindow();
    FloorSteps(state, form.pb1, SpaceLines(), Info, form.trckbr2, 5);
}

// The same steps with every view option of "Nástroje" on (the plane's equal
// units, grid with numbers, vertices' names, thick lines; the space's ticks,
// names, thick lines and hidden edges dashed), Info hidden. The floor draws the
// very picture the program paints, directly: its background, lines with their
// pens (widths, dashes and their gaps), fills, and texts laid out once
// (QStaticText), taken once from a paint of the program and checked against
// its pixels; and it moves a Qt slider and writes a line edit as the widget
// floor does.
void SwitchViewOptions(common::WorkspaceWindow& form, bool on)
{
    for (const char* name : {"mniStejneMeritko1", "mniMrizka1", "mniPopisky1", "mniSilneCary1", "mniSkryteHrany1"})
        if (QAction* option = form.findChild<QAction*>(QString::fromLatin1(name)); option && option->isChecked() != on)
            option->trigger();
    ProcessPosted();
}

// What a paint draws, in order: a line with its pen (and, for a dashed line on
// an opaque background, the colour of its gaps), a filled rectangle, or a text
// at its baseline with its font and colour (and, on an opaque background, the
// box behind it).
struct Drawn {
    QLineF line;
    QPen pen;
    QString text;
    QFont font;
    std::optional<QColor> box;
    std::optional<QColor> fill; // the rectangle `line` spans, filled
    bool whole = false;         // a line given in whole pixels, drawn as such
};

// Takes a paint's lines, fills and texts as they reach the paint engine.
class TakingEngine : public QPaintEngine {
public:
    TakingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyBrush)
            brush_ = state.brush().color();
        if (state.state() & DirtyBackgroundMode)
            opaque_ = state.backgroundMode() == Qt::OpaqueMode;
        if (state.state() & DirtyBackground)
            background_ = state.backgroundBrush().color();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawn.push_back({QLineF(rects[i].topLeft(), rects[i].bottomRight()), {}, {}, {}, {}, brush_});
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawn.push_back({lines[i], pen_, {}, {}, Gaps(), {}});
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            drawn.push_back({QLineF(lines[i]), pen_, {}, {}, Gaps(), {}, true});
    }
    // A dashed line reaches the engine as a path of its one segment (of whole
    // pixels where it was drawn in them); on an opaque background, after the
    // same segment in a solid pen of the background's colour, which is how the
    // painter fills the gaps for an engine of this kind. The floor's engine fills
    // them itself: that pass is taken as the line's gaps.
    void drawPath(const QPainterPath& path) override
    {
        QPointF from;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isLineTo()) {
                const QLineF line(from, QPointF(e.x, e.y));
                std::optional<QColor> gaps = Gaps();
                if (pen_.style() != Qt::SolidLine && !drawn.empty() && drawn.back().line == line &&
                    drawn.back().pen.style() == Qt::SolidLine && drawn.back().text.isEmpty() && !drawn.back().fill) {
                    gaps = drawn.back().pen.color();
                    drawn.pop_back();
                }
                drawn.push_back({line, pen_, {}, {}, gaps, {}, QLineF(line.toLine()) == line});
            }
            from = QPointF(e.x, e.y);
        }
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        drawn.push_back({QLineF(p, p), pen_, item.text(), item.font(), Gaps(), {}});
    }
    Type type() const override { return User; }
    std::vector<Drawn> drawn;

private:
    std::optional<QColor> Gaps() const { return opaque_ ? std::optional(background_) : std::nullopt; }

    QPen pen_;
    QColor brush_;
    bool opaque_ = false;
    QColor background_;
};

class TakingDevice : public QPaintDevice {
public:
    explicit TakingDevice(const QWidget& like) : like_(like) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TakingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return like_.width();
        case PdmHeight:
            return like_.height();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            // The surface's own (its resolution), through the public interface.
            return metric == PdmDpiX || metric == PdmPhysicalDpiX ? like_.logicalDpiX()
                   : metric == PdmDpiY || metric == PdmPhysicalDpiY ? like_.logicalDpiY()
                                                                  : QPaintDevice::metric(metric);
        }
    }

private:
    const QWidget& like_;
};

class DirectFloor : public QWidget {
public:
    DirectFloor(QWidget* parent, QSize size, QColor background, const std::vector<Drawn>& drawn)
        : QWidget(parent), background_(background)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
        for (const Drawn& d : drawn) {
            Item item{d, {}, {}, {}};
            if (!d.text.isEmpty()) {
                item.layout = QStaticText(d.text);
                item.layout.setTextFormat(Qt::PlainText);
                item.layout.prepare(QTransform(), d.font);
                const QFontMetricsF metrics(d.font);
                item.top = QPointF(d.line.p1().x(), d.line.p1().y() - metrics.ascent());
                if (d.box)
                    item.boxRect = QRectF(item.top, QSizeF(metrics.horizontalAdvance(d.text), metrics.height()));
            }
            items_.push_back(std::move(item));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), background_);
        for (const Item& item : items_) {
            const Drawn& d = item.drawn;
            if (d.fill) {
                painter.fillRect(QRectF(d.line.p1(), d.line.p2()), *d.fill);
                continue;
            }
            if (painter.pen() != d.pen)
                painter.setPen(d.pen);
            if (d.text.isEmpty()) {
                const bool opaque = d.box.has_value();
                if (opaque != (painter.backgroundMode() == Qt::OpaqueMode))
                    painter.setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
                if (opaque && painter.background().color() != *d.box)
                    painter.setBackground(*d.box);
                if (d.whole)
                    painter.drawLine(d.line.toLine());
                else
                    painter.drawLine(d.line);
                continue;
            }
            if (painter.font() != d.font)
                painter.setFont(d.font);
            if (d.box)
                painter.fillRect(item.boxRect, *d.box);
            painter.drawStaticText(item.top, item.layout);
        }
    }

private:
    struct Item {
        Drawn drawn;
        QStaticText layout;
        QPointF top;
        QRectF boxRect;
    };
    QColor background_;
    std::vector<Item> items_;
};

// The surface's picture as its paint event draws it: its background, then the
// lines, fills and texts its paint draws onto it.
struct TakenPicture {
    QColor background;
    std::vector<Drawn> drawn;
};

TakenPicture TakePicture(common::PaintBox& surface)
{
    TakingDevice taken(surface);
    {
        QPainter painter(&taken);
        surface.PaintOnto(painter);
    }
    return {surface.palette().color(QPalette::Window), std::move(taken.engine.drawn)};
}

// The widget's picture as its paint draws it onto a device of its size.
QImage Grabbed(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A floor that drew less than the program would flatter it: the floor's picture
// must be the program's to the pixel, or the row reports the error.
bool SamePicture(benchmark::State& state, const QImage& program, QWidget& floor)
{
    const QImage drawn = Grabbed(floor);
    if (drawn == program)
        return true;
    state.SkipWithError("the floor's picture is not the program's");
    return false;
}

void OptionSteps(benchmark::State& state, common::WorkspaceWindow& form, QSlider* bar, int position)
{
    SwitchViewOptions(form, true);
    TrackBarSteps(state, bar, false, position);
    SwitchViewOptions(form, false);
}

void OptionFloor(benchmark::State& state, common::WorkspaceWindow& form, QSlider* bar, int position)
{
    SwitchViewOptions(form, true);
    bar->setValue(bar->value() + position); // the picture of a step
    const TakenPicture taken = TakePicture(*form.pb1);
    const QImage program = Grabbed(*form.pb1);
    ShowInfo(false);
    QWidget window;
    window.resize(form.pb1->width(), form.pb1->height() + bar->height());
    DirectFloor surface(&window, form.pb1->size(), taken.background, taken.drawn);
    QSlider slider(bar->orientation(), &window);
    slider.setRange(bar->minimum(), bar->maximum());
    slider.setGeometry(0, form.pb1->height(), bar->width(), bar->height());
    QLineEdit field(&window);
    field.hide();
    WaitExposed(&window);
    int i = 0;
    if (SamePicture(state, program, surface))
        for (auto _ : state) {
            slider.setValue(++i % 2 ? position : -position);
            field.setText(QString::number(slider.value()));
            surface.update();
            ProcessPosted();
            Flush();
        }
    SwitchViewOptions(form, false);
}

void BM_PlaneStepOptions(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    OptionSteps(state, form, form.trckbr1, 10);
}
void BM_PlaneFloorOptions(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    OptionFloor(state, form, form.trckbr1, 10);
}
void BM_SpaceStepOptions(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    OptionSteps(state, form, form.trckbr2, 5);
}
void BM_SpaceFloorOptions(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    OptionFloor(state, form, form.trckbr2, 5);
}

// A frame of "Otáčet pohled": one move of a left-button drag over the surface
// (a pixel right, then back) to the painted and flushed surface, the 100-vertex
// solid with every view option on, the view turned away from the fixed one and
// Info shown. The floor turns a view of its own by the same half degree,
// projects the solid's vertices and the axes' ends through it, and draws the
// very picture the program paints (taken once, checked against its pixels)
// directly, Info's text shown beside it.
void OrbitOn(TForm3& form, bool on)
{
    SwitchViewOptions(form, on);
    if (form.mniOtacetPohled1->isChecked() != on)
        form.mniOtacetPohled1->trigger();
    form.mniVychoziPohled1->trigger();
    if (on)
        form.TurnView(25, 10);
    ShowInfo(on);
    ProcessPosted();
}

void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void BM_OrbitFrame(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    OrbitOn(form, true);
    const QPointF at(form.pb1->width() / 3.0, form.pb1->height() / 3.0);
    SendMouse(form.pb1, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    int i = 0;
    for (auto _ : state) {
        SendMouse(form.pb1, QEvent::MouseMove, at + QPointF(++i % 2, 0), Qt::NoButton, Qt::LeftButton);
        ProcessPosted();
        Flush();
    }
    SendMouse(form.pb1, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    OrbitOn(form, false);
}

void BM_OrbitFloor(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    OrbitOn(form, true);
    const TakenPicture taken = TakePicture(*form.pb1);
    const QImage program = Grabbed(*form.pb1);
    const QStringList info = common::Form6->Lines();
    const QSize infoSize = common::Form6->mmo1->viewport()->size();
    OrbitOn(form, false);
    DirectFloor surface(nullptr, form.pb1->size(), taken.background, taken.drawn);
    WaitExposed(&surface);
    TextFloor text(infoSize, info);
    WaitExposed(&text);
    if (!SamePicture(state, program, surface))
        return;
    // The solid's vertices and the axes' ends, projected by a turn of the floor's own.
    std::vector<std::array<double, 3>> points;
    for (int k = 1; k <= space::CurrentSolid->GetVertexCount(); ++k)
        points.push_back({space::CurrentSolid->GetX(k), space::CurrentSolid->GetY(k), space::CurrentSolid->GetZ(k)});
    points.push_back({200, 0, 0});
    points.push_back({0, 200, 0});
    points.push_back({0, 0, 160});
    std::vector<QPointF> projected(points.size());
    double angle = 0.0;
    int i = 0;
    for (auto _ : state) {
        angle += (++i % 2 ? 0.5 : -0.5) * 3.14159265358979 / 180.0;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const auto& [x, y, z] = points[k];
            projected[k] = QPointF(form.pb1->width() / 2 + c * x + s * z, form.pb1->height() / 2 - y);
        }
        benchmark::DoNotOptimize(projected.data());
        surface.update();
        ProcessPosted();
        Flush();
    }
}

// An edit of one value of "Řetězec transformací" over the 100-vertex solid, as
// the table's editor commits it: the ghost and the product redrawn. The floor
// draws the same picture directly (taken once from a paint of the program and
// checked against its pixels), the product's text as plain lines into a window
// of its memo's size, and writes the value into a line edit.
common::ChainWindow& ChainOverSolid()
{
    TForm3& form = SpaceWindow();
    if (!form.ChainOfOwn || !form.ChainOfOwn->isVisible()) {
        form.mniRetezec1->trigger();
        const common::ChainKinds& kinds = space::SpaceChainKinds();
        form.ChainOfOwn->SetLinks({common::NewLink(kinds, int(space::ChainKind::RotationZ)),
                                   common::NewLink(kinds, int(space::ChainKind::Translation)),
                                   common::NewLink(kinds, int(space::ChainKind::ScalingCentre))});
        WaitExposed(form.ChainOfOwn);
    }
    ProcessPosted();
    return *form.ChainOfOwn;
}

// The first factor's angle, 30 or 31 degrees, as its cell's editor commits it.
void EditChainValue(common::ChainWindow& chain, int i)
{
    QAbstractItemModel* model = chain.tblRetezec->model();
    model->setData(model->index(0, 1), i % 2 ? QStringLiteral("úhel = 31") : QStringLiteral("úhel = 30"), Qt::EditRole);
}

void BM_ChainEdit(benchmark::State& state)
{
    common::ChainWindow& chain = ChainOverSolid();
    ShowInfo(false);
    ProcessPosted();
    int i = 0;
    for (auto _ : state) {
        EditChainValue(chain, ++i);
        ProcessPosted();
        Flush();
    }
    chain.hide();
    ProcessPosted();
}

void BM_ChainEditFloor(benchmark::State& state)
{
    common::ChainWindow& chain = ChainOverSolid();
    TForm3& form = SpaceWindow();
    ShowInfo(false);
    const TakenPicture taken = TakePicture(*form.pb1);
    const QImage program = Grabbed(*form.pb1);
    const QSize memo = chain.mmoSoucin->viewport()->size();
    const QStringList product = chain.ProductLines();
    chain.hide();
    ProcessPosted();
    DirectFloor surface(nullptr, form.pb1->size(), taken.background, taken.drawn);
    TextFloor text(memo, product);
    QLineEdit field;
    field.resize(300, 24);
    WaitExposed(&surface);
    WaitExposed(&text);
    WaitExposed(&field);
    if (!SamePicture(state, program, surface))
        return;
    int i = 0;
    for (auto _ : state) {
        field.setText(++i % 2 ? QStringLiteral("úhel = 31") : QStringLiteral("úhel = 30"));
        surface.update();
        text.update();
        ProcessPosted();
        Flush();
    }
}

// The same steps with "Složení transformace" shown beside Info: its text is made
// anew at each step. Its floor draws the same lines and both texts.
void ExplainedSteps(benchmark::State& state, common::WorkspaceWindow& form, QSlider* bar, int position)
{
    WaitExposed(form.CompositionWindow);
    TrackBarSteps(state, bar, true, position);
    form.CompositionWindow->hide();
}
void BM_PlaneStepExplained(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    ExplainedSteps(state, form, form.trckbr1, 10);
}
void BM_PlaneFloorExplained(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    form.trckbr1->setValue(form.trckbr1->value() + 10); // the window explains a step
    FloorSteps(state, form.pb1, PlaneLines(form), true, form.trckbr1, 10, form.CompositionWindow);
}
void BM_SpaceStepExplained(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    ExplainedSteps(state, form, form.trckbr2, 5);
}
void BM_SpaceFloorExplained(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    form.trckbr2->setValue(form.trckbr2->value() + 5);
    FloorSteps(state, form.pb1, SpaceLines(), true, form.trckbr2, 5, form.CompositionWindow);
}

// "Exportovat obrázek…" to SVG of the 100-vertex solid with its axes, written
// whole; its floor draws the same lines and labels with QSvgGenerator into a
// file written the same way.
void BM_ExportSvg(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    const QString path = WorkDir().filePath(QStringLiteral("solid.svg"));
    common::WriteProblem problem;
    for (auto _ : state)
        benchmark::DoNotOptimize(common::ExportPicture(*form.pb1, path, problem));
}
void BM_SvgFloor(benchmark::State& state)
{
    TForm3& form = SpaceWindow();
    const QList<QLine> lines = SpaceLines();
    const QString path = WorkDir().filePath(QStringLiteral("floor.svg"));
    const QSize size = form.pb1->size();
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            break;
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        QPainter painter(&svg);
        painter.fillRect(QRect(QPoint(0, 0), size), QColor(240, 240, 240));
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(lines);
        for (const char* label : {"+x", "+y", "+z"})
            painter.drawText(QPoint(10, 10), QString::fromLatin1(label));
        painter.end();
        benchmark::DoNotOptimize(file.commit());
    }
}

// A process run to its end, its output thrown away.
void RunToEnd(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

// `zerkavo --check` of a 100/100/100 file, against the floor's process that reads
// the same file with from_chars.
void BM_CheckCommand(benchmark::State& state)
{
    const std::string path = QFile::encodeName(WriteSolidFile()).toStdString();
    for (auto _ : state)
        RunToEnd({ZERKAVO_EXE, "--check", path});
}
void BM_CheckFloor(benchmark::State& state)
{
    const std::string path = QFile::encodeName(WriteSolidFile()).toStdString();
    for (auto _ : state)
        RunToEnd({CHECK_FLOOR_EXE, path});
}

// `zerkavo --vysledky` over a class folder of 10,000 result files, against the
// floor's process that reads the same files' bytes.
QString ResultsFolder10000()
{
    const QString folder = WorkDir().filePath(QStringLiteral("vysledky"));
    if (QDir(folder).exists())
        return folder;
    QDir().mkpath(folder);
    const QDateTime start(QDate(2026, 12, 21), QTime(9, 0, 0), Qt::UTC);
    for (int k = 0; k < 10000; ++k) {
        common::TaskResult r;
        r.workspace = QStringLiteral("rovina");
        r.student = QStringLiteral("Student %1").arg(k);
        r.title = QStringLiteral("Úloha %1").arg(k % 10);
        r.digest = QByteArray(64, 'a');
        r.drawn = {{QStringLiteral("uhel"), 30.0 + k % 3 * 15}};
        r.attempts = {{start, QStringLiteral("opačný úhel"), QStringLiteral("Otočení má opačný úhel.")},
                      {start.addSecs(60 + k % 100), QStringLiteral("správně"), QStringLiteral("Správně.")}};
        r.right = true;
        r.matrix = common::Identity(3);
        // Written plainly, not flushed to the disk as a hand-in is: the disk is quiet when measured.
        QFile file(QDir(folder).filePath(common::ResultFileName(r.student, r.title)));
        if (file.open(QIODevice::WriteOnly))
            file.write(common::ResultFileText(r, plane::PlaneChainKinds()));
    }
    return folder;
}

void BM_ResultsCommand(benchmark::State& state)
{
    const std::string folder = QFile::encodeName(ResultsFolder10000()).toStdString();
    for (auto _ : state)
        RunToEnd({ZERKAVO_EXE, "--vysledky", folder});
}
void BM_ResultsFloor(benchmark::State& state)
{
    const std::string folder = QFile::encodeName(ResultsFolder10000()).toStdString();
    for (auto _ : state)
        RunToEnd({RESULTS_FLOOR_EXE, folder});
}

// "Zpět" and "Znovu" in turn of one drag of a track bar: each puts a snapshot
// back and repaints, as the step it takes back did.
void BM_PlaneUndo(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    ShowInfo(false);
    form.trckbr1->setSliderDown(true);
    form.trckbr1->setValue(10);
    form.trckbr1->setSliderDown(false);
    ProcessPosted();
    int i = 0;
    for (auto _ : state) {
        (++i % 2 ? form.mniZpet1 : form.mniZnovu1)->trigger();
        ProcessPosted();
        Flush();
    }
}

// A notch of the wheel over the plane's surface, in and out by turns, with the
// polygon and Info shown; its floor sets the same ranges and repaints.
void BM_PlaneZoom(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    const plane::WorldRect start = form.WorldWindow;
    ShowInfo(true);
    ProcessPosted();
    const QPointF at(form.pb1->width() / 3.0, form.pb1->height() / 3.0);
    int i = 0;
    for (auto _ : state) {
        QWheelEvent wheel(at, form.pb1->mapToGlobal(at), QPoint(), QPoint(0, ++i % 2 ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(form.pb1, &wheel);
        ProcessPosted();
        Flush();
    }
    form.WorldWindow = start;
    ProcessPosted();
}
void BM_PlaneZoomFloor(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    const plane::WorldRect start = form.WorldWindow;
    ShowInfo(true);
    ProcessPosted();
    // The two ranges the notches give, about the same point.
    form.ZoomAt(form.pb1->width() / 3, form.pb1->height() / 3, TForm2::ZoomNotch);
    const plane::WorldRect in = form.WorldWindow;
    form.WorldWindow = start;
    int i = 0;
    for (auto _ : state) {
        form.WorldWindow = ++i % 2 ? in : start;
        form.pb1->update();
        ProcessPosted();
        Flush();
    }
    form.WorldWindow = start;
    ProcessPosted();
}

void BM_PlanePress(benchmark::State& state)
{
    TForm2& form = PlaneWindow();
    QDir::setCurrent(WorkDir().path());
    QDir().mkpath(QStringLiteral("logs"));
    form.chk3->setChecked(true);
    form.edt1->setText(QStringLiteral("0,5"));
    form.chk2->setChecked(true);
    form.edt4->setText(QStringLiteral("1"));
    for (auto _ : state)
        form.btn1Click();
    form.chk3->setChecked(false);
    form.chk2->setChecked(false);
}

// "Proveď"'s floor: the line appended as the log's safety needs it, the file
// opened without blocking, locked against other writers and looked at (a regular
// file, where it ends), the line written, the file closed.
void BM_PressFloorLocked(benchmark::State& state)
{
    QDir().mkpath(WorkDir().filePath(QStringLiteral("logs")));
    const QByteArray path = QFile::encodeName(WorkDir().filePath(QStringLiteral("logs/floor.txt")));
    const QByteArray line = "[20.12.26 14:05:09] :: Posun polygonu ve smeru x: 0,5; Oto\xe8" "en\xed polygonu kolem st\xf8" "edu o \xfahel 1; \r\n";
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
        benchmark::DoNotOptimize(::flock(fd, LOCK_EX));
        struct stat status {};
        benchmark::DoNotOptimize(::fstat(fd, &status));
        benchmark::DoNotOptimize(::write(fd, line.constData(), static_cast<size_t>(line.size())));
        ::close(fd);
    }
}

void BM_LoadSolid(benchmark::State& state)
{
    const QString path = WriteSolidFile();
    space::CTeleso solid;
    for (auto _ : state)
        benchmark::DoNotOptimize(solid.LoadFromFile(path));
}

// Reading the bytes and converting every number with from_chars, as the reader does.
void BM_LoadFloor(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(WriteSolidFile());
    std::string buffer(1 << 16, '\0');
    for (auto _ : state) {
        FILE* f = std::fopen(path.constData(), "rb");
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(CountNumbers(buffer.data(), n));
    }
}

// "Úloha" over the 100-vertex solid: a task file with the solid inline and a
// chain of three factors as its target.
QString WriteTaskFile()
{
    const QString path = WorkDir().filePath(QStringLiteral("ukol.uloha"));
    QByteArray text = "plocha: prostor\ndruh: najdi-transformaci\nnazev: Zkouska\nzadani: Prevedte teleso na cil.\n";
    for (const QByteArray& line : SolidFile(100, 100, 100).split('\n'))
        if (!line.trimmed().isEmpty())
            text += "teleso: " + line.trimmed() + '\n';
    text += "retezec: otoceni-z 30\nretezec: posun 10 0 0\nretezec: meritko-stred 1.2 1.2 1.2\n";
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// A solid file of the task file's size: the same solid, a comment after the
// first line's number filling the rest (a solid file takes no comment on a
// face's line).
QString WriteSolidLikeTask()
{
    const QString path = WorkDir().filePath(QStringLiteral("solid_like_task.txt"));
    QByteArray text = SolidFile(100, 100, 100);
    const qint64 size = QFileInfo(WriteTaskFile()).size();
    if (text.size() < size)
        text.insert(text.indexOf("\r\n"), ' ' + QByteArray(size - text.size() - 1, 'x'));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

void BM_OpenTask(benchmark::State& state)
{
    const QString path = WriteTaskFile();
    const common::TaskFigures* known[] = {&plane::PlaneTaskFigures(), &space::SpaceTaskFigures()};
    for (auto _ : state)
        benchmark::DoNotOptimize(common::ReadTaskFile(path, known).read);
}

void BM_OpenTaskFloor(benchmark::State& state)
{
    const QString path = WriteSolidLikeTask();
    space::CTeleso solid;
    if (!solid.LoadFromFile(path) || solid.GetVertexCount() != 100 || solid.GetFaceCount() != 100)
        state.SkipWithError("the floor's solid file does not read whole");
    for (auto _ : state)
        benchmark::DoNotOptimize(solid.LoadFromFile(path));
}

// "Zkontrolovat" with an answer that is none of the mistakes (the start itself),
// so that every explanation is tried: the verdict shown in the task window and
// its log line written. The floor compares the two vertex arrays once, writes
// the same line to the log and shows the same sentence in a label of the
// window's size.
common::TaskWindow& TaskOverSolid()
{
    TForm3& form = SpaceWindow();
    if (!form.TaskOfOwn)
        form.OpenTask(WriteTaskFile());
    WaitExposed(form.TaskOfOwn);
    ProcessPosted();
    return *form.TaskOfOwn;
}

void BM_TaskCheck(benchmark::State& state)
{
    common::TaskWindow& task = TaskOverSolid();
    for (auto _ : state) {
        task.btnZkontrolovat->click();
        ProcessPosted();
        Flush();
    }
    // The rows after it draw the solid without a target.
    SpaceWindow().CloseTask();
    ProcessPosted();
}

void BM_TaskCheckFloor(benchmark::State& state)
{
    common::TaskWindow& task = TaskOverSolid();
    const common::Task value = task.Value();
    task.btnZkontrolovat->click();
    const QString sentence = task.lblVysledek->text();
    const QSize size = task.size();
    task.hide();
    std::vector<common::ChainPoint> answer;
    for (int i = 1; i <= space::CurrentSolid->GetVertexCount(); ++i)
        answer.push_back({space::CurrentSolid->GetX(i), space::CurrentSolid->GetY(i), space::CurrentSolid->GetZ(i)});
    QWidget window;
    window.resize(size);
    QLabel label(&window);
    label.setWordWrap(true);
    label.setGeometry(0, size.height() / 2, size.width(), size.height() / 2);
    WaitExposed(&window);
    const QString line = QStringLiteral("Kontrola úlohy „Zkouska“: nesprávně");
    int i = 0;
    for (auto _ : state) {
        int right = 0;
        for (std::size_t k = 0; k < answer.size(); ++k)
            right += std::hypot(answer[k][0] - value.target[k][0], answer[k][1] - value.target[k][1],
                                answer[k][2] - value.target[k][2]) <= value.tolerance;
        benchmark::DoNotOptimize(right);
        common::AppendLogLine(QString::fromUtf16(space::LogBaseName), line);
        label.setText(++i % 2 ? sentence : sentence + u' ');
        ProcessPosted();
        Flush();
    }
    SpaceWindow().CloseTask();
    ProcessPosted();
}

long ProcKib(const char* field)
{
    long kib = -1;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t length = std::strlen(field);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, length) == 0)
                kib = std::strtol(line + length, nullptr, 10);
        std::fclose(f);
    }
    return kib;
}

} // namespace

ChainMemory MeasureChainMemory()
{
    common::ChainWindow& chain = ChainOverSolid();
    ChainMemory memory;
    int i = 0;
    for (const int edits : {100, 10000}) {
        for (int k = 0; k < edits; ++k) {
            EditChainValue(chain, ++i);
            ProcessPosted();
        }
        (edits == 100 ? memory.few : memory.many) = ProcKib("VmRSS:") / 1024.0;
    }
    chain.hide();
    ProcessPosted();
    return memory;
}

LogViewerFigures MeasureLogViewer(int pairs, const QByteArray& line)
{
    LogViewerFigures figures;
    const QString path = WorkDir().filePath(QStringLiteral("largest_log.txt"));
    {
        QByteArray bytes;
        bytes.reserve(TForm7::MaxLogFileSize);
        while (bytes.size() + line.size() <= TForm7::MaxLogFileSize)
            bytes += line;
        bytes += QByteArray(TForm7::MaxLogFileSize - bytes.size(), line.size() > 1 ? 'x' : line[0]);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return figures;
    }
    const double size = TForm7::MaxLogFileSize / 1048576.0;
    auto& [times, halfSeconds, peaks, kept, sizes] = figures;
    for (int i = 0; i < pairs; ++i) {
        auto viewer = std::make_unique<TForm7>();
        common::Form7 = viewer.get();
        viewer->show();
        QCoreApplication::processEvents();
        const long before = ProcKib("VmRSS:");
        if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f); // the peak starts again from here
            std::fclose(f);
        }
        QElapsedTimer timer;
        timer.start();
        common::ShowLogFile(path);
        viewer->mmo1->viewport()->repaint();
        QCoreApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
        halfSeconds.push_back(500);
        peaks.push_back((ProcKib("VmHWM:") - before) / 1024.0);
        kept.push_back((ProcKib("VmRSS:") - before) / 1024.0);
        sizes.push_back(size);
    }
    return figures;
}

BENCHMARK(BM_PlaneStep<false>)->Name("BM_PlaneStepHidden")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneFloor<false>)->Name("BM_PlaneFloorHidden")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneStep<true>)->Name("BM_PlaneStepShown")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneFloor<true>)->Name("BM_PlaneFloorShown")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceStep<false>)->Name("BM_SpaceStepHidden")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceFloor<false>)->Name("BM_SpaceFloorHidden")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceStep<true>)->Name("BM_SpaceStepShown")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceFloor<true>)->Name("BM_SpaceFloorShown")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneStepExplained)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneFloorExplained)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceStepExplained)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceFloorExplained)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneStepOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneFloorOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceStepOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceFloorOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrbitFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrbitFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanePress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChainEditFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneZoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneZoomFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaneUndo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressFloorLocked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSolid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenTask)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenTaskFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TaskCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TaskCheckFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SvgFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckCommand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResultsCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsFloor)->Unit(benchmark::kMillisecond);

} // namespace bench

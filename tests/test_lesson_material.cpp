// Material for a lesson: the picture exported and printed, the polygon and the
// solid kept in files, solid files checked.
#include "app/main_menu.h"
#include "model/common/number_reader.h"
#include "model/plane/plane_state.h"
#include "model/plane/polygon_file.h"
#include "model/space/solid.h"
#include "model/space/solid_check.h"
#include "model/space/space_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/paint_box.h"
#include "ui/common/picture_export.h"
#include "ui/common/workspace_window.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "print_answer.h"
#include "test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QFontInfo>
#include <QPainter>
#include <QSet>
#include <QSlider>
#include <QSvgRenderer>
#include <QTest>
#include <QXmlStreamReader>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The segments and texts of an SVG file as the program writes them: its lines
// are polylines of two points.
struct SvgContent {
    QSet<QString> segments; // "x1,y1 x2,y2", either way round
    QStringList texts;
    bool valid = false;
};

SvgContent ReadSvg(const QString& path)
{
    QFile file(path);
    SvgContent content;
    if (!file.open(QIODevice::ReadOnly))
        return content;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (!xml.readNext() || !xml.isStartElement())
            continue;
        if (xml.name() == u"polyline") {
            const QStringList points = xml.attributes().value(u"points"_s).toString().split(u' ', Qt::SkipEmptyParts);
            for (qsizetype i = 1; i < points.size(); ++i) {
                content.segments.insert(points[i - 1] + u' ' + points[i]);
                content.segments.insert(points[i] + u' ' + points[i - 1]);
            }
        } else if (xml.name() == u"text") {
            content.texts << xml.readElementText();
        }
    }
    content.valid = !xml.hasError();
    return content;
}

QString Segment(QPoint a, QPoint b)
{
    return u"%1,%2 %3,%4"_s.arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y());
}

// The figure's edges in pixels, as the surface draws them.
QList<QString> FigureSegments(bool space)
{
    QList<QString> segments;
    if (space) {
        space::CTeleso solid = *space::CurrentSolid;
        solid.ProjectAll();
        const space::SpaceScreenMapping screen = space::ScreenMapping();
        const auto pixel = [&](int i) {
            return QPoint(screen.ToScreenX(solid.Vertex(i).ProjX), screen.ToScreenY(solid.Vertex(i).ProjY));
        };
        for (int k = 1; k <= solid.GetEdgeCount(); ++k)
            segments << Segment(pixel(solid.Edge(k).From), pixel(solid.Edge(k).To));
        return segments;
    }
    const plane::WorldScreenMapping m = plane::Form2->Mapping();
    const plane::CPolygon& polygon = *plane::CurrentPolygon;
    const auto pixel = [&](int i) {
        const plane::PlanePoint p = polygon.GetVertex(i);
        return QPoint(m.WorldToScreenX(p.x), m.WorldToScreenY(p.y));
    };
    for (int i = 1; i <= polygon.GetVertexCount(); ++i)
        segments << Segment(pixel(i), pixel(i % polygon.GetVertexCount() + 1));
    return segments;
}

// What pdftotext finds in a PDF file; empty when it does not open.
QString PdfText(const QString& path)
{
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfPageSize(const QString& path)
{
    QProcess process;
    process.start(u"pdfinfo"_s, {path});
    process.waitForFinished(20000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(u"Page size:"_s))
            return line.section(u':', 1).simplified();
    return {};
}

common::WorkspaceWindow* Workspace(bool space)
{
    common::WorkspaceWindow* form = testing::OpenShownWorkspace(space);
    if (!form->mniOsy1->isChecked())
        form->mniOsy1->trigger(); // with the axes and their labels
    return form;
}

// The plane's square turned by 30° about the origin: coordinates no short decimal writes.
void TurnSquare() { testing::PressStatic(false, {{plane::Form2->chk1, plane::Form2->edt3, u"30"_s}}); }

// The space workspace's solid turned by 30° about X.
void TurnSolid() { testing::PressStatic(true, {{space::Form3->chk1, space::Form3->edt4, u"30"_s}}); }

// A picture whose texts alone are black and whose axes alone are blue: the
// height of its tallest letter (a connected patch of black) and the width the
// axes span, both in the picture's pixels.
struct Ink {
    int letter = 0;
    int axes = 0;
};

Ink MeasureInk(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const auto black = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::max({c.red(), c.green(), c.blue()}) < 110;
    };
    Ink ink;
    int left = w;
    int right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 160 && c.red() < 90 && c.green() < 90) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ink.axes = right - left + 1;
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[static_cast<std::size_t>(y) * w + x] || !black(x, y))
                continue;
            int top = y;
            int bottom = y;
            stack.assign(1, QPoint(x, y));
            seen[static_cast<std::size_t>(y) * w + x] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx;
                        const int ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[static_cast<std::size_t>(ny) * w + nx] ||
                            !black(nx, ny))
                            continue;
                        seen[static_cast<std::size_t>(ny) * w + nx] = 1;
                        stack.emplace_back(nx, ny);
                    }
            }
            ink.letter = std::max(ink.letter, bottom - top + 1);
        }
    return ink;
}

// Whether some 3 × 3 patch of the picture has the window's face colour: a box
// behind a text, or a background, that paper should not have.
bool HasFaceColour(const QImage& picture, const QColor& face)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const auto is = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - face.red()) <= 2 && std::abs(c.green() - face.green()) <= 2 &&
               std::abs(c.blue() - face.blue()) <= 2;
    };
    for (int y = 1; y + 1 < image.height(); ++y)
        for (int x = 1; x + 1 < image.width(); ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1 && all; ++dy)
                for (int dx = -1; dx <= 1 && all; ++dx)
                    all = is(x + dx, y + dy);
            if (all)
                return true;
        }
    return false;
}

// The first page of a PDF file drawn by poppler at `dpi`.
QImage RenderPdf(const QString& path, int dpi)
{
    const QString stem = path + u"-page"_s;
    QProcess process;
    process.start(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-png"_s,
                                  u"-singlefile"_s, path, stem});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(stem + u".png"_s);
}

// A printed page without its caption: the rows above the last band of ink.
QImage WithoutCaption(const QImage& page)
{
    const QImage image = page.convertToFormat(QImage::Format_RGB32);
    const auto inked = [&](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        return false;
    };
    int y = image.height() - 1;
    while (y > 0 && !inked(y))
        --y;
    while (y > 0 && inked(y))
        --y;
    return image.copy(0, 0, image.width(), y);
}

// The fonts a PDF file embeds, as pdffonts names them.
QString PdfFonts(const QString& path)
{
    QProcess process;
    process.start(u"pdffonts"_s, {path});
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<quint64> Bits(const QList<double>& values)
{
    QList<quint64> bits;
    for (const double v : values) {
        quint64 b = 0;
        std::memcpy(&b, &v, sizeof b);
        bits << b;
    }
    return bits;
}

} // namespace

class TestLessonMaterial : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::ResetProgramState(); }
    void exportPicture_data();
    void exportPicture();
    void failedExportLeavesNothing();
    void printPageAndCaption_data();
    void printPageAndCaption();
    void paperKeepsTheTextsSize_data();
    void paperKeepsTheTextsSize();
    void polygonRoundTrip();
    void polygonFileRefused_data();
    void polygonFileRefused();
    void solidRoundTrip();
    void checkItemShowsTheLine();
};

void TestLessonMaterial::exportPicture_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QString>("name");
    for (const bool space : {false, true})
        for (const char* name : {"obrazek.png", "obrazek.svg", "obrazek.pdf", "OBRAZEK.SVG"})
            QTest::newRow((std::string(space ? "space, " : "plane, ") + name).c_str()) << space << QString::fromLatin1(name);
    QTest::newRow("plane, no extension: the filter's") << false << u"obrazek"_s;
}

// "Exportovat obrázek…" writes what the surface shows on white: a PNG pixel for pixel, an
// SVG with the figure's segments at their pixels and the labels as text, a PDF
// the picture's size with the labels as text.
void TestLessonMaterial::exportPicture()
{
    QFETCH(bool, space);
    QFETCH(QString, name);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    testing::MessageRecorder messages;
    common::WorkspaceWindow* form = Workspace(space);
    if (!space)
        TurnSquare();
    form->mniPuvodni1->trigger(); // the original shown beneath
    const QImage shown = testing::GrabOnWhite(form->pb1);
    testing::AnswerFileDialog(dir.Path(name));
    form->mniExportovat1->trigger();
    QVERIFY2(messages.Texts().isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    const QString written = dir.Path(name.contains(u'.') ? name : name + u".png"_s);
    QVERIFY2(QFile::exists(written), qPrintable(QDir(dir.Path(u"."_s)).entryList().join(u' ')));
    QCOMPARE(QDir(dir.Path(u"."_s)).entryList(QDir::Files).size(), 1); // no temporary file left

    const std::optional<common::PictureKind> kind = common::PictureKindOf(written);
    QVERIFY(kind);
    if (*kind == common::PictureKind::Png) {
        QImage image(written);
        QCOMPARE(image.size(), form->pb1->size());
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
    } else if (*kind == common::PictureKind::Svg) {
        const SvgContent svg = ReadSvg(written);
        QVERIFY(svg.valid);
        for (const QString& segment : FigureSegments(space))
            QVERIFY2(svg.segments.contains(segment), qPrintable(segment));
        QVERIFY2(svg.texts.contains(space ? u"+x"_s : u"S"_s), qPrintable(svg.texts.join(u'|')));
        QVERIFY(QString::fromUtf8(testing::ReadBytes(written)).contains(u"<svg"_s));
    } else {
        const QString text = PdfText(written);
        QVERIFY2(text.contains(space ? u"+x"_s : u"S"_s), qPrintable(text));
        // The page is the picture: its pixels at the screen's resolution.
        const double dpi = form->pb1->logicalDpiX();
        const QString size = PdfPageSize(written);
        const QStringList parts = size.split(u' ');
        QVERIFY2(parts.size() >= 3, qPrintable(size));
        QVERIFY2(std::abs(parts[0].toDouble() - form->pb1->width() * 72.0 / dpi) < 1.0, qPrintable(size));
        QVERIFY2(std::abs(parts[2].toDouble() - form->pb1->height() * 72.0 / dpi) < 1.0, qPrintable(size));
    }
}

// A folder that cannot be written: a message names the file and why; no file is
// left behind and the figure is as it was.
void TestLessonMaterial::failedExportLeavesNothing()
{
    testing::TempWorkDir dir;
    testing::MessageRecorder messages;
    common::WorkspaceWindow* form = Workspace(false);
    const QList<double> figure = testing::Figure(false);
    const QString path = dir.Path(u"chybi/obrazek.svg"_s);
    testing::AnswerFileDialog(path);
    QVERIFY(QDir(dir.Path(u"."_s)).mkdir(u"chybi"_s));
    QVERIFY(QDir(dir.Path(u"."_s)).rmdir(u"chybi"_s)); // gone once the dialog has been answered
    form->mniExportovat1->trigger();
    QCOMPARE(messages.Texts().size(), 1);
    QVERIFY2(messages.Texts().first().startsWith(u"Obrázek „"_s + path + u"“ nelze uložit: "_s),
             qPrintable(messages.Texts().first()));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(testing::Figure(false), figure);
}

void TestLessonMaterial::printPageAndCaption_data() { testing::BothWorkspaces(); }

// "Tisk…" through Qt's print dialog to the PDF output of a printer: one page,
// the picture and under it the workspace, the date and the last matrix's rows.
void TestLessonMaterial::printPageAndCaption()
{
    QFETCH(bool, space);
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    common::WorkspaceWindow* form = Workspace(space);
    if (space)
        TurnSolid();
    else
        TurnSquare();
    const QString path = dir.Path(u"tisk.pdf"_s);
    bool asked = false;
    testing::AnswerPrintToPdf(path, &asked);
    form->mniTisk1->trigger();
    QVERIFY(asked);
    const QString text = PdfText(path);
    QVERIFY2(!text.isEmpty(), qPrintable(path));
    const QString caption = form->PrintCaption();
    QVERIFY2(caption.startsWith(form->windowTitle() + u", "_s + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) +
                                u", poslední matice: "_s),
             qPrintable(caption));
    QVERIFY2(caption.endsWith(space ? u"0,000 0,000 0,000 1,000"_s : u"0,866 0,500 0,000; -0,500 0,866 0,000; 0,000 0,000 1,000"_s),
             qPrintable(caption));
    QVERIFY2(text.simplified().contains(caption.simplified()), qPrintable(text));
    QVERIFY(text.contains(space ? u"+y"_s : u"S"_s));
}

void TestLessonMaterial::paperKeepsTheTextsSize_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<bool>("options");
    QTest::addColumn<QString>("medium");
    for (const bool space : {false, true})
        for (const bool options : {false, true})
            for (const char* medium : {"print", "pdf", "svg", "png"})
                QTest::newRow((std::string(space ? "space" : "plane") + (options ? ", every option, " : ", ") + medium).c_str())
                    << space << options << QString::fromLatin1(medium);
}

// Printed, or exported as PDF, SVG or PNG, a picture's texts are as high against
// the picture as on screen (within a tenth, or a pixel of the screen's); the
// paper is white, with no box of the window's face colour; and the files name
// the font family the screen really shows.
void TestLessonMaterial::paperKeepsTheTextsSize()
{
    QFETCH(bool, space);
    QFETCH(bool, options);
    QFETCH(QString, medium);
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    testing::MessageRecorder messages;
    common::WorkspaceWindow* form = Workspace(space);
    if (!space)
        testing::LoadPlaneTriangle();
    // Only the texts black, only the axes (and the grid's numbers) blue.
    common::PolygonColor = common::MakeColour(255, 0, 0);
    common::AxisColor = common::MakeColour(0, 0, 255);
    if (options || space)
        form->mniPopisky1->trigger();
    if (options)
        for (QAction* option : {form->mniMrizka1, form->mniSilneCary1, form->mniPuvodni1})
            option->trigger();
    form->pb1->update();
    const QImage shown = testing::Grab(form->pb1);
    const Ink screen = MeasureInk(shown);
    QVERIFY2(screen.letter >= 6 && screen.axes > 100, qPrintable(u"%1 %2"_s.arg(screen.letter).arg(screen.axes)));

    const QString family = QFontInfo(form->pb1->font()).family();
    QImage paper;
    if (medium == u"print"_s) {
        const QString path = dir.Path(u"tisk.pdf"_s);
        testing::AnswerPrintToPdf(path);
        form->mniTisk1->trigger();
        paper = WithoutCaption(RenderPdf(path, 150));
        const QString fonts = PdfFonts(path);
        QVERIFY2(fonts.contains(QString(family).remove(u' ')), qPrintable(family + u'\n' + fonts));
    } else {
        const QString path = dir.Path(u"obrazek."_s + medium);
        common::WriteProblem problem;
        QVERIFY2(common::ExportPicture(*form->pb1, path, problem), qPrintable(problem.reason));
        if (medium == u"pdf"_s) {
            paper = RenderPdf(path, form->pb1->logicalDpiY() * 4);
            const QString fonts = PdfFonts(path);
            QVERIFY2(fonts.contains(QString(family).remove(u' ')), qPrintable(family + u'\n' + fonts));
        } else if (medium == u"svg"_s) {
            QSvgRenderer svg(path);
            QVERIFY(svg.isValid());
            paper = QImage(form->pb1->size() * 4, QImage::Format_RGB32);
            paper.fill(Qt::white);
            QPainter painter(&paper);
            svg.render(&painter);
            painter.end();
            const QString text = QString::fromUtf8(testing::ReadBytes(path));
            QVERIFY2(text.contains(u"font-family=\""_s + family + u'"'), qPrintable(family));
            QVERIFY(!text.contains(u"MS Sans Serif"_s));
        } else {
            paper = QImage(path);
            QCOMPARE(paper.size(), form->pb1->size());
        }
    }
    QVERIFY2(messages.Texts().isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QVERIFY(!paper.isNull());
    paper.save(QDir::temp().filePath(u"zerkavo-paper-%1-%2-%3.png"_s.arg(space).arg(options).arg(medium)));
    const Ink printed = MeasureInk(paper);
    QVERIFY(printed.axes > 0);
    const double expected = screen.letter * printed.axes / double(screen.axes);
    QVERIFY2(std::abs(printed.letter - expected) <= std::max(0.1 * expected, printed.axes / double(screen.axes)),
             qPrintable(u"a letter %1 px high on paper, %2 px expected (%3 on screen)"_s.arg(printed.letter)
                            .arg(expected)
                            .arg(screen.letter)));
    QVERIFY2(!HasFaceColour(paper, form->pb1->palette().color(QPalette::Window)), "the window's face colour on paper");
}

// "Uložit polygon…" and "Načíst polygon…": the vertices exactly, the loaded
// polygon closed with its centre, one action, and the new original.
void TestLessonMaterial::polygonRoundTrip()
{
    testing::TempWorkDir dir;
    testing::MessageRecorder messages;
    Workspace(false);
    TurnSquare();
    const QList<double> turned = testing::Figure(false);
    testing::AnswerFileDialog(dir.Path(u"ctverec.txt"_s));
    plane::Form2->mniUlozitPolygon1->trigger();
    const QByteArray bytes = testing::ReadBytes(u"ctverec.txt"_s);
    QVERIFY2(bytes.startsWith("4 pocet vrcholu\r\n0 0\r\n1.7320508075688772 1\r\n"), bytes.constData());
    QCOMPARE(bytes.count("\r\n"), 5);

    plane::Form2->mniSmazat1->trigger();
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 0);
    testing::AnswerFileDialog(dir.Path(u"ctverec.txt"_s));
    plane::Form2->mniNacistPolygon1->trigger();
    QVERIFY(messages.Texts().isEmpty());
    QCOMPARE(Bits(testing::Figure(false)), Bits(turned)); // the centre too, computed anew
    QVERIFY(plane::CurrentPolygon->IsClosed());
    QVERIFY(plane::OriginalPolygon && plane::OriginalPolygon->GetVertexCount() == 4);
    // One action: undone, the cleared polygon is back.
    plane::Form2->mniZpet1->trigger();
    QCOMPARE(plane::CurrentPolygon->GetVertexCount(), 0);
    plane::Form2->mniZnovu1->trigger();
    // Moved, then restored: the loaded polygon is the original.
    plane::Form2->trckbr2->setValue(plane::Form2->trckbr2->value() + 5);
    plane::Form2->mniObnovit1->trigger();
    QCOMPARE(Bits(testing::Figure(false)), Bits(turned));

    // Two vertices stay open: the user goes on clicking.
    dir.Write(u"dva.txt"_s, "2 pocet vrcholu\r\n1 2 prvni\r\n-3.5 4e1\r\n");
    testing::AnswerFileDialog(dir.Path(u"dva.txt"_s));
    plane::Form2->mniNacistPolygon1->trigger();
    QCOMPARE(testing::Figure(false).mid(0, 4), (QList<double>{1, 2, -3.5, 40}));
    QVERIFY(!plane::CurrentPolygon->IsClosed());
    // A byte-order mark first, as some editors write it, is passed over.
    dir.Write(u"bom.txt"_s, "\xEF\xBB\xBF" "1 pocet vrcholu\r\n5 -6\r\n");
    testing::AnswerFileDialog(dir.Path(u"bom.txt"_s));
    plane::Form2->mniNacistPolygon1->trigger();
    QVERIFY2(messages.Texts().isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    QCOMPARE(testing::Figure(false).mid(0, 2), (QList<double>{5, -6}));
}

void TestLessonMaterial::polygonFileRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << u"řádek 1, sloupec 1: soubor je prázdný, chybí počet vrcholů"_s;
    QTest::newRow("eleven") << QByteArray("11\r\n") << u"řádek 1, sloupec 1: počet vrcholů 11 je mimo rozsah 0 až 10"_s;
    QTest::newRow("word count") << QByteArray("tri\r\n") << u"řádek 1, sloupec 1: počet vrcholů „tri“ není celé číslo"_s;
    QTest::newRow("decimal comma") << QByteArray("3\r\n0 0\r\n1,5 0\r\n0 1\r\n")
                                   << u"řádek 3, sloupec 1: souřadnice „1,5“ není reálné číslo s desetinnou tečkou"_s;
    QTest::newRow("ends short") << QByteArray("3\r\n0 0\r\n1 0\r\n")
                                << u"řádek 4, sloupec 1: soubor končí uprostřed vrcholů"_s;
    QTest::newRow("not UTF-8") << QByteArray("\xff" "3\r\n")
                               << u"řádek 1, sloupec 1: počet vrcholů „\\xff3“ není celé číslo"_s;
    QTest::newRow("beyond doubles") << QByteArray("3\r\n0 0\r\n1 1e400\r\n0 1\r\n")
                                    << u"řádek 3, sloupec 3: souřadnice „1e400“ není reálné číslo s desetinnou tečkou"_s;
}

// A file that does not read: a message with the file, the line and the reason;
// the polygon shown stays.
void TestLessonMaterial::polygonFileRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    testing::TempWorkDir dir;
    testing::MessageRecorder messages;
    Workspace(false);
    const QList<double> square = testing::Figure(false);
    dir.Write(u"spatny.txt"_s, file);
    testing::AnswerFileDialog(dir.Path(u"spatny.txt"_s));
    plane::Form2->mniNacistPolygon1->trigger();
    QCOMPARE(messages.Texts(), QStringList{u"Soubor „"_s + dir.Path(u"spatny.txt"_s) + u"“ nelze načíst: "_s + message});
    QCOMPARE(testing::Figure(false), square);
    QVERIFY(plane::CurrentPolygon->IsClosed());
    QVERIFY(!plane::Form2->mniZnovu1->isEnabled());
}

// "Uložit těleso…" writes the solid as it is transformed; "Načti ze souboru"
// reads it back to the same vertices, bit for bit, with its edges and faces.
void TestLessonMaterial::solidRoundTrip()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    testing::MessageRecorder messages;
    Workspace(true);
    TForm3* form = space::Form3;
    TurnSolid();
    const QList<double> turned = testing::Figure(true);
    const space::CTeleso before = *space::CurrentSolid;
    testing::AnswerFileDialog(dir.Path(u"objekty/otocena.txt"_s));
    form->mniUlozitTeleso1->trigger();
    QVERIFY(messages.Texts().isEmpty());
    QVERIFY(testing::ReadBytes(u"objekty/otocena.txt"_s).startsWith("8 pocet vrcholu\r\n0 0 0\r\n100 0 0\r\n"));
    form->LoadSolid(dir.Path(u"objekty/otocena.txt"_s));
    QCOMPARE(Bits(testing::Figure(true)), Bits(turned));
    const space::CTeleso& after = *space::CurrentSolid;
    QCOMPARE(after.GetEdgeCount(), before.GetEdgeCount());
    QCOMPARE(after.GetFaceCount(), before.GetFaceCount());
    for (int k = 1; k <= after.GetEdgeCount(); ++k)
        QCOMPARE(std::make_pair(after.Edge(k).From, after.Edge(k).To), std::make_pair(before.Edge(k).From, before.Edge(k).To));
    for (int k = 1; k <= after.GetFaceCount(); ++k)
        QCOMPARE(after.Face(k).Indices, before.Face(k).Indices);
    // Extreme doubles come back as they were.
    const QByteArray odd = "3\r\n-0 5e-324 1.7976931348623157e308\r\n0.1 -2.5e-10 123456789012345680000\r\n1 2 3\r\n0\r\n1\r\n\r\n";
    space::CTeleso solid;
    QVERIFY(solid.LoadFromBytes(odd.constData(), static_cast<std::size_t>(odd.size())));
    const QByteArray text = solid.FileText();
    space::CTeleso again;
    QVERIFY(again.LoadFromBytes(text.constData(), static_cast<std::size_t>(text.size())));
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(Bits({again.GetX(i), again.GetY(i), again.GetZ(i)}), Bits({solid.GetX(i), solid.GetY(i), solid.GetZ(i)}));
    QCOMPARE(again.GetFaceCount(), 1);
    // Without a solid there is nothing to save: a message, no dialog.
    form->mniSmazat1->trigger();
    form->mniUlozitTeleso1->trigger();
    QCOMPARE(messages.Texts(), QStringList{u"Není co uložit: není načteno žádné těleso."_s});
}

// "Zkontrolovat soubor tělesa…" shows what zerkavo --check prints for the file;
// the solid shown is not touched.
void TestLessonMaterial::checkItemShowsTheLine()
{
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    testing::MessageRecorder messages;
    Workspace(true);
    const QList<double> cube = testing::Figure(true);
    dir.Write(u"objekty/spatne.txt"_s, "2\r\n0 0 0\r\n1 1 1\r\n1\r\n1 3\r\n");
    const QString path = dir.Path(u"objekty/spatne.txt"_s);
    testing::AnswerFileDialog(path);
    space::Form3->mniZkontrolovat1->trigger();
    QCOMPARE(messages.messages.size(), 1);
    QCOMPARE(messages.messages.first().first, u"Zkontrolovat soubor tělesa"_s);
    QCOMPARE(messages.messages.first().second, path + u":5:3: vrchol 3 je mimo rozsah 1 až 2"_s);
    QCOMPARE(testing::Figure(true), cube);
}

QTEST_MAIN(TestLessonMaterial)
#include "test_lesson_material.moc"

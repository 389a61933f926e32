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
#include <QSet>
#include <QSlider>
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

// "Exportovat obrázek…" writes what the surface shows: a PNG pixel for pixel, an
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
    const QImage shown = testing::Grab(form->pb1);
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
    testing::AnswerNextDialog([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        if (!dialog)
            return false;
        asked = dialog->objectName() == u"dlgTisk"_s;
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(path);
        dialog->done(QDialog::Accepted);
        return true;
    });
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

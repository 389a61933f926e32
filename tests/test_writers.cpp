// Every writer of the program on its real path, from the menu item and its
// dialog: on a full disk (a small file system of the test's own, named by
// ZERKAVO_FULL_DISK; see on_full_disk.sh) the file that was there stays byte for
// byte, nothing is left beside it, and the message says why; a symbolic link in
// the file's place is never written through.
#include "app/main_menu.h"
#include "model/plane/plane_state.h"
#include "ui/common/app_windows.h"
#include "ui/common/view_options.h"
#include "ui/common/workspace_window.h"
#include "ui/plane/plane_window.h"
#include "ui/space/space_window.h"
#include "print_answer.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray OldBytes = "4 pocet vrcholu\r\n0 0\r\n2 0\r\n2 2\r\n0 2\r\n";

// The question whether to replace a file that exists, answered "Yes".
void AnswerReplace()
{
    testing::AnswerNextDialog([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || !box->button(QMessageBox::Yes))
            return false;
        box->button(QMessageBox::Yes)->click();
        return true;
    });
}

// Writes `path` through the writer named, as the user does: its menu item, its
// dialog answered with the path.
void WriteThrough(const QString& writer, const QString& path)
{
    const bool space = writer == u"solid"_s;
    common::WorkspaceWindow* form = testing::OpenShownWorkspace(space);
    if (writer == u"print"_s) {
        testing::AnswerPrintToPdf(path);
        form->mniTisk1->trigger();
        return;
    }
    testing::AnswerFileDialog(path);
    if (QFileInfo::exists(path))
        AnswerReplace();
    if (writer == u"polygon"_s)
        plane::Form2->mniUlozitPolygon1->trigger();
    else if (space)
        static_cast<TForm3*>(form)->mniUlozitTeleso1->trigger();
    else
        form->mniExportovat1->trigger();
}

QString Subject(const QString& writer)
{
    return writer.startsWith(u"picture"_s) ? u"Obrázek"_s : u"Soubor"_s;
}

void Writers()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("name");
    QTest::newRow("polygon") << u"polygon"_s << u"polygon.txt"_s;
    QTest::newRow("solid") << u"solid"_s << u"teleso.txt"_s;
    QTest::newRow("PNG") << u"picture"_s << u"obrazek.png"_s;
    QTest::newRow("SVG") << u"picture"_s << u"obrazek.svg"_s;
    QTest::newRow("PDF") << u"picture"_s << u"obrazek.pdf"_s;
    QTest::newRow("print to a file") << u"print"_s << u"tisk.pdf"_s;
}

// Fills the file system of `folder` to its last byte.
bool Fill(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder + u"/vypln"_s).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    while (::write(fd, block.constData(), static_cast<std::size_t>(block.size())) > 0) {
    }
    while (::write(fd, "x", 1) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestWriters : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::ResetProgramState(); }
    void fullDisk_data();
    void fullDisk();
    void viewOptionsOnAFullDisk();
    void linkInThePlace_data();
    void linkInThePlace();
};

void TestWriters::fullDisk_data() { Writers(); }

void TestWriters::fullDisk()
{
    QFETCH(QString, writer);
    QFETCH(QString, name);
    const QString disk = qEnvironmentVariable("ZERKAVO_FULL_DISK");
    if (disk.isEmpty())
        QSKIP("no file system of the test's own (ZERKAVO_FULL_DISK): run through on_full_disk.sh");
    testing::Workbench bench(testing::Workbench::Setup().StockSolids().Locale(u"cs_CZ"_s));
    const QString path = disk + u'/' + name;
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(OldBytes) == OldBytes.size());
    }
    QVERIFY(Fill(disk));
    WriteThrough(writer, path);
    QFile::remove(disk + u"/vypln"_s);
    QCOMPARE(bench.messages.Texts(), QStringList{Subject(writer) + u" „"_s + path + u"“ nelze uložit: na disku není místo"_s});
    QCOMPARE(testing::ReadBytes(path), OldBytes);
    QCOMPARE(Entries(disk), QStringList{name});
    QFile::remove(path);
}

// The view options' file on a full disk: each switch says why it is not kept,
// and the file stays as it was.
void TestWriters::viewOptionsOnAFullDisk()
{
    const QString disk = qEnvironmentVariable("ZERKAVO_FULL_DISK");
    if (disk.isEmpty())
        QSKIP("no file system of the test's own (ZERKAVO_FULL_DISK): run through on_full_disk.sh");
    testing::Workbench bench(testing::Workbench::Setup().StockSolids());
    const QByteArray configuration = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk));
    QVERIFY(QDir(disk).mkpath(u"cz.zerkavo.Zerkavo"_s));
    const QString ini = disk + u"/cz.zerkavo.Zerkavo/zobrazeni.ini"_s;
    const QByteArray old = "[rovina]\nmrizka=false\n";
    {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    common::ClearViewOptions(); // looked for anew, in the full file system
    QVERIFY(Fill(disk));
    auto* form = static_cast<TForm2*>(testing::OpenShownWorkspace(false));
    form->mniMrizka1->trigger();
    QFile::remove(disk + u"/vypln"_s);
    qputenv("XDG_CONFIG_HOME", configuration);
    QCOMPARE(bench.messages.Texts(),
             QStringList{u"Soubor voleb zobrazení „"_s + ini + u"“ nelze uložit: na disku není místo"_s});
    QVERIFY(form->mniMrizka1->isChecked()); // for this run
    QCOMPARE(testing::ReadBytes(ini), old);
    QCOMPARE(Entries(disk + u"/cz.zerkavo.Zerkavo"_s), QStringList{u"zobrazeni.ini"_s});
    testing::ResetProgramState();
    QDir(disk + u"/cz.zerkavo.Zerkavo"_s).removeRecursively();
}

void TestWriters::linkInThePlace_data() { Writers(); }

// A link where the file is to go, dangling or to a file: refused with a message
// naming it as a link; the link stays, its target is neither made nor changed.
void TestWriters::linkInThePlace()
{
    QFETCH(QString, writer);
    QFETCH(QString, name);
    for (const bool targetExists : {false, true}) {
        testing::Workbench bench(testing::Workbench::Setup().StockSolids());
        const QString target = bench.dir.Path(u"jinde.txt"_s);
        if (targetExists)
            bench.dir.Write(u"jinde.txt"_s, OldBytes);
        const QString path = bench.dir.Path(name);
        QVERIFY(QFile::link(target, path));
        WriteThrough(writer, path);
        QCOMPARE(bench.messages.Texts(),
                 QStringList{u"Soubor „"_s + path + u"“ je symbolický odkaz, nelze do něj uložit."_s});
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        QCOMPARE(testing::ReadBytes(target), targetExists ? OldBytes : QByteArray("<missing>"));
    }
}

QTEST_MAIN(TestWriters)
#include "test_writers.moc"

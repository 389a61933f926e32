// Work handed in and the class's results: the result file, its name, the hand-in
// on a full disk and into a folder that cannot be written, thirty students
// handing in at once, and the results table and its CSV.
#include "model/common/result.h"
#include "model/plane/plane_chain.h"
#include "model/plane/plane_task.h"
#include "model/space/space_chain.h"
#include "model/space/space_task.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Both lists of chain kinds go to the reader together, because the area named in a result decides
// which factors and matrix size apply. An area outside the two is refused, as the „koule“ file in
// classTableAndCsv shows.
const common::ChainKinds* Known[] = {&plane::PlaneChainKinds(), &space::SpaceChainKinds()};
const common::TaskFigures* Tasks[] = {&plane::PlaneTaskFigures(), &space::SpaceTaskFigures()};

// The digest in each result is taken over these exact bytes, so even one more comment line makes
// it another task. classTableAndCsv relies on that.
const QByteArray TaskText = "plocha: rovina\ndruh: najdi-transformaci\nnazev: Otočení a posun\nzadani: Z\n"
                            "start: 0 0; 4 0; 4 2\nuhel: 30 | 45 | 60\nreseni: otoceni-stred uhel\n";

// Everything but the student and the outcome is fixed, times included, so two calls with the same
// arguments give the same file text, even in different processes. thirtyAtOnce compares its
// children's files on that basis.
common::TaskResult Result(const QString& student, bool right = true)
{
    common::TaskResult r;
    r.workspace = u"rovina"_s;
    r.student = student;
    r.title = u"Otočení a posun"_s;
    r.digest = common::TaskDigest(TaskText);
    r.drawn = {{u"uhel"_s, 45}};
    // A fixed UTC start keeps the expected text free of the machine's clock and time zone. The
    // second attempt comes 95 s later, which appears as 09:31:35Z in the file, 1:35 in the table
    // and 95 in the CSV.
    const QDateTime start(QDate(2026, 12, 21), QTime(9, 30, 0), Qt::UTC);
    r.attempts = {{start, u"opačný úhel"_s, u"Otočili jste o opačný úhel: -45° místo 45°."_s},
                  {start.addSecs(95), right ? u"správně"_s : u"jiné pořadí činitelů"_s, right ? u"Správně."_s : u"Pořadí, prosím | jinak."_s}};
    r.right = right;
    // These values are hard to write and read back: 0.1 + 0.2 needs 17 digits,
    // 0.30000000000000004, and -1e-300 needs an exponent. Cells run row by row, so cell 6 is the
    // first of the third row.
    common::Factor m = common::Identity(3);
    m.cells[0] = 0.1 + 0.2;
    m.cells[6] = -1e-300;
    r.matrix = m;
    // The second factor is switched off, which the file has to keep: it is written as „vypnuto
    // posun 1 2“, the active one without the prefix.
    r.chain = {{int(plane::ChainKind::RotationCentre), {45}, true}, {int(plane::ChainKind::Translation), {1, 2}, false}};
    return r;
}

// A file that cannot be opened gives empty bytes, so a missing result fails a comparison with the
// expected text instead of needing its own check.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row. Since the class is declared in a .cpp file, the
// .moc include at the end must stay.
class TestResults : public QObject {
    Q_OBJECT
private slots:
    void resultReadsBack();
    void fileNames_data();
    void fileNames();
    void handInReplacesOnlyItsOwn();
    void handInRefused();
    void thirtyAtOnce();
    void refusedResults_data();
    void refusedResults();
    void classTableAndCsv();
};

void TestResults::resultReadsBack()
{
    // Czech writes decimals with a comma, yet the matrix line expected below has a point: the file
    // format must not follow the locale.
    testing::LocaleScope scope(u"cs_CZ"_s);
    const common::TaskResult result = Result(u"Jiří Dvořák"_s);
    const QByteArray text = common::ResultFileText(result, plane::PlaneChainKinds());
    QVERIFY(text.startsWith("vysledek 1\nplocha: rovina\nstudent: Jiří Dvořák\nnazev: Otočení a posun\notisk: "));
    QVERIFY(text.contains("\npokus: 2026-12-21T09:31:35Z | správně | Správně.\nvysledek: spravne\n"));
    QVERIFY(text.contains("\nmatice: 0.30000000000000004 0 0; 0 1 0; -1e-300 0 1\n"));
    QVERIFY(text.contains("\nretezec: otoceni-stred 45\nretezec: vypnuto posun 1 2\n"));
    const common::ResultRead read = common::ReadResultBytes(text.constData(), std::size_t(text.size()), Known);
    QVERIFY2(read.read, qPrintable(u"%1:%2 %3"_s.arg(read.line).arg(read.column).arg(read.reason)));
    QCOMPARE(read.value.student, result.student);
    QCOMPARE(read.value.title, result.title);
    QCOMPARE(read.value.digest, result.digest);
    QCOMPARE(read.value.drawn, result.drawn);
    QCOMPARE(read.value.attempts, result.attempts);
    QCOMPARE(read.value.right, true);
    QCOMPARE(read.value.matrix->cells, result.matrix->cells);
    QCOMPARE(read.value.chain, result.chain);
    // A "|" in a sentence (the attempts' separator) is written as a blank.
    const QByteArray wrong = common::ResultFileText(Result(u"Eva"_s, false), plane::PlaneChainKinds());
    QVERIFY(wrong.contains("| jiné pořadí činitelů | Pořadí, prosím   jinak.\nvysledek: nespravne\n"));
}

// Letters, Czech ones too, stay as they are; the other characters in these rows become an
// underscore and four hexadecimal digits. A double underscore parts student from title, and a
// typed underscore is itself escaped (a_b gives a_005Fb), so it cannot pass for the separator.
void TestResults::fileNames_data()
{
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");
    QTest::newRow("Czech") << u"Jiří Dvořák"_s << u"Otočení"_s << u"Jiří_0020Dvořák__Otočení.vysledek"_s;
    // With dots and slashes escaped, the typed text stays one plain name and cannot lead out of
    // the folder.
    QTest::newRow("a slash and dots") << u"../../etc/passwd"_s << u"a"_s << u"_002E_002E_002F_002E_002E_002Fetc_002Fpasswd__a.vysledek"_s;
    QTest::newRow("an underscore") << u"a_b"_s << u"c"_s << u"a_005Fb__c.vysledek"_s;
    // Blanks at the ends are dropped and a run inside counts as one, so careless typing still
    // leads to the same file.
    QTest::newRow("blanks as one") << u"  Eva   Malá "_s << u"c"_s << u"Eva_0020Malá__c.vysledek"_s;
    QTest::newRow("a line end and a NUL") << u"a\nb"_s + QChar(0) << u"c"_s << u"a_0020b_0000__c.vysledek"_s;
}

void TestResults::fileNames()
{
    QFETCH(QString, student);
    QFETCH(QString, title);
    QFETCH(QString, file);
    QCOMPARE(common::ResultFileName(student, title), file);
    // Every name a file name can hold, whatever the student typed.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile out(dir.filePath(common::ResultFileName(student, title)));
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The listing shows that the file landed directly in the folder and under exactly the computed
    // name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{common::ResultFileName(student, title)});
}

void TestResults::handInReplacesOnlyItsOwn()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    QTemporaryDir dir;
    QString message, eva, jiri;
    // The last argument receives the path of the written file; the later call leaves it out.
    QVERIFY(common::HandIn(dir.path(), Result(u"Eva"_s, false), plane::PlaneChainKinds(), message, &eva));
    QVERIFY(common::HandIn(dir.path(), Result(u"Jiří"_s), plane::PlaneChainKinds(), message, &jiri));
    const QByteArray jiriBytes = Bytes(jiri);
    // Eva hands in again: her file is replaced, Jiří's is not touched.
    QVERIFY(common::HandIn(dir.path(), Result(u"Eva"_s, true), plane::PlaneChainKinds(), message));
    QCOMPARE(Bytes(eva), common::ResultFileText(Result(u"Eva"_s, true), plane::PlaneChainKinds()));
    QCOMPARE(Bytes(jiri), jiriBytes);
    // Hidden files are counted too, so a temporary file left behind by a hand-in would show up
    // here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // Names that differ give different files, always.
    QSet<QString> names;
    // Some of these imitate an escape: „a b“ gives a_0020b, while a typed „a_0020b“ must give
    // something else. The last three are too long to be kept whole and differ only near the end,
    // so plain cutting would make them collide.
    const QStringList students{u"a b"_s, u"a_0020b"_s, u"a/b"_s, u"a_002Fb"_s, u"A B"_s, u"a-b"_s, u"a.b"_s,
                               QString(300, u'x'), QString(300, u'x') + u'y', QString(299, u'x') + u'y'};
    for (const QString& s : students)
        names.insert(common::ResultFileName(s, u"t"_s));
    QCOMPARE(names.size(), students.size());
    // The usual limit for one file name on Linux is 255 bytes, not characters, hence the size is
    // taken in UTF-8.
    for (const QString& name : names)
        QVERIFY2(name.toUtf8().size() <= 255, qPrintable(name));
}

void TestResults::handInRefused()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    QString message;
    QVERIFY(!common::HandIn(u"/nikde/neni"_s, Result(u"Eva"_s), plane::PlaneChainKinds(), message));
    QCOMPARE(message, u"Složka „/nikde/neni“ pro odevzdání neexistuje."_s);
    // The variable names the mount point of a small file system kept for this test. It must start
    // out empty, since the listings below expect nothing but the filler, and the process needs the
    // right to remount it.
    const QString disk = qEnvironmentVariable("ZERKAVO_FULL_DISK");
    if (disk.isEmpty())
        QSKIP("no file system of the test's own (ZERKAVO_FULL_DISK): run through on_full_disk.sh");
    // A full disk: a message, and neither a new file nor a part of one.
    {
        const int fd = ::open(QFile::encodeName(disk + u"/vypln"_s).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(fd >= 0);
        // Whole blocks fill the disk quickly; single bytes then use up any rest that a block no
        // longer fits in. Plain write calls report the full disk at once, with no buffer between.
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), std::size_t(block.size())) > 0) {
        }
        while (::write(fd, "x", 1) > 0) {
        }
        ::close(fd);
    }
    const QString path = disk + u'/' + common::ResultFileName(u"Eva"_s, u"Otočení a posun"_s);
    QVERIFY(!common::HandIn(disk, Result(u"Eva"_s), plane::PlaneChainKinds(), message));
    QCOMPARE(message, u"Výsledek „"_s + path + u"“ nelze uložit: na disku není místo"_s);
    // Only the filler may remain. Hidden files are listed as well, so a half-written temporary
    // file would be noticed.
    QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{u"vypln"_s});
    // The filler has to go before the remount: afterwards it could not be deleted, and the next
    // refusal should come from the read-only state, not from lack of space.
    QFile::remove(disk + u"/vypln"_s);
    // A folder that cannot be written (the file system made read-only, which even root obeys).
    QCOMPARE(QProcess::execute(u"mount"_s, {u"-o"_s, u"remount,ro"_s, disk}), 0);
    QVERIFY(!common::HandIn(disk, Result(u"Eva"_s), plane::PlaneChainKinds(), message));
    // Only the start of the message is compared; the reason that follows is left open.
    QVERIFY2(message.startsWith(u"Výsledek „"_s + path + u"“ nelze uložit: "_s), qPrintable(message));
    QVERIFY(QDir(disk).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QProcess::execute(u"mount"_s, {u"-o"_s, u"remount,rw"_s, disk});
}

// Thirty students hand in to one folder at the same moment, each a process of
// its own: every file whole, none lost, none mixed with another.
void TestResults::thirtyAtOnce()
{
    QTemporaryDir dir;
    // The start sign lies in the same folder as the results, so it is removed before the files are
    // counted.
    const QString go = dir.filePath(u"go"_s);
    QList<QProcess*> writers;
    for (int k = 0; k < 30; ++k) {
        auto* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZERKAVO_HAND_IN"_s, dir.path());
        env.insert(u"ZERKAVO_HAND_IN_STUDENT"_s, u"Student %1"_s.arg(k));
        env.insert(u"ZERKAVO_HAND_IN_GO"_s, go);
        p->setProcessEnvironment(env);
        // Each child is this same program without arguments. ZERKAVO_HAND_IN in its environment
        // makes main hand in one result instead of running the tests.
        p->start(QCoreApplication::applicationFilePath(), {});
        writers << p;
    }
    // The sign is given only once all thirty processes have started; otherwise the early ones
    // could finish before the late ones begin, and the writes would not overlap.
    for (QProcess* p : writers)
        QVERIFY(p->waitForStarted());
    QFile(go).open(QIODevice::WriteOnly); // all of them at once
    for (QProcess* p : writers) {
        QVERIFY(p->waitForFinished(60000));
        // A child exits with 0 only when its HandIn succeeded.
        QCOMPARE(p->exitCode(), 0);
    }
    QFile::remove(go);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(files.size(), 30);
    for (int k = 0; k < 30; ++k) {
        const QString student = u"Student %1"_s.arg(k);
        const QByteArray bytes = Bytes(dir.filePath(common::ResultFileName(student, u"Otočení a posun"_s)));
        QCOMPARE(bytes, common::ResultFileText(Result(student), plane::PlaneChainKinds()));
    }
}

void TestResults::refusedResults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("reason");
    const QByteArray head = "vysledek 1\nplocha: rovina\nstudent: Eva\nnazev: T\notisk: " + QByteArray(64, 'a') + "\n";
    const QByteArray tail = "pokus: 2026-12-21T09:30:00Z | správně | Správně.\nvysledek: spravne\n";
    const auto row = [](const char* tag, const QByteArray& b, int l, int c, const QString& r) {
        QTest::newRow(tag) << b << l << c << r;
    };
    row("no heading", "plocha: rovina\n", 1, 1, u"soubor výsledku začíná řádkem „vysledek 1“"_s);
    row("an unknown key", head + "barva: modra\n" + tail, 6, 1, u"neznámý klíč „barva“"_s);
    row("no student", "vysledek 1\nplocha: rovina\nnazev: T\n", 0, 0, u"chybí klíč „student“"_s);
    // The column points at the value, not the key: „otisk: “ takes seven characters, so the digest
    // begins at column 8.
    row("a short digest", "vysledek 1\nplocha: rovina\nstudent: Eva\nnazev: T\notisk: abc\n" + tail, 5, 8,
        u"otisk úlohy má být 64 číslic SHA-256 (0–9, a–f)"_s);
    row("a bad time", head + "pokus: včera | správně | Správně.\nvysledek: spravne\n", 6, 8,
        u"čas pokusu má tvar 2026-12-21T09:30:00Z"_s);
    row("attempts backwards", head + "pokus: 2026-12-21T09:30:00Z | a | b\npokus: 2026-12-21T09:29:00Z | správně | c\nvysledek: spravne\n",
        7, 8, u"pokus je dřív než ten před ním"_s);
    row("right without a right attempt", head + "pokus: 2026-12-21T09:30:00Z | opačný úhel | b\nvysledek: spravne\n", 7, 11,
        u"výsledek „spravne“ bez správného posledního pokusu"_s);
    // The escape character is the eleventh of its line, after „student: “ and the E; the column
    // marks the character itself, not the start of the name.
    row("a control character", "vysledek 1\nplocha: rovina\nstudent: E\x1b[2Jva\nnazev: T\n", 3, 11,
        u"jméno studenta obsahuje řídicí znak nebo „|“"_s);
    row("a matrix of other size", head + tail + "matice: 1 0; 0 1\n", 8, 9, u"matice má po 3 reálných číslech v řádku"_s);
    // The line has 16 characters, and column 17 is the place just past its end, where dy was
    // expected.
    row("a chain that does not read", head + tail + "retezec: posun 1\n", 8, 17, u"činiteli „posun“ chybí hodnota dy"_s);
    row("not UTF-8", head + "student: \xff\n", 6, 1, u"řádek není platný text v UTF-8"_s);
    // The head alone is well formed, but 300 KiB of filler exceeds the cap, so the size is what
    // gets reported.
    row("over the cap", head + QByteArray(300 * 1024, '#'), 0, 0, u"soubor je větší než 256 KiB, nečte se"_s);
}

void TestResults::refusedResults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, reason);
    const common::ResultRead read = common::ReadResultBytes(bytes.constData(), std::size_t(bytes.size()), Known);
    QVERIFY(!read.read);
    QCOMPARE(read.reason, reason);
    QCOMPARE(read.line, line);
    QCOMPARE(read.column, column);
}

void TestResults::classTableAndCsv()
{
    testing::LocaleScope scope(u"cs_CZ"_s);
    QTemporaryDir dir;
    QString message;
    // The names try the CSV's special cases: a comma and quotes, which need quoting, and a leading
    // equals sign, which a spreadsheet would take for a formula.
    QVERIFY(common::HandIn(dir.path(), Result(u"Eva, \"Malá\""_s, false), plane::PlaneChainKinds(), message));
    QVERIFY(common::HandIn(dir.path(), Result(u"=Jiří"_s), plane::PlaneChainKinds(), message));
    {
        // The block closes both files, which writes out their buffers before the folder is read.
        QFile task(dir.filePath(u"otoceni.uloha"_s));
        QVERIFY(task.open(QIODevice::WriteOnly));
        // The title stays the same while the bytes change, so the results still find their task
        // but its digest no longer matches, and they are marked as handed in for another version.
        task.write(TaskText + "# changed since\n");
        QFile broken(dir.filePath(u"zkazeny.vysledek"_s));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("vysledek 1\nplocha: koule\n");
    }
    const common::ClassResults all = common::ReadClassResults(dir.path(), Known, Tasks);
    // The unreadable file has an entry of its own beside the two good results, and is also counted
    // in unread. The task file is not a result and does not count.
    QCOMPARE(all.results.size(), std::size_t(3));
    QCOMPARE(all.unread, 1);
    QVERIFY(all.results[0].otherTask);
    // The share is taken over readable results only: 1 of 2 is 50 %, though there are three
    // entries. The unreadable file follows with its line and column, 2:9, where „koule“ begins.
    QCOMPARE(QString::fromUtf8(common::ClassResultsText(all)),
             u"=Jiří | Otočení a posun | uhel = 45 | správně | pokusů 2 | 1:35 | Správně. [úloha ve složce je jiná než odevzdaná]\n"
             u"Eva, \"Malá\" | Otočení a posun | uhel = 45 | nesprávně | pokusů 2 | 1:35 | Pořadí, prosím   jinak. [úloha ve složce je jiná než odevzdaná]\n"
             u"„Otočení a posun“: správně 1 z 2 (50 %)\n"
             u"Nečitelných souborů výsledků: 1\n"
             u"zkazeny.vysledek:2:9: „koule“ není „rovina“ ani „prostor“\n"_s);
    // Rows end in CR LF, inner quotes are doubled, and the name starting with an equals sign gets
    // an apostrophe in front. The unreadable file has no row. The literals join into one string
    // before replace runs, which puts quotes around the sentence with a comma in Eva's row.
    QCOMPARE(QString::fromUtf8(common::ClassResultsCsv(all)),
             u"student,uloha,varianta,spravne,pokusy,doba_s,posledni_vysvetleni,jina_uloha,soubor\r\n"
             u"'=Jiří,Otočení a posun,uhel = 45,ano,2,95,Správně.,ano,_003DJiří__Otočení_0020a_0020posun.vysledek\r\n"
             u"\"Eva, \"\"Malá\"\"\",Otočení a posun,uhel = 45,ne,2,95,Pořadí, prosím   jinak.,ano,"
             u"Eva_002C_0020_0022Malá_0022__Otočení_0020a_0020posun.vysledek\r\n"_s
                 .replace(u",Pořadí, prosím   jinak.,"_s, u",\"Pořadí, prosím   jinak.\","_s));
}

// A child of thirtyAtOnce: waits for the sign, then hands in through the program's path.
int main(int argc, char* argv[])
{
    // The check comes before any test object exists, so a child never runs the tests and cannot
    // start children of its own.
    const QByteArray folder = qgetenv("ZERKAVO_HAND_IN");
    if (!folder.isEmpty()) {
        QCoreApplication app(argc, argv);
        const QString go = qEnvironmentVariable("ZERKAVO_HAND_IN_GO");
        while (!QFile::exists(go))
            usleep(200);
        QString message;
        const bool done = common::HandIn(QString::fromLocal8Bit(folder),
                                         Result(qEnvironmentVariable("ZERKAVO_HAND_IN_STUDENT")),
                                         plane::PlaneChainKinds(), message);
        return done ? 0 : 1;
    }
    // The application object must exist before the tests run, since thirtyAtOnce asks it for the
    // path of this program.
    QCoreApplication app(argc, argv);
    TestResults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_results.moc"

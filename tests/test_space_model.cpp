/*
 * Checks the space model without any window: matrices and projection first, then the solid reader,
 * then the operations on the shared solid. Most tests are tables, where a _data function fills
 * rows and its partner runs once per row. The reader's table is run through memory, a file on disk
 * and the check that words its messages, so the three must agree. Operations such as
 * TransformSolid act on the global CurrentSolid and LastSpaceMatrix, which cleanup resets after
 * each test and row.
 */
#include "model/common/chain.h"
#include "model/plane/plane_chain.h"
#include "model/space/space_chain.h"
#include "model/common/errors.h"
#include "model/common/number_reader.h"
#include "model/common/numbers.h"
#include "model/common/rounding.h"
#include "model/plane/polygon_file.h"
#include "model/space/solid.h"
#include "model/space/solid_check.h"
#include "model/space/space_matrix.h"
#include "model/space/space_state.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <numbers>
#include <sys/stat.h>

using namespace space;
using namespace Qt::StringLiterals;

// Lets a matrix be a column of a test table, since QtTest stores its cells by meta type.
Q_DECLARE_METATYPE(space::SpaceMatrix)

namespace {

// A file the reader reads: its counts (vertices, edges, faces), each face's size
// and what "zerkavo --check" says of it, named "f".
void Read(const char* name, const QByteArray& file, const QList<int>& counts, const QList<int>& faceSizes,
          const QStringList& check)
{
    // The values go in the order of the columns added in reader_data; a column added there must be
    // added here and in Refused too.
    QTest::newRow(name) << file << true << counts << faceSizes << check;
}

// A file the reader refuses, with the one line the check writes.
void Refused(const char* name, const QByteArray& file, const QString& check)
{
    // A refused file leaves an empty solid, hence the zero counts and no faces, whatever was read
    // before the error.
    QTest::newRow(name) << file << false << QList<int>{0, 0, 0} << QList<int>{} << QStringList{check};
}

// A quarter turn in radians, the unit the rotation functions take; the panel's bars count in
// degrees.
constexpr double HalfPi = std::numbers::pi / 2;

// Turns a point into the list form that the tables, Near and Describe work with.
QList<double> Coords(SpacePoint p) { return {p.x, p.y, p.z}; }
} // namespace

class TestSpaceModel : public QObject {
    Q_OBJECT
private slots:
    // Some tests rely on this reset: column4TakesNoPart expects an untouched LastSpaceMatrix, and
    // transformSolidMovesOnlyUsedVertices expects no solid.
    void cleanup() { ResetSpaceState(); }
    void pointImages_data();
    void pointImages();
    void column4TakesNoPart();
    void projection_data();
    void projection();
    void screenRoundingHalfToEven();
    void reader_data();
    void reader();
    void readerGivesEveryCoordinate();
    void missingAndSpecialFilesAreUnreadable();
    void readersCountTheBytesRead_data();
    void readersCountTheBytesRead();
    void smallerSolidKeepsOldStorageUnused();
    void stockSolids_data();
    void stockSolids();
    void transformSolidMovesOnlyUsedVertices();
    void corpusAndCrashesReplay();
    void changesAreAnnounced();
};

void TestSpaceModel::pointImages_data()
{
    QTest::addColumn<SpaceMatrix>("matrix");
    QTest::addColumn<QList<double>>("point");
    QTest::addColumn<QList<double>>("image");
    // Positive quarter turns go round the axes in a cycle: x to y about z, y to z about x, and z
    // to x about y. A sign error in any one of them breaks its row.
    QTest::newRow("rotation z") << SpaceRotationZ(HalfPi) << QList<double>{1, 0, 0} << QList<double>{0, 1, 0};
    QTest::newRow("rotation x") << SpaceRotationX(HalfPi) << QList<double>{0, 1, 0} << QList<double>{0, 0, 1};
    QTest::newRow("rotation y") << SpaceRotationY(HalfPi) << QList<double>{0, 0, 1} << QList<double>{1, 0, 0};
    // The left factor acts first. The origin moves to x = 1 and is then doubled to 2; in the next
    // row it is scaled while still at 0 and then moved to 1.
    QTest::newRow("translate then scale") << SpaceProduct(SpaceTranslation(1, 0, 0), SpaceScaling(2, 1, 1))
                                          << QList<double>{0, 0, 0} << QList<double>{2, 0, 0};
    QTest::newRow("scale then translate") << SpaceProduct(SpaceScaling(2, 1, 1), SpaceTranslation(1, 0, 0))
                                          << QList<double>{0, 0, 0} << QList<double>{1, 0, 0};
    // Negative and zero factors are allowed: a mirror turns 2 into -2, and a factor of 0 flattens
    // 3 to 0.
    QTest::newRow("scaling") << SpaceScaling(2, -1, 0) << QList<double>{1, 2, 3} << QList<double>{2, -2, 0};
    // The two named axes each gain a multiple of the third. Here x and y become 0 + 1 * 2 = 2 and
    // z stays 2; where z = 0, as in the next row, nothing moves.
    QTest::newRow("deformation xy") << SpaceDeformationXY(1, 1) << QList<double>{0, 0, 2} << QList<double>{2, 2, 2};
    QTest::newRow("deformation xy keeps z = 0") << SpaceDeformationXY(3, 5) << QList<double>{4, -1, 0} << QList<double>{4, -1, 0};
    // Here y drives the change: x = 0 + 1 * 2 = 2 and z = 0 + 2 * 2 = 4.
    QTest::newRow("deformation xz") << SpaceDeformationXZ(1, 2) << QList<double>{0, 2, 0} << QList<double>{2, 2, 4};
    QTest::newRow("deformation yz") << SpaceDeformationYZ(1, 1) << QList<double>{2, 0, 0} << QList<double>{2, 2, 2};
    QTest::newRow("identity") << SpaceProduct(SpaceIdentity(), SpaceTranslation(1, 2, 3)) << QList<double>{1, 1, 1}
                              << QList<double>{2, 3, 4};
}

void TestSpaceModel::pointImages()
{
    QFETCH(SpaceMatrix, matrix);
    QFETCH(QList<double>, point);
    QFETCH(QList<double>, image);
    const QList<double> actual = Coords(SpaceTransformPoint({point[0], point[1], point[2]}, matrix));
    // Compared with a tolerance, because the cosine of a rounded pi / 2 is not exactly 0.
    QVERIFY2(testing::Near(actual, image), qPrintable(testing::Describe(actual)));
}

void TestSpaceModel::column4TakesNoPart()
{
    SpaceMatrix m = SpaceTranslation(1, 2, 3);
    // These entries would give a fourth coordinate of 1 * 7 - 2 = 5. The image is still (2, 3, 4),
    // so it is neither computed nor divided by.
    m(1, 4) = 7;
    m(4, 4) = -2;
    QVERIFY(testing::Near(Coords(SpaceTransformPoint({1, 1, 1}, m)), {2, 3, 4}));
    SpaceMatrix acc = SpaceRotationX(0.4);
    // Computed from a fresh rotation, not from acc, so it stays right even if the assignment below
    // damaged its own operand.
    const SpaceMatrix expected = SpaceProduct(SpaceRotationX(0.4), SpaceDeformationYZ(2, 2));
    acc = SpaceProduct(acc, SpaceDeformationYZ(2, 2)); // the result may replace an operand
    QCOMPARE(acc, expected);
    // Building products leaves the shared matrix alone; only operations on the space's state may
    // change it.
    QCOMPARE(LastSpaceMatrix, SpaceMatrix{});
}

void TestSpaceModel::projection_data()
{
    QTest::addColumn<QList<double>>("point");
    QTest::addColumn<double>("px");
    QTest::addColumn<double>("py");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // The screen origin lies at column 319, row 200, and rows grow downwards, so a positive y
    // lowers the row number.
    QTest::newRow("origin") << QList<double>{0, 0, 0} << 0.0 << 0.0 << 319 << 200;
    // The x and y axes slope down at 20 degrees to the left and right: 200 * cos 20 = 187.9385 and
    // 200 * sin 20 = 68.4040. The column is 319 - 188 = 131 and the row 200 + 68 = 268.
    QTest::newRow("x axis end") << QList<double>{200, 0, 0} << -187.9385 << -68.4040 << 131 << 268;
    QTest::newRow("y axis end") << QList<double>{0, 200, 0} << 187.9385 << -68.4040 << 507 << 268;
    QTest::newRow("z axis end") << QList<double>{0, 0, 160} << 0.0 << 160.0 << 319 << 40;
    // The sideways parts of x and y cancel, and the height is 100 - 2 * 34.2020 = 31.5960, which
    // gives row 200 - 32 = 168.
    QTest::newRow("x = y is vertical") << QList<double>{100, 100, 100} << 0.0 << 31.5960 << 319 << 168;
}

void TestSpaceModel::projection()
{
    QFETCH(QList<double>, point);
    QFETCH(double, px);
    QFETCH(double, py);
    const SpaceScreenMapping screen{319, 200};
    const double x = ProjectX(point[0], point[1], point[2]);
    const double y = ProjectY(point[0], point[1], point[2]);
    // The table gives four decimals, so half a unit of the last one is the tolerance.
    QVERIFY2(std::abs(x - px) < 5e-5 && std::abs(y - py) < 5e-5, qPrintable(testing::Describe({x, y})));
    QTEST(screen.ToScreenX(x), "column");
    QTEST(screen.ToScreenY(y), "row");
}

void TestSpaceModel::screenRoundingHalfToEven()
{
    // With the origin at 0, the results show rounding and sign alone.
    const SpaceScreenMapping screen{0, 0};
    QCOMPARE(screen.ToScreenX(0.5), 0);
    QCOMPARE(screen.ToScreenX(1.5), 2);
    QCOMPARE(screen.ToScreenX(-0.5), 0);
    // 2.5 goes to the even 2 and then changes sign, because y points up and rows run down.
    QCOMPARE(screen.ToScreenY(2.5), -2);
    // Converting NaN or a huge double straight to int is undefined in C++, so NaN gives 0 and
    // values beyond the range stop at the pixel limit.
    QCOMPARE(screen.ToScreenX(std::numeric_limits<double>::quiet_NaN()), 0);
    QCOMPARE(screen.ToScreenY(-1e300), common::PixelLimit);
}

void TestSpaceModel::reader_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QList<int>>("counts"); // vertices, edges, faces
    QTest::addColumn<QList<int>>("faceSizes");
    QTest::addColumn<QStringList>("check"); // what zerkavo --check says of the file named "f"

    // Only part of a cube's edges and faces, enough for a file with all three sections filled.
    const QByteArray cube = "8\r\n0 0 0\r\n1 0 0\r\n1 1 0\r\n0 1 0\r\n0 0 1\r\n1 0 1\r\n1 1 1\r\n0 1 1\r\n"
                            "4\r\n1 2\r\n2 3\r\n3 4\r\n4 1\r\n2\r\n1 2 3 4\r\n5 6 7 8\r\n";
    // The messages follow Czech plurals: one form for 1, another for 2 to 4 and a third for 0 and
    // from 5 up. The counts in this table cover the three.
    Read("complete", cube, {8, 4, 2}, {4, 4}, {u"f: v pořádku: 8 vrcholů, 4 hrany, 2 stěny"_s});
    // A file may end where a count is due; the count is then 0 and the check adds a warning, but
    // the file stays readable.
    Read("empty file", QByteArray(), {0, 0, 0}, {},
         {u"f: v pořádku: 0 vrcholů, 0 hran, 0 stěn"_s, u"f:1:1: varování: soubor končí před počtem vrcholů"_s});
    Read("vertices only", QByteArray("2\r\n1 2 3\r\n4 5 6\r\n"), {2, 0, 0}, {},
         {u"f: v pořádku: 2 vrcholy, 0 hran, 0 stěn"_s, u"f:4:1: varování: soubor končí před počtem hran"_s});
    // Whatever follows the needed numbers on a line is skipped, so it can hold remarks.
    Read("comments after numbers",
         QByteArray("2 vrcholy\r\n1 2 3 prvni\r\n4 5 6 ; druhy\r\n1 hrana\r\n1 2 tahle\r\n0 sten\r\n"), {2, 1, 0}, {},
         {u"f: v pořádku: 2 vrcholy, 1 hrana, 0 stěn"_s});
    // Before counts and coordinates empty lines are passed over, unlike in the faces, where an
    // empty line is a face of its own.
    Read("empty lines before numbers", QByteArray("\r\n\r\n1\r\n\r\n1 1 1\r\n"), {1, 0, 0}, {},
         {u"f: v pořádku: 1 vrchol, 0 hran, 0 stěn"_s, u"f:6:1: varování: soubor končí před počtem hran"_s});
    Refused("decimal comma", QByteArray("1\r\n1,5 2 3\r\n"),
            u"f:2:1: souřadnice „1,5“ není reálné číslo s desetinnou tečkou"_s);
    Refused("word", QByteArray("1\r\nx 2 3\r\n"), u"f:2:1: souřadnice „x“ není reálné číslo s desetinnou tečkou"_s);
    Refused("decimal point in count", QByteArray("1.0\r\n1 2 3\r\n"), u"f:1:1: počet vrcholů „1.0“ není celé číslo"_s);
    // A face is one line, so an empty line is a face without vertices, and the numbers after it
    // belong to the second face.
    Read("empty face line", QByteArray("3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n0\r\n2\r\n\r\n1 2 3\r\n"), {3, 0, 2}, {0, 3},
         {u"f: v pořádku: 3 vrcholy, 0 hran, 2 stěny"_s});
    Read("faces missing at the end", QByteArray("3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n0\r\n2\r\n1 2 3"), {3, 0, 2}, {3, 0},
         {u"f: v pořádku: 3 vrcholy, 0 hran, 2 stěny"_s, u"f:7:6: varování: soubor končí uprostřed stěn"_s});
    // Blanks and a tab before the line end must not be taken for the start of another vertex
    // number.
    Read("blanks after the last face number", QByteArray("3\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n0\r\n1\r\n1 2 3 \t\r\n"),
         {3, 0, 1}, {3}, {u"f: v pořádku: 3 vrcholy, 0 hran, 1 stěna"_s});
    Read("LF line ends", QByteArray("3\n0 0 0\n1 0 0\n0 1 0\n2\n1 2\n2 3\n2\n1 2 3\n3 2\n"), {3, 2, 2}, {3, 2},
         {u"f: v pořádku: 3 vrcholy, 2 hrany, 2 stěny"_s});
    // The byte 1A ends the text, so the edge after it is not read. The literal is split because a
    // hex escape would otherwise swallow the digit that follows.
    Read("end of file mark", QByteArray("1\r\n1 1 1\r\n\x1a" "1\r\n1 1\r\n"), {1, 0, 0}, {},
         {u"f: v pořádku: 1 vrchol, 0 hran, 0 stěn"_s, u"f:3:1: varování: soubor končí před počtem hran"_s});
    // Missing vertices bring only a warning, and the count stays 100, the largest allowed.
    Read("count 100", QByteArray("100\r\n"), {100, 0, 0}, {},
         {u"f: v pořádku: 100 vrcholů, 0 hran, 0 stěn"_s, u"f:2:1: varování: soubor končí uprostřed vrcholů"_s});
    Refused("count over 100", QByteArray("101\r\n"), u"f:1:1: počet vrcholů 101 je mimo rozsah 0 až 100"_s);
    Refused("negative count", QByteArray("-1\r\n"), u"f:1:1: počet vrcholů -1 je mimo rozsah 0 až 100"_s);
    // A number that does not fit an int is quoted as written, while one that fits, such as 101, is
    // printed as a number. The rows for -2147483648 and 2147483648 stand on either side of that
    // border.
    Refused("count beyond 32 bits", QByteArray("99999999999\r\n"),
            u"f:1:1: počet vrcholů „99999999999“ je mimo rozsah 0 až 100"_s);
    // A sign is allowed on counts and vertex numbers, and -0 is simply 0.
    Read("signed counts", QByteArray("+2\r\n0 0 0\r\n1 1 1\r\n-0\r\n+1\r\n+1 +2\r\n"), {2, 0, 1}, {2},
         {u"f: v pořádku: 2 vrcholy, 0 hran, 1 stěna"_s});
    Refused("sign alone", QByteArray("+\r\n"), u"f:1:1: počet vrcholů „+“ není celé číslo"_s);
    Refused("two signs", QByteArray("+-1\r\n"), u"f:1:1: počet vrcholů „+-1“ není celé číslo"_s);
    // The largest int must be compared with the vertex count without any arithmetic that could
    // overflow.
    Refused("vertex number at the int's end", QByteArray("1\r\n0 0 0\r\n1\r\n1 2147483647\r\n"),
            u"f:4:3: vrchol 2147483647 je mimo rozsah 1 až 1"_s);
    Refused("count of the int's least", QByteArray("-2147483648\r\n"),
            u"f:1:1: počet vrcholů -2147483648 je mimo rozsah 0 až 100"_s);
    Refused("count just beyond 32 bits", QByteArray("2147483648\r\n"),
            u"f:1:1: počet vrcholů „2147483648“ je mimo rozsah 0 až 100"_s);
    // The value decides, not the number of digits, so a long run of zeros before 2 is no overflow.
    Read("leading zeros", QByteArray("0000000000000000000002\r\n0 0 0\r\n1 1 1\r\n"), {2, 0, 0}, {},
         {u"f: v pořádku: 2 vrcholy, 0 hran, 0 stěn"_s, u"f:4:1: varování: soubor končí před počtem hran"_s});
    // Vertex numbers start at 1, so 0 is as wrong as a number above the count.
    Refused("edge to vertex 0", QByteArray("2\r\n0 0 0\r\n1 1 1\r\n1\r\n0 1\r\n"),
            u"f:5:1: vrchol 0 je mimo rozsah 1 až 2"_s);
    Refused("edge beyond vertex count", QByteArray("2\r\n0 0 0\r\n1 1 1\r\n1\r\n1 3\r\n"),
            u"f:5:3: vrchol 3 je mimo rozsah 1 až 2"_s);
    // Unlike vertices and faces, edges that are missing at the end of the file make it unreadable.
    Refused("edges missing at the end", QByteArray("2\r\n0 0 0\r\n1 1 1\r\n2\r\n1 2\r\n"),
            u"f:6:1: soubor končí uprostřed hran"_s);
    Refused("face beyond vertex count", QByteArray("2\r\n0 0 0\r\n1 1 1\r\n0\r\n1\r\n1 2 3\r\n"),
            u"f:6:5: vrchol 3 je mimo rozsah 1 až 2"_s);
    // Ten is the largest face, and the same vertex may occur in it repeatedly.
    Read("face of 10", QByteArray("1\r\n0 0 0\r\n0\r\n1\r\n1 1 1 1 1 1 1 1 1 1\r\n"), {1, 0, 1}, {10},
         {u"f: v pořádku: 1 vrchol, 0 hran, 1 stěna"_s});
    // The error points at the eleventh number: ten numbers with their blanks take 20 columns, so
    // it starts in column 21.
    Refused("face of 11", QByteArray("1\r\n0 0 0\r\n0\r\n1\r\n1 1 1 1 1 1 1 1 1 1 1\r\n"),
            u"f:5:21: stěna má více než 10 vrcholů"_s);
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    Refused("binary", QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00", 10),
            u"f:1:1: počet vrcholů „\\x7fELF“ není celé číslo"_s);
    // One byte-order mark at the start is dropped and takes no column, so the next row still
    // reports column 1.
    Read("byte-order mark", QByteArray("\xEF\xBB\xBF" "1\r\n0 0 0\r\n0\r\n"), {1, 0, 0}, {},
         {u"f: v pořádku: 1 vrchol, 0 hran, 0 stěn"_s, u"f:4:1: varování: soubor končí před počtem stěn"_s});
    Refused("byte-order mark, columns after it", QByteArray("\xEF\xBB\xBF" "tri\r\n"),
            u"f:1:1: počet vrcholů „tri“ není celé číslo"_s);
    // Only the first mark is dropped; the second becomes part of the number and is shown as an
    // escape so that it can be seen.
    Refused("byte-order mark twice", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "1\r\n"),
            u"f:1:1: počet vrcholů „\\ufeff1“ není celé číslo"_s);
    // Bytes that are not valid UTF-8 are shown one by one as escapes, so the message itself
    // remains valid text.
    Refused("not UTF-8", QByteArray("t\xf8i\xff\r\n"), u"f:1:1: počet vrcholů „t\\xf8i\\xff“ není celé číslo"_s);
    Refused("UTF-8 cut short", QByteArray("\xc5\r\n"), u"f:1:1: počet vrcholů „\\xc5“ není celé číslo"_s);
    // The message quotes only the beginning of a very long token, followed by an ellipsis.
    Refused("overlong token", QByteArray(5000, '1'),
            u"f:1:1: počet vrcholů „1111111111111111111111111111111111111111…“ je mimo rozsah 0 až 100"_s);
}

void TestSpaceModel::reader()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, faceSizes);
    CTeleso solid;
    // QTEST compares the result with the named column of the current row, so refused rows expect
    // false here.
    QTEST(solid.LoadFromBytes(file.constData(), static_cast<std::size_t>(file.size())), "readable");
    QCOMPARE((QList<int>{solid.GetVertexCount(), solid.GetEdgeCount(), solid.GetFaceCount()}), counts);
    QList<int> sizes;
    for (int k = 1; k <= solid.GetFaceCount(); ++k)
        sizes << solid.Face(k).IndexCount;
    QCOMPARE(sizes, faceSizes);
    // Must hold after a refusal too, not only after a successful read.
    QVERIFY(solid.InvariantsHold());
    SolidReport report;
    // The second read goes into the same solid and asks for a report; neither the old contents nor
    // the report may change the answer.
    QTEST(solid.LoadFromBytes(file.constData(), static_cast<std::size_t>(file.size()), &report), "readable");

    // The file on disk reads the same.
    testing::TempWorkDir dir;
    QFile out(QStringLiteral("solid.txt"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Closing flushes the buffer; without it the readers below could find a shorter file.
    out.close();
    CTeleso fromFile;
    QTEST(fromFile.LoadFromFile(QStringLiteral("solid.txt")), "readable");
    QCOMPARE(fromFile.GetVertexCount(), counts[0]);
    // Where and why, as --check says it.
    QFETCH(QStringList, check);
    // The second argument is the name used in messages, which is why they begin with "f" and not
    // with the path.
    const SolidCheck checked = CheckSolidFile(QStringLiteral("solid.txt"), QStringLiteral("f"));
    QCOMPARE(checked.lines, check);
    QTEST(checked.readable, "readable");
}

void TestSpaceModel::readerGivesEveryCoordinate()
{
    // A vertex line with two numbers takes its third from the next line and skips
    // the rest of that line; reals take signs, exponents and the full stop only.
    const QByteArray file = "3\r\n1.5 -2\r\n3e1 4 5\r\n+.5 5. -1E-2\r\n7 8 9\r\n";
    CTeleso solid;
    // Under a locale with a decimal comma the reader must still take the full stop.
    testing::LocaleScope scope(QStringLiteral("cs_CZ"));
    QVERIFY(solid.LoadFromBytes(file.constData(), static_cast<std::size_t>(file.size())));
    QCOMPARE(solid.GetVertexCount(), 3);
    // The third coordinate, 3e1 = 30, comes from the next line, and the 4 and 5 after it are
    // dropped, so vertex 2 starts on the fourth line.
    QCOMPARE((QList<double>{solid.GetX(1), solid.GetY(1), solid.GetZ(1)}), (QList<double>{1.5, -2, 30}));
    QCOMPARE((QList<double>{solid.GetX(2), solid.GetY(2), solid.GetZ(2)}), (QList<double>{0.5, 5, -0.01}));
    QCOMPARE((QList<double>{solid.GetX(3), solid.GetY(3), solid.GetZ(3)}), (QList<double>{7, 8, 9}));
    const QByteArray huge = "1\r\n1e400 0 0\r\n";
    // 1e400 is above the largest double, and an infinite coordinate is not let in: the file is
    // refused.
    QVERIFY(!solid.LoadFromBytes(huge.constData(), static_cast<std::size_t>(huge.size())));
    // A real too small for a double reads as the nearest one.
    const QByteArray tiny = "1\r\n1e-400 -1e-400 1e-310\r\n";
    QVERIFY(solid.LoadFromBytes(tiny.constData(), static_cast<std::size_t>(tiny.size())));
    // 1e-310 is below the normal range but can still be held as a subnormal number, so it is not
    // flushed to 0.
    QCOMPARE((QList<double>{solid.GetX(1), solid.GetY(1), solid.GetZ(1)}), (QList<double>{0, 0, 1e-310}));
    // -0 equals 0 in the comparison above, so the sign has to be checked separately.
    QVERIFY(std::signbit(solid.GetY(1)));
}

void TestSpaceModel::missingAndSpecialFilesAreUnreadable()
{
    testing::TempWorkDir dir;
    CTeleso solid;
    QVERIFY(!solid.LoadFromFile(QStringLiteral("no such file.txt")));
    QVERIFY(!solid.LoadFromFile(QStringLiteral("objekty")));
    // This device never ends, so a reader waiting for its end would not return.
    QVERIFY(!solid.LoadFromFile(QStringLiteral("/dev/zero")));
    // A FIFO is refused at once, whether or not anything would ever write to it.
    QVERIFY(::mkfifo("pipe.txt", 0600) == 0);
    QVERIFY(!solid.LoadFromFile(QStringLiteral("pipe.txt")));
    // The link has an ordinary name, so the kind of file must be judged by what the link leads to.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("zero.txt")));
    QVERIFY(!solid.LoadFromFile(QStringLiteral("zero.txt")));
    QCOMPARE(solid.GetVertexCount(), 0);
    // A link to a solid file reads the file.
    dir.Write(QStringLiteral("one.txt"), "1\r\n1 2 3\r\n");
    QVERIFY(QFile::link(QStringLiteral("one.txt"), QStringLiteral("link.txt")));
    QVERIFY(solid.LoadFromFile(QStringLiteral("link.txt")));
    QCOMPARE(solid.GetVertexCount(), 1);

    // A file of the largest size is read; one byte more, and it is refused unread
    // (a sparse file: reading it would take long).
    const QByteArray head = "1 ";
    const QByteArray tail = "\r\n1 2 3\r\n";
    // The filler stands on the count's line, where the rest is skipped, so the file is a valid
    // solid of exactly the largest size.
    QByteArray largest = head + QByteArray(CTeleso::MaxFileSize - head.size() - tail.size(), 'c') + tail;
    dir.Write(QStringLiteral("largest.txt"), largest);
    QVERIFY(solid.LoadFromFile(QStringLiteral("largest.txt")));
    QCOMPARE(solid.GetZ(1), 3.0);
    QFile huge(QStringLiteral("huge.txt"));
    // The start is a valid solid and the rest is a hole up to 4 GiB, so size alone is the reason
    // to refuse it.
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.write("1\r\n1 2 3\r\n") > 0 && huge.resize(4LL << 30));
    huge.close();
    QVERIFY(!solid.LoadFromFile(QStringLiteral("huge.txt")));
    dir.Write(QStringLiteral("over.txt"), largest + ' ');
    QVERIFY(!solid.LoadFromFile(QStringLiteral("over.txt")));
    // The vertex read from largest.txt is gone: a refused file also empties a solid that was
    // filled before.
    QCOMPARE(solid.GetVertexCount(), 0);
}

void TestSpaceModel::readersCountTheBytesRead_data()
{
    QTest::addColumn<QByteArray>("pattern"); // repeated without end
    QTest::addColumn<bool>("firstBlock");    // ahead of the pattern: a file that starts well
    QTest::newRow("zeros") << QByteArray(1, '\0') << false;
    QTest::newRow("blanks") << QByteArray("  \r\n") << false;
    QTest::newRow("a good start, then zeros") << QByteArray(1, '\0') << true;
    QTest::newRow("one digit after another") << QByteArray("7") << false;
}

// A source that never ends (a /proc file that reports no size, a device behind a
// link, a file that grows while it is read): each reader stops once it has read
// past its limit, and says the file is too large.
void TestSpaceModel::readersCountTheBytesRead()
{
    QFETCH(QByteArray, pattern);
    QFETCH(bool, firstBlock);
    // The counter is kept between calls, so the pattern runs on across reads instead of starting
    // again with each block.
    const auto endless = [pattern, firstBlock, given = qint64(0)](char* buffer, std::size_t size) mutable -> long long {
        const std::size_t n = std::min<std::size_t>(size, 1000); // in short reads, as a pipe gives them
        for (std::size_t i = 0; i < n; ++i, ++given)
            buffer[i] = firstBlock && given < 9 ? "2\r\n0 0 0\r\n"[given] : pattern[given % pattern.size()];
        return static_cast<long long>(n);
    };
    common::BlockSource solidSource(endless, CTeleso::MaxFileSize);
    CTeleso solid;
    SolidReport report;
    QVERIFY(!solid.LoadFromBlocks(solidSource, &report));
    QCOMPARE(report.reason, u"soubor je větší než 16 MiB, nečte se"_s);
    QCOMPARE(report.line, 0);
    // The limit may be overrun by one short read at most, which is 1000 bytes here.
    QVERIFY(solidSource.Taken() <= CTeleso::MaxFileSize + 1000);
    QCOMPARE(solid.GetVertexCount(), 0);
    // The polygon reader gets the same source with its own, much lower limit.
    common::BlockSource polygonSource(endless, plane::MaxPolygonFileSize);
    const plane::PolygonRead polygon = plane::ReadPolygonBlocks(polygonSource);
    QVERIFY(!polygon.read);
    QCOMPARE(polygon.reason, u"soubor je větší než 64 KiB, nečte se"_s);
    QVERIFY(polygonSource.Taken() <= plane::MaxPolygonFileSize + 1000);
}

void TestSpaceModel::smallerSolidKeepsOldStorageUnused()
{
    const QByteArray eight = "8\r\n1 1 1\r\n2 2 2\r\n3 3 3\r\n4 4 4\r\n5 5 5\r\n6 6 6\r\n7 7 7\r\n8 8 8\r\n";
    const QByteArray four = "4\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n";
    // TransformSolid takes no solid as an argument, so the test has to put one in CurrentSolid.
    CurrentSolid = std::make_unique<CTeleso>();
    QVERIFY(CurrentSolid->LoadFromBytes(eight.constData(), static_cast<std::size_t>(eight.size())));
    QVERIFY(CurrentSolid->LoadFromBytes(four.constData(), static_cast<std::size_t>(four.size())));
    QCOMPARE(CurrentSolid->GetVertexCount(), 4);
    TransformSolid(SpaceTranslation(1, 0, 0));
    QCOMPARE(CurrentSolid->GetX(4), 1.0);
    // Vertex 5 keeps its 5 from the first file. A loop over the whole storage instead of the count
    // would have made it 6.
    QCOMPARE(CurrentSolid->Vertex(5).X, 5.0); // stale and never transformed
}

void TestSpaceModel::stockSolids_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("counts");
    // The three are six-sided bodies, and their counts satisfy Euler's formula: 8 - 12 + 6 = 2.
    QTest::newRow("cube") << "krychle.txt" << QList<int>{8, 12, 6};
    QTest::newRow("cuboid") << "kvadr.txt" << QList<int>{8, 12, 6};
    QTest::newRow("frustum") << "komjehlan.txt" << QList<int>{8, 12, 6};
}

void TestSpaceModel::stockSolids()
{
    QFETCH(QString, file);
    // Read from the source tree, not from a copy, so the files shipped with the program are the
    // ones tested.
    const QString path = testing::SourceDir() + QStringLiteral("/objekty/") + file;
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n')); // CR LF throughout
    CTeleso solid;
    QVERIFY(solid.LoadFromFile(path));
    QTEST((QList<int>{solid.GetVertexCount(), solid.GetEdgeCount(), solid.GetFaceCount()}), "counts");
    for (int i = 1; i <= solid.GetVertexCount(); ++i) { // sized for axes of 200 and 160 units
        QVERIFY(solid.GetX(i) >= 0 && solid.GetX(i) <= 200);
        QVERIFY(solid.GetY(i) >= 0 && solid.GetY(i) <= 200);
        QVERIFY(solid.GetZ(i) >= 0 && solid.GetZ(i) <= 160);
    }
}

void TestSpaceModel::transformSolidMovesOnlyUsedVertices()
{
    // The limit to used vertices is tested in smallerSolidKeepsOldStorageUnused; here the call
    // must return quietly without creating a solid.
    TransformSolid(SpaceScaling(2, 2, 2)); // no solid: nothing happens
    QVERIFY(!CurrentSolid);
}

void TestSpaceModel::corpusAndCrashesReplay()
{
    int files = 0;
    for (const QString& folder : {QStringLiteral("/fuzz/corpus"), QStringLiteral("/fuzz/crashes")}) {
        QDir dir(testing::SourceDir() + folder);
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
            QFile file(info.filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            CTeleso solid;
            // An input may be refused; what counts is that reading it does not crash and that an
            // accepted solid is consistent.
            if (solid.LoadFromBytes(bytes.constData(), static_cast<std::size_t>(bytes.size())))
                QVERIFY2(solid.InvariantsHold(), qPrintable(info.fileName()));
            // The chain reader, on the same files: a chain read writes back to itself.
            const common::ChainKinds* known[] = {&plane::PlaneChainKinds(), &space::SpaceChainKinds()};
            const common::ChainRead chain = common::ReadChainBytes(bytes.constData(), std::size_t(bytes.size()), known);
            if (chain.read) {
                const QByteArray text = common::ChainFileText(*chain.kinds, chain.links);
                // Writing the chain and reading it back must give equal links, so nothing is lost
                // on saving.
                QCOMPARE(common::ReadChainBytes(text.constData(), std::size_t(text.size()), known).links, chain.links);
            } else {
                QVERIFY2(!chain.reason.isEmpty(), qPrintable(info.fileName()));
            }
            ++files;
        }
    }
    // A missing folder lists no files and would let the loop pass without testing anything; this
    // lower bound prevents that.
    QVERIFY(files >= 14);
}

// Every operation on the space's state announces its change once, so the view
// follows; a refused transformation changes nothing and announces nothing.
void TestSpaceModel::changesAreAnnounced()
{
    testing::TempWorkDir dir;
    dir.CopyStockSolids();
    // The spy is connected before the first operation, because it counts only signals sent after
    // it exists.
    QSignalSpy changes(&Changes(), &common::ChangeSignal::changed);
    LoadCurrentSolid(QStringLiteral("./objekty/krychle.txt"));
    QVERIFY(CurrentSolid);
    QCOMPARE(changes.count(), 1);
    TranslationStep(5, Axis::X);
    QCOMPARE(changes.count(), 2);
    // Vertex 2 of the cube has x = 100 in the file, and the step of 5 from position 0 makes it
    // 105.
    QCOMPARE(CurrentSolid->GetX(2), 105.0);
    // 105 * 1e308 exceeds the largest double, about 1.8e308, so the move must be refused before a
    // vertex is stored or a change announced.
    LastSpaceMatrix = SpaceScaling(1e308, 1, 1);
    QVERIFY_THROWS_EXCEPTION(common::RangeError, ApplyLastSpaceMatrix(SpaceIdentity()));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(CurrentSolid->GetX(2), 105.0);
    LoadCurrentSolid(QStringLiteral("./objekty/none.txt"));
    // A failed load does not keep the previous solid, and since that is a change too, it is
    // announced.
    QVERIFY(!CurrentSolid);
    QCOMPARE(changes.count(), 3);
    DiscardSolid();
    // Discarding announces a change even when there is no solid left to discard.
    QCOMPARE(changes.count(), 4);
}

QTEST_MAIN(TestSpaceModel)
#include "test_space_model.moc"

/*
 * Tests saving the model's grid as a template file and reading template files back, in a templates
 * folder under the support folder that init empties together with the model's globals and any
 * fixed clock. A test draws a grid with GridPicture::load from rows of '#' for blocks and '.' for
 * open cells, numbers it when word counts matter, then calls TemplateFile::save with an explicit
 * moment, which decides the file name. The saved file is checked as a property list through
 * XMLDictionary or through TemplateFile::read, whose result blockRows turns back into rows. The
 * preview tests call TemplatePreview's functions with no files.
 */
#include "GridPicture.h"
#include "PlistFiles.h"
#include "PlistToString.h"
#include "TestFiles.h"

#include "framework/SafeFile.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "storage/XMLDictionary.h"
#include "templates/TemplateFile.h"
#include "templates/TemplatePreview.h"

#include <QDir>
#include <QtTest>
#include <sys/stat.h>

// Template files: names from the moment of saving, the keys written, reading them back by the reading
// rules, and the preview's sizes and texts.
class TestTemplateFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void names_data();
    void names();
    void savedKeysInOrder();
    void saveNeverReplaces();
    void saveCreatesFolder();
    void saveFails();
    void readingRules_data();
    void readingRules();
    void unreadable_data();
    void unreadable();
    void roundTrip();
    void loadableSizes_data();
    void loadableSizes();
    void previewCellSizes_data();
    void previewCellSizes();
    void previewTexts();
};

namespace {

QString folder()
{
    return TestFiles::supportFolder() + QStringLiteral("/templates");
}

// Makes file text from bare plist entries with PlistFiles::oneLine, ending it with a newline.
QByteArray plist(const QByteArray &entries)
{
    return PlistFiles::oneLine(entries) + '\n';
}

// Reads a square grid back as rows, '#' where blocks(r, c) is set and '.' elsewhere, rows and
// columns counted from 1 up to loaded.rows; rows 0 gives an empty list.
QStringList blockRows(const TemplateFile::Template &loaded)
{
    QStringList rows;
    for (int r = 1; r <= loaded.rows; ++r) {
        QString row;
        for (int c = 1; c <= loaded.rows; ++c)
            row += loaded.blocks(r, c) ? QLatin1Char('#') : QLatin1Char('.');
        rows.append(row);
    }
    return rows;
}

} // namespace

// Resetting the clock keeps the fixed time that saveCreatesFolder sets from reaching later tests;
// removing the folder lets each test start without it.
void TestTemplateFile::init()
{
    Globals::reset();
    QDir(folder()).removeRecursively();
    TemplateFile::setClock(nullptr);
}

// Names are the size in two digits, then day, month, year, hour, minute and second with no leading
// zeros: size 21 at 10 June 2023 08:00:07 gives "21" "10" "6" "2023" "8" "0" "7", so
// "211062023807.tvt".
void TestTemplateFile::names_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("name");
    QTest::newRow("7, one-digit fields")
        << 7 << QDateTime(QDate(2023, 3, 5), QTime(9, 4, 3)) << "07532023943.tvt";
    QTest::newRow("9, new year midnight")
        << 9 << QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)) << "09112024000.tvt";
    QTest::newRow("15, two-digit fields")
        << 15 << QDateTime(QDate(2023, 11, 21), QTime(14, 30, 15)) << "1521112023143015.tvt";
    QTest::newRow("33, last moment of a year")
        << 33 << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)) << "3331122025235959.tvt";
    QTest::newRow("21") << 21 << QDateTime(QDate(2023, 6, 10), QTime(8, 0, 7)) << "211062023807.tvt";
}

void TestTemplateFile::names()
{
    QFETCH(int, size);
    QFETCH(QDateTime, moment);
    QFETCH(QString, name);
    QCOMPARE(TemplateFile::fileName(size, moment), name);
}

void TestTemplateFile::savedKeysInOrder()
{
    // Saved rows write '1' for a block and '0' for an open cell, so "##....." becomes "1100000".
    GridPicture::load({"##.....", ".......", ".......", "...#...", ".......", ".......", ".....##"});
    gridMethods::number_the_grid();
    // Counts beyond the size are written as the model holds them.
    Globals::totals_down[20] = 4;
    const TemplateFile::SaveResult saved =
        TemplateFile::save(folder(), QDateTime(QDate(2023, 3, 5), QTime(9, 4, 3)));
    QVERIFY(saved.ok);
    QCOMPARE(saved.name, QString("07532023943.tvt"));

    const PlistDictRef dict = PlistDict::create();
    QVERIFY(XMLDictionary::LoadXML(dict, folder() + "/" + saved.name));
    // The keys come in this order: rows, one row key per grid row, the three word counts, then 33
    // down and 33 across length totals whatever the grid's size.
    QStringList expectedKeys{"rows"};
    for (int k = 1; k <= 7; ++k)
        expectedKeys.append(QStringLiteral("row%1").arg(k));
    expectedKeys << "down_words"
                 << "across_words"
                 << "total_words";
    for (int k = 1; k <= 33; ++k)
        expectedKeys.append(QStringLiteral("totals_down%1").arg(k));
    for (int k = 1; k <= 33; ++k)
        expectedKeys.append(QStringLiteral("totals_across%1").arg(k));
    QCOMPARE(dict->keys(), expectedKeys);

    QCOMPARE(dict->value("rows"), PlistValue(7));
    QCOMPARE(dict->value("row1"), PlistValue("1100000"));
    QCOMPARE(dict->value("row4"), PlistValue("0001000"));
    QCOMPARE(dict->value("row7"), PlistValue("0000011"));
    QCOMPARE(dict->value("down_words"), PlistValue(Globals::total_down_words));
    QCOMPARE(dict->value("across_words"), PlistValue(Globals::total_across_words));
    QCOMPARE(dict->value("total_words"), PlistValue(Globals::total_words_in_cw));
    // Counts that were all zero would match a file that wrote zeros for them, so this makes the
    // comparisons above count.
    QVERIFY(Globals::total_words_in_cw > 0);
    for (int k = 1; k <= 7; ++k) {
        QCOMPARE(dict->value(QStringLiteral("totals_down%1").arg(k)), PlistValue(Globals::totals_down[k]));
        QCOMPARE(dict->value(QStringLiteral("totals_across%1").arg(k)),
                 PlistValue(Globals::totals_across[k]));
    }
    // Index 20 lies beyond a 7 x 7 grid yet keeps the value set before saving, and index 33 writes
    // the 0 it holds.
    QCOMPARE(dict->value("totals_down20"), PlistValue(4));
    QCOMPARE(dict->value("totals_across33"), PlistValue(0));
}

void TestTemplateFile::saveNeverReplaces()
{
    // An open 15 x 15 grid, saved three times at one moment.
    GridPicture::load(GridPicture::uniform(15, '.'));
    const QDateTime moment(QDate(2023, 11, 21), QTime(14, 30, 15));
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        const TemplateFile::SaveResult saved = TemplateFile::save(folder(), moment);
        QVERIFY(saved.ok);
        names.append(saved.name);
    }
    // The second and third saves find the name taken and add -2 and -3 before .tvt rather than
    // overwriting.
    QCOMPARE(names,
             (QStringList{"1521112023143015.tvt", "1521112023143015-2.tvt", "1521112023143015-3.tvt"}));
    // 11 January and 1 November give the same digits.
    QCOMPARE(TemplateFile::fileName(15, QDateTime(QDate(2023, 1, 11), QTime(1, 2, 3))),
             TemplateFile::fileName(15, QDateTime(QDate(2023, 11, 1), QTime(1, 2, 3))));
    // The folder holds exactly the three saved files and nothing else.
    QStringList written = QDir(folder()).entryList(QDir::Files);
    written.sort();
    names.sort();
    QCOMPARE(written, names);
    // A folder in the way of a name is passed over as well.
    QVERIFY(QDir(folder()).mkdir("07532023943.tvt"));
    // freeName skips a name held by any entry, not only by a file.
    QCOMPARE(TemplateFile::freeName(folder(), "07532023943.tvt"), QString("07532023943-2.tvt"));
}

void TestTemplateFile::saveCreatesFolder()
{
    // init removed the folder, so save has to make it.
    QVERIFY(!QFileInfo::exists(folder()));
    GridPicture::load(GridPicture::uniform(9, '.'));
    // With the fixed clock, now() returns 1 January 2024 00:00:00, which names the file "09" "1"
    // "1" "2024" "0" "0" "0".
    TemplateFile::setClock([] { return QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)); });
    const TemplateFile::SaveResult saved = TemplateFile::save(folder(), TemplateFile::now());
    QVERIFY(saved.ok);
    QVERIFY(QFileInfo(folder()).isDir());
    QVERIFY(QFileInfo(folder() + "/09112024000.tvt").isFile());
}

void TestTemplateFile::saveFails()
{
    // The folder cannot be made where a file stands.
    QVERIFY(TestFiles::writeFile(folder(), "not a folder"));
    GridPicture::load(GridPicture::uniform(7, '.'));
    QVERIFY(!TemplateFile::save(folder(), QDateTime(QDate(2023, 3, 5), QTime(9, 4, 3))).ok);
    QFile::remove(folder());
    // A folder that cannot be written to, whoever runs the test.
    QVERIFY(QDir().mkpath(folder()));
    // The trailing slash keeps the match to entries inside the folder, not a sibling whose name
    // starts the same.
    const QString inside = QFileInfo(folder()).absoluteFilePath() + QLatin1Char('/');
    // The failure hook makes opening any file inside the folder fail with EACCES and lets every
    // other step and path go through with 0.
    SafeFile::setFailure([inside](SafeFile::Step step, const QString &target) {
        return step == SafeFile::Step::Open && target.startsWith(inside) ? EACCES : 0;
    });
    const TemplateFile::SaveResult saved =
        TemplateFile::save(folder(), QDateTime(QDate(2023, 3, 5), QTime(9, 4, 3)));
    // Cleared before the checks, since a failing QVERIFY returns at once and would leave the hook
    // set for later tests.
    SafeFile::setFailure(nullptr);
    QVERIFY(!saved.ok);
    // A failed save leaves nothing in the folder, hidden entries included.
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Only '1' marks a block: short, missing and empty rows leave open cells, other characters are
// open, and characters past the grid's width are ignored. With no rows key the grid has 0 rows,
// and a rows value written as text still reads as a number.
void TestTemplateFile::readingRules_data()
{
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("blocks");
    QTest::newRow("full rows") << QByteArray("<key>rows</key><integer>7</integer>"
                                             "<key>row1</key><string>1000001</string>"
                                             "<key>row2</key><string>0100010</string>"
                                             "<key>row3</key><string>0000000</string>"
                                             "<key>row4</key><string>0001000</string>"
                                             "<key>row5</key><string>0000000</string>"
                                             "<key>row6</key><string>0100010</string>"
                                             "<key>row7</key><string>1000001</string>")
                               << 7 << QStringList{"#.....#", ".#...#.", ".......", "...#...",
                                                   ".......", ".#...#.", "#.....#"};
    // "11" fills the first two cells, giving "##....."; "1x1#1 11111" is read for its first seven
    // characters 1, x, 1, #, 1, space, 1, giving "#.#.#.#".
    QTest::newRow("short, missing and odd rows")
        << QByteArray("<key>rows</key><integer>7</integer>"
                      "<key>row1</key><string>11</string>"
                      "<key>row3</key><string>1x1#1 11111</string>"
                      "<key>row7</key><string></string>")
        << 7 << QStringList{"##.....", ".......", "#.#.#.#", ".......", ".......", ".......", "......."};
    QTest::newRow("no row keys") << QByteArray("<key>rows</key><integer>9</integer>") << 9
                                 << GridPicture::uniform(9, '.');
    QTest::newRow("no keys at all") << QByteArray() << 0 << QStringList();
    QTest::newRow("rows as text") << QByteArray("<key>rows</key><string>7</string>") << 7
                                  << GridPicture::uniform(7, '.');
}

void TestTemplateFile::readingRules()
{
    QFETCH(QByteArray, entries);
    QFETCH(int, rows);
    QFETCH(QStringList, blocks);
    const QString path = folder() + "/07532023943.tvt";
    QVERIFY(TestFiles::writeFile(path, plist(entries)));
    const std::optional<TemplateFile::Template> loaded = TemplateFile::read(path);
    // Each of these files reads, however incomplete.
    QVERIFY(loaded);
    QCOMPARE(loaded->rows, rows);
    QCOMPARE(blockRows(*loaded), blocks);
    // The entries hold no word counts, so the statistics stay at their defaults.
    QCOMPARE(loaded->statistics, TemplateFile::WordStatistics());
}

// Each kind leaves a path that read must turn down: nothing there, text that is no property list,
// a folder, a named pipe, and an empty path.
void TestTemplateFile::unreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("not a property list") << "text";
    QTest::newRow("folder") << "folder";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("empty path") << "empty";
}

void TestTemplateFile::unreadable()
{
    QFETCH(QString, kind);
    QVERIFY(QDir().mkpath(folder()));
    // Not const, so the empty case can clear it.
    QString path = folder() + "/15123.tvt";
    // The fifo case makes a named pipe that only the owner can read and write (0600).
    if (kind == "text")
        QVERIFY(TestFiles::writeFile(path, "rows 15\n"));
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "empty")
        path.clear();
    // A FIFO would block an unbounded read for ever.
    QVERIFY(!TemplateFile::read(path));
}

void TestTemplateFile::roundTrip()
{
    const QStringList picture{"#...#...#", ".........", "..#...#..", ".........", "....#....",
                              ".........", "..#...#..", ".........", "#...#...#"};
    GridPicture::load(picture);
    gridMethods::number_the_grid();
    // Taken after numbering and before saving, so the counts read back can be compared with what
    // the model held.
    const TemplateFile::WordStatistics statistics = TemplateFile::WordStatistics::ofModel();
    const TemplateFile::SaveResult saved =
        TemplateFile::save(folder(), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)));
    QVERIFY(saved.ok);
    const std::optional<TemplateFile::Template> loaded = TemplateFile::read(folder() + "/" + saved.name);
    QVERIFY(loaded);
    // The grid comes back the same size, with the same blocks and the same word statistics.
    QCOMPARE(loaded->rows, 9);
    QCOMPARE(blockRows(*loaded), picture);
    QVERIFY(loaded->statistics == statistics);
}

// The rows accept 7, 21 and 33 and turn down 5, 35, 16, 0 and -7.
void TestTemplateFile::loadableSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("loadable");
    QTest::newRow("7") << 7 << true;
    QTest::newRow("33") << 33 << true;
    QTest::newRow("21") << 21 << true;
    QTest::newRow("5") << 5 << false;
    QTest::newRow("35") << 35 << false;
    QTest::newRow("16") << 16 << false;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("-7") << -7 << false;
}

void TestTemplateFile::loadableSizes()
{
    QFETCH(int, size);
    QFETCH(bool, loadable);
    QCOMPARE(TemplateFile::isLoadableSize(size), loadable);
}

// The cell size falls from 25 for the smallest grids to 7 for the largest; the second argument to
// cellSize is the size in use, here 6.
void TestTemplateFile::previewCellSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cell");
    QTest::newRow("7") << 7 << 25;
    QTest::newRow("9") << 9 << 25;
    QTest::newRow("11") << 11 << 20;
    QTest::newRow("13") << 13 << 17;
    QTest::newRow("15") << 15 << 15;
    QTest::newRow("17") << 17 << 13;
    QTest::newRow("19") << 19 << 12;
    QTest::newRow("21") << 21 << 11;
    QTest::newRow("23") << 23 << 10;
    QTest::newRow("25") << 25 << 9;
    QTest::newRow("27") << 27 << 8;
    QTest::newRow("29") << 29 << 7;
    QTest::newRow("31") << 31 << 7;
    QTest::newRow("33") << 33 << 7;
    // Sizes without a cell size keep the one in use.
    QTest::newRow("16 keeps") << 16 << 6;
    QTest::newRow("0 keeps") << 0 << 6;
    QTest::newRow("35 keeps") << 35 << 6;
}

void TestTemplateFile::previewCellSizes()
{
    QFETCH(int, size);
    QFETCH(int, cell);
    // 6 is passed as the size in use; the rows without a cell size expect it back.
    QCOMPARE(TemplatePreview::cellSize(size, 6), cell);
}

void TestTemplateFile::previewTexts()
{
    // Texts are compared character for character.
    QCOMPARE(TemplatePreview::tallyText(2, 14), QString("2 of 14"));
    QCOMPARE(TemplatePreview::gridSizeText(15), QString("The size of the grid = 15 x 15"));
    QCOMPARE(TemplatePreview::totalWordsText(78), QString("There are 78 words in this crossword"));
    QCOMPARE(TemplatePreview::downWordsText(0), QString("There are 0 down words"));
    QCOMPARE(TemplatePreview::acrossWordsText(40), QString("There are 40 across words"));
    // Indexed by word length.
    Globals::LengthTotals totals{};
    totals[3] = 2;
    totals[15] = 4;
    totals[16] = 9; // beyond the size: never listed
    // Only lengths up to the grid size with a non-zero total are listed, shorter first: lengths 3
    // and 15 give two rows.
    QCOMPARE(TemplatePreview::lengthRows(totals, 15),
             (QStringList{"2 of 3 characters", "4 of 15 characters"}));
    // A size of 0 lists nothing even though the totals hold counts.
    QCOMPARE(TemplatePreview::lengthRows(totals, 0), QStringList());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestTemplateFile)
#include "tst_template_file.moc"

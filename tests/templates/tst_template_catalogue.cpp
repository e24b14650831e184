/*
 * Tests TemplateCatalogue's checks on names and sizes, and its scan of a real template folder
 * under the support folder. init removes that folder before every test row, so each row builds
 * just the files and folders it names with makeItems, where a trailing slash means a folder and
 * anything else a one-byte file. Each _data slot gives the items and expected results, and the
 * slot of the same name runs the catalogue and compares them.
 */
#include "TestFiles.h"

#include "templates/TemplateCatalogue.h"

#include <QDir>
#include <QtTest>

Q_DECLARE_METATYPE(QList<TemplateCatalogue::SizeRow>)

// The catalogue of the template folder: which names are templates, their sizes, the size pop-up's
// rows and the filter.
class TestTemplateCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void templateNames_data();
    void templateNames();
    void sizeRows_data();
    void sizeRows();
    void scan_data();
    void scan();
    void nothingToBrowse_data();
    void nothingToBrowse();
};

namespace {

// The one folder all rows use; init() clears it by this path.
QString folder()
{
    return TestFiles::supportFolder() + QStringLiteral("/templates");
}

// Stops at the first item that cannot be made and returns false, which the caller's QVERIFY turns
// into a failed row.
bool makeItems(const QStringList &names)
{
    for (const QString &name : names) {
        // A trailing slash marks a folder, made with all its parents.
        if (name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(folder() + "/" + name))
                return false;
        } else if (!TestFiles::writeFile(folder() + "/" + name, "x")) {
            return false;
        }
    }
    return true;
}

} // namespace

// Without this, items from one row would show up in the next row's scan and counts, and the "no
// folder" rows would find one.
void TestTemplateCatalogue::init()
{
    QDir(folder()).removeRecursively();
}

// The rows show that being a template and having a size are separate answers: "0.5x" and a name of
// zeros ending in 1 count as templates yet give size 0, while "0.tvt" and "00" are not templates
// at all.
void TestTemplateCatalogue::templateNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isTemplate");
    QTest::addColumn<int>("size");
    // As the rows expect, the size follows the name's first digits: "07532023943.tvt" gives 7, and
    // "1521112023143015-2.tvt" still gives 15 with its suffix.
    QTest::newRow("7 x 7") << "07532023943.tvt" << true << 7;
    QTest::newRow("9 x 9") << "09112024000.tvt" << true << 9;
    QTest::newRow("15 x 15, 16 digits") << "1521112023143015.tvt" << true << 15;
    QTest::newRow("33 x 33") << "3331122025235959.tvt" << true << 33;
    QTest::newRow("with suffix") << "1521112023143015-2.tvt" << true << 15;
    QTest::newRow("forty digits") << "1500000000000000000000000000000000000001.tvt" << true << 15;
    QTest::newRow("zeros then a digit") << "00000000000000000000000000000000000001" << true << 0;
    QTest::newRow("5x.txt") << "5x.txt" << true << 5;
    QTest::newRow("8") << "8" << true << 8;
    QTest::newRow("fraction") << "0.5x" << true << 0;
    QTest::newRow("0.tvt") << "0.tvt" << false << 0;
    QTest::newRow("00") << "00" << false << 0;
    QTest::newRow(".DS_Store") << ".DS_Store" << false << 0;
    QTest::newRow("notes.txt") << "notes.txt" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestTemplateCatalogue::templateNames()
{
    QFETCH(QString, name);
    QFETCH(bool, isTemplate);
    QFETCH(int, size);
    QCOMPARE(TemplateCatalogue::isTemplateName(name), isTemplate);
    QCOMPARE(TemplateCatalogue::sizeOfName(name), size);
}

// Only odd sizes from 7 to 33 have a row text; 5, 16 and 35 get none, written here as an empty
// string. The texts are compared exactly, spacing included.
void TestTemplateCatalogue::sizeRows_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("7") << 7 << "7 x 7  Templates";
    QTest::newRow("9") << 9 << "9 x 9  Templates";
    QTest::newRow("11") << 11 << "11 x 11 Templates";
    QTest::newRow("13") << 13 << "13 x 13 Templates";
    QTest::newRow("15") << 15 << "15x 15 Templates";
    QTest::newRow("17") << 17 << "17 x 17 Templates";
    QTest::newRow("19") << 19 << "19 x 19 Templates";
    QTest::newRow("21") << 21 << "21 x 21 Templates";
    QTest::newRow("23") << 23 << "23 x 23 Templates";
    QTest::newRow("25") << 25 << "25 x 25 Templates";
    QTest::newRow("27") << 27 << "27 x 27 Templates";
    QTest::newRow("29") << 29 << "29 x 29 Templates";
    QTest::newRow("31") << 31 << "31 x 31 Templates";
    QTest::newRow("33") << 33 << "33 x 33 Templates";
    QTest::newRow("5: none") << 5 << "";
    QTest::newRow("16: none") << 16 << "";
    QTest::newRow("35: none") << 35 << "";
}

void TestTemplateCatalogue::sizeRows()
{
    QFETCH(int, size);
    QFETCH(QString, text);
    // value_or turns a missing text into an empty string, so the rows without a text can expect
    // "".
    QCOMPARE(TemplateCatalogue::sizeRowText(size).value_or(QString()), text);
}

// items are made in the folder, filter is the size to list (0 for all), rows the size pop-up's
// texts in order, and files the names expected in catalogue.files in order.
void TestTemplateCatalogue::scan_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("files");

    // Ten items: non-templates, a folder named like a template ("15 copies/"), a folder that is
    // not, and files of sizes 7, 15, 33 and 5.
    const QStringList mixed{".DS_Store",       "notes.txt",      "0.tvt",  "3331122025235959.tvt",
                            "07532023943.tvt", "0711202400.tvt", "5x.txt", "1521112023143015.tvt",
                            "Templates/",      "15 copies/"};
    // One row for all and one per size present that has a row text, so 5x.txt adds no row though
    // it is listed under filters 0 and 5.
    const QStringList allRows{"All Templates", "7 x 7  Templates", "15x 15 Templates", "33 x 33 Templates"};
    // Files come in plain string order: "15 copies" sorts before "1521112023143015.tvt" because a
    // space sorts before '2'.
    QTest::newRow("mixed, all sizes")
        << mixed << 0 << allRows << QStringList{"0711202400.tvt",       "07532023943.tvt",      "15 copies",
                                                "1521112023143015.tvt", "3331122025235959.tvt", "5x.txt"};
    QTest::newRow("mixed, 7") << mixed << 7 << allRows << QStringList{"0711202400.tvt", "07532023943.tvt"};
    QTest::newRow("mixed, 15") << mixed << 15 << allRows << QStringList{"15 copies", "1521112023143015.tvt"};
    QTest::newRow("mixed, 5 has no row") << mixed << 5 << allRows << QStringList{"5x.txt"};
    // A size with no template gives no files, while the rows do not depend on the filter.
    QTest::newRow("mixed, size absent") << mixed << 21 << allRows << QStringList();
    QTest::newRow("no templates") << QStringList{".DS_Store", "notes.txt"} << 0
                                  << QStringList{"All Templates"} << QStringList();
    // With no items nothing is made, so the folder does not exist; the scan still gives the "All
    // Templates" row.
    QTest::newRow("no folder") << QStringList() << 0 << QStringList{"All Templates"} << QStringList();
}

void TestTemplateCatalogue::scan()
{
    QFETCH(QStringList, items);
    QFETCH(int, filter);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, files);
    QVERIFY(makeItems(items));
    const TemplateCatalogue::Catalogue catalogue = TemplateCatalogue::scan(folder(), filter);
    QStringList rowTexts;
    for (const TemplateCatalogue::SizeRow &row : catalogue.sizeRows) {
        rowTexts.append(row.text);
        // The tag is the row's size, 0 for "All Templates": "7 x 7  Templates" gives left(2) "7 ",
        // trimmed to 7, and "15x 15 Templates" gives 15.
        QCOMPARE(row.tag, row.text == "All Templates" ? 0 : row.text.left(2).trimmed().toInt());
    }
    QCOMPARE(rowTexts, rows);
    QStringList expectedPaths;
    for (const QString &name : files)
        expectedPaths.append(QDir(folder()).filePath(name));
    QCOMPARE(catalogue.files, expectedPaths);
    // itemCount counts every item made, folders and non-templates included: 10 for the mixed rows.
    QCOMPARE(catalogue.itemCount, qsizetype(items.size()));
}

// Only a missing folder, an empty one or one holding just .DS_Store has nothing to browse; any
// other hidden or non-template item counts as something.
void TestTemplateCatalogue::nothingToBrowse_data()
{
    QTest::addColumn<bool>("makeFolder");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("nothing");
    QTest::newRow("no folder") << false << QStringList() << true;
    QTest::newRow("empty folder") << true << QStringList() << true;
    QTest::newRow(".DS_Store only") << true << QStringList{".DS_Store"} << true;
    QTest::newRow(".DS_Store and a template") << true << QStringList{".DS_Store", "07532023943.tvt"} << false;
    QTest::newRow("one other file") << true << QStringList{"notes.txt"} << false;
    QTest::newRow("one hidden file") << true << QStringList{".hidden"} << false;
    QTest::newRow("two non-templates") << true << QStringList{".DS_Store", "notes.txt"} << false;
}

void TestTemplateCatalogue::nothingToBrowse()
{
    QFETCH(bool, makeFolder);
    QFETCH(QStringList, items);
    QFETCH(bool, nothing);
    if (makeFolder)
        QVERIFY(QDir().mkpath(folder()));
    QVERIFY(makeItems(items));
    QCOMPARE(TemplateCatalogue::nothingToBrowse(folder()), nothing);
    // The folder path naming a file is no folder to browse.
    if (!makeFolder) {
        // Only the "no folder" row reaches here, where the path is free to take a file.
        QVERIFY(TestFiles::writeFile(folder(), "x"));
        QVERIFY(TemplateCatalogue::nothingToBrowse(folder()));
        // The file is removed so it does not stay at the folder's path after this row.
        QFile::remove(folder());
    }
}

QTEST_GUILESS_MAIN(TestTemplateCatalogue)
#include "tst_template_catalogue.moc"

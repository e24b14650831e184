/*
 * Tests the clue list file's bytes. Each row sets the down and across word counts and the clue
 * list in Globals, then compares ClueListText::text with the expected bytes. The row's clues go in
 * after an empty entry 0, so they start at index 1, down clues first and across clues after. The
 * file writes the across clues first, then a CR LF line, then the down clues, leaving out empty
 * clues and entries past the word counts.
 */
#include "export/ClueListText.h"
#include "model/Globals.h"

#include <QTest>

// The clue list file's bytes for the clue list and word counts of a crossword.
class TestClueList : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row, so the counts and clues one row sets do not reach the next.
    void init() { Globals::reset(); }

    void text_data()
    {
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("across");
        QTest::addColumn<QStringList>("clues"); // from index 1
        QTest::addColumn<QByteArray>("expected");

        const QByteArray empty = "Across Clues\n\r\nDown Clues\n";
        QTest::newRow("no clues") << 3 << 4 << QStringList(7, QString()) << empty;
        QTest::newRow("no words") << 0 << 0 << QStringList() << empty;
        QTest::newRow("across first, down after the separator")
            << 2 << 2 << QStringList{"Pet", "Fruit", "Sky colour", "Tree"}
            << QByteArray("Across Clues\nSky colour\nTree\n\r\nDown Clues\nPet\nFruit\n");
        // With 3 down words, entries 1 to 3 are down and 4 to 7 are across, so entry 2 is the
        // second down clue and entry 5 the first across.
        QTest::newRow("only entries 2 and 5")
            << 3 << 4 << QStringList{"", "Second down", "", "", "First across", "", ""}
            << QByteArray("Across Clues\nFirst across\n\r\nDown Clues\nSecond down\n");
        // A CR inside a clue is written as it stands, so the clue spans two lines.
        QTest::newRow("a clue with a line break spans lines")
            << 1 << 1 << QStringList{"One\rtwo", "Three"}
            << QByteArray("Across Clues\nThree\n\r\nDown Clues\nOne\rtwo\n");
        QTest::newRow("written in UTF-8")
            << 1 << 1 << QStringList{QStringLiteral("Caf\u00e9"), QStringLiteral("\u00bfQu\u00e9?")}
            << QByteArray("Across Clues\n\xc2\xbfQu\xc3\xa9?\n\r\nDown Clues\nCaf\xc3\xa9\n");
        // The design page numbers the grid while its clue list is empty.
        QTest::newRow("numbered grid, clue list empty") << 10 << 12 << QStringList() << empty;
        QTest::newRow("clue list shorter than the words")
            << 2 << 3 << QStringList{"Down one", "Down two", "Across one"}
            << QByteArray("Across Clues\nAcross one\n\r\nDown Clues\nDown one\nDown two\n");
        QTest::newRow("entries past the words are not written")
            << 1 << 1 << QStringList{"Down", "Across", "Left over"}
            << QByteArray("Across Clues\nAcross\n\r\nDown Clues\nDown\n");
    }

    void text()
    {
        QFETCH(int, down);
        QFETCH(int, across);
        QFETCH(QStringList, clues);
        QFETCH(QByteArray, expected);
        Globals::total_down_words = down;
        Globals::total_across_words = across;
        Globals::the_clues = QStringList{QString()} + clues;
        QCOMPARE(ClueListText::text(), expected);
    }
};

QTEST_GUILESS_MAIN(TestClueList)
#include "tst_clue_list.moc"

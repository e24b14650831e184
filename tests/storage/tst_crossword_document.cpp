// The crossword document: what a save puts into it, in which order and of which kind, and what a load
// takes out of it, hand-written and hostile documents included.
#include "GridPicture.h"
#include "PlistFiles.h"
#include "SizedTexts.h"
#include "TestFiles.h"
#include "storage/CrosswordDocument.h"
#include "storage/PlistLimits.h"
#include "storage/XMLDictionary.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

using Globals::in_wrd_lens;

namespace {

// Down slots first, then across, in reading order.
const QStringList filledPicture{
    QStringLiteral("cat#sun"), QStringLiteral("a.#..o."), QStringLiteral("r#....n"),
    QStringLiteral("#######"), QStringLiteral("......."), QStringLiteral("..#.#.."),
    QStringLiteral("......."),
};

// Builds one phrase entry through its three setters. Index 0 of every phrase list holds a
// default-constructed entry instead.
in_wrd_lens phrase(const QString &word, const QString &length, const QString &full)
{
    in_wrd_lens entry;
    entry.set_word(word);
    entry.set_length(length);
    entry.set_full_word(full);
    return entry;
}

// A designed, numbered, partly filled crossword with clues and phrase entries.
void makeCrossword()
{
    GridPicture::load(filledPicture);
    gridMethods::number_the_grid();
    gridMethods::get_words();
    // Clues are sized to match the words, and index 0 stays empty in both lists. Each clue holds
    // &, <, > and \r, so the file has to escape them; fileHoldsTheKindsAsWritten checks that.
    Globals::the_clues = QStringList(Globals::the_words.size(), QString());
    for (qsizetype i = 1; i < Globals::the_words.size(); ++i)
        if (!Globals::the_words.at(i).isEmpty())
            Globals::the_clues[i] = QStringLiteral("Clue & <%1>\r2nd line").arg(i);
    // Index 0 is the empty placeholder. The one real entry is "cat" with length "3".
    Globals::input_word_lengths = {in_wrd_lens(),
                                   phrase(QStringLiteral("cat"), QStringLiteral("3"), QStringLiteral("cat"))};
}

// A document's text with the given entries, as someone might write it by hand.
QByteArray handWritten(const QString &entries)
{
    // Adds a newline after the entries and lets PlistFiles wrap them as a plist without a DOCTYPE.
    return PlistFiles::withoutDocType(entries.toUtf8() + '\n');
}

// Gives nullopt when the XML does not parse. Otherwise it passes on fromDictionary's result, which
// is itself empty for a refused document, as refusedDocuments relies on.
std::optional<CrosswordDocument::Content> readText(const QString &entries)
{
    const PlistDictRef dict = PlistDict::create();
    if (!XMLDictionary::LoadXMLData(dict, handWritten(entries)))
        return std::nullopt;
    return CrosswordDocument::fromDictionary(*dict);
}

// Draws the block grid over rows and columns 1..size, with '#' for a filled cell and '.'
// otherwise, so it compares directly with GridPicture::uniform.
QStringList blockRows(const CrosswordDocument::Content &content)
{
    QStringList rows;
    for (int r = 1; r <= content.size; ++r) {
        QString row;
        for (int c = 1; c <= content.size; ++c)
            row += content.filled(r, c) ? QLatin1Char('#') : QLatin1Char('.');
        rows.append(row);
    }
    return rows;
}

// Writes each cell's direction as its decimal number.
QStringList directionRows(const CrosswordDocument::Content &content)
{
    QStringList rows;
    for (int r = 1; r <= content.size; ++r) {
        QString row;
        for (int c = 1; c <= content.size; ++c)
            row += QString::number(content.direction(r, c));
        rows.append(row);
    }
    return rows;
}

} // namespace

class tst_CrosswordDocument : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void sizesAndLimits_data();
    void sizesAndLimits();
    void keysInOrderAndOfTheirKinds();
    void fileHoldsTheKindsAsWritten();
    void emptyCrossword();
    void pruningPhrases();
    void roundTripThroughAFile();
    void longestClues_data();
    void longestClues();
    void documentsAtTheSizeLimit_data();
    void documentsAtTheSizeLimit();
    void missingKeysTakeDefaults();
    void missingRowsOfALargerGrid();
    void rowTexts_data();
    void rowTexts();
    void cellSizeFollowsTheSize_data();
    void cellSizeFollowsTheSize();
    void refusedDocuments_data();
    void refusedDocuments();
    void unreadableFiles_data();
    void unreadableFiles();
    void hostileValuesStayInTheirFields();
    void applyClearsTheOldGrid();
};

// Resets the globals so that no test sees the grid, words or phrases that an earlier test left
// behind.
void tst_CrosswordDocument::init()
{
    Globals::reset();
}

// In these rows an odd size from 7 to 33 is valid. The cell size is 30 up to size 23 and 22 from
// 25. mostWords(7) = 28 is why refusedDocuments rejects 29 words for size 7, and mostWords(33) =
// 726 is the word count hostileValuesStayInTheirFields still accepts.
void tst_CrosswordDocument::sizesAndLimits_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("most");
    QTest::newRow("7") << 7 << true << 30 << 28;
    QTest::newRow("15") << 15 << true << 30 << 150;
    QTest::newRow("23") << 23 << true << 30 << 368;
    QTest::newRow("25") << 25 << true << 22 << 400;
    QTest::newRow("33") << 33 << true << 22 << 726;
    QTest::newRow("even") << 14 << false << 30 << 140;
    QTest::newRow("5") << 5 << false << 30 << 20;
    QTest::newRow("35") << 35 << false << 22 << 840;
}

// The invalid sizes (14, 5, 35) still get a cell size and a word limit, so those two functions
// answer regardless of validity.
void tst_CrosswordDocument::sizesAndLimits()
{
    QFETCH(int, size);
    QFETCH(bool, valid);
    QFETCH(int, cell);
    QFETCH(int, most);
    QCOMPARE(CrosswordDocument::isValidSize(size), valid);
    QCOMPARE(CrosswordDocument::cellSizeFor(size), cell);
    QCOMPARE(CrosswordDocument::mostWords(size), most);
}

// Checks the exact key order: size, gridsize and freeform, then the seven filled rows, the seven
// direction rows, number_of_words, word and clue pairs interleaved, and finally the phrase keys.
// It also checks each value's kind: number_of_words is an integer, but number_input_lengths is a
// string.
void tst_CrosswordDocument::keysInOrderAndOfTheirKinds()
{
    makeCrossword();
    const PlistDictRef dict = CrosswordDocument::buildDocument();
    QStringList expected{"size", "gridsize", "freeform"};
    for (int i = 1; i <= 7; ++i)
        expected << QStringLiteral("filled_row%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        expected << QStringLiteral("direction_row%1").arg(i);
    expected << QStringLiteral("number_of_words");
    // Subtracts the index-0 placeholder.
    const int words = int(Globals::the_words.size() - 1);
    QVERIFY(words > 2);
    for (int i = 1; i <= words; ++i)
        expected << QStringLiteral("word_%1").arg(i) << QStringLiteral("clue_%1").arg(i);
    expected << "number_input_lengths"
             << "input_word1"
             << "input_length1"
             << "input_full_word1";
    QCOMPARE(dict->keys(), expected);

    QCOMPARE(dict->value("size"), PlistValue(7));
    QCOMPARE(dict->value("gridsize"), PlistValue(30));
    QCOMPARE(dict->value("freeform"), PlistValue(false));
    // For the row "cat#sun" only column 4 is a block, and a block is written as '1'.
    QCOMPARE(dict->value("filled_row1"), PlistValue("0001000"));
    QCOMPARE(dict->value("filled_row4"), PlistValue("1111111"));
    QCOMPARE(dict->value("direction_row1"), PlistValue("3100311"));
    QCOMPARE(dict->value("number_of_words"), PlistValue(words));
    // Down slots come first, so word 1 is the left column's c, a, r read down the first three
    // rows.
    QCOMPARE(dict->value("word_1"), PlistValue("car"));
    QCOMPARE(dict->value("clue_1"), PlistValue("Clue & <1>\r2nd line"));
    QCOMPARE(dict->value("number_input_lengths"), PlistValue("1"));
    QCOMPARE(dict->value("input_word1"), PlistValue("cat"));
    QCOMPARE(dict->value("input_length1"), PlistValue("3"));
    QCOMPARE(dict->value("input_full_word1"), PlistValue("cat"));
}

// Compares the written text itself: the XML header and DOCTYPE, tab indentation, integers, and
// <false/> for the flag. Within the clue, &, < and > become entities and \r becomes &#13;.
void tst_CrosswordDocument::fileHoldsTheKindsAsWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kinds.tvd"));
    makeCrossword();
    QVERIFY(CrosswordDocument::write(CrosswordDocument::buildDocument(), path));
    const QByteArray text = TestFiles::readFile(path).value_or(QByteArray());
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist"));
    QVERIFY(text.contains("\t<key>size</key>\n\t<integer>7</integer>\n\t<key>gridsize</key>\n"
                          "\t<integer>30</integer>\n\t<key>freeform</key>\n\t<false/>\n"));
    QVERIFY(text.contains("\t<key>number_input_lengths</key>\n\t<string>1</string>\n"));
    QVERIFY(text.contains("<string>Clue &amp; &lt;1&gt;&#13;2nd line</string>"));
}

// With get_words never run there are no words, so no word_, clue_ or input_ key is written at all.
// Reading back still gives lists holding only the index-0 placeholder.
void tst_CrosswordDocument::emptyCrossword()
{
    GridPicture::load(GridPicture::uniform(9, '.'));
    Globals::input_word_lengths = {in_wrd_lens()};
    const PlistDictRef dict = CrosswordDocument::buildDocument();
    QCOMPARE(dict->value("number_of_words"), PlistValue(0));
    QCOMPARE(dict->value("number_input_lengths"), PlistValue("0"));
    for (const QString &key : dict->keys())
        QVERIFY2(!key.startsWith("word_") && !key.startsWith("clue_") && !key.startsWith("input_"),
                 qPrintable(key));
    const auto content = CrosswordDocument::fromDictionary(*dict);
    QVERIFY(content);
    QCOMPARE(content->words, QStringList{QString()});
    QCOMPARE(content->clues, QStringList{QString()});
    QCOMPARE(content->phrases.size(), 1);
}

// buildDocument prunes the model's phrase list as well as the document. Here "gone" and "erased"
// go, "CAR" and "sun" stay with their own spelling, and the survivors are numbered from 1, so
// there is no input_word3.
void tst_CrosswordDocument::pruningPhrases()
{
    makeCrossword();
    Globals::input_word_lengths = {
        in_wrd_lens(),
        phrase("gone", "4", "gone"),
        phrase("CAR", "3", "car"),
        phrase("erased", "3,3", "era sed"),
        phrase("sun", "3", "sun"),
    };
    const PlistDictRef dict = CrosswordDocument::buildDocument();
    const QList<in_wrd_lens> kept{in_wrd_lens(), phrase("CAR", "3", "car"), phrase("sun", "3", "sun")};
    QCOMPARE(Globals::input_word_lengths, kept);
    QCOMPARE(dict->value("number_input_lengths"), PlistValue("2"));
    QCOMPARE(dict->value("input_word1"), PlistValue("CAR"));
    QCOMPARE(dict->value("input_word2"), PlistValue("sun"));
    QVERIFY(!dict->contains("input_word3"));
}

void tst_CrosswordDocument::roundTripThroughAFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("round trip.tvd"));
    makeCrossword();
    Globals::input_word_lengths.append(phrase("sun", "3", "s un"));
    QVERIFY(CrosswordDocument::write(CrosswordDocument::buildDocument(), path));
    // The snapshot is taken after write because buildDocument may already have pruned the phrase
    // list.
    const Globals::BlockGrid blocks = Globals::filled;
    const Globals::IntegerGrid directions = Globals::direction;
    const QStringList words = Globals::the_words;
    const QStringList clues = Globals::the_clues;
    const QList<in_wrd_lens> phrases = Globals::input_word_lengths;

    Globals::reset();
    // An all-block 21 x 21 grid stands in the model, so the comparisons only pass if applyToModel
    // replaces everything with the file's 7 x 7 content.
    GridPicture::load(GridPicture::uniform(21, '#'));
    const auto content = CrosswordDocument::read(path);
    QVERIFY(content);
    CrosswordDocument::applyToModel(*content);
    QCOMPARE(Globals::CW_Size, 7);
    QCOMPARE(Globals::CW_Grid_Size, 30);
    QCOMPARE(Globals::filled, blocks);
    QCOMPARE(Globals::direction, directions);
    QCOMPARE(Globals::the_words, words);
    QCOMPARE(Globals::the_clues, clues);
    QCOMPARE(Globals::input_word_lengths, phrases);
    QVERIFY(!Globals::freeform);
    // The numbered state is not carried through the file, so a freshly read crossword is not
    // numbered.
    QVERIFY(!Globals::crossword_numbered);
}

// The limit rows sit on both sides of PlistLimits::textCharacters, and the first row is far below
// it.
void tst_CrosswordDocument::longestClues_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("the most the clue list's field takes") << 32767;
    QTest::newRow("the most a document holds") << int(PlistLimits::textCharacters);
    QTest::newRow("one more than a document holds") << int(PlistLimits::textCharacters + 1);
}

void tst_CrosswordDocument::longestClues()
{
    QFETCH(int, length);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long clue.tvd"));
    makeCrossword();
    // Characters that the file escapes count once, as the clue holds them.
    const QString clue = QStringLiteral("Clue & <b>\r\u00e9").repeated(length / 11 + 1).left(length);
    Globals::the_clues[1] = clue;
    const QStringList clues = Globals::the_clues;
    const bool held = length <= PlistLimits::textCharacters;

    // Save never writes a document that Open refuses.
    QString refusal;
    // On refusal, write reports "it would not open again: " followed by Open's own reason, and it
    // creates no file.
    QCOMPARE(CrosswordDocument::write(CrosswordDocument::buildDocument(), path, &refusal), held);
    if (!held) {
        QCOMPARE(refusal,
                 QStringLiteral("it would not open again: holds a text of more than 1048576 characters"));
        QVERIFY(!QFile::exists(path));
        // To test Open on the too-long clue anyway, the document is exported and written directly,
        // without write's check.
        QVERIFY(TestFiles::writeFile(
            path, XMLDictionary::ExportXMLString(CrosswordDocument::buildDocument(), true)));
    }
    Globals::reset();
    QString reason;
    const auto content = CrosswordDocument::read(path, &reason);
    QCOMPARE(content.has_value(), held);
    if (held)
        QCOMPARE(content->clues, clues);
    else
        QCOMPARE(reason, QStringLiteral("holds a text of more than 1048576 characters"));
}

// width is the number of bytes the file takes per character: 3 for U+4E2D in UTF-8, and 4 for '<',
// which is written as &lt;.
void tst_CrosswordDocument::documentsAtTheSizeLimit_data()
{
    QTest::addColumn<int>("clueCount");
    QTest::addColumn<QChar>("fill");
    QTest::addColumn<int>("width");   // the bytes the file takes for the character
    QTest::addColumn<qint64>("size"); // the file's size to build; 0: every clue 32,767 of the character
    const qint64 limit = BoundedFile::documentLimit;
    const QChar cjk(0x4E2D);
    QTest::newRow("exactly the limit") << 726 << cjk << 3 << limit;
    QTest::newRow("one byte more") << 726 << cjk << 3 << limit + 1;
    // A size of 0 makes every clue full length: 520 × 32767 × 4 = 68,155,360 bytes before the rest
    // of the document, already over 67,108,864.
    QTest::newRow("520 clues of 32,767 '<'") << 520 << QChar(QLatin1Char('<')) << 4 << qint64(0);
    // 726 × 32767 × 3 = 71,366,526 bytes of clues, so this row is refused as well.
    QTest::newRow("726 clues of 32,767 CJK characters") << 726 << cjk << 3 << qint64(0);
}

// Escaping and UTF-8 make a document larger than its clues: Save never writes one that Open refuses for
// its size, says why with the size, and leaves the old document as it was.
void tst_CrosswordDocument::documentsAtTheSizeLimit()
{
    QFETCH(int, clueCount);
    QFETCH(QChar, fill);
    QFETCH(int, width);
    QFETCH(qint64, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.tvd"));
    makeCrossword();
    // A small document is written first so the test can show that a refused save leaves its bytes
    // untouched.
    QVERIFY(CrosswordDocument::write(CrosswordDocument::buildDocument(), path));
    const std::optional<QByteArray> before = TestFiles::readFile(path);
    QVERIFY(before);

    // A 33 x 33 crossword with as many words as its document takes, clues at most as long as the clue
    // list's field holds them.
    constexpr qsizetype longestClue = 32767;
    Globals::reset();
    Globals::CW_Size = 33;
    Globals::CW_Grid_Size = CrosswordDocument::cellSizeFor(33);
    Globals::the_words = {QString()};
    for (int i = 1; i <= clueCount; ++i)
        Globals::the_words.append(QStringLiteral("WORD%1").arg(i));
    Globals::the_clues = QStringList(clueCount + 1, QString());
    // The byte size of the document with every clue empty. Filling size - empty bytes of clues
    // makes the whole file exactly size bytes.
    const qint64 empty = XMLDictionary::ExportXMLString(CrosswordDocument::buildDocument(), true).size();
    const QStringList clues = size > 0
                                  ? SizedTexts::filling(size - empty, clueCount, longestClue, fill, width)
                                  : QStringList(clueCount, QString(longestClue, fill));
    QCOMPARE(clues.size(), clueCount);
    Globals::the_clues = QStringList{QString()} + clues;
    // The predicted file size: the requested size, or the empty document plus every character
    // times its width.
    const qint64 bytes = size > 0 ? size : empty + qint64(clueCount) * longestClue * width;

    QString reason;
    const bool held = bytes <= BoundedFile::documentLimit;
    QCOMPARE(CrosswordDocument::write(CrosswordDocument::buildDocument(), path, &reason), held);
    if (held) {
        // The written size must equal the prediction to the byte, so escaping and UTF-8 are
        // counted exactly as the file holds them.
        QCOMPARE(QFileInfo(path).size(), bytes);
        Globals::reset();
        QVERIFY(CrosswordDocument::open(path, &reason));
        QVERIFY(Globals::the_clues.mid(1) == clues);
        return;
    }
    // The byte count is shown with English digit grouping, matching the fixed limit in the
    // message.
    QCOMPARE(reason, QStringLiteral("too large: %1 bytes, more than the 67,108,864 a document may have")
                         .arg(QLocale(QLocale::English).toString(bytes)));
    QVERIFY(TestFiles::readFile(path) == before);
    // No temporary or partial file is left beside the old document.
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("large.tvd")});
}

void tst_CrosswordDocument::missingKeysTakeDefaults()
{
    // A dictionary with no crossword keys still reads. It gets size 15, cell size 30, an all-white
    // grid, no words and just the phrase placeholder.
    const auto content = readText(QStringLiteral("<key>title</key><string>not a crossword</string>"));
    QVERIFY(content);
    QCOMPARE(content->size, 15);
    QCOMPARE(content->gridSize, 30);
    QVERIFY(!content->freeform);
    QCOMPARE(blockRows(*content), GridPicture::uniform(15, '.'));
    QCOMPARE(directionRows(*content), GridPicture::uniform(15, '0'));
    QCOMPARE(content->words, QStringList{QString()});
    QCOMPARE(content->phrases.size(), 1);

    // number_of_words 2 gives words and clues of three entries each, the index-0 placeholder plus
    // two, with the missing ones empty. A phrase lacking its word and full word gets empty
    // strings.
    const auto some = readText(QStringLiteral("<key>size</key><integer>7</integer>"
                                              "<key>number_of_words</key><integer>2</integer>"
                                              "<key>word_1</key><string>cat</string>"
                                              "<key>clue_2</key><string>A pet</string>"
                                              "<key>number_input_lengths</key><string>1</string>"
                                              "<key>input_length1</key><string>3</string>"));
    QVERIFY(some);
    QCOMPARE(some->words, (QStringList{QString(), "cat", QString()}));
    QCOMPARE(some->clues, (QStringList{QString(), QString(), "A pet"}));
    QCOMPARE(some->phrases, (QList<in_wrd_lens>{in_wrd_lens(), phrase(QString(), "3", QString())}));
}

void tst_CrosswordDocument::missingRowsOfALargerGrid()
{
    // Rows a document leaves out come back white and with direction 0, for all 21 rows.
    const auto content = readText(QStringLiteral("<key>size</key><integer>21</integer>"));
    QVERIFY(content);
    QCOMPARE(blockRows(*content), GridPicture::uniform(21, '.'));
    QCOMPARE(directionRows(*content), GridPicture::uniform(21, '0'));
}

// Only '1' makes a block: in "1x 2#1T" even '#' is white. Short rows are padded with white and 0,
// long rows are cut to the size, and non-digits in directions become 0 while digits such as 9
// stay.
void tst_CrosswordDocument::rowTexts_data()
{
    QTest::addColumn<QString>("blocks");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<QString>("expectedBlocks");
    QTest::addColumn<QString>("expectedDirections");
    QTest::newRow("exact") << "1010101"
                           << "3210000"
                           << "#.#.#.#"
                           << "3210000";
    QTest::newRow("short rows") << "11"
                                << "32"
                                << "##....."
                                << "3200000";
    QTest::newRow("long rows") << "1111111111"
                               << "1111111111"
                               << "#######"
                               << "1111111";
    QTest::newRow("other characters") << "1x 2#1T"
                                      << "3a-9 .2"
                                      << "#....#."
                                      << "3009002";
    QTest::newRow("empty") << ""
                           << ""
                           << "......."
                           << "0000000";
}

void tst_CrosswordDocument::rowTexts()
{
    QFETCH(QString, blocks);
    QFETCH(QString, directions);
    QFETCH(QString, expectedBlocks);
    QFETCH(QString, expectedDirections);
    const auto content = readText(QStringLiteral("<key>size</key><integer>7</integer>"
                                                 "<key>filled_row3</key><string>%1</string>"
                                                 "<key>direction_row3</key><string>%2</string>")
                                      .arg(blocks, directions));
    QVERIFY(content);
    QCOMPARE(blockRows(*content).at(2), expectedBlocks);
    QCOMPARE(directionRows(*content).at(2), expectedDirections);
    // Row 2 stays white, so row 3's text does not spill into a neighbouring row.
    QCOMPARE(blockRows(*content).at(1), QStringLiteral("......."));
}

// The cell size follows only from the size, never from the written gridsize. Size 23 with 22
// written gives 30, and 33 with -4000 gives 22.
void tst_CrosswordDocument::cellSizeFollowsTheSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("gridsize");
    QTest::addColumn<int>("cell");
    QTest::newRow("small grid, large cells written") << 23 << "<integer>30</integer>" << 30;
    QTest::newRow("small grid, small cells written") << 23 << "<integer>22</integer>" << 30;
    QTest::newRow("large grid, large cells written") << 25 << "<integer>30</integer>" << 22;
    QTest::newRow("large grid, absurd cells written") << 33 << "<integer>-4000</integer>" << 22;
    QTest::newRow("no cell size") << 15 << "" << 30;
}

void tst_CrosswordDocument::cellSizeFollowsTheSize()
{
    QFETCH(int, size);
    QFETCH(QString, gridsize);
    QFETCH(int, cell);
    QString entries = QStringLiteral("<key>size</key><integer>%1</integer>").arg(size);
    if (!gridsize.isEmpty())
        entries += QStringLiteral("<key>gridsize</key>") + gridsize;
    const auto content = readText(entries);
    QVERIFY(content);
    QCOMPARE(content->gridSize, cell);
}

// Refused are sizes that are not odd within 7..33 or not integers, word counts above mostWords or
// below zero, and phrase counts above the limit for size 7 or below zero.
void tst_CrosswordDocument::refusedDocuments_data()
{
    QTest::addColumn<QString>("entries");
    QTest::newRow("size 0") << "<key>size</key><integer>0</integer>";
    QTest::newRow("negative size") << "<key>size</key><integer>-15</integer>";
    QTest::newRow("even size") << "<key>size</key><integer>16</integer>";
    QTest::newRow("size 5") << "<key>size</key><integer>5</integer>";
    QTest::newRow("size 35") << "<key>size</key><integer>35</integer>";
    QTest::newRow("huge size") << "<key>size</key><integer>2147483647</integer>";
    QTest::newRow("size as a word") << "<key>size</key><string>fifteen</string>";
    QTest::newRow("too many words")
        << "<key>size</key><integer>7</integer><key>number_of_words</key><integer>29</integer>";
    QTest::newRow("negative words") << "<key>number_of_words</key><integer>-1</integer>";
    // With no size key, the default 15 applies, whose word limit is 150.
    QTest::newRow("billions of words") << "<key>number_of_words</key><integer>2000000000</integer>";
    QTest::newRow("too many phrases")
        << "<key>size</key><integer>7</integer><key>number_input_lengths</key><string>29</string>";
    QTest::newRow("negative phrases") << "<key>number_input_lengths</key><string>-3</string>";
}

void tst_CrosswordDocument::refusedDocuments()
{
    QFETCH(QString, entries);
    QVERIFY(!readText(entries));
}

// Empty bytes, plain text, truncated XML, and a DOCTYPE declaring an external entity that a word
// uses.
void tst_CrosswordDocument::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("size 15\n");
    QTest::newRow("broken xml") << QByteArray(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>size");
    QTest::newRow("external entity") << QByteArray(
        "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM "
        "\"file:///etc/passwd\">]><plist version=\"1.0\"><dict>"
        "<key>word_1</key><string>&x;</string></dict></plist>");
}

void tst_CrosswordDocument::unreadableFiles()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.tvd"));
    QVERIFY(TestFiles::writeFile(path, bytes));
    QVERIFY(!CrosswordDocument::read(path));
    // A missing file, a directory and an empty path are refused the same way as bad content.
    QVERIFY(!CrosswordDocument::read(dir.filePath(QStringLiteral("absent.tvd"))));
    QVERIFY(!CrosswordDocument::read(dir.path()));
    QVERIFY(!CrosswordDocument::read(QString()));
}

// Values of the wrong kind are ignored: a dictionary as freeform leaves it false, and an array as
// a row leaves it white. Rows 0 and 34 lie outside 1..33, and word_727 lies beyond
// number_of_words, so they are ignored too. A 100,000-character word is kept whole, but phrase
// fields are cut to their fixed widths.
void tst_CrosswordDocument::hostileValuesStayInTheirFields()
{
    const QString longText(100000, QLatin1Char('x'));
    const auto content = readText(QStringLiteral("<key>size</key><integer>33</integer>"
                                                 "<key>freeform</key><dict><key>a</key><true/></dict>"
                                                 "<key>filled_row1</key><array><string>1111</string></array>"
                                                 "<key>filled_row34</key><string>1111</string>"
                                                 "<key>filled_row0</key><string>1111</string>"
                                                 "<key>number_of_words</key><integer>726</integer>"
                                                 "<key>word_1</key><string>%1</string>"
                                                 "<key>word_727</key><string>beyond</string>"
                                                 "<key>number_input_lengths</key><string>1</string>"
                                                 "<key>input_word1</key><string>%1</string>"
                                                 "<key>input_length1</key><string>%1</string>"
                                                 "<key>input_full_word1</key><string>%1</string>")
                                      .arg(longText));
    QVERIFY(content);
    QVERIFY(!content->freeform);
    QCOMPARE(blockRows(*content), GridPicture::uniform(33, '.'));
    QCOMPARE(content->words.size(), 727);
    QCOMPARE(content->words.at(1), longText);
    QCOMPARE(content->phrases.at(1).word().size(), in_wrd_lens::wordWidth);
    QCOMPARE(content->phrases.at(1).length().size(), in_wrd_lens::lengthWidth);

    // The model takes it without writing past its grids, and the letter grid keeps the words in their
    // slots.
    CrosswordDocument::applyToModel(*content);
    // These grid routines run on the 33 x 33 model holding the 100,000-character word.
    gridMethods::clear_words_array();
    gridMethods::set_word_array();
    gridMethods::fill_word_grid();
    QCOMPARE(Globals::CW_Size, 33);
    // Index 34 is just past the 33 rows and columns, where the border ring sits, so it must be
    // filled.
    QVERIFY(Globals::filled(34, 34));
}

void tst_CrosswordDocument::applyClearsTheOldGrid()
{
    // The old model is a numbered all-block 33 x 33 grid, with stray values in the numbers and
    // across-length grids.
    GridPicture::load(GridPicture::uniform(33, '#'));
    gridMethods::number_the_grid();
    Globals::numbers(2, 2) = 9;
    Globals::length_across_word_grid(3, 3) = 4;
    const auto content = readText(QStringLiteral("<key>size</key><integer>7</integer>"
                                                 "<key>filled_row1</key><string>1000001</string>"));
    QVERIFY(content);
    CrosswordDocument::applyToModel(*content);
    // Row 1's "1000001" gives blocks at both ends, and every row the document leaves out is white.
    QCOMPARE(GridPicture::blocks(),
             (QStringList{"#.....#", ".......", ".......", ".......", ".......", ".......", "......."}));
    // The border ring of the new size, white beyond it.
    QVERIFY(Globals::filled(0, 3) && Globals::filled(8, 3) && Globals::filled(3, 8));
    // Cells beyond the 7 x 7 grid and its ring, which were blocks in the old grid, are now white.
    QVERIFY(!Globals::filled(9, 9) && !Globals::filled(20, 20));
    // Numbers and lengths from the old grid are cleared to 0, and the new grid is not yet
    // numbered.
    QCOMPARE(Globals::numbers(2, 2), 0);
    QCOMPARE(Globals::length_across_word_grid(3, 3), 0);
    QVERIFY(!Globals::crossword_numbered);
}

QTEST_GUILESS_MAIN(tst_CrosswordDocument)
#include "tst_crossword_document.moc"

/*
 * Tests the word-list order and the word rules with Qt's data-driven tests: each slot's _data twin
 * adds named rows, and the slot fetches one row at a time and compares. List lookups read their
 * rows through rowsOf. The text lookups (sortedLines, orderedPrefix, lineLowerBound, lineOf) are
 * checked against the list results or against a list sort of the same lines, so the two forms must
 * agree. The rule rows run a typed field through wordOf and then check, and the alert rows check
 * the message and explanation given for each refusal and list.
 */
#include "dictionaries/WordOrder.h"
#include "dictionaries/WordRules.h"
#include "framework/MacRomanText.h"

#include <QtTest>

// The sorted order of the word lists, its lookups, and the rules a typed word passes.
class TestWordOrder : public QObject
{
    Q_OBJECT

private slots:
    void sort_data();
    void sort();
    void sortedLines_data();
    void sortedLines();
    void insertIndex_data();
    void insertIndex();
    void contains_data();
    void contains();
    void firstBeginning_data();
    void firstBeginning();
    void textLookups_data();
    void textLookups();
    void rules_data();
    void rules();
    void alerts_data();
    void alerts();
};

namespace {

// Builds the row accessor that WordOrder's lookups take. The lambda captures the list by
// reference, so it is valid only while that list lives. That holds here because each test passes
// it straight into a single call.
WordOrder::RowText rowsOf(const QStringList &list)
{
    return [&list](int row) { return list.at(row); };
}

} // namespace

void TestWordOrder::sort_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("sorted");
    // The three spellings of apple compare equal and come out in their input order, so the sort is
    // stable; "Apple" leads only because it came first.
    QTest::newRow("letter case ignored, equal ones in order")
        << QStringList{"pear", "Apple", "apple", "APPLE", "banana"}
        << QStringList{"Apple", "apple", "APPLE", "banana", "pear"};
    QTest::newRow("empty word first") << QStringList{"b", "", "a"} << QStringList{"", "a", "b"};
    QTest::newRow("prefix before longer") << QStringList{"apples", "apple"} << QStringList{"apple", "apples"};
    QTest::newRow("already sorted") << QStringList{"a", "b"} << QStringList{"a", "b"};
    QTest::newRow("a word appended out of order")
        << QStringList{"bear", "cat", "dog", "ant"} << QStringList{"ant", "bear", "cat", "dog"};
    // "pear" sits between the first apple and its case variants, yet after sorting the variants
    // still follow the first apple in their input order.
    QTest::newRow("equal ones on both sides of the first word out of order")
        << QStringList{"apple", "pear", "Apple", "APPLE", "banana"}
        << QStringList{"apple", "Apple", "APPLE", "banana", "pear"};
    // The expected order puts each accented word after "zoo", so these letters do not sort beside
    // their unaccented forms. "àla" and "ÀLA" count as equal and keep their order.
    QTest::newRow("letters beyond ASCII") << QStringList{"\u00dcber", "zoo", "\u00e0la", "Angle", "\u00c0LA"}
                                          << QStringList{"Angle", "zoo", "\u00e0la", "\u00c0LA", "\u00dcber"};
}

void TestWordOrder::sort()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, sorted);
    WordOrder::sort(words);
    QCOMPARE(words, sorted);
}

void TestWordOrder::sortedLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("textIsRows");
    QTest::addColumn<int>("ordered"); // the length of the beginning in order, a CR alone after each line
    // Each line ends in a lone CR, so the whole text, 6 + 5 + 4 = 15 characters, is the ordered
    // beginning, and textIsRows holds.
    QTest::newRow("in order, a CR after each")
        << "apple\rbear\rcat\r" << QStringList{"apple", "bear", "cat"} << true << 15;
    QTest::newRow("empty text") << "" << QStringList{} << true << 0;
    // A line ending in LF, or in CR LF below, does not end with a CR alone. So the ordered
    // beginning is 0 even though the words are in order.
    QTest::newRow("LF ends") << "apple\nbear\n" << QStringList{"apple", "bear"} << false << 0;
    QTest::newRow("CR LF ends") << "apple\r\nbear\r\n" << QStringList{"apple", "bear"} << false << 0;
    // Only "apple\r", 6 characters, counts; the LF after "bear" ends the ordered beginning.
    QTest::newRow("mixed ends") << "apple\rbear\ncat\r\ndog\r" << QStringList{"apple", "bear", "cat", "dog"}
                                << false << 6;
    // "bear" lacks its CR, so only "apple\r" counts, and the text is not exactly its rows.
    QTest::newRow("last line without its end") << "apple\rbear" << QStringList{"apple", "bear"} << false << 6;
    QTest::newRow("a word appended out of order")
        << "bear\rcat\rdog\rant\r" << QStringList{"ant", "bear", "cat", "dog"} << false << 13;
    // "apple\rpear\r" is 11 characters; "Apple" after "pear" is out of order and stops the count
    // there.
    QTest::newRow("case variants keep the text's order")
        << "apple\rpear\rApple\rAPPLE\r" << QStringList{"apple", "Apple", "APPLE", "pear"} << false << 11;
    // Case variants in their input order count as in order, so all 6 + 6 + 5 = 17 characters are
    // the ordered beginning.
    QTest::newRow("case variants in order")
        << "apple\rApple\rpear\r" << QStringList{"apple", "Apple", "pear"} << true << 17;
    // "\r\r" makes an empty line after "bear", and "\r\n\r" ends "cat" and then one more empty
    // line. The first empty line falls behind "bear", leaving 5.
    QTest::newRow("empty lines sort first")
        << "bear\r\rcat\r\n\r" << QStringList{"", "", "bear", "cat"} << false << 5;
    // "angle" sorts before "Über", so only "Über\r", 5 characters, is in order.
    QTest::newRow("letters beyond ASCII")
        << "\u00dcber\rangle\r\u00e0la\r" << QStringList{"angle", "\u00e0la", "\u00dcber"} << false << 5;
    QTest::newRow("letters beyond ASCII, in order")
        << "angle\r\u00e0la\r\u00dcber\r" << QStringList{"angle", "\u00e0la", "\u00dcber"} << true << 15;
    // Many lines in order with a few behind them, as words appended to a sorted list leave them.
    QStringList many;
    // The zero-padded numbers make w000 to w299 sort in numeric order. Each appended list starts
    // with a word that sorts before w299, so the ordered beginning is exactly inOrder. The
    // expected rows come from WordOrder::sort itself, which checks sortedLines against the list
    // sort on a long input.
    for (int i = 0; i < 300; ++i)
        many.append(QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')));
    const QString inOrder = many.join(QLatin1Char('\r')) + QLatin1Char('\r');
    for (const QStringList &behind : {QStringList{"W010", "w010", "a", "zz", "w0335", "W010"},
                                      QStringList{"a"}, QStringList{"w000", "zz", "w299", "w2990"}}) {
        QStringList rows = many + behind;
        WordOrder::sort(rows);
        QTest::newRow(qPrintable("many in order, then " + behind.join(QLatin1Char(' '))))
            << inOrder + behind.join(QLatin1Char('\r')) + QLatin1Char('\r') << rows << false
            << int(inOrder.size());
    }
}

// The lines of a text in the lists' order are the lines read one by one and sorted as a list is.
void TestWordOrder::sortedLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QFETCH(bool, textIsRows);
    QFETCH(int, ordered);
    // isRows starts at the opposite of the expected value, so the compare after the call proves
    // that sortedLines wrote it rather than leaving it alone.
    bool isRows = !textIsRows;
    QCOMPARE(WordOrder::sortedLines(text, &isRows).toStringList(), rows);
    QCOMPARE(isRows, textIsRows);
    // MacRomanText::splitLines reads the same text line by line, apart from WordOrder, so the rows
    // are also checked against a plain list sort.
    QStringList listed = MacRomanText::splitLines(text);
    WordOrder::sort(listed);
    QCOMPARE(listed, rows);
    QCOMPARE(WordOrder::orderedPrefix(text), qsizetype(ordered));
    // The sort finds the same beginning in order on its own walk through the lines.
    qsizetype found = -1;
    // The flag pointer is null here, so sortedLines must accept its absence while still reporting
    // the ordered beginning through the third argument.
    QCOMPARE(WordOrder::sortedLines(text, nullptr, &found).toStringList(), rows);
    QCOMPARE(found, qsizetype(ordered));
}

void TestWordOrder::insertIndex_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("index");
    const QStringList list{"bear", "cat", "dog", "emu"};
    QTest::newRow("empty list") << QStringList{} << "cat" << 0;
    QTest::newRow("before the first row") << list << "ant" << 0;
    QTest::newRow("after the last row") << list << "fox" << 4;
    QTest::newRow("between rows 0 and 1") << list << "bee" << 1;
    QTest::newRow("between rows 2 and 3") << list << "eel" << 3;
    // "Cow" sorts as "cow", between "cat" at 1 and "dog" at 2, which gives 2.
    QTest::newRow("capitals sort as small letters") << list << "Cow" << 2;
    // A word equal to a row, in any letter case, gives 0 here, not the row's place, 2.
    QTest::newRow("equal to a row") << list << "dog" << 0;
    QTest::newRow("equal in other case") << list << "DOG" << 0;
}

void TestWordOrder::insertIndex()
{
    QFETCH(QStringList, list);
    QFETCH(QString, word);
    QFETCH(int, index);
    QCOMPARE(WordOrder::insertIndex(word, int(list.size()), rowsOf(list)), index);
}

void TestWordOrder::contains_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("found");
    QTest::newRow("first") << "ant" << true;
    QTest::newRow("last") << "zebu" << true;
    QTest::newRow("other case") << "BEE" << true;
    // Only whole rows match: "be" and "bees" are not found although "bee" is present. Case is
    // ignored, as the "BEE" row shows.
    QTest::newRow("prefix of a row") << "be" << false;
    QTest::newRow("longer than a row") << "bees" << false;
    QTest::newRow("after every row") << "zzz" << false;
}

void TestWordOrder::contains()
{
    QFETCH(QString, word);
    QFETCH(bool, found);
    const QStringList list{"ant", "bee", "cat", "zebu"};
    QCOMPARE(WordOrder::contains(word, int(list.size()), rowsOf(list)), found);
}

void TestWordOrder::firstBeginning_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    const QStringList list{"ant", "apple", "applet", "apply", "bear"};
    // The result is the first row that begins with the text, ignoring case: "app" begins "apple",
    // "applet" and "apply", and the first of these is row 1.
    QTest::newRow("app") << list << "app" << 1;
    QTest::newRow("APP in capitals") << list << "APP" << 1;
    QTest::newRow("whole word") << list << "apply" << 3;
    // "apples" is longer than "apple", so no row begins with it.
    QTest::newRow("longer than every word it continues") << QStringList{"apple", "bear"} << "apples" << -1;
    QTest::newRow("between words") << list << "ao" << -1;
    QTest::newRow("after the last") << list << "zoo" << -1;
    // Every row begins with the empty text, so row 0 is found; an empty list has no row and gives
    // -1 below.
    QTest::newRow("empty text finds row 0") << list << "" << 0;
    QTest::newRow("empty list") << QStringList{} << "a" << -1;
    QTest::newRow("empty list, empty text") << QStringList{} << "" << -1;
}

void TestWordOrder::firstBeginning()
{
    QFETCH(QStringList, list);
    QFETCH(QString, text);
    QFETCH(int, row);
    QCOMPARE(WordOrder::firstBeginning(text, int(list.size()), rowsOf(list)), row);
}

void TestWordOrder::textLookups_data()
{
    QTest::addColumn<QString>("word");
    // Each word names its own row. The words include letters beyond ASCII, case variants of rows,
    // and words that sort before, between and after the list's rows.
    for (const char *word : {"", "a", "apple", "Apple", "APPLE", "applf", "b", "caf\u00e9", "CAF\u00c9",
                             "cafe", "\u00fcber", "\u00dcBER", "zz", "\u00ff", "\u2260", "s\u00f8"})
        QTest::newRow(word) << QString::fromUtf8(word);
}

// The lookups in a text agree with the lookups in the list of its lines, on a list with MacRoman
// letters, duplicates and case variants.
void TestWordOrder::textLookups()
{
    QFETCH(QString, word);
    // The literal is split on CR with empty parts skipped and then sorted. Joining it back with a
    // CR after every line makes text the list in sorted order, one CR per line.
    QStringList list = QString::fromUtf8("apple\rApple\rapple\rAPPLE\rapplesauce\rbanana\rcaf\u00e9\r"
                                         "Caf\u00e9\rcafe\rcar\rs\u00f8\r\u00fcber\r\u00dcber\ry\u00e9\r"
                                         "\u2260\r\u00ff\r")
                           .split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    WordOrder::sort(list);
    const QString text = list.join(QLatin1Char('\r')) + QLatin1Char('\r');
    // The expected offset is the sum of length + 1 over the rows before the lower bound. With rows
    // of lengths 5, 5 and 10 ahead of it, that is 6 + 6 + 11 = 23.
    const int row = WordOrder::lowerBound(word, int(list.size()), rowsOf(list));
    qsizetype offset = 0;
    for (int i = 0; i < row; ++i)
        offset += list.at(i).size() + 1;
    QCOMPARE(WordOrder::lineLowerBound(text, word), offset);
    // indexOf matches exact case, so lineOf must find the line spelled exactly as given. For
    // "Apple", the lower bound lands on the "apple" row while lineOf's line is the "Apple" row 6
    // characters later.
    const int exact = int(list.indexOf(word));
    qsizetype exactOffset = -1;
    if (exact >= 0) {
        exactOffset = 0;
        for (int i = 0; i < exact; ++i)
            exactOffset += list.at(i).size() + 1;
    }
    QCOMPARE(WordOrder::lineOf(text, word), exactOffset);
    // An empty text has no lines: the lower bound is offset 0 and lineOf finds no line.
    QCOMPARE(WordOrder::lineLowerBound(QString(), word), qsizetype(0));
    QCOMPARE(WordOrder::lineOf(QString(), word), qsizetype(-1));
}

void TestWordOrder::rules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("refusal");
    using R = WordRules::Refusal;
    // wordOf trims the blanks around the field and lowers the case; check then judges the trimmed
    // word, not the field.
    QTest::newRow("blanks around, capitals") << "  Apple " << false << "apple" << int(R::None);
    QTest::newRow("blanks only") << "   " << false << "" << int(R::Empty);
    QTest::newRow("two letters") << "ab" << false << "ab" << int(R::TooShort);
    QTest::newRow("two letters in blanks") << " ab  " << false << "ab" << int(R::TooShort);
    QTest::newRow("three letters") << "abc" << false << "abc" << int(R::None);
    // "a c" is three characters long, so the inner space refuses it, not the length.
    QTest::newRow("space in the middle") << "a c" << false << "a c" << int(R::Space);
    // Duplicate comes only from the inList flag passed to check; wordOf lowers "APPLE" first.
    QTest::newRow("duplicate") << "APPLE" << true << "apple" << int(R::Duplicate);
    QTest::newRow("empty-cell marker") << "a.b" << false << "a.b" << int(R::Marker);
    QTest::newRow("block marker") << "a@b" << false << "a@b" << int(R::Marker);
    // A tab gets the same refusal as a character with no MacRoman form.
    QTest::newRow("control character") << "ab\tc" << false << "ab\tc" << int(R::Unencodable);
    QTest::newRow("no MacRoman form")
        << QString::fromUtf8("snow☃") << false << QString::fromUtf8("snow☃") << int(R::Unencodable);
    // An accented letter that MacRoman holds passes, and wordOf lowers it too.
    QTest::newRow("MacRoman letter") << QString::fromUtf8("Café") << false << QString::fromUtf8("café")
                                     << int(R::None);
    QTest::newRow("digits, hyphen, apostrophe") << "o'er-2" << false << "o'er-2" << int(R::None);
}

void TestWordOrder::rules()
{
    QFETCH(QString, field);
    QFETCH(bool, inList);
    QFETCH(QString, word);
    QFETCH(int, refusal);
    QCOMPARE(WordRules::wordOf(field), word);
    // The refusal is compared as an int so that QCOMPARE can compare and print it.
    QCOMPARE(int(WordRules::check(word, inList)), refusal);
}

void TestWordOrder::alerts_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("theme");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("explanation");
    using R = WordRules::Refusal;
    // Only the empty and duplicate texts name the theme or main dictionary. The too-short and
    // space texts are the same for both lists, so the loop below adds one row per list.
    QTest::newRow("theme: empty") << int(R::Empty) << true << "No word to add to the theme dictionary"
                                  << "There is nothing in the edit field to add to the theme dictionary";
    QTest::newRow("main: empty") << int(R::Empty) << false << "No word to add to the dictionary"
                                 << "There is nothing in the edit field to add to the dictionary";
    for (const bool theme : {true, false}) {
        QTest::addRow("%s: too short", theme ? "theme" : "main")
            << int(R::TooShort) << theme << "The word is not long enough"
            << "Words must contain at least three characters";
        QTest::addRow("%s: space", theme ? "theme" : "main")
            << int(R::Space) << theme << "There are spaces in the word"
            << "Words do not have spaces";
    }
    // The word given to alert, "apple" in alerts(), is quoted in the duplicate explanations and in
    // the marker and unencodable messages, whose explanations are empty.
    QTest::newRow("theme: duplicate")
        << int(R::Duplicate) << true << "Word already in the theme dictionary"
        << "Words cannot be duplicated in a theme dictionary and the word 'apple' is already in the theme "
           "dictionary.";
    QTest::newRow("main: duplicate")
        << int(R::Duplicate) << false << "Word already in the dictionary"
        << "Words cannot be duplicated in the dictionary and the word 'apple' is already in the dictionary.";
    QTest::newRow("marker")
        << int(R::Marker) << true
        << "The text 'apple' contains \".\" or \"@\", which cannot be placed in the crossword"
        << "";
    QTest::newRow("unencodable")
        << int(R::Unencodable) << false
        << "The text 'apple' contains a character that cannot be stored in a word list"
        << "";
}

void TestWordOrder::alerts()
{
    QFETCH(int, refusal);
    QFETCH(bool, theme);
    QFETCH(QString, message);
    QFETCH(QString, explanation);
    const WordRules::Alert alert =
        WordRules::alert(WordRules::Refusal(refusal), theme ? WordRules::List::Theme : WordRules::List::Main,
                         QStringLiteral("apple"));
    QCOMPARE(alert.message, message);
    QCOMPARE(alert.explanation, explanation);
}

QTEST_GUILESS_MAIN(TestWordOrder)
#include "tst_word_order.moc"

/*
 * Tests, with Qt Test, the print settings: the print_properties state table and its reset,
 * word-length suffixes, freeform list compaction, clue counts, font measuring and line breaking in
 * FontMetricsMeasure, the page-setup text format, font preferences in a plist, and the painting of
 * DrawOp lists. Each private slot is a test, and a slot ending in _data supplies the rows its
 * namesake runs once per row. Before every run, init() calls resetAll(), so globals that one row
 * sets (Globals::the_words, the_clues, print_properties fields) start fresh in the next. The
 * painter tests paint one operation list twice, with paint_operations and with paintEveryLine, and
 * require identical pixels.
 */
#include "PrintFixtures.h"
#include "StateTable.h"
#include "Watchdog.h"

#include "printing/FontMetricsMeasure.h"
#include "printing/OperationPainter.h"
#include "printing/PageSetupText.h"
#include "printing/PrintChecks.h"
#include "printing/PrintPreferences.h"
#include "printing/PrintProperties.h"
#include "printing/PrintedClueLists.h"
#include "printing/WordLengthSuffix.h"
#include "storage/PlistDict.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTextOption>

using namespace PrintFixtures;

// Registers DrawOp as a metatype so it can be a QTest data column and be read back with QFETCH in
// painterPixels.
Q_DECLARE_METATYPE(DrawOp)

namespace {

// Builds one entry of Globals::input_word_lengths, a word paired with its enumeration text such as
// "3,3", from a data row's two strings.
Globals::in_wrd_lens phrase(const QString &word, const QString &length)
{
    Globals::in_wrd_lens entry;
    entry.set_word(word);
    entry.set_length(length);
    return entry;
}

// Each kind of field moved away from the value it holds.
void alter(qint32 &value)
{
    // Any nonzero step makes the integer differ from its start value, so fieldsWhere(true) stops
    // listing it.
    value += 7;
}
void alter(bool &value)
{
    // Negation changes a bool whatever it held.
    value = !value;
}
void alter(QString &value)
{
    // Appending a character changes every string, the empty one included.
    value += QStringLiteral("x");
}
void alter(QStringList &value)
{
    // Appending lengthens the list, so it differs even from a list that started empty.
    value.append(QStringLiteral("stale"));
}
void alter(print_properties::PageDataList &pages)
{
    // Changing one field of one page is enough for the whole list to compare unequal; the list
    // must hold at least four pages for index 3 to exist.
    pages[3].next_down_clue += 7;
}

// The names of the fields that hold (or do not hold) the value the table starts them with.
QStringList fieldsWhere(bool atInitialValue)
{
    using namespace print_properties;
    // The expansion below appends to names, and names and atInitialValue are used nowhere else in
    // the function, so renaming either local breaks that expansion.
    QStringList names;
    // The state-table macro expands once for each field of print_properties, so a field added to
    // the table is checked here with no change to this function.
    PRINT_PROPERTIES_STATE(STATE_TABLE_NAME_IF)
    return names;
}

} // namespace

// Qt Test runs each private slot as one test; init() runs before each of them and before each data
// row.
class tst_PrintSettings : public QObject
{
    Q_OBJECT

private slots:
    // Resetting before every row keeps values left by an earlier row (word lists, switched-off
    // lengths, fonts) from deciding a later one.
    void init() { resetAll(); }

    void resetRestoresEveryField();

    void wordLengthSuffix_data();
    void wordLengthSuffix();
    void freeformCompaction_data();
    void freeformCompaction();
    void clueCount_data();
    void clueCount();
    void missingFontsFallBack_data();
    void missingFontsFallBack();
    void clueLinesOfLongRuns_data();
    void clueLinesOfLongRuns();
    void pageSetupTextReadsBack_data();
    void pageSetupTextReadsBack();
    void pageSetupTextRefusesOthers_data();
    void pageSetupTextRefusesOthers();
    void fontPreferences_data();
    void fontPreferences();
    void painterPixels_data();
    void painterPixels();
    void painterDrawsWhatShows_data();
    void painterDrawsWhatShows();
    void keptLinesFollowStyleAndWidth();
    void clueLinesAtLineBreaks_data();
    void clueLinesAtLineBreaks();
    void eachLineWrapsAsAClueOfItsOwn_data();
    void eachLineWrapsAsAClueOfItsOwn();
    void keptLinesOfAClueOfManyLines();
    void aLineLaidOutAgainInAnotherStyleOrWidth_data();
    void aLineLaidOutAgainInAnotherStyleOrWidth();
    void painterDrawsTallGlyphs_data();
    void painterDrawsTallGlyphs();
};

// Checks reset() against the whole table: every field starts at its start value, is moved off it,
// and must return to it, and a few start values are then pinned.
void tst_PrintSettings::resetRestoresEveryField()
{
    using namespace print_properties;
    // Right after init no field may differ; otherwise the check after reset() could not tell what
    // reset() restored.
    QCOMPARE(fieldsWhere(false), QStringList());
    // Values a print preview leaves behind, then the start values again.
#define PRINT_PROPERTIES_ALTER(type, name, ...) alter(name);
    // Overload resolution picks the alter for each field's type, so a field of a type with no
    // overload above stops this test from compiling instead of going unchecked.
    PRINT_PROPERTIES_STATE(PRINT_PROPERTIES_ALTER)
#undef PRINT_PROPERTIES_ALTER
    QCOMPARE(fieldsWhere(true), QStringList());
    reset();
    QCOMPARE(fieldsWhere(false), QStringList());
    // These literals pin the start values the table gives; clues_font_size starting at 12 differs
    // from the preference default of 14 checked in fontPreferences.
    QCOMPARE(title_font, QStringLiteral("Times New Roman"));
    QCOMPARE(title_font_size, 24);
    QCOMPARE(print_cell_width, 16);
    QCOMPARE(numbers_font, QStringLiteral("Helvetica"));
    QCOMPARE(numbers_y_offset, 5);
    QCOMPARE(initial_letter_font, QString());
    QCOMPARE(clues_font_size, 12);
    QCOMPARE(left_blank, 40);
    QCOMPARE(space_width, 10);
    QVERIFY(include_word_lengths);
    QCOMPARE(page_data[3], print_page_data());
    // The temporary clue list starts with one empty string, the slot-0 entry of lists used from
    // index 1.
    QCOMPARE(clues_temp_array, QStringList{QString()});
}

// Each row sets the switch, the word at index 2, the enumeration entries and the suffix expected
// for that word.
void tst_PrintSettings::wordLengthSuffix_data()
{
    QTest::addColumn<bool>("lengths");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<QStringList>>("phrases"); // word and enumeration of each entry
    QTest::addColumn<QString>("suffix");

    // With no matching entry the suffix is the letter count: "apple" has 5 letters, giving two
    // spaces and "(5)".
    QTest::newRow("letter count") << true << "apple" << QList<QStringList>{} << "  (5)";
    // With lengths switched off the suffix is empty even though an entry matches the word.
    QTest::newRow("switched off") << false << "apple" << QList<QStringList>{{"apple", "2,3"}} << "";
    QTest::newRow("phrase enumeration")
        << true << "catnap" << QList<QStringList>{{"dog", "3"}, {"catnap", "3,3"}} << "  (3,3)";
    // Matching ignores case: "CatNap" finds the entry for "catnap".
    QTest::newRow("phrase in another case")
        << true << "CatNap" << QList<QStringList>{{"catnap", "3,3"}} << "  (3,3)";
    // Two entries for one word: the first in the list decides, so "3,3" and not "6".
    QTest::newRow("first match counts")
        << true << "catnap" << QList<QStringList>{{"catnap", "3,3"}, {"catnap", "6"}} << "  (3,3)";
    // An empty word, as an incomplete one reads, still gets a count: "(0)".
    QTest::newRow("incomplete word") << true << "" << QList<QStringList>{} << "  (0)";
}

void tst_PrintSettings::wordLengthSuffix()
{
    QFETCH(bool, lengths);
    QFETCH(QString, word);
    QFETCH(QList<QStringList>, phrases);
    print_properties::include_word_lengths = lengths;
    // Slot 0 is the empty placeholder and slot 1 a different word, so word_length(2) must read its
    // own index and not the first word.
    Globals::the_words = QStringList{QString(), QStringLiteral("other"), word};
    // Entries are appended in row order, which the "first match counts" row depends on.
    for (const QStringList &entry : phrases)
        Globals::input_word_lengths.append(phrase(entry.at(0), entry.at(1)));
    QTEST(print_layout::word_length(2), "suffix");
    // An index beyond the list reads as an empty word.
    QCOMPARE(print_layout::word_length(9), lengths ? QStringLiteral("  (0)") : QString());
}

// Each row gives word and clue lists from index 1 and the lists expected after compaction: empty
// words are dropped together with the clue at their index, clues are padded with empty strings to
// the word count, and clues beyond the words are dropped.
void tst_PrintSettings::freeformCompaction_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("clues");
    QTest::addColumn<QStringList>("compactWords");
    QTest::addColumn<QStringList>("compactClues");

    // Lists from index 1.
    QTest::newRow("a word without a clue keeps its place")
        << QStringList{"", "ant", "bee"} << QStringList{"", "Insect", ""} << QStringList{"ant", "bee"}
        << QStringList{"Insect", ""};
    // The empty word at index 2 takes "Lost" with it, leaving ant/Insect and bee/Buzzer paired.
    QTest::newRow("a clue of an incomplete word goes with it")
        << QStringList{"ant", "", "bee"} << QStringList{"Insect", "Lost", "Buzzer"}
        << QStringList{"ant", "bee"} << QStringList{"Insect", "Buzzer"};
    // Three words and one clue: the clue list is padded with two empty clues, one for each word
    // without one.
    QTest::newRow("clue list shorter than the word list")
        << QStringList{"ant", "bee", "cat"} << QStringList{"Insect"} << QStringList{"ant", "bee", "cat"}
        << QStringList{"Insect", "", ""};
    // Three clues for one word: only "Insect" stays, the clue of the one word.
    QTest::newRow("clue list longer than the word list")
        << QStringList{"ant"} << QStringList{"Insect", "Spare", "More"} << QStringList{"ant"}
        << QStringList{"Insect"};
}

void tst_PrintSettings::freeformCompaction()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, clues);
    QFETCH(QStringList, compactWords);
    QFETCH(QStringList, compactClues);
    // A placeholder is put at index 0 because compaction and the lists it works on start at index
    // 1.
    Globals::the_words = QStringList{QString()} + words;
    Globals::the_clues = QStringList{QString()} + clues;
    // Every layout compacts from the copies the first one took, so the result never drifts.
    for (int layout = 0; layout < 3; ++layout) {
        print_layout::compact_freeform_lists();
        QCOMPARE(Globals::the_words.mid(1), compactWords);
        QCOMPARE(Globals::the_clues.mid(1), compactClues);
        // The temporary arrays must still hold the lists as given, uncompacted, after every pass.
        QCOMPARE(print_properties::words_temp_array.mid(1), words);
        QCOMPARE(print_properties::clues_temp_array.mid(1), clues);
    }
    // Each clue is printed with the suffix of its own word.
    for (int i = 1; i < Globals::the_words.size(); ++i)
        QCOMPARE(print_layout::word_length(i), QStringLiteral("  (%1)").arg(Globals::the_words.at(i).size()));
}

// Each row sets the freeform switch, the number of words, the live clue list and the saved
// freeform list, with the two counts expected.
void tst_PrintSettings::clueCount_data()
{
    QTest::addColumn<bool>("freeform");
    QTest::addColumn<int>("words");
    QTest::addColumn<QStringList>("clues");     // live list from index 1
    QTest::addColumn<QStringList>("tempClues"); // saved freeform list from index 1
    QTest::addColumn<int>("all");               // every clue of the list
    QTest::addColumn<int>("ofWords");           // the clues of words 1 to the number of words

    QTest::newRow("every word clued") << false << 3 << QStringList{"a", "b", "c"} << QStringList{} << 3 << 3;
    QTest::newRow("one missing") << false << 3 << QStringList{"a", "", "c"} << QStringList{} << 2 << 2;
    QTest::newRow("none") << false << 3 << QStringList{"", "", ""} << QStringList{} << 0 << 0;
    // Two words and clues "a", "", "c", "d": three are non-empty, but of indices 1 and 2 only "a"
    // is, so the counts are 3 and 1.
    QTest::newRow("clues beyond the words")
        << false << 2 << QStringList{"a", "", "c", "d"} << QStringList{} << 3 << 1;
    // Four words and one clue: both counts are 1, so indices past the list's end count as missing.
    QTest::newRow("list shorter than the words") << false << 4 << QStringList{"a"} << QStringList{} << 1 << 1;
    // In freeform mode the live list is all empty and the saved one has two clues, so both counts
    // come from the saved list.
    QTest::newRow("freeform counts the saved list")
        << true << 3 << QStringList{"", "", ""} << QStringList{"a", "b", ""} << 2 << 2;
}

void tst_PrintSettings::clueCount()
{
    QFETCH(bool, freeform);
    QFETCH(int, words);
    QFETCH(QStringList, clues);
    QFETCH(QStringList, tempClues);
    // Both lists get an index-0 placeholder, as the counts read from index 1.
    Globals::freeform = freeform;
    Globals::total_words_in_cw = words;
    Globals::the_clues = QStringList{QString()} + clues;
    Globals::temp_the_clues = QStringList{QString()} + tempClues;
    QTEST(print_checks::count_clues(), "all");
    QTEST(print_checks::count_word_clues(), "ofWords");
}

// Two fonts named by family, one name no system has, and an empty name.
void tst_PrintSettings::missingFontsFallBack_data()
{
    QTest::addColumn<QString>("font");
    QTest::newRow("Times New Roman") << "Times New Roman";
    QTest::newRow("Helvetica") << "Helvetica";
    QTest::newRow("not installed") << "No Such Font At All";
    QTest::newRow("no name") << "";
}

void tst_PrintSettings::missingFontsFallBack()
{
    QFETCH(QString, font);
    FontMetricsMeasure measure;
    // Sizes of zero and below must still measure as positive, and the font's pixel size is clamped
    // to at least 1: 12 stays 12, while 0 and -3 both become 1.
    for (const int size : {12, 0, -3}) {
        const TextStyle style{font, size};
        QVERIFY(measure.width(style, QStringLiteral("Across")) > 0);
        QVERIFY(measure.lineHeight(style) > 0);
        QCOMPARE(FontMetricsMeasure::font(style).pixelSize(), std::max(size, 1));
    }
    const TextStyle style{font, 12};
    const QString text = QStringLiteral("a clue that needs several lines at this width");
    // At 60 units the sentence must need more than two lines, so the checks below cover a real
    // wrap.
    QVERIFY(measure.lines(style, text, 60).size() > 2);
    // Joining the lines gives the text back exactly, so wrapped lines keep their spaces and no
    // character is dropped.
    QCOMPARE(measure.lines(style, text, 60).join(QString()), text);
    // A width of zero or below turns wrapping off: the whole text is one line.
    QCOMPARE(measure.lines(style, text, 0), QStringList{text});
    QCOMPARE(measure.lines(style, text, -5), QStringList{text});
    // Height is the line count times the line height, e.g. four lines of 15 give 60.
    QCOMPARE(measure.height(style, text, 60),
             int(measure.lines(style, text, 60).size()) * measure.lineHeight(style));
}

// Each row gives a clue text, whether its lines must end at spaces, and an expected first line
// when one is given.
void tst_PrintSettings::clueLinesOfLongRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("atWords");      // every line but the last ends at a space
    QTest::addColumn<QString>("firstLine"); // empty: any

    // A million characters with no break opportunity at all.
    QTest::newRow("1,048,576 '&'") << QString(1048576, QLatin1Char('&')) << false << QString();
    QString joined;
    // A no-break space is no break opportunity, so the repeated "word" forms one long run;
    // truncating may cut the last word, which the checks allow.
    while (joined.size() < 1048576)
        joined += QStringLiteral("word\u00a0");
    joined.truncate(1048576);
    QTest::newRow("words joined by no-break spaces") << joined << false << QString();
    // A 300-character run among words: the words before it keep a line of their own, so the first
    // line is "See " alone.
    QTest::newRow("a run no line holds, among words")
        << QStringLiteral("See ") + QString(300, QLatin1Char('x')) +
               QStringLiteral(" for more words after it")
        << false << QStringLiteral("See ");
    // Plain short words, which must wrap only at their spaces.
    QTest::newRow("words") << QStringLiteral(
                                  "a clue of many short words that needs several lines at this width")
                           << true << QString();
}

// A clue with a run no line holds is broken into lines that each fit, with every character kept, without
// a wait (Qt's word wrapping of a million characters without a space takes minutes: the watchdog ends
// the test after 20 s). A run that is not that long is put on a line of its own, as always.
void tst_PrintSettings::clueLinesOfLongRuns()
{
    QFETCH(QString, text);
    QFETCH(bool, atWords);
    QFETCH(QString, firstLine);
    FontMetricsMeasure measure;
    const TextStyle style{QStringLiteral("Times"), 10};
    // Every line, cut from a long run or not, must fit within 250 units.
    const int width = 250;
    QStringList lines;
    {
        // The braces end the watchdog right after lines(), so only the breaking is timed and not
        // the checks below.
        const Watchdog watchdog(20, "breaking the clue into lines");
        lines = measure.lines(style, text, width);
    }
    QVERIFY(lines.size() > 1);
    QVERIFY(lines.join(QString()) == text);
    for (const QString &line : std::as_const(lines))
        QVERIFY2(measure.width(style, line.trimmed()) <= width, qPrintable(line.left(40)));
    if (!firstLine.isEmpty())
        QCOMPARE(lines.first(), firstLine);
    // For plain words, each line but the last ends with a space, so no word was split.
    if (atWords)
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(lines.at(i).endsWith(QLatin1Char(' ')), qPrintable(lines.at(i)));
}

// Layouts in millimetres, in points (the constructor's default units), in inches, and at a custom
// size that ExactMatch keeps from being rounded to a standard one.
void tst_PrintSettings::pageSetupTextReadsBack_data()
{
    QTest::addColumn<QPageLayout>("layout");
    QTest::newRow("A4 portrait, millimetres")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 12.5, 10, 20),
                       QPageLayout::Millimeter);
    QTest::newRow("US Letter landscape, points")
        << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(36, 36, 36, 36));
    QTest::newRow("legal, inches") << QPageLayout(QPageSize(QPageSize::Legal), QPageLayout::Portrait,
                                                  QMarginsF(0.5, 0.75, 0.5, 1), QPageLayout::Inch);
    QTest::newRow("custom size") << QPageLayout(
        QPageSize(QSizeF(400.5, 700), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(20, 20, 20, 20));
}

// Writes each layout as text, reads it back, and compares every property the painter uses.
void tst_PrintSettings::pageSetupTextReadsBack()
{
    QFETCH(QPageLayout, layout);
    const QString text = page_setup_text::write(layout);
    const auto read = page_setup_text::read(text);
    // read returns an empty result when it refuses the text; the failure message shows the text.
    QVERIFY2(read, qPrintable(text));
    QCOMPARE(read->pageSize().id(), layout.pageSize().id());
    QCOMPARE(read->pageSize().sizePoints(), layout.pageSize().sizePoints());
    QCOMPARE(read->orientation(), layout.orientation());
    QCOMPARE(read->units(), layout.units());
    QCOMPARE(read->margins(), layout.margins());
    QCOMPARE(read->paintRectPoints(), layout.paintRectPoints());
    // Writing the read layout again gives the same text, so a second round trip changes nothing.
    QCOMPARE(page_setup_text::write(*read), text);
}

// Texts read must refuse: empty, another format, and the key=value form with a key missing, a
// wrong count, or a value out of range.
void tst_PrintSettings::pageSetupTextRefusesOthers_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("another program's") << "PMPageFormat 1 0 0";
    QTest::newRow("unknown page") << "page=Napkin;orientation=portrait;margins=1,1,1,1;units=pt";
    QTest::newRow("no orientation") << "page=A4;margins=1,1,1,1;units=pt";
    QTest::newRow("three margins") << "page=A4;orientation=portrait;margins=1,1,1;units=pt";
    QTest::newRow("negative margin") << "page=A4;orientation=portrait;margins=-1,1,1,1;units=pt";
    // Left and right margins of 400 points each add up to more than the width of A4, about 595
    // points.
    QTest::newRow("margins wider than the page")
        << "page=A4;orientation=portrait;margins=400,1,400,1;units=pt";
    // The custom size form is WIDTHxHEIGHT; a width of 0 is refused.
    QTest::newRow("zero custom size") << "page=0x700;orientation=portrait;margins=1,1,1,1;units=pt";
    QTest::newRow("unknown unit") << "page=A4;orientation=portrait;margins=1,1,1,1;units=furlong";
}

void tst_PrintSettings::pageSetupTextRefusesOthers()
{
    QFETCH(QString, text);
    QVERIFY(!page_setup_text::read(text));
}

// The setting is kept as an int and converted back; "missing" is the field's text after reading a
// key that is not stored.
void tst_PrintSettings::fontPreferences_data()
{
    using print_preferences::Setting;
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("missing"); // the field after reading a missing key

    QTest::newRow("title font") << int(Setting::TitleFont) << "title_font"
                                << "Times New Roman";
    QTest::newRow("title size") << int(Setting::TitleFontSize) << "title_font_size"
                                << "24";
    QTest::newRow("clue font") << int(Setting::CluesFont) << "clues_font"
                               << "Times New Roman";
    // The clue size read from a missing key is 14, while reset starts clues_font_size at 12.
    QTest::newRow("clue size: 14, not 12") << int(Setting::CluesFontSize) << "clues_font_size"
                                           << "14";
    QTest::newRow("number font") << int(Setting::NumbersFont) << "numbers_font"
                                 << "Helvetica";
    QTest::newRow("letter font") << int(Setting::InitialLetterFont) << "initial_letter_font"
                                 << "Times New Roman";
}

void tst_PrintSettings::fontPreferences()
{
    using print_preferences::Setting;
    QFETCH(int, setting);
    QFETCH(QString, key);
    QFETCH(QString, missing);
    // Converts the row's int back to the enumeration the lambdas switch on.
    const auto which = Setting(setting);
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("print-settings.plist")).ok());
    // A new empty dictionary, so the key read first is missing.
    XMLPreferences::prefs = PlistDict::create();
    // Gives the field the row's setting names as text, with sizes in decimal, so one comparison
    // serves fonts and sizes.
    auto fieldText = [which] {
        using namespace print_properties;
        switch (which) {
        case Setting::TitleFont:
            return title_font;
        case Setting::TitleFontSize:
            return QString::number(title_font_size);
        case Setting::CluesFont:
            return clues_font;
        case Setting::CluesFontSize:
            return QString::number(clues_font_size);
        case Setting::NumbersFont:
            return numbers_font;
        case Setting::InitialLetterFont:
            return initial_letter_font;
        }
        // Reached only for a value outside the enumeration's cases.
        return QString();
    };
    // Sets the row's field from text; sizes go through toInt, so "9" becomes 9.
    auto setField = [which](const QString &text) {
        using namespace print_properties;
        switch (which) {
        case Setting::TitleFont:
            title_font = text;
            break;
        case Setting::TitleFontSize:
            title_font_size = text.toInt();
            break;
        case Setting::CluesFont:
            clues_font = text;
            break;
        case Setting::CluesFontSize:
            clues_font_size = text.toInt();
            break;
        case Setting::NumbersFont:
            numbers_font = text;
            break;
        case Setting::InitialLetterFont:
            initial_letter_font = text;
            break;
        }
    };

    QCOMPARE(print_preferences::key(which), key);
    // "9" is none of the expected values, so the comparison after reading proves read overwrote
    // the field.
    setField(QStringLiteral("9"));
    // Reading a missing key is no error; it sets the default.
    QVERIFY(print_preferences::read(which).ok());
    QCOMPARE(fieldText(), missing);

    // A chosen value is stored and comes back at the next reading.
    const bool isSize = which == Setting::TitleFontSize || which == Setting::CluesFontSize;
    const QString chosen = isSize ? QStringLiteral("36") : QStringLiteral("Courier");
    setField(chosen);
    QVERIFY(print_preferences::write(which).ok());
    // The field is changed again before reading, so the chosen value can only come from the store.
    setField(QStringLiteral("9"));
    QVERIFY(print_preferences::read(which).ok());
    QCOMPARE(fieldText(), chosen);

    // A value of another kind reports it and reads as the default.
    XMLPreferences::prefs = PlistDict::create();
    // The wrong kind for each setting: a string for a size, an integer for a font.
    if (isSize)
        QVERIFY(XMLPreferences::SetPrefString(key, QStringLiteral("big")).ok());
    else
        QVERIFY(XMLPreferences::SetPrefInteger(key, 3).ok());
    const XMLPreferences::PrefStatus status = print_preferences::read(which);
    // read reports the mismatch and still leaves the default in the field.
    QCOMPARE(status.error, XMLPreferences::PrefError::TypeMismatch);
    QCOMPARE(fieldText(), missing);
}

// Each row is one DrawOp and the 8 by 8 picture it must give, one string per row of pixels.
void tst_PrintSettings::painterPixels_data()
{
    QTest::addColumn<DrawOp>("op");
    QTest::addColumn<QStringList>("picture"); // the 8 x 8 image after painting: '#' black, '.' white

    // line(1, 2, 5, 2) fills x from 1 to 5 at y 2: five pixels, the end points included.
    QTest::newRow("line: the pen hangs right and below")
        << DrawOp::line(1, 2, 5, 2) << QStringList{"........", "........", ".#####..", "........",
                                                   "........", "........", "........", "........"};
    // line(2, 1, 2, 4) fills rows 1 to 4 of column 2.
    QTest::newRow("vertical line one short")
        << DrawOp::line(2, 1, 2, 4) << QStringList{"........", "..#.....", "..#.....", "..#.....",
                                                   "..#.....", "........", "........", "........"};
    // rectangle(1, 1, 5, 4) draws its outline on x 1 to 5 and y 1 to 4, inside a 5 by 4 area.
    QTest::newRow("outline inside its area")
        << DrawOp::rectangle(1, 1, 5, 4) << QStringList{"........", ".#####..", ".#...#..", ".#...#..",
                                                        ".#####..", "........", "........", "........"};
    // filledRectangle(2, 3, 3, 2) fills x 2 to 4 and y 3 to 4.
    QTest::newRow("filled area") << DrawOp::filledRectangle(2, 3, 3, 2)
                                 << QStringList{"........", "........", "........", "..###...",
                                                "..###...", "........", "........", "........"};
}

void tst_PrintSettings::painterPixels()
{
    QFETCH(DrawOp, op);
    QFETCH(QStringList, picture);
    // At scale 2 the image is 16 by 16 and each logical pixel must cover a 2 by 2 block.
    for (const qreal scale : {1.0, 2.0}) {
        QImage image(int(8 * scale), int(8 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        FixedMeasure measure;
        // The colour operation comes first so the row's operation draws in black.
        paint_operations(painter, {DrawOp::foreColour(Qt::black), op}, measure, QPointF(), scale);
        painter.end();
        QStringList drawn;
        for (int y = 0; y < 8; ++y) {
            QString row;
            for (int x = 0; x < 8; ++x) {
                // Every device pixel of the point has the point's colour.
                const QColor colour = image.pixelColor(int(x * scale), int(y * scale));
                // The last device pixel of the point's block: at scale 2, point (3, 2) covers (6,
                // 4) to (7, 5).
                const QColor last = image.pixelColor(int((x + 1) * scale) - 1, int((y + 1) * scale) - 1);
                QCOMPARE(last, colour);
                // Any grey, as smoothing would leave, reads as '?' and fails the comparison with
                // the picture.
                row += colour == Qt::black   ? QLatin1Char('#')
                       : colour == Qt::white ? QLatin1Char('.')
                                             : QLatin1Char('?');
            }
            drawn.append(row);
        }
        QCOMPARE(drawn, picture);
    }
}

namespace {

// CJK characters, the same every time.
QString ideographs(qsizetype count)
{
    // A fixed seed of 7 gives the same text on every run and for every caller.
    QRandomGenerator random(7);
    QString text;
    while (text.size() < count)
        text += QChar(char16_t(0x4e00 + random.bounded(0x5000)));
    return text;
}

// The pages of a PDF file as pixels (pdftoppm at 72 dots per inch); empty when the tool failed.
QList<QByteArray> pdfPixels(const QString &pdf)
{
    QProcess tool;
    // The PDF path serves as the output prefix too, so the page images land beside it as
    // prefix-N.ppm.
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), pdf, pdf});
    // Waits up to 60 seconds; a timeout or a nonzero exit returns an empty list, which the
    // caller's isEmpty check turns into a failure.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    const QFileInfo info(pdf);
    QList<QByteArray> pages;
    for (const QString &name :
         info.dir().entryList({info.fileName() + QStringLiteral("-*.ppm")}, QDir::Files, QDir::Name)) {
        QFile page(info.dir().filePath(name));
        if (!page.open(QIODevice::ReadOnly))
            return {};
        pages.append(page.readAll());
    }
    return pages;
}

} // namespace

// Rows for images of 300 by 400 at various offsets and scales, one with a stack of accents below
// the image, and one for a PDF page.
void tst_PrintSettings::painterDrawsWhatShows_data()
{
    QTest::addColumn<bool>("pdf");       // A6 with a bottom margin of 150 points, else an image of 300 x 400
    QTest::addColumn<QPointF>("offset"); // images only
    QTest::addColumn<qreal>("scale");    // images only
    QTest::addColumn<int>("marksBelow"); // a character with this many accents, 100 points below the image

    QTest::newRow("image: a clue running far below") << false << QPointF() << 1.0 << 0;
    // Offset (5, -1500) scrolls the view far down the clue, at twice the size.
    QTest::newRow("image: scaled, scrolled into the clue") << false << QPointF(5, -1500) << 2.0 << 0;
    // An 'a' with 100 combining acute accents at y 500, 100 below the image; the marks stack up
    // into it.
    QTest::newRow("image: marks stacked up from below it") << false << QPointF() << 1.0 << 100;
    QTest::newRow("PDF: into the margin and past the sheet") << true << QPointF() << 1.0 << 0;
}

// A page with a clue far longer than the page shows what every line of it drawn shows: lines below or
// above what the painter's device shows are left out, and no line that reaches into it, a printer's
// margins and a character's stacked marks included.
void tst_PrintSettings::painterDrawsWhatShows()
{
    QFETCH(bool, pdf);
    QFETCH(QPointF, offset);
    QFETCH(qreal, scale);
    QFETCH(int, marksBelow);
    const TextStyle style{QStringLiteral("Times"), 12};
    // A clue of 2000 ideographs starting at (20, 40), far longer than the page.
    DrawingList operations{DrawOp::foreColour(Qt::black),
                           DrawOp::textAt(20, 40, ideographs(2000), style, 150)};
    if (marksBelow > 0)
        operations.append(
            DrawOp::textAt(100, 500, QLatin1Char('a') + QString(marksBelow, QChar(u'\u0301')), style));
    FontMetricsMeasure measure;

    if (!pdf) {
        QImage painted(300, 400, QImage::Format_RGB32);
        painted.fill(Qt::white);
        // A copy made before painting, so both images start the same.
        QImage everyLine = painted;
        QPainter painter(&painted);
        paint_operations(painter, operations, measure, offset, scale);
        painter.end();
        painter.begin(&everyLine);
        paintEveryLine(painter, operations, measure, offset, scale);
        painter.end();
        // Drawing with paint_operations must leave exactly the pixels that drawing every line
        // leaves.
        QCOMPARE(painted, everyLine);
        if (marksBelow > 0) {
            // The marks do reach into the image.
            QImage clueAlone(300, 400, QImage::Format_RGB32);
            clueAlone.fill(Qt::white);
            painter.begin(&clueAlone);
            // The colour and the clue without the accented character; if this matched, the marks
            // row would test nothing.
            paintEveryLine(painter, operations.mid(0, 2), measure, offset, scale);
            painter.end();
            QVERIFY(clueAlone != everyLine);
        }
        return;
    }

    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QFAIL("poppler-utils (pdftoppm) is needed; tools/tavelin.sh installs it");
    // The temporary folder and both PDFs are removed when it goes out of scope.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString paintedPdf = folder.filePath(QStringLiteral("painted.pdf"));
    const QString everyLinePdf = folder.filePath(QStringLiteral("every-line.pdf"));
    // Writes two PDFs that differ only in the painting function used.
    for (const QString &file : {paintedPdf, everyLinePdf}) {
        QPdfWriter writer(file);
        // A6 portrait with margins of 30, 30, 30 and 150 points, the margins being in points by
        // default.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A6), QPageLayout::Portrait, QMarginsF(30, 30, 30, 150)));
        // Declared after the writer, so the painter ends first and the file is complete before it
        // is read.
        QPainter painter(&writer);
        // The painter works in device units; points are scaled by dots per inch over 72, so at
        // 1200 dots per inch one point is about 16.7 units.
        const qreal toDevice = writer.resolution() / 72.0;
        if (file == paintedPdf)
            paint_operations(painter, operations, measure, QPointF(), toDevice);
        else
            paintEveryLine(painter, operations, measure, QPointF(), toDevice);
    }
    const QList<QByteArray> painted = pdfPixels(paintedPdf);
    QVERIFY(!painted.isEmpty());
    // Every page must rasterise alike, the margin and what runs past the sheet included.
    QCOMPARE(painted, pdfPixels(everyLinePdf));
    // What lands beyond the sheet is not in the file.
    QVERIFY(QFileInfo(paintedPdf).size() < QFileInfo(everyLinePdf).size());
}

// The lines a measure keeps are those of the text, its style and its width.
void tst_PrintSettings::keptLinesFollowStyleAndWidth()
{
    // 100 characters longer than keptFrom, the length the kept-lines tests use.
    const QString text = ideographs(FontMetricsMeasure::keptFrom + 100);
    const TextStyle small{QStringLiteral("Times"), 10};
    const TextStyle large{QStringLiteral("Times"), 20};
    FontMetricsMeasure kept;
    // Changes the width, then the style, then returns to the first pair, so lines kept from one
    // call must not answer another.
    for (const auto &[style, width] :
         {std::pair{small, 250}, std::pair{small, 100}, std::pair{large, 250}, std::pair{small, 250}}) {
        const QStringList lines = kept.lines(style, text, width);
        // A fresh measure has kept nothing, so its lines are the reference.
        QCOMPARE(lines, FontMetricsMeasure().lines(style, text, width));
        // One more character gives different text, which must not get the lines kept for the
        // shorter text.
        QCOMPARE(kept.lines(style, text + QLatin1Char('x'), width).join(QString()), text + QLatin1Char('x'));
    }
}

// Each row gives a text, a width, whether line breaks start lines (off for the title) and the
// lines expected.
void tst_PrintSettings::clueLinesAtLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("breaksLines"); // off: the title's style
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR") << QStringLiteral("old\rline") << 250 << true << QStringList{"old", "line"};
    QTest::newRow("LF") << QStringLiteral("red\nfox") << 250 << true << QStringList{"red", "fox"};
    // CR followed by LF counts as one break, not two.
    QTest::newRow("CR LF: one break")
        << QStringLiteral("blue\r\nsky") << 250 << true << QStringList{"blue", "sky"};
    QTest::newRow("U+2028") << QStringLiteral("deep\u2028sea") << 250 << true << QStringList{"deep", "sea"};
    QTest::newRow("U+2029") << QStringLiteral("tall\u2029tree") << 250 << true << QStringList{"tall", "tree"};
    // Two breaks in a row leave an empty line between.
    QTest::newRow("two CRs: an empty line between")
        << QStringLiteral("old\r\rline") << 250 << true << QStringList{"old", "", "line"};
    // A break at the end gives an empty last line.
    QTest::newRow("a break at the end: an empty last line")
        << QStringLiteral("old\r") << 250 << true << QStringList{"old", ""};
    // A width of 0 turns wrapping off but still splits at breaks.
    QTest::newRow("not wrapped") << QStringLiteral("old\r\nline") << 0 << true << QStringList{"old", "line"};
    // Only the text after the break wraps, and its lines keep their trailing spaces.
    QTest::newRow("a line that wraps")
        << QStringLiteral("old\ra clue that needs several lines at this width") << 60 << true
        << QStringList{"old", "a clue that ", "needs ", "several lines ", "at this width"};
    // The title is one paragraph, as it always was: Qt's layout ends a line at U+2028 alone.
    QTest::newRow("title") << QStringLiteral("old\rline") << 250 << false << QStringList{"old\rline"};
    QTest::newRow("title, not wrapped")
        << QStringLiteral("old\r\nline") << 0 << false << QStringList{"old\r\nline"};
    // The title keeps U+2028 on the line it ends.
    QTest::newRow("title with U+2028")
        << QStringLiteral("deep\u2028sea") << 250 << false << QStringList{"deep\u2028", "sea"};
}

// Each line break of a clue starts a line and is on none, CR LF being one; the title keeps its breaks.
// The height is as many lines.
void tst_PrintSettings::clueLinesAtLineBreaks()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, breaksLines);
    QFETCH(QStringList, lines);
    FontMetricsMeasure measure;
    // The third field turns breaking at line breaks on or off; the rows with it off stand for the
    // title.
    const TextStyle style{QStringLiteral("Times"), 12, breaksLines};
    QCOMPARE(measure.lines(style, text, width), lines);
    // Height counts the lines, empty ones included.
    QCOMPARE(measure.height(style, text, width), int(lines.size()) * measure.lineHeight(style));
}

// Each row gives paragraphs and the break that joins them into one clue.
void tst_PrintSettings::eachLineWrapsAsAClueOfItsOwn_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QString>("lineBreak");

    const QString words = QStringLiteral("a clue of many short words that needs several lines at this width");
    // A 2000-character run between two paragraphs of words.
    QTest::newRow("words, a run no line holds, words")
        << QStringList{words, QString(2000, QLatin1Char('x')), words} << QStringLiteral("\r");
    // Spaces before the break stay with their line and do not move the next paragraph's wrap.
    QTest::newRow("spaces before the break")
        << QStringList{QStringLiteral("words ending in spaces    "), words} << QStringLiteral("\n");
    // A right-to-left paragraph followed by a left-to-right one, joined by CR LF.
    QTest::newRow("right to left") << QStringList{QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc"
                                                                 "\u05dd \u05e9\u05dc\u05d5\u05dd"),
                                                  words}
                                   << QStringLiteral("\r\n");
    // A short paragraph between wrapping ones, and two wrapping ones in a row.
    QTest::newRow("a line that wraps, again after another")
        << QStringList{words, QStringLiteral("x"), words, words} << QStringLiteral("\r");
    // Empty paragraphs at both ends, joined by U+2029.
    QTest::newRow("empty lines") << QStringList{QString(), words, QString()} << QStringLiteral("\u2029");
    QTest::newRow("ideographs") << QStringList{ideographs(100), ideographs(30)} << QStringLiteral("\u2028");
}

// A clue's lines are those of each of its lines as a clue of its own, in the wrap that line needs: a run
// no line holds on one line leaves the words of the others wrapped at their spaces.
void tst_PrintSettings::eachLineWrapsAsAClueOfItsOwn()
{
    QFETCH(QStringList, paragraphs);
    QFETCH(QString, lineBreak);
    const TextStyle style{QStringLiteral("Times"), 10};
    const int width = 120;
    QStringList expected;
    // Each paragraph is wrapped alone by a fresh measure, so the expected lines owe nothing to
    // kept state.
    for (const QString &paragraph : std::as_const(paragraphs))
        expected += FontMetricsMeasure().lines(style, paragraph, width);
    // The joined clue must give those lines in order, with no break character on any line.
    QCOMPARE(FontMetricsMeasure().lines(style, paragraphs.join(lineBreak), width), expected);
}

// The clue of a thousand lines that printed as one run: each line of its own, kept as lines once
// measured, and the same text in the title's style is not given the clue's kept lines.
void tst_PrintSettings::keptLinesOfAClueOfManyLines()
{
    const QStringList words{"old", "seven", "amber", "basil", "cedar", "delta", "ember"};
    QStringList lines;
    for (int i = 1; i <= 1000; ++i)
        lines.append(QStringLiteral("line %1 %2").arg(i, 4, 10, QLatin1Char('0')).arg(words.at(i % 7)));
    const QString clue = lines.join(QLatin1Char('\r'));
    // A thousand lines of about fifteen characters take the clue past keptFrom.
    QVERIFY(clue.size() >= FontMetricsMeasure::keptFrom);
    const TextStyle style{QStringLiteral("Times"), 14};
    const TextStyle title{QStringLiteral("Times"), 14, false};
    FontMetricsMeasure kept;
    // The same call after height must give the same lines.
    QCOMPARE(kept.lines(style, clue, 250), lines);
    // Height is 1000 line heights, one for each line of the clue.
    QCOMPARE(kept.height(style, clue, 250), 1000 * kept.lineHeight(style));
    QCOMPARE(kept.lines(style, clue, 250), lines);
    // In the title's style the clue must not get the clue's kept lines: it matches a fresh measure
    // and joins back to the whole text, CRs included.
    const QStringList asTitle = kept.lines(title, clue, 250);
    QCOMPARE(asTitle, FontMetricsMeasure().lines(title, clue, 250));
    QCOMPARE(asTitle.join(QString()), clue);
    QString withLineFeeds = clue;
    withLineFeeds.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // LF in place of CR gives the same lines.
    QCOMPARE(kept.lines(style, withLineFeeds, 250), lines);
}

// Each row changes the width, the size or the face of the second layout; the first is Times at 10
// points.
void tst_PrintSettings::aLineLaidOutAgainInAnotherStyleOrWidth_data()
{
    QTest::addColumn<int>("firstWidth");
    QTest::addColumn<QString>("secondFont");
    QTest::addColumn<int>("secondSize");
    QTest::addColumn<int>("secondWidth"); // the first in Times at 10 points

    QTest::newRow("a narrower column") << 160 << "Times" << 10 << 70;
    QTest::newRow("a wider column") << 70 << "Times" << 10 << 160;
    QTest::newRow("a larger size") << 120 << "Times" << 16 << 120;
    QTest::newRow("another face") << 120 << "Courier" << 10 << 120;
}

// One measure lays out the same clue of repeated lines in one style and width, then in another: each time
// its lines are those the line wraps to in that style and width, as Qt's own layout wraps it there, and
// not the lines of the earlier call.
void tst_PrintSettings::aLineLaidOutAgainInAnotherStyleOrWidth()
{
    QFETCH(int, firstWidth);
    QFETCH(QString, secondFont);
    QFETCH(int, secondSize);
    QFETCH(int, secondWidth);
    const TextStyle firstStyle{QStringLiteral("Times"), 10};
    const TextStyle secondStyle{secondFont, secondSize};
    const QString line = QStringLiteral("a clue of many short words that wraps differently in each setting");
    // The line twice, a short "end", then the line again, joined by CR.
    const QString clue = QStringList{line, line, QStringLiteral("end"), line}.join(QLatin1Char('\r'));
    // Wraps the line alone with QTextLayout, then repeats its lines in the clue's order to give
    // the expected lines for the whole clue.
    const auto wrapped = [&line](const TextStyle &style, int width) {
        QTextLayout layout(line, FontMetricsMeasure::font(style));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        // createLine gives an invalid line once the text is used up, which ends the loop.
        for (QTextLine laid = layout.createLine(); laid.isValid(); laid = layout.createLine()) {
            laid.setLineWidth(width);
            lines.append(line.mid(laid.textStart(), laid.textLength()));
        }
        layout.endLayout();
        return lines + lines + QStringList{QStringLiteral("end")} + lines;
    };
    const QStringList first = wrapped(firstStyle, firstWidth);
    const QStringList second = wrapped(secondStyle, secondWidth);
    // Guards the row: if both settings wrapped alike, the test could not tell one call's lines
    // from the other's.
    QVERIFY2(first != second, "the two settings wrap the line alike: the row shows nothing");
    FontMetricsMeasure measure;
    // First setting, second, then first again: each call must give its own setting's lines, not
    // the earlier call's.
    QCOMPARE(measure.lines(firstStyle, clue, firstWidth), first);
    QCOMPARE(measure.lines(secondStyle, clue, secondWidth), second);
    QCOMPARE(measure.lines(firstStyle, clue, firstWidth), first);
}

namespace {

// A face whose glyphs reach several of its lines from their baseline: the real fonts measured with the
// line height divided.
class ShortLinesMeasure : public FontMetricsMeasure
{
public:
    explicit ShortLinesMeasure(int divisor) : m_divisor(divisor) {}
    int lineHeight(const TextStyle &style) override
    {
        // Integer division rounds the line height down.
        return FontMetricsMeasure::lineHeight(style) / m_divisor;
    }

private:
    int m_divisor;
};

} // namespace

void tst_PrintSettings::painterDrawsTallGlyphs_data()
{
    QTest::addColumn<int>("divisor");  // the measure's line is this part of the font's
    QTest::addColumn<int>("baseline"); // from the image's top; the image is 300 x 200

    // At 120 points a '|' reaches 90 points above its baseline, four and a half lines of 20, and 30
    // below it, three and three quarter lines of 8.
    QTest::newRow("up into the image, a baseline 3.8 lines below") << 8 << 200 + 76;
    // Baseline at -26, 3.25 lines of 8 above the top, while the glyph reaches 3.75 lines down, so
    // it ends 4 points inside the image.
    QTest::newRow("down into the image, a baseline 3.25 lines above") << 20 << -26;
}

// A glyph that reaches into the image from a baseline up to four lines outside it is drawn.
void tst_PrintSettings::painterDrawsTallGlyphs()
{
    QFETCH(int, divisor);
    QFETCH(int, baseline);
    const TextStyle style{QStringLiteral("Times"), 120};
    // The divided line height makes one glyph span several lines of the measure.
    ShortLinesMeasure measure(divisor);
    const DrawingList operations{DrawOp::foreColour(Qt::black),
                                 DrawOp::textAt(20, baseline, QStringLiteral("|"), style)};
    QImage blank(300, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QImage painted = blank;
    QImage everyLine = blank;
    QPainter painter(&painted);
    // Drawn with no offset and at scale 1, the defaults the call leaves out.
    paint_operations(painter, operations, measure);
    painter.end();
    painter.begin(&everyLine);
    paintEveryLine(painter, operations, measure);
    painter.end();
    // The glyph does show in the image, so the row tests something.
    QVERIFY(everyLine != blank);
    // paint_operations must not leave out a glyph whose baseline is outside the image.
    QCOMPARE(painted, everyLine);
}

// Creates the application the fonts and painters need and runs every test slot; the moc file is
// included because the Q_OBJECT class is defined in this file.
QTEST_MAIN(tst_PrintSettings)
#include "tst_print_settings.moc"

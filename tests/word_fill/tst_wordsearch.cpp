/*
 * Checks that the indexed WordSearch::find returns exactly the rows of WordSearch::scanWithRegex
 * for slot patterns of the form ^…$, where a dot is a wildcard and every other character is a
 * literal. Each data-driven slot has a _data method that adds QTest rows, which the slot fetches
 * and checks. The first tests fix the pattern rules: line ends, case folding, literal symbols,
 * surrogate pairs and empty lines. Later tests check that results stay right when the text changes
 * or lines are edited, the first-letter table, that rows point into the text, preparing the
 * Globals dictionaries ahead, and containsWord.
 */
#include "model/Globals.h"
#include "word_fill/SearchPattern.h"
#include "word_fill/WordSearch.h"

#include <QtTest>

// The fitting-word search: the compiled pattern's rules, and the indexed search giving exactly the rows
// of the regular-expression scan.
class TestWordSearch : public QObject
{
    Q_OBJECT

private slots:
    void compiledPattern_data();
    void compiledPattern();
    void indexedSearchMatchesScan_data();
    void indexedSearchMatchesScan();
    void caseFoldingOfEveryCharacter();
    void indexFollowsChangedText();
    void lineEditsKeepIndex_data();
    void lineEditsKeepIndex();
    void initials();
    void foundWordsAreLinesOfTheText();
    void dictionariesPreparedAhead_data();
    void dictionariesPreparedAhead();
    void containsWord_data();
    void containsWord();
};

namespace {

const QString cr = QStringLiteral("\r");

// Puts the terminator after the last word as well, so every line is ended; for example {"a","b"}
// with "\r" gives "a\rb\r".
QString joined(const QStringList &words, const QString &end)
{
    return words.join(end) + end;
}

} // namespace

void TestWordSearch::compiledPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const QStringList words{"act", "cat", "cats", "coat", "cot", "cut", "scat"};
    // Runs the same words once with each of the three line ends. The name replaces CR and LF with
    // letters so the row tag is readable, for example "\r\n" becomes "CRLF".
    for (const char *end : {"\r", "\n", "\r\n"}) {
        const QString name = QString::fromLatin1(end).replace("\r", "CR").replace("\n", "LF");
        QTest::addRow("c.t, %s", qPrintable(name))
            << "^c.t$" << joined(words, QString::fromLatin1(end)) << QStringList{"cat", "cot", "cut"};
    }
    // The final line has no terminator but must still be found.
    QTest::newRow("last line without an end") << "^c.t$"
                                              << "cat\rcut" << QStringList{"cat", "cut"};
    QTest::newRow("mixed ends") << "^...$"
                                << "cat\r\ndog\nemu\rfox" << QStringList{"cat", "dog", "emu", "fox"};
    // Runs of ends such as "\r\r\n" or "\n\n" hold empty lines, and an empty line is never a
    // result.
    QTest::newRow("empty lines are no words") << "^..$"
                                              << "\r\r\nab\n\n\rcd\r" << QStringList{"ab", "cd"};
    QTest::newRow("letter case ignored") << "^c.t$"
                                         << "CAT\rCot\rcUt\r" << QStringList{"CAT", "Cot", "cUt"};
    // A dot in the text is an ordinary character that the wildcard cell accepts like any letter.
    QTest::newRow("dot in the text matches the wildcard only") << "^a.c$"
                                                               << "a.c\rabc\r" << QStringList{"a.c", "abc"};
    // Only the dot has a meaning in a pattern: "+" here must match a plus sign, not repeat "a".
    QTest::newRow("special characters are literal") << "^a+b$"
                                                    << "a+b\raab\rab\r" << QStringList{"a+b"};
    QTest::newRow("brackets literal") << "^[a]$"
                                      << "[a]\ra\r" << QStringList{"[a]"};
    QTest::newRow("backslash literal") << "^a\\d$"
                                       << "a\\d\ra5\r" << QStringList{"a\\d"};
    // Only the outer ^ and $ anchor the pattern; the inner $ is a letter of the slot.
    QTest::newRow("anchors inside literal") << "^a$b$"
                                            << "a$b\rab\r" << QStringList{"a$b"};
    QTest::newRow("space literal") << "^a b$"
                                   << "a b\raxb\r" << QStringList{"a b"};
    QTest::newRow("all wildcards") << "^.....$"
                                   << "abcd\rabcde\rabcdef\r" << QStringList{"abcde"};
    // Duplicate lines are each returned, while longer lines that contain the word are not.
    QTest::newRow("complete slot") << "^cat$"
                                   << "cat\rcats\rscat\rcat\r" << QStringList{"cat", "cat"};
    QTest::newRow("non-ASCII letters")
        << "^caf.$" << QString::fromUtf8("café\rcafe\r") << QStringList{QString::fromUtf8("café"), "cafe"};
    QTest::newRow("non-ASCII pattern letter")
        << QString::fromUtf8("^caf\u00e9$") << QString::fromUtf8("CAFÉ\rcafe\r")
        << QStringList{QString::fromUtf8("CAFÉ")};
    // U+212A KELVIN SIGN case-folds to k, so it fills a lowercase k cell.
    QTest::newRow("Kelvin sign folds with k") << "^.k$" << QString::fromUtf8("ak\raK\ra\u212A\rax\r")
                                              << QStringList{"ak", "aK", QString::fromUtf8("a\u212A")};
    // The wildcard takes the whole surrogate pair, so the emoji line has two characters and fits
    // "^a.$".
    QTest::newRow("surrogate pair is one character") << "^a.$" << QString::fromUtf8("a\U0001F600\rab\r")
                                                     << QStringList{QString::fromUtf8("a\U0001F600"), "ab"};
    QTest::newRow("no line fits") << "^zzz$"
                                  << "cat\r" << QStringList{};
    // An empty text gives no rows rather than an error.
    QTest::newRow("empty text") << "^...$"
                                << "" << QStringList{};
}

void TestWordSearch::compiledPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // Every pattern must compile, including those with characters that are special in regular
    // expressions.
    QVERIFY(SearchPattern::compile(pattern).isValid());
    // Both paths must give the expected rows, which lets later tests use the scan as the
    // reference.
    QCOMPARE(WordSearch::scanWithRegex(text, pattern).words.toStringList(), expected);
    QCOMPARE(WordSearch::find(text, pattern).words.toStringList(), expected);
}

void TestWordSearch::indexedSearchMatchesScan_data()
{
    QTest::addColumn<QString>("pattern");
    // Slot lengths run from 1 to 15 cells, with capital initials S and K that have non-ASCII fold
    // partners, an apostrophe and a digit.
    for (const char *p : {"^....e..$", "^a.....$", "^...............$", "^..a.e$", "^s.......$", "^k.$",
                          "^.s.$", "^x$", "^..$", "^a..$", "^S.$", "^K..$", "^.'.$", "^....$", "^1.$"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

void TestWordSearch::indexedSearchMatchesScan()
{
    QFETCH(QString, pattern);
    // A fixture of every kind of line: all three line ends, capitals, non-ASCII, symbols, empty lines,
    // long lines, the two characters outside ASCII that fold with ASCII letters.
    const QString text = QString::fromUtf8("able\rabsolve\nAbsorbs\r\nabstain\r\rsa\r\nkilogram\r"
                                           "K\u212A\rs\u017F\rSt\r\u017Fs\r\u212Ak\rx\rX\r\n\n"
                                           "o'neil\rx'y\rmontreal\rmontr\u00e9al\r1a\r1A\r"
                                           "abcdefghijklmno\rABCDEFGHIJKLMNO\rabcdefghijklmn\r"
                                           "hammers\rhammered\rsprinted\rshrapnel\rslipped\r"
                                           "a\tb\ra\u00a0b\rarcane\raback\rkayaks\rSKY\rs.y\r"
                                           "line without end");
    const WordMatches scanned = WordSearch::scanWithRegex(text, pattern);
    const WordMatches found = WordSearch::find(text, pattern);
    // Comparing initials too means the index path must fill the same first-letter table as the
    // scan.
    QCOMPARE(found.words.toStringList(), scanned.words.toStringList());
    QCOMPARE(found.initials, scanned.initials);
}

void TestWordSearch::caseFoldingOfEveryCharacter()
{
    // Every code unit but the line ends and surrogates on a line of its own: each printable ASCII
    // pattern character must accept exactly the lines the regular expression accepts.
    QString text;
    // Each code unit from 1 to 0xFFFE goes on a line of its own with an LF end. CR and LF are
    // skipped because they would split lines, and surrogates are skipped because a lone one is no
    // character.
    for (char16_t c = 1; c < 0xFFFF; ++c) {
        if (c == u'\r' || c == u'\n' || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        text += QChar(c);
        text += QLatin1Char('\n');
    }
    // Every printable ASCII character becomes a one-cell pattern; the dot is skipped because it is
    // the wildcard.
    for (char16_t p = 0x20; p <= 0x7E; ++p) {
        if (p == u'.')
            continue;
        const QString pattern = QStringLiteral("^") + QChar(p) + QStringLiteral("$");
        QCOMPARE(WordSearch::find(text, pattern).words.toStringList(),
                 WordSearch::scanWithRegex(text, pattern).words.toStringList());
    }
}

void TestWordSearch::indexFollowsChangedText()
{
    QString text = QStringLiteral("cat\rcot\r");
    QCOMPARE(WordSearch::find(text, "^c.t$").words.toStringList(), (QStringList{"cat", "cot"}));
    // Appending must extend the results, and the overwrite below, which makes "cat" into "bat",
    // must drop it.
    text += QStringLiteral("cut\r");
    QCOMPARE(WordSearch::find(text, "^c.t$").words.toStringList(), (QStringList{"cat", "cot", "cut"}));
    text[0] = QLatin1Char('b');
    QCOMPARE(WordSearch::find(text, "^c.t$").words.toStringList(), (QStringList{"cot", "cut"}));
    // Two texts in turn, as the main dictionary and a theme are searched.
    const QString other = QStringLiteral("cat\r");
    // Alternating the two texts several times checks that a search of one never gives the other's
    // rows.
    for (int round = 0; round < 3; ++round) {
        QCOMPARE(WordSearch::find(other, "^c.t$").words.toStringList(), QStringList{"cat"});
        QCOMPARE(WordSearch::find(text, "^c.t$").words.toStringList(), (QStringList{"cot", "cut"}));
    }
    // A new text in a buffer the old one had: nothing is taken from the old index.
    text = QStringLiteral("cit\r");
    // The old text held "cat" and "cot", so anything but "cit" here would come from stale data.
    QCOMPARE(WordSearch::find(text, "^c.t$").words.toStringList(), QStringList{"cit"});
}

void TestWordSearch::lineEditsKeepIndex_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("insert");
    QTest::newRow("insert first") << "aardvark" << true;
    QTest::newRow("insert between lines of its length") << "cab" << true;
    QTest::newRow("insert last") << "zygote" << true;
    QTest::newRow("insert beyond the indexed length") << QString(70, QLatin1Char('q')) << true;
    QTest::newRow("insert with MacRoman letters") << QString::fromUtf8("caf\u00e9s") << true;
    // An empty word adds a bare "\r" line, which must never show up as a result.
    QTest::newRow("insert an empty line") << "" << true;
    QTest::newRow("remove first") << "able" << false;
    QTest::newRow("remove a duplicate") << "cat" << false;
    QTest::newRow("remove a case variant") << "Cat" << false;
    QTest::newRow("remove last") << "zoo" << false;
    QTest::newRow("remove non-ASCII") << QString::fromUtf8("\u00fcber") << false;
}

// A line put into or taken out of an indexed text: every search through the kept index gives what the
// regular-expression scan gives on the changed text, and the index is the one kept, not a new one.
void TestWordSearch::lineEditsKeepIndex()
{
    QFETCH(QString, word);
    QFETCH(bool, insert);
    QString text = QString::fromUtf8("able\rcat\rcat\rCat\rcot\rcut\rdog\r\u00fcber\rzoo\r");
    // Room to grow, so that the edit happens in the buffer the index was built from.
    text.reserve(text.size() + 100);
    // The index is built before the edit, so the edit functions must update it in place.
    WordSearch::prepare(text);
    QVERIFY(WordSearch::isPrepared(text));
    // The final CR leaves an empty last element, removed next; for example "a\rb\r" splits into
    // ["a","b",""].
    QStringList lines = text.split(QLatin1Char('\r'));
    lines.removeLast();
    if (insert) {
        qsizetype at = 0;
        int row = 0;
        // Finds the row by case-insensitive order and sums each earlier line's length plus one for
        // its CR. For "cab": "able" adds 5, then "cat" compares greater, so row is 1 and the
        // offset is 5.
        while (row < lines.size() && lines.at(row).compare(word, Qt::CaseInsensitive) < 0)
            at += lines.at(row++).size() + 1;
        WordSearch::insertLine(text, at, word);
        lines.insert(row, word);
    } else {
        // indexOf is case-sensitive, so "Cat" picks row 3, and "cat" picks the first of the two
        // duplicates.
        const int row = int(lines.indexOf(word));
        QVERIFY(row >= 0);
        qsizetype at = 0;
        for (int i = 0; i < row; ++i)
            at += lines.at(i).size() + 1;
        // Only the word's length is passed, yet the check below expects the line's CR to be gone
        // too.
        WordSearch::removeLine(text, at, word.size());
        lines.removeAt(row);
    }
    // The edited text must equal the model list joined again with CR ends.
    QCOMPARE(text, lines.join(QLatin1Char('\r')) + QLatin1Char('\r'));
    QVERIFY(WordSearch::isPrepared(text));
    // For lengths 1 to 8 it tries an all-wildcard slot and a slot starting with c; at length 1 the
    // second is just "^c$".
    for (int length = 1; length <= 8; ++length) {
        for (const QString &cells : {QString(length, QLatin1Char('.')),
                                     QStringLiteral("c") + QString(length - 1, QLatin1Char('.'))}) {
            const QString pattern = QLatin1Char('^') + cells + QLatin1Char('$');
            QCOMPARE(WordSearch::find(text, pattern).words.toStringList(),
                     WordSearch::scanWithRegex(text, pattern).words.toStringList());
        }
    }
}

void TestWordSearch::initials()
{
    // All five lines fit, but only "bat" and "Dig" start with a letter a–z; "1ab" and "éta" add no
    // initial.
    const WordMatches matches = WordSearch::find(QStringLiteral("bat\rdot\rDig\r1ab\r\u00e9ta\r"), "^...$");
    std::array<bool, 26> expected{};
    expected['b' - 'a'] = true;
    expected['d' - 'a'] = true;
    QCOMPARE(matches.initials, expected);
    QCOMPARE(matches.words.size(), 5);
    // '{' and '`' sit just after z and just before a in ASCII, so they test both ends of the
    // letter range.
    QCOMPARE(WordSearch::initialIndex(QStringLiteral("zed")), 25);
    QCOMPARE(WordSearch::initialIndex(QStringLiteral("{a")), -1);
    QCOMPARE(WordSearch::initialIndex(QStringLiteral("`a")), -1);
    QCOMPARE(WordSearch::initialIndex(QString()), -1);
}

void TestWordSearch::foundWordsAreLinesOfTheText()
{
    // The rows point into the searched text: no text is made per word.
    const QString text = QStringLiteral("cat\rdog\r\ncot\ncut");
    const WordMatches matches = WordSearch::find(text, "^c.t$");
    QCOMPARE(matches.words.toStringList(), (QStringList{"cat", "cot", "cut"}));
    for (qsizetype i = 0; i < matches.words.size(); ++i) {
        // Each row's characters must lie inside the searched text's buffer, proving it is a view
        // and not a copy.
        const QChar *row = matches.words.viewAt(i).data();
        QVERIFY(row >= text.constData() && row < text.constData() + text.size());
    }
}

void TestWordSearch::dictionariesPreparedAhead_data()
{
    QTest::addColumn<QString>("mainDictionary");
    QTest::addColumn<QString>("theme");

    QTest::newRow("main dictionary only") << QStringLiteral("cat\rdog\r") << QString();
    QTest::newRow("main dictionary and theme") << QStringLiteral("cat\rdog\r") << QStringLiteral("owl\r");
}

void TestWordSearch::dictionariesPreparedAhead()
{
    QFETCH(QString, mainDictionary);
    QFETCH(QString, theme);
    // Building from constData and size copies the characters into a new buffer, so each dictionary
    // is a new text that must start out unprepared.
    Globals::word_list = QString(mainDictionary.constData(), mainDictionary.size());
    Globals::theme_list = QString(theme.constData(), theme.size());
    QVERIFY(!WordSearch::isPrepared(Globals::word_list));
    // An unprepared text reports -1 as its index memory.
    QCOMPARE(WordSearch::indexMemory(Globals::word_list), qsizetype(-1));
    WordSearch::prepareDictionaries();
    QVERIFY(WordSearch::isPrepared(Globals::word_list));
    // Two start offsets of four bytes at least, beside the text.
    QVERIFY(WordSearch::indexMemory(Globals::word_list) >= 8);
    // The theme is checked only when it has content.
    if (!theme.isEmpty())
        QVERIFY(WordSearch::isPrepared(Globals::theme_list));
    // A text read again is a new text, prepared anew.
    Globals::word_list = QString(mainDictionary.constData(), mainDictionary.size()) + QStringLiteral("owl\r");
    // Appending a line gives a new text, which must report unprepared until prepareDictionaries
    // runs again.
    QVERIFY(!WordSearch::isPrepared(Globals::word_list));
    WordSearch::prepareDictionaries();
    QVERIFY(WordSearch::isPrepared(Globals::word_list));
}

void TestWordSearch::containsWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("contained");
    QTest::newRow("whole line") << "catalog\rcat\r"
                                << "cat" << true;
    QTest::newRow("only a longer word") << "catalog\r"
                                        << "cat" << false;
    QTest::newRow("only inside a word") << "scat\r"
                                        << "cat" << false;
    // Case is ignored and an LF end is accepted.
    QTest::newRow("other case") << "Cat\n"
                                << "cat" << true;
    QTest::newRow("CRLF") << "dog\r\ncat\r\n"
                          << "cat" << true;
    QTest::newRow("last line without end") << "dog\rcat"
                                           << "cat" << true;
    // Unlike find, containsWord treats the dot as a literal character, so "c.t" does not match
    // "cxt".
    QTest::newRow("dot is literal") << "cxt\r"
                                    << "c.t" << false;
    QTest::newRow("dot literal found") << "c.t\r"
                                       << "c.t" << true;
    // An empty word is never contained, even though the text has empty lines.
    QTest::newRow("empty word") << "\r\r"
                                << "" << false;
}

void TestWordSearch::containsWord()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(bool, contained);
    QCOMPARE(WordSearch::containsWord(text, word), contained);
}

// Runs the test slots with a console application object and no GUI.
QTEST_GUILESS_MAIN(TestWordSearch)
#include "tst_wordsearch.moc"

/*
 * Checks three TextWrap functions on sample texts. longestRun measures the longest stretch of
 * UTF-16 units that no breaking space interrupts. modeFor picks WrapAnywhere only when such a
 * stretch exceeds TextWrap::longestWordRun, and word-boundary-or-anywhere otherwise. paragraphs
 * splits a text at line breaks. Each check is a QtTest data slot that adds named rows, paired with
 * a slot of the same name that fetches one row and compares.
 */
#include "framework/TextWrap.h"

#include <QtTest>

// Which texts are wrapped at word boundaries and which anywhere: a run ends only at a space where a
// line may break. Where a text's paragraphs end.
class TestTextWrap : public QObject
{
    Q_OBJECT

private slots:
    void runsEndAtBreakingSpaces_data();
    void runsEndAtBreakingSpaces();
    void onlyALongRunIsWrappedAnywhere_data();
    void onlyALongRunIsWrappedAnywhere();
    void paragraphsEndAtLineBreaks_data();
    void paragraphsEndAtLineBreaks();
};

void TestTextWrap::runsEndAtBreakingSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("longest");

    // An empty text and a text of spaces only both have no run, so the longest is 0.
    QTest::newRow("empty") << QString() << qsizetype(0);
    QTest::newRow("one word") << QStringLiteral("word") << qsizetype(4);
    // The runs are "a", "bbb" and "cc", so the longest is 3.
    QTest::newRow("words") << QStringLiteral("a bbb cc") << qsizetype(3);
    QTest::newRow("only spaces") << QStringLiteral("   ") << qsizetype(0);
    // "ab", a separator, "cde": a space where a line may break ends the run, a no-break space does not.
    const struct
    {
        // The row name is filled in from this field. The expected length is 3 when the separator
        // ends the run, leaving "cde" longest, and 6 when it joins "ab", itself and "cde" into one
        // run (2 + 1 + 3).
        const char *name;
        char16_t separator;
        qsizetype longest;
    } separators[] = {{"space", u' ', 3},
                      {"tab", u'\t', 3},
                      {"line feed", u'\n', 3},
                      {"carriage return", u'\r', 3},
                      {"line separator", u'\u2028', 3},
                      {"paragraph separator", u'\u2029', 3},
                      {"en space", u'\u2002', 3},
                      {"ideographic space", u'\u3000', 3},
                      {"no-break space", u'\u00a0', 6},
                      {"figure space", u'\u2007', 6},
                      {"narrow no-break space", u'\u202f', 6},
                      {"hyphen", u'-', 6},
                      {"slash", u'/', 6}};
    for (const auto &row : separators)
        QTest::addRow("ab, %s, cde", row.name)
            << QStringLiteral("ab") + QChar(row.separator) + QStringLiteral("cde") << row.longest;
    // U+1F600 is stored as a surrogate pair, so "a", two units and "b" make one run of 4 units.
    QTest::newRow("a character beyond 16 bits counts two units")
        << QStringLiteral("a\U0001F600b") << qsizetype(4);
}

void TestTextWrap::runsEndAtBreakingSpaces()
{
    QFETCH(QString, text);
    QTEST(TextWrap::longestRun(text), "longest");
}

void TestTextWrap::onlyALongRunIsWrappedAnywhere_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("anywhere");

    // The rows test both sides of the limit: a run of exactly this length keeps word wrapping, and
    // one more character switches to wrapping anywhere.
    const qsizetype most = TextWrap::longestWordRun;
    QTest::newRow("words") << QStringLiteral("a clue of words") << false;
    QTest::newRow("a run as long as word wrapping takes") << QString(most, QLatin1Char('x')) << false;
    QTest::newRow("a run one longer") << QString(most + 1, QLatin1Char('x')) << true;
    // A breaking space splits the text into two runs, each no longer than the limit, so word
    // wrapping still applies.
    QTest::newRow("two runs as long as word wrapping takes, a space apart")
        << QString(most, QLatin1Char('x')) + QLatin1Char(' ') + QString(most, QLatin1Char('x')) << false;
    // A no-break space joins both halves into one run of twice the limit plus one, which exceeds
    // it.
    QTest::newRow("the same, a no-break space apart")
        << QString(most, QLatin1Char('x')) + QChar(u'\u00a0') + QString(most, QLatin1Char('x')) << true;
    // The line feed ends the first run, so the long run on the second line alone decides the mode.
    QTest::newRow("a long run on the second line")
        << QStringLiteral("short\n") + QString(most + 1, QLatin1Char('&')) << true;
}

void TestTextWrap::onlyALongRunIsWrappedAnywhere()
{
    QFETCH(QString, text);
    QFETCH(bool, anywhere);
    QCOMPARE(TextWrap::modeFor(text),
             anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TestTextWrap::paragraphsEndAtLineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("paragraphs");

    QTest::newRow("no break") << QStringLiteral("old line") << QStringList{"old line"};
    // An empty text still yields one empty paragraph rather than none.
    QTest::newRow("empty") << QString() << QStringList{""};
    QTest::newRow("carriage return") << QStringLiteral("old\rline") << QStringList{"old", "line"};
    QTest::newRow("line feed") << QStringLiteral("red\nfox") << QStringList{"red", "fox"};
    // CR followed by LF counts as a single break.
    QTest::newRow("CR LF: one break") << QStringLiteral("blue\r\nsky") << QStringList{"blue", "sky"};
    // LF followed by CR counts as two breaks, which leaves an empty paragraph between them.
    QTest::newRow("LF CR: two breaks") << QStringLiteral("blue\n\rsky") << QStringList{"blue", "", "sky"};
    QTest::newRow("line separator") << QStringLiteral("deep\u2028sea") << QStringList{"deep", "sea"};
    QTest::newRow("paragraph separator") << QStringLiteral("tall\u2029tree") << QStringList{"tall", "tree"};
    QTest::newRow("two CRs: an empty line")
        << QStringLiteral("old\r\rline") << QStringList{"old", "", "line"};
    // A break at the end yields an empty last paragraph, as any break is followed by one more
    // paragraph.
    QTest::newRow("a break at the end: an empty last line")
        << QStringLiteral("old\r") << QStringList{"old", ""};
    QTest::newRow("CR LF at the end") << QStringLiteral("old\r\n") << QStringList{"old", ""};
    QTest::newRow("a break first") << QStringLiteral("\nold") << QStringList{"", "old"};
    QTest::newRow("CR LF alone") << QStringLiteral("\r\n") << QStringList{"", ""};
    // None of these characters counts as a line break, so the whole text stays one paragraph.
    QTest::newRow("tab, vertical tab, form feed, next line: no break")
        << QStringLiteral("a\tb\vc\fd\u0085e") << QStringList{"a\tb\vc\fd\u0085e"};
}

void TestTextWrap::paragraphsEndAtLineBreaks()
{
    QFETCH(QString, text);
    QStringList found;
    // paragraphs yields views into the text, which are copied to strings so they can be compared
    // with the expected list.
    for (const QStringView paragraph : TextWrap::paragraphs(text))
        found.append(paragraph.toString());
    QTEST(found, "paragraphs");
}

QTEST_GUILESS_MAIN(TestTextWrap)
#include "tst_text_wrap.moc"

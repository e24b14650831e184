/*
 * Exercises three functions of ClueRules on a word's four clue areas: consolidate, deleteClue and
 * clue1Invalid. Every test is data-driven. A row gives the areas as four texts, areasOf turns them
 * into ClueRules::Areas, the function runs, and textsOf turns the result back for comparison with
 * the expected column. Areas are numbered 1 to 4, and the helpers never read or write any other
 * index.
 */
#include "clue_library/ClueRules.h"

#include <QTest>

namespace {

// Areas 1 to 4 from a list of four texts.
ClueRules::Areas areasOf(const QStringList &texts)
{
    // QStringList::value returns an empty QString past the end, so a short list such as {"a"}
    // gives the areas "a", "", "", "".
    ClueRules::Areas areas;
    for (int k = 1; k <= 4; ++k)
        areas[k] = texts.value(k - 1);
    return areas;
}

QStringList textsOf(const ClueRules::Areas &areas)
{
    // Reads back only areas 1 to 4, in order, so the result lines up with the `after` column.
    return {areas[1], areas[2], areas[3], areas[4]};
}

} // namespace

class TestClueRules : public QObject
{
    Q_OBJECT

private slots:
    void consolidate_data();
    void consolidate();
    void deleteClue_data();
    void deleteClue();
    void clue1Invalid_data();
    void clue1Invalid();
};

void TestClueRules::consolidate_data()
{
    // Consolidating closes gaps among areas 2 to 4 by moving later text up. Area 1 never moves,
    // even when it is empty: "", "", "c", "" becomes "", "c", "", "". Only an empty string counts
    // as a gap; a single space is kept as text.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("2 and 4: 4 moves to 3")
        << QStringList{"a", "b", "", "d"} << QStringList{"a", "b", "d", ""};
    QTest::newRow("3 and 4: both move up")
        << QStringList{"a", "", "c", "d"} << QStringList{"a", "c", "d", ""};
    QTest::newRow("4 only: to 2") << QStringList{"a", "", "", "d"} << QStringList{"a", "d", "", ""};
    QTest::newRow("3 only: to 2") << QStringList{"a", "", "c", ""} << QStringList{"a", "c", "", ""};
    QTest::newRow("all three empty") << QStringList{"a", "", "", ""} << QStringList{"a", "", "", ""};
    QTest::newRow("2 and 3") << QStringList{"a", "b", "c", ""} << QStringList{"a", "b", "c", ""};
    QTest::newRow("all full") << QStringList{"a", "b", "c", "d"} << QStringList{"a", "b", "c", "d"};
    QTest::newRow("area 1 is not touched") << QStringList{"", "", "c", ""} << QStringList{"", "c", "", ""};
    QTest::newRow("a space is text") << QStringList{"a", " ", "", "d"} << QStringList{"a", " ", "d", ""};
}

void TestClueRules::consolidate()
{
    QFETCH(QStringList, before);
    ClueRules::Areas areas = areasOf(before);
    ClueRules::consolidate(areas);
    QTEST(textsOf(areas), "after");
}

void TestClueRules::deleteClue_data()
{
    // `k` is the area deleted and `focus` is the area returned. "2 of four" turns a, b, c, d into
    // a, c, d, "" and returns 2. Deleting an empty area from 2 to 4 changes nothing and returns 0,
    // and so does deleting area 4 even when it holds text. Deleting area 1 always returns 1, and
    // the shift stops at the first empty area: a, "", c, "" leaves c in area 3.
    QTest::addColumn<int>("k");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("focus");

    QTest::newRow("1 of three") << 1 << QStringList{"a", "b", "c", ""} << QStringList{"b", "c", "", ""} << 1;
    QTest::newRow("1 of one") << 1 << QStringList{"a", "", "", ""} << QStringList{"", "", "", ""} << 1;
    QTest::newRow("1 when empty") << 1 << QStringList{"", "b", "", ""} << QStringList{"b", "", "", ""} << 1;
    QTest::newRow("1 stops at a gap")
        << 1 << QStringList{"a", "", "c", ""} << QStringList{"", "", "c", ""} << 1;
    QTest::newRow("2 of two") << 2 << QStringList{"a", "b", "", ""} << QStringList{"a", "", "", ""} << 2;
    QTest::newRow("2 of four") << 2 << QStringList{"a", "b", "c", "d"} << QStringList{"a", "c", "d", ""} << 2;
    QTest::newRow("2 when empty moves nothing")
        << 2 << QStringList{"a", "", "c", ""} << QStringList{"a", "", "c", ""} << 0;
    QTest::newRow("3 of four") << 3 << QStringList{"a", "b", "c", "d"} << QStringList{"a", "b", "d", ""} << 3;
    QTest::newRow("3 when empty") << 3 << QStringList{"a", "b", "", "d"} << QStringList{"a", "b", "", "d"}
                                  << 0;
    QTest::newRow("4: no focus") << 4 << QStringList{"a", "b", "c", "d"} << QStringList{"a", "b", "c", ""}
                                 << 0;
    QTest::newRow("4 when empty") << 4 << QStringList{"a", "b", "c", ""} << QStringList{"a", "b", "c", ""}
                                  << 0;
}

void TestClueRules::deleteClue()
{
    QFETCH(int, k);
    QFETCH(QStringList, before);
    ClueRules::Areas areas = areasOf(before);
    const int focus = ClueRules::deleteClue(areas, k);
    QTEST(textsOf(areas), "after");
    QTEST(focus, "focus");
}

void TestClueRules::clue1Invalid_data()
{
    // With a word shown, an empty area 1 is invalid, but spaces or line breaks count as a clue.
    // Without a word, empty is allowed.
    QTest::addColumn<bool>("wordShown");
    QTest::addColumn<QString>("area1");
    QTest::addColumn<bool>("invalid");

    QTest::newRow("word, empty") << true << "" << true;
    QTest::newRow("word, clue") << true << "Feline" << false;
    QTest::newRow("word, spaces") << true << "  " << false;
    QTest::newRow("word, line breaks") << true << "\r\r" << false;
    QTest::newRow("no word, empty") << false << "" << false;
    // The placeholder sentence is invalid in any letter case, whether or not a word is shown. With
    // one character added it becomes an ordinary clue.
    QTest::newRow("no word, placeholder") << false << "THERE MUST BE A CLUE IN THIS EDIT FIELD" << true;
    QTest::newRow("word, placeholder lower case")
        << true << "there must be a clue in this edit field" << true;
    QTest::newRow("placeholder and more") << true << "THERE MUST BE A CLUE IN THIS EDIT FIELD!" << false;
}

void TestClueRules::clue1Invalid()
{
    QFETCH(bool, wordShown);
    QFETCH(QString, area1);
    // QTEST compares the return value with the current row's `invalid` column.
    QTEST(ClueRules::clue1Invalid(wordShown, area1), "invalid");
}

QTEST_GUILESS_MAIN(TestClueRules)
#include "tst_clue_rules.moc"

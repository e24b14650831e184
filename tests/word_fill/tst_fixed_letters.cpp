/*
 * Checks FixedLetterTyping, which decides for each key typed into a slot's field whether it stands
 * for a fixed letter or fills an empty cell, and where the cursor goes next. Cells are given as a
 * string with '.' for an empty cell and a letter for a fixed one. The run helper replays a key
 * script against one FixedLetterTyping, playing the part of the masked field. It writes typed
 * letters, erases on Backspace when takeBack declines, and passes moves to moved and clicks to
 * pointedAt. typedLetters compares the final text; steps checks the one Step returned for one more
 * letter at a chosen cursor.
 */
#include "word_fill/FixedLetterTyping.h"

#include <QtTest>

// Typing over a slot's fixed letters: a letter with the same base letter as the fixed letter the cursor
// just stepped over stands for it, once; any other letter goes into the next cell to type. Backspace takes
// back a letter that stood for a fixed one; a cursor put past fixed letters has stepped over them.
class TestFixedLetters : public QObject
{
    Q_OBJECT

private slots:
    void typedLetters_data();
    void typedLetters();
    void steps_data();
    void steps();
};

namespace {

// Runs the keys from the first cell, as the field takes them, into `shown` ("_" for a cell still empty)
// and `cursor`. In `keys`: "<" stands for a move of the cursor away and back by the arrow keys, "-" for
// Backspace, "@" and a digit d for the cursor put before cell d other than by a letter (an undo, the
// focus), a digit d alone for a click just before cell d; any other character is a letter entered.
void run(FixedLetterTyping &typing, const QString &cells, const QString &keys, QString &shown, int &cursor)
{
    // Empty cells show as underscores and fixed letters as themselves, the form of the shown
    // column in the rows.
    shown = cells;
    shown.replace(QLatin1Char('.'), QLatin1Char('_'));
    cursor = 0;
    for (int i = 0; i < keys.size(); ++i) {
        const QChar key = keys.at(i);
        if (key == QLatin1Char('<')) {
            // The cursor is reported at the same position; the rows show that this keeps a pending
            // step.
            typing.moved(cursor);
        } else if (key == QLatin1Char('-')) {
            // When takeBack accepts, the Backspace only undid a letter that stood for a fixed one:
            // nothing is erased and the cursor stays.
            if (typing.takeBack(cursor))
                continue;
            // The field erases the cell to type before the cursor, as Qt's mask does.
            int cell = cursor - 1;
            // Fixed cells are skipped. For example, with cells 't...s...d', 'thre' leaves the
            // cursor at 5; cell 4 holds the fixed 's', so cell 3 is erased and the cursor moves to
            // 3, giving 'thr_s___d'.
            while (cell >= 0 && cells.at(cell) != QLatin1Char('.'))
                --cell;
            // With no empty cell before the cursor, the cursor goes to 0 and nothing is erased.
            cursor = qMax(cell, 0);
            if (cell >= 0)
                shown[cell] = QLatin1Char('_');
            typing.moved(cursor);
        } else if (key == QLatin1Char('@')) {
            // The digit after '@' is consumed here and becomes the cursor position itself.
            cursor = keys.at(++i).digitValue();
            typing.moved(cursor);
        } else if (key.isDigit()) {
            // A click is given as the gap before cell d; pointedAt decides where the cursor lands.
            cursor = typing.pointedAt(key.digitValue());
        } else {
            // Only a Typed step writes its cell. A Fixed step leaves the fixed letter shown, and a
            // None step has cell -1; the cursor is taken from the step in every case.
            const FixedLetterTyping::Step step = typing.type(key, cursor);
            if (step.kind == FixedLetterTyping::Kind::Typed)
                shown[step.cell] = key;
            cursor = step.cursor;
        }
    }
}

QString shownAfter(const QString &cells, const QString &keys)
{
    // A fresh state for each call, so rows share nothing.
    FixedLetterTyping typing(cells);
    QString shown;
    int cursor = 0;
    run(typing, cells, keys, shown, cursor);
    return shown;
}

} // namespace

void TestFixedLetters::typedLetters_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole word") << "t...s...d"
                                << "threshold"
                                << "threshold";
    // A letter typed on a fixed cell never replaces it, so capitals appear only in the empty
    // cells.
    QTest::newRow("whole word in capitals") << "t...s...d"
                                            << "THRESHOLD"
                                            << "tHREsHOLd";
    QTest::newRow("whole word in mixed case") << "t...s...d"
                                              << "tHrEsHoLd"
                                              << "tHrEsHoLd";
    QTest::newRow("empty cells' letters only") << "t...s...d"
                                               << "hrehol"
                                               << "threshold";
    QTest::newRow("both ways mixed") << "t...s...d"
                                     << "hresholD"
                                     << "threshold";
    // The first 's' stood for the fixed one at cell 4, so the second is an ordinary letter and
    // fills cell 5.
    QTest::newRow("fixed letter typed twice: the second fills the next cell") << "t...s...d"
                                                                              << "thress"
                                                                              << "thress__d";
    // 'x' matches no fixed letter, so it fills cell 5 and the 's' at 4 stays.
    QTest::newRow("another letter fills the next cell") << "t...s...d"
                                                        << "threx"
                                                        << "thresx__d";
    // Once 'x' has filled cell 5, the fixed 's' before it can no longer be stood for, so the next
    // 's' fills cell 6.
    QTest::newRow("the step ends with the next typed letter") << "t...s...d"
                                                              << "threxs"
                                                              << "thresxs_d";
    QTest::newRow("a move of the cursor away and back keeps the step") << "t...s...d"
                                                                       << "thre<s"
                                                                       << "thres___d";
    // In '.o.kshelf' the first 'o' stands for the fixed one and leaves cell 2 empty; only a second
    // 'o' fills it.
    QTest::newRow("missing letter equal to the fixed one before it: incomplete") << ".o.kshelf"
                                                                                 << "bo"
                                                                                 << "bo_kshelf";
    QTest::newRow("that letter typed once more") << ".o.kshelf"
                                                 << "boo"
                                                 << "bookshelf";
    QTest::newRow("that word typed whole") << ".o.kshelf"
                                           << "bookshelf"
                                           << "bookshelf";
    QTest::newRow("a run of fixed letters typed whole") << "c.ass."
                                                        << "classy"
                                                        << "classy";
    QTest::newRow("a run of fixed letters, the empty cells only") << "c.ass."
                                                                  << "ly"
                                                                  << "classy";
    // After 'l' the cursor has stepped over the whole run 'ass'; 'a' stands for its first letter
    // and 'x' then fills cell 5.
    QTest::newRow("a run of fixed letters broken off") << "c.ass."
                                                       << "clax"
                                                       << "classx";
    // After 'LESS', only the fixed cells remain, so 'x' has no cell and is dropped.
    QTest::newRow("fixed letters at the end, then a letter too many") << "..ss"
                                                                      << "LESSx"
                                                                      << "LEss";
    QTest::newRow("no fixed letter") << "..."
                                     << "cat"
                                     << "cat";
    QTest::newRow("every letter fixed") << "cat"
                                        << "CATx"
                                        << "cat";
    // With no cells, every key is dropped.
    QTest::newRow("no cells") << ""
                              << "a"
                              << "";
    QTest::newRow("accented letters ignoring case") << "caf."
                                                    << "CAFÉ"
                                                    << "cafÉ";
    QTest::newRow("fixed accented letter") << "é..."
                                           << "Étés"
                                           << "étés";
    // Accents are left out of the comparison as case is.
    QTest::newRow("plain letter for a fixed accented one") << "..ï.."
                                                           << "naive"
                                                           << "naïve";
    QTest::newRow("capital for a fixed accented one") << "..ï.."
                                                      << "NAIVE"
                                                      << "NAïVE";
    QTest::newRow("accented letters for fixed plain ones") << "e.e"
                                                           << "ÉTÉ"
                                                           << "eTe";
    // 'o' is not taken as the base letter of 'ø'. So after 's' fills cell 0, 'o' goes into cell 2,
    // and 'l' finds no cell.
    QTest::newRow("another base letter fills the next cell") << ".ø."
                                                             << "sol"
                                                             << "søo";
    // Backspace right after a letter that stood for a fixed one takes back only that letter.
    QTest::newRow("two Backspaces after a stand-in") << "t...s...d"
                                                     << "thres--eshold"
                                                     << "threshold";
    QTest::newRow("Backspace after a stand-in, the same letter again") << "t...s...d"
                                                                       << "thres-shold"
                                                                       << "threshold";
    QTest::newRow("Backspace after a stand-in erases nothing") << "t...s...d"
                                                               << "thres-"
                                                               << "thres___d";
    QTest::newRow("Backspace after the first fixed letter") << "t...s...d"
                                                            << "t-threshold"
                                                            << "threshold";
    QTest::newRow("Backspace after a typed letter erases it") << "t...s...d"
                                                              << "thre-"
                                                              << "thr_s___d";
    // After 'clas', the two Backspaces take back the letters typed for the fixed 's' and 'a', and
    // 'assy' stands for them again.
    QTest::newRow("Backspaces over a run of stand-ins") << "c.ass."
                                                        << "clas--assy"
                                                        << "classy";
    // The third Backspace has no letter left to take back, so it erases the 'l' in cell 1.
    QTest::newRow("Backspaces past a run of stand-ins") << "c.ass."
                                                        << "clas---"
                                                        << "c_ass_";
    // With '<' between the letter and the Backspace, takeBack declines, so the 'e' in cell 3 is
    // erased.
    QTest::newRow("Backspace after a move takes nothing back") << "t...s...d"
                                                               << "thres<-"
                                                               << "thr_s___d";
    // A cursor put past fixed letters other than by a letter has stepped over them.
    QTest::newRow("cursor put after the first fixed letter") << "t...s...d"
                                                             << "@1threshold"
                                                             << "threshold";
    QTest::newRow("cursor put on a fixed letter") << "t...s...d"
                                                  << "thre@4shold"
                                                  << "threshold";
    QTest::newRow("cursor put after an empty cell") << "t...s...d"
                                                    << "thre@3eshold"
                                                    << "threshold";
    // A click lands where the user clicked.
    QTest::newRow("click just before a fixed letter") << "t...s...d"
                                                      << "thre4shold"
                                                      << "threshold";
    QTest::newRow("click just after a fixed letter") << "t...s...d"
                                                     << "thre5shold"
                                                     << "threshold";
    QTest::newRow("click before the first fixed letter") << "t...s...d"
                                                         << "0threshold"
                                                         << "threshold";
    // After the whole word, a click before cell 2 lets 'x' overwrite the typed 'r'.
    QTest::newRow("click before a typed letter") << "t...s...d"
                                                 << "threshold2x"
                                                 << "thxeshold";
}

void TestFixedLetters::typedLetters()
{
    QFETCH(QString, cells);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QCOMPARE(shownAfter(cells, keys), shown);
}

void TestFixedLetters::steps_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("keys"); // typed from the first cell before the letter
    QTest::addColumn<int>("cursor");   // where the letter is typed
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("cursorAfter");
    // Kinds are stored as ints in the rows and compared as ints.
    const int typed = int(FixedLetterTyping::Kind::Typed);
    const int fixed = int(FixedLetterTyping::Kind::Fixed);
    const int none = int(FixedLetterTyping::Kind::None);
    QTest::newRow("on the first fixed letter") << "t...s...d"
                                               << "" << 0 << QChar('T') << fixed << 0 << 1;
    QTest::newRow("another letter on a fixed one") << "t...s...d"
                                                   << "" << 0 << QChar('h') << typed << 1 << 2;
    // 'S' stands for the fixed 's' at 4 that 'thre' stepped over; the cursor stays at 5, already
    // past it.
    QTest::newRow("stepped over: the cursor stays") << "t...s...d"
                                                    << "thre" << 5 << QChar('S') << fixed << 4 << 5;
    QTest::newRow("into the cell after the step") << "t...s...d"
                                                  << "thre" << 5 << QChar('h') << typed << 5 << 6;
    // 'l' fills cell 7, and the cursor steps over the fixed 'd' at 8 to 9, the end.
    QTest::newRow("the last letter steps over the end") << "t...s...d"
                                                        << "thresho" << 7 << QChar('l') << typed << 7 << 9;
    QTest::newRow("the fixed last letter at the end") << "t...s...d"
                                                      << "threshol" << 9 << QChar('d') << fixed << 8 << 9;
    // Past the end there is no cell: the kind is None with cell -1, and the cursor is unchanged.
    QTest::newRow("nothing after the end") << "t...s...d"
                                           << "threshold" << 9 << QChar('x') << none << -1 << 9;
    // The row's cursor is used as given, so here the letter is typed at 2 although 'thre' left the
    // cursor at 5.
    QTest::newRow("cursor put back by the user") << "t...s...d"
                                                 << "thre" << 2 << QChar('s') << typed << 2 << 3;
    // At cursor 2 of '..ss' only fixed letters follow, so 'x' has nowhere to go.
    QTest::newRow("on a fixed letter with none to type after it")
        << "..ss"
        << "<" << 2 << QChar('x') << none << -1 << 2;
    // 'a' stands for cell 2, and the cursor jumps past the fixed 's' at 3 and 4 to 5.
    QTest::newRow("on a fixed letter, the next fixed ones stepped over")
        << "c.ass."
        << "<" << 2 << QChar('a') << fixed << 2 << 5;
    // After a click before cell 4, 's' typed at 5 still stands for the fixed 's'.
    QTest::newRow("clicked before a fixed letter: the cursor after it")
        << "t...s...d"
        << "thre4" << 5 << QChar('s') << fixed << 4 << 5;
    // After the '-' took that letter back, the same letter stands for cell 4 again.
    QTest::newRow("stand-in taken back: the cursor stays") << "t...s...d"
                                                           << "thres-" << 5 << QChar('s') << fixed << 4 << 5;
}

void TestFixedLetters::steps()
{
    QFETCH(QString, cells);
    QFETCH(QString, keys);
    QFETCH(int, cursor);
    QFETCH(QChar, letter);
    QFETCH(int, kind);
    QFETCH(int, cell);
    QFETCH(int, cursorAfter);
    FixedLetterTyping typing(cells);
    QString shown;
    int at = 0;
    // run only builds the state; its final cursor in at is unused, since the row's own cursor is
    // passed to type.
    run(typing, cells, keys, shown, at);
    const FixedLetterTyping::Step step = typing.type(letter, cursor);
    QCOMPARE(int(step.kind), kind);
    QCOMPARE(step.cell, cell);
    QCOMPARE(step.cursor, cursorAfter);
}

// Only the typing state is exercised, so no GUI application is created.
QTEST_GUILESS_MAIN(TestFixedLetters)
#include "tst_fixed_letters.moc"

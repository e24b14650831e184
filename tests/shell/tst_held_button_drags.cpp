// A move with the mouse button held in the program's line editors, the application started as the program
// starts it: the pointer leaving a field above or below selects only toward the pointer, never to the
// line's end or start out of sight, and after the double-click that opens a clue's cell only over what
// the cell drew.
#include "ClueCells.h"
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "framework/KeyState.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "word_fill/WordInputWindow.h"

#include <QLineEdit>
#include <QStyleHints>
#include <QtTest>

namespace {

// How the button goes down before the move.
enum class Gesture {
    // Press and release on the cell, then the second press, which Qt makes a double-click.
    OpeningDoubleClick,
    // The same, the second press taken as a plain press (as when it reaches Qt late).
    PlainSecondPress,
    // A click opens the editor, a later one puts its cursor elsewhere; later still a press in it.
    PressInOpenEditor,
    // A click opens the editor; later a double-click in it.
    DoubleClickInOpenEditor,
};

// A mouse event at the point in the widget, delivered to its window as the desktop delivers it, `later`
// milliseconds after the one before; the window paints after it.
void send(QWidget *widget, QEvent::Type type, const QPoint &point, int later = 30)
{
    QWidget *window = widget->window();
    QTest::lastMouseTimestamp += later;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(window->windowHandle(), widget->mapTo(window, QPointF(point)),
                        widget->mapToGlobal(QPointF(point)), held,
                        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type, Qt::NoModifier,
                        QTest::lastMouseTimestamp);
    QCoreApplication::processEvents();
}

// Far enough apart that two presses make no double-click.
int apart()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() + 30;
}

std::pair<int, int> selectionOf(const QLineEdit *field)
{
    if (!field->hasSelectedText())
        return {field->cursorPosition(), field->cursorPosition()};
    return {field->selectionStart(), field->selectionEnd()};
}

QString describe(std::pair<int, int> selected, int length)
{
    return QStringLiteral("%1 to %2 of %3 characters selected")
        .arg(selected.first)
        .arg(selected.second)
        .arg(length);
}

} // namespace

class TestHeldButtonDrags : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aDragFromAClueCellReachesNoLineEnd_data();
    void aDragFromAClueCellReachesNoLineEnd();
    void aDragOffTheWordFieldSelectsNothing_data();
    void aDragOffTheWordFieldSelectsNothing();
};

void TestHeldButtonDrags::initTestCase()
{
    QVERIFY(MainWindowFixture::startApp());
    main_window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_window()));
}

void TestHeldButtonDrags::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::stopApp());
}

void TestHeldButtonDrags::init()
{
    QVERIFY(MainWindowFixture::startCase(7));
    KeyState::clear();
    QTest::lastMouseTimestamp += apart();
}

void TestHeldButtonDrags::cleanup()
{
    KeyState::clear();
    MainWindowFixture::closeOtherWindows();
    Prompts::install(nullptr);
}

void TestHeldButtonDrags::aDragFromAClueCellReachesNoLineEnd_data()
{
    QTest::addColumn<QString>("clue");
    QTest::addColumn<Gesture>("gesture");
    // Where in the row the button goes down ("bottom": its last pixel; "top": 2 pixels below its top;
    // "middle") and where the pointer goes with it held.
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QPoint>("move");
    const QList<std::pair<const char *, QString>> clues{
        {"words", wordsClue(1000)},
        {"Hebrew", hebrewClue(1000)},
        // The field lays the English words out from its left, where the cell drew the Hebrew word, and
        // so shows more of them at its right than the cell drew.
        {"Hebrew word and English", QStringLiteral("\u05e9\u05dc\u05d5\u05dd: ") + wordsClue(994)},
    };
    const QList<std::pair<const char *, Gesture>> gestures{
        {"opening double-click", Gesture::OpeningDoubleClick},
        {"second press a plain press", Gesture::PlainSecondPress},
        {"press in an open editor", Gesture::PressInOpenEditor},
        {"double-click in an open editor", Gesture::DoubleClickInOpenEditor},
    };
    for (const auto &[clueName, clue] : clues) {
        for (const auto &[gestureName, gesture] : gestures) {
            QTest::addRow("%s, %s, 30 px below the row", clueName, gestureName)
                << clue << gesture << QStringLiteral("bottom") << QPoint(0, 30);
            QTest::addRow("%s, %s, 11 px above the row", clueName, gestureName)
                << clue << gesture << QStringLiteral("top") << QPoint(0, -13);
        }
    }
    // Beyond the field's right edge, where it shows English words the cell did not draw. (In a Hebrew
    // clue the clue's start lies that way, in view, and a drag there rightly selects to it.)
    for (const auto &[gestureName, gesture] : gestures)
        QTest::addRow("Hebrew word and English, %s, 400 px along the row", gestureName)
            << clues.last().second << gesture << QStringLiteral("middle") << QPoint(400, 0);
}

// A 1,000-character clue, a gesture on the word in the middle of its cell that leaves the button down, then a
// move: while the button is held, the field has selected neither to the clue's end nor from its start; after
// the double-click that opened the cell, nothing beyond the characters the cell drew, and at least the
// word pointed at, and along the row the words the cell drew up to the field's edge.
void TestHeldButtonDrags::aDragFromAClueCellReachesNoLineEnd()
{
    QFETCH(QString, clue);
    QFETCH(Gesture, gesture);
    QFETCH(QString, pressed);
    QFETCH(QPoint, move);
    MainWindowFixture::setClueLists({"cat", "dog"}, {clue, ""});
    CluesWindow *window = clues_window();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ClueListBox *list = window->clue_listbox;
    QWidget *viewport = list->viewport();
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    // On the word the cell drew nearest its middle.
    const QList<CellWord> words = wordsDrawnByCell(list, clue);
    QVERIFY(!words.isEmpty());
    const CellWord pointed = wordDrawnNearest(words, cell.center().x());
    QPoint point(qRound((pointed.left + pointed.right) / 2), cell.center().y());
    if (pressed == QLatin1String("bottom"))
        point.setY(cell.bottom());
    else if (pressed == QLatin1String("top"))
        point.setY(cell.top() + 2);
    const qsizetype drawn = drawnByCell(list, clue);
    QVERIFY(drawn > 0 && drawn < clue.size());

    send(viewport, QEvent::MouseButtonPress, point);
    send(viewport, QEvent::MouseButtonRelease, point);
    QVERIFY(list->activeEditor());
    switch (gesture) {
    case Gesture::OpeningDoubleClick:
        send(viewport, QEvent::MouseButtonPress, point);
        break;
    case Gesture::PlainSecondPress:
        send(viewport, QEvent::MouseButtonPress, point, apart());
        break;
    case Gesture::PressInOpenEditor: {
        const QPoint elsewhere(cell.left() + cell.width() / 4, cell.center().y());
        send(viewport, QEvent::MouseButtonPress, elsewhere, apart());
        send(viewport, QEvent::MouseButtonRelease, elsewhere);
        send(viewport, QEvent::MouseButtonPress, point, apart());
        break;
    }
    case Gesture::DoubleClickInOpenEditor:
        send(viewport, QEvent::MouseButtonPress, point, apart());
        send(viewport, QEvent::MouseButtonRelease, point);
        send(viewport, QEvent::MouseButtonPress, point);
        break;
    }
    send(viewport, QEvent::MouseMove, point + move);
    QLineEdit *field = list->activeEditor();
    QVERIFY(field);
    const std::pair<int, int> held = selectionOf(field);
    send(viewport, QEvent::MouseButtonRelease, point + move);

    const QString selected = describe(held, int(clue.size()));
    QVERIFY2(held.first == held.second || (held.first > 0 && held.second < clue.size()),
             qPrintable(selected));
    if (gesture != Gesture::OpeningDoubleClick)
        return;
    QVERIFY2(held.second <= drawn, qPrintable(selected + QStringLiteral(", %1 drawn").arg(drawn)));
    // From below: the pointed word, and along the row the words the cell drew right of it, which the
    // field shows there.
    const auto [first, last] =
        move.x() > 0 ? wordsRightFrom(words, pointed) : std::pair{pointed.start, pointed.end};
    QVERIFY2(held.first <= first && held.second >= last,
             qPrintable(selected + QStringLiteral(", not all of %1 to %2").arg(first).arg(last)));
}

void TestHeldButtonDrags::aDragOffTheWordFieldSelectsNothing_data()
{
    QTest::addColumn<bool>("below");
    QTest::newRow("30 px below the field") << true;
    QTest::newRow("11 px above the field") << false;
}

// "Input a Word" with a word typed, the button pressed in the word and the pointer moved off the field
// straight up or down: nothing is selected.
void TestHeldButtonDrags::aDragOffTheWordFieldSelectsNothing()
{
    QFETCH(bool, below);
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    MainWindowFixture::clickCell(3, 1, Qt::AltModifier | Qt::ShiftModifier);
    WordInputWindow *window = word_input_window();
    QVERIFY(QTest::qWaitForWindowActive(window));
    WordField *field = window->input_word_field;
    QTest::keyClicks(field, QStringLiteral("letters"));
    QCOMPARE(field->shownText(), QStringLiteral("letters"));
    // Between its third and fourth letters.
    int x = 0;
    while (x < field->width() && field->shownPlaceAt(QPoint(x, field->height() / 2)) < 3)
        ++x;
    QVERIFY(x < field->width());
    const QPoint point(x, below ? field->height() - 1 : 2);

    send(field, QEvent::MouseButtonPress, point);
    QCOMPARE(field->shownPlace(field->cursorPosition()), 3);
    send(field, QEvent::MouseMove, point + QPoint(0, below ? 30 : -13));
    const std::pair<int, int> held = selectionOf(field);
    send(field, QEvent::MouseButtonRelease, point);
    QVERIFY2(held.first == held.second, qPrintable(describe(held, int(field->text().size()))));
}

QTEST_MAIN(TestHeldButtonDrags)
#include "tst_held_button_drags.moc"

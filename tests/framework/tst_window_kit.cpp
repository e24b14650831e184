// The window kit: the single-instance accessor, remembered bounds, form controls and the save-changes
// question.
#include "framework/DialogPrompts.h"
#include "framework/FormControls.h"
#include "framework/RememberedBounds.h"
#include "framework/ScriptedPrompts.h"
#include "framework/SingleWindow.h"
#include "framework/WindowPlacement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// A window that may refuse to close, counting how often its own close handler ran.
class RefusingWindow : public QWidget
{
public:
    // When set, the close handler refuses, so close() returns false and the window stays. Tests
    // set it back to false to let a later close through.
    bool refuse = false;
    // Counts each call of the close handler, refused or not. A test can then tell a close that
    // reached the window from one that never did.
    int closeEvents = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeEvents;
        event->setAccepted(!refuse);
    }
};

// The preferences as the bounds helper sees them: a map, and the keys written in order.
struct MapStore
{
    QMap<QString, WindowBounds> stored;
    // Every write appends its key, repeated keys included, so tests can check both that a write
    // happened and which key it used.
    QStringList writes;

    // Both lambdas hold this, so the MapStore must outlive every use of the store. cleanup
    // installs empty functions after each test for that reason.
    void install()
    {
        RememberedBounds::installStore(
            [this](const QString &key) -> std::optional<WindowBounds> {
                // An unknown key gives std::nullopt, so the helper sees no bounds at all rather
                // than a default WindowBounds.
                if (!stored.contains(key))
                    return std::nullopt;
                return stored.value(key);
            },
            [this](const QString &key, const WindowBounds &bounds) {
                // insert overwrites, so stored keeps only the latest bounds per key while writes
                // keeps the whole history.
                stored.insert(key, bounds);
                writes.append(key);
            });
    }
};

// Uses geometry(), the client area without the frame. That is the same rectangle the tests pass to
// setGeometry and compare with stored bounds.
WindowBounds boundsOf(const QWidget &window)
{
    const QRect r = window.geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

// The inverse of boundsOf, for comparing stored bounds with a QRect.
QRect rectOf(const WindowBounds &bounds)
{
    return {bounds.x, bounds.y, bounds.width, bounds.height};
}

// Answers the next message box with the button of that text once it shows, and notes its buttons and
// modality.
struct BoxAnswerer
{
    // The exact button text, mnemonic ampersand included. An empty string means answer with Escape
    // instead of a button.
    QString press;
    // Filled from the box before any button is pressed, so it lists all buttons whichever one is
    // chosen.
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;

    // Polls instead of waiting for a signal. Each zero timer either finds a visible QMessageBox as
    // the active modal widget or rearms itself, so it can be armed before the call that opens the
    // box. The timer has no context object and the lambda holds this, so the answerer must outlive
    // the box.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                arm();
                return;
            }
            modality = box->windowModality();
            for (QAbstractButton *button : box->buttons())
                buttons.append(button->text());
            // Escape goes to the box itself, which answers it with its escape button, as a user's
            // key would.
            if (press.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            // If no button has this text, nothing is clicked here.
            for (QAbstractButton *button : box->buttons())
                if (button->text() == press)
                    button->click();
        });
    }
};

} // namespace

// Registers the enum so a data row can carry it in a QTest column.
Q_DECLARE_METATYPE(RememberedBounds::Tracking)

class TestWindowKit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void accessorMakesOneWindow();
    void closeEndsTheWindow_data();
    void closeEndsTheWindow();
    void destroyedWindowIsGone();

    void boundsAppliedOnOpen_data();
    void boundsAppliedOnOpen();
    void boundsStoredOnMoveAndResize();
    void boundsNotStoredWhileHidden();
    void trackingChoosesWhatStores_data();
    void trackingChoosesWhatStores();
    void boundsSurviveReopening();
    void withoutAStoreNothingHappens();
    void onScreens_data();
    void onScreens();
    void centredOver_data();
    void centredOver();
    void newWindowOpensOverItsParent_data();
    void newWindowOpensOverItsParent();
    void storedBoundsOpenWithTheFrameOnScreen_data();
    void storedBoundsOpenWithTheFrameOnScreen();

    void controlsFromTheFormTable();
    void controlPlacedOnTheForm();

    void saveChangesThroughScriptedPrompts_data();
    void saveChangesThroughScriptedPrompts();
    void saveChangesDialog_data();
    void saveChangesDialog();

    void defaultSuffix_data();
    void defaultSuffix();
    void saveDialogAddsTheSuffix_data();
    void saveDialogAddsTheSuffix();
    void folderDialogCaption();
};

// Runs after each test. It clears the bounds store, whose lambdas point at a MapStore that is gone
// by then, and drops any installed prompts. It also delivers pending deferred deletes, so windows
// closed with delete-on-close are destroyed before the next test starts.
void TestWindowKit::cleanup()
{
    RememberedBounds::installStore({}, {});
    Prompts::install(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestWindowKit::accessorMakesOneWindow()
{
    SingleWindow<RefusingWindow> single;
    // Nothing is open before the first get.
    QCOMPARE(single.open(), nullptr);

    int made = 0;
    RefusingWindow *seenWhilePreparing = nullptr;
    const auto create = [&made] {
        ++made;
        return new RefusingWindow;
    };
    // The prepare callback runs after the window is registered. open() inside it already returns
    // the new window, so code run while preparing sees it as the open one.
    RefusingWindow *window =
        single.get(create, [&](RefusingWindow *) { seenWhilePreparing = single.open(); });
    QVERIFY(window);
    QCOMPARE(made, 1);
    QCOMPARE(seenWhilePreparing, window);
    // get itself turns on delete-on-close; RefusingWindow never sets it.
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(single.open(), window);
    // A second get while a window is open returns that window without calling create again.
    QCOMPARE(single.get(create), window);
    QCOMPARE(made, 1);
    // The window has no parent and was never closed, so the test deletes it itself.
    delete window;
}

void TestWindowKit::closeEndsTheWindow_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("refuse");
    QTest::newRow("shown, accepts") << true << false;
    QTest::newRow("shown, refuses") << true << true;
    QTest::newRow("never shown, accepts") << false << false;
    QTest::newRow("never shown, refuses") << false << true;
}

void TestWindowKit::closeEndsTheWindow()
{
    QFETCH(bool, shown);
    QFETCH(bool, refuse);
    SingleWindow<RefusingWindow> single;
    // Held in a QPointer so the test can see when delete-on-close, which only posts a deferred
    // delete, has actually run.
    QPointer<RefusingWindow> first = single.get([] { return new RefusingWindow; });
    first->refuse = refuse;
    if (shown) {
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first));
    }

    // close() runs the close handler whether or not the window was ever shown, so every row
    // expects exactly one handler call.
    QCOMPARE(first->close(), !refuse);
    QCOMPARE(first->closeEvents, 1);
    if (refuse) {
        // A refused close leaves it the open window, and get hands it back instead of creating
        // another.
        QCOMPARE(single.open(), first.data());
        QCOMPARE(single.get([] { return new RefusingWindow; }), first.data());
        first->refuse = false;
        QVERIFY(first->close());
    }
    // Closed but not yet deleted: no longer the open one, and the next call makes a new window.
    QVERIFY(first);
    QCOMPARE(single.open(), nullptr);
    QPointer<RefusingWindow> second = single.get([] { return new RefusingWindow; });
    // The new window is made while the first still exists. The single-instance state follows the
    // accepted close, not the deletion.
    QVERIFY(second != first);
    QCOMPARE(single.open(), second.data());
    // Delivering the deferred delete destroys the first window. This must not clear the second one
    // from the accessor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QCOMPARE(single.open(), second.data());
    // The second window is never closed, so it is deleted here.
    delete second.data();
}

void TestWindowKit::destroyedWindowIsGone()
{
    SingleWindow<QWidget> single;
    QWidget parent;
    // A tool window parented to a widget on the stack. The one made again below is deleted with
    // parent at the end of the test.
    QWidget *window = single.get([&parent] { return new QWidget(&parent, Qt::Tool); });
    QCOMPARE(single.open(), window);
    // Destroyed without a close, as a window owned by another one goes with it.
    delete window;
    // The accessor notices the destruction itself, so open() reports nothing although no close
    // event ran.
    QCOMPARE(single.open(), nullptr);
    QWidget *again = single.get([&parent] { return new QWidget(&parent, Qt::Tool); });
    QVERIFY(again);
    QCOMPARE(single.open(), again);
}

void TestWindowKit::boundsAppliedOnOpen_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("applied");
    // Expected bounds are computed from the primary screen's free area, so the rows hold on any
    // screen size.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Matches the geometry set before attach, so "nothing stored" expects the window to keep it.
    const QRect designed(5, 6, 70, 80);
    QTest::newRow("nothing stored") << false << QRect() << designed;
    const QRect onScreen(area.left() + 10, area.top() + 20, 300, 200);
    QTest::newRow("on the screen") << true << onScreen << onScreen;
    // A 300 by 200 window is pushed in until its right and bottom edges lie on the area's, hence x
    // = area.right() + 1 - 300.
    QTest::newRow("far right and below") << true << QRect(50000, 40000, 300, 200)
                                         << QRect(area.right() + 1 - 300, area.bottom() + 1 - 200, 300, 200);
    QTest::newRow("far left and above")
        << true << QRect(-5000, -3000, 300, 200) << QRect(area.left(), area.top(), 300, 200);
    QTest::newRow("half off the right edge") << true << QRect(area.right() - 100, area.top() + 10, 300, 200)
                                             << QRect(area.right() + 1 - 300, area.top() + 10, 300, 200);
    // A window larger than the area keeps its size and is pinned to the area's top-left corner
    // instead of being shrunk.
    QTest::newRow("larger than the screen")
        << true << QRect(area.left() + 40, area.top() + 30, area.width() + 100, area.height() + 50)
        << QRect(area.left(), area.top(), area.width() + 100, area.height() + 50);
}

void TestWindowKit::boundsAppliedOnOpen()
{
    QFETCH(bool, stored);
    QFETCH(QRect, bounds);
    QFETCH(QRect, applied);
    MapStore store;
    if (stored)
        store.stored.insert(QStringLiteral("w"), {bounds.x(), bounds.y(), bounds.width(), bounds.height()});
    // A second key with bounds of its own, so the window must read only its own key.
    store.stored.insert(QStringLiteral("other"), {1, 2, 3, 4});
    store.install();

    QWidget window;
    window.setGeometry(5, 6, 70, 80);
    RememberedBounds::attach(&window, QStringLiteral("w"));
    // attach applies the stored bounds at once, on a window that was never shown.
    QCOMPARE(window.geometry(), applied);
    // Applying them is no move by the user.
    QVERIFY(store.writes.isEmpty());
}

void TestWindowKit::onScreens_data()
{
    using Areas = QList<WindowPlacement::ScreenArea>;
    // Each ScreenArea pairs a screen's whole geometry with its free area, in that order.
    QTest::addColumn<Areas>("screens");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("placed");
    // A panel over the top 24 pixels of the primary screen; a second screen to its right.
    const Areas two{{QRect(0, 0, 1920, 1080), QRect(0, 24, 1920, 1056)},
                    {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)}};
    QTest::newRow("inside the free area") << two << QRect(100, 100, 300, 200) << QRect(100, 100, 300, 200);
    // Bounds lying wholly on a screen's full geometry stay, even under the panel. Bounds that do
    // not are moved into the free area of the screen they overlap most.
    QTest::newRow("under the panel, still on the screen")
        << two << QRect(100, 10, 300, 200) << QRect(100, 10, 300, 200);
    QTest::newRow("wholly on the second screen")
        << two << QRect(2000, 500, 300, 200) << QRect(2000, 500, 300, 200);
    // Example: x from 1820 to 2219 overlaps the first screen by 100 pixels and the second by 300.
    // The window therefore moves onto the second, at x = 1920.
    QTest::newRow("across both screens, mostly the second")
        << two << QRect(1820, 300, 400, 200) << QRect(1920, 300, 400, 200);
    // Example: x from 1700 to 2099 overlaps the first screen by 220 and the second by 180. It is
    // moved left onto the first until its right edge meets 1920, so x = 1920 - 400 = 1520.
    QTest::newRow("across both screens, mostly the first")
        << two << QRect(1700, 300, 400, 200) << QRect(1520, 300, 400, 200);
    // The bottom edge, 1199, passes the second screen's last row, 1023, so y becomes 1024 - 200 =
    // 824 and x stays.
    QTest::newRow("below the second screen")
        << two << QRect(2500, 1000, 300, 200) << QRect(2500, 824, 300, 200);
    // Overlapping no screen, it is clamped into the primary's free area: x = 1920 - 300 = 1620 and
    // y = 24 + 1056 - 200 = 880.
    QTest::newRow("on no screen goes to the primary")
        << two << QRect(9000, 9000, 300, 200) << QRect(1620, 880, 300, 200);
    // Lifted to the top of the free area, 24, not to the screen's top, 0.
    QTest::newRow("above every screen") << two << QRect(100, -500, 300, 200) << QRect(100, 24, 300, 200);
    // With an empty screen list the bounds come back unchanged.
    QTest::newRow("no screens leaves them")
        << Areas{} << QRect(9000, 9000, 300, 200) << QRect(9000, 9000, 300, 200);
}

void TestWindowKit::onScreens()
{
    using Areas = QList<WindowPlacement::ScreenArea>;
    QFETCH(Areas, screens);
    QFETCH(QRect, bounds);
    QFETCH(QRect, placed);
    QCOMPARE(WindowPlacement::onScreens(bounds, screens), placed);
}

void TestWindowKit::centredOver_data()
{
    QTest::addColumn<QRect>("parent");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("placed");
    // The same 1280 by 800 screen that the test passes to centredOver.
    const QRect screen(0, 0, 1280, 800);
    // Example: x = 100 + (800 - 200) / 2 = 400 and y = 100 + (600 - 100) / 2 = 350.
    QTest::newRow("centred") << QRect(100, 100, 800, 600) << QSize(200, 100) << QRect(400, 350, 200, 100);
    // Help and Predefined Patterns over a main window near the bottom.
    QTest::newRow("kept above the bottom")
        << QRect(100, 500, 800, 600) << QSize(560, 600) << QRect(220, 200, 560, 600);
    // Centred, x would be 900 + 33 = 933, whose right edge at 1466 passes 1280, so x = 1280 - 533
    // = 747. The window is taller than its parent, so y = 57 lies above the parent's top.
    QTest::newRow("kept left of the right edge")
        << QRect(900, 100, 600, 400) << QSize(533, 485) << QRect(747, 57, 533, 485);
    // Centred, x would be -300 + 50 = -250, so it is clamped to 0. y = 100 + (400 - 200) / 2 =
    // 200.
    QTest::newRow("kept right of the left edge")
        << QRect(-300, 100, 400, 400) << QSize(300, 200) << QRect(0, 200, 300, 200);
    // Centred, y would be (600 - 900) / 2 = -150. At 900 high it cannot fit in 800, and the top
    // edge wins at 0.
    QTest::newRow("taller than the screen")
        << QRect(0, 0, 800, 600) << QSize(300, 900) << QRect(250, 0, 300, 900);
}

void TestWindowKit::centredOver()
{
    QFETCH(QRect, parent);
    QFETCH(QSize, size);
    QFETCH(QRect, placed);
    // The placement is a pure function of the parent's bounds, the window size and the screen, so
    // no window is made.
    QCOMPARE(WindowPlacement::centredOver(parent, size, QRect(0, 0, 1280, 800)), placed);
}

void TestWindowKit::newWindowOpensOverItsParent_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("withParent");
    QTest::newRow("nothing stored, child window") << false << true;
    QTest::newRow("nothing stored, over the active window") << false << false;
    QTest::newRow("stored bounds on the screen stay") << true << true;
}

void TestWindowKit::newWindowOpensOverItsParent()
{
    QFETCH(bool, stored);
    QFETCH(bool, withParent);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect kept(area.left() + 3, area.top() + 4, 120, 90);
    MapStore store;
    if (stored)
        store.stored.insert(QStringLiteral("w"), {kept.x(), kept.y(), kept.width(), kept.height()});
    store.install();

    QWidget parent;
    // The parent lies inside the free area, so a 120 by 90 window centred on it also stays on
    // screen.
    parent.setGeometry(area.left() + 200, area.top() + 150, 300, 200);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The rows without a parent rely on this window being the active one to centre over.
    parent.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &parent);

    SingleWindow<QWidget> single;
    QWidget *window = single.get(
        [&] {
            // Either a tool window parented to parent, or a top-level window with no parent.
            auto *made = withParent ? new QWidget(&parent, Qt::Tool) : new QWidget(nullptr, Qt::Window);
            made->resize(120, 90);
            // attach is called inside create, before the prepare callback shows the window, so the
            // stored bounds or the centring are set up before the first show.
            RememberedBounds::attach(made, QStringLiteral("w"));
            return made;
        },
        [](QWidget *made) { made->show(); });
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (stored) {
        QCOMPARE(window->geometry(), kept);
    } else {
        // The client area's centre is compared with the centre of the parent's frame.
        QCOMPARE(window->geometry().center(), parent.frameGeometry().center());
        // Placing it is no move by the user.
        QVERIFY(store.writes.isEmpty());
    }
    // The window came from get, so closing posts its deletion, which cleanup then delivers.
    window->close();
}

void TestWindowKit::storedBoundsOpenWithTheFrameOnScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("fixedSize");
    // Bounds kept from a larger screen, or from a desktop whose frames lay otherwise.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The client area starts at the free area's top, which leaves the title bar above the free
    // area.
    QTest::newRow("at the top edge") << QRect(area.left() + 100, area.top(), 300, 200) << false;
    // The client area ends at the free area's bottom, so any bottom frame falls below it.
    QTest::newRow("at the bottom edge")
        << QRect(area.left() + 100, area.bottom() + 1 - 200, 300, 200) << false;
    QTest::newRow("taller than the screen")
        << QRect(area.left() + 100, area.top() + 10, 300, area.height() + 100) << false;
    QTest::newRow("wider than the screen")
        << QRect(area.left() + 10, area.top() + 50, area.width() + 100, 200) << false;
    // A window that cannot be made smaller keeps its size, at the free area's top.
    QTest::newRow("taller than the screen, fixed size")
        << QRect(area.left() + 100, area.top() + 10, 300, area.height() + 100) << true;
}

void TestWindowKit::storedBoundsOpenWithTheFrameOnScreen()
{
    QFETCH(QRect, stored);
    QFETCH(bool, fixedSize);
    MapStore store;
    store.stored.insert(QStringLiteral("w"), {stored.x(), stored.y(), stored.width(), stored.height()});
    store.install();
    WindowPlacement::install();

    QWidget window;
    if (fixedSize)
        window.setFixedSize(stored.size());
    RememberedBounds::attach(&window, QStringLiteral("w"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Reads the screen the window actually ended on, which may differ from the primary screen used
    // in the rows.
    const QRect area = window.screen()->availableGeometry();
    const QMargins frame = WindowPlacement::frameMargins(&window);
    if (fixedSize) {
        // A fixed-size window keeps its stored size and left edge; only its frame top moves to the
        // free area's top.
        QCOMPARE(window.geometry().left(), stored.left());
        QCOMPARE(window.size(), stored.size());
        QCOMPARE(window.frameGeometry().top(), area.top());
    } else {
        // The whole frame, title bar included, must lie inside the free area.
        QVERIFY(area.contains(window.frameGeometry()));
        // The client size is capped at the free area less the frame margins. A stored height of
        // area.height() + 100 comes back as area.height() minus the top and bottom margins.
        QCOMPARE(window.size(), stored.size().boundedTo(area.size().shrunkBy(frame)));
    }
}

void TestWindowKit::boundsStoredOnMoveAndResize()
{
    MapStore store;
    store.install();
    QWidget window;
    window.setGeometry(40, 50, 200, 150);
    RememberedBounds::attach(&window, QStringLiteral("w"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Drops any write made while showing, so the checks below see only the move.
    store.writes.clear();

    window.move(60, 70);
    // A move of a shown window may take effect only once the window system applies it, so the test
    // waits for the new position.
    QTRY_COMPARE(window.pos(), QPoint(60, 70));
    // value(0) is the first write after the clear, or an empty string if nothing was written.
    QCOMPARE(store.writes.value(0), QStringLiteral("w"));
    QCOMPARE(store.stored.value(QStringLiteral("w")), boundsOf(window));

    store.writes.clear();
    window.resize(260, 180);
    QTRY_COMPARE(window.size(), QSize(260, 180));
    QCOMPARE(store.writes.value(0), QStringLiteral("w"));
    QCOMPARE(store.stored.value(QStringLiteral("w")), boundsOf(window));
    // Only the window's own key was ever written.
    QCOMPARE(store.stored.keys(), QStringList{QStringLiteral("w")});
}

void TestWindowKit::trackingChoosesWhatStores_data()
{
    QTest::addColumn<RememberedBounds::Tracking>("tracking");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<bool>("resizes");
    using T = RememberedBounds::Tracking;
    QTest::newRow("moves and resizes") << T::MovesAndResizes << true << true;
    QTest::newRow("moves only") << T::MovesOnly << true << false;
    QTest::newRow("resizes only") << T::ResizesOnly << false << true;
    QTest::newRow("none") << T::None << false << false;
}

// What the helper does not track, the window stores itself, and only while it shows.
void TestWindowKit::trackingChoosesWhatStores()
{
    QFETCH(RememberedBounds::Tracking, tracking);
    QFETCH(bool, moves);
    QFETCH(bool, resizes);
    MapStore store;
    store.install();
    QWidget window;
    window.setGeometry(40, 50, 200, 150);
    RememberedBounds::attach(&window, QStringLiteral("w"), tracking);
    RememberedBounds::storeBounds(&window, QStringLiteral("own"));
    QVERIFY(store.writes.isEmpty());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    store.writes.clear();

    window.move(60, 70);
    QTRY_COMPARE(window.pos(), QPoint(60, 70));
    // The helper writes its key only for the kinds of change its Tracking covers.
    QCOMPARE(store.writes.contains(QStringLiteral("w")), moves);
    store.writes.clear();
    window.resize(260, 180);
    QTRY_COMPARE(window.size(), QSize(260, 180));
    QCOMPARE(store.writes.contains(QStringLiteral("w")), resizes);

    // Now that the window shows, it stores on demand whatever the Tracking, with the current
    // client geometry.
    RememberedBounds::storeBounds(&window, QStringLiteral("own"));
    QCOMPARE(store.stored.value(QStringLiteral("own")), boundsOf(window));
}

void TestWindowKit::boundsNotStoredWhileHidden()
{
    MapStore store;
    store.install();
    QWidget window;
    // attach comes before setGeometry here, so the helper does see the geometry set while hidden
    // and must not store it.
    RememberedBounds::attach(&window, QStringLiteral("w"));
    window.setGeometry(40, 50, 200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Showing sends the moves and resizes made while hidden; they are not the user's.
    QVERIFY(store.writes.isEmpty());

    // The window lives on the stack without delete-on-close, so close only hides it and the
    // changes below reach a hidden window.
    window.close();
    window.move(90, 90);
    window.resize(10, 10);
    // Delivers any move and resize events still pending before the check.
    QCoreApplication::processEvents();
    QVERIFY(store.writes.isEmpty());
}

void TestWindowKit::boundsSurviveReopening()
{
    MapStore store;
    store.install();
    SingleWindow<QWidget> single;
    // Each call goes through the accessor. The prepare callback sets the designed geometry and
    // then calls attach, so stored bounds override it.
    const auto open = [&single] {
        return single.get([] { return new QWidget; },
                          [](QWidget *window) {
                              window->setGeometry(30, 40, 200, 150);
                              RememberedBounds::attach(window, QStringLiteral("w"));
                              window->show();
                          });
    };
    QPointer<QWidget> first = open();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    first->setGeometry(110, 120, 240, 160);
    QTRY_COMPARE(first->geometry(), QRect(110, 120, 240, 160));
    // get turned on delete-on-close, so closing deletes the window once the deferred delete runs.
    first->close();
    // Waiting for the deletion makes the second window below a fresh one that learns its bounds
    // only from the store.
    QTRY_VERIFY(!first);

    QPointer<QWidget> second = open();
    // The designed 30, 40, 200, 150 set in prepare is overridden by the bounds stored from the
    // first window's last change.
    QCOMPARE(second->geometry(), QRect(110, 120, 240, 160));
    QCOMPARE(rectOf(store.stored.value(QStringLiteral("w"))), QRect(110, 120, 240, 160));
    second->close();
}

void TestWindowKit::withoutAStoreNothingHappens()
{
    // cleanup clears the store after every test, so none is installed here.
    QWidget window;
    window.setGeometry(40, 50, 200, 150);
    RememberedBounds::attach(&window, QStringLiteral("w"));
    // attach without a store leaves the geometry as it was set.
    QCOMPARE(window.geometry(), QRect(40, 50, 200, 150));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(210, 160);
    window.move(60, 70);
    QTRY_COMPARE(window.pos(), QPoint(60, 70));
    // The resize and the move go through untouched, and nothing is written anywhere.
    QCOMPARE(window.size(), QSize(210, 160));
}

void TestWindowKit::controlsFromTheFormTable()
{
    QWidget window;
    // Each control gets its form name and rectangle, its caption when one is given, and the window
    // as parent.
    auto *button = FormControls::create<QPushButton>(&window, "PushButton1", QRect(98, 500, 63, 20),
                                                     QStringLiteral("Close"));
    auto *label =
        FormControls::create<QLabel>(&window, "StaticText1", QRect(20, 14, 219, 28), QStringLiteral("Enter"));
    auto *check =
        FormControls::create<QCheckBox>(&window, "CheckBox1", QRect(72, 51, 192, 20), QStringLiteral("Add"));
    auto *group = FormControls::create<QGroupBox>(&window, "GroupBox1", QRect(5, 6, 300, 100),
                                                  QStringLiteral("Actions"));
    // A control without a caption, and one placed later by its window.
    auto *popup = FormControls::create<QComboBox>(&window, "themes_popupmenu", QRect(20, 48, 219, 20));
    // An empty QRect means no placement, so the control keeps the geometry a new QPushButton gets
    // by default.
    auto *unplaced = FormControls::create<QPushButton>(&window, "later", QRect(), QStringLiteral("Later"));
    QWidget other;
    // The default geometry is read from a fresh button owned by other, which is deleted with it.
    const QRect unplacedDefault = (new QPushButton(&other))->geometry();

    const QList<std::tuple<QWidget *, QString, QRect>> expected = {
        {button, QStringLiteral("PushButton1"), QRect(98, 500, 63, 20)},
        {label, QStringLiteral("StaticText1"), QRect(20, 14, 219, 28)},
        {check, QStringLiteral("CheckBox1"), QRect(72, 51, 192, 20)},
        {group, QStringLiteral("GroupBox1"), QRect(5, 6, 300, 100)},
        {popup, QStringLiteral("themes_popupmenu"), QRect(20, 48, 219, 20)},
        {unplaced, QStringLiteral("later"), unplacedDefault},
    };
    for (const auto &[control, name, place] : expected) {
        QCOMPARE(control->parentWidget(), &window);
        QCOMPARE(control->objectName(), name);
        QCOMPARE(control->geometry(), place);
        // Each control can be found by its object name among the window's children.
        QCOMPARE(window.findChild<QWidget *>(name), control);
    }
    QCOMPARE(button->text(), QStringLiteral("Close"));
    QCOMPARE(label->text(), QStringLiteral("Enter"));
    QCOMPARE(check->text(), QStringLiteral("Add"));
    QCOMPARE(group->title(), QStringLiteral("Actions"));
    QCOMPARE(unplaced->text(), QStringLiteral("Later"));
}

void TestWindowKit::controlPlacedOnTheForm()
{
    QWidget form;
    // The group sits at (824, 65) on the form and inner at (10, 20) inside it, so inner's origin
    // on the form is (834, 85).
    auto *group = FormControls::create<QGroupBox>(&form, "GroupBox1", QRect(824, 65, 347, 127));
    auto *inner = FormControls::create<QWidget>(group, "inner", QRect(10, 20, 200, 100));
    // createOnForm takes a rectangle in the form's coordinates and places the control inside
    // inner.
    auto *button = FormControls::createOnForm<QPushButton>(
        &form, inner, "numbe_grid_pushbutton", QRect(834, 156, 131, 20), QStringLiteral("Number"));
    QCOMPARE(button->parentWidget(), inner);
    // Example: (834, 156) on the form minus inner's origin (834, 85) gives (0, 71) inside inner,
    // with the size unchanged.
    QCOMPARE(button->geometry(), QRect(0, 71, 131, 20));
    QCOMPARE(button->mapTo(&form, QPoint(0, 0)), QPoint(834, 156));
    QCOMPARE(button->text(), QStringLiteral("Number"));

    // With the form itself as the parent, the rectangle is used as given.
    auto *direct = FormControls::createOnForm<QLabel>(&form, &form, "StaticText1", QRect(3, 4, 50, 20));
    QCOMPARE(direct->geometry(), QRect(3, 4, 50, 20));
}

void TestWindowKit::saveChangesThroughScriptedPrompts_data()
{
    QTest::addColumn<QList<Prompts::Answer>>("script");
    QTest::addColumn<Prompts::SaveChoice>("choice");
    // Action is the save answer and Alternate the don't-save one.
    QTest::newRow("action saves") << QList{Prompts::Answer::Action} << Prompts::SaveChoice::Save;
    QTest::newRow("alternate does not save")
        << QList{Prompts::Answer::Alternate} << Prompts::SaveChoice::DontSave;
    QTest::newRow("cancel") << QList{Prompts::Answer::Cancel} << Prompts::SaveChoice::Cancel;
    // An empty script answers Cancel, the same as a dismissed dialog.
    QTest::newRow("nothing scripted cancels") << QList<Prompts::Answer>() << Prompts::SaveChoice::Cancel;
}

void TestWindowKit::saveChangesThroughScriptedPrompts()
{
    QFETCH(QList<Prompts::Answer>, script);
    QFETCH(Prompts::SaveChoice, choice);
    // Installs scripted prompts that Prompts::current() then returns; cleanup removes them after
    // each test.
    ScriptedPrompts *prompts = ScriptedPrompts::install();
    prompts->answers.append(script);

    // The explanation, carriage return included, is expected to reach the prompt unchanged.
    QCOMPARE(Prompts::current().saveChanges(nullptr, QStringLiteral("Save it?"),
                                            QStringLiteral("Or lose it.\rForever."), false),
             choice);
    QCOMPARE(prompts->shown.size(), 1);
    const ScriptedPrompts::Shown &shown = prompts->shown.constFirst();
    // saveChanges goes out as a caution prompt with the caution icon and three fixed buttons.
    QCOMPARE(shown.kind, QStringLiteral("caution"));
    QCOMPARE(shown.message, QStringLiteral("Save it?"));
    QCOMPARE(shown.explanation, QStringLiteral("Or lose it.\rForever."));
    QCOMPARE(shown.icon, int(Prompts::CautionIcon));
    QCOMPARE(shown.buttons, (QStringList{"&Save", "&Don't Save", "Cancel"}));
    // The one scripted answer is consumed by the single prompt.
    QVERIFY(prompts->answers.isEmpty());
}

void TestWindowKit::saveChangesDialog_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<Prompts::SaveChoice>("choice");
    // Press texts include the ampersand, matching what QAbstractButton::text returns.
    QTest::newRow("save") << "&Save" << false << Prompts::SaveChoice::Save;
    QTest::newRow("don't save") << "&Don't Save" << false << Prompts::SaveChoice::DontSave;
    QTest::newRow("cancel") << "Cancel" << false << Prompts::SaveChoice::Cancel;
    // An empty press makes the answerer send Escape, which the box answers as Cancel.
    QTest::newRow("escape cancels") << "" << false << Prompts::SaveChoice::Cancel;
    QTest::newRow("sheet, don't save") << "&Don't Save" << true << Prompts::SaveChoice::DontSave;
}

void TestWindowKit::saveChangesDialog()
{
    QFETCH(QString, press);
    QFETCH(bool, sheet);
    QFETCH(Prompts::SaveChoice, choice);
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    DialogPrompts prompts;
    // Aggregate initialisation sets press, the first member; the other members keep their
    // defaults.
    BoxAnswerer answerer{press};
    // Armed before saveChanges is called; the box's modal loop then runs the answerer's timer.
    answerer.arm();
    QCOMPARE(prompts.saveChanges(&parent, QStringLiteral("Save it?"), QStringLiteral("Or lose it."), sheet),
             choice);
    QCOMPARE(answerer.buttons.size(), 3);
    // Checked by membership rather than position, so the order in which the box lays out its
    // buttons does not matter.
    for (const QString &text :
         {QStringLiteral("&Save"), QStringLiteral("&Don't Save"), QStringLiteral("Cancel")})
        QVERIFY2(answerer.buttons.contains(text), qPrintable(text));
    // A sheet is window-modal over its parent; otherwise the box is application-modal.
    QCOMPARE(answerer.modality, sheet ? Qt::WindowModal : Qt::ApplicationModal);
}

void TestWindowKit::defaultSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "Tavelin Document (*.tvd)"
                                  << "/home/u/mygrid"
                                  << "/home/u/mygrid.tvd";
    QTest::newRow("own extension kept") << "Tavelin Document (*.tvd)"
                                        << "/home/u/mygrid.tvd"
                                        << "/home/u/mygrid.tvd";
    QTest::newRow("other extension kept") << "Tavelin Document (*.tvd)"
                                          << "/home/u/grid.old"
                                          << "/home/u/grid.old";
    // Only the file name is checked for an extension. The dot in "u.v" belongs to a folder, so the
    // suffix is still added.
    QTest::newRow("dot in the folder only") << "Tavelin Template (*.tvt)"
                                            << "/home/u.v/grid"
                                            << "/home/u.v/grid.tvt";
    // A name whose only dot leads it is left unchanged.
    QTest::newRow("hidden name") << "Tavelin Document (*.tvd)"
                                 << "/home/u/.grid"
                                 << "/home/u/.grid";
    // Only the first pattern of the first filter gives the suffix.
    QTest::newRow("first of several filters") << "PNG (*.png);;JPEG (*.jpg *.jpeg)"
                                              << "/tmp/grid"
                                              << "/tmp/grid.png";
    QTest::newRow("spaced name") << "Text (*.txt)"
                                 << "/tmp/Clues List"
                                 << "/tmp/Clues List.txt";
    // A bare "*" pattern has no extension, so nothing is added.
    QTest::newRow("filter without extension") << "All files (*)"
                                              << "/tmp/grid"
                                              << "/tmp/grid";
    // An empty path, as a cancelled dialog returns, stays empty.
    QTest::newRow("cancelled") << "Tavelin Document (*.tvd)"
                               << ""
                               << "";
}

void TestWindowKit::defaultSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // defaultSuffix takes the suffix from the filter, and withDefaultSuffix appends it to a path
    // that lacks one.
    QCOMPARE(Prompts::withDefaultSuffix(typed, Prompts::defaultSuffix(filter)), saved);
    // The scripted dialog answers as the real one does.
    ScriptedPrompts *prompts = ScriptedPrompts::install();
    // An empty row enqueues no path, so the scripted dialog has nothing to answer with and returns
    // empty, as a cancel does.
    if (!typed.isEmpty())
        prompts->paths.enqueue(typed);
    QCOMPARE(prompts->saveFile(nullptr, QString(), QStringLiteral("untitled"), filter), saved);
}

void TestWindowKit::saveDialogAddsTheSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("document") << "Tavelin Document (*.tvd)"
                              << "tvd";
    QTest::newRow("template") << "Tavelin Template (*.tvt)"
                              << "tvt";
    // Only the first filter decides the suffix, as with defaultSuffix.
    QTest::newRow("picture") << "PNG (*.png);;JPEG (*.jpg)"
                             << "png";
}

void TestWindowKit::saveDialogAddsTheSuffix()
{
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    // saveDialog builds the dialog without running it, so its settings can be read; the unique_ptr
    // deletes it afterwards.
    const std::unique_ptr<QFileDialog> dialog =
        DialogPrompts::saveDialog(nullptr, QStringLiteral("Save"), QStringLiteral("untitled"), filter);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    // QFileDialog keeps the suffix without a leading dot.
    QCOMPARE(dialog->defaultSuffix(), suffix);
}

void TestWindowKit::folderDialogCaption()
{
    QWidget parent;
    const std::unique_ptr<QFileDialog> dialog = DialogPrompts::folderDialog(
        &parent, QStringLiteral("Select the backup to restore"), true, QStringLiteral("Select Folder"));
    QCOMPARE(dialog->labelText(QFileDialog::Accept), QStringLiteral("Select Folder"));
    QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
    // The folder dialog is expected to be window-modal over the parent it was given.
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
}

QTEST_MAIN(TestWindowKit)
#include "tst_window_kit.moc"

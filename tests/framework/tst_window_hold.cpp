// A window is not deleted while a dialog runs over it: the real message boxes and file dialogs, a close
// from a timer inside the dialog's loop, nested dialogs, the window's owner, and the close carried out
// once the dialog has returned. A window whose own close handler runs the dialog keeps its native window
// through every close that comes meanwhile.
#include "DesktopClose.h"
#include "framework/DialogPrompts.h"
#include "framework/WindowHold.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

namespace {

// What a window's own close handler saw, kept apart from the window, which may be gone.
struct Closes
{
    int count = 0;
};

// A window deleted on close, as the program's windows are, whose close handler counts its calls and
// may refuse.
class CountingWindow : public QWidget
{
public:
    CountingWindow(Closes *closes, QWidget *parent = nullptr, Qt::WindowFlags flags = {})
        : QWidget(parent, flags), m_closes(closes)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        resize(200, 120);
    }

    bool refuse = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++m_closes->count;
        event->setAccepted(!refuse);
    }

private:
    Closes *m_closes;
};

// A window whose close handler asks first, as a close check does: its first close shows a message over
// it and is refused; later closes go through.
class AskingWindow : public CountingWindow
{
public:
    using CountingWindow::CountingWindow;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        CountingWindow::closeEvent(event);
        if (!m_asked) {
            m_asked = true;
            DialogPrompts().message(this, QStringLiteral("Not now"));
            event->ignore();
        }
    }

private:
    bool m_asked = false;
};

// Runs the steps inside the loop of the next modal dialog other than `outer` once it shows, then
// answers it with a fresh Escape, as a user would. It looks no longer once `driver` is gone.
void insideNextDialog(QObject *driver, std::function<void(QWidget *dialog)> steps, QWidget *outer = nullptr)
{
    QTimer::singleShot(10, driver, [driver, steps = std::move(steps), outer]() mutable {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == outer || !dialog->isVisible()) {
            insideNextDialog(driver, std::move(steps), outer);
            return;
        }
        const QPointer<QWidget> running = dialog;
        steps(dialog);
        if (running)
            QTest::keyClick(running, Qt::Key_Escape);
    });
}

// Closes the window from code, as a timer or an assistive tool would, and says whether it closed. A
// close that went through would delete the window, and the dialog on the stack with it, as soon as the
// dialog's loop runs on: that deletion is dropped, so that the test goes on to report it.
bool closeFromCode(QWidget *window)
{
    const bool closed = window->close();
    if (closed)
        QCoreApplication::removePostedEvents(window, QEvent::DeferredDelete);
    return closed;
}

QString yes(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

void letDeferredDeletesRun()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using Prompt = std::function<void(DialogPrompts &prompts, QWidget *parent)>;

} // namespace

Q_DECLARE_METATYPE(Prompt)

class TestWindowHold : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void closeWaitsForTheDialog_data();
    void closeWaitsForTheDialog();
    void nestedDialogs();
    void ownerWaitsForItsWindowsDialog();
    void closeAfterTheDialog_data();
    void closeAfterTheDialog();
    void closeWhileHeld_data();
    void closeWhileHeld();
    void closeInsideItsOwnClose_data();
    void closeInsideItsOwnClose();
    void closeInsideItsOwnCloseOnAnotherQt();
};

void TestWindowHold::cleanup()
{
    letDeferredDeletesRun();
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget> &window : std::as_const(windows))
        delete window.data();
}

void TestWindowHold::closeWaitsForTheDialog_data()
{
    QTest::addColumn<Prompt>("prompt");
    QTest::addColumn<bool>("overAControl");
    const auto row = [](const char *name, Prompt prompt, bool overAControl = false) {
        QTest::newRow(name) << prompt << overAControl;
    };
    const Prompt message = [](DialogPrompts &prompts, QWidget *parent) {
        prompts.message(parent, QStringLiteral("Message"));
    };
    row("message", message);
    row("message over a control of the window", message, true);
    row("alert", [](DialogPrompts &prompts, QWidget *parent) {
        prompts.alert(parent, QStringLiteral("Alert"), QStringLiteral("Why"), Prompts::StopIcon);
    });
    for (const bool sheet : {false, true})
        row(sheet ? "caution as a sheet" : "caution", [sheet](DialogPrompts &prompts, QWidget *parent) {
            Prompts::Caution caution;
            caution.message = QStringLiteral("Caution");
            caution.cancelButton = QStringLiteral("Cancel");
            caution.sheet = sheet;
            prompts.caution(parent, caution);
        });
    row("save changes", [](DialogPrompts &prompts, QWidget *parent) {
        prompts.saveChanges(parent, QStringLiteral("Save?"), QString(), true);
    });
    row("open file", [](DialogPrompts &prompts, QWidget *parent) {
        prompts.openFile(parent, QStringLiteral("Open"), QStringLiteral("Text (*.txt)"));
    });
    row("save file", [](DialogPrompts &prompts, QWidget *parent) {
        prompts.saveFile(parent, QStringLiteral("Save"), QStringLiteral("a.txt"),
                         QStringLiteral("Text (*.txt)"));
    });
    row("choose folder", [](DialogPrompts &prompts, QWidget *parent) {
        prompts.chooseFolder(parent, QStringLiteral("Folder"), true);
    });
}

void TestWindowHold::closeWaitsForTheDialog()
{
    QFETCH(Prompt, prompt);
    QFETCH(bool, overAControl);
    Closes closes;
    QPointer<CountingWindow> window = new CountingWindow(&closes);
    auto *control = new QPushButton(QStringLiteral("Control"), window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    bool ran = false;
    bool closedInside = true;
    bool visibleInside = false;
    bool heldInside = false;
    int closesInside = -1;
    QObject driver;
    insideNextDialog(&driver, [&](QWidget *) {
        ran = true;
        heldInside = WindowHold::holds(window);
        closedInside = closeFromCode(window);
        visibleInside = window && window->isVisible();
        closesInside = closes.count;
    });
    DialogPrompts prompts;
    prompt(prompts, overAControl ? static_cast<QWidget *>(control) : window.data());
    QVERIFY(ran);
    // Refused while the dialog ran, without asking the window's own handler.
    QVERIFY(heldInside);
    QVERIFY(!closedInside);
    QVERIFY(visibleInside);
    QCOMPARE(closesInside, 0);
    // Still there as the handler that showed the dialog goes on.
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!WindowHold::holds(window));
    QCOMPARE(closes.count, 0);
    QTRY_VERIFY(!window);
    QCOMPARE(closes.count, 1);
}

void TestWindowHold::nestedDialogs()
{
    DialogPrompts prompts;
    Closes closes;
    QPointer<CountingWindow> window = new CountingWindow(&closes);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QStringList seen;
    QObject driver;
    insideNextDialog(&driver, [&](QWidget *outer) {
        seen << QStringLiteral("outer: closed %1").arg(yes(closeFromCode(window)));
        insideNextDialog(
            &driver,
            [&](QWidget *) { seen << QStringLiteral("inner: closed %1").arg(yes(closeFromCode(window))); },
            outer);
        prompts.message(window, QStringLiteral("Inner"));
        // The inner dialog has returned; the outer one still runs over the window.
        seen << QStringLiteral("between: open %1, held %2, closes %3")
                    .arg(yes(window && window->isVisible()), yes(WindowHold::holds(window)))
                    .arg(closes.count);
        letDeferredDeletesRun();
        seen << QStringLiteral("after a turn: open %1").arg(yes(window && window->isVisible()));
    });
    prompts.message(window, QStringLiteral("Outer"));
    QCOMPARE(seen, QStringList({"outer: closed no", "inner: closed no",
                                "between: open yes, held yes, closes 0", "after a turn: open yes"}));
    QVERIFY(window);
    QTRY_VERIFY(!window);
    QCOMPARE(closes.count, 1);
}

void TestWindowHold::ownerWaitsForItsWindowsDialog()
{
    DialogPrompts prompts;
    Closes ownerCloses;
    Closes childCloses;
    QPointer<CountingWindow> owner = new CountingWindow(&ownerCloses);
    // A tool window that the owner deletes with itself, as a drawer goes with its window.
    QPointer<CountingWindow> child = new CountingWindow(&childCloses, owner, Qt::Tool);
    owner->show();
    child->show();
    QVERIFY(QTest::qWaitForWindowExposed(child));

    bool closedInside = true;
    QObject driver;
    insideNextDialog(&driver, [&](QWidget *) {
        closedInside = closeFromCode(owner);
        letDeferredDeletesRun();
    });
    prompts.message(child, QStringLiteral("Over the child"));
    QVERIFY(!closedInside);
    QVERIFY(owner && owner->isVisible());
    QVERIFY(child && child->isVisible());
    QTRY_VERIFY(!owner);
    QVERIFY(!child);
    QCOMPARE(ownerCloses.count, 1);
}

void TestWindowHold::closeAfterTheDialog_data()
{
    QTest::addColumn<bool>("closeInside");  // a close comes while the dialog runs
    QTest::addColumn<bool>("refuse");       // the window's own handler refuses closes
    QTest::addColumn<bool>("callerCloses"); // the handler that showed the dialog closes the window after it
    QTest::addColumn<int>("handlerCalls");  // the window's close handler, counted once all is done
    QTest::addColumn<bool>("gone");
    QTest::newRow("a close meanwhile") << true << false << false << 1 << true;
    QTest::newRow("a close meanwhile, refused by the window") << true << true << false << 1 << false;
    QTest::newRow("a close meanwhile, then the caller's own") << true << false << true << 1 << true;
    QTest::newRow("no close meanwhile") << false << false << false << 0 << false;
    QTest::newRow("no close meanwhile, then the caller's own") << false << false << true << 1 << true;
}

void TestWindowHold::closeAfterTheDialog()
{
    QFETCH(bool, closeInside);
    QFETCH(bool, refuse);
    QFETCH(bool, callerCloses);
    QFETCH(int, handlerCalls);
    QFETCH(bool, gone);
    DialogPrompts prompts;
    Closes closes;
    QPointer<CountingWindow> window = new CountingWindow(&closes);
    window->refuse = refuse;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QObject driver;
    insideNextDialog(&driver, [&](QWidget *) {
        if (closeInside)
            closeFromCode(window);
    });
    prompts.message(window, QStringLiteral("Message"));
    QCOMPARE(closes.count, 0);
    if (callerCloses)
        window->close();
    letDeferredDeletesRun();
    letDeferredDeletesRun();
    QCOMPARE(closes.count, handlerCalls);
    QCOMPARE(window.isNull(), gone);
    if (!gone) {
        QVERIFY(window->isVisible());
        // No longer held: a close goes to the window at once.
        window->refuse = false;
        QVERIFY(window->close());
        QCOMPARE(closes.count, handlerCalls + 1);
    }
}

void TestWindowHold::closeWhileHeld_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<int>("handlerCalls");
    // The program's close is carried out once the hold ends.
    QTest::newRow("the program's close") << false << 1;
    // The desktop's is refused only: windows that answer it by asking would not ask for a program's.
    QTest::newRow("the desktop's close") << true << 0;
}

void TestWindowHold::closeWhileHeld()
{
    QFETCH(bool, desktop);
    QFETCH(int, handlerCalls);
    Closes closes;
    QPointer<CountingWindow> window = new CountingWindow(&closes);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    {
        const WindowHold hold(window);
        if (desktop) {
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            // As the desktop's close arrives; sendEvent() would make it the program's.
            qApp->notify(window, &close);
            QVERIFY(!close.isAccepted());
        } else {
            QVERIFY(!window->close());
        }
        QCOMPARE(closes.count, 0);
        QVERIFY(window->isVisible());
    }
    letDeferredDeletesRun();
    letDeferredDeletesRun();
    QCOMPARE(closes.count, handlerCalls);
    QCOMPARE(window.isNull(), handlerCalls > 0);
    if (handlerCalls == 0)
        QVERIFY(window->isVisible());
}

void TestWindowHold::closeInsideItsOwnClose_data()
{
    QTest::addColumn<bool>("askedByDesktop"); // the close that asks is the desktop's, or the program's
    QTest::addColumn<bool>("desktop");        // the close that comes while it asks
    QTest::addColumn<bool>("accepted");       // what that close is answered
    // Qt lets the desktop's close past the message while a close of the program's is under way, and
    // would answer it for the window, which is in its close, without asking it.
    QTest::newRow("the desktop's, the program's close asking") << false << true << false;
    // Qt answers it at once, as part of the close under way, and does nothing.
    QTest::newRow("the program's, the program's close asking") << false << false << true;
    QTest::newRow("the program's, the desktop's close asking") << true << false << false;
    QTest::newRow("the desktop's, the desktop's close asking") << true << true << false;
}

void TestWindowHold::closeInsideItsOwnClose()
{
    QFETCH(bool, askedByDesktop);
    QFETCH(bool, desktop);
    QFETCH(bool, accepted);
    Closes closes;
    QPointer<AskingWindow> window = new AskingWindow(&closes);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    bool ran = false;
    bool answer = !accepted;
    bool shownInside = false;
    QObject driver;
    insideNextDialog(&driver, [&](QWidget *) {
        ran = true;
        answer = desktop ? closeAsDesktop(window) : closeFromCode(window);
        letDeferredDeletesRun();
        shownInside = shownWhole(window);
    });
    if (askedByDesktop)
        QVERIFY(!closeAsDesktop(window));
    else
        QVERIFY(!window->close());
    QVERIFY(ran);
    QCOMPARE(answer, accepted);
    QVERIFY2(shownInside, "the window lost its native window while its close asked");
    // The asking close refused, the window stays whole, and nothing closes it later.
    letDeferredDeletesRun();
    letDeferredDeletesRun();
    QVERIFY(shownWhole(window));
    QCOMPARE(closes.count, 1);
    // It closes at the next close.
    QVERIFY(window->close());
    QCOMPARE(closes.count, 2);
    QTRY_VERIFY(!window);
}

// On a Qt other than the one the program was built with, the hold reads none of Qt's private data: a window
// in its own close counts as not in it, so Qt answers a close of the desktop's that comes meanwhile as it
// would without the hold, accepted without asking the window. ctest runs it as
// framework_tst_window_hold_other_qt, with a stand-in for Qt's version preloaded.
void TestWindowHold::closeInsideItsOwnCloseOnAnotherQt()
{
    if (qEnvironmentVariableIsEmpty("TAVELIN_TEST_OTHER_QT"))
        QSKIP("run as framework_tst_window_hold_other_qt, on a stand-in for another Qt version");
    QVERIFY2(
        qstrcmp(qVersion(), QT_VERSION_STR) != 0,
        qPrintable(QStringLiteral("Qt %1 runs the test: the stand-in for another version (LD_PRELOAD \"%2\") "
                                  "was not loaded")
                       .arg(QLatin1String(qVersion()), qEnvironmentVariable("LD_PRELOAD"))));
    Closes closes;
    QPointer<AskingWindow> window = new AskingWindow(&closes);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    bool ran = false;
    bool answer = false;
    QObject driver;
    insideNextDialog(&driver, [&](QWidget *) {
        ran = true;
        answer = closeAsDesktop(window);
    });
    QVERIFY(!window->close());
    QVERIFY(ran);
    QVERIFY(answer);
    QCOMPARE(closes.count, 1);
    delete window.data();
}

QTEST_MAIN(TestWindowHold)
#include "tst_window_hold.moc"

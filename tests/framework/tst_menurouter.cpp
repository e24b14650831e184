/*
 * Tests MenuRouter, which builds menus of named QActions from a table of MenuEntry values and
 * routes each named command to handlers. A command goes first to a focused field for standard edit
 * items, then to the front window's handler (a tool window counts as its parent), then to the
 * application's handler; a handler that returns false passes the command on. Enabled states are
 * worked out from reachable handlers on refresh, on window activation and when a menu opens, and
 * enable hooks run afterwards. init gives each test row a fresh router, a main window with its
 * menu bar and a second window with none; cleanup destroys the windows before the router.
 */
#include "framework/MenuRouter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Builds three menus. FileREVERT and FileOpenRecent have autoEnable off, so refresh leaves them
// disabled unless a hook turns them on. FileQuit has the Quit kind, which keeps it enabled with no
// handler. The edit entries carry a StandardEdit so that a focused text field can answer them.
QList<MenuEntry> smallTable()
{
    MenuEntry revert = MenuEntry::item(QStringLiteral("FileREVERT"), QStringLiteral("Revert to Saved"));
    revert.autoEnable = false;
    MenuEntry recent = MenuEntry::menu(
        QStringLiteral("FileOpenRecent"), QStringLiteral("Open Recent"),
        {MenuEntry::separator(QStringLiteral("UntitledSeparator4")),
         MenuEntry::item(QStringLiteral("OpenRecentClearMenu"), QStringLiteral("Clear Menu"))});
    recent.autoEnable = false;
    MenuEntry quit =
        MenuEntry::item(QStringLiteral("FileQuit"), QStringLiteral("&Quit"), QStringLiteral("Cmd+q"));
    quit.kind = MenuEntry::Kind::Quit;
    MenuEntry undo =
        MenuEntry::item(QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Cmd+Z"));
    undo.edit = StandardEdit::Undo;
    MenuEntry copy =
        MenuEntry::item(QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Cmd+C"));
    copy.edit = StandardEdit::Copy;
    MenuEntry paste =
        MenuEntry::item(QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Cmd+V"));
    paste.edit = StandardEdit::Paste;
    MenuEntry prefs = MenuEntry::item(QStringLiteral("HelpPreferences"), QStringLiteral("Preferences"),
                                      QStringLiteral("Cmd+,"));
    prefs.kind = MenuEntry::Kind::Preferences;
    return {
        MenuEntry::menu(
            QStringLiteral("FileMenu"), QStringLiteral("&File"),
            {MenuEntry::item(QStringLiteral("FileNew"), QStringLiteral("New"), QStringLiteral("Cmd+n")),
             recent, MenuEntry::separator(QStringLiteral("UntitledSeparator0")),
             MenuEntry::item(QStringLiteral("FileSave"), QStringLiteral("Save"), QStringLiteral("Cmd+S")),
             MenuEntry::item(QStringLiteral("FileSaveAs"), QStringLiteral("Save As..."),
                             QStringLiteral("Cmd+Shift+S")),
             revert, quit}),
        MenuEntry::menu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"), {undo, copy, paste}),
        MenuEntry::menu(QStringLiteral("HelpMenu"), QStringLiteral("Help"), {prefs}),
    };
}

// A top-level window shown and made the active window.
void activate(QWidget *window)
{
    // Shows the window only when it is hidden, because tests activate windows that are already
    // shown.
    if (!window->isVisible())
        window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // frontWindow and dispatch go by the application's active window, so this checks that Qt
    // agrees before the test goes on.
    QCOMPARE(QApplication::activeWindow(), window);
}

} // namespace

class TestMenuRouter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shortcutText_data();
    void shortcutText();
    void itemsAreNamedActions();
    void runTimeItems();
    void frontWindowFirstThenApp_data();
    void frontWindowFirstThenApp();
    void handlersGoWithTheirWindow();
    void automaticEnablingFollowsReachableHandlers();
    void enableHooksRunAfterAutomaticEnabling();
    void menuOpeningRefreshes();
    void shortcutsWorkFromEveryWindow();
    void shortcutsWorkWithoutAnyMenuBar();
    void shortcutActsOnStateAtThePress();
    void focusedFieldAnswersEditItems();
    void drawerCommandsGoToItsParent();
    void commandsForAGivenWindow_data();
    void commandsForAGivenWindow();
    void changesOfReachabilityAreAnnounced();

private:
    // Handlers are bound to the windows below, and the router must still exist when they are
    // destroyed.
    std::unique_ptr<MenuRouter> m_router;
    std::unique_ptr<QMainWindow> m_main;
    std::unique_ptr<QWidget> m_other;
    QStringList m_log;
};

void TestMenuRouter::init()
{
    m_log.clear();
    // A new router for each row keeps bindings and hooks from earlier rows out of later ones.
    m_router = std::make_unique<MenuRouter>();
    m_router->build(smallTable());
    m_main = std::make_unique<QMainWindow>();
    m_main->setWindowTitle(QStringLiteral("Main"));
    // Only the main window gets a menu bar, so the other window is a window with no menus of its
    // own, as the shortcut tests need.
    m_main->setMenuBar(m_router->createMenuBar(m_main.get()));
    m_main->setCentralWidget(new QWidget);
    m_main->resize(300, 200);
    m_other = std::make_unique<QWidget>();
    m_other->setWindowTitle(QStringLiteral("Other"));
    m_other->resize(200, 100);
}

void TestMenuRouter::cleanup()
{
    // The windows go first, while the router still exists, so it can drop the handlers bound to
    // them.
    m_other.reset();
    m_main.reset();
    m_router.reset();
}

void TestMenuRouter::shortcutText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("keys");
    // "Cmd" maps to Qt's CTRL and "Option" to ALT, and the case of the letter does not matter. An
    // empty text, an unknown modifier or a named key such as Tab gives an empty sequence.
    QTest::newRow("lower-case letter") << "Cmd+n" << QKeySequence(Qt::CTRL | Qt::Key_N);
    QTest::newRow("upper-case letter") << "Cmd+O" << QKeySequence(Qt::CTRL | Qt::Key_O);
    QTest::newRow("shift") << "Cmd+Shift+S" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QTest::newRow("comma") << "Cmd+," << QKeySequence(Qt::CTRL | Qt::Key_Comma);
    QTest::newRow("option") << "Cmd+Option+P" << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P);
    QTest::newRow("none") << "" << QKeySequence();
    QTest::newRow("unknown modifier") << "Hyper+X" << QKeySequence();
    QTest::newRow("word key") << "Cmd+Tab" << QKeySequence();
}

void TestMenuRouter::shortcutText()
{
    QFETCH(QString, text);
    QFETCH(QKeySequence, keys);
    QCOMPARE(menuShortcut(text), keys);
}

void TestMenuRouter::itemsAreNamedActions()
{
    QAction *save = m_router->item(QStringLiteral("FileSave"));
    QVERIFY(save);
    QCOMPARE(save->objectName(), QStringLiteral("FileSave"));
    QCOMPARE(save->text(), QStringLiteral("Save"));
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(m_router->item(QStringLiteral("FileNew"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    // Separators are named actions too and can be found by item.
    QVERIFY(m_router->item(QStringLiteral("UntitledSeparator0"))->isSeparator());
    QCOMPARE(m_router->item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
    QVERIFY(!m_router->item(QStringLiteral("NoSuchItem")));

    const QList<QMenu *> menus = m_router->menus();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus.at(0)->title(), QStringLiteral("&File"));
    QCOMPARE(m_main->menuBar()->actions().size(), 3);
    QMenu *recent = m_router->menu(QStringLiteral("FileOpenRecent"));
    QVERIFY(recent);
    QCOMPARE(recent->actions().size(), 2);
    QCOMPARE(recent->actions().at(1)->objectName(), QStringLiteral("OpenRecentClearMenu"));
    // A submenu's item is its menu action, and it sits in the parent at its table position: index
    // 1, after FileNew.
    QCOMPARE(m_router->item(QStringLiteral("FileOpenRecent")), recent->menuAction());
    QCOMPARE(menus.at(0)->actions().at(1), recent->menuAction());
}

void TestMenuRouter::runTimeItems()
{
    MenuEntry entry = MenuEntry::item(QStringLiteral("recent1"), QStringLiteral("puzzle.tvd"));
    // Index 0 puts the new entry ahead of the separator, so Open Recent grows from 2 actions to 3.
    QAction *added = m_router->insertItem(QStringLiteral("FileOpenRecent"), 0, entry);
    QVERIFY(added);
    QMenu *recent = m_router->menu(QStringLiteral("FileOpenRecent"));
    QCOMPARE(recent->actions().size(), 3);
    QCOMPARE(recent->actions().at(0), added);
    // Both a name that is already in use and an unknown menu make insertItem return null.
    QVERIFY(!m_router->insertItem(QStringLiteral("FileOpenRecent"), 0, entry)); // name taken
    QVERIFY(!m_router->insertItem(QStringLiteral("NoMenu"), 0,
                                  MenuEntry::item(QStringLiteral("x"), QStringLiteral("x"))));

    // An entry's own handler answers its command.
    m_router->bind(added, QStringLiteral("recent1"), [this] {
        m_log << QStringLiteral("own");
        return true;
    });
    // Triggering the action runs the handler bound to that action; no window handler or
    // application handler is involved.
    added->trigger();
    QCOMPARE(m_log, QStringList{QStringLiteral("own")});

    // Removing the item gives Open Recent back its 2 actions and frees the name.
    m_router->removeItem(QStringLiteral("recent1"));
    QCOMPARE(recent->actions().size(), 2);
    QVERIFY(!m_router->item(QStringLiteral("recent1")));
}

void TestMenuRouter::frontWindowFirstThenApp_data()
{
    QTest::addColumn<bool>("windowHandler");
    QTest::addColumn<bool>("windowClaims");
    QTest::addColumn<bool>("appHandler");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("claimed");
    // The window handler's return value decides whether the application handler also runs.
    // dispatch reports false only when no handler returned true, as in the last two rows.
    QTest::newRow("window claims") << true << true << true << QStringList{"window"} << true;
    QTest::newRow("window declines") << true << false << true << QStringList{"window", "app"} << true;
    QTest::newRow("no window handler") << false << false << true << QStringList{"app"} << true;
    QTest::newRow("window only, declines") << true << false << false << QStringList{"window"} << false;
    QTest::newRow("nobody") << false << false << false << QStringList{} << false;
}

void TestMenuRouter::frontWindowFirstThenApp()
{
    QFETCH(bool, windowHandler);
    QFETCH(bool, windowClaims);
    QFETCH(bool, appHandler);
    QFETCH(QStringList, expected);
    QFETCH(bool, claimed);

    // A handler of a window that is not in front never runs.
    m_router->bind(m_main.get(), QStringLiteral("FileSave"), [this] {
        m_log << QStringLiteral("main");
        return true;
    });
    if (windowHandler)
        m_router->bind(m_other.get(), QStringLiteral("FileSave"), [this, windowClaims] {
            m_log << QStringLiteral("window");
            return windowClaims;
        });
    if (appHandler)
        m_router->bindApp(QStringLiteral("FileSave"), [this] {
            m_log << QStringLiteral("app");
            return true;
        });
    // The main window is shown but the other window is active, so the handler bound to the main
    // window must never appear in the log.
    m_main->show();
    activate(m_other.get());
    QCOMPARE(MenuRouter::frontWindow(), m_other.get());
    // dispatch returns whether some handler claimed the command.
    QCOMPARE(m_router->dispatch(QStringLiteral("FileSave")), claimed);
    QCOMPARE(m_log, expected);
}

void TestMenuRouter::handlersGoWithTheirWindow()
{
    auto window = std::make_unique<QWidget>();
    m_router->bind(window.get(), QStringLiteral("FileNew"), [this] {
        m_log << QStringLiteral("window");
        return true;
    });
    m_router->bindApp(QStringLiteral("FileNew"), [this] {
        m_log << QStringLiteral("app");
        return true;
    });
    activate(window.get());
    m_router->dispatch(QStringLiteral("FileNew"));
    // Destroying the window removes its binding, so the second dispatch, with the other window in
    // front, reaches only the application handler.
    window.reset();
    activate(m_other.get());
    m_router->dispatch(QStringLiteral("FileNew"));
    QCOMPARE(m_log, (QStringList{"window", "app"}));
}

void TestMenuRouter::automaticEnablingFollowsReachableHandlers()
{
    m_router->bind(m_main.get(), QStringLiteral("HelpPreferences"), [] { return true; });
    m_router->bindApp(QStringLiteral("FileSave"), [] { return true; });
    m_router->bindApp(QStringLiteral("FileREVERT"), [] { return true; });
    QAction *prefs = m_router->item(QStringLiteral("HelpPreferences"));
    QAction *save = m_router->item(QStringLiteral("FileSave"));

    activate(m_main.get());
    // Enabling follows the handlers that can be reached from the front window: Preferences through
    // the main window, and Save through the application.
    m_router->refresh();
    QVERIFY(prefs->isEnabled());
    QVERIFY(save->isEnabled());
    QVERIFY(!m_router->item(QStringLiteral("FileNew"))->isEnabled());    // nobody answers it
    QVERIFY(!m_router->item(QStringLiteral("FileREVERT"))->isEnabled()); // not automatic
    QVERIFY(!m_router->item(QStringLiteral("FileOpenRecent"))->isEnabled());
    QVERIFY(m_router->item(QStringLiteral("FileQuit"))->isEnabled()); // always

    // Activating another window brings the items up to date by itself.
    activate(m_other.get());
    // Preferences is bound only to the main window, so it turns off when the other window comes to
    // the front. Save has an application handler and stays on.
    QVERIFY(!prefs->isEnabled());
    QVERIFY(save->isEnabled());
    activate(m_main.get());
    QVERIFY(prefs->isEnabled());
}

void TestMenuRouter::enableHooksRunAfterAutomaticEnabling()
{
    bool saved = false;
    m_router->bindApp(QStringLiteral("FileSave"), [] { return true; });
    // The hook reads saved each time it runs, so changing the flag has an effect only at the next
    // refresh.
    m_router->setAppEnableHook([this, &saved] {
        if (saved)
            m_router->item(QStringLiteral("FileREVERT"))->setEnabled(true);
    });
    m_router->setEnableHook(m_other.get(),
                            [this] { m_router->item(QStringLiteral("FileSave"))->setEnabled(false); });
    // Activation runs automatic enabling and then the hook; saved is still false, so Revert stays
    // off.
    activate(m_main.get());
    QVERIFY(!m_router->item(QStringLiteral("FileREVERT"))->isEnabled());
    saved = true;
    m_router->refresh();
    QVERIFY(m_router->item(QStringLiteral("FileREVERT"))->isEnabled());
    // The other window's hook does not run while the main window is in front, so Save keeps the
    // state that automatic enabling gave it.
    QVERIFY(m_router->item(QStringLiteral("FileSave"))->isEnabled());

    activate(m_other.get());
    QVERIFY(!m_router->item(QStringLiteral("FileSave"))->isEnabled()); // the window's hook said so
    // The application hook runs whichever window is in front, so Revert stays on.
    QVERIFY(m_router->item(QStringLiteral("FileREVERT"))->isEnabled());
}

void TestMenuRouter::menuOpeningRefreshes()
{
    bool reachable = false;
    m_router->bindApp(QStringLiteral("FileNew"), [] { return true; });
    m_router->setAppEnableHook(
        [this, &reachable] { m_router->item(QStringLiteral("FileREVERT"))->setEnabled(reachable); });
    activate(m_main.get());
    QAction *revert = m_router->item(QStringLiteral("FileREVERT"));
    QVERIFY(!revert->isEnabled());
    reachable = true;
    // Emitting aboutToShow, which Qt emits just before a menu opens, makes the router refresh, so
    // the hook picks up the new value of reachable.
    emit m_router->menu(QStringLiteral("FileMenu"))->aboutToShow();
    QVERIFY(revert->isEnabled());
}

void TestMenuRouter::shortcutsWorkFromEveryWindow()
{
    m_router->bindApp(QStringLiteral("FileSave"), [this] {
        m_log << QStringLiteral("save");
        return true;
    });
    m_router->bindApp(QStringLiteral("FileSaveAs"), [this] {
        m_log << QStringLiteral("save as");
        return true;
    });
    m_router->bindApp(QStringLiteral("FileNew"), [this] {
        m_log << QStringLiteral("new");
        return true;
    });
    m_main->show();
    activate(m_other.get());
    // The other window has no menu bar, yet the shortcuts still reach the application handlers.
    QTest::keyClick(m_other.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(m_other.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(m_other.get(), Qt::Key_N, Qt::ControlModifier);
    // No item has Ctrl+Shift+N, so this press logs nothing.
    QTest::keyClick(m_other.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier); // not New
    QCOMPARE(m_log, (QStringList{"save", "save as", "new"}));
    activate(m_main.get());
    QTest::keyClick(m_main.get(), Qt::Key_S, Qt::ControlModifier);
    // The same shortcut also works from the window that owns the menu bar, which brings the log to
    // 4 entries.
    QCOMPARE(m_log.size(), 4);
}

void TestMenuRouter::shortcutsWorkWithoutAnyMenuBar()
{
    // Destroying the main window removes the only menu bar there is.
    m_main.reset();
    m_router->bindApp(QStringLiteral("FileSave"), [this] {
        m_log << QStringLiteral("save");
        return true;
    });
    activate(m_other.get());
    QTest::keyClick(m_other.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_log, QStringList{QStringLiteral("save")});
}

void TestMenuRouter::shortcutActsOnStateAtThePress()
{
    // The item was disabled when last refreshed; a handler bound since then still gets the key.
    activate(m_other.get());
    // At activation FileSave had no reachable handler, so the refresh disabled it.
    QVERIFY(!m_router->item(QStringLiteral("FileSave"))->isEnabled());
    m_router->bind(m_other.get(), QStringLiteral("FileSave"), [this] {
        m_log << QStringLiteral("save");
        return true;
    });
    // The press looks up handlers at that moment, not the enabled state from the last refresh.
    QTest::keyClick(m_other.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_log, QStringList{QStringLiteral("save")});
}

void TestMenuRouter::focusedFieldAnswersEditItems()
{
    auto *layout = new QVBoxLayout(m_other.get());
    auto *field = new QLineEdit(QStringLiteral("hello"));
    layout->addWidget(field);
    activate(m_other.get());
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);

    // With nothing selected there is nothing to copy, so refresh disables Copy; selecting all
    // turns it back on.
    field->deselect();
    m_router->refresh();
    QAction *copy = m_router->item(QStringLiteral("EditCopy"));
    QVERIFY(!copy->isEnabled());
    field->selectAll();
    m_router->refresh();
    QVERIFY(copy->isEnabled());
    // Clearing the clipboard makes sure the text compared below comes from this dispatch.
    QGuiApplication::clipboard()->clear();
    QVERIFY(m_router->dispatch(QStringLiteral("EditCopy")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));

    // A window's own handler comes after the focused field.
    m_router->bind(m_other.get(), QStringLiteral("EditUndo"), [this] {
        m_log << QStringLiteral("window undo");
        return true;
    });
    field->setText(QString());
    // Typing gives the field something to undo. The first Undo goes to the field and empties it,
    // and the window's handler stays silent. Once the field has nothing left to undo, the second
    // Undo falls through to the window's handler.
    QTest::keyClicks(field, QStringLiteral("ab"));
    QVERIFY(field->isUndoAvailable());
    m_router->dispatch(QStringLiteral("EditUndo"));
    QVERIFY(m_log.isEmpty());
    QCOMPARE(field->text(), QString());
    m_router->dispatch(QStringLiteral("EditUndo"));
    QCOMPARE(m_log, QStringList{QStringLiteral("window undo")});
}

void TestMenuRouter::drawerCommandsGoToItsParent()
{
    // A Qt::Tool child is its own top-level window, but frontWindow maps it to its parent, so the
    // parent's handlers answer while the tool window is active.
    auto *drawer = new QWidget(m_other.get(), Qt::Tool);
    drawer->resize(100, 100);
    m_router->bind(m_other.get(), QStringLiteral("FileSave"), [this] {
        m_log << QStringLiteral("other");
        return true;
    });
    activate(m_other.get());
    drawer->show();
    drawer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(drawer));
    QCOMPARE(MenuRouter::frontWindow(), m_other.get());
    m_router->dispatch(QStringLiteral("FileSave"));
    QCOMPARE(m_log, QStringList{QStringLiteral("other")});
}

void TestMenuRouter::commandsForAGivenWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QStringList>("expected");

    // The main window's own handler, the application's, the focused field of another window (not the
    // main window's), the quit item without a handler, and an item no one handles.
    QTest::newRow("window handler") << "HelpPreferences" << true << QStringList{"main"};
    QTest::newRow("application handler") << "FileNew" << true << QStringList{"app"};
    // The field belongs to the other window, so its handler is not reachable when the main window
    // is the one given.
    QTest::newRow("other window's field") << "FileSave" << false << QStringList{};
    // Quit can run without a handler; for Quit the test checks only canRun and never dispatches
    // it.
    QTest::newRow("quit") << "FileQuit" << true << QStringList{};
    QTest::newRow("no handler") << "FileSaveAs" << false << QStringList{};
}

void TestMenuRouter::commandsForAGivenWindow()
{
    QFETCH(QString, name);
    QFETCH(bool, runs);
    QFETCH(QStringList, expected);

    m_router->bind(m_main.get(), QStringLiteral("HelpPreferences"), [this] {
        m_log << QStringLiteral("main");
        return true;
    });
    m_router->bindApp(QStringLiteral("FileNew"), [this] {
        m_log << QStringLiteral("app");
        return true;
    });
    auto *field = new QLineEdit(m_other.get());
    m_router->bind(field, QStringLiteral("FileSave"), [this] {
        m_log << QStringLiteral("field");
        return true;
    });
    // Another window is in front, its field focused: the main window's commands still answer for it.
    m_main->show();
    activate(m_other.get());
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    // With a window given, canRun and dispatch look at that window's handlers and the
    // application's, not at the front window or its focused field.
    QCOMPARE(m_router->canRun(name, m_main.get()), runs);
    if (name != QLatin1String("FileQuit")) {
        QCOMPARE(m_router->dispatch(name, m_main.get()), runs);
        QCOMPARE(m_log, expected);
    }
    // Without a window given, the window in front decides as before.
    QCOMPARE(m_router->isReachable(QStringLiteral("FileSave")), true);
    QCOMPARE(m_router->isReachable(QStringLiteral("HelpPreferences")), false);
}

void TestMenuRouter::changesOfReachabilityAreAnnounced()
{
    QSignalSpy changed(m_router.get(), &MenuRouter::reachabilityChanged);
    // A run of changes is announced once, from the event loop.
    m_router->bindApp(QStringLiteral("FileNew"), [] { return true; });
    m_router->bind(m_main.get(), QStringLiteral("FileSave"), [] { return true; });
    // The signal is still at zero just after two binds, because the announcement is queued; QTRY
    // waits for the event loop, and both binds are announced together once.
    QCOMPARE(changed.count(), 0);
    QTRY_COMPARE(changed.count(), 1);
    m_router->unbind(m_main.get(), QStringLiteral("FileSave"));
    QTRY_COMPARE(changed.count(), 2);
    // A window that goes takes its handlers along.
    auto window = std::make_unique<QWidget>();
    m_router->bind(window.get(), QStringLiteral("FileSave"), [] { return true; });
    QTRY_COMPARE(changed.count(), 3);
    // Destroying the window drops its binding, and that counts as a change to announce.
    window.reset();
    QTRY_COMPARE(changed.count(), 4);
}

QTEST_MAIN(TestMenuRouter)
#include "tst_menurouter.moc"

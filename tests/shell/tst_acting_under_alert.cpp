// While an alert is up (the real message box the program shows), nothing that an assistive tool asks
// through the accessibility interface of the window beneath it changes anything, as a click or a key
// changes nothing there: each item of the main window's menus, its page tabs, a row of one of its lists
// chosen by the row's action or by the list's selection, and text set, typed, deleted or replaced in the
// field of "Input a Word". The alert stays up until it is answered.
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "Watchdog.h"
#include "framework/ARListBox.h"
#include "framework/MenuRouter.h"
#include "framework/Prompts.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "shell/App.h"
#include "word_fill/WordInputWindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// A case: the window set up and its alert brought up (the call returns once the alert is answered), what
// shows whether anything changed, and a tool's request, which answers whether it found its control able
// to act (enabled).
struct Case
{
    std::function<void()> bringUp;
    std::function<QString()> state;
    std::function<bool()> request;
    // The request must find its control enabled: the alert alone keeps it from acting.
    bool mustBeEnabled = false;
};

// While a request runs under an alert: every menu item that runs, and every other window that shows
// (each closed at once, so that a stacked modal window cannot hold the test), are noted.
class Watch : public QObject
{
public:
    explicit Watch(QWidget *alert) : m_alert(alert)
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                m_shownBefore << window;
        for (QMenu *menu : MenuRouter::current()->menus()) {
            QList<QAction *> items = menu->findChildren<QAction *>();
            items << menu->menuAction();
            for (QAction *item : std::as_const(items))
                connect(item, &QAction::triggered, this,
                        [this, item] { m_faults << QStringLiteral("ran %1").arg(item->objectName()); });
        }
        connect(&m_timer, &QTimer::timeout, this, &Watch::closeOthers);
        m_timer.start(10);
    }

    // What happened, once queued work has run.
    QStringList faults()
    {
        QTest::qWait(100);
        closeOthers();
        m_timer.stop();
        if (!m_alert || !m_alert->isVisible())
            m_faults << QStringLiteral("the alert went");
        else if (QApplication::activeModalWidget() != m_alert)
            m_faults << QStringLiteral("the alert is no longer the modal window in front");
        return m_faults;
    }

private:
    void closeOthers()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window == m_alert || !window->isVisible() || m_shownBefore.contains(window))
                continue;
            m_faults << QStringLiteral("%1 \"%2\" shown")
                            .arg(QString::fromLatin1(window->metaObject()->className()),
                                 window->windowTitle());
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->reject();
            else
                window->close();
        }
    }

    QPointer<QWidget> m_alert;
    QList<QWidget *> m_shownBefore;
    QStringList m_faults;
    QTimer m_timer;
};

// What the request saw under the alert.
struct Seen
{
    bool ran = false;
    bool enabled = false;
    QString before;
    QString after;
    QStringList faults;
};

// Runs the steps inside the loop of the next message box once it shows, then answers it with Escape.
void insideNextAlert(QObject *driver, std::function<void(QWidget *alert)> steps)
{
    QTimer::singleShot(10, driver, [driver, steps = std::move(steps)]() mutable {
        auto *alert = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!alert || !alert->isVisible()) {
            insideNextAlert(driver, std::move(steps));
            return;
        }
        const QPointer<QWidget> running = alert;
        steps(alert);
        if (running)
            QTest::keyClick(running, Qt::Key_Escape);
    });
}

// The first interface of that role and name, the interface itself or below it, lists' cells aside.
QAccessibleInterface *findBelow(QAccessibleInterface *iface, QAccessible::Role role, const QString &name)
{
    if (!iface)
        return nullptr;
    if (iface->role() == role && iface->text(QAccessible::Name) == name)
        return iface;
    if (iface->tableInterface())
        return nullptr;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface *found = findBelow(iface->child(i), role, name))
            return found;
    return nullptr;
}

QAccessibleInterface *mainWindowInterface()
{
    return QAccessible::queryAccessibleInterface(main_window());
}

QAccessibleInterface *menuBar()
{
    QAccessibleInterface *window = mainWindowInterface();
    for (int i = 0; i < window->childCount(); ++i)
        if (QAccessibleInterface *child = window->child(i); child && child->role() == QAccessible::MenuBar)
            return child;
    return nullptr;
}

// The item of the main window's menu bar at the path of names ("File", "Open Recent", "Clear Menu").
QAccessibleInterface *menuItem(const QStringList &path)
{
    QAccessibleInterface *at = menuBar();
    for (const QString &name : path) {
        // A menu bar's or a menu's items; an item's menu.
        QAccessibleInterface *items = at && at->role() == QAccessible::MenuItem ? at->child(0) : at;
        at = nullptr;
        for (int i = 0; items && i < items->childCount() && !at; ++i)
            if (items->child(i)->text(QAccessible::Name) == name)
                at = items->child(i);
    }
    return at;
}

// Every item of the main window's menus, submenus and menu titles too, as paths of names.
void collectMenuItems(QAccessibleInterface *items, const QStringList &path, QList<QStringList> &found)
{
    for (int i = 0; i < items->childCount(); ++i) {
        QAccessibleInterface *item = items->child(i);
        if (!item || item->role() != QAccessible::MenuItem)
            continue;
        const QStringList itemPath = path + QStringList{item->text(QAccessible::Name)};
        found << itemPath;
        if (item->childCount() > 0)
            collectMenuItems(item->child(0), itemPath, found);
    }
}

// Every action of the interface, as a tool runs them, unless it is disabled; whether it was enabled.
bool runActions(QAccessibleInterface *iface)
{
    if (!iface || iface->state().disabled)
        return false;
    QAccessibleActionInterface *actions = iface->actionInterface();
    for (const QString &action : actions->actionNames())
        actions->doAction(action);
    return true;
}

void messageOverMainWindow()
{
    Prompts::current().message(main_window(), QStringLiteral("A message over the window"));
}

QString mainWindowState()
{
    MainWindow *window = main_window();
    return QStringLiteral("\"%1\", page %2, across row %3")
        .arg(MainWindowFixture::title())
        .arg(window->TabPanel1->currentIndex())
        .arg(window->Listbox_across->ListIndex());
}

// The fill page with a crossword, rows in the across list and none of them selected.
void fillPage()
{
    MainWindowFixture::fillCrossword(GridPicture::threeLetterCorners());
    MainWindow *window = main_window();
    window->Listbox_across->setRows(
        QStringList{QStringLiteral("4 words of 3 letters"), QStringLiteral("1 word of 7 letters")});
    window->Listbox_across->setListIndex(-1);
}

// The main window on the design page with a new crossword, or on the fill page, under a message.
Case onMainWindow(int page, std::function<bool()> request)
{
    return {[page] {
                if (page == 1)
                    fillPage();
                else
                    main_window()->TabPanel1->setCurrentIndex(0);
                messageOverMainWindow();
            },
            mainWindowState, std::move(request), true};
}

Case pageTab(int page, const QString &tab)
{
    return onMainWindow(
        page, [tab] { return runActions(findBelow(mainWindowInterface(), QAccessible::PageTab, tab)); });
}

QAccessibleTableInterface *acrossList()
{
    return QAccessible::queryAccessibleInterface(main_window()->Listbox_across)->tableInterface();
}

// "Input a Word" for the first across slot, "ab" typed, and its alert that the word is too short.
Case wordField(std::function<void(QAccessibleInterface *field)> request)
{
    return {[] {
                main_window()->TabPanel1->setCurrentIndex(1);
                MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
                MainWindowFixture::clickCell(1, 1, Qt::AltModifier | Qt::ShiftModifier);
                WordInputWindow *window = word_input_window();
                QVERIFY(QTest::qWaitForWindowExposed(window));
                QTest::keyClicks(window->input_word_field, QStringLiteral("ab"));
                QTest::mouseClick(window->insert_word_button, Qt::LeftButton);
            },
            [] {
                const QLineEdit *field = word_input_window()->input_word_field;
                return QStringLiteral("\"%1\", shown \"%2\", caret %3, \"%4\" selected")
                    .arg(field->text(), field->displayText())
                    .arg(field->cursorPosition())
                    .arg(field->selectedText());
            },
            [request] {
                QAccessibleInterface *field =
                    QAccessible::queryAccessibleInterface(word_input_window()->input_word_field);
                request(field);
                return !field->state().disabled;
            },
            true};
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestActingUnderAlert : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void requestsUnderAnAlertDoNothing_data();
    void requestsUnderAnAlertDoNothing();
};

void TestActingUnderAlert::initTestCase()
{
    QVERIFY(MainWindowFixture::startApp());
}

void TestActingUnderAlert::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::stopApp());
}

void TestActingUnderAlert::init()
{
    QVERIFY(MainWindowFixture::startCase());
    // The real message boxes, as the program shows them.
    Prompts::install(nullptr);
}

void TestActingUnderAlert::cleanup()
{
    ScriptedPrompts::install();
    MainWindowFixture::closeOtherWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestActingUnderAlert::requestsUnderAnAlertDoNothing_data()
{
    QTest::addColumn<Case>("item");
    // Every item of the menus, a menu's title and a submenu's too; the items that can run a command
    // while the alert is up are enabled then, New among them (with an unchanged document).
    QAccessibleInterface *bar = menuBar();
    QVERIFY(bar);
    QList<QStringList> items;
    collectMenuItems(bar, {}, items);
    QVERIFY(items.size() > 1);
    for (const QStringList &path : std::as_const(items)) {
        Case item = onMainWindow(0, [path] { return runActions(menuItem(path)); });
        item.mustBeEnabled = path == QStringList{QStringLiteral("File"), QStringLiteral("New")};
        QTest::newRow(qPrintable(QStringLiteral("menu item ") + path.join(QStringLiteral(" > ")))) << item;
    }
    QTest::newRow("page tab Design Grid") << pageTab(1, QStringLiteral("Design Grid"));
    QTest::newRow("page tab Create Crossword") << pageTab(0, QStringLiteral("Create Crossword"));
    QTest::newRow("list row, its Toggle")
        << onMainWindow(1, [] { return runActions(acrossList()->cellAt(1, 0)); });
    QTest::newRow("list row, the list's selection") << onMainWindow(1, [] {
        acrossList()->selectRow(1);
        return true;
    });
    QTest::newRow("text field, text set") << wordField(
        [](QAccessibleInterface *field) { field->setText(QAccessible::Value, QStringLiteral("cat")); });
    QTest::newRow("text field, text inserted") << wordField([](QAccessibleInterface *field) {
        field->editableTextInterface()->insertText(2, QStringLiteral("t"));
    });
    QTest::newRow("text field, text replaced") << wordField([](QAccessibleInterface *field) {
        field->editableTextInterface()->replaceText(0, 3, QStringLiteral("cat"));
    });
    QTest::newRow("text field, text deleted")
        << wordField([](QAccessibleInterface *field) { field->editableTextInterface()->deleteText(0, 1); });
    QTest::newRow("text field, caret moved and text selected") << wordField([](QAccessibleInterface *field) {
        field->textInterface()->setCursorPosition(0);
        field->textInterface()->setSelection(0, 0, 2);
    });
}

void TestActingUnderAlert::requestsUnderAnAlertDoNothing()
{
    QFETCH(Case, item);
    // A request that stacked a modal window of its own would wait for it; the watch closes such windows.
    const Watchdog watchdog(60, QTest::currentDataTag());
    Seen seen;
    QObject driver;
    insideNextAlert(&driver, [&](QWidget *alert) {
        seen.before = item.state();
        Watch watch(alert);
        seen.enabled = item.request();
        seen.faults = watch.faults();
        seen.after = item.state();
        seen.ran = true;
    });
    item.bringUp();
    QTRY_VERIFY_WITH_TIMEOUT(seen.ran, 20000);
    QVERIFY2(seen.faults.isEmpty(), qPrintable(seen.faults.join(QStringLiteral("; "))));
    QCOMPARE(seen.after, seen.before);
    // Qt's own checks would not have stopped the request: the alert alone must.
    if (item.mustBeEnabled)
        QVERIFY(seen.enabled);
}

WEB_VIEW_TEST_MAIN(TestActingUnderAlert)
#include "tst_acting_under_alert.moc"

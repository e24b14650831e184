// Each window that deletes itself on close, closed from code while one of its own alerts is up (the real
// message box or file dialog, as the program shows it): the window stays until the alert is answered,
// then closes, and the program goes on. The Close button of a window under its alert, pressed through the
// accessibility interface as a screen reader presses it, does nothing. A quit given under an alert is
// refused whole: once the alert is answered every window is still open and the program runs, and it
// can be given again. "Preferences", closed by the desktop while the alert of its own close check (raised
// by its Close button or by a quit) is up, keeps its native window, stays once the alert is answered, and
// closes at its next Close.
#include "ClueLibraryFiles.h"
#include "DesktopClose.h"
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "clue_library/ClueTextArea.h"
#include "clue_library/MaintainCluesWindow.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "clues/OnlineDictionaryWindow.h"
#include "clues/WebPane.h"
#include "dictionaries/MaintainDictionariesWindow.h"
#include "dictionaries/NewThemeWindow.h"
#include "dictionaries/ThemeFolder.h"
#include "export/ExportWindow.h"
#include "framework/ARListBox.h"
#include "framework/HelpViewer.h"
#include "framework/MenuRouter.h"
#include "framework/Prompts.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "main_window/PickAlternateTypeWindow.h"
#include "main_window/ToolbarItems.h"
#include "model/Globals.h"
#include "platform/PlatformToolbar.h"
#include "preferences/PrefsWindow.h"
#include "printing/PrintWindow.h"
#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "storage/XMLDictionary.h"
#include "storage/XMLPreferences.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateWindow.h"
#include "word_fill/PhraseInputWindow.h"
#include "word_fill/WordInputWindow.h"
#include "word_fill/WordsWindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A window and one of its own alerts: what makes the window and brings the alert up, and the alert's text
// (a file dialog's is "file dialog").
struct Case
{
    QString windowClass;
    QString alert;
    std::function<void()> bringUp;
    // The window's Close button, for the windows whose button is pressed through the accessibility
    // interface; null for the others.
    std::function<QAbstractButton *(QWidget *window)> closeButton;
    // Whether the window closes by itself once the alert is answered, whatever the answer.
    bool closesAfterItsAlert = false;
};

// What the steps inside the alert saw.
struct Seen
{
    bool answered = false;
    QPointer<QWidget> window;
    QString windowClass;
    QString alert;
    bool closed = true;
    bool openWhileUp = false;
    int pressed = -1;
    bool down = true;
};

// A window open while an alert was up, named for the report.
struct Shown
{
    QPointer<QWidget> window;
    QString name;
};

// The windows shown now, the alert apart.
QList<Shown> shownWindows(const QWidget *alert)
{
    QList<Shown> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != alert && window->isVisible() && window->windowType() != Qt::Popup &&
            window->windowType() != Qt::ToolTip)
            windows.append({window, QString::fromLatin1(window->metaObject()->className())});
    return windows;
}

// The names of those no longer shown.
QStringList gone(const QList<Shown> &windows)
{
    QStringList names;
    for (const Shown &shown : windows)
        if (!shown.window || !shown.window->isVisible())
            names.append(shown.name);
    return names;
}

// What a quit given under an alert answered, and what stood once the alert had been answered and the
// events it left queued had run.
struct Quit
{
    bool quit = true;
    bool alertUp = false;
    QList<Shown> open;
    bool checked = false;
    QStringList closed;
    bool running = false;
};

QString alertText(QWidget *dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        return box->text();
    return qobject_cast<QFileDialog *>(dialog) ? QStringLiteral("file dialog") : QString();
}

// Runs the steps inside the loop of the next message box or file dialog once it shows, then answers it
// with a fresh Escape, as a user would. It looks no longer once `driver` is gone, with the test function.
void insideNextAlert(QObject *driver, Seen *seen, std::function<void(QWidget *dialog)> steps)
{
    QTimer::singleShot(10, driver, [driver, seen, steps = std::move(steps)]() mutable {
        QWidget *dialog = QApplication::activeModalWidget();
        if (alertText(dialog).isNull() || !dialog->isVisible()) {
            insideNextAlert(driver, seen, std::move(steps));
            return;
        }
        seen->window = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        seen->windowClass =
            seen->window ? QString::fromLatin1(seen->window->metaObject()->className()) : QString();
        seen->alert = alertText(dialog);
        const QPointer<QWidget> running = dialog;
        steps(dialog);
        if (running)
            QTest::keyClick(running, Qt::Key_Escape);
        seen->answered = true;
    });
}

// Runs the action once the window shows: for windows that run their own modal loop.
void whenShown(QWidget *window, std::function<void()> action)
{
    QTimer::singleShot(10, window, [window, action = std::move(action)]() mutable {
        if (!window->isVisible()) {
            whenShown(window, std::move(action));
            return;
        }
        action();
    });
}

// Runs the step once the loop of the alert it is called in has returned and the events queued until
// then (a close carried out once the alert is answered) have run.
void afterTheAlert(QObject *driver, int alertLevel, std::function<void()> step)
{
    QTimer::singleShot(10, driver, [driver, alertLevel, step = std::move(step)]() mutable {
        if (QThread::currentThread()->loopLevel() >= alertLevel) {
            afterTheAlert(driver, alertLevel, std::move(step));
            return;
        }
        QCoreApplication::sendPostedEvents();
        step();
    });
}

// Runs the steps that bring the alert up, bounded. A window that runs its own loop returns only once it
// closes: one still up 3 s after its alert was answered (or 30 s after the start, when no alert came) is
// hidden, which ends its loop, so that the case fails at once rather than waiting for ever. False when a
// window had to be ended so.
[[nodiscard]] bool bringUpBounded(const std::function<void()> &bringUp, const Seen &seen)
{
    QElapsedTimer started;
    started.start();
    QElapsedTimer answered;
    bool ended = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (seen.answered && !answered.isValid())
            answered.start();
        if (answered.isValid() ? answered.elapsed() < 3000 : started.elapsed() < 30000)
            return;
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->hide();
            ended = true;
        }
    });
    watch.start(50);
    bringUp();
    return !ended;
}

// A port on the loopback address that nobody listens on.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

bool shown(QWidget *window)
{
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

CluesWindow *cluesShown()
{
    MainWindowFixture::setClueLists({"cat", "dog", "emu"}, {"", "", ""});
    CluesWindow *window = clues_window();
    return shown(window) ? window : nullptr;
}

void messageOver(QWidget *window)
{
    Prompts::current().message(window, QStringLiteral("A message over the window"));
}

void onlineDictionaryError()
{
    CluesWindow *clues = cluesShown();
    QVERIFY(clues);
    OnlineDictionaryWindow *drawer = online_dictionary_window();
    QVERIFY(shown(drawer));
    if (!drawer->HTMLViewer1->view())
        QFAIL(qPrintable(drawer->HTMLViewer1->unavailableLabel()->text()));
    // Offline: nobody answers.
    drawer->URL[1] = QStringLiteral("http://127.0.0.1:%1/?w=").arg(closedPort());
    Globals::url_word = QStringLiteral("cat");
    drawer->show_URL(Globals::url_word);
}

void cluesWithoutASelection()
{
    CluesWindow *clues = cluesShown();
    QVERIFY(clues);
    clues->clue_listbox->setListIndex(-1);
    QTest::mouseClick(clues->lookup_online_button, Qt::LeftButton);
}

void importWithoutALibrary()
{
    CluesWindow *clues = cluesShown();
    QVERIFY(clues);
    ClueLibraryFiles::removeLibrary();
    QTest::mouseClick(clues->import_clues_button, Qt::LeftButton);
}

void deleteInCluesMaintenance()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"owl", "Hooter"}, {"cat", "Feline"}}}));
    MaintainCluesWindow *window = maintain_clues_window();
    QVERIFY(shown(window));
    ARListBox *list = window->word_list_box;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    QVERIFY(!window->word_text_field->text().isEmpty());
    QTest::mouseClick(window->delete_word_button, Qt::LeftButton);
}

// A main dictionary the maintenance window reads without a word.
bool writeMainDictionary()
{
    const QString folder = TestFiles::supportFolder() + QStringLiteral("/dictionaries");
    return QDir().mkpath(folder) && TestFiles::writeFile(folder + QStringLiteral("/full_dict"), "cat\rdog\r");
}

void deleteInDictionaryMaintenance()
{
    QVERIFY(writeMainDictionary());
    MaintainDictionariesWindow *window = maintain_dictionaries_window();
    QVERIFY(shown(window));
    window->dictionary_listbox->setListIndex(-1);
    QTest::mouseClick(window->delete_dictionary_word_button, Qt::LeftButton);
}

void refusedThemeName()
{
    QVERIFY(writeMainDictionary());
    QVERIFY(shown(maintain_dictionaries_window()));
    NewThemeWindow *window = new_theme_window();
    whenShown(window, [window] {
        window->theme_name_field->setText(QStringLiteral("a_b"));
        QTest::mouseClick(window->create_theme_button, Qt::LeftButton);
    });
    window->ShowModal();
}

void exportDialog()
{
    MainWindowFixture::fillCrossword(GridPicture::threeLetterCorners());
    ExportWindow *window = export_window();
    whenShown(window, [window] { QTest::mouseClick(window->export_pb, Qt::LeftButton); });
    window->ShowModal();
}

void messageOverPrintingDetails()
{
    MainWindowFixture::fillCrossword(GridPicture::threeLetterCorners());
    PrintWindow *window = print_window();
    whenShown(window, [window] { messageOver(window); });
    window->ShowModal();
}

bool writeTemplate(const QString &name, int size)
{
    Globals::BlockGrid blocks;
    TemplateFile::WordStatistics statistics;
    const QString folder = TestFiles::supportFolder() + QStringLiteral("/templates");
    return QDir().mkpath(folder) &&
           XMLDictionary::SaveXML(TemplateFile::build(size, blocks, statistics),
                                  folder + QLatin1Char('/') + name, true, BoundedFile::templateFile);
}

void unreadableTemplate()
{
    QVERIFY(writeTemplate(QStringLiteral("07good.tvt"), 7));
    QVERIFY(TestFiles::writeFile(TestFiles::supportFolder() + QStringLiteral("/templates/09bad.tvt"),
                                 "not a property list"));
    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(window->next_push_button, Qt::LeftButton);
}

void fillPageSlot(Qt::KeyboardModifiers modifiers, int column)
{
    MainWindowFixture::clickCell(1, column, modifiers);
}

void duplicateWord()
{
    main_window()->TabPanel1->setCurrentIndex(1);
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    Globals::word_list = QStringLiteral("cat\rcot\r");
    // "cat" goes into the first across slot, then is chosen again for the other.
    for (const int column : {1, 5}) {
        fillPageSlot(Qt::NoModifier, column);
        WordsWindow *window = words_window();
        QVERIFY(shown(window));
        window->words_window_listbox->setListIndex(0);
    }
}

void shortWord()
{
    main_window()->TabPanel1->setCurrentIndex(1);
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    fillPageSlot(Qt::AltModifier | Qt::ShiftModifier, 1);
    WordInputWindow *window = word_input_window();
    QVERIFY(shown(window));
    QTest::keyClicks(window->input_word_field, QStringLiteral("ab"));
    QTest::mouseClick(window->insert_word_button, Qt::LeftButton);
}

void phraseWithoutASpace()
{
    main_window()->TabPanel1->setCurrentIndex(1);
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    fillPageSlot(Qt::AltModifier, 1);
    PhraseInputWindow *window = phrase_input_window();
    QVERIFY(shown(window));
    window->input_word_field->setText(QStringLiteral("abc"));
    QTest::mouseClick(window->insert_word_button, Qt::LeftButton);
}

void nothingToPrint()
{
    main_window()->_FilePrint_Action();
}

// Clues Maintenance with clue 1 of its first word edited and not saved; the edited clue, or an empty text
// when the window did not take the edit.
QString unsavedClueEdit(MaintainCluesWindow *window)
{
    if (!ClueLibraryFiles::writeLibrary({{{"owl", "Hooter"}, {"cat", "Feline"}}}) || !shown(window))
        return QString();
    ARListBox *list = window->word_list_box;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    ClueTextArea *area = window->clue_text_area[1];
    area->setFocus();
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(area, QStringLiteral(", a pet"));
    return window->needs_saved && area->clue() == QLatin1String("Feline, a pet") ? area->clue() : QString();
}

// The ways a user quits from the main window.
using QuitRoute = std::function<void()>;

void typeCtrlQ()
{
    // In the main window, brought to the front as a click on it brings it.
    MainWindow *window = main_window();
    window->activateWindow();
    if (QTest::qWaitForWindowActive(window, 5000))
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
}

void chooseFileQuit()
{
    MenuRouter::current()->item(QStringLiteral("FileQuit"))->trigger();
}

void clickToolbarQuit()
{
    QToolBar *bar = GetWindowToolbarWidget(main_window());
    const QString identifier = ToolbarItems::itemIdentifier(QStringLiteral("quit"));
    for (QAction *action : bar ? bar->actions() : QList<QAction *>())
        if (action->objectName().compare(identifier, Qt::CaseInsensitive) == 0)
            QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
}

// Windows without an alert of their own, under a message over them.
std::function<void()> messageOverWindow(std::function<QWidget *()> open)
{
    return [open] {
        QWidget *window = open();
        QVERIFY(shown(window));
        messageOver(window);
    };
}

// What the desktop's close of a window under an alert found.
struct DesktopClose
{
    bool accepted = true;
    bool shown = false;
};

// The ways a close that runs Preferences' close check starts.
using CloseRoute = std::function<void(PrefsWindow *window)>;

} // namespace

Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(QuitRoute)
Q_DECLARE_METATYPE(CloseRoute)

class TestCloseUnderAlert : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void closedFromCodeUnderItsAlert_data();
    void closedFromCodeUnderItsAlert();
    void closePressedUnderItsAlert_data();
    void closePressedUnderItsAlert();
    void quitUnderItsAlert_data();
    void quitUnderItsAlert();
    void quitUnderTheCloseQuestion_data();
    void quitUnderTheCloseQuestion();
    void desktopCloseUnderTheCloseCheck_data();
    void desktopCloseUnderTheCloseCheck();

private:
    static void addCases(bool onlyWithCloseButtons);
    // Runs the quit inside the next alert and, once the alert is answered, what stood.
    static void quitInsideNextAlert(QObject *driver, Seen *seen, Quit *quit, const QuitRoute &route,
                                    std::function<void()> afterwards = {});
};

void TestCloseUnderAlert::initTestCase()
{
    QVERIFY(MainWindowFixture::startApp());
}

void TestCloseUnderAlert::cleanupTestCase()
{
    ScriptedPrompts::install();
    QVERIFY(MainWindowFixture::closeAll());
    Prompts::install(nullptr);
}

void TestCloseUnderAlert::init()
{
    QVERIFY(MainWindowFixture::startCase());
    // The real message boxes and file dialogs, as the program shows them.
    Prompts::install(nullptr);
}

void TestCloseUnderAlert::cleanup()
{
    ScriptedPrompts::install();
    close_print_window();
    HelpViewer::instance()->hide();
    MainWindowFixture::closeOtherWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After a quit the next case starts the program again.
    if (app()->hasQuit()) {
        MainWindowFixture::discardStartedApp();
        QVERIFY(MainWindowFixture::startApp());
    }
}

void TestCloseUnderAlert::addCases(bool onlyWithCloseButtons)
{
    QTest::addColumn<Case>("item");
    const auto row = [onlyWithCloseButtons](const char *name, const Case &item) {
        if (!onlyWithCloseButtons || item.closeButton)
            QTest::newRow(name) << item;
    };
    row("Online Dictionary, Error in HTMLViewer",
        {"OnlineDictionaryWindow", OnlineDictionaryWindow::errorMessage, onlineDictionaryError,
         [](QWidget *window) -> QAbstractButton * {
             return qobject_cast<OnlineDictionaryWindow *>(window)->PushButton1;
         }});
    row("Clues, No word selected",
        {"CluesWindow", "No word selected", cluesWithoutASelection, [](QWidget *window) -> QAbstractButton * {
             return qobject_cast<CluesWindow *>(window)->close_button;
         }});
    row("Import Clues, the library unread",
        {"ImportCluesWindow", "Did not load the file clues1.plist", importWithoutALibrary, {}});
    row("Clues Maintenance, Really delete the word",
        {"MaintainCluesWindow", MaintainCluesWindow::deleteWordMessage, deleteInCluesMaintenance, {}});
    row("Dictionary Maintenance, no word selected",
        {"MaintainDictionariesWindow", "There is no word selected", deleteInDictionaryMaintenance, {}});
    row("New Theme, a name refused",
        {"NewThemeWindow", ThemeFolder::underscoreMessage, refusedThemeName, {}});
    row("Export the Grid, its file dialog", {"ExportWindow", "file dialog", exportDialog, {}, true});
    row("View the Templates, a template unread",
        {"TemplateWindow", "Did not load dictionary file", unreadableTemplate, {}});
    row("Available Words, a word used twice",
        {"WordsWindow", WordsWindow::duplicateMessage(QStringLiteral("cat")), duplicateWord, {}});
    row("Input a Word, too short", {"WordInputWindow", WordInputWindow::lengthMessage(), shortWord, {}});
    row("Input a Phrase, no space",
        {"PhraseInputWindow", PhraseInputWindow::noSpacesMessage(), phraseWithoutASpace, {}});
    row("Printing Details, a message over it",
        {"PrintWindow", "A message over the window", messageOverPrintingDetails, {}});
    row("Preferences, a message over it", {"PrefsWindow",
                                           "A message over the window",
                                           messageOverWindow([]() -> QWidget * { return prefs_window(); }),
                                           {}});
    row("Predefined Patterns, a message over it",
        {"PickAlternateTypeWindow",
         "A message over the window",
         messageOverWindow([]() -> QWidget * { return pick_alternate_type_window(); }),
         {}});
    row("About, a message over it", {"AboutWindow",
                                     "A message over the window",
                                     messageOverWindow([]() -> QWidget * { return about_window(); }),
                                     {}});
    row("Help, a message over it", {"HelpViewer",
                                    "A message over the window",
                                    messageOverWindow([]() -> QWidget * { return HelpViewer::instance(); }),
                                    {}});
    row("main window, Unable to print", {"MainWindow", "Unable to print", nothingToPrint, {}});
}

void TestCloseUnderAlert::closedFromCodeUnderItsAlert_data()
{
    addCases(false);
}

void TestCloseUnderAlert::closedFromCodeUnderItsAlert()
{
    QFETCH(Case, item);
    Seen seen;
    QObject driver;
    insideNextAlert(&driver, &seen, [&seen](QWidget *) {
        if (!seen.window)
            return;
        // As a timer, a shortcut's delayed click or an assistive tool would close it.
        seen.closed = seen.window->close();
        // A close that went through would delete the window, and the alert on the stack with it, as soon
        // as the alert's loop runs on: that deletion is dropped, so that the test goes on to report it.
        if (seen.closed)
            QCoreApplication::removePostedEvents(seen.window, QEvent::DeferredDelete);
        seen.openWhileUp = seen.window && seen.window->isVisible();
    });
    const bool returned = bringUpBounded(item.bringUp, seen);
    QTRY_VERIFY_WITH_TIMEOUT(seen.answered, 20000);
    QCOMPARE(seen.windowClass, item.windowClass);
    QVERIFY2(seen.alert.startsWith(Prompts::shownText(item.alert)), qPrintable(seen.alert));
    QVERIFY2(!seen.closed, "closed while its alert was up");
    QVERIFY(seen.openWhileUp);
    // Closed, and gone, once the alert is answered and the events it left queued have run.
    QVERIFY2(returned, "still open 3 s after its alert was answered");
    QCoreApplication::sendPostedEvents();
    QTRY_VERIFY_WITH_TIMEOUT(!seen.window, 1000);
    // The program goes on.
    QVERIFY(app());
    QVERIFY(main_window());
}

void TestCloseUnderAlert::closePressedUnderItsAlert_data()
{
    addCases(true);
}

void TestCloseUnderAlert::closePressedUnderItsAlert()
{
    QFETCH(Case, item);
    Seen seen;
    std::unique_ptr<QSignalSpy> clicked;
    QObject driver;
    insideNextAlert(&driver, &seen, [&](QWidget *) {
        if (!seen.window)
            return;
        QAbstractButton *button = item.closeButton(seen.window);
        QSignalSpy pressed(button, &QAbstractButton::pressed);
        clicked = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
        // A screen reader's press, as it reaches the button over the accessibility bus.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        seen.pressed = int(pressed.count());
        seen.down = button->isDown();
    });
    QVERIFY(bringUpBounded(item.bringUp, seen));
    QTRY_VERIFY_WITH_TIMEOUT(seen.answered, 20000);
    QCOMPARE(seen.windowClass, item.windowClass);
    QCOMPARE(seen.pressed, 0);
    QVERIFY(!seen.down);
    QCoreApplication::processEvents();
    QVERIFY(seen.window);
    QVERIFY(seen.window->isVisible());
    QVERIFY(clicked);
    QCOMPARE(clicked->count(), 0);
}

void TestCloseUnderAlert::quitInsideNextAlert(QObject *driver, Seen *seen, Quit *quit, const QuitRoute &route,
                                              std::function<void()> afterwards)
{
    insideNextAlert(driver, seen, [driver, quit, route, afterwards = std::move(afterwards)](QWidget *dialog) {
        quit->open = shownWindows(dialog);
        route();
        quit->alertUp = dialog->isVisible();
        afterTheAlert(driver, QThread::currentThread()->loopLevel(), [quit, afterwards] {
            quit->closed = gone(quit->open);
            quit->running = app() && !app()->hasQuit() && !app()->isQuitting();
            if (afterwards)
                afterwards();
            quit->checked = true;
        });
    });
}

void TestCloseUnderAlert::quitUnderItsAlert_data()
{
    addCases(false);
}

void TestCloseUnderAlert::quitUnderItsAlert()
{
    QFETCH(Case, item);
    Seen seen;
    Quit quit;
    QObject driver;
    // The quit sequence that every way of quitting runs.
    const QuitRoute route = [&quit] { quit.quit = app()->quit(); };
    // A window with a loop of its own returns once it closes.
    const auto closeModal = [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    };
    quitInsideNextAlert(&driver, &seen, &quit, route, closeModal);
    QVERIFY(bringUpBounded(item.bringUp, seen));
    QTRY_VERIFY_WITH_TIMEOUT(quit.checked, 20000);
    QCOMPARE(seen.windowClass, item.windowClass);
    QVERIFY2(seen.alert.startsWith(Prompts::shownText(item.alert)), qPrintable(seen.alert));
    QVERIFY2(!quit.quit, "quit under the alert");
    QVERIFY2(quit.alertUp, "the quit closed the alert");
    // Once the alert is answered, every window that was open is open still (but one that closes after
    // its alert in any case), and the program runs.
    QVERIFY(!quit.open.isEmpty());
    QCOMPARE(quit.closed, item.closesAfterItsAlert ? QStringList{item.windowClass} : QStringList());
    QVERIFY(quit.running);
}

void TestCloseUnderAlert::quitUnderTheCloseQuestion_data()
{
    QTest::addColumn<QuitRoute>("route");
    QTest::newRow("Ctrl+Q") << QuitRoute(typeCtrlQ);
    QTest::newRow("File > Quit") << QuitRoute(chooseFileQuit);
    QTest::newRow("the toolbar's Quit") << QuitRoute(clickToolbarQuit);
}

void TestCloseUnderAlert::quitUnderTheCloseQuestion()
{
    QFETCH(QuitRoute, route);
    const QPointer<MaintainCluesWindow> window = maintain_clues_window();
    const QString edited = unsavedClueEdit(window);
    QVERIFY(!edited.isEmpty());

    Seen seen;
    Quit quit;
    QString clue;
    bool needsSaved = false;
    QObject driver;
    quitInsideNextAlert(&driver, &seen, &quit, route, [&] {
        if (!window)
            return;
        clue = window->clue_text_area[1]->clue();
        needsSaved = window->needs_saved;
    });
    // Close with the edit unsaved asks the question, here answered Cancel (its Escape).
    QTest::mouseClick(window->cancel_button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(quit.checked, 20000);
    QVERIFY2(seen.alert.startsWith(Prompts::shownText(MaintainCluesWindow::closeMessage)),
             qPrintable(seen.alert));
    QVERIFY2(quit.alertUp, "the quit closed the question");
    // Cancel keeps the window and its edit, and the program runs.
    QCOMPARE(quit.closed, QStringList());
    QVERIFY(quit.running);
    QCOMPARE(clue, edited);
    QVERIFY(needsSaved);

    // With the question answered the quit goes on, the window closing without asking.
    ScriptedPrompts *prompts = ScriptedPrompts::install();
    route();
    QVERIFY(app()->hasQuit());
    QVERIFY(prompts->shown.isEmpty());
    QTRY_VERIFY(!window);
}

void TestCloseUnderAlert::desktopCloseUnderTheCloseCheck_data()
{
    QTest::addColumn<CloseRoute>("route");
    QTest::newRow("its Close button")
        << CloseRoute([](PrefsWindow *window) { QTest::mouseClick(window->PushButton1, Qt::LeftButton); });
    QTest::newRow("a quit") << CloseRoute([](PrefsWindow *) { QVERIFY(!app()->quit()); });
}

void TestCloseUnderAlert::desktopCloseUnderTheCloseCheck()
{
    QFETCH(CloseRoute, route);
    const QPointer<PrefsWindow> window = prefs_window();
    QVERIFY(shown(window));
    window->TabPanel1->setCurrentIndex(2);
    window->numberOfItemsField->setText(QStringLiteral("99"));

    Seen seen;
    DesktopClose desktop;
    QObject driver;
    insideNextAlert(&driver, &seen, [&](QWidget *) {
        if (!window)
            return;
        desktop.accepted = closeAsDesktop(window);
        QCoreApplication::processEvents();
        desktop.shown = shownWhole(window);
    });
    route(window);
    QTRY_VERIFY_WITH_TIMEOUT(seen.answered, 20000);
    QCOMPARE(seen.windowClass, QStringLiteral("PrefsWindow"));
    QCOMPARE(seen.alert, QStringLiteral("Maximum value of Open recent menu is too big"));
    QVERIFY2(!desktop.accepted, "the desktop's close was accepted under the alert");
    QVERIFY2(desktop.shown, "\"Preferences\" lost its native window under its alert");
    // The close refused: the window stays whole, on the "Open Recent" page with the bound in its field.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shownWhole(window));
    QCOMPARE(window->TabPanel1->currentIndex(), 2);
    QCOMPARE(window->numberOfItemsField->text(), QStringLiteral("30"));
    QVERIFY(!app()->hasQuit());
    // Its Close now closes it, storing the limit; it opens again.
    QTest::mouseClick(window->PushButton1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window || !window->isVisible());
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("maxItemsInRecentOpenMenu"), 0).value, 30);
    QVERIFY(shown(prefs_window()));
}

WEB_VIEW_TEST_MAIN(TestCloseUnderAlert)
#include "tst_close_under_alert.moc"

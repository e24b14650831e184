// Each window that deletes itself on close, closed from code while one of its own alerts is up (the real
// message box or file dialog, as the program shows it): the window stays until the alert is answered,
// then closes, and the program goes on. The Close button of a window under its alert, pressed through the
// accessibility interface as a screen reader presses it, does nothing.
#include "ClueLibraryFiles.h"
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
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
#include "framework/Prompts.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "main_window/PickAlternateTypeWindow.h"
#include "model/Globals.h"
#include "preferences/PrefsWindow.h"
#include "printing/PrintWindow.h"
#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "storage/XMLDictionary.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateWindow.h"
#include "word_fill/PhraseInputWindow.h"
#include "word_fill/WordInputWindow.h"
#include "word_fill/WordsWindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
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

// Windows without an alert of their own, under a message over them.
std::function<void()> messageOverWindow(std::function<QWidget *()> open)
{
    return [open] {
        QWidget *window = open();
        QVERIFY(shown(window));
        messageOver(window);
    };
}

} // namespace

Q_DECLARE_METATYPE(Case)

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

private:
    static void addCases(bool onlyWithCloseButtons);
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
    row("Export the Grid, its file dialog", {"ExportWindow", "file dialog", exportDialog, {}});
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
    item.bringUp();
    QTRY_VERIFY_WITH_TIMEOUT(seen.answered, 20000);
    QCOMPARE(seen.windowClass, item.windowClass);
    QVERIFY2(seen.alert.startsWith(Prompts::shownText(item.alert)), qPrintable(seen.alert));
    QVERIFY2(!seen.closed, "closed while its alert was up");
    QVERIFY(seen.openWhileUp);
    // Closed, and gone, once the alert is answered.
    QTRY_VERIFY(!seen.window);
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
    item.bringUp();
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

WEB_VIEW_TEST_MAIN(TestCloseUnderAlert)
#include "tst_close_under_alert.moc"

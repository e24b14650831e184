/*
 * Sets up and tears down the main window, the application object and the shared program state
 * between test cases. Preferences come first, from the file or a fresh dictionary, then
 * resetState, then the window or the App; startCase installs scripted prompts and starts a new
 * crossword, while closeAll and stopApp end with the main window deleted. Helpers load pictures
 * onto the fill page, click cells through the fill page's mouse handler and read back words,
 * colours and geometry. marks() is one static counter shared by all cases and reset by
 * loadFillPage.
 */
#include "MainWindowFixture.h"

#include "GridPicture.h"
#include "framework/Canvas.h"
#include "framework/KeyState.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "printing/PrintProperties.h"
#include "shell/App.h"
#include "shell/RecentDocuments.h"
#include "storage/CrosswordDocument.h"
#include "storage/FileTypes1.h"
#include "storage/PlistDict.h"
#include "storage/XMLPreferences.h"
#include "window_services/OpenWindows.h"
#include "window_services/PrefPrompts.h"
#include "word_fill/DocumentMark.h"
#include "word_fill/FillClick.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>

namespace {

// The main window when one exists; none is made for the asking.
MainWindow *existingMainWindow()
{
    // Only top-level widgets are searched, and the first MainWindow among them is returned.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<MainWindow *>(window))
            return main;
    return nullptr;
}

} // namespace

namespace MainWindowFixture {

bool usePreferencesFile()
{
    // Window bounds are bound only once the file has been read.
    if (!XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok())
        return false;
    PrefPrompts::bindWindowBounds();
    return true;
}

bool useFreshPreferences(int storedGridSize)
{
    // The dictionary in use is replaced by an empty one; a size of 0 stores nothing, any other is
    // stored as pref_CW_size.
    XMLPreferences::prefs = PlistDict::create();
    PrefPrompts::bindWindowBounds();
    return storedGridSize == 0 ||
           XMLPreferences::SetPrefInteger(QStringLiteral("pref_CW_size"), storedGridSize).ok();
}

void resetState()
{
    Globals::reset();
    print_properties::reset();
    Globals::set_arrow_outlines();
}

MainWindow *open()
{
    resetState();
    MainWindow *window = main_window();
    // Null when the window is not exposed within QTest's wait.
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

MainWindow *openWithFreshPreferences(int storedGridSize)
{
    return useFreshPreferences(storedGridSize) ? open() : nullptr;
}

bool closeAll()
{
    // No save prompt: the document's changes are the test's own.
    Globals::app_needs_saved = false;
    closeOtherWindows();
    // The guarded pointer turns null once the window is deleted, which the wait polls; with no
    // main window it is null from the start and the result is true.
    const QPointer<MainWindow> window = existingMainWindow();
    if (window)
        window->close();
    // Flushes pending deferred deletes so the close can complete before the wait begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QTest::qWaitFor([&window] { return window.isNull(); });
}

void closeOtherWindows()
{
    OpenWindows::closeOthers(nullptr);
    // Windows made but never shown go too, so that the next case makes them afresh.
    QList<QPointer<QWidget>> unshown;
    // Gathered first as guarded pointers, so a window already deleted when its turn comes is
    // skipped.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->isVisible() && window->testAttribute(Qt::WA_DeleteOnClose) &&
            !qobject_cast<MainWindow *>(window))
            unshown.append(window);
    for (const QPointer<QWidget> &window : std::as_const(unshown))
        if (window)
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList openTitles()
{
    QStringList titles;
    const QWidget *main = existingMainWindow();
    // Titles follow OpenWindows::all(), with the main window left out.
    for (QWidget *window : OpenWindows::all())
        if (window != main)
            titles.append(window->windowTitle());
    return titles;
}

void discardStartedApp()
{
    // Deleting the main window also deletes the windows it owns, so hold guarded pointers.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    // Only MainWindow instances are deleted here; the App goes after them, then deferred deletes
    // are flushed.
    for (const QPointer<QWidget> &window : windows)
        if (qobject_cast<MainWindow *>(window.data()))
            delete window.data();
    delete app();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

App *startApp()
{
    // Closing the last window then does not quit the application between cases; the App is made
    // once and later calls only make sure the main window exists.
    QApplication::setQuitOnLastWindowClosed(false);
    FileTypes1::_Initialize();
    if (!usePreferencesFile())
        return nullptr;
    if (!app()) {
        // Owned by the application object, as start-up makes it.
        auto *application = new App(QCoreApplication::instance());
        application->MenuBar1();
        application->bindMenuHandlers();
    }
    main_window();
    return app();
}

bool stopApp()
{
    // Scripted prompts are in place while windows close, and no prompt handler is left installed
    // afterwards.
    ScriptedPrompts::install();
    const bool closed = closeAll();
    Prompts::install(nullptr);
    return closed;
}

ScriptedPrompts *startCase(int storedGridSize)
{
    ScriptedPrompts *prompts = ScriptedPrompts::install();
    resetState();
    RecentDocuments::clear();
    // The size is stored only when positive; a failed store gives null after the state has already
    // been reset.
    if (storedGridSize > 0 && !XMLPreferences::SetPrefInteger("pref_CW_size", storedGridSize).ok())
        return nullptr;
    newCrossword();
    // Prompts raised while setting up are cleared, so the test sees only its own.
    prompts->shown.clear();
    return prompts;
}

void newCrossword()
{
    // Cleared before do_new, so the new crossword asks nothing about unsaved changes.
    Globals::app_needs_saved = false;
    app()->do_new();
    app()->set_gumdrop(0);
    Globals::opened_file.clear();
    Globals::input_word_lengths = {Globals::in_wrd_lens()};
}

QString title()
{
    return main_window()->windowTitle().remove(QStringLiteral("[*]"));
}

void fillCrossword(const QStringList &picture)
{
    GridPicture::load(picture);
    gridMethods::number_the_grid();
    gridMethods::get_words();
    // One clue per entry of the_words with index 0 left empty: four entries give "", "Clue 1",
    // "Clue 2", "Clue 3".
    Globals::the_clues = QStringList(Globals::the_words.size(), QString());
    for (qsizetype i = 1; i < Globals::the_words.size(); ++i)
        Globals::the_clues[i] = QStringLiteral("Clue %1").arg(i);
    main_window()->TabPanel1->setCurrentIndex(1);
    gridMethods::draw_words_on_window();
}

bool writeDocument(const QStringList &picture, const QString &path)
{
    fillCrossword(picture);
    // The document is built from the filled state, and a new crossword follows whether or not the
    // write worked.
    const bool written = CrosswordDocument::write(CrosswordDocument::buildDocument(), path);
    newCrossword();
    return written;
}

void loadFillPage(const QStringList &rows)
{
    MainWindow *window = main_window();
    resetState();
    GridPicture::load(rows);
    gridMethods::number_the_grid();
    gridMethods::get_words();
    Globals::editing_grid = false;
    // Arrow position, held keys and the mark count start from zero for each load.
    window->arrow_in = {};
    window->arrow_x = 0;
    window->arrow_y = 0;
    KeyState::clear();
    marks() = 0;
    // Each document mark the fill page makes now increments marks(), which the test reads.
    wordFill::set_document_mark_handler([] { ++marks(); });
}

bool clickCell(int row, int column, Qt::KeyboardModifiers modifiers, bool rightClick)
{
    // The modifiers hold for this one mouse-down at the cell's centre and are set back to none
    // afterwards.
    KeyState::setModifiers(modifiers);
    const QPoint at = GridPicture::cellCentre(row, column);
    const bool result = wordFill::fill_page_MouseDown(at.x(), at.y(), rightClick);
    KeyState::setModifiers(Qt::NoModifier);
    return result;
}

int &marks()
{
    static int count = 0;
    return count;
}

Canvas *canvas()
{
    return main_window()->edit_grid_canvas;
}

QStringList words()
{
    // Drops index 0, the empty entry setClueLists also puts first.
    return Globals::the_words.mid(1);
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &point, Qt::MouseButton button)
{
    // A move carries no button, a press holds its button, and a release names its button but holds
    // none: a left release gives button Left, buttons none.
    const Qt::MouseButton pressed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, point, widget->mapToGlobal(point), pressed, held, Qt::NoModifier);
    // sendEvent delivers at once, so the widget's handler has run when this returns.
    QApplication::sendEvent(widget, &event);
}

void click(QWidget *widget, const QPoint &point)
{
    sendMouse(widget, QEvent::MouseButtonPress, point);
    sendMouse(widget, QEvent::MouseButtonRelease, point);
}

QColor cellColour(const MainWindow *window, int row, int column)
{
    const QPoint centre = GridPicture::cellCentre(row, column);
    // The colour is the canvas pixel at the cell's centre point.
    return window->edit_grid_canvas->pixel(centre.x(), centre.y());
}

QRect canvasGeometry(const MainWindow *window)
{
    // The canvas rectangle in the form's coordinates, at the canvas's own size.
    return QRect(window->edit_grid_canvas->mapTo(window->form(), QPoint(0, 0)),
                 window->edit_grid_canvas->size());
}

QList<MenuEntry> clueMenus()
{
    // Each entry made here carries its standard edit action; File holds Close and Save, and Edit
    // has two separators.
    auto item = [](const char *name, const char *caption, StandardEdit edit) {
        MenuEntry entry = MenuEntry::item(QString::fromLatin1(name), QString::fromLatin1(caption));
        entry.edit = edit;
        return entry;
    };
    return {
        MenuEntry::menu(QStringLiteral("FileMenu"), QStringLiteral("File"),
                        {MenuEntry::item(QStringLiteral("FileClose"), QStringLiteral("Close")),
                         MenuEntry::item(QStringLiteral("FileSave"), QStringLiteral("Save"))}),
        MenuEntry::menu(
            QStringLiteral("EditMenu"), QStringLiteral("Edit"),
            {item("EditUndo", "Undo", StandardEdit::Undo), item("EditRedo", "Redo", StandardEdit::Redo),
             MenuEntry::separator(QStringLiteral("EditSep1")), item("EditCut", "Cut", StandardEdit::Cut),
             item("EditCopy", "Copy", StandardEdit::Copy), item("EditPaste", "Paste", StandardEdit::Paste),
             item("EditClear", "Clear", StandardEdit::Clear),
             MenuEntry::separator(QStringLiteral("EditSep2")),
             item("EditSelectAll", "Select All", StandardEdit::SelectAll)})};
}

void setClueLists(const QStringList &words, const QStringList &clues)
{
    // Both lists get an empty entry at index 0, so word i and clue i sit at index i.
    Globals::the_words = QStringList{QString()} + words;
    Globals::the_clues = QStringList{QString()} + clues;
    Globals::freeform = false;
    Globals::app_needs_saved = false;
}

} // namespace MainWindowFixture

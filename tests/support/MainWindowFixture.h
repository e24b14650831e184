#pragma once

#include "clues/WebViewSetup.h"
#include "framework/MenuEntry.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTest>

class App;
class Canvas;
class MainWindow;
class QWidget;
class ScriptedPrompts;

// The main window driven as the program drives it: preferences, the shared state as start-up leaves
// it, the application object with its menus, crosswords put on either page, clicks and what they
// paint, and every window closed again at the end.
namespace MainWindowFixture {

// ---- Preferences and state -----------------------------------------------------------------------

// Preferences bound to their file in the test's own configuration folder, holding the windows' bounds
// as start-up binds them.
[[nodiscard]] bool usePreferencesFile();
// Preferences in memory only, empty but for the stored grid size when one is given, holding the
// windows' bounds.
[[nodiscard]] bool useFreshPreferences(int storedGridSize = 0);
// The shared state at its initial values, with the selection arrows' outlines start-up sets.
void resetState();

// ---- Windows -----------------------------------------------------------------------------------

// The state reset and the main window open on screen; null when it never showed.
[[nodiscard]] MainWindow *open();
// open() with fresh preferences in memory, holding the stored grid size when one is given; null when
// either failed.
[[nodiscard]] MainWindow *openWithFreshPreferences(int storedGridSize = 0);
// Closes every other window, then the main window, asking nothing; true once they are gone.
[[nodiscard]] bool closeAll();
// Closes every window but the main window, shown or only made, and lets the closed ones go.
void closeOtherWindows();
// Titles of the open windows other than the main window, in the application's order.
QStringList openTitles();

// ---- The application object and its documents --------------------------------------------------

// The application object with its menu bar and handlers (made once), and the main window; null when
// the preferences could not be bound.
App *startApp();
// Closes every window as closeAll() does with scripted prompts installed, then removes the prompts;
// true once the windows are gone.
[[nodiscard]] bool stopApp();
// A test case's start in the started application: scripted prompts installed, the shared state reset,
// no recent documents, the grid size stored when one is given, and a new crossword, with nothing asked
// or shown so far. The prompts, or null when the size could not be stored.
[[nodiscard]] ScriptedPrompts *startCase(int storedGridSize = 0);
// Deletes the main window with the windows it owns and the application object, as App::startUp made
// them, so that the next test starts up again.
void discardStartedApp();
// A new crossword on the design page through the New steps, asking nothing and with no file.
void newCrossword();
// The main window's title without the place of the modified mark.
QString title();
// Makes the picture the crossword on the fill page: blocks, letters, numbering, words, and a clue
// "Clue i" for every word.
void fillCrossword(const QStringList &picture);
// Writes the picture's crossword straight to a document file, leaving a new crossword behind.
[[nodiscard]] bool writeDocument(const QStringList &picture, const QString &path);

// ---- The fill page -----------------------------------------------------------------------------

// The picture becomes the crossword on the fill page, numbered, words extracted, nothing selected;
// word filling's document marks are counted from here.
void loadFillPage(const QStringList &rows);
// A fill-page click at the centre of a cell with the modifiers held; the click handler's result.
bool clickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               bool rightClick = false);
// How often word filling marked the document as changed since the last loadFillPage().
int &marks();
// The main window's grid canvas.
Canvas *canvas();
// The words of the word list from index 1.
QStringList words();

// ---- Mouse and pixels --------------------------------------------------------------------------

// A mouse event sent straight to the widget, without the key state's modifiers.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &point,
               Qt::MouseButton button = Qt::LeftButton);
// A press and a release at the point.
void click(QWidget *widget, const QPoint &point);
// The colour in the middle of a cell of the grid canvas.
QColor cellColour(const MainWindow *window, int row, int column);
// The canvas's place and size within the main window's form.
QRect canvasGeometry(const MainWindow *window);

// ---- Clue windows ------------------------------------------------------------------------------

// The menus the clue windows use, as the application builds them.
QList<MenuEntry> clueMenus();
// Word and clue lists, from index 1, of a designed (not freeform) crossword without changes.
void setClueLists(const QStringList &words, const QStringList &clues);

} // namespace MainWindowFixture

// The main of a test whose windows hold a web view: the web view needs its set-up before QApplication.
#define WEB_VIEW_TEST_MAIN(TestClass)                                                                        \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        prepare_web_view(true);                                                                              \
        QApplication app(argc, argv);                                                                        \
        QApplication::setApplicationName(QStringLiteral("Tavelin"));                                         \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

#pragma once

#include <QString>

class QWidget;

// Context help: the help book among the application's resources, opened at a window's anchor in the
// help viewer, and the anchor tables of the help buttons and of the help key.
namespace HelpRunner {

// Whether the help book was registered; until then opening an anchor does nothing.
inline bool AHRegistered = false;

// The help book's folder among the resources, which also holds the browser's start page.
inline const QString helpFolderName = QStringLiteral("Crossword Help");

// The application's resources folder: "Resources" beside the executable's folder.
QString resourcesFolder();

// Registers the help book of the resources folder (the application's own when none is given) and
// connects every help button to OpenAppleHelp. Failures are reported through HelpError.
bool RegisterAppleHelp();
bool RegisterAppleHelp(const QString &resources);
// Shows the anchor in the help viewer; the book name is not used.
void OpenAppleHelp(const QString &book, const QString &anchor);
// Beeps, then shows the message.
void HelpError(const QString &message);

// The anchor of the help button of the window with that title (titles compared ignoring case; any
// title not in the table is the main window's).
QString buttonAnchor(const QString &windowTitle);
// The anchor the help key opens with that window in front.
QString keyAnchor(const QString &frontTitle);
// The window the help key serves: a modal dialog, else the active window; a drawer counts as the
// window it belongs to. Null when no window is active.
QWidget *frontWindow();

// The tutorial document and the browser's help pages, both in the resources folder.
inline const QString tutorialFileName = QStringLiteral("TN tutorial.pdf");
inline const QString helpStartPage = QStringLiteral("index.htm");
// Where the program's messages send users with problems.
inline const QString supportAddress = QStringLiteral("support@tavelin.example");

// Opens the tutorial in the folder with the desktop's viewer. False, after a message, only when the
// file is not there; when no viewer can be started, or the desktop's opener ends without having opened
// it, a message names the file and what to install. A desktop without a PDF viewer or without the
// opener is told at once, without starting anything.
[[nodiscard]] bool openTutorial(const QString &folder);
// Opens the start page of the help folder in the folder in the desktop's browser; a missing folder or
// start page beeps and shows a message. False when nothing was opened.
[[nodiscard]] bool openHelpStartPage(const QString &folder);
// Opens any page of the help folder in the browser; a missing page only beeps.
[[nodiscard]] bool openHelpPage(const QString &folder, const QString &page);

QString tutorialMissingMessage();
// What the desktop lacks to show the tutorial: a PDF viewer, the opener that starts it (xdg-open, of
// the xdg-utils package), or both.
enum class Missing { Viewer, Opener, ViewerAndOpener };
QString tutorialNotOpenedMessage(const QString &path, Missing missing);
QString helpFolderMissingMessage();
// The registration's and the lookup's messages.
QString noResourcesMessage();
// The help folder missing or unreadable: status is its errno value.
QString registrationFailedMessage(int status);
QString cannotLocateMessage();

} // namespace HelpRunner

/*
 * Registers a help book found in the resources folder and routes help requests to it.
 * RegisterAppleHelp resets the shared book and the AHRegistered flag, wires every help button to
 * OpenAppleHelp, and only for a valid book stores it and sets the flag. OpenAppleHelp then hands
 * an anchor to the help viewer, while buttonAnchor and keyAnchor turn a window title into an
 * anchor through two tables, falling back to the main window's anchor. The tutorial and the
 * browser pages go through DesktopDocument::open, and failures end in a message through the
 * current Prompts.
 */
#include "shell/HelpRunner.h"

#include "framework/DesktopDocument.h"
#include "framework/Drawer.h"
#include "framework/HelpBook.h"
#include "framework/HelpButton.h"
#include "framework/HelpViewer.h"
#include "framework/Prompts.h"
#include "model/Globals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

// A function-local static, built on first use; registration replaces it by assignment.
HelpBook &registeredBook()
{
    static HelpBook book;
    return book;
}

// One row of an anchor table: a window title and the help anchor opened for it.
struct TitleAnchor
{
    const char *title;
    const char *anchor;
};

// Windows whose help button opens a fixed anchor. "Import Clues" follows its mode and the main window
// its page, so neither is here.
constexpr TitleAnchor buttonAnchors[] = {
    {"Clues", "attachCluesAnchor"},
    {"Online Dictionary", "importingFromTheNetAnchor"},
    {"Available Words", "enterWordsAnchor"},
    {"Input a Word", "typeAWordAnchor"},
    {"Input a Phrase", "typeAPhraseAnchor"},
    {"Predefined Patterns", "predefinedPatternAnchor"},
    {"View the Templates", "templatesAnchor"},
    {"Dictionary Maintenance", "maintainingDictionariesAnchor"},
    {"New Theme", "creatingANewDictionaryAnchor"},
    {"Clues Maintenance", "maintainingCluesAnchor"},
    {"Printing Details", "printingAnchor"},
    {"Export the Grid", "exportAnchor"},
    {"Preferences", "preferencesAnchor"},
};

// Front windows the help key knows besides "Clues"; the preferences and print layout windows are
// deliberately absent and get the main window's anchor.
constexpr TitleAnchor keyAnchors[] = {
    {"Export the Grid", "exportAnchor"},
    {"Dictionary Maintenance", "maintainingDictionariesAnchor"},
    {"Clues Maintenance", "maintainingCluesAnchor"},
    {"New Theme", "creatingANewDictionaryAnchor"},
    {"Input a Phrase", "typeAPhraseAnchor"},
    {"Predefined Patterns", "predefinedPatternAnchor"},
    {"View the Templates", "templatesAnchor"},
    {"Available Words", "enterWordsAnchor"},
    {"Input a Word", "typeAWordAnchor"},
};

// Compares a title with a Latin-1 table entry without regard to case, so "clues" matches "Clues".
bool sameTitle(const QString &title, const char *known)
{
    return title.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
}

// The fallback for any title the tables do not know: designGridAnchor while Globals::editing_grid
// is set, enterWordsAnchor otherwise.
QString mainWindowAnchor()
{
    return Globals::editing_grid ? QStringLiteral("designGridAnchor") : QStringLiteral("enterWordsAnchor");
}

} // namespace

namespace HelpRunner {

// cleanPath folds the "..", so an executable in /opt/app/bin gives /opt/app/Resources.
QString resourcesFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
}

bool RegisterAppleHelp()
{
    return RegisterAppleHelp(resourcesFolder());
}

bool RegisterAppleHelp(const QString &resources)
{
    // The flag and the book are reset before anything can fail, so a failed re-registration leaves
    // help disabled instead of keeping the older book.
    AHRegistered = false;
    registeredBook() = HelpBook();
    // The runner is installed even when registration fails; OpenAppleHelp then returns at once
    // because AHRegistered is false.
    HelpButton::setRunner([](const QString &anchor) { OpenAppleHelp(QString(), anchor); });
    // A missing resources folder is reported with the fixed no-resources text before any book is
    // built.
    if (!QFileInfo(resources).isDir()) {
        HelpError(noResourcesMessage());
        return false;
    }
    // The help folder stands in for the registration: its failure is the registration's status.
    HelpBook book(QDir(resources).filePath(helpFolderName));
    // An invalid book is reported with its error code, and the empty book set above stays
    // registered.
    if (!book.isValid()) {
        HelpError(registrationFailedMessage(book.error()));
        return false;
    }
    // Only a valid book is moved into the static, and only then does the flag become true.
    registeredBook() = std::move(book);
    AHRegistered = true;
    return true;
}

void OpenAppleHelp(const QString &, const QString &anchor)
{
    // Before a successful registration, requests are dropped without the beep and message of
    // HelpError.
    if (!AHRegistered)
        return;
    // A false result from the viewer beeps and reports the help files as not found.
    if (!HelpViewer::instance()->showAnchor(registeredBook(), anchor))
        HelpError(cannotLocateMessage());
}

void HelpError(const QString &message)
{
    // The message is shown with no parent widget.
    Prompts::current().beep();
    Prompts::current().message(nullptr, message);
}

QString buttonAnchor(const QString &windowTitle)
{
    // Import Clues is checked before the table because its anchor follows
    // Globals::looking_at_alternatives.
    if (sameTitle(windowTitle, "Import Clues"))
        return Globals::looking_at_alternatives ? QStringLiteral("importingAlternativeCluesAnchor")
                                                : QStringLiteral("importingAClueAnchor");
    // The first matching row wins; a title matching no row falls through to the main window's
    // anchor.
    for (const TitleAnchor &row : buttonAnchors)
        if (sameTitle(windowTitle, row.title))
            return QLatin1String(row.anchor);
    return mainWindowAnchor();
}

QString keyAnchor(const QString &frontTitle)
{
    // The flags are tried in a fixed order: alternatives, then clues, then online. With
    // looking_at_clues and looking_online both set, the result is importingAClueAnchor.
    if (sameTitle(frontTitle, "Clues")) {
        if (Globals::looking_at_alternatives)
            return QStringLiteral("importingAlternativeCluesAnchor");
        if (Globals::looking_at_clues)
            return QStringLiteral("importingAClueAnchor");
        if (Globals::looking_online)
            return QStringLiteral("importingFromTheNetAnchor");
        return QStringLiteral("attachCluesAnchor");
    }
    // Unlike buttonAnchors, this table has no Online Dictionary row either, so that title gets
    // mainWindowAnchor().
    for (const TitleAnchor &row : keyAnchors)
        if (sameTitle(frontTitle, row.title))
            return QLatin1String(row.anchor);
    return mainWindowAnchor();
}

QWidget *frontWindow()
{
    // A running modal dialog is preferred; without one the active window is used, which may be
    // null.
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    // A drawer is part of its window, whose title stays the front title while the drawer is active.
    while (auto *drawer = qobject_cast<Drawer *>(window))
        window = drawer->parentWindow() ? drawer->parentWindow()->window() : nullptr;
    // The loop climbs through nested drawers; a drawer without a parent window ends it with null.
    return window;
}

bool openTutorial(const QString &folder)
{
    // QFileInfo makes the path absolute, so the messages name the full location even when folder
    // is relative.
    const QString file = QDir(folder).filePath(tutorialFileName);
    const QString path = QFileInfo(file).absoluteFilePath();
    // The path is captured by value because failedLater may run after this function has returned.
    const auto notOpened = [path](Missing missing) {
        Prompts::current().message(nullptr, tutorialNotOpenedMessage(path, missing));
    };
    // The opener started, so only the viewer can have failed.
    const auto failedLater = [notOpened] { notOpened(Missing::Viewer); };
    switch (DesktopDocument::open(file, failedLater, QStringLiteral("application/pdf"))) {
    // Only a missing file returns false, and its message comes without a beep.
    case DesktopDocument::Result::NotFound:
        Prompts::current().message(nullptr, tutorialMissingMessage());
        return false;
    // The launch failed, not the file: the result stays true.
    case DesktopDocument::Result::Failed:
    case DesktopDocument::Result::NoApplication:
        notOpened(Missing::Viewer);
        break;
    // Each missing-tool result maps to the matching Missing value, which picks the install advice
    // in tutorialNotOpenedMessage.
    case DesktopDocument::Result::NoOpener:
        notOpened(Missing::Opener);
        break;
    case DesktopDocument::Result::NoOpenerNorApplication:
        notOpened(Missing::ViewerAndOpener);
        break;
    // A successful launch shows nothing now; failedLater may still report the viewer afterwards.
    case DesktopDocument::Result::Opened:
        break;
    }
    return true;
}

bool openHelpStartPage(const QString &folder)
{
    // The page resolves to folder/Crossword Help/index.htm.
    const QString page = QDir(folder).filePath(helpFolderName + QLatin1Char('/') + helpStartPage);
    // Any result other than NotFound, launch failures included, counts as opened and shows no
    // message.
    if (DesktopDocument::open(page) != DesktopDocument::Result::NotFound)
        return true;
    Prompts::current().beep();
    Prompts::current().message(nullptr, helpFolderMissingMessage());
    return false;
}

// Unlike openHelpStartPage, a missing page only beeps, and launch failures still return true.
bool openHelpPage(const QString &folder, const QString &page)
{
    const QString path = QDir(folder).filePath(helpFolderName + QLatin1Char('/') + page);
    if (DesktopDocument::open(path) != DesktopDocument::Result::NotFound)
        return true;
    Prompts::current().beep();
    return false;
}

// Paragraphs in these texts are separated by a pair of carriage returns.
QString tutorialMissingMessage()
{
    return QStringLiteral(
        "I am unable to find the tutorial file\r\rThe file 'TN tutorial.pdf' does not appear to be "
        "in the Tavelin folder.\r\rIf you have moved it then move it back into the Tavelin "
        "folder. If you are unable to find it then re-install the program.");
}

QString helpFolderMissingMessage()
{
    return QStringLiteral(
               "Cannot find the help file\r\rI am unable to find the help start-up file called "
               "'index.htm'. This file should be in a folder called 'Crossword Help' which in turn "
               "should be in the same folder as the Tavelin program.\r\rIf you are unable to "
               "resolve the problem, try reinstalling the application. If that does not help then "
               "contact ") +
           supportAddress;
}

QString noResourcesMessage()
{
    return QStringLiteral("Help Book was not successfully registered. (bundleRef=0)");
}

// A status of 2, for example, gives "(OS Error: 2)" at the end.
QString registrationFailedMessage(int status)
{
    return QStringLiteral("Help Book was not successfully registered. (OS Error: %1)").arg(status);
}

QString tutorialNotOpenedMessage(const QString &path, Missing missing)
{
    QString advice;
    // Each of the three Missing values sets advice, so the message always ends with an install
    // hint.
    switch (missing) {
    case Missing::Viewer:
        advice = QStringLiteral("Install a PDF viewer, then try again.");
        break;
    case Missing::Opener:
        advice = QStringLiteral("Install the xdg-utils package, then try again.");
        break;
    case Missing::ViewerAndOpener:
        advice = QStringLiteral("Install a PDF viewer and the xdg-utils package, then try again.");
        break;
    }
    // The path is filled in by arg before the advice is appended, so a % in the advice is never
    // read as a placeholder.
    return QStringLiteral(
               "I am unable to open the tutorial file\r\rNo program to show PDF documents could be "
               "started for the file '%1'.\r\r")
               .arg(path) +
           advice;
}

QString cannotLocateMessage()
{
    return QStringLiteral("Unable to locate the help files.");
}

} // namespace HelpRunner

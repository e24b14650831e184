#include "shell/App.h"

#include "clues/WebViewSetup.h"
#include "dictionaries/MainDictionaryMemory.h"
#include "framework/AfterFirstPaint.h"
#include "framework/HeapKeeping.h"
#include "framework/HexColour.h"
#include "framework/KeyState.h"
#include "framework/MenuRouter.h"
#include "framework/Prompts.h"
#include "framework/SafeFile.h"
#include "framework/WindowHold.h"
#include "main_window/MainWindow.h"
#include "printing/PrintProperties.h"
#include "printing/PrinterJob.h"
#include "shell/RecentDocuments.h"
#include "shell/SupportBackup.h"
#include "storage/FileTypes1.h"
#include "storage/XMLPreferences.h"
#include "window_services/PrefPrompts.h"
#include "word_fill/WordSearch.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QStandardPaths>
#include <QStyleHints>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

#include <cerrno>
#include <sys/stat.h>

namespace {

QPointer<App> g_app;

const QString supportFolderName = QStringLiteral("Tavelin Support");

// Makes the folder and those above it that are missing; gives why it could not, naming the folder
// that failed, or an empty text.
QString makeFolders(const QString &path)
{
    const auto failed = [](const QString &folder, int error) {
        return folder + QStringLiteral(" cannot be created: ") + SafeFile::errorText(error);
    };
    const QString clean = QDir::cleanPath(path);
    for (qsizetype at = clean.indexOf(QLatin1Char('/'), 1);; at = clean.indexOf(QLatin1Char('/'), at + 1)) {
        const QString folder = at < 0 ? clean : clean.left(at);
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST)
            return failed(folder, errno);
        if (at < 0)
            break;
    }
    // What stood there already may be no folder.
    struct stat info;
    if (::stat(QFile::encodeName(clean).constData(), &info) != 0)
        return failed(clean, errno);
    return S_ISDIR(info.st_mode) ? QString() : failed(clean, ENOTDIR);
}

// Why the application-data folder, which holds the support folder, cannot be had; empty when it is
// there now.
QString dataFolderProblem(const QString &dataFolder)
{
    // Without HOME, Qt puts the user's folders under "/", which is nobody's own folder.
    if (qEnvironmentVariableIsEmpty("HOME") && qEnvironmentVariableIsEmpty("XDG_DATA_HOME"))
        return QStringLiteral("HOME is not set");
    if (dataFolder.isEmpty())
        return QStringLiteral("no folder for application data is known");
    return makeFolders(dataFolder);
}

} // namespace

App::App(QObject *parent) : QObject(parent)
{
    g_app = this;
    install_app_operations(this);
    // No line editor of the program selects to its line's end or start when a drag leaves it above or
    // below: that selection reached characters out of sight, which one key then replaced. Each line edit
    // reads the setting when it is made, so this comes before any window.
    QGuiApplication::styleHints()->setMouseQuickSelectionThreshold(0);
}

App::~App()
{
    if (app_operations() == this)
        install_app_operations(nullptr);
}

void App::prepareProcess()
{
    if (!HeapKeeping::keepFreedMemory())
        qWarning("%s", HeapKeeping::refused);
    prepare_web_view();
}

void App::recentLimitChanged()
{
    RecentDocuments::trim();
}

App *app()
{
    return g_app.data();
}

bool App::startUp(const QStringList &documents)
{
    // Start-up begins from the initial state, whatever ran in this process before.
    Globals::reset();
    print_properties::reset();
    // The framework's services: the key watcher and the menu router live as long as the process.
    KeyState::install();
    if (!MenuRouter::current())
        (new MenuRouter())->setParent(QCoreApplication::instance());
    FileTypes1::_Initialize();
    // Windows keep their bounds in the preferences.
    PrefPrompts::bindWindowBounds();

    auto *application = new App(QCoreApplication::instance());
    application->MenuBar1();
    application->bindMenuHandlers();
    connect(qApp, &QGuiApplication::applicationStateChanged, application,
            [application](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    application->Event_Activate();
                else
                    application->Event_Deactivate();
            });
    connect(qApp, &QGuiApplication::lastWindowClosed, application, [application] {
        if (!application->m_quitting && !application->m_quit) {
            application->Event_Close();
            application->finishQuit();
        }
    });

    if (!application->Event_Open())
        return false;
    // The word index is built once the window has painted, not at the first click on a slot; a search
    // before then builds the index it needs itself.
    new AfterFirstPaint(main_window(), [] { WordSearch::prepareDictionaries(); });
    // Documents handed over by the desktop open once the event loop runs.
    for (const QString &document : documents)
        QTimer::singleShot(0, application,
                           [application, document] { application->Event_OpenDocument(document); });
    return true;
}

void App::Event_Close()
{
    storeRecentItems();
    PrefPrompts::show(XMLPreferences::WritePrefFile());
}

void App::Event_Activate()
{
    if (helpTime)
        helpTime->start();
}

void App::Event_Deactivate()
{
    if (helpTime)
        helpTime->stop();
}

bool App::Event_Open()
{
    QGuiApplication::setQuitOnLastWindowClosed(true);
    if (!openSteps()) {
        // The item that stopped start-up and why, after the message itself.
        const QString detail =
            m_startUpProblem.isEmpty() ? QString() : QStringLiteral("\r\r") + m_startUpProblem;
        Prompts::current().message(nullptr, missingSupportFilesMessage() + detail);
        finishQuit();
        return false;
    }
    return true;
}

bool App::openSteps()
{
    const XMLPreferences::PrefStatus prefs =
        XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist"));
    if (prefs.error == XMLPreferences::PrefError::NoConfigFolder)
        return false;
    PrefPrompts::show(prefs);

    Globals::set_arrow_outlines();

    helpTime = makeHelpTimer();
    if (helpTime) {
        helpTime->setSingleShot(false);
        helpTime->setInterval(100);
        helpTime->start();
    }

    const QString resources = resourcesFolder();
    if (!QFileInfo(resources).isDir())
        return false;
    const QString dataFolder = SupportBackup::applicationDataFolder();
    const QString support = supportFolder();
    if (const QString problem = dataFolderProblem(dataFolder); !problem.isEmpty()) {
        m_startUpProblem = QDir::cleanPath(support) + QStringLiteral(": ") + problem;
        return false;
    }
    if (!QFileInfo::exists(support)) {
        const QString source = QDir(resources).filePath(supportFolderName);
        if (!QFileInfo(source).isDir())
            return false;
        // The copy appears whole or not at all, so a failed one is tried again at the next start.
        if (!Globals::backup(source, dataFolder, &m_startUpProblem, SupportBackup::Links::Leave,
                             supportFolderName))
            return false;
    }
    if (!QFileInfo(support).isDir())
        return false;

    // Without a dictionaries folder the word list stays empty; without its file start-up stops.
    const QDir dictionaries(QDir(support).filePath(QStringLiteral("dictionaries")));
    const QString mainDictionary = dictionaries.filePath(QStringLiteral("full_dict"));
    QString reason;
    if (dictionaries.exists() && !MainDictionaryMemory::read(mainDictionary, Globals::word_list, &reason)) {
        m_startUpProblem = mainDictionary + QStringLiteral(": ") + reason;
        return false;
    }

    Globals::cr2 = QStringLiteral("\r\r");
    Globals::grid_font = PrefPrompts::value(
        XMLPreferences::GetPrefString(QStringLiteral("grid_font"), QStringLiteral("helvetica")));
    Globals::fill_colour = parseFillColour(PrefPrompts::value(
        XMLPreferences::GetPrefString(QStringLiteral("fill_colour"), QStringLiteral("#E3B265"))));

    registerHelpBook();

    // Recent documents are kept relative to the desktop folder; one that does not exist (yet) is no
    // missing support file.
    if (QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).isEmpty())
        return false;
    rebuildRecentItems();
    return true;
}

bool App::quit()
{
    if (m_quit || m_quitting)
        return false;
    // A window that an alert, dialog or menu of its own holds refuses every close until that returns.
    // The quit is refused whole then, before anything is asked or closed, so that none of its closes is
    // carried out after the answer; it can be given again.
    const QWidgetList present = QApplication::topLevelWidgets();
    if (std::any_of(present.cbegin(), present.cend(), &WindowHold::holds))
        return false;
    if (Event_CancelClose())
        return false;
    m_quitting = true;
    // Each window's own close check can stop the quit; the main window goes last, so a window that
    // refuses leaves the document open.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<MainWindow *>(window))
            windows.append(window);
        else
            windows.prepend(window);
    }
    for (const QPointer<QWidget> &window : std::as_const(windows)) {
        if (window && window->isVisible() && !window->close()) {
            m_quitting = false;
            return false;
        }
    }
    Event_Close();
    finishQuit();
    return true;
}

bool App::_FileQuit_Action()
{
    quit();
    return true;
}

void App::finishQuit()
{
    m_quit = true;
    m_quitting = false;
    if (helpTime) {
        helpTime->stop();
        helpTime->deleteLater();
        helpTime = nullptr;
    }
    print_canvas.reset();
    emit quitting();
    // Only a running event loop can end; start-up that gives up before it tells its caller instead.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

QString App::missingSupportFilesMessage()
{
    return QStringLiteral("The support files appear to be missing") + QStringLiteral("\r\r") +
           QStringLiteral("A folder called '") + supportFolderName +
           QStringLiteral("' should be in the folder '") + SupportBackup::applicationDataFolder() +
           QStringLiteral("'. It does not, however, appear to be there.") +
           QStringLiteral(
               " The program requires the files within this folder to be able to run. Please rectify "
               "this and try again");
}

QColor App::parseFillColour(const QString &text)
{
    // Read as the colour well reads a dropped text, so both agree on every text.
    return HexColour::parse(text);
}

QString App::resourcesFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources"));
}

QString App::supportFolder()
{
    return QDir(SupportBackup::applicationDataFolder()).filePath(supportFolderName);
}

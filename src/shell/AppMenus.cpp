#include "shell/App.h"

#include "framework/MenuRouter.h"
#include "main_window/MainWindow.h"
#include "shell/MenuBar1.h"
#include "shell/RecentDocuments.h"

#include <QAction>
#include <QApplication>
#include <array>

namespace {

// Commands whose windows are not built yet: disabled, never silently dead. Delete a name when it lands.
const std::array<const char *, 0> notBuiltYet{};

} // namespace

void App::Event_EnableMenuItems()
{
    if (Globals::doc_has_been_saved)
        if (QAction *revert = FileREVERT())
            revert->setEnabled(true);
    RecentDocuments::enableMenu();
    MenuRouter *router = MenuRouter::current();
    QAction *toolbarItem = router ? router->item(QStringLiteral("ViewHideToolbar")) : nullptr;
    if (toolbarItem)
        if (MainWindow *window = open_main_window())
            toolbarItem->setText(MenuBar1::hideToolbarCaption(window->HIToolbar1.Visible()));
    MainWindow *window = open_main_window();
    for (const char *name : notBuiltYet) {
        if (QAction *item = router ? router->item(QLatin1String(name)) : nullptr)
            item->setEnabled(false);
        // The design page's template buttons.
        if (QWidget *control = window ? window->findChild<QWidget *>(QLatin1String(name)) : nullptr)
            control->setEnabled(false);
    }
    if (window)
        window->enableToolbarItems();
}

QStringList App::commandsNotBuiltYet()
{
    QStringList names;
    for (const char *name : notBuiltYet)
        names.append(QLatin1String(name));
    return names;
}

void App::MenuBar1()
{
    MenuRouter *router = MenuRouter::current();
    if (!router) {
        router = new MenuRouter;
        router->setParent(this);
    }
    ::MenuBar1::Constructor(*router);
    // The router may outlive this object (a test throws the application object away): the hooks and
    // handlers reach it through app(), which is null once it has gone.
    router->setAppEnableHook([] {
        if (App *application = app())
            application->Event_EnableMenuItems();
    });
}

void App::bindMenuHandlers()
{
    MenuRouter *router = MenuRouter::current();
    if (!router)
        return;
    const QList<QPair<const char *, bool (App::*)()>> handlers{
        {"FileSave", &App::_FileSave_Action},
        {"FileOpen", &App::_FileOpen_Action},
        {"FileSaveAs", &App::_FileSaveAs_Action},
        {"FileREVERT", &App::_FileREVERT_Action},
        {"FileNew", &App::_FileNew_Action},
        {"FileExportasGraphic", &App::_FileExportasGraphic_Action},
        {"FileExportClues", &App::_FileExportClues_Action},
        {"Maintenancethemes", &App::_Maintenancethemes_Action},
        {"MaintenanceClues", &App::_MaintenanceClues_Action},
        {"MaintenanceBackupFiles", &App::_MaintenanceBackupFiles_Action},
        {"HelpCrosswordHelp", &App::_HelpCrosswordHelp_Action},
        {"MaintenanceRestoreaBackup", &App::_MaintenanceRestoreaBackup_Action},
        {"HelpAboutTavelin", &App::_HelpAboutTavelin_Action},
        {"HelpQuickstartfile", &App::_HelpQuickstartfile_Action},
        {"OpenRecentClearMenu", &App::_OpenRecentClearMenu_Action},
        {"FileQuit", &App::_FileQuit_Action},
    };
    for (const auto &[name, handler] : handlers)
        router->bindApp(QLatin1String(name), [handler = handler] {
            App *application = app();
            return application && (application->*handler)();
        });
    // The document entries of Open Recent, made at run time, reopen their documents here.
    RecentDocuments::setOpenCommand([](const QString &file) {
        App *application = app();
        return application && application->reopenRecentDocument(file);
    });
}

// The application's menus at work: handlers bound by item name, the front window before the
// application object, shortcuts, and the enabling of Revert to Saved, Open Recent and the toolbar item.
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "framework/MenuRouter.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "shell/App.h"
#include "shell/MenuBar1.h"
#include "shell/RecentDocuments.h"
#include "shell/RecentItemsMenuItem.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

class tst_AppMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void applicationHandlersBound_data();
    void applicationHandlersBound();
    void frontWindowFirstThenApplication_data();
    void frontWindowFirstThenApplication();
    void mainWindowItemsNeedTheMainWindowInFront();
    void shortcuts();
    void revertFollowsTheDocumentsFile();
    void openRecentEnabling();
    void clearMenuItem();
    void toolbarItemCaption();

private:
    void activate(QWidget *window);
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    QPointer<QWidget> m_other;
};

void tst_AppMenus::activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void tst_AppMenus::initTestCase()
{
    QVERIFY(MainWindowFixture::startApp());
}

void tst_AppMenus::cleanupTestCase()
{
    ScriptedPrompts::install();
    QVERIFY(MainWindowFixture::closeAll());
    Prompts::install(nullptr);
}

void tst_AppMenus::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = ScriptedPrompts::install();
    Globals::reset();
    RecentDocuments::clear();
    MainWindowFixture::newCrossword();
    activate(main_window());
    m_prompts->shown.clear();
}

void tst_AppMenus::cleanup()
{
    delete m_other.data();
    Prompts::install(nullptr);
}

void tst_AppMenus::applicationHandlersBound_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"FileSave", "FileOpen", "FileSaveAs", "FileREVERT", "FileNew", "FileExportasGraphic",
          "FileExportClues", "Maintenancethemes", "MaintenanceClues", "MaintenanceBackupFiles",
          "HelpCrosswordHelp", "MaintenanceRestoreaBackup", "HelpAboutTavelin", "HelpQuickstartfile",
          "OpenRecentClearMenu"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_AppMenus::applicationHandlersBound()
{
    QFETCH(QString, name);
    // With a window of no handlers in front, only the application object can answer.
    m_other = new QWidget;
    activate(m_other);
    QVERIFY(MenuRouter::current()->isReachable(name));
}

void tst_AppMenus::frontWindowFirstThenApplication_data()
{
    QTest::addColumn<bool>("windowClaims");
    QTest::addColumn<bool>("applicationRuns");
    QTest::newRow("the window answers") << true << false;
    QTest::newRow("the window passes it on") << false << true;
}

void tst_AppMenus::frontWindowFirstThenApplication()
{
    QFETCH(bool, windowClaims);
    QFETCH(bool, applicationRuns);
    MenuRouter *router = MenuRouter::current();
    int windowRuns = 0;
    router->bind(main_window(), QStringLiteral("FileSaveAs"), [&] {
        ++windowRuns;
        return windowClaims;
    });
    m_prompts->paths.enqueue(QString());
    router->item(QStringLiteral("FileSaveAs"))->trigger();
    router->unbind(main_window(), QStringLiteral("FileSaveAs"));
    QCOMPARE(windowRuns, 1);
    // The application's Save As shows the save dialog.
    QCOMPARE(!m_prompts->shown.isEmpty(), applicationRuns);
}

void tst_AppMenus::mainWindowItemsNeedTheMainWindowInFront()
{
    MenuRouter *router = MenuRouter::current();
    router->refresh();
    for (const char *name : {"HelpPreferences", "FilePrint", "FilePrintSetup", "ViewHideToolbar"})
        QVERIFY2(router->item(QLatin1String(name))->isEnabled(), name);
    m_other = new QWidget;
    m_other->setWindowTitle(QStringLiteral("Clues"));
    activate(m_other);
    router->refresh();
    for (const char *name : {"HelpPreferences", "FilePrint", "FilePrintSetup", "ViewHideToolbar"})
        QVERIFY2(!router->item(QLatin1String(name))->isEnabled(), name);
    QVERIFY(router->item(QStringLiteral("FileSave"))->isEnabled());
}

void tst_AppMenus::shortcuts()
{
    // Command-S saves into the document's file; Command-Shift-S asks for a new one.
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    m_prompts->paths.enqueue(path("a.tvd"));
    QVERIFY(app()->save_as_general_cw());
    app()->set_gumdrop(1);
    m_prompts->shown.clear();
    QTest::keyClick(main_window(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_prompts->shown.isEmpty());
    QVERIFY(!Globals::app_needs_saved);

    QTest::keyClick(main_window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.first().kind, QStringLiteral("save"));

    // Command-N without Shift is New.
    QTest::keyClick(main_window(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("Untitled"));
}

void tst_AppMenus::revertFollowsTheDocumentsFile()
{
    MenuRouter *router = MenuRouter::current();
    QAction *revert = FileREVERT();
    router->refresh();
    QVERIFY(!revert->isEnabled());
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    m_prompts->paths.enqueue(path("a.tvd"));
    QVERIFY(app()->save_as_general_cw());
    router->refresh();
    QVERIFY(revert->isEnabled());
    QVERIFY(app()->_FileNew_Action());
    router->refresh();
    QVERIFY(!revert->isEnabled());
    m_prompts->paths.enqueue(path("a.tvd"));
    QVERIFY(app()->doOpen());
    router->refresh();
    QVERIFY(revert->isEnabled());
}

void tst_AppMenus::openRecentEnabling()
{
    MenuRouter *router = MenuRouter::current();
    router->refresh();
    QVERIFY(!FileOpenRecent()->isEnabled());
    const QString kept = path("kept.tvd");
    const QString gone = path("gone.tvd");
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::lowerHalfFilled(), kept));
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::dogInTheCorner(), gone));
    for (const QString &file : {kept, gone}) {
        m_prompts->paths.enqueue(file);
        QVERIFY(app()->doOpen());
    }
    router->refresh();
    QVERIFY(FileOpenRecent()->isEnabled());
    QVERIFY(OpenRecentClearMenu()->isEnabled());
    QList<RecentItemsMenuItem *> entries = RecentDocuments::entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->action()->text(), QStringLiteral("gone.tvd"));
    QVERIFY(QFile::remove(gone));
    router->refresh();
    QVERIFY(!entries.at(0)->action()->isEnabled());
    QVERIFY(entries.at(1)->action()->isEnabled());

    // A file that goes between the enabling and the choice: the message, and the entry leaves the menu.
    entries.at(0)->action()->setEnabled(true);
    entries.at(0)->action()->trigger();
    QCOMPARE(m_prompts->shown.last().message,
             QStringLiteral("The file no longer exists\r\rThe file no longer exists and will be removed from "
                            "the menu"));
    QCOMPARE(RecentDocuments::entries().size(), 1);
    router->refresh();
    QVERIFY(FileOpenRecent()->isEnabled());
    QVERIFY(OpenRecentClearMenu()->isEnabled());
}

void tst_AppMenus::clearMenuItem()
{
    const QString file = path("a.tvd");
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::lowerHalfFilled(), file));
    m_prompts->paths.enqueue(file);
    QVERIFY(app()->doOpen());
    MenuRouter *router = MenuRouter::current();
    router->refresh();
    QVERIFY(OpenRecentClearMenu()->isEnabled());
    OpenRecentClearMenu()->trigger();
    QVERIFY(Globals::recentOpenedItems.isEmpty());
    QCOMPARE(FileOpenRecentMenu()->actions().size(), 2);
    router->refresh();
    QVERIFY(!FileOpenRecent()->isEnabled());
}

void tst_AppMenus::toolbarItemCaption()
{
    MenuRouter *router = MenuRouter::current();
    QAction *item = router->item(QStringLiteral("ViewHideToolbar"));
    const bool shown = main_window()->HIToolbar1.Visible();
    router->refresh();
    QCOMPARE(item->text(), MenuBar1::hideToolbarCaption(shown));
    item->trigger();
    QCOMPARE(main_window()->HIToolbar1.Visible(), !shown);
    QCOMPARE(item->text(), MenuBar1::hideToolbarCaption(!shown));
    item->trigger();
    QCOMPARE(main_window()->HIToolbar1.Visible(), shown);
    QCOMPARE(item->text(), MenuBar1::hideToolbarCaption(shown));
}

QTEST_MAIN(tst_AppMenus)
#include "tst_app_menus.moc"

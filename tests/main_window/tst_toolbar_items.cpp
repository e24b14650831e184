/*
 * Tests the toolbar item handlers in ToolbarItems against an HIToolbar held by a bare QMainWindow.
 * Identifiers are the application identifier plus ".toolbar." and a suffix, and the tests check
 * the shown default set, the allowed list, each item's caption and picture, and the command name
 * each click passes on. The Window helper wires the toolbar's three callbacks to the static
 * handlers and records clicked commands, and each test then calls createToolbar. init deletes the
 * preferences file, so every test starts from a first start, and arrangementSurvivesARestart
 * checks that an edited arrangement comes back in a second Window.
 */
#include "main_window/ToolbarItems.h"
#include "platform/CFPreferences.h"
#include "platform/HIToolbar.h"
#include "platform/HIToolbarItem.h"
#include "platform/PlatformToolbar.h"
#include "platform/PlatformToolbarItem.h"
#include "platform/QuartzRuntime.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>

namespace {

// Builds a full item identifier from its suffix; as identifiers() checks, "new" becomes the
// application identifier followed by ".toolbar.new".
QString item(const char *suffix)
{
    return ToolbarItems::itemIdentifier(QLatin1String(suffix));
}

// A plain main window whose toolbar is wired to the item handlers, recording the commands run.
struct Window
{
    QMainWindow window;
    HIToolbar toolbar;
    // Command names passed to the click callback, in the order the clicks happened.
    QStringList commands;

    // The callbacks are set here, so they are in place before a test calls createToolbar; only
    // ItemClicked captures this, so each Window records its own clicks.
    Window()
    {
        toolbar.DefaultItems = [](QStringList &identifiers) { ToolbarItems::DefaultItems(identifiers); };
        toolbar.ItemCreated = [](HIToolbarItem &created) { return ToolbarItems::ItemCreated(created); };
        toolbar.ItemClicked = [this](const QString &identifier) {
            ToolbarItems::ItemClicked(identifier, [this](const QString &name) { commands.append(name); });
        };
    }

    // Identifiers of the items the toolbar shows now, in their shown order.
    QStringList items() const
    {
        QStringList identifiers;
        for (const HIToolbarItem &each : toolbar.Items())
            identifiers.append(each.Identifier());
        return identifiers;
    }

    // Finds the Qt action for an item by object name, ignoring case, so "saveAs" and "saveas"
    // reach the same action; returns nullptr when the item is not shown.
    QAction *action(const QString &identifier)
    {
        const auto actions = GetWindowToolbarWidget(&window)->actions();
        for (QAction *action : actions)
            if (action->objectName().compare(identifier, Qt::CaseInsensitive) == 0)
                return action;
        return nullptr;
    }
};

} // namespace

class TestToolbarItems : public QObject
{
    Q_OBJECT

private slots:
    // Deleting the preferences file means no saved arrangement exists, so createToolbar falls back
    // to the default set.
    void init() { QFile::remove(CFPreferencesFilePath()); }

    void identifiers()
    {
        const QString application = ToolbarItems::applicationIdentifier();
        QCOMPARE(ToolbarItems::toolbarIdentifier(), application + ".maintoolbar");
        QCOMPARE(item("new"), application + ".toolbar.new");
    }

    // On a first start the toolbar shows exactly what DefaultItems appends; separators are shown
    // as "|" here, and the flexible space is an action with empty text.
    void firstStartShowsTheDefaultSet()
    {
        Window w;
        QVERIFY(ToolbarItems::createToolbar(w.toolbar, &w.window));
        const QStringList defaults{item("new"),
                                   item("open"),
                                   kHIToolbarSeparatorIdentifier,
                                   item("save"),
                                   kHIToolbarSeparatorIdentifier,
                                   item("print"),
                                   kHIToolbarFlexibleSpaceIdentifier,
                                   item("quit"),
                                   kHIToolbarSeparatorIdentifier,
                                   kHIToolbarCustomizeIdentifier};
        QStringList appended;
        ToolbarItems::DefaultItems(appended);
        QCOMPARE(appended, defaults);
        QCOMPARE(w.items(), defaults);

        QStringList shown;
        for (QAction *action : GetWindowToolbarWidget(&w.window)->actions())
            shown.append(action->isSeparator() ? QStringLiteral("|") : action->text());
        QCOMPARE(shown,
                 QStringList({"New", "Open", "|", "Save", "|", "Print", "", "Quit", "|", "Customize"}));
    }

    // The allowed list is the 13 application items in registration order, then Customize,
    // Separator, Space and Flexible Space (17 in all). Count and Item(i) walk this list, not the
    // 10 items shown.
    void allowedIdentifiersInRegistrationOrder()
    {
        Window w;
        QVERIFY(ToolbarItems::createToolbar(w.toolbar, &w.window));
        QVERIFY(w.toolbar.IsCustomizable());
        const QStringList expected{item("new"),
                                   item("open"),
                                   item("save"),
                                   item("saveas"),
                                   item("print"),
                                   item("quit"),
                                   item("exportClues"),
                                   item("exportGrid"),
                                   item("backup"),
                                   item("restore"),
                                   item("maintDict"),
                                   item("maintClues"),
                                   item("prefs"),
                                   kHIToolbarCustomizeIdentifier,
                                   kHIToolbarSeparatorIdentifier,
                                   kHIToolbarSpaceIdentifier,
                                   kHIToolbarFlexibleSpaceIdentifier};
        QCOMPARE(ToolbarItems::allowedIdentifiers(), expected);
        QCOMPARE(w.toolbar.Count(), 17);
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(w.toolbar.Item(i), expected.at(i));
    }

    // Each application item's caption, picture size and command name; every picture is 32 x 32
    // except prefs, which is 30 x 28.
    void itemsAndTheirCommands_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("command");
        QTest::newRow("new") << "new"
                             << "New" << QSize(32, 32) << "FileNew";
        QTest::newRow("open") << "open"
                              << "Open" << QSize(32, 32) << "FileOpen";
        QTest::newRow("save") << "save"
                              << "Save" << QSize(32, 32) << "FileSave";
        QTest::newRow("saveas") << "saveas"
                                << "Save As" << QSize(32, 32) << "FileSaveAs";
        QTest::newRow("print") << "print"
                               << "Print" << QSize(32, 32) << "FilePrint";
        QTest::newRow("quit") << "quit"
                              << "Quit" << QSize(32, 32) << "FileQuit";
        QTest::newRow("exportClues") << "exportClues"
                                     << "Export Clues" << QSize(32, 32) << "FileExportClues";
        QTest::newRow("exportGrid") << "exportGrid"
                                    << "Export Grid" << QSize(32, 32) << "FileExportasGraphic";
        QTest::newRow("backup") << "backup"
                                << "Backup" << QSize(32, 32) << "MaintenanceBackupFiles";
        QTest::newRow("restore") << "restore"
                                 << "Restore" << QSize(32, 32) << "MaintenanceRestoreaBackup";
        QTest::newRow("maintDict") << "maintDict"
                                   << "Maintain Dict." << QSize(32, 32) << "Maintenancethemes";
        QTest::newRow("maintClues") << "maintClues"
                                    << "Maintain Clues" << QSize(32, 32) << "MaintenanceClues";
        QTest::newRow("prefs") << "prefs"
                               << "Preferences" << QSize(30, 28) << "HelpPreferences";
    }
    // Checks the picture size twice, from itemPicture and from the image in the created item's
    // body, then triggers the action and expects exactly that one command.
    void itemsAndTheirCommands()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QString, command);
        QCOMPARE(ToolbarItems::itemPicture(suffix).size(), size);

        Window w;
        QVERIFY(ToolbarItems::createToolbar(w.toolbar, &w.window));
        const QString identifier = ToolbarItems::itemIdentifier(suffix);
        // Items outside the default set, such as saveas or backup, get no action until they are
        // appended.
        if (!w.action(identifier))
            w.toolbar.AppendItem(identifier);
        QAction *action = w.action(identifier);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QVERIFY(action->isEnabled());
        const auto created = w.toolbar.Item(identifier);
        QVERIFY(created);
        QCOMPARE(QSize(int(CGImageGetWidth(HIToolbarItemGetBody(created->Handle())->image)),
                       int(CGImageGetHeight(HIToolbarItemGetBody(created->Handle())->image))),
                 size);

        action->trigger();
        QCOMPARE(w.commands, QStringList(command));
    }

    // ItemClicked matches the suffix ignoring case, so both spellings give FileSaveAs; an unknown
    // application item and the standard Customize item record nothing.
    void saveAsMatchesWhateverTheCase()
    {
        QStringList commands;
        const auto record = [&](const QString &name) { commands.append(name); };
        ToolbarItems::ItemClicked(item("saveAs"), record);
        ToolbarItems::ItemClicked(item("saveas"), record);
        ToolbarItems::ItemClicked(item("nothing"), record);
        ToolbarItems::ItemClicked(kHIToolbarCustomizeIdentifier, record);
        QCOMPARE(commands, QStringList({"FileSaveAs", "FileSaveAs"}));
    }

    // For the four standard identifiers ItemCreated returns false and sets no caption, yet it
    // still marks Customize as one that cannot be removed.
    void standardItemsAreLeftToThePlatform()
    {
        for (const QString &standard : {kHIToolbarSeparatorIdentifier, kHIToolbarSpaceIdentifier,
                                        kHIToolbarFlexibleSpaceIdentifier, kHIToolbarCustomizeIdentifier}) {
            HIToolbarItem created(standard);
            QVERIFY(!ToolbarItems::ItemCreated(created));
            QCOMPARE(created.Caption(), QString());
        }
        HIToolbarItem customize(kHIToolbarCustomizeIdentifier);
        ToolbarItems::ItemCreated(customize);
        QVERIFY(customize.CantBeRemoved());
    }

    // An identifier with the application prefix but an unknown suffix is accepted (true) yet left
    // with no caption and no image.
    void unknownApplicationItemIsKeptBare()
    {
        HIToolbarItem created(item("retired"));
        QVERIFY(ToolbarItems::ItemCreated(created));
        QCOMPARE(created.Caption(), QString());
        QCOMPARE(HIToolbarItemGetBody(created.Handle())->image, CFTypeRef(0));

        // The prefix and suffix also match ignoring case: an all-uppercase identifier still gets
        // the "New" caption.
        HIToolbarItem upper(ToolbarItems::applicationIdentifier().toUpper() + ".TOOLBAR.NEW");
        QVERIFY(ToolbarItems::ItemCreated(upper));
        QCOMPARE(upper.Caption(), QStringLiteral("New"));
    }

    // Edits the default set and expects the same order in a second Window. Inserting saveas at 2
    // gives new, open, saveas, separator and so on; removing index 0 drops new; retired is
    // appended last.
    void arrangementSurvivesARestart()
    {
        {
            Window w;
            QVERIFY(ToolbarItems::createToolbar(w.toolbar, &w.window));
            w.toolbar.InsertItem(2, item("saveas"));
            w.toolbar.RemoveItem(0);
            w.toolbar.AppendItem(item("retired"));
            w.toolbar.Destroy();
        }
        Window restarted;
        QVERIFY(ToolbarItems::createToolbar(restarted.toolbar, &restarted.window));
        QCOMPARE(restarted.items(),
                 QStringList({item("open"), item("saveas"), kHIToolbarSeparatorIdentifier, item("save"),
                              kHIToolbarSeparatorIdentifier, item("print"), kHIToolbarFlexibleSpaceIdentifier,
                              item("quit"), kHIToolbarSeparatorIdentifier, kHIToolbarCustomizeIdentifier,
                              item("retired")}));
        QCOMPARE(restarted.action(item("saveas"))->text(), QStringLiteral("Save As"));
        // The retired item comes back as a bare item, and triggering it records no command.
        restarted.action(item("retired"))->trigger();
        QVERIFY(restarted.commands.isEmpty());
    }
};

QTEST_MAIN(TestToolbarItems)
#include "tst_toolbar_items.moc"

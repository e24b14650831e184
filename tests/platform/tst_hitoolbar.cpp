/*
 * Tests the HIToolbar layer, which drives a QToolBar in a QMainWindow through platform-style
 * events and items registered by identifier, and saves arrangements through CFPreferences. Fixture
 * plays the application: it supplies the default identifiers, accepts item creation only for its
 * own prefix, and records clicks, notifications and errors in lists that the cases compare. Some
 * cases call the module's handlers directly with hand-built events, as the platform would. Others
 * read the preferences file, or plant damaged files, links or folders at its path, and check what
 * is reported, kept and written. init clears what earlier cases left at those paths and snapshots
 * the live object count that cleanup checks.
 */
#include "HostileFiles.h"
#include "TestFiles.h"
#include "framework/BoundedFile.h"
#include "platform/CFArrayRuntime.h"
#include "platform/CFPreferences.h"
#include "platform/CFStringRuntime.h"
#include "platform/HIToolbar.h"
#include "platform/HIToolbarModule.h"
#include "platform/PlatformToolbar.h"
#include "platform/PlatformToolbarItem.h"
#include "platform/ToolbarCustomizationSheet.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>
#include <sys/stat.h>

namespace {

// The preferences domain. A saved file holds an object keyed by this domain, which in turn holds
// the toolbar's entry under toolbarId.
const QString domain = QStringLiteral("test.app");
const QString toolbarId = QStringLiteral("test.app.maintoolbar");

// Builds an item identifier under the prefix that Fixture's ItemCreated accepts.
QString app(const QString &suffix)
{
    return QStringLiteral("test.app.toolbar.") + suffix;
}

// A main window with a toolbar whose owner makes the items "one" to "four" (caption = suffix) and
// records every event.
struct Fixture
{
    QMainWindow window;
    HIToolbar toolbar;
    // The default arrangement mixes two application items with standard separator and
    // flexible-space items, and ends with the customize item.
    QStringList defaults{app("one"), kHIToolbarSeparatorIdentifier, app("two"),
                         kHIToolbarFlexibleSpaceIdentifier, kHIToolbarCustomizeIdentifier};
    QStringList clicks;
    QStringList events;
    QList<OSStatus> errors;
    // Set to false to make ItemCreated refuse every item, so the refusal paths can be tested.
    bool accept = true;

    // The callbacks are wired before create, so the defaults request and the item creation that
    // happen during Create already reach them.
    Fixture()
    {
        window.resize(600, 300);
        // DefaultItems appends to the list it is handed, rather than returning a new one.
        toolbar.DefaultItems = [this](QStringList &identifiers) { identifiers += defaults; };
        toolbar.ItemCreated = [this](HIToolbarItem &item) {
            const QString identifier = item.Identifier();
            // Standard identifiers fail this prefix check yet still appear in the toolbar
            // (firstStartShowsTheDefaultSetWithStandardItems), so the refusal affects only the
            // application's own items.
            if (!accept || !identifier.startsWith(QStringLiteral("test.app.toolbar.")))
                return false;
            // The caption is the last dot-separated part: "test.app.toolbar.one" becomes "one".
            item.Caption(identifier.section(QLatin1Char('.'), -1));
            return true;
        };
        toolbar.ItemClicked = [this](const QString &identifier) { clicks.append(identifier); };
        toolbar.Error = [this](OSStatus status) { errors.append(status); };
        toolbar.ItemAdded = [this] { events.append(QStringLiteral("added")); };
        toolbar.ItemRemoved = [this] { events.append(QStringLiteral("removed")); };
        toolbar.LayoutChanged = [this] { events.append(QStringLiteral("layout")); };
        toolbar.DisplayModeChanged = [this] { events.append(QStringLiteral("mode")); };
        toolbar.DisplaySizeChanged = [this] { events.append(QStringLiteral("size")); };
    }

    // Fails before any registration when Create fails. The registration order fixes the order of
    // the allowed identifiers: the four application items, then the four standard ones.
    bool create()
    {
        if (!toolbar.Create(&window, toolbarId, domain))
            return false;
        // Made customizable so the customization sheet can open.
        toolbar.IsCustomizable(true);
        for (const char *suffix : {"one", "two", "three", "four"})
            toolbar.RegisterToolbarItem(app(QLatin1String(suffix)));
        for (const QString &standard : {kHIToolbarCustomizeIdentifier, kHIToolbarSeparatorIdentifier,
                                        kHIToolbarSpaceIdentifier, kHIToolbarFlexibleSpaceIdentifier})
            toolbar.RegisterToolbarItem(standard);
        return true;
    }

    QStringList items() const
    {
        QStringList identifiers;
        for (const HIToolbarItem &item : toolbar.Items())
            identifiers.append(item.Identifier());
        return identifiers;
    }

    QToolBar *bar() { return GetWindowToolbarWidget(&window); }

    // Actions carry the item identifier as objectName; returns nullptr when none matches, for
    // example after the item was removed.
    QAction *action(const QString &identifier)
    {
        for (QAction *action : bar()->actions())
            if (action->objectName() == identifier)
                return action;
        return nullptr;
    }

    // Shows and activates the window, then waits for it. Returns nullptr when activation times out
    // or no sheet child exists, which notCustomizableShowsNoSheet relies on.
    ToolbarCustomizationSheet *openSheet()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return nullptr;
        toolbar.ShowCustomizationSheet();
        return window.findChild<ToolbarCustomizationSheet *>();
    }
};

// Sends a toolbar request straight to a handler, as the platform does.
QStringList askIdentifiers(OSStatus (*handler)(CFTypeRef, CFTypeRef, CFTypeRef), std::uint32_t kind,
                           CFTypeRef userData, OSStatus *status)
{
    // The handler fills this array through the event's kEventParamMutableArray parameter.
    const CFTypeRef array = CFArrayCreateMutable(0, &kCFTypeArrayCallBacks);
    const CFTypeRef event = CreateEvent(kEventClassToolbar, kind);
    SetEventParameter(event, kEventParamMutableArray, typeCFMutableArrayRef, array);
    *status = handler(0, event, userData);
    QStringList identifiers;
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i)
        identifiers.append(CFStringGetQString(CFArrayGetValueAtIndex(array, i)));
    // Releasing the event and the array afterwards lets cleanup's live-count check cover the
    // strings the handler put in the array.
    CFRelease(event);
    CFRelease(array);
    return identifiers;
}

} // namespace

class TestHIToolbar : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Whatever a failed case left there (a file, a link or a folder, kept ones and those beside the
        // configuration folder), so that one failure does not fail the cases after it.
        const QString path = CFPreferencesFilePath();
        // Each name is tried both as a file and as a folder, because a case may leave either;
        // rmdir removes only empty folders.
        for (const QString &item : {path, path + QStringLiteral(".bad"), path + QStringLiteral(".bad-2"),
                                    path + QStringLiteral(".bad-3"), path + QStringLiteral(".loop")}) {
            QFile::remove(item);
            QDir().rmdir(item);
        }
        // Folders next to the configuration folder that the link cases create and check.
        for (const char *beside : {"/../outside", "/../elsewhere"})
            QDir(QFileInfo(path).absolutePath() + QLatin1String(beside)).removeRecursively();
        // The snapshot is taken after the removals above, so only objects made by the case itself
        // are counted.
        liveBefore = CFRuntimeLiveObjectCount();
    }
    void cleanup()
    {
        // Runs pending deleteLater deletions first, so objects still owned by widgets awaiting
        // deletion are not counted as leaked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(CFRuntimeLiveObjectCount(), liveBefore);
    }

    void registrationIgnoresCase()
    {
        HIToolbar toolbar;
        QCOMPARE(toolbar.Count(), 0);
        QCOMPARE(toolbar.IndexOf(QStringLiteral("a")), -1);
        // Registration ignores case: "A" matches the earlier "a" and is dropped, leaving two
        // entries, and the first spelling is the one kept.
        toolbar.RegisterToolbarItem(QStringLiteral("a"));
        toolbar.RegisterToolbarItem(QStringLiteral("b"));
        toolbar.RegisterToolbarItem(QStringLiteral("A"));
        QCOMPARE(toolbar.Count(), 2);
        QCOMPARE(toolbar.IndexOf(QStringLiteral("A")), 0);
        QCOMPARE(toolbar.Item(0), QStringLiteral("a"));
        QCOMPARE(toolbar.IndexOf(QStringLiteral("never")), -1);
    }

    void fourCharacterCodes()
    {
        // Reverse reverses the characters; a single character and an empty string come back
        // unchanged.
        QCOMPARE(HIToolbarModule::Reverse(QStringLiteral("tbar")), QStringLiteral("rabt"));
        QCOMPARE(HIToolbarModule::Reverse(QStringLiteral("x")), QStringLiteral("x"));
        QCOMPARE(HIToolbarModule::Reverse(QString()), QString());
        // The four characters are packed with the first one in the high byte: 't' 0x74, 'b' 0x62,
        // 'i' 0x69, 't' 0x74.
        QCOMPARE(HIToolbarModule::OSTypeToUInt32("tbit"), 0x74626974u);
        QCOMPARE(HIToolbarModule::OSTypeToUInt32("tbit"), kEventClassToolbarItem);
    }

    void newItemAttributes()
    {
        HIToolbarItem item(QStringLiteral("x"));
        // A new item has all four attributes cleared.
        QVERIFY(!item.AllowDuplicates() && !item.CantBeRemoved() && !item.AnchoredLeft() && !item.Selected());
        std::uint32_t bits = 0;
        item.CantBeRemoved(true);
        HIToolbarItemGetAttributes(item.Handle(), &bits);
        // CantBeRemoved sets the bit of value 2, Selected adds 128 to make 130, and clearing
        // CantBeRemoved again leaves 128 with Selected untouched.
        QCOMPARE(bits, 2u);
        QVERIFY(!item.AllowDuplicates());
        item.Selected(true);
        HIToolbarItemGetAttributes(item.Handle(), &bits);
        QCOMPARE(bits, 130u);
        item.CantBeRemoved(false);
        HIToolbarItemGetAttributes(item.Handle(), &bits);
        QCOMPARE(bits, 128u);
        QVERIFY(item.Selected());
    }

    void helpTagsAndCommandID()
    {
        HIToolbarItem item(QStringLiteral("x"));
        // The body is read again after each setter, so it shows the item's current stored values.
        const HIToolbarItemBody *body = HIToolbarItemGetBody(item.Handle());
        item.HelpTag(QStringLiteral("short"));
        QCOMPARE(body->shortHelp, QStringLiteral("short"));
        QCOMPARE(body->longHelp, QString());
        // LongHelpTag sets only the long text; the short text set before stays.
        item.LongHelpTag(QStringLiteral("long"));
        QCOMPARE(body->shortHelp, QStringLiteral("short"));
        QCOMPARE(body->longHelp, QStringLiteral("long"));
        // A fresh wrapper over the same handle returns an empty HelpTag even though the body holds
        // "short".
        QCOMPARE(HIToolbarItem(item.Handle()).HelpTag(), QString());

        item.CommandID(QStringLiteral("abcd"));
        // The command ID is packed like a four-character code, first character high: "abcd" gives
        // 0x61626364, and the getter returns the text again.
        QCOMPARE(body->commandID, 0x61626364u);
        QCOMPARE(item.CommandID(), QStringLiteral("abcd"));
    }

    void itemWithoutPlatformItemIsQuiet()
    {
        // Every getter on a wrapper over a null handle returns an empty or false value instead of
        // failing.
        const HIToolbarItem none(CFTypeRef(0));
        QCOMPARE(none.Identifier(), QString());
        QCOMPARE(none.Caption(), QString());
        QCOMPARE(none.CommandID(), QString());
        QVERIFY(!none.Enabled());
        QVERIFY(!none.Toolbar());
    }

    void itemInNoToolbarIsNotClicked()
    {
        HIToolbarItem item(QStringLiteral("loose"));
        QVERIFY(!item.Toolbar());
        const CFTypeRef event = CreateEvent(kEventClassToolbarItem, kEventToolbarItemPerformAction);
        // An item that belongs to no toolbar leaves the perform-action event not handled.
        QCOMPARE(HIToolbarModule::ToolbarDelegate(0, event, item.Handle()), eventNotHandledErr);
        CFRelease(event);
    }

    void registry()
    {
        Fixture a;
        QVERIFY(a.create());
        // Creating registers the toolbar with the module, and FindToolbar maps its platform handle
        // back to the wrapper.
        QCOMPARE(HIToolbarModule::FindToolbar(a.toolbar.Handle()), &a.toolbar);
        const int index = HIToolbarModule::IndexOf(&a.toolbar);
        QVERIFY(index >= 0);
        // Appending a toolbar that is already registered leaves its index unchanged.
        HIToolbarModule::Append(&a.toolbar);
        QCOMPARE(HIToolbarModule::IndexOf(&a.toolbar), index);
        QVERIFY(!HIToolbarModule::FindToolbar(0));
        // Destroy unregisters the toolbar; a second Remove and a second Destroy change nothing and
        // raise nothing.
        a.toolbar.Destroy();
        QCOMPARE(HIToolbarModule::IndexOf(&a.toolbar), -1);
        HIToolbarModule::Remove(&a.toolbar);
        a.toolbar.Destroy();
        QVERIFY(!HIToolbarModule::FindToolbar(a.toolbar.Handle()));
    }

    void firstStartShowsTheDefaultSetWithStandardItems()
    {
        Fixture f;
        QVERIFY(f.create());
        // init removed the preferences file, so the first create shows the default arrangement.
        QCOMPARE(f.items(), f.defaults);
        const auto actions = f.bar()->actions();
        // There is one action per item: text for application items, a separator action, an
        // expanding widget for the flexible space, and the customize item found by objectName with
        // its own text and icon.
        QCOMPARE(actions.size(), 5);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("one"));
        QVERIFY(actions.at(1)->isSeparator());
        QCOMPARE(actions.at(2)->text(), QStringLiteral("two"));
        const auto *flexible = qobject_cast<QWidgetAction *>(actions.at(3));
        QVERIFY(flexible);
        QCOMPARE(flexible->defaultWidget()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(actions.at(4)->objectName(), kHIToolbarCustomizeIdentifier);
        QCOMPARE(actions.at(4)->text(), QStringLiteral("Customize"));
        QVERIFY(!actions.at(4)->icon().isNull());
        QVERIFY(f.toolbar.Visible());
        QVERIFY(f.errors.isEmpty());

        // The customize item cannot be removed and knows the toolbar that holds it.
        HIToolbarItem customize(f.toolbar.Items().back().Handle());
        QVERIFY(customize.CantBeRemoved());
        QCOMPARE(customize.Toolbar(), &f.toolbar);
    }

    void identifiersReachThePlatformInOrder()
    {
        Fixture f;
        QVERIFY(f.create());
        OSStatus status = 0;
        const QStringList allowed =
            askIdentifiers(HIToolbarModule::GetAllowedIdentifiers, kEventToolbarGetAllowedIdentifiers,
                           f.toolbar.Handle(), &status);
        QCOMPARE(status, noErr);
        // The allowed identifiers arrive in registration order, as set in Fixture::create.
        QCOMPARE(allowed, QStringList({app("one"), app("two"), app("three"), app("four"),
                                       kHIToolbarCustomizeIdentifier, kHIToolbarSeparatorIdentifier,
                                       kHIToolbarSpaceIdentifier, kHIToolbarFlexibleSpaceIdentifier}));
        QCOMPARE(askIdentifiers(HIToolbarModule::GetDefaultIdentifiers, kEventToolbarGetDefaultIdentifiers,
                                f.toolbar.Handle(), &status),
                 f.defaults);

        // With no DefaultItems callback the handler still succeeds, with an empty list.
        f.toolbar.DefaultItems = nullptr;
        QCOMPARE(askIdentifiers(HIToolbarModule::GetDefaultIdentifiers, kEventToolbarGetDefaultIdentifiers,
                                f.toolbar.Handle(), &status),
                 QStringList());
        QCOMPARE(status, noErr);
        // Without a toolbar handle as user data the request is not handled.
        askIdentifiers(HIToolbarModule::GetDefaultIdentifiers, kEventToolbarGetDefaultIdentifiers, 0,
                       &status);
        QCOMPARE(status, eventNotHandledErr);
        // An event of the item class is refused even though its kind number matches the request.
        const CFTypeRef wrongClass = CreateEvent(kEventClassToolbarItem, kEventToolbarGetDefaultIdentifiers);
        QCOMPARE(HIToolbarModule::GetDefaultIdentifiers(0, wrongClass, f.toolbar.Handle()),
                 eventNotHandledErr);
        CFRelease(wrongClass);
    }

    void refusedItemRequestSetsNoItem()
    {
        Fixture f;
        QVERIFY(f.create());
        f.accept = false;
        const CFTypeRef event = CreateEvent(kEventClassToolbar, kEventToolbarCreateItemWithIdentifier);
        const CFTypeRef identifier = CFStringCreateWithQString(app("three"));
        SetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, identifier);
        CFRelease(identifier);
        // Counted once the event and the identifier already exist, so only objects made by the
        // handler are measured.
        const CFIndex live = CFRuntimeLiveObjectCount();
        // A refused item request is not handled, and no item parameter is set on the event.
        QCOMPARE(HIToolbarModule::CreateToolbarItem(0, event, f.toolbar.Handle()), eventNotHandledErr);
        CFTypeRef item = 0;
        QCOMPARE(GetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, &item),
                 eventParameterNotFoundErr);
        QCOMPARE(CFRuntimeLiveObjectCount(), live); // the dropped item is gone
        CFRelease(event);
    }

    void appendInsertAndRemove()
    {
        Fixture f;
        QVERIFY(f.create());
        f.accept = false;
        // The refused append leaves the five default items.
        f.toolbar.AppendItem(app("three"));
        QCOMPARE(f.items().size(), 5);
        f.accept = true;
        f.toolbar.AppendItem(app("three"));
        f.toolbar.InsertItem(0, app("four"));
        // InsertItem at 0 goes to the front, while AppendItem puts "three" after the customize
        // item at the end.
        QCOMPARE(f.items(), QStringList({app("four"), app("one"), kHIToolbarSeparatorIdentifier, app("two"),
                                         kHIToolbarFlexibleSpaceIdentifier, kHIToolbarCustomizeIdentifier,
                                         app("three")}));
        f.toolbar.RemoveItem(1);
        QCOMPARE(f.items().size(), 6);
        // Each placed item adds one "added" and each removal one "removed"; the refused append
        // raises no event.
        QCOMPARE(f.events, QStringList({"added", "added", "removed"}));
        QCOMPARE(f.bar()->actions().size(), 6);
        // An index past the end is reported through Error as paramErr instead of raising.
        f.toolbar.RemoveItem(17);
        QCOMPARE(f.errors, QList<OSStatus>({paramErr}));
        // Item finds by identifier ignoring case; "one" was removed, so it is not found.
        QVERIFY(f.toolbar.Item(app("THREE")));
        QVERIFY(!f.toolbar.Item(app("one")));
    }

    void ownerErrorsStayInsideThePlatform()
    {
        Fixture f;
        // An exception from the owner while creating "two" is contained: create still succeeds and
        // the item is left out.
        f.toolbar.ItemCreated = [](HIToolbarItem &item) -> bool {
            if (item.Identifier().endsWith(QStringLiteral("two")))
                throw std::runtime_error("owner failed");
            item.Caption(QStringLiteral("ok"));
            return true;
        };
        QVERIFY(f.create());
        QCOMPARE(f.items(), QStringList({app("one"), kHIToolbarSeparatorIdentifier,
                                         kHIToolbarFlexibleSpaceIdentifier, kHIToolbarCustomizeIdentifier}));
        // A throwing click handler does not escape trigger; the case passes as long as nothing
        // propagates.
        f.toolbar.ItemClicked = [](const QString &) { throw std::runtime_error("command failed"); };
        f.action(app("one"))->trigger();
    }

    void notifications_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("event");
        // Kinds 5 to 9 map to the owner notifications named in each row; 1, 4 and 10 raise none.
        QTest::newRow("1") << 1 << QString();
        QTest::newRow("4") << 4 << QString();
        QTest::newRow("5") << 5 << "added";
        QTest::newRow("6") << 6 << "removed";
        QTest::newRow("7") << 7 << "mode";
        QTest::newRow("8") << 8 << "size";
        QTest::newRow("9") << 9 << "layout";
        QTest::newRow("10") << 10 << QString();
    }
    void notifications()
    {
        QFETCH(int, kind);
        QFETCH(QString, event);
        Fixture f;
        QVERIFY(f.create());
        // TriggerEvent delivers the notification directly; ToolbarDelegate does so from a platform
        // event and returns noErr only when a notification was raised.
        f.toolbar.TriggerEvent(kind);
        QCOMPARE(f.events, event.isEmpty() ? QStringList() : QStringList(event));
        // Cleared so the second path's events are checked on their own.
        f.events.clear();
        const CFTypeRef platformEvent = CreateEvent(kEventClassToolbar, std::uint32_t(kind));
        QCOMPARE(HIToolbarModule::ToolbarDelegate(0, platformEvent, f.toolbar.Handle()),
                 event.isEmpty() ? eventNotHandledErr : noErr);
        CFRelease(platformEvent);
        QCOMPARE(f.events, event.isEmpty() ? QStringList() : QStringList(event));
    }

    void clicksReachTheOwnerUntilDestroy()
    {
        Fixture f;
        QVERIFY(f.create());
        f.action(app("two"))->trigger();
        f.action(app("one"))->trigger();
        // Clicks arrive in trigger order, each carrying its item identifier.
        QCOMPARE(f.clicks, QStringList({app("two"), app("one")}));
        // After Destroy the actions remain, but triggering them no longer reaches the owner.
        f.toolbar.Destroy();
        f.action(app("one"))->trigger();
        QCOMPARE(f.clicks.size(), 2);
    }

    void visibility()
    {
        Fixture f;
        QVERIFY(f.create());
        f.window.show();
        QVERIFY(f.toolbar.Visible());
        // Visible(false) hides the QToolBar, and toggling it back shows the bar again.
        f.toolbar.Visible(false);
        QVERIFY(!f.toolbar.Visible());
        QVERIFY(f.bar()->isHidden());
        f.toolbar.Visible(!f.toolbar.Visible());
        QVERIFY(f.toolbar.Visible());
        QVERIFY(f.bar()->isVisible());
    }

    void failedCreateReports()
    {
        HIToolbar toolbar;
        QList<OSStatus> errors;
        toolbar.Error = [&](OSStatus status) { errors.append(status); };
        // Create without a window fails with errInvalidWindowRef. The toolbar then reports not
        // visible, and trying to show it reports a second error.
        QVERIFY(!toolbar.Create(nullptr, toolbarId, domain));
        QCOMPARE(errors, QList<OSStatus>({errInvalidWindowRef}));
        QVERIFY(!toolbar.Visible());
        toolbar.Visible(true);
        QCOMPARE(errors.size(), 2);
    }

    void configurationSurvivesARestart()
    {
        {
            Fixture f;
            QVERIFY(f.create());
            // Three changes to persist: "one" removed, "three" appended, and icons only.
            f.toolbar.RemoveItem(0);
            f.toolbar.AppendItem(app("three"));
            f.toolbar.DisplayMode(kHIToolbarDisplayModeIconOnly);
            QCOMPARE(f.bar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
            QVERIFY(!QFile::exists(CFPreferencesFilePath())); // written when synchronised
        }
        // The file exists after the fixture's destruction at the end of the block.
        const std::optional<QByteArray> file = TestFiles::readFile(CFPreferencesFilePath());
        QVERIFY(file);
        const QJsonObject saved = QJsonDocument::fromJson(*file).object();
        QVERIFY(saved.value(domain).toObject().contains(toolbarId));

        Fixture restarted;
        QVERIFY(restarted.create());
        // The restarted toolbar takes the saved arrangement and display mode instead of the
        // defaults.
        QCOMPARE(restarted.items(),
                 QStringList({kHIToolbarSeparatorIdentifier, app("two"), kHIToolbarFlexibleSpaceIdentifier,
                              kHIToolbarCustomizeIdentifier, app("three")}));
        QCOMPARE(restarted.toolbar.DisplayMode(), kHIToolbarDisplayModeIconOnly);
        QCOMPARE(restarted.bar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }

    void restoredArrangementKeepsTheCustomizeItem()
    {
        // The saved arrangement lacks the customize item; on restore it is added at the end.
        CFPreferencesSetAppValue(toolbarId, QJsonObject{{"items", QJsonArray{app("two")}}}, domain);
        // Written to disk before the fixture reads it.
        QVERIFY(CFPreferencesSynchronizeDomain(domain));
        Fixture f;
        QVERIFY(f.create());
        QCOMPARE(f.items(), QStringList({app("two"), kHIToolbarCustomizeIdentifier}));
    }

    void preferencesThatCannotBeWrittenAreReported()
    {
        const QByteArray home = qgetenv("XDG_CONFIG_HOME");
        // Pointing XDG_CONFIG_HOME below a regular file makes the configuration folder impossible
        // to create, so synchronising fails.
        const QString blocker = QString::fromLocal8Bit(home) + QStringLiteral("/blocker");
        QVERIFY(TestFiles::writeFile(blocker, QByteArray()));
        qputenv("XDG_CONFIG_HOME", blocker.toLocal8Bit() + "/sub");
        CFPreferencesSetAppValue(QStringLiteral("key"), 1, domain);
        const bool synchronised = CFPreferencesSynchronizeDomain(domain);
        // Restored before any check, so a failed check cannot leave the environment pointing at
        // the blocker.
        qputenv("XDG_CONFIG_HOME", home);
        QVERIFY(!synchronised);
        QVERIFY(CFPreferencesSynchronizeDomain(domain)); // the change waited
        // The value waited in memory and is readable after the later write.
        QCOMPARE(CFPreferencesCopyAppValue(QStringLiteral("key"), domain).toInt(), 1);
        QFile::remove(blocker);
    }

    void unreadableFileIsReportedAndKept_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("regular"); // kept as ".bad" and replaced by the next write
        QTest::newRow("broken JSON") << "broken"
                                     << "unterminated object" << true;
        QTest::newRow("bad UTF-8") << "utf8"
                                   << "invalid UTF8 string" << true;
        QTest::newRow("deep nesting") << "deep"
                                      << "too deeply nested document" << true;
        QTest::newRow("not an object") << "array"
                                       << "not a JSON object" << true;
        // An oversized file made at BoundedFile::preferencesLimit.
        QTest::newRow("too large") << "large"
                                   << "too large" << true;
        QTest::newRow("named pipe") << "fifo"
                                    << "not a regular file" << false;
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "not a regular file" << false;
        QTest::newRow("folder") << "folder"
                                << "Is a directory" << false;
        // The link of the report: created outside the configuration folder by a write through it.
        QTest::newRow("link that leads nowhere") << "dangling"
                                                 << "not found" << false;
        QTest::newRow("link loop") << "loop"
                                   << "not readable (Too many levels of symbolic links)" << false;
    }

    // A file that cannot be read is reported once; what a regular one held is kept as ".bad", never
    // lost to the next write; anything else stays as it is and is never written over.
    void unreadableFileIsReportedAndKept()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(bool, regular);
        const QString path = CFPreferencesFilePath();
        const QString kept = path + QStringLiteral(".bad");
        // Removes any kept copy an earlier row left, so the size and content checks see this row's
        // copy.
        QFile::remove(kept);
        // Another domain's settings ahead of the fault, as a user's file would hold them.
        const QByteArray other = "{\"other.app\": {\"key\": 1}, ";
        QByteArray bytes;
        // The "broken" input stops inside an object; in "utf8", the bytes 0xFF and 0xFE never
        // occur in UTF-8; "deep" nests 5000 arrays; "array" is valid JSON but not an object.
        if (kind == QLatin1String("broken"))
            bytes = other + "\"test.app\": {";
        else if (kind == QLatin1String("utf8"))
            bytes = other + "\"test.app\": {\"k\": \"\xff\xfe\"}}";
        else if (kind == QLatin1String("deep"))
            bytes = other + "\"test.app\": " + QByteArray(5000, '[') + QByteArray(5000, ']') + "}";
        else if (kind == QLatin1String("array"))
            bytes = "[1, 2]";
        // Rows with bytes become a regular file; the other kinds are planted by HostileFiles, and
        // the dangling link is made below.
        if (!bytes.isEmpty())
            QVERIFY(TestFiles::writeFile(path, bytes));
        else if (kind == QLatin1String("large"))
            QVERIFY(HostileFiles::make(HostileFiles::Kind::Oversized, path, BoundedFile::preferencesLimit));
        else if (kind == QLatin1String("fifo"))
            QVERIFY(HostileFiles::make(HostileFiles::Kind::Fifo, path));
        else if (kind == QLatin1String("zero"))
            QVERIFY(HostileFiles::make(HostileFiles::Kind::DevZero, path));
        else if (kind == QLatin1String("folder"))
            QVERIFY(HostileFiles::make(HostileFiles::Kind::Folder, path));
        else if (kind == QLatin1String("loop"))
            QVERIFY(HostileFiles::make(HostileFiles::Kind::LinkLoop, path));
        // Where a link that leads nowhere would have a write create the file: beside the folder.
        const QString outside = QFileInfo(path).absolutePath() + QStringLiteral("/../outside");
        // Created so the test can check afterwards that nothing was written into it.
        QVERIFY(QDir().mkpath(outside));
        if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(QStringLiteral("../outside/created-by-toolbar.json"), path));
        // Type, link target and size recorded before the toolbar touches the path.
        const QFileInfo before(path);
        const qint64 size = before.size();

        QStringList reports;
        CFPreferencesSetProblemHandler([&](const QString &text) { reports.append(text); });
        {
            // Made in either case; the preferences are synchronised only where they can be written.
            Fixture f;
            // Rows with a regular file must create successfully; other rows may fail to, yet the
            // items still start from the default set.
            QVERIFY(f.create() || !regular);
            QCOMPARE(f.items(), f.defaults);
            f.toolbar.AppendItem(app("three"));
        }
        {
            Fixture again;
            // The second run succeeds only where the unreadable file could be moved aside.
            QCOMPARE(again.create(), regular);
        }
        CFPreferencesSetProblemHandler(nullptr);
        // Exactly one report across both runs, built from the path, the reason and the kept name;
        // the kept name is empty for kinds that are not regular.
        QCOMPARE(reports, QStringList{CFPreferencesUnreadableMessage(path + QStringLiteral(": ") + reason,
                                                                     regular ? kept : QString())});
        QVERIFY(reports.constFirst().startsWith(QStringLiteral("The toolbar settings could not be read\r")));

        const QFileInfo after(path);
        if (regular) {
            // The bytes as they were, beside the fresh file the change was written to.
            QCOMPARE(QFileInfo(kept).size(), size);
            if (!bytes.isEmpty())
                QCOMPARE(TestFiles::readFile(kept), std::optional<QByteArray>(bytes));
            const std::optional<QByteArray> written = TestFiles::readFile(path);
            QVERIFY(written);
            QVERIFY(QJsonDocument::fromJson(*written).object().value(domain).toObject().contains(toolbarId));
        } else {
            // Nothing is kept, and the item at the path is still the same kind of thing.
            QVERIFY(!QFileInfo::exists(kept));
            QCOMPARE(after.isSymLink(), before.isSymLink());
            QCOMPARE(after.isDir(), before.isDir());
            QCOMPARE(after.isFile(), before.isFile());
            if (kind == QLatin1String("fifo")) {
                struct stat info
                {
                };
                QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
                // The named pipe is still a pipe, not a file written over it.
                QVERIFY(S_ISFIFO(info.st_mode));
            }
            // The change still waits, to be written once the item is gone; nothing was written elsewhere.
            QVERIFY(!CFPreferencesSynchronizeDomain(domain));
            // The dangling link's target was not created beside the configuration folder.
            QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                             QDir::NoDotAndDotDot),
                     QStringList());
            QCOMPARE(QFileInfo(path).symLinkTarget(), before.symLinkTarget());
            if (kind == QLatin1String("folder"))
                QVERIFY(QDir().rmdir(path));
            else
                QVERIFY(QFile::remove(path));
            // With the item removed, the waiting change is written.
            QVERIFY(CFPreferencesSynchronizeDomain(domain));
        }
        QFile::remove(kept);
        QFile::remove(path + QStringLiteral(".loop"));
        QVERIFY(QDir(outside).removeRecursively());
    }

    // A link to a file is followed: the file it leads to gets the change, and the link stays.
    void aLinkToTheFileIsWrittenThrough()
    {
        const QString path = CFPreferencesFilePath();
        const QString elsewhere = QFileInfo(path).absolutePath() + QStringLiteral("/../elsewhere");
        const QString target = elsewhere + QStringLiteral("/toolbars.json");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(TestFiles::writeFile(target, "{\"other.app\": {\"key\": 1}}"));
        QVERIFY(QFile::link(QStringLiteral("../elsewhere/toolbars.json"), path));
        QStringList reports;
        CFPreferencesSetProblemHandler([&](const QString &text) { reports.append(text); });
        {
            Fixture f;
            QVERIFY(f.create());
            f.toolbar.AppendItem(app("three"));
        }
        CFPreferencesSetProblemHandler(nullptr);
        // A link to a readable file is not a problem, so nothing is reported.
        QCOMPARE(reports, QStringList());
        // The path is still a link to the same target.
        QCOMPARE(QFileInfo(path).symLinkTarget(), QFileInfo(target).canonicalFilePath());
        const std::optional<QByteArray> written = TestFiles::readFile(target);
        QVERIFY(written);
        const QJsonObject saved = QJsonDocument::fromJson(*written).object();
        // The other domain's value survives the rewrite.
        QCOMPARE(saved.value(QStringLiteral("other.app")).toObject().value(QStringLiteral("key")).toInt(), 1);
        QVERIFY(saved.value(domain).toObject().contains(toolbarId));
        // Only toolbars.json remains in the target's folder, with no other file left beside it.
        QCOMPARE(
            QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"toolbars.json"});
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir(elsewhere).removeRecursively());
    }

    void keptFilesAreNeverReplaced_data()
    {
        QTest::addColumn<QString>("earlier"); // what already stands under the ".bad" name
        QTest::newRow("a file kept before") << "file";
        QTest::newRow("a link kept before") << "link";
        QTest::newRow("a folder of that name") << "folder";
    }

    // A file that cannot be read is kept under the first ".bad" name that is free, never in place of
    // what an earlier one left there.
    void keptFilesAreNeverReplaced()
    {
        QFETCH(QString, earlier);
        const QString path = CFPreferencesFilePath();
        const QString kept = path + QStringLiteral(".bad");
        // Places a file, a link or a folder under the ".bad" name before any unreadable file is
        // met.
        QVERIFY(HostileFiles::makeEarlierKept(earlier, kept));
        struct stat before
        {
        };
        // Inode and mode are recorded so the check below can show the entry was neither replaced
        // nor changed.
        QCOMPARE(::lstat(QFile::encodeName(kept).constData(), &before), 0);

        // Two more runs of the program, each meeting a file that cannot be read.
        QStringList reports;
        // Each pass plants a fresh broken file and runs the toolbar once, as a separate program
        // start would.
        for (const QByteArray &broken : {QByteArray("{\"second\": {"), QByteArray("{\"third\": {")}) {
            QVERIFY(TestFiles::writeFile(path, broken));
            CFPreferencesSetProblemHandler([&](const QString &text) { reports.append(text); });
            Fixture f;
            QVERIFY(f.create());
            f.toolbar.AppendItem(app("three"));
        }
        CFPreferencesSetProblemHandler(nullptr);
        // The first unreadable file is kept as ".bad-2", the second as ".bad-3", because ".bad" is
        // taken.
        QCOMPARE(reports,
                 (QStringList{CFPreferencesUnreadableMessage(path + QStringLiteral(": unterminated object"),
                                                             kept + QStringLiteral("-2")),
                              CFPreferencesUnreadableMessage(path + QStringLiteral(": unterminated object"),
                                                             kept + QStringLiteral("-3"))}));
        struct stat after
        {
        };
        QCOMPARE(::lstat(QFile::encodeName(kept).constData(), &after), 0);
        // Same inode and mode, so what stood under ".bad" is still the original entry.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        if (earlier == QLatin1String("file"))
            QCOMPARE(TestFiles::readFile(kept), std::optional<QByteArray>("first"));
        QCOMPARE(TestFiles::readFile(kept + QStringLiteral("-2")),
                 std::optional<QByteArray>("{\"second\": {"));
        QCOMPARE(TestFiles::readFile(kept + QStringLiteral("-3")),
                 std::optional<QByteArray>("{\"third\": {"));
        for (const QString &name :
             {kept + QStringLiteral("-2"), kept + QStringLiteral("-3"), kept + QStringLiteral(".nowhere")})
            QFile::remove(name);
        if (earlier == QLatin1String("folder"))
            QVERIFY(QDir().rmdir(kept));
        else
            QVERIFY(QFile::remove(kept));
    }

    void customizationSheet()
    {
        Fixture f;
        QVERIFY(f.create());
        ToolbarCustomizationSheet *sheet = f.openSheet();
        QVERIFY(sheet);
        // The sheet is window-modal on the main window.
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->allowedIdentifiers(),
                 QStringList({app("one"), app("two"), app("three"), app("four"),
                              kHIToolbarCustomizeIdentifier, kHIToolbarSeparatorIdentifier,
                              kHIToolbarSpaceIdentifier, kHIToolbarFlexibleSpaceIdentifier}));
        QCOMPARE(sheet->currentIdentifiers(), f.defaults);
        // Index 4 of the current list is the customize item, which cannot be removed.
        QVERIFY(!sheet->canRemove(4)); // the customize item
        QVERIFY(!sheet->removeCurrentItem(4));
        // canAdd takes an index into the allowed list.
        QVERIFY(!sheet->canAdd(0));            // "one" is there already
        QVERIFY(!sheet->canAdd(4));            // so is customize
        QVERIFY(sheet->canAdd(5));             // separators may repeat
        QVERIFY(sheet->removeCurrentItem(0));  // one
        QVERIFY(sheet->addAllowedItem(2));     // three, at the end
        QVERIFY(sheet->moveCurrentItem(4, 0)); // three to the front
        QVERIFY(sheet->moveCurrentItem(2, 1)); // two before the separator
        // Index 5 is past the end of the five-item list.
        QVERIFY(!sheet->moveCurrentItem(2, 5));
        const QStringList arranged{app("three"), app("two"), kHIToolbarSeparatorIdentifier,
                                   kHIToolbarFlexibleSpaceIdentifier, kHIToolbarCustomizeIdentifier};
        QCOMPARE(sheet->currentIdentifiers(), arranged);
        // Accepting applies the arrangement to the toolbar in one go.
        sheet->accept();
        QCOMPARE(f.items(), arranged);
        // One removal, one addition, and a single layout event covering both moves.
        QCOMPARE(f.events, QStringList({"removed", "added", "layout"}));
        QCOMPARE(f.bar()->actions().first()->text(), QStringLiteral("three"));
    }

    void sheetRestoresTheDefaultSet()
    {
        Fixture f;
        QVERIFY(f.create());
        f.toolbar.RemoveItem(0);
        // The first two items are removed and their events cleared, so the toolbar differs from
        // the defaults before the sheet opens.
        f.toolbar.RemoveItem(0);
        f.events.clear();
        f.window.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.action(kHIToolbarCustomizeIdentifier)->trigger(); // the platform's own customize item
        auto *sheet = f.window.findChild<ToolbarCustomizationSheet *>();
        QVERIFY(sheet);
        // useDefaultSet followed by accept restores the default arrangement.
        sheet->useDefaultSet();
        sheet->accept();
        QCOMPARE(f.items(), f.defaults);
    }

    void sheetCancelledChangesNothing()
    {
        Fixture f;
        QVERIFY(f.create());
        ToolbarCustomizationSheet *sheet = f.openSheet();
        QVERIFY(sheet);
        sheet->useDefaultSet();
        QVERIFY(sheet->removeCurrentItem(0));
        // Rejecting discards the edits: the items are unchanged and no events were raised.
        sheet->reject();
        QCOMPARE(f.items(), f.defaults);
        QVERIFY(f.events.isEmpty());
    }

    void sheetControls()
    {
        Fixture f;
        QVERIFY(f.create());
        ToolbarCustomizationSheet *sheet = f.openSheet();
        QVERIFY(sheet);
        auto *current = sheet->findChild<QListWidget *>(QStringLiteral("currentItems"));
        auto *remove = sheet->findChild<QPushButton *>(QStringLiteral("removeButton"));
        // Row 4 is the customize item, so the remove button is disabled; row 0 enables it.
        current->setCurrentRow(4);
        QVERIFY(!remove->isEnabled()); // the customize item stays
        current->setCurrentRow(0);
        QVERIFY(remove->isEnabled());
        remove->click();
        QCOMPARE(sheet->currentIdentifiers().size(), 4);
        auto *show = sheet->findChild<QComboBox *>(QStringLiteral("showPopup"));
        // The display-mode combo box holds the mode constants as item data.
        show->setCurrentIndex(show->findData(kHIToolbarDisplayModeLabelOnly));
        sheet->findChild<QCheckBox *>(QStringLiteral("smallSizeCheckbox"))->setChecked(true);
        sheet->accept();
        QCOMPARE(f.toolbar.DisplayMode(), kHIToolbarDisplayModeLabelOnly);
        QCOMPARE(f.toolbar.DisplaySize(), kHIToolbarDisplaySizeSmall);
        QCOMPARE(f.bar()->toolButtonStyle(), Qt::ToolButtonTextOnly);
        // Small size gives 24 by 24 icons, and label-only mode gives text-only buttons.
        QCOMPARE(f.bar()->iconSize(), QSize(24, 24));
        // The removal, the mode change and the size change are each reported once, in that order.
        QCOMPARE(f.events, QStringList({"removed", "mode", "size"}));
    }

    void notCustomizableShowsNoSheet()
    {
        Fixture f;
        QVERIFY(f.create());
        f.toolbar.IsCustomizable(false);
        QVERIFY(!f.toolbar.IsCustomizable());
        // A toolbar that is not customizable opens no sheet and reports eventNotHandledErr through
        // Error.
        QVERIFY(!f.openSheet());
        QCOMPARE(f.errors, QList<OSStatus>({eventNotHandledErr}));
    }

private:
    CFIndex liveBefore = 0;
};

QTEST_MAIN(TestHIToolbar)
#include "tst_hitoolbar.moc"

// The recent documents: the list and the Open Recent submenu in step, the limit, names compared
// without letter case, vanished files, Clear Menu, and the list kept over a restart.
#include "TestFiles.h"
#include "framework/MenuRouter.h"
#include "framework/ScriptedPrompts.h"
#include "model/Globals.h"
#include "shell/MenuBar1.h"
#include "shell/RecentDocuments.h"
#include "shell/RecentItemsMenuItem.h"
#include "storage/XMLPreferences.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The preferences file in the generic config folder; init deletes it so each test starts with no
// stored list.
const QString prefsName = QStringLiteral("Tavelinprefs.plist");

// Captions as the menu shows them, in menu order: the action text, where an ampersand appears
// doubled.
QStringList entryCaptions()
{
    QStringList captions;
    for (RecentItemsMenuItem *entry : RecentDocuments::entries())
        captions.append(entry->action()->text());
    return captions;
}

// Bare file names of the global list, in list order, for comparing with the captions.
QStringList listNames()
{
    QStringList names;
    for (const QString &file : std::as_const(Globals::recentOpenedItems))
        names.append(QFileInfo(file).fileName());
    return names;
}

} // namespace

class tst_RecentDocuments : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newestFirst();
    void limit_data();
    void limit();
    void loweringTheLimit();
    void namesAlreadyListed_data();
    void namesAlreadyListed();
    void ampersandInAName();
    void enabling();
    void choosingAnEntry();
    void choosingAVanishedEntry();
    void vanishedEntryRemovesItsName();
    void clearMenu();
    void savedLocationRelativeToAnAbsentDesktop();
    void survivesARestart();
    void restartDropsVanishedAndBrokenEntries();
    void clearedListStaysClearedAfterARestart();

private:
    QString makeFile(const QString &relative);
    void restart();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MenuRouter> m_router;
    ScriptedPrompts *m_prompts = nullptr;
    QStringList m_opened;
};

// Writes a small plist file under the temporary folder; a failed write returns an empty path,
// which add then receives.
QString tst_RecentDocuments::makeFile(const QString &relative)
{
    const QString path = m_dir->filePath(relative);
    return TestFiles::writeFile(path, "<plist/>") ? path : QString();
}

// What quitting and starting again does to the list: stored, preferences written, everything in
// memory gone, preferences read back, list loaded.
void tst_RecentDocuments::restart()
{
    // The order matters: store puts the list into the preferences before WritePrefFile writes them
    // out, and InitPrefFile must read the file back before load rebuilds the list.
    RecentDocuments::store();
    QVERIFY(XMLPreferences::WritePrefFile().ok());
    Globals::recentOpenedItems.clear();
    // A new router and a new menu bar drop every Open Recent entry held in memory.
    m_router = std::make_unique<MenuRouter>();
    MenuBar1::Constructor(*m_router);
    QVERIFY(XMLPreferences::InitPrefFile(prefsName).ok());
    QVERIFY(RecentDocuments::load());
}

void tst_RecentDocuments::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QFile::remove(
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(prefsName));
    QVERIFY(XMLPreferences::InitPrefFile(prefsName).ok());
    // Globals are reset before the menu bar is built from them.
    Globals::reset();
    m_router = std::make_unique<MenuRouter>();
    MenuBar1::Constructor(*m_router);
    m_prompts = ScriptedPrompts::install();
    m_opened.clear();
    // The open command records each file and reports success, so tests see which file an entry
    // opens without opening a document.
    RecentDocuments::setOpenCommand([this](const QString &file) {
        m_opened.append(file);
        return true;
    });
}

void tst_RecentDocuments::cleanup()
{
    // The command that captures this test object is replaced with an empty one.
    RecentDocuments::setOpenCommand({});
    m_router.reset();
    Prompts::install(nullptr);
    m_dir.reset();
}

void tst_RecentDocuments::newestFirst()
{
    // The Open Recent menu starts with two items, the separator and Clear Menu; itemCount includes
    // them, so three documents make five.
    QCOMPARE(RecentDocuments::itemCount(), 2);
    for (const char *name : {"a.tvd", "b.tvd", "c.tvd"})
        RecentDocuments::add(makeFile(QLatin1String(name)));
    QCOMPARE(entryCaptions(), (QStringList{"c.tvd", "b.tvd", "a.tvd"}));
    QCOMPARE(listNames(), (QStringList{"c.tvd", "b.tvd", "a.tvd"}));
    QCOMPARE(Globals::recentOpenedItems.first(), m_dir->filePath("c.tvd"));
    QCOMPARE(RecentDocuments::itemCount(), 5);
    // The separator and Clear Menu stay last.
    const QList<QAction *> items = FileOpenRecentMenu()->actions();
    // With entries at indexes 0 to 2, the separator is at 3 and Clear Menu at 4.
    QVERIFY(items.at(3)->isSeparator());
    QCOMPARE(items.at(4)->objectName(), QStringLiteral("OpenRecentClearMenu"));
}

void tst_RecentDocuments::limit_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("kept");
    // A stored value of -1 means no limit is stored, so the default of five applies; opening 32
    // under a limit of 30 keeps the 30 newest.
    QTest::newRow("default, five") << -1 << 5 << 5;
    QTest::newRow("default, sixth drops the oldest") << -1 << 6 << 5;
    QTest::newRow("thirty") << 30 << 32 << 30;
    QTest::newRow("seven") << 7 << 9 << 7;
}

void tst_RecentDocuments::limit()
{
    QFETCH(int, stored);
    QFETCH(int, opened);
    QFETCH(int, kept);
    if (stored >= 0)
        QVERIFY(XMLPreferences::SetPrefInteger("maxItemsInRecentOpenMenu", stored).ok());
    QStringList expected;
    for (int i = 1; i <= opened; ++i) {
        const QString name = QStringLiteral("doc%1.tvd").arg(i);
        RecentDocuments::add(makeFile(name));
        // Newest first, so each name goes to the front; mid(0, kept) then keeps the newest kept
        // names.
        expected.prepend(name);
    }
    expected = expected.mid(0, kept);
    QCOMPARE(entryCaptions(), expected);
    QCOMPARE(listNames(), expected);
    // Plus two for the separator and Clear Menu.
    QCOMPARE(RecentDocuments::itemCount(), kept + 2);
}

void tst_RecentDocuments::loweringTheLimit()
{
    QVERIFY(XMLPreferences::SetPrefInteger("maxItemsInRecentOpenMenu", 10).ok());
    for (int i = 1; i <= 8; ++i)
        RecentDocuments::add(makeFile(QStringLiteral("doc%1.tvd").arg(i)));
    QVERIFY(XMLPreferences::SetPrefInteger("maxItemsInRecentOpenMenu", 5).ok());
    // trim applies the limit now stored: eight entries cut to the five newest, and raising the
    // limit back to 10 brings none of them back.
    RecentDocuments::trim();
    const QStringList newest{"doc8.tvd", "doc7.tvd", "doc6.tvd", "doc5.tvd", "doc4.tvd"};
    QCOMPARE(entryCaptions(), newest);
    QCOMPARE(listNames(), newest);
    QVERIFY(XMLPreferences::SetPrefInteger("maxItemsInRecentOpenMenu", 10).ok());
    RecentDocuments::trim();
    QCOMPARE(entryCaptions(), newest);

    // A limit the preferences window would never allow empties the list without harm.
    QVERIFY(XMLPreferences::SetPrefInteger("maxItemsInRecentOpenMenu", -20).ok());
    // With a negative limit every entry goes, while the separator and Clear Menu stay.
    RecentDocuments::trim();
    QCOMPARE(RecentDocuments::itemCount(), 2);
    QVERIFY(Globals::recentOpenedItems.isEmpty());
}

void tst_RecentDocuments::namesAlreadyListed_data()
{
    QTest::addColumn<QString>("second");
    // Each second file is refused: one matches an entry's name ignoring letter case, and the
    // others are named like the separator or Clear Menu.
    QTest::newRow("same file") << "first/Puzzle.tvd";
    QTest::newRow("other letter case, other folder") << "second/pUZZLE.TVD";
    QTest::newRow("named like Clear Menu") << "second/clear menu";
    QTest::newRow("named like the separator") << "second/-";
}

void tst_RecentDocuments::namesAlreadyListed()
{
    QFETCH(QString, second);
    RecentDocuments::add(makeFile("first/Puzzle.tvd"));
    RecentDocuments::add(makeFile("first/other.tvd"));
    RecentDocuments::add(makeFile(second));
    // The refused add neither adds an entry nor moves the one already listed.
    QCOMPARE(entryCaptions(), (QStringList{"other.tvd", "Puzzle.tvd"}));
    QCOMPARE(Globals::recentOpenedItems,
             (QList<QString>{m_dir->filePath("first/other.tvd"), m_dir->filePath("first/Puzzle.tvd")}));
}

void tst_RecentDocuments::ampersandInAName()
{
    RecentDocuments::add(makeFile("Tom & Jerry.tvd"));
    // The action text doubles the ampersand so the menu shows it instead of taking it as a
    // mnemonic; caption() keeps the plain name, and a same name in other letter case is refused.
    QCOMPARE(entryCaptions(), QStringList{"Tom && Jerry.tvd"});
    QCOMPARE(RecentDocuments::entries().first()->caption(), QStringLiteral("Tom & Jerry.tvd"));
    RecentDocuments::add(makeFile("other/TOM & JERRY.tvd"));
    QCOMPARE(RecentDocuments::entries().size(), 1);
}

void tst_RecentDocuments::enabling()
{
    // With no entries, enableMenu leaves Open Recent disabled.
    m_router->refresh();
    RecentDocuments::enableMenu();
    QVERIFY(!FileOpenRecent()->isEnabled());

    const QString gone = makeFile("gone.tvd");
    RecentDocuments::add(makeFile("kept.tvd"));
    RecentDocuments::add(gone);
    QVERIFY(QFile::remove(gone));
    // Clear Menu is enabled through the router's binding; of the entries, the newest (gone.tvd,
    // deleted) is disabled and kept.tvd enabled.
    m_router->bindApp("OpenRecentClearMenu", [] { return true; });
    m_router->refresh();
    RecentDocuments::enableMenu();
    QVERIFY(FileOpenRecent()->isEnabled());
    QVERIFY(OpenRecentClearMenu()->isEnabled());
    const QList<RecentItemsMenuItem *> entries = RecentDocuments::entries();
    QCOMPARE(entries.size(), 2);
    QVERIFY(!entries.at(0)->action()->isEnabled());
    QVERIFY(entries.at(1)->action()->isEnabled());
}

void tst_RecentDocuments::choosingAnEntry()
{
    const QString a = makeFile("a.tvd");
    RecentDocuments::add(a);
    RecentDocuments::add(makeFile("b.tvd"));
    // Index 1 is a.tvd, the older entry; triggering it calls the open command with its path and
    // shows no prompt.
    RecentDocuments::entries().at(1)->action()->trigger();
    QCOMPARE(m_opened, QStringList{a});
    QVERIFY(m_prompts->shown.isEmpty());
    // Reopening does not move the entry.
    QCOMPARE(entryCaptions(), (QStringList{"b.tvd", "a.tvd"}));

    // Event_Action returns what the open command returns.
    RecentDocuments::setOpenCommand([](const QString &) { return false; });
    QVERIFY(!RecentDocuments::entries().at(1)->Event_Action());
}

void tst_RecentDocuments::choosingAVanishedEntry()
{
    const QString gone = makeFile("gone.tvd");
    RecentDocuments::add(makeFile("a.tvd"));
    RecentDocuments::add(gone);
    RecentDocuments::add(makeFile("c.tvd"));
    QVERIFY(QFile::remove(gone));
    RecentItemsMenuItem *entry = RecentDocuments::entries().at(1);
    // For a vanished file Event_Action returns false, shows one message, never calls the open
    // command, and drops the entry from menu and list.
    QVERIFY(!entry->Event_Action());
    QCOMPARE(m_prompts->messages(),
             QStringList{"The file no longer exists\r\rThe file no longer exists and will "
                         "be removed from the menu"});
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(entryCaptions(), (QStringList{"c.tvd", "a.tvd"}));
    QCOMPARE(listNames(), (QStringList{"c.tvd", "a.tvd"}));
}

void tst_RecentDocuments::vanishedEntryRemovesItsName()
{
    // Documents of one name in other folders, as the preferences may list them: every one of that name
    // goes, letter case ignored, from the menu and the list alike.
    const QString first = makeFile("one/same.tvd");
    const QString other = makeFile("other.tvd");
    const QString second = makeFile("two/SAME.TVD");
    const QStringList files{first, other, second};
    // The list is written the way the preferences hold it: a count under UboundRecentItems and one
    // encoded text per recentItemN key.
    QVERIFY(XMLPreferences::SetPrefInteger("UboundRecentItems", int(files.size())).ok());
    for (int i = 0; i < files.size(); ++i)
        QVERIFY(XMLPreferences::SetPrefString(
                    QStringLiteral("recentItem%1").arg(i),
                    RecentDocuments::preferenceText(files.at(i), RecentDocuments::desktopFolder()))
                    .ok());
    QVERIFY(RecentDocuments::load());
    QCOMPARE(Globals::recentOpenedItems, (QList<QString>{first, other, second}));
    QVERIFY(QFile::remove(second));
    // Index 2 is two/SAME.TVD, since load keeps the stored order; its vanishing removes
    // one/same.tvd too, leaving only other.tvd.
    QVERIFY(!RecentDocuments::entries().at(2)->Event_Action());
    QCOMPARE(Globals::recentOpenedItems, QList<QString>{other});
    QCOMPARE(RecentDocuments::entries().size(), 1);
    QCOMPARE(RecentDocuments::entries().first()->file(), other);
}

void tst_RecentDocuments::clearMenu()
{
    for (const char *name : {"a.tvd", "b.tvd", "c.tvd"})
        RecentDocuments::add(makeFile(QLatin1String(name)));
    RecentDocuments::clear();
    QCOMPARE(RecentDocuments::itemCount(), 2);
    QVERIFY(Globals::recentOpenedItems.isEmpty());
    QCOMPARE(FileOpenRecentMenu()->actions().last()->objectName(), QStringLiteral("OpenRecentClearMenu"));
    m_router->refresh();
    RecentDocuments::enableMenu();
    QVERIFY(!FileOpenRecent()->isEnabled());
}

void tst_RecentDocuments::savedLocationRelativeToAnAbsentDesktop()
{
    // The desktop folder has a path but does not exist in the test's environment.
    const QString desktop = RecentDocuments::desktopFolder();
    QVERIFY(!desktop.isEmpty());
    QVERIFY(!QFileInfo::exists(desktop));
    const QString file = makeFile("folder/puzzle.tvd");
    // The stored text is Base64 of the file's path relative to the desktop, on one line; since the
    // file lies outside the desktop it starts with "../".
    const QString stored = RecentDocuments::preferenceText(file, desktop);
    QVERIFY(!stored.contains('\n'));
    const QString relative = QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1()));
    QVERIFY2(relative.startsWith(QLatin1String("../")), qPrintable(relative));
    QCOMPARE(RecentDocuments::fromPreferenceText(stored, desktop), file);
    // Text that is not Base64, or an empty text, gives an empty path.
    QCOMPARE(RecentDocuments::fromPreferenceText("not base64 !", desktop), QString());
    QCOMPARE(RecentDocuments::fromPreferenceText(QString(), desktop), QString());
    // savedLocation and resolveLocation round-trip to the same path.
    QCOMPARE(RecentDocuments::resolveLocation(RecentDocuments::savedLocation(file)), file);
}

void tst_RecentDocuments::survivesARestart()
{
    // Added c, b, a, so a is newest; restart keeps that order and stores a count of 3.
    for (const char *name : {"c.tvd", "b.tvd", "a.tvd"})
        RecentDocuments::add(makeFile(QLatin1String(name)));
    restart();
    QCOMPARE(entryCaptions(), (QStringList{"a.tvd", "b.tvd", "c.tvd"}));
    QCOMPARE(listNames(), (QStringList{"a.tvd", "b.tvd", "c.tvd"}));
    QCOMPARE(XMLPreferences::GetPrefInteger("UboundRecentItems", 0).value, 3);
}

void tst_RecentDocuments::restartDropsVanishedAndBrokenEntries()
{
    for (const char *name : {"e.tvd", "d.tvd", "c.tvd", "b.tvd", "a.tvd"})
        RecentDocuments::add(makeFile(QLatin1String(name)));
    QVERIFY(QFile::remove(m_dir->filePath("b.tvd")));
    QVERIFY(QFile::remove(m_dir->filePath("c.tvd")));
    // load drops the two vanished files and keeps the rest in their order.
    restart();
    QCOMPARE(listNames(), (QStringList{"a.tvd", "d.tvd", "e.tvd"}));
    QCOMPARE(entryCaptions(), (QStringList{"a.tvd", "d.tvd", "e.tvd"}));

    // The next quit stores three; the keys left over from before are never read.
    RecentDocuments::store();
    // store writes a count of 3, although recentItem3 and recentItem4 from the five-entry list are
    // still in the preferences.
    QCOMPARE(XMLPreferences::GetPrefInteger("UboundRecentItems", 0).value, 3);

    // With the leftover keys removed, recentItem1 (d.tvd) made unreadable and the count set far
    // beyond the keys present, load still returns true and keeps only a.tvd and e.tvd.
    XMLPreferences::prefs->remove("recentItem3");
    XMLPreferences::prefs->remove("recentItem4");
    QVERIFY(XMLPreferences::SetPrefString("recentItem1", "%%%").ok());
    QVERIFY(XMLPreferences::SetPrefInteger("UboundRecentItems", 2000000000).ok());
    QVERIFY(RecentDocuments::load());
    QCOMPARE(listNames(), (QStringList{"a.tvd", "e.tvd"}));
}

void tst_RecentDocuments::clearedListStaysClearedAfterARestart()
{
    // A cleared list stores as empty and loads back empty.
    RecentDocuments::add(makeFile("a.tvd"));
    RecentDocuments::clear();
    restart();
    QCOMPARE(RecentDocuments::itemCount(), 2);
    QVERIFY(Globals::recentOpenedItems.isEmpty());
}

QTEST_MAIN(tst_RecentDocuments)
#include "tst_recent_documents.moc"

/*
 * Tests the support-folder backup and restore code: how backups are named, how folder trees are
 * copied and deleted, and the full backup and restore flows with their refusals and error
 * messages. Before each test, init clears both temporary folders and rebuilds a small sample
 * support folder. A test then queues the folder paths and button answers that the scripted prompts
 * will hand out, and calls do_backup or do_restore. Afterwards it checks the prompts that were
 * recorded and compares sorted snapshots of the folder trees taken with tree(). Some tests also
 * swap in a write function to step into each write, and must reset it to nullptr before they end.
 */
#include "ClueLibraryHolder.h"
#include "ClueLibrarySaver.h"
#include "FullDisk.h"
#include "TestFiles.h"
#include "framework/ScriptedPrompts.h"
#include "shell/SupportBackup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every item under the folder, links not followed: "d name", "f name = content", "l name -> target".
QStringList tree(const QString &folder)
{
    // Each line names the entry relative to the folder and says what kind it is. For a link, that
    // is its raw target; for a file, its content. Two trees are then equal only if names, kinds,
    // link targets and contents all match.
    QStringList items;
    // Hidden and System are included so that dot-files, dangling links and named pipes show up in
    // the listing and are not passed over unseen.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = base.relativeFilePath(path);
        // A link is checked first because isDir follows links. Without that, a link to a folder
        // would be listed as a folder.
        if (info.isSymLink())
            items << QStringLiteral("l %1 -> %2")
                         .arg(name, QFile::decodeName(QByteArray::fromStdString(
                                        std::filesystem::read_symlink(QFile::encodeName(path).toStdString())
                                            .string())));
        else if (info.isDir())
            items << QStringLiteral("d ") + name;
        else
            items << QStringLiteral("f %1 = %2")
                         .arg(name, QString::fromUtf8(TestFiles::readFile(path).value_or("<unreadable>")));
    }
    // The listing is sorted so that comparisons do not depend on the order in which the iterator
    // visits entries.
    items.sort();
    return items;
}

// A clue file holding the word's clue; an empty one without a word.
QByteArray clueFile(const QByteArray &word = QByteArray(), const QByteArray &clue = QByteArray())
{
    // The word and clue go in unescaped, so callers pass plain text.
    return word.isEmpty() ? QByteArray("<plist version=\"1.0\"><dict/></plist>\n")
                          : "<plist version=\"1.0\"><dict><key>" + word + "</key><string>" + clue +
                                "</string></dict></plist>\n";
}

// The texts of the message boxes shown, in order.
QStringList messageBoxes(const ScriptedPrompts &prompts)
{
    // Only entries of kind "message" are kept, so beeps, folder dialogs and caution questions are
    // left out of the returned texts.
    QStringList texts;
    for (const auto &shown : prompts.shown)
        if (shown.kind == QLatin1String("message"))
            texts << shown.message;
    return texts;
}

} // namespace

// QTest runs each private slot in turn on a single instance. It calls init before each slot and
// cleanup after it. Each _data slot supplies the rows for the slot of the same name.
class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void backupName_data();
    void backupName();

    void copyKeepsTheTree();
    void copyDoesNotFollowLinks();
    void copyRefusesItselfAndExistingTargets();
    void copyFailureRemovesThePartialCopy();
    void deleteRemovesEverythingButLinkTargets();

    void offer_data();
    void offer();

    void backupOfAMissingSupportFolder();
    void backupCancelled();
    void backupMakesADatedCopy();
    void twoBackupsSideBySide();
    void backupNeverOverwritesTheSameSecond();
    void backupRefusesDestinations_data();
    void backupRefusesDestinations();
    void backupReportsCopyErrors();
    void aSaveDuringTheBackupWaitsForIt();
    void aLockKeptByAnotherProgramEndsTheBackup_data();
    void aLockKeptByAnotherProgramEndsTheBackup();

    void linkedFoldersAreCopiedWhole();
    void restoreRoundTrip();
    void restoreWithoutSupportFolder();
    void restoreCancelled();
    void restoreRefusesSources_data();
    void restoreRefusesSources();
    void restoreNeedsTheMainDictionary();
    void restoreRefusesALinkedMainDictionary_data();
    void restoreRefusesALinkedMainDictionary();
    void restoreLeavesOutLinksLeadingOutside();
    void restoreCopyFailureKeepsTheOldFolder();
    void fullDiskIsReportedAsSuch_data();
    void fullDiskIsReportedAsSuch();

private:
    // The support folder sits directly inside the temporary application-data folder. Tests may
    // delete it, move it or replace it with a link.
    QString support() const { return m_appData.filePath(QStringLiteral("Tavelin Support")); }
    void makeSupport();

    // This is the fake prompt object installed by init. Its paths queue answers folder dialogs,
    // its answers queue answers button prompts, and its shown list records every prompt in order.
    ScriptedPrompts *m_prompts = nullptr;
    // This folder stands in for the application-data folder. It lives for the whole run, so init,
    // not the constructor, resets its support folder.
    QTemporaryDir m_appData;
    // This is a second temporary folder outside the application-data folder, used for backups,
    // links and outside files. init empties it before each test.
    QTemporaryDir m_outside;
};

// Both temporary folders persist between tests, so each test starts by removing whatever the
// previous one left behind. That can include a link in place of the support folder, locked folders
// or pipes.
void TestBackup::init()
{
    // A fresh scripted prompt object per test means queued paths or answers that one test did not
    // use cannot leak into the next.
    m_prompts = ScriptedPrompts::install();
    // deleteRecursively succeeds on a path that does not exist, so this also works after a test
    // that removed the support folder.
    QVERIFY(SupportBackup::deleteRecursively(support()));
    for (const QString &name :
         QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        QVERIFY(SupportBackup::deleteRecursively(m_outside.filePath(name)));
    makeSupport();
}

void TestBackup::cleanup()
{
    // This uninstalls the scripted prompts after each test, so nothing outside a test sees them.
    Prompts::install(nullptr);
}

void TestBackup::makeSupport()
{
    // The sample files use carriage-return line ends. They hold 13, 8 and 8 bytes, which
    // fullDiskIsReportedAsSuch relies on to choose its byte limits.
    QVERIFY(TestFiles::writeFile(support() + QStringLiteral("/dictionaries/full_dict"), "apple\rbanana\r"));
    QVERIFY(TestFiles::writeFile(support() + QStringLiteral("/themes/Pets_dict.thm"), "cat\rdog\r"));
    QVERIFY(TestFiles::writeFile(support() + QStringLiteral("/clues/clues1.plist"), "<plist/>"));
    // The two empty folders, one nested two levels deep, check that a copy keeps folders that hold
    // no files.
    QDir().mkpath(support() + QStringLiteral("/templates"));
    QDir().mkpath(support() + QStringLiteral("/themes/empty/deeper"));
}

void TestBackup::backupName_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("name");
    // No field is zero-padded: 7 January 2009 at 09:05:03 gives day 7, month Jan, year 2009, then
    // 9-5-3.
    QTest::newRow("single-digit fields")
        << QDateTime(QDate(2009, 1, 7), QTime(9, 5, 3)) << "Tavelin Support_7-Jan-2009_9-5-3";
    QTest::newRow("December at midnight")
        << QDateTime(QDate(2010, 12, 31), QTime(0, 0, 0)) << "Tavelin Support_31-Dec-2010_0-0-0";
    QTest::newRow("last second of a day")
        << QDateTime(QDate(2024, 6, 10), QTime(23, 59, 59)) << "Tavelin Support_10-Jun-2024_23-59-59";
    QTest::newRow("every month name")
        << QDateTime(QDate(2011, 9, 1), QTime(12, 30, 0)) << "Tavelin Support_1-Sep-2011_12-30-0";
}

void TestBackup::backupName()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, name);
    // The prefix passed in is used as it stands, followed by an underscore.
    QCOMPARE(SupportBackup::backupName(QStringLiteral("Tavelin Support"), when), name);
    const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // This loop checks each of the twelve month abbreviations, using day 2 of year 2000 so the
    // expected "_2-Mon-2000_" fragment cannot match anything else in the name.
    for (int m = 1; m <= 12; ++m)
        QVERIFY(SupportBackup::backupName(QStringLiteral("S"), QDateTime(QDate(2000, m, 2), QTime(1, 2, 3)))
                    .contains(QStringLiteral("_2-") + months[m - 1] + QStringLiteral("-2000_")));
}

void TestBackup::copyKeepsTheTree()
{
    const QString target = m_outside.filePath(QStringLiteral("copy"));
    QString error;
    // The error text is only filled on failure. QVERIFY2 prints it so that a failed copy shows the
    // reason.
    QVERIFY2(SupportBackup::copyTree(support(), target, &error), qPrintable(error));
    QCOMPARE(tree(target), tree(support()));
    // The plain tree comparison would also pass if both sides lacked the empty folder, so the
    // nested empty folder is checked for by name.
    QVERIFY(tree(target).contains(QStringLiteral("d themes/empty/deeper")));
}

void TestBackup::copyDoesNotFollowLinks()
{
    QVERIFY(TestFiles::writeFile(m_outside.filePath(QStringLiteral("elsewhere/secret")), "outside"));
    QVERIFY(
        QFile::link(m_outside.filePath(QStringLiteral("elsewhere")), support() + QStringLiteral("/link")));
    // A link back up into the folder would make a following copy loop for ever.
    QVERIFY(QFile::link(QStringLiteral(".."), support() + QStringLiteral("/themes/loop")));
    // The target sits outside the support folder so the copy is allowed.
    const QString target = m_outside.filePath(QStringLiteral("copy"));
    QString error;
    QVERIFY2(SupportBackup::copyTree(support(), target, &error), qPrintable(error));
    // The copy holds a link, not a folder with the secret file inside, so the outside folder was
    // not followed.
    QVERIFY(QFileInfo(target + QStringLiteral("/link")).isSymLink());
    // The link target compares equal as an absolute path, so the copied link leads to the same
    // place as the original.
    QCOMPARE(QFileInfo(target + QStringLiteral("/link")).symLinkTarget(), m_outside.filePath("elsewhere"));
    QVERIFY(QFileInfo(target + QStringLiteral("/themes/loop")).isSymLink());
    // The tree listing shows link targets and never descends into links, so this also proves the
    // loop link was copied as a link.
    QCOMPARE(tree(target), tree(support()));
}

void TestBackup::copyRefusesItselfAndExistingTargets()
{
    QString error;
    // A target inside the source is refused before anything is created. The next check shows no
    // partial copy was started there.
    QVERIFY(!SupportBackup::copyTree(support(), support() + QStringLiteral("/templates/copy"), &error));
    QVERIFY(error.contains(QStringLiteral("into itself")));
    QVERIFY(!QFileInfo::exists(support() + QStringLiteral("/templates/copy")));

    const QString existing = m_outside.filePath(QStringLiteral("existing"));
    // The target folder already exists with a file of its own. copyTree must refuse rather than
    // merge into it.
    QVERIFY(TestFiles::writeFile(existing + QStringLiteral("/mine"), "keep"));
    QVERIFY(!SupportBackup::copyTree(support(), existing, &error));
    QVERIFY(error.contains(QStringLiteral("already exists")));
    // The existing folder still holds only its own file, unchanged, so nothing was copied into it.
    QCOMPARE(tree(existing), QStringList{"f mine = keep"});
}

void TestBackup::copyFailureRemovesThePartialCopy()
{
    // A named pipe is neither file, folder nor link, so the copy stops there.
    QVERIFY(::mkfifo(QFile::encodeName(support() + QStringLiteral("/themes/pipe")).constData(), 0600) == 0);
    // The pipe is made before the copy, so copyTree meets it partway and must roll back what it
    // had already written.
    const QString target = m_outside.filePath(QStringLiteral("copy"));
    QString error;
    QVERIFY(!SupportBackup::copyTree(support(), target, &error));
    // The error names the entry that could not be copied.
    QVERIFY2(error.contains(QStringLiteral("pipe")), qPrintable(error));
    // The target is gone entirely, not left half-filled.
    QVERIFY(!QFileInfo::exists(target));
}

void TestBackup::deleteRemovesEverythingButLinkTargets()
{
    // This file sits outside the support folder and is reached only through the link made next.
    QVERIFY(TestFiles::writeFile(m_outside.filePath(QStringLiteral("target/kept")), "kept"));
    QVERIFY(QFile::link(m_outside.filePath(QStringLiteral("target")), support() + QStringLiteral("/link")));
    const QString locked = support() + QStringLiteral("/themes/locked");
    QVERIFY(TestFiles::writeFile(locked + QStringLiteral("/inside"), "x"));
    // The folder keeps read and search permission but loses write permission, so its entries
    // cannot be unlinked unless permissions are changed. deleteRecursively is expected to succeed
    // anyway.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString error;
    QVERIFY2(SupportBackup::deleteRecursively(support(), &error), qPrintable(error));
    QVERIFY(!QFileInfo::exists(support()));
    // Removing the link must not remove what it leads to.
    QCOMPARE(TestFiles::readFile(m_outside.filePath(QStringLiteral("target/kept"))), QByteArray("kept"));
    QVERIFY(SupportBackup::deleteRecursively(support())); // nothing there is no failure
}

void TestBackup::offer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("backup");
    // The answer is stored as an int so it fits a test column. The Action answer, the "Backup"
    // button, must make want_to_backup return true.
    QTest::newRow("Backup") << int(Prompts::Answer::Action) << true;
    // The row name and expected button text keep the leading space exactly as the button label has
    // it.
    QTest::newRow(" Dont Backup") << int(Prompts::Answer::Cancel) << false;
}

void TestBackup::offer()
{
    QFETCH(int, answer);
    QFETCH(bool, backup);
    m_prompts->answers.enqueue(Prompts::Answer(answer));
    QCOMPARE(SupportBackup::want_to_backup(nullptr), backup);
    // Exactly one prompt is shown, so want_to_backup asks once and shows nothing else.
    QCOMPARE(m_prompts->shown.size(), 1);
    const auto &shown = m_prompts->shown[0];
    QCOMPARE(shown.kind, QStringLiteral("caution"));
    QCOMPARE(shown.message, QStringLiteral("Do you want to backup the files before editing?"));
    QCOMPARE(
        shown.explanation,
        QStringLiteral("You should always backup the dictionaries and clues before editing them.\r\rIn the "
                       "event of loss of these essential files you will then be able to restore them via "
                       "the 'Restore a Backup' menu item"));
    QCOMPARE(shown.icon, int(Prompts::CautionIcon));
    // The button order matters: the first button carries the Action answer and the second carries
    // Cancel.
    QCOMPARE(shown.buttons, (QStringList{"Backup", " Dont Backup"}));
}

void TestBackup::backupOfAMissingSupportFolder()
{
    // The support folder is removed so do_backup meets a missing folder.
    QVERIFY(SupportBackup::deleteRecursively(support()));
    // A destination is queued but must go unused. If the folder dialog were wrongly shown, it
    // would take this path and copy into the outside folder, which the last check would catch.
    m_prompts->paths.enqueue(m_outside.path());
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime::currentDateTime());
    // There are two prompts, a beep and then the message, so the folder dialog was never shown.
    QCOMPARE(m_prompts->shown.size(), 2);
    QCOMPARE(m_prompts->shown[0].kind, QStringLiteral("beep"));
    // The expected message is matched exactly, including the double space before "folder" and the
    // application-data path filled into it.
    QCOMPARE(
        m_prompts->shown[1].message,
        QStringLiteral("The Crossword support folder appears to be missing\r\rThe  folder called "
                       "'Tavelin Support' should be in the folder '%1'. It does not, however, appear to be "
                       "there. Please rectify this and try to backup again")
            .arg(m_appData.path()));
    QVERIFY(QDir(m_outside.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestBackup::backupCancelled()
{
    // No path is queued, so the scripted folder dialog returns nothing. The tests treat that as
    // the user cancelling.
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime::currentDateTime());
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].kind, QStringLiteral("folder"));
    QCOMPARE(m_prompts->shown[0].message,
             QStringLiteral("Select a folder in which to save the backup files"));
    QCOMPARE(m_prompts->shown[0].buttons, QStringList{QStringLiteral("Select")});
    // A cancelled choice writes nothing into the outside folder.
    QVERIFY(QDir(m_outside.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestBackup::backupMakesADatedCopy()
{
    // This snapshot is taken before the backup so it can be checked against both the copy and the
    // untouched source.
    const QStringList before = tree(support());
    m_prompts->paths.enqueue(m_outside.path());
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime(QDate(2009, 1, 7), QTime(9, 5, 3)));
    // messageBoxes leaves out the folder dialog, so the success message is the only message shown.
    QCOMPARE(messageBoxes(*m_prompts), QStringList{"The backup was successful"});
    // The backup folder is named by backupName from the given time, not from the clock. A fixed
    // time keeps the expected name steady.
    QCOMPARE(QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Tavelin Support_7-Jan-2009_9-5-3"});
    QCOMPARE(tree(m_outside.filePath(QStringLiteral("Tavelin Support_7-Jan-2009_9-5-3"))), before);
    QCOMPARE(tree(support()), before);
}

void TestBackup::twoBackupsSideBySide()
{
    // One path is queued for each of the two do_backup calls, since each call shows its own folder
    // dialog.
    m_prompts->paths.enqueue(m_outside.path());
    m_prompts->paths.enqueue(m_outside.path());
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime(QDate(2010, 12, 31), QTime(0, 0, 0)));
    // This file is added between the two backups. It must appear only in the second, which shows
    // each backup is a snapshot taken at its own time.
    QVERIFY(TestFiles::writeFile(support() + QStringLiteral("/themes/Birds_dict.thm"), "owl\r"));
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime(QDate(2010, 12, 31), QTime(0, 0, 1)));
    QCOMPARE(messageBoxes(*m_prompts),
             (QStringList{"The backup was successful", "The backup was successful"}));
    // One second apart gives the two distinct names 0-0-0 and 0-0-1, and the folders sit side by
    // side.
    QCOMPARE(QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"Tavelin Support_31-Dec-2010_0-0-0", "Tavelin Support_31-Dec-2010_0-0-1"}));
    QVERIFY(
        !QFileInfo::exists(m_outside.filePath("Tavelin Support_31-Dec-2010_0-0-0/themes/Birds_dict.thm")));
    QVERIFY(QFileInfo::exists(m_outside.filePath("Tavelin Support_31-Dec-2010_0-0-1/themes/Birds_dict.thm")));
}

void TestBackup::backupNeverOverwritesTheSameSecond()
{
    const QDateTime when(QDate(2012, 3, 4), QTime(5, 6, 7));
    // The name is worked out the same way do_backup will, so the test can reach into the first
    // backup.
    const QString name = SupportBackup::backupName(QStringLiteral("Tavelin Support"), when);
    m_prompts->paths.enqueue(m_outside.path());
    m_prompts->paths.enqueue(m_outside.path());
    SupportBackup::do_backup(nullptr, m_appData.path(), when);
    // The marker goes into the first backup. If the second backup replaced or merged into the
    // folder, the marker would change or extra entries would appear.
    QVERIFY(TestFiles::writeFile(m_outside.filePath(name + QStringLiteral("/marker")), "first"));
    SupportBackup::do_backup(nullptr, m_appData.path(), when);
    // The second backup is refused with a message naming the existing folder. No success message
    // is shown for it.
    QCOMPARE(messageBoxes(*m_prompts),
             (QStringList{"The backup was successful",
                          "A backup made in the same second is already there\r\rThe chosen folder already "
                          "holds 'Tavelin Support_4-Mar-2012_5-6-7'. It has been left as it was; please try "
                          "again in a moment."}));
    QCOMPARE(TestFiles::readFile(m_outside.filePath(name + QStringLiteral("/marker"))), QByteArray("first"));
    // Only the first backup exists, so no second folder under another name was created as a way
    // around the clash.
    QCOMPARE(QDir(m_outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{name});
}

void TestBackup::backupRefusesDestinations_data()
{
    QTest::addColumn<QString>("destination"); // relative to the application-data folder
    // An empty entry resolves to the application-data folder itself. A backup there would land
    // next to the support folder.
    QTest::newRow("application-data folder") << "";
    QTest::newRow("support folder") << "Tavelin Support";
    QTest::newRow("inside the support folder") << "Tavelin Support/templates";
}

void TestBackup::backupRefusesDestinations()
{
    QFETCH(QString, destination);
    const QStringList before = tree(m_appData.path());
    // The relative entry is joined to the application-data path to form the folder the scripted
    // dialog returns.
    m_prompts->paths.enqueue(QDir(m_appData.path()).filePath(destination));
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime(QDate(2009, 1, 7), QTime(9, 5, 3)));
    QCOMPARE(messageBoxes(*m_prompts),
             QStringList{QStringLiteral(
                 "The backup cannot be saved in that folder\r\rPlease choose a folder that is neither the "
                 "folder holding 'Tavelin Support' nor a folder inside 'Tavelin Support'.")});
    // The whole application-data tree is unchanged, so no copy was started in any of the three
    // places.
    QCOMPARE(tree(m_appData.path()), before);
}

void TestBackup::backupReportsCopyErrors()
{
    // A pipe in the clues folder makes the copy fail partway, after some files may already have
    // been written.
    QVERIFY(::mkfifo(QFile::encodeName(support() + QStringLiteral("/clues/pipe")).constData(), 0600) == 0);
    m_prompts->paths.enqueue(m_outside.path());
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime(QDate(2009, 1, 7), QTime(9, 5, 3)));
    // The two prompts are the folder dialog and the error message.
    QCOMPARE(m_prompts->shown.size(), 2);
    const QString message = m_prompts->shown[1].message;
    // Only the start of the message is fixed. What follows, after the opening quote, is not
    // checked here.
    QVERIFY2(message.startsWith(
                 QStringLiteral("There was a problem while trying to backup\r\rPlease try again. If "
                                "the problem persists then please contact '")),
             qPrintable(message));
    // The message names the entry that stopped the copy.
    QVERIFY(message.contains(QStringLiteral("clues/pipe")));
    // The error takes the place of the success message rather than coming before it.
    QVERIFY(!messageBoxes(*m_prompts).contains(QStringLiteral("The backup was successful")));
    // Nothing half-copied is left behind.
    QVERIFY(QDir(m_outside.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The backup holds the clue library of one save: another program's save that comes while the clue
// files are copied waits until the copy is done, and then goes through.
void TestBackup::aSaveDuringTheBackupWaitsForIt()
{
    // Four clue slots are written. The first three hold different clues for "owl" and the fourth
    // is empty, so a save that mixed into the copy would show up as a changed slot.
    const QString clues = support() + QStringLiteral("/clues");
    const QList<QByteArray> before{clueFile("owl", "Hooter"), clueFile("owl", "Night bird"),
                                   clueFile("owl", "Wise one"), clueFile()};
    for (int slot = 1; slot <= 4; ++slot)
        QVERIFY(
            TestFiles::writeFile(clues + QStringLiteral("/clues%1.plist").arg(slot), before.at(slot - 1)));
    // The saver stands for the other program that saves the clue library.
    ClueLibrarySaver saver;
    // The write function is called for each write do_backup makes. It looks up the file behind the
    // descriptor through /proc/self/fd. When the file's name starts with "clues", it starts or
    // waits on the other program's save and then does the real write.
    SupportBackup::setWriteFunction([&saver, clues](int fd, const void *data, size_t size) {
        // The descriptor's link in /proc/self/fd gives the path of the file being written.
        const QString written = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
        if (QFileInfo(written).fileName().startsWith(QLatin1String("clues")))
            saver.saveOrWait(clues, QStringLiteral("owl"), {QStringLiteral("Barn bird")});
        // The real write is done after the save request, and its result is returned so the copy
        // behaves normally.
        return ::write(fd, data, size);
    });
    m_prompts->paths.enqueue(m_outside.path());
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime(QDate(2011, 2, 3), QTime(4, 5, 6)));
    // The hook is cleared before checking the saver, so finish() and any later writes use the
    // plain write call.
    SupportBackup::setWriteFunction(nullptr);
    // finish() must report success. Its problem text is printed if the other program's save
    // failed.
    QVERIFY2(saver.finish(), qPrintable(saver.problem()));
    QCOMPARE(messageBoxes(*m_prompts), QStringList{"The backup was successful"});

    // The copy must hold all four slots exactly as they were before the save. None of the "Barn
    // bird" save reached it.
    const QString copy = m_outside.filePath(QStringLiteral("Tavelin Support_3-Feb-2011_4-5-6/clues"));
    for (int slot = 1; slot <= 4; ++slot)
        QCOMPARE(TestFiles::readFile(copy + QStringLiteral("/clues%1.plist").arg(slot)),
                 std::optional<QByteArray>(before.at(slot - 1)));
    // The other program's save is the live library now.
    QVERIFY(TestFiles::readFile(clues + QStringLiteral("/clues1.plist")).value_or("").contains("Barn bird"));
    // The fallback value_or("owl") makes a missing or unreadable clues2.plist fail this check. The
    // file must exist and no longer hold the word.
    QVERIFY(!TestFiles::readFile(clues + QStringLiteral("/clues2.plist")).value_or("owl").contains("owl"));
}

void TestBackup::aLockKeptByAnotherProgramEndsTheBackup_data()
{
    // With exclusive set, the other program holds the lock as if writing. Otherwise it holds a
    // shared lock, as a reader does.
    QTest::addColumn<bool>("exclusive"); // the other program's lock
    QTest::addColumn<bool>("refused");

    // Only the exclusive lock must refuse the backup. A shared lock must let it copy as usual.
    QTest::newRow("another program saving") << true << true;
    QTest::newRow("another program reading") << false << false;
}

// Another program keeps the clue folder's lock and is stopped: a backup that the lock keeps out tries
// for it a short while, then ends with its message, naming the clue folder and why, and copies nothing.
// Beside another program's read it copies as ever. Once the other program has let go, the backup goes
// through.
void TestBackup::aLockKeptByAnotherProgramEndsTheBackup()
{
    // The two columns always match in the rows given, but the test reads both, so they can be set
    // apart in a future row.
    QFETCH(bool, exclusive);
    QFETCH(bool, refused);
    const QString clues = support() + QStringLiteral("/clues");
    const QStringList before = tree(support());
    ClueLibraryHolder holder;
    // hold must succeed, or the rest of the test would not be testing a lock held by someone else.
    QVERIFY2(
        holder.hold(clues, exclusive ? ClueLibraryHolder::Mode::Exclusive : ClueLibraryHolder::Mode::Shared),
        qPrintable(holder.problem()));
    // A backup that waited for the other program would wait for ever: a watchdog lets it go.
    holder.releaseAfter(20);
    m_prompts->paths.enqueue(m_outside.path());
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime(QDate(2012, 3, 4), QTime(5, 6, 7)));
    // If the watchdog had to release the lock, do_backup only finished because the lock went away,
    // so it waited rather than giving up.
    QVERIFY2(!holder.releasedByWatchdog(), "the backup waited until the other program let go");
    const QString backup = m_outside.filePath(QStringLiteral("Tavelin Support_4-Mar-2012_5-6-7"));
    if (refused) {
        // The expected text is built with backupProblemMessage from the clue folder's canonical
        // path, so the check follows that function's wording and the resolved path the backup
        // reports.
        QCOMPARE(messageBoxes(*m_prompts),
                 QStringList{SupportBackup::backupProblemMessage(
                     QFileInfo(clues).canonicalFilePath() +
                     QStringLiteral(": another program is using the clue library"))});
        // A refused backup copies nothing into the outside folder.
        QVERIFY(QDir(m_outside.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    } else {
        QCOMPARE(messageBoxes(*m_prompts), QStringList{"The backup was successful"});
        QCOMPARE(tree(backup), before);
    }
    // The live support folder is unchanged either way.
    QCOMPARE(tree(support()), before);

    // After release, the retry below must succeed.
    holder.release();
    // In the shared case the backup already exists under this second's name. A retry would meet
    // the same-second refusal, so the test ends here.
    if (!refused)
        return;
    // Old prompts are cleared so the check below sees only the retry's messages.
    m_prompts->shown.clear();
    m_prompts->paths.enqueue(m_outside.path());
    // The same time is used as before. That works only because the refused attempt left no folder
    // of that name.
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime(QDate(2012, 3, 4), QTime(5, 6, 7)));
    QCOMPARE(messageBoxes(*m_prompts), QStringList{"The backup was successful"});
    QCOMPARE(tree(backup), before);
}

void TestBackup::linkedFoldersAreCopiedWhole()
{
    // A support folder kept elsewhere behind a link is backed up with its contents.
    const QString real = m_outside.filePath(QStringLiteral("real support"));
    // The support folder is moved out, and a link of the same name leads to it. do_backup then
    // reaches the folder only through the link.
    QVERIFY(QDir().rename(support(), real));
    QVERIFY(QFile::link(real, support()));
    // The snapshot is taken from the real folder, because tree() lists a link as one entry without
    // descending into it.
    const QStringList contents = tree(real);
    const QString backups = m_outside.filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(backups));
    m_prompts->paths.enqueue(backups);
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime(QDate(2009, 1, 7), QTime(9, 5, 3)));
    const QString backup = backups + QStringLiteral("/Tavelin Support_7-Jan-2009_9-5-3");
    // The backup is a real folder whose tree equals the linked folder's contents, not a copy of
    // the link.
    QVERIFY(!QFileInfo(backup).isSymLink());
    QCOMPARE(tree(backup), contents);

    // A backup chosen through a link becomes a folder of its own, not a link to the backup.
    const QString linkToBackup = m_outside.filePath(QStringLiteral("latest"));
    // The restore source is chosen through a link to the backup. The restore must copy the
    // backup's contents, not place a link.
    QVERIFY(QFile::link(backup, linkToBackup));
    m_prompts->paths.enqueue(linkToBackup);
    // Action answers the restore confirmation with "Restore".
    m_prompts->answers.enqueue(Prompts::Answer::Action);
    SupportBackup::do_restore(nullptr, m_appData.path());
    QCOMPARE(messageBoxes(*m_prompts).last(), QStringLiteral("The files were successfully restored"));
    // The link that stood in for the support folder is replaced by a real folder.
    QVERIFY(!QFileInfo(support()).isSymLink());
    QVERIFY(QFileInfo(support()).isDir());
    QCOMPARE(tree(support()), contents);
    QCOMPARE(tree(real), contents); // the old folder's link went, not what it led to
}

void TestBackup::restoreRoundTrip()
{
    const QStringList backedUp = tree(support());
    m_prompts->paths.enqueue(m_outside.path());
    SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime(QDate(2009, 1, 7), QTime(9, 5, 3)));
    const QString backup = m_outside.filePath(QStringLiteral("Tavelin Support_7-Jan-2009_9-5-3"));

    // Changing a file and adding a new one after the backup lets the restore show that it replaces
    // the folder rather than merging into it. New_dict.thm must disappear.
    QVERIFY(TestFiles::writeFile(support() + QStringLiteral("/dictionaries/full_dict"), "changed\r"));
    QVERIFY(TestFiles::writeFile(support() + QStringLiteral("/themes/New_dict.thm"), "new\r"));
    m_prompts->shown.clear();
    m_prompts->paths.enqueue(backup);
    m_prompts->answers.enqueue(Prompts::Answer::Action);
    SupportBackup::do_restore(nullptr, m_appData.path());

    // The three prompts are the folder dialog, the caution confirmation and the success message,
    // in that order.
    QCOMPARE(m_prompts->shown.size(), 3);
    QCOMPARE(m_prompts->shown[0].kind, QStringLiteral("folder"));
    QCOMPARE(m_prompts->shown[0].message, QStringLiteral("Select the backup to restore"));
    QCOMPARE(m_prompts->shown[0].buttons, QStringList{QStringLiteral("Select Folder")});
    QCOMPARE(m_prompts->shown[1].kind, QStringLiteral("caution"));
    QCOMPARE(m_prompts->shown[1].message,
             QStringLiteral("Do you want to replace the support files with this backup?"));
    QCOMPARE(m_prompts->shown[1].buttons, (QStringList{"Restore", "Cancel"}));
    QCOMPARE(m_prompts->shown[2].message, QStringLiteral("The files were successfully restored"));
    // The support folder matches the backup exactly, with the added file gone and the changed file
    // reverted.
    QCOMPARE(tree(support()), backedUp);
    QCOMPARE(tree(backup), backedUp); // the backup itself is untouched
    // Only the support folder is left in the application-data folder: no copies, no old folder.
    QCOMPARE(QDir(m_appData.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Tavelin Support"});
}

void TestBackup::restoreWithoutSupportFolder()
{
    // The backup folder's own name plays no part. The restored folder is named "Tavelin Support"
    // whatever the source is called.
    const QString backup = m_outside.filePath(QStringLiteral("tavelin support"));
    QString error;
    QVERIFY(SupportBackup::copyTree(support(), backup, &error));
    const QStringList expected = tree(support());
    // The support folder is removed, so the restore must also work with no old folder to replace.
    QVERIFY(SupportBackup::deleteRecursively(support()));
    m_prompts->paths.enqueue(backup);
    m_prompts->answers.enqueue(Prompts::Answer::Action);
    SupportBackup::do_restore(nullptr, m_appData.path());
    // last() is used because only the final message matters here.
    QCOMPARE(messageBoxes(*m_prompts).last(), QStringLiteral("The files were successfully restored"));
    QCOMPARE(tree(support()), expected);
    QCOMPARE(QDir(m_appData.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"Tavelin Support"});
}

void TestBackup::restoreCancelled()
{
    // The snapshot covers the whole application-data folder, including the support folder, for the
    // final check.
    const QStringList before = tree(m_appData.path());
    // With nothing queued, the folder dialog returns no path. Only that dialog is recorded, and
    // do_restore stops.
    SupportBackup::do_restore(nullptr, m_appData.path()); // folder dialog cancelled
    QCOMPARE(m_prompts->shown.size(), 1);

    QString error;
    // A copy of the support folder serves as a valid backup for the second attempt.
    QVERIFY(SupportBackup::copyTree(support(), m_outside.filePath(QStringLiteral("b")), &error));
    m_prompts->shown.clear();
    m_prompts->paths.enqueue(m_outside.filePath(QStringLiteral("b")));
    // Cancel answers the caution prompt, so the restore stops after confirmation is refused.
    m_prompts->answers.enqueue(Prompts::Answer::Cancel);
    SupportBackup::do_restore(nullptr, m_appData.path());
    // There are two prompts, the folder dialog and the caution. No message follows a cancel.
    QCOMPARE(m_prompts->shown.size(), 2);
    QCOMPARE(m_prompts->shown[1].kind, QStringLiteral("caution"));
    // After both cancelled attempts the application-data folder is unchanged. The backup "b" lies
    // outside it, so it does not affect this snapshot.
    QCOMPARE(tree(m_appData.path()), before);
}

void TestBackup::restoreRefusesSources_data()
{
    QTest::addColumn<QString>("source"); // relative to the application-data folder
    QTest::newRow("the support folder") << "Tavelin Support";
    QTest::newRow("inside the support folder") << "Tavelin Support/themes";
    // An empty entry resolves to the application-data folder, which holds the support folder.
    QTest::newRow("a folder holding it") << "";
}

void TestBackup::restoreRefusesSources()
{
    QFETCH(QString, source);
    const QStringList before = tree(m_appData.path());
    m_prompts->paths.enqueue(QDir(m_appData.path()).filePath(source));
    // An answer is queued, but the refusal comes before any confirmation, so it is never used.
    m_prompts->answers.enqueue(Prompts::Answer::Action);
    SupportBackup::do_restore(nullptr, m_appData.path());
    // Two prompts show that sources are checked before the user is asked to confirm.
    QCOMPARE(m_prompts->shown.size(), 2); // folder dialog, refusal; no confirmation
    QCOMPARE(m_prompts->shown[1].message,
             QStringLiteral("That folder cannot be restored\r\rA backup to restore must lie outside the "
                            "'Tavelin Support' folder and must not hold it. Please choose a backup folder."));
    // No source of the three is copied over the support folder.
    QCOMPARE(tree(m_appData.path()), before);
}

void TestBackup::restoreNeedsTheMainDictionary()
{
    // This folder has a dictionaries subfolder, but without full_dict. A dictionaries folder alone
    // is not enough to count as a backup.
    const QString notABackup = m_outside.filePath(QStringLiteral("photos"));
    QVERIFY(TestFiles::writeFile(notABackup + QStringLiteral("/holiday.jpg"), "jpeg"));
    QVERIFY(TestFiles::writeFile(notABackup + QStringLiteral("/dictionaries/other"), "x"));
    const QStringList before = tree(m_appData.path());
    m_prompts->paths.enqueue(notABackup);
    m_prompts->answers.enqueue(Prompts::Answer::Action);
    SupportBackup::do_restore(nullptr, m_appData.path());
    QCOMPARE(
        messageBoxes(*m_prompts).last(),
        QStringLiteral("The chosen folder is not a backup of the support files\r\rIt holds no main "
                       "dictionary 'full_dict' in a folder called 'dictionaries'. The support files have "
                       "not been changed."));
    QCOMPARE(tree(m_appData.path()), before);
}

void TestBackup::restoreRefusesALinkedMainDictionary_data()
{
    QTest::addColumn<QString>("link");   // within the backup
    QTest::addColumn<QString>("target"); // within the live support folder
    // In each row the named entry in the backup is a link to the same entry in the live support
    // folder, so the main dictionary is reached only through a link.
    QTest::newRow("dictionaries folder") << "dictionaries"
                                         << "dictionaries";
    QTest::newRow("main dictionary") << "dictionaries/full_dict"
                                     << "dictionaries/full_dict";
}

void TestBackup::restoreRefusesALinkedMainDictionary()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    const QString backup = m_outside.filePath(QStringLiteral("crafted"));
    // A real file sits in themes so the backup is not empty apart from the link.
    QVERIFY(TestFiles::writeFile(backup + QStringLiteral("/themes/Pets_dict.thm"), "cat\r"));
    // The link's parent folder is made first: the backup itself for the "dictionaries" row, or
    // backup/dictionaries for the "full_dict" row.
    QVERIFY(QDir().mkpath(QFileInfo(backup + QLatin1Char('/') + link).absolutePath()));
    QVERIFY(QFile::link(support() + QLatin1Char('/') + target, backup + QLatin1Char('/') + link));
    const QStringList before = tree(m_appData.path());
    m_prompts->paths.enqueue(backup);
    m_prompts->answers.enqueue(Prompts::Answer::Action);
    // The restore must treat a main dictionary reached through a link as missing and refuse with
    // the same message as when there is none.
    SupportBackup::do_restore(nullptr, m_appData.path());
    QCOMPARE(
        messageBoxes(*m_prompts).last(),
        QStringLiteral("The chosen folder is not a backup of the support files\r\rIt holds no main "
                       "dictionary 'full_dict' in a folder called 'dictionaries'. The support files have "
                       "not been changed."));
    QCOMPARE(tree(m_appData.path()), before);
    // The live main dictionary keeps its sample content, so the link was not used to touch it.
    QCOMPARE(TestFiles::readFile(support() + QStringLiteral("/dictionaries/full_dict")),
             QByteArray("apple\rbanana\r"));
}

void TestBackup::restoreLeavesOutLinksLeadingOutside()
{
    // This file lies outside both the backup and the support folder, and is reached only through
    // the links set up below.
    const QString victim = m_outside.filePath(QStringLiteral("elsewhere/victim.txt"));
    QVERIFY(TestFiles::writeFile(victim, "not ours\r"));
    const QString backup = m_outside.filePath(QStringLiteral("crafted"));
    // The backup has a real main dictionary, so it passes the backup check. Only its links are in
    // question.
    QVERIFY(TestFiles::writeFile(backup + QStringLiteral("/dictionaries/full_dict"), "pear\r"));
    QVERIFY(TestFiles::writeFile(backup + QStringLiteral("/themes/Pets_dict.thm"), "cat\r"));
    // A file link inside themes points at the outside file.
    QVERIFY(QFile::link(victim, backup + QStringLiteral("/themes/Outside_dict.thm")));
    // The whole clues entry is a link to the outside folder.
    QVERIFY(QFile::link(m_outside.filePath(QStringLiteral("elsewhere")), backup + QStringLiteral("/clues")));
    m_prompts->paths.enqueue(backup);
    m_prompts->answers.enqueue(Prompts::Answer::Action);
    SupportBackup::do_restore(nullptr, m_appData.path());
    // The restore goes ahead rather than being refused. It simply drops the links.
    QCOMPARE(messageBoxes(*m_prompts).last(), QStringLiteral("The files were successfully restored"));
    // Files and folders only: neither link came along, nor what they lead to.
    QCOMPARE(tree(support()), (QStringList{"d dictionaries", "d themes", "f dictionaries/full_dict = pear\r",
                                           "f themes/Pets_dict.thm = cat\r"}));
    // The outside file keeps its content.
    QCOMPARE(TestFiles::readFile(victim), QByteArray("not ours\r"));
}

void TestBackup::restoreCopyFailureKeepsTheOldFolder()
{
    const QString backup = m_outside.filePath(QStringLiteral("b"));
    QString error;
    QVERIFY(SupportBackup::copyTree(support(), backup, &error));
    // The pipe sits only in the backup, so copying from the backup fails partway.
    QVERIFY(::mkfifo(QFile::encodeName(backup + QStringLiteral("/pipe")).constData(), 0600) == 0);
    // This file is only in the live folder. If the old folder had been replaced, the before and
    // after snapshots would differ here.
    QVERIFY(TestFiles::writeFile(support() + QStringLiteral("/themes/Only_here_dict.thm"), "x"));
    const QStringList before = tree(m_appData.path());
    m_prompts->paths.enqueue(backup);
    m_prompts->answers.enqueue(Prompts::Answer::Action);
    SupportBackup::do_restore(nullptr, m_appData.path());
    const QString message = messageBoxes(*m_prompts).last();
    // The message opens with the restore failure heading, and its closing sentence confirms the
    // support files are unchanged.
    QVERIFY2(message.startsWith(QStringLiteral("The backup could not be restored\r\r")), qPrintable(message));
    QVERIFY(message.endsWith(QStringLiteral("\r\rThe support files have not been changed.")));
    // The application-data folder is as it was: the old support folder is in place and no partial
    // copy is left beside it.
    QCOMPARE(tree(m_appData.path()), before);
}

void TestBackup::fullDiskIsReportedAsSuch_data()
{
    QTest::addColumn<bool>("restore");
    // The sample files hold 13, 8, 8 and 1 bytes. A backup therefore writes 30 bytes, and a
    // restore of "b", which lacks Only_here_dict.thm, writes 29. Each room given here runs out
    // before the copy ends.
    QTest::addColumn<qint64>("room"); // bytes written before the disk is full
    QTest::newRow("backup, full at once") << false << qint64(0);
    QTest::newRow("backup, full part-way through a file") << false << qint64(9);
    QTest::newRow("restore, full at once") << true << qint64(0);
    QTest::newRow("restore, full part-way through a file") << true << qint64(9);
    QTest::newRow("restore, full after some files") << true << qint64(21);
}

// A disk that fills up during a copy is named as the reason, with the file, and nothing of the copy
// stays behind; a restore leaves the support folder as it was.
void TestBackup::fullDiskIsReportedAsSuch()
{
    QFETCH(bool, restore);
    QFETCH(qint64, room);
    const QString backup = m_outside.filePath(QStringLiteral("b"));
    QString error;
    // For a restore, the backup is made before the write function is swapped, so it is complete.
    if (restore)
        QVERIFY2(SupportBackup::copyTree(support(), backup, &error), qPrintable(error));
    // This file, only in the live folder, shows that a failed restore did not replace the old
    // folder.
    QVERIFY(TestFiles::writeFile(support() + QStringLiteral("/themes/Only_here_dict.thm"), "x"));
    // Both snapshots are taken after all setup, so the final checks expect no change at all from
    // the failed copy.
    const QStringList appData = tree(m_appData.path());
    const QStringList outside = tree(m_outside.path());
    // The FullDisk allows room bytes to be written. Its writer replaces SupportBackup's write call
    // until reset below.
    FullDisk disk(room);
    SupportBackup::setWriteFunction(disk.writer());
    m_prompts->paths.enqueue(restore ? backup : m_outside.path());
    if (restore) {
        m_prompts->answers.enqueue(Prompts::Answer::Action);
        SupportBackup::do_restore(nullptr, m_appData.path());
    } else {
        SupportBackup::do_backup(nullptr, m_appData.path(), QDateTime(QDate(2009, 1, 7), QTime(9, 5, 3)));
    }
    // The real write call is restored before the checks, so failing checks cannot leave it swapped
    // for later tests.
    SupportBackup::setWriteFunction(nullptr);
    const QString message = messageBoxes(*m_prompts).last();
    // A recorded failed file shows the limit was actually reached, so the message checks test a
    // real out-of-space case.
    QVERIFY(!disk.failedFile().isEmpty());
    // The message names the file whose write failed, followed by the system text for a full
    // device.
    QVERIFY2(message.contains(disk.failedFile() + QStringLiteral(": No space left on device")),
             qPrintable(message));
    QVERIFY2(message.startsWith(restore ? QStringLiteral("The backup could not be restored\r\r")
                                        : QStringLiteral("There was a problem while trying to backup\r\r")),
             qPrintable(message));
    // No partial copy or changed support folder is left in the application-data folder.
    QCOMPARE(tree(m_appData.path()), appData);
    // Nothing new is left in the outside folder, so a failed backup removed its partial folder.
    QCOMPARE(tree(m_outside.path()), outside);
}

// QTEST_MAIN creates the application object and runs every private slot of TestBackup. The moc
// include supplies the meta-object code that the Q_OBJECT class in this .cpp file needs.
QTEST_MAIN(TestBackup)
#include "tst_backup.moc"

// Every reader of the clue library gets the four files of one save. Another program saves the library
// (as "Clues Maintenance" does) just after the reader has read its second file; that save must wait
// until the read is over, so that the reader sees the library whole as it was, and the save then
// goes through whole.
#include "ClueLibraryFiles.h"
#include "ClueLibraryHolder.h"
#include "ClueLibrarySaver.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "clue_library/ClueFileSet.h"
#include "clue_library/ClueLibrary.h"
#include "clue_library/ClueStore.h"
#include "clue_library/MaintainCluesWindow.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "clues/ImportCluesWindow.h"
#include "framework/ARListBox.h"
#include "framework/ScriptedPrompts.h"
#include "model/Globals.h"
#include "storage/PlistLimits.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

using Entries = QMap<QString, QString>;
using Library = QList<Entries>;

// "owl" has three clues; the other program's save leaves it one.
const Library before{
    {{"owl", "Hooter"}, {"emu", "Big bird"}}, {{"owl", "Night bird"}}, {{"owl", "Wise one"}}, {}};
const Library saved{{{"owl", "Barn bird"}, {"emu", "Big bird"}}, {}, {}, {}};

// What the clue window's drawer lists, one clue per row.
QStringList drawerClues()
{
    QStringList clues;
    if (ImportCluesWindow *drawer = open_import_clues_window())
        for (const ImportClues::Row &row : drawer->rows())
            clues.append(row.clue);
    return clues;
}

// Every file of the clue folder, hidden ones included, with its bytes.
QMap<QString, QByteArray> folderFiles()
{
    QMap<QString, QByteArray> files;
    const QDir folder(ClueLibrary::folder());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, TestFiles::readFile(folder.filePath(name)).value_or("(unreadable)"));
    return files;
}

// The line that says the clue folder's lock was kept by another program.
QString lockKept()
{
    return ClueLibrary::folder() + QStringLiteral(": another program is using the clue library");
}

// Prompts that, while the first message or alert is up, have another program read the library, and
// keep what came of that read: the words of clues1.plist or why it failed.
class ReadingPrompts : public ScriptedPrompts
{
public:
    QString readElsewhere;

    void message(QWidget *parent, const QString &text) override
    {
        ScriptedPrompts::message(parent, text);
        readOnce();
    }
    void alert(QWidget *parent, const QString &message, const QString &explanation, int icon) override
    {
        ScriptedPrompts::alert(parent, message, explanation, icon);
        readOnce();
    }

private:
    void readOnce()
    {
        if (!readElsewhere.isNull())
            return;
        QString problem;
        const QStringList words = ClueLibrarySaver::readElsewhere(ClueLibrary::folder(), &problem);
        readElsewhere = problem.isEmpty() ? words.join(QLatin1Char(' ')) : problem;
    }
};

} // namespace

class TestClueLibraryReads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aSaveDuringAReadWaitsForIt_data();
    void aSaveDuringAReadWaitsForIt();
    void aLockKeptByAnotherProgramEndsTheCommand_data();
    void aLockKeptByAnotherProgramEndsTheCommand();
    void theExportsMessagesComeAfterItsLock_data();
    void theExportsMessagesComeAfterItsLock();

private:
    ScriptedPrompts *m_prompts = nullptr;
};

void TestClueLibraryReads::initTestCase()
{
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestClueLibraryReads::init()
{
    m_prompts = ScriptedPrompts::install();
    ClueLibraryFiles::removeLibrary();
    Globals::reset();
}

void TestClueLibraryReads::cleanup()
{
    ClueStore::setReadHook(nullptr);
    MainWindowFixture::closeOtherWindows();
    ClueLibraryFiles::removeLibrary();
    Prompts::install(nullptr);
}

void TestClueLibraryReads::aSaveDuringAReadWaitsForIt_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("clue"); // the crossword's clue for "owl"
    QTest::addColumn<QStringList>("seen");

    const QStringList owl{"Hooter", "Night bird", "Wise one"};
    QTest::newRow("Import Clues") << "import" << QString() << owl;
    QTest::newRow("alternative clues") << "alternatives" << QString() << owl;
    QTest::newRow("Clues Maintenance") << "maintenance" << QString() << owl;
    // The export adds its clue as the fourth, which the other program's save then drops with the rest;
    // from two saves it would see a free third slot and leave a clue there without a second one.
    QTest::newRow("export to the library")
        << "export" << QStringLiteral("Tawny") << QStringList{"1 clue was exported to the library"};
}

void TestClueLibraryReads::aSaveDuringAReadWaitsForIt()
{
    QFETCH(QString, reader);
    QFETCH(QString, clue);
    QVERIFY(ClueLibraryFiles::writeLibrary(before));

    ClueLibrarySaver saver;
    ClueStore::setReadHook([&saver](int slot) {
        if (slot == 2)
            saver.saveOrWait(ClueLibrary::folder(), QStringLiteral("owl"), {QStringLiteral("Barn bird")});
    });

    QStringList seen;
    MainWindowFixture::setClueLists({"owl"}, {clue});
    CluesWindow *clues = clues_window();
    clues->show();
    if (reader == QLatin1String("import")) {
        QTest::mouseClick(clues->import_clues_button, Qt::LeftButton);
        seen = drawerClues();
    } else if (reader == QLatin1String("alternatives")) {
        QTest::mouseClick(clues->Alternative_clues_button, Qt::LeftButton);
        seen = drawerClues();
    } else if (reader == QLatin1String("maintenance")) {
        ClueStore store;
        QVERIFY(!store.load().failed());
        const ClueRules::Areas areas = store.cluesOf(QStringLiteral("owl"));
        for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
            if (!areas[slot].isEmpty())
                seen.append(areas[slot]);
    } else {
        QTest::mouseClick(clues->export_pushbutton, Qt::LeftButton);
        seen = m_prompts->messages();
    }
    ClueStore::setReadHook(nullptr);
    QVERIFY2(saver.finish(), qPrintable(saver.problem()));

    QTEST(seen, "seen");
    // The other program's save went through whole once the read was over.
    QCOMPARE(ClueLibraryFiles::readLibrary(), saved);
}

void TestClueLibraryReads::aLockKeptByAnotherProgramEndsTheCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("exclusive"); // the other program's lock
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("seenAfter"); // once the other program has let go

    const QStringList owl{"Hooter", "Night bird", "Wise one"};
    const QStringList words{"emu", "owl"};
    const QString notLoaded = QStringLiteral("Did not load the file clues1.plist");
    const QStringList exported{"1 clue was exported to the library"};
    const QStringList nothingExported{"Did not load the file\r" + lockKept(),
                                      "0 clues were exported to the library"};
    QTest::newRow("Import Clues, another program saving")
        << "import" << true << QStringList() << QStringList{notLoaded + '\r' + lockKept()} << owl;
    QTest::newRow("Import Clues, another program reading")
        << "import" << false << owl << QStringList() << owl;
    QTest::newRow("alternative clues, another program saving")
        << "alternatives" << true << QStringList() << QStringList{notLoaded + '\r' + lockKept()} << owl;
    QTest::newRow("alternative clues, another program reading")
        << "alternatives" << false << owl << QStringList() << owl;
    QTest::newRow("Clues Maintenance, another program saving")
        << "maintenance" << true << QStringList() << QStringList{notLoaded + '\n' + lockKept() + '.'}
        << words;
    QTest::newRow("Clues Maintenance, another program reading")
        << "maintenance" << false << words << QStringList() << words;
    // The export adds clues: it keeps out readers as well.
    QTest::newRow("export to the library, another program saving")
        << "export" << true << QStringList() << nothingExported << exported;
    QTest::newRow("export to the library, another program reading")
        << "export" << false << QStringList() << nothingExported << exported;
}

// Another program keeps the clue folder's lock and is stopped, as a copy stopped with Ctrl+Z would:
// the command tries for the lock a short while, then ends as a failed read ends, with its message and
// a line that names the folder and why; no file changes. Beside another program's read, the readers
// read. Once the other program has let go, the same command goes through.
void TestClueLibraryReads::aLockKeptByAnotherProgramEndsTheCommand()
{
    QFETCH(QString, command);
    QFETCH(bool, exclusive);
    QVERIFY(ClueLibraryFiles::writeLibrary(before));
    const QMap<QString, QByteArray> files = folderFiles();

    // The messages shown (an alert as its message and explanation) and what the command then shows.
    const auto run = [this, &command](QStringList *shown) {
        m_prompts->shown.clear();
        // Import Clues lists the words that have no clue; the export exports the ones that have.
        const bool exporting = command == QLatin1String("export");
        MainWindowFixture::setClueLists({"owl"}, {exporting ? QStringLiteral("Tawny") : QString()});
        QStringList seen;
        if (command == QLatin1String("maintenance")) {
            const MaintainCluesWindow *window = maintain_clues_window();
            for (int row = 0; row < window->word_list_box->ListCount(); ++row)
                seen.append(window->word_list_box->Cell(row, 0));
        } else {
            CluesWindow *clues = clues_window();
            clues->show();
            if (command == QLatin1String("import")) {
                QTest::mouseClick(clues->import_clues_button, Qt::LeftButton);
                seen = drawerClues();
            } else if (command == QLatin1String("alternatives")) {
                QTest::mouseClick(clues->Alternative_clues_button, Qt::LeftButton);
                seen = drawerClues();
            } else {
                QTest::mouseClick(clues->export_pushbutton, Qt::LeftButton);
            }
        }
        for (const ScriptedPrompts::Shown &one : std::as_const(m_prompts->shown))
            shown->append(one.explanation.isEmpty() ? one.message : one.message + '\n' + one.explanation);
        MainWindowFixture::closeOtherWindows();
        return seen;
    };

    ClueLibraryHolder holder;
    QVERIFY2(holder.hold(ClueLibrary::folder(),
                         exclusive ? ClueLibraryHolder::Mode::Exclusive : ClueLibraryHolder::Mode::Shared),
             qPrintable(holder.problem()));
    // A command that waited for the other program would wait for ever: a watchdog lets it go.
    holder.releaseAfter(20);
    QStringList shown;
    const QStringList seen = run(&shown);
    QVERIFY2(!holder.releasedByWatchdog(), "the command waited until the other program let go");
    QTEST(seen, "seen");
    QTEST(shown, "shown");
    QCOMPARE(folderFiles(), files);

    holder.release();
    shown.clear();
    const QStringList seenAfter = run(&shown);
    if (command == QLatin1String("export")) {
        QTEST(shown, "seenAfter");
        QCOMPARE(ClueLibraryFiles::readSlot(4), (Entries{{"owl", "Tawny"}}));
    } else {
        QTEST(seenAfter, "seenAfter");
        QCOMPARE(shown, QStringList());
    }
}

void TestClueLibraryReads::theExportsMessagesComeAfterItsLock_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("clue"); // the crossword's clue for "owl"
    QTest::addColumn<QString>("firstShown");
    QTest::addColumn<QString>("readElsewhere");

    QTest::newRow("The last save of the clues did not finish") << "undone"
                                                               << "Tawny"
                                                               << "The last save of the clues did not finish"
                                                               << "emu owl";
    // The other program reads the broken file itself, as it is on disk.
    QTest::newRow("Did not load the file")
        << "broken"
        << "Tawny"
        << "Did not load the file"
        << "the reading program failed: Did not load the file clues2.plist: clues2.plist is not a property "
           "list.\n";
    QTest::newRow("Did not save the file")
        << "long" << QString(PlistLimits::textCharacters + 1, QLatin1Char('x')) << "Did not save the file"
        << "emu owl";
}

// The export shows its messages only once it has let the clue folder's lock go: while one is up,
// another program reads the library at once (it would otherwise fail after its wait, or, waiting
// without a bound, until the user answered).
void TestClueLibraryReads::theExportsMessagesComeAfterItsLock()
{
    QFETCH(QString, kind);
    QFETCH(QString, clue);
    QVERIFY(ClueLibraryFiles::writeLibrary(before));
    if (kind == QLatin1String("undone"))
        QVERIFY(TestFiles::writeFile(ClueFileSet::stagedPath(ClueLibrary::file(1)), "<plist/>"));
    else if (kind == QLatin1String("broken"))
        QVERIFY(TestFiles::writeFile(ClueLibrary::file(2), "<plist><dict><key>"));
    auto installed = std::make_unique<ReadingPrompts>();
    ReadingPrompts *prompts = installed.get();
    Prompts::install(std::move(installed));
    m_prompts = prompts;

    MainWindowFixture::setClueLists({"owl"}, {clue});
    CluesWindow *clues = clues_window();
    clues->show();
    QTest::mouseClick(clues->export_pushbutton, Qt::LeftButton);
    QVERIFY(!prompts->shown.isEmpty());
    QTEST(prompts->shown.first().message, "firstShown");
    QTEST(prompts->readElsewhere, "readElsewhere");
}

WEB_VIEW_TEST_MAIN(TestClueLibraryReads)
#include "tst_clue_library_reads.moc"

// Every reader of the clue library gets the four files of one save. Another program saves the library
// (as "Clues Maintenance" does) just after the reader has read its second file; that save must wait
// until the read is over, so that the reader sees the library whole as it was, and the save then
// goes through whole.
#include "ClueLibraryFiles.h"
#include "ClueLibrarySaver.h"
#include "MainWindowFixture.h"
#include "clue_library/ClueLibrary.h"
#include "clue_library/ClueStore.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "clues/ImportCluesWindow.h"
#include "framework/ScriptedPrompts.h"
#include "model/Globals.h"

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

WEB_VIEW_TEST_MAIN(TestClueLibraryReads)
#include "tst_clue_library_reads.moc"

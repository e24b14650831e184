/*
 * Tests the export of a crossword's words and clues into a library of numbered slot files, both
 * through ClueExport::export_clues directly and through the clue window's export button. Each test
 * writes a starting library, runs an export with word and clue lists whose entries start at index
 * 1, then reads the slot files back and compares them with the expected entries, the returned
 * count and the prompts that ScriptedPrompts recorded. init installs a fresh prompt recorder,
 * deletes the library and resets the globals, and cleanup closes other windows, deletes the
 * library again and uninstalls the prompts, so no test sees another's files. The data-driven cases
 * cover slot choice, clues that differ only in case, unreadable or unwritable files, an
 * interrupted save, and the limits on word, clue and file size.
 */
#include "ClueLibraryFiles.h"
#include "MainWindowFixture.h"
#include "ReadOnlyFolder.h"
#include "SizedTexts.h"
#include "TestFiles.h"
#include "clue_library/ClueFileSet.h"
#include "clue_library/ClueLibrary.h"
#include "clues/ClueExport.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "framework/ScriptedPrompts.h"
#include "model/Globals.h"
#include "storage/PlistLimits.h"
#include "storage/XMLDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTest>

namespace {

using Entries = QMap<QString, QString>;
using Library = QList<Entries>;

using ClueLibraryFiles::readLibrary;

} // namespace

// Qt Test runs each private slot as a test function; a slot named X_data supplies the rows for X,
// which X reads with QFETCH or checks directly with QTEST.
class TestClueLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileNames();
    void exportToTheLibrary_data();
    void exportToTheLibrary();
    void aCrosswordWithoutCluesTouchesNoFile();
    void cluesAreEscapedAndReadBack();
    void aSaveCutShortIsMadeWholeFirst_data();
    void aSaveCutShortIsMadeWholeFirst();
    void anUnreadableFileIsReportedOnce_data();
    void anUnreadableFileIsReportedOnce();
    void aFailedWriteIsReportedOnceAndNotCounted();
    void longestWordsAndClues_data();
    void longestWordsAndClues();
    void filesAtTheSizeLimit_data();
    void filesAtTheSizeLimit();
    void aMissingLibraryIsNeitherCreatedNorWrittenElsewhere();
    void exportButtonCollectsTheWindowsClues();
    void exportOfAFreeformCrossword();

private:
    // Set in init for each test; the tests read from it the recorded messages and, through shown,
    // each prompt's kind, message and explanation.
    ScriptedPrompts *m_prompts = nullptr;
};

void TestClueLibrary::initTestCase()
{
    // Binds the preferences to their file once for the whole run; if initTestCase fails, Qt Test
    // runs none of the tests.
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestClueLibrary::init()
{
    // A new recorder and no library folder at all, so each test that needs files writes them
    // itself; aMissingLibraryIsNeitherCreatedNorWrittenElsewhere relies on the folder being
    // absent.
    m_prompts = ScriptedPrompts::install();
    ClueLibraryFiles::removeLibrary();
    Globals::reset();
}

void TestClueLibrary::cleanup()
{
    MainWindowFixture::closeOtherWindows();
    ClueLibraryFiles::removeLibrary();
    // Passing nullptr takes the scripted prompts out again, so they do not outlive the test.
    Prompts::install(nullptr);
}

void TestClueLibrary::fileNames()
{
    // Slots are numbered from 1, and each file sits in a clues folder under the support folder.
    QCOMPARE(ClueLibrary::fileName(1), QStringLiteral("clues1.plist"));
    QCOMPARE(ClueLibrary::fileName(4), QStringLiteral("clues4.plist"));
    QVERIFY(ClueLibrary::file(2).endsWith(QStringLiteral("/Tavelin Support/clues/clues2.plist")));
}

void TestClueLibrary::exportToTheLibrary_data()
{
    QTest::addColumn<Library>("before");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("clues");
    QTest::addColumn<Library>("after");
    QTest::addColumn<QString>("message");

    // none is an empty slot; each expected library lists all four slots, because the check below
    // indexes every slot of what readLibrary returns.
    const Entries none;
    QTest::newRow("one clue into an empty library")
        << Library{} << QStringList{"cat"} << QStringList{"Feline"}
        << Library{{{"cat", "Feline"}}, none, none, none} << "1 clue was exported to the library";
    // Clues are compared without regard to case, so FELINE counts as the clue already stored:
    // nothing is written, the stored spelling stays and the count is 0.
    QTest::newRow("the same clue in another case")
        << Library{{{"cat", "feline"}}} << QStringList{"cat"} << QStringList{"FELINE"}
        << Library{{{"cat", "feline"}}, none, none, none} << "0 clues were exported to the library";
    // A new clue for a word that slot 1 already holds goes into the first slot that lacks the
    // word.
    QTest::newRow("a different first clue goes to slot 2")
        << Library{{{"cat", "Meow"}}} << QStringList{"cat"} << QStringList{"Feline"}
        << Library{{{"cat", "Meow"}}, {{"cat", "Feline"}}, none, none}
        << "1 clue was exported to the library";
    QTest::newRow("equal to the clue of slot 2")
        << Library{{{"cat", "Meow"}}, {{"cat", "Pet"}}} << QStringList{"cat"} << QStringList{"pet"}
        << Library{{{"cat", "Meow"}}, {{"cat", "Pet"}}, none, none} << "0 clues were exported to the library";
    QTest::newRow("slot 4 is the last free one")
        << Library{{{"cat", "A"}}, {{"cat", "B"}}, {{"cat", "C"}}} << QStringList{"cat"} << QStringList{"D"}
        << Library{{{"cat", "A"}}, {{"cat", "B"}}, {{"cat", "C"}}, {{"cat", "D"}}}
        << "1 clue was exported to the library";
    // Once all four slots hold other clues for the word, a fifth clue is dropped without a message
    // and is not counted.
    QTest::newRow("four other clues: dropped")
        << Library{{{"cat", "A"}}, {{"cat", "B"}}, {{"cat", "C"}}, {{"cat", "D"}}} << QStringList{"cat"}
        << QStringList{"E"} << Library{{{"cat", "A"}}, {{"cat", "B"}}, {{"cat", "C"}}, {{"cat", "D"}}}
        << "0 clues were exported to the library";
    // Repeats within one export follow the same rule: B lands in slot 2, while in the next row a,
    // equal to A apart from case, is not counted.
    QTest::newRow("one word twice with two clues")
        << Library{} << QStringList{"cat", "cat"} << QStringList{"A", "B"}
        << Library{{{"cat", "A"}}, {{"cat", "B"}}, none, none} << "2 clues were exported to the library";
    QTest::newRow("one word twice with one clue")
        << Library{} << QStringList{"cat", "cat"} << QStringList{"A", "a"}
        << Library{{{"cat", "A"}}, none, none, none} << "1 clue was exported to the library";
    // An empty word at index 1 is skipped together with its clue, so Old appears in no slot.
    QTest::newRow("an incomplete slot keeps its old clue to itself")
        << Library{} << QStringList{"", "dog"} << QStringList{"Old", "Bark"}
        << Library{{{"dog", "Bark"}}, none, none, none} << "1 clue was exported to the library";
    // An empty clue leaves its word out, and the new entries join emu in slot 1; two of the three
    // words are counted.
    QTest::newRow("words without clues are left out")
        << Library{{{"emu", "Bird"}}} << QStringList{"cat", "dog", "owl"} << QStringList{"Feline", "", "Hoot"}
        << Library{{{"cat", "Feline"}, {"emu", "Bird"}, {"owl", "Hoot"}}, none, none, none}
        << "2 clues were exported to the library";
}

void TestClueLibrary::exportToTheLibrary()
{
    QFETCH(Library, before);
    QFETCH(QStringList, words);
    QFETCH(QStringList, clues);
    QVERIFY(ClueLibraryFiles::writeLibrary(before));
    ClueExport exporter;
    // Index 0 of both lists is an empty placeholder, because export_clues reads words and clues
    // from index 1 onward.
    const int count = exporter.export_clues(QStringList{QString()} + words, QStringList{QString()} + clues);
    QTEST(readLibrary(), "after");
    QTEST(ClueExport::countMessage(count), "message");
    // The export itself raises no prompt on success; countMessage is only built here to check its
    // wording.
    QVERIFY(m_prompts->messages().isEmpty());
    // Slots fill from 1 upward.
    const Library after = readLibrary();
    // For every row, each word in a later slot also appears in the slot before it, e.g. cat in
    // slots 1 to 3 before D goes into slot 4.
    for (int slot = 1; slot < ClueLibrary::slotCount; ++slot)
        for (const QString &word : after.at(slot).keys())
            QVERIFY(after.at(slot - 1).contains(word));
}

void TestClueLibrary::aCrosswordWithoutCluesTouchesNoFile()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"cat", "Feline"}}}));
    // Every slot file dated in the past, so that any rewrite shows in its time.
    QList<QDateTime> written;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        // Each file's time is moved into the past, and the time that was set is kept for
        // comparison after the export.
        const std::optional<QDateTime> past = TestFiles::backdate(ClueLibrary::file(slot));
        QVERIFY(past);
        written.append(*past);
    }
    ClueExport exporter;
    // With every clue empty the export counts 0, and the unchanged times show that it rewrote no
    // slot file.
    QCOMPARE(exporter.export_clues({"", "cat", "dog"}, {"", "", ""}), 0);
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        QCOMPARE(TestFiles::modified(ClueLibrary::file(slot)), written.at(slot - 1));
    QCOMPARE(ClueExport::countMessage(0), QStringLiteral("0 clues were exported to the library"));
}

void TestClueLibrary::cluesAreEscapedAndReadBack()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({}));
    // The clue holds markup, an ampersand, both kinds of quote, a tab and a carriage return, and
    // must read back exactly, so saving escapes each of them and loading restores it.
    const QString clue = QStringLiteral("<b>Tom & Jerry's</b> \"rival\"\tand\rmore");
    ClueExport exporter;
    QCOMPARE(exporter.export_clues({"", "cat"}, {"", clue}), 1);
    QCOMPARE(ClueLibraryFiles::readSlot(1).value(QStringLiteral("cat")), clue);
}

void TestClueLibrary::aSaveCutShortIsMadeWholeFirst_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("not recorded: undone, and said")
        << false << QStringList{"The last save of the clues did not finish"};
    QTest::newRow("recorded: finished, silently") << true << QStringList();
}

// An export meets the new copies of a library save that was killed: it first undoes or finishes that
// save, so that its clue goes into one whole library, never beside copies that a later reading would
// put in place over it.
void TestClueLibrary::aSaveCutShortIsMadeWholeFirst()
{
    QFETCH(bool, recorded);
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"owl", "Hooter"}}, {{"owl", "Night bird"}}}));
    // The staged copy of slot 1 holds Hooter while the live file is rewritten to Wise one, and
    // every other slot gets a staged copy too: this is a save that stopped after staging its new
    // copies.
    const QString staged = ClueFileSet::stagedPath(ClueLibrary::file(1));
    QVERIFY(QFile::copy(ClueLibrary::file(1), staged));
    QVERIFY(ClueLibraryFiles::writeSlot(1, {{"owl", "Wise one"}}));
    for (int slot = 2; slot <= ClueLibrary::slotCount; ++slot)
        QVERIFY(QFile::copy(ClueLibrary::file(slot), ClueFileSet::stagedPath(ClueLibrary::file(slot))));
    if (recorded)
        QVERIFY(TestFiles::writeFile(ClueFileSet::recordPath(ClueLibrary::folder()), "committed\n"));

    ClueExport exporter;
    // The clue then goes into the repaired slot 1, next to whichever owl clue was kept.
    QCOMPARE(exporter.export_clues({"", "cat"}, {"", "Feline"}), 1);
    QTEST(m_prompts->messages(), "shown");
    const Library library = readLibrary();
    QCOMPARE(library[0].value("owl"), recorded ? QStringLiteral("Hooter") : QStringLiteral("Wise one"));
    QCOMPARE(library[0].value("cat"), QStringLiteral("Feline"));
    // Hidden files are counted as well: only the four slot files remain, with no staged copy or
    // record left in the folder.
    QCOMPARE(QDir(ClueLibrary::folder()).entryList(QDir::Files | QDir::Hidden).size(),
             qsizetype(ClueLibrary::slotCount));
}

void TestClueLibrary::anUnreadableFileIsReportedOnce_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("count");
    QTest::addColumn<Library>("after");

    // A broken slot 1 stops the whole export: nothing is counted and slots 2 to 4 stay empty.
    QTest::newRow("clues1.plist") << 1 << 0 << Library{{}, {}, {}, {}};
    // cat reaches the broken file and stops there; dog goes to slot 1.
    QTest::newRow("clues2.plist") << 2 << 1 << Library{{{"cat", "Meow"}, {"dog", "Bark"}}, {}, {}, {}};
}

void TestClueLibrary::anUnreadableFileIsReportedOnce()
{
    QFETCH(int, slot);
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"cat", "Meow"}}}));
    // A plist cut off after an opened key replaces the chosen slot's file.
    QVERIFY(TestFiles::writeFile(ClueLibrary::file(slot), "<?xml version=\"1.0\"?><plist><dict><key>"));

    ClueExport exporter;
    const int count = exporter.export_clues({"", "cat", "dog", "emu"}, {"", "Feline", "Bark", ""});
    QTEST(count, "count");
    // A single alert, however many words reach the broken file.
    QCOMPARE(m_prompts->messages(), QStringList({"Did not load the file"}));
    QFETCH(Library, after);
    // The broken slot is skipped, since it cannot be read back.
    for (int k = 1; k <= ClueLibrary::slotCount; ++k)
        if (k != slot)
            QCOMPARE(ClueLibraryFiles::readSlot(k), after.at(k - 1));
}

void TestClueLibrary::aFailedWriteIsReportedOnceAndNotCounted()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"emu", "Bird"}}}));
    ReadOnlyFolder readOnly(ClueLibrary::folder());
    ClueExport exporter;
    // Both clues would go into slot 1; the failed rewrite of that one file is reported once and
    // neither clue is counted.
    const int count = exporter.export_clues({"", "cat", "dog"}, {"", "Feline", "Bark"});
    QCOMPARE(count, 0);
    QCOMPARE(m_prompts->messages(), QStringList({"Did not save the file"}));
    // With the file and why: the folder refuses new files (root's immutable folder says so its own way).
    const QString explanation = m_prompts->shown.first().explanation;
    QVERIFY2(explanation == ClueLibrary::file(1) + QStringLiteral(": Permission denied.") ||
                 explanation == ClueLibrary::file(1) + QStringLiteral(": Operation not permitted."),
             qPrintable(explanation));
    // Slot 1 keeps its old content after the refused write.
    QCOMPARE(ClueLibraryFiles::readSlot(1), Entries({{"emu", "Bird"}}));
    // The clue was not put into a later slot either.
    QCOMPARE(ClueLibraryFiles::readSlot(2), Entries());
}

void TestClueLibrary::longestWordsAndClues_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("clue");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("reason"); // why a file is not saved
    // Characters the file escapes count once, as the word and the clue hold them.
    const auto text = [](qsizetype length) {
        // The unit is 9 characters, some of which the file escapes; text(12) repeats it twice (12
        // / 9 + 1 = 2, 18 characters) and keeps the first 12, the unit followed by "a &".
        const QString unit = QStringLiteral("a & b\r<c>");
        return unit.repeated(length / unit.size() + 1).left(length);
    };
    const qsizetype key = PlistLimits::keyCharacters;
    const qsizetype clue = PlistLimits::textCharacters;
    QTest::newRow("the longest word and clue a clue file holds")
        << text(key) << text(clue) << true << QString();
    // As the expected reasons state, a clue file holds words of up to 65536 characters and clues
    // of up to 1048576.
    QTest::newRow("a word one longer")
        << text(key + 1) << QStringLiteral("Feline") << false
        << "a word of 65537 characters, more than the 65536 a clue file can hold.";
    QTest::newRow("a clue one longer")
        << QStringLiteral("cat") << text(clue + 1) << false
        << "a clue of 1048577 characters, more than the 1048576 a clue file can hold.";
}

void TestClueLibrary::longestWordsAndClues()
{
    QFETCH(QString, word);
    QFETCH(QString, clue);
    QFETCH(bool, held);
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"emu", "Bird"}}}));
    ClueExport exporter;
    // dog comes after the long word, so when the long entry is refused, dog still reaches slot 1
    // and the count is 1 instead of 2.
    const int count = exporter.export_clues({"", word, "dog"}, {"", clue, "Bark"});
    // Never a clue file that its reader refuses: the rest of the export goes on.
    QCOMPARE(count, held ? 2 : 1);
    QCOMPARE(m_prompts->messages(), held ? QStringList() : QStringList({"Did not save the file"}));
    QFETCH(QString, reason);
    if (!held)
        QCOMPARE(m_prompts->shown.first().explanation, ClueLibrary::file(1) + QStringLiteral(": ") + reason);
    Entries first({{"dog", "Bark"}, {"emu", "Bird"}});
    if (held)
        first.insert(word, clue);
    QCOMPARE(ClueLibraryFiles::readSlot(1), first);
    // Nothing spills into slot 2, whether the long entry was held or refused.
    QCOMPARE(ClueLibraryFiles::readSlot(2), Entries());
}

void TestClueLibrary::filesAtTheSizeLimit_data()
{
    QTest::addColumn<qint64>("size"); // clues1.plist's size with the new clue; 0: 63 MiB without it
    QTest::newRow("exactly the limit") << BoundedFile::clueFileLimit;
    QTest::newRow("one byte more") << BoundedFile::clueFileLimit + 1;
    QTest::newRow("into a clues1.plist of 63 MiB") << qint64(0);
}

// The export's rewrite of a clue file with a clue of 1,048,576 '&' (written as "&amp;"): a file its
// reader takes is written and reads again; a larger one is refused with the file and its size, the
// file left as it was and the clue not put into a later file.
void TestClueLibrary::filesAtTheSizeLimit()
{
    QFETCH(qint64, size);
    // Each '&' is written as "&amp;", 5 bytes, so this clue alone adds 5,242,880 bytes to the
    // file.
    const QString clue(PlistLimits::textCharacters, QLatin1Char('&'));
    // Words whose clues make clues1.plist the size it is to have.
    constexpr int words = 16;
    const PlistDictRef dict = PlistDict::create();
    for (int i = 0; i < words; ++i)
        dict->insert(QStringLiteral("filler%1").arg(i), QString());
    // empty is the size of the XML with 16 fillers whose values are empty.
    const qint64 empty = XMLDictionary::ExportXMLString(dict, true).size();
    dict->insert(QStringLiteral("cat"), QString());
    // entry is the bytes that adding cat brings: its key and empty value measured as a difference
    // in size, plus 5 bytes for each '&' of the clue.
    const qint64 entry = XMLDictionary::ExportXMLString(dict, true).size() - empty + 5 * clue.size();
    dict->remove(QStringLiteral("cat"));
    // In the first two rows the file is sized so that adding cat yields exactly size; the third
    // row fixes it at 63 MiB instead, 66,060,288 bytes.
    const qint64 file = size > 0 ? size - entry : 63LL * 1024 * 1024;
    // The fillers are made of '&' and are meant to bring the file to the planned size; the size
    // check after saving confirms that they do.
    const QStringList fillers =
        SizedTexts::filling(file - empty, words, PlistLimits::textCharacters, QLatin1Char('&'), 5);
    QCOMPARE(fillers.size(), words);
    for (int i = 0; i < words; ++i)
        dict->insert(QStringLiteral("filler%1").arg(i), fillers.at(i));
    QVERIFY(ClueLibraryFiles::writeLibrary({{}, {}, {}, {}}));
    QVERIFY(XMLDictionary::SaveXML(dict, ClueLibrary::file(1), true, BoundedFile::clueFile));
    QCOMPARE(QFileInfo(ClueLibrary::file(1)).size(), file);
    const std::optional<QByteArray> before = TestFiles::readFile(ClueLibrary::file(1));

    ClueExport exporter;
    const int count = exporter.export_clues({"", "cat"}, {"", clue});
    // bytes is the size of the rewrite; the third row gives 66,060,288 plus about 5,242,880, over
    // the 67,108,864 limit, so that row is refused.
    const qint64 bytes = file + entry;
    if (bytes <= BoundedFile::clueFileLimit) {
        QCOMPARE(count, 1);
        QCOMPARE(m_prompts->messages(), QStringList());
        QCOMPARE(QFileInfo(ClueLibrary::file(1)).size(), bytes);
        const PlistDictRef back = PlistDict::create();
        // The file is read back with the same limit, so a file written at exactly the limit must
        // still load with all 17 entries.
        QVERIFY(XMLDictionary::LoadXML(back, ClueLibrary::file(1), BoundedFile::clueFileLimit));
        QVERIFY(back->value(QStringLiteral("cat")).toText() == clue);
        QCOMPARE(back->count(), words + 1);
        return;
    }
    QCOMPARE(count, 0);
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.first().kind, QStringLiteral("alert"));
    QCOMPARE(m_prompts->shown.first().message, QStringLiteral("Did not save the file"));
    // The size is formatted with English digit grouping, e.g. 67,108,865 in the row one byte over.
    QCOMPARE(m_prompts->shown.first().explanation,
             ClueLibrary::file(1) +
                 QStringLiteral(": too large: %1 bytes, more than the 67,108,864 a clue file may have.")
                     .arg(QLocale(QLocale::English).toString(bytes)));
    // A refused rewrite leaves the file byte for byte as it was.
    QVERIFY(TestFiles::readFile(ClueLibrary::file(1)) == before);
    QCOMPARE(ClueLibraryFiles::readSlot(2), Entries());
    // No temporary or staged file is left beside the four slots.
    QCOMPARE(TestFiles::filesIn(ClueLibrary::folder()),
             QStringList({"clues1.plist", "clues2.plist", "clues3.plist", "clues4.plist"}));
}

void TestClueLibrary::aMissingLibraryIsNeitherCreatedNorWrittenElsewhere()
{
    ClueExport exporter;
    // With no library folder, both words fail at the first load: one alert, a count of 0, and the
    // folder is not created.
    QCOMPARE(exporter.export_clues({"", "cat", "dog"}, {"", "Feline", "Bark"}), 0);
    QCOMPARE(m_prompts->messages(), QStringList({"Did not load the file"}));
    QVERIFY(!QFileInfo::exists(ClueLibrary::folder()));
}

void TestClueLibrary::exportButtonCollectsTheWindowsClues()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({}));
    MainWindowFixture::setClueLists({"cat", "dog"}, {"Feline", ""});
    CluesWindow *window = clues_window();
    // The edit exists only in the list box until the button collects it, after which the_clues
    // holds Bark for dog.
    window->clue_listbox->setCell(1, 1, QStringLiteral("Bark"));
    window->export_pushbutton_Action();
    QCOMPARE(Globals::the_clues, QStringList({"", "Feline", "Bark"}));
    QCOMPARE(ClueLibraryFiles::readSlot(1), Entries({{"cat", "Feline"}, {"dog", "Bark"}}));
    // Unlike a direct call to export_clues, the button shows the count message.
    QCOMPARE(m_prompts->messages(), QStringList({"2 clues were exported to the library"}));
    // The export does not mark the crossword as needing a save.
    QVERIFY(!Globals::app_needs_saved);
}

void TestClueLibrary::exportOfAFreeformCrossword()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({}));
    MainWindowFixture::setClueLists({"cat"}, {"Live"});
    // In freeform mode the button exports the temp_ lists, not the main lists: emu goes into the
    // library and cat does not.
    Globals::freeform = true;
    Globals::temp_the_words = QStringList({"", "emu"});
    Globals::temp_the_clues = QStringList({"", "Big bird"});
    clues_window()->export_pushbutton_Action();
    QCOMPARE(ClueLibraryFiles::readSlot(1), Entries({{"emu", "Big bird"}}));
    QCOMPARE(m_prompts->messages(), QStringList({"1 clue was exported to the library"}));
}

WEB_VIEW_TEST_MAIN(TestClueLibrary)
#include "tst_clue_library.moc"

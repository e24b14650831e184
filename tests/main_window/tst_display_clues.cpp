/*
 * Checks when the main window's clue button (PushButton1_Action) opens the clues window and what
 * it lists. Each test resets the grid model, loads a small picture, numbers it and presses the
 * button. Cleanup closes both windows, flushes deferred deletes and removes the prompts before the
 * next test.
 */
#include "GridPicture.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "storage/XMLPreferences.h"

#include <QPushButton>
#include <QtTest>

class TestDisplayClues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensOnTwoWordSlotsOrMore_data();
    void opensOnTwoWordSlotsOrMore();
    void freeformDecidesOnTheSavedWords();
    void anOpenWindowIsNotRefilled();

private:
    MainWindow *m_window = nullptr;
};

void TestDisplayClues::initTestCase()
{
    // Preferences are read once for the whole run.
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok());
}

void TestDisplayClues::init()
{
    ScriptedPrompts::install();
    GridPicture::resetModel();
    m_window = main_window();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestDisplayClues::cleanup()
{
    if (CluesWindow *clues = open_clues_window())
        clues->close();
    m_window->close();
    // Lets the closes run, then destroys the deleted windows, so open_clues_window finds none in
    // the next test.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Prompts::install(nullptr);
}

// "one slot" has only the across word "cat". The second picture has four three-letter slots, of
// which "cat" and "cow" are complete, and those are listed in that order.
void TestDisplayClues::opensOnTwoWordSlotsOrMore_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("one slot") << QStringList{"cat", "###", "###"} << false << QStringList{};
    QTest::newRow("four slots, two complete")
        << QStringList{"cat", "o#.", "w.."} << true << QStringList{"cow", "cat"};
}

void TestDisplayClues::opensOnTwoWordSlotsOrMore()
{
    QFETCH(QStringList, picture);
    GridPicture::load(picture);
    gridMethods::number_the_grid();
    m_window->PushButton1_Action();
    CluesWindow *clues = open_clues_window();
    QFETCH(bool, opens);
    QCOMPARE(clues != nullptr, opens);
    if (!clues)
        return;
    QVERIFY(clues->isVisible());
    QStringList words;
    for (const ClueLists::Row &row : clues->rows())
        words << row.word;
    QTEST(words, "listed");
}

void TestDisplayClues::freeformDecidesOnTheSavedWords()
{
    GridPicture::load({"cat", "###", "###"});
    gridMethods::number_the_grid();
    // Although the grid has one slot, freeform with saved words still opens the window and lists
    // them: cell (1, 0) holds "owl".
    Globals::freeform = true;
    Globals::temp_the_words = QStringList({"", "emu", "owl"});
    Globals::temp_the_clues = QStringList({"", "", ""});
    m_window->PushButton1_Action();
    QVERIFY(open_clues_window());
    QCOMPARE(open_clues_window()->clue_listbox->Cell(1, 0), QStringLiteral("owl"));
}

void TestDisplayClues::anOpenWindowIsNotRefilled()
{
    GridPicture::load({"cat", "o#.", "w.."});
    gridMethods::number_the_grid();
    m_window->PushButton1_Action();
    CluesWindow *clues = open_clues_window();
    QVERIFY(clues);
    clues->clue_listbox->setCell(0, 1, QStringLiteral("Moo"));
    // A second press returns the same window and keeps the edited clue.
    m_window->PushButton1_Action();
    QCOMPARE(open_clues_window(), clues);
    QCOMPARE(clues->clue_listbox->Cell(0, 1), QStringLiteral("Moo"));
}

QTEST_MAIN(TestDisplayClues)
#include "tst_display_clues.moc"

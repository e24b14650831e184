// A word that fills two slots of a crossword, through the Clues window and the document: each slot
// keeps its own clue however the window collects them, the export counts both, a selected row
// highlights its own slot, and the erase of the second slot keeps the first one's word and clue.
#include "ClueLibraryFiles.h"
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "framework/Canvas.h"
#include "framework/KeyState.h"
#include "framework/MenuRouter.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "shell/App.h"
#include "storage/CrosswordDocument.h"
#include "window_services/OpenWindows.h"
#include "word_fill/WordsWindow.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// "dog" down and across from (1, 1); the other slots are incomplete.
const QStringList &dogTwice()
{
    return GridPicture::dogInTheCorner();
}

// "dog", "ore" and "gel" down and across from (1, 1): each word fills two slots.
const QStringList &wordSquare()
{
    static const QStringList rows{
        QStringLiteral("dog#..."), QStringLiteral("ore#..."), QStringLiteral("gel#..."),
        QStringLiteral("#######"), QStringLiteral("...#..."), QStringLiteral("...#..."),
        QStringLiteral("...#..."),
    };
    return rows;
}

// The word list's indices that hold the word, lowest first.
QList<int> slotsHolding(const QStringList &words, const QString &word)
{
    QList<int> found;
    for (qsizetype i = 1; i < words.size(); ++i)
        if (words.at(i) == word)
            found.append(int(i));
    return found;
}

QPoint cellPoint(ClueListBox *list, int row, int column)
{
    return list->visualRect(list->model()->index(row, column)).center();
}

void clickHeading(ClueListBox *list, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QHeaderView *header = list->horizontalHeader();
    const QPoint point(header->sectionViewportPosition(column) + 5, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, modifiers, point);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, modifiers, point);
}

// Clicks the row's clue cell and types the text at the end of its clue, then Return.
bool appendToClue(ClueListBox *list, int row, const QString &text)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(list, row, 1));
    QLineEdit *editor = list->activeEditor();
    if (!editor)
        return false;
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    return !list->activeEditor();
}

// A point of the cell that neither its letter nor its number covers: near its lower right corner.
QColor cellBackground(int row, int column)
{
    const int inset = Globals::CW_Grid_Size / 2 - 3;
    const QPoint point = GridPicture::cellCentre(row, column) + QPoint(inset, inset);
    return main_window()->edit_grid_canvas->pixel(point.x(), point.y());
}

} // namespace

class TestClueSlots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void eachSlotKeepsItsClue_data();
    void eachSlotKeepsItsClue();
    void exportCountsBothClues();
    void selectingARowHighlightsItsOwnSlot_data();
    void selectingARowHighlightsItsOwnSlot();
    void erasingTheSecondSlotOfAnOpenedDocument();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The picture's crossword, a clue "Clue i" at each index i, saved to a file and opened as the user
    // opens it.
    bool openDocument(const QStringList &picture);
    // Display Clues, clicked; the window it opened, shown.
    CluesWindow *displayClues();

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompts *m_prompts = nullptr;
};

void TestClueSlots::initTestCase()
{
    QVERIFY(MainWindowFixture::startApp());
    main_window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_window()));
}

void TestClueSlots::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::stopApp());
}

void TestClueSlots::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = MainWindowFixture::startCase(7);
    QVERIFY(m_prompts);
    KeyState::clear();
    QVERIFY(ClueLibraryFiles::writeLibrary({}));
}

void TestClueSlots::cleanup()
{
    KeyState::clear();
    MainWindowFixture::closeOtherWindows();
    ClueLibraryFiles::removeLibrary();
    Prompts::install(nullptr);
}

bool TestClueSlots::openDocument(const QStringList &picture)
{
    const QString file = path("twice.tvd");
    if (!MainWindowFixture::writeDocument(picture, file))
        return false;
    m_prompts->paths.enqueue(file);
    app()->_FileOpen_Action();
    m_prompts->shown.clear();
    return Globals::opened_file == file;
}

CluesWindow *TestClueSlots::displayClues()
{
    QTest::mouseClick(main_window()->PushButton1, Qt::LeftButton);
    CluesWindow *window = open_clues_window();
    if (!window || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TestClueSlots::eachSlotKeepsItsClue_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QString>("collection"); // what collects the clues before the Save
    QTest::addColumn<int>("sortClicks");     // clicks on the "Clue" heading first
    QTest::addColumn<bool>("typed");         // " new" typed at the end of every row's clue

    const QStringList ways{"Close button",   "close box",       "File > Close",
                           "another window", "Import Clues",    "Alternate Clues",
                           "Ctrl-click",     "Save while open", "Save As while open"};
    for (const QString &way : ways) {
        for (const bool typed : {false, true}) {
            const QByteArray name = way.toUtf8() + (typed ? ", both rows typed" : ", nothing typed");
            QTest::newRow(name.constData()) << dogTwice() << way << 0 << typed;
        }
        // Sorted by the clue, reversed: the second slot's row stands above the first one's.
        QTest::newRow(QByteArray(way.toUtf8() + ", sorted, both rows typed").constData())
            << dogTwice() << way << 2 << true;
    }
    QTest::newRow("three words twice, Close button") << wordSquare() << "Close button" << 0 << false;
    QTest::newRow("three words twice, sorted, typed, Save while open")
        << wordSquare() << "Save while open" << 1 << true;
}

void TestClueSlots::eachSlotKeepsItsClue()
{
    QFETCH(QStringList, picture);
    QFETCH(QString, collection);
    QFETCH(int, sortClicks);
    QFETCH(bool, typed);
    QVERIFY(openDocument(picture));
    const QStringList cluesOpened = Globals::the_clues;
    CluesWindow *window = displayClues();
    QVERIFY(window);
    ClueListBox *list = window->clue_listbox;
    for (int i = 0; i < sortClicks; ++i)
        clickHeading(list, 1);
    // Each row's clue as typed: its own clue and " new", whichever slot's it shows.
    if (typed)
        for (int row = 0; row < list->ListCount(); ++row)
            QVERIFY2(appendToClue(list, row, QStringLiteral(" new")),
                     "the clue cell did not open for typing");

    if (collection == QLatin1String("Close button")) {
        QTest::mouseClick(window->close_button, Qt::LeftButton);
    } else if (collection == QLatin1String("close box")) {
        window->close();
    } else if (collection == QLatin1String("File > Close")) {
        QVERIFY(MenuRouter::current()->dispatch(QStringLiteral("FileClose"), window));
    } else if (collection == QLatin1String("another window")) {
        // A click on an incomplete slot opens "Available Words", which closes the other windows.
        MainWindowFixture::clickCell(5, 1);
        QVERIFY(OpenWindows::isOpen(QStringLiteral("Available Words")));
    } else if (collection == QLatin1String("Import Clues")) {
        QTest::mouseClick(window->import_clues_button, Qt::LeftButton);
    } else if (collection == QLatin1String("Alternate Clues")) {
        QTest::mouseClick(window->Alternative_clues_button, Qt::LeftButton);
    } else if (collection == QLatin1String("Ctrl-click")) {
        clickHeading(list, 0, Qt::ControlModifier);
    }
    QCOMPARE(open_clues_window() != nullptr, !collection.contains(QLatin1String("Close")) &&
                                                 !collection.contains(QLatin1String("close")) &&
                                                 collection != QLatin1String("another window"));

    QString saved = path("twice.tvd");
    if (collection == QLatin1String("Save As while open")) {
        saved = path("again.tvd");
        m_prompts->paths.enqueue(saved);
        QVERIFY(app()->save_as_general_cw());
    } else {
        QVERIFY(app()->do_save());
    }

    QStringList expected = cluesOpened;
    for (int i = 1; i < expected.size(); ++i)
        if (!Globals::the_words.at(i).isEmpty() && typed)
            expected[i] += QStringLiteral(" new");
    const std::optional<CrosswordDocument::Content> content = CrosswordDocument::read(saved);
    QVERIFY(content);
    for (const QString &word : QStringList{"dog", "ore", "gel"}) {
        const QList<int> held = slotsHolding(Globals::the_words, word);
        if (word != QLatin1String("dog") && held.isEmpty())
            continue;
        QCOMPARE(held.size(), 2);
        for (const int slot : held) {
            const QByteArray where = "the clue of " + word.toUtf8() + " at " + QByteArray::number(slot);
            QVERIFY2(Globals::the_clues.at(slot) == expected.at(slot),
                     qPrintable(where + " in the model is \"" + Globals::the_clues.at(slot) + "\""));
            QVERIFY2(content->clues.value(slot) == expected.at(slot),
                     qPrintable(where + " in the saved file is \"" + content->clues.value(slot) + "\""));
        }
    }
    // The clues of the incomplete slots are those opened.
    QCOMPARE(content->clues, expected);
}

void TestClueSlots::exportCountsBothClues()
{
    QVERIFY(openDocument(dogTwice()));
    const QList<int> dogs = slotsHolding(Globals::the_words, QStringLiteral("dog"));
    QCOMPARE(dogs.size(), 2);
    CluesWindow *window = displayClues();
    QVERIFY(window);
    QTest::mouseClick(window->export_pushbutton, Qt::LeftButton);
    QCOMPARE(m_prompts->messages(), QStringList{"2 clues were exported to the library"});
    const QString first = QStringLiteral("Clue %1").arg(dogs.at(0));
    const QString second = QStringLiteral("Clue %1").arg(dogs.at(1));
    QCOMPARE(ClueLibraryFiles::readSlot(1), ClueLibraryFiles::Entries({{"dog", first}}));
    QCOMPARE(ClueLibraryFiles::readSlot(2), ClueLibraryFiles::Entries({{"dog", second}}));
    QCOMPARE(Globals::the_clues.at(dogs.at(0)), first);
    QCOMPARE(Globals::the_clues.at(dogs.at(1)), second);
}

void TestClueSlots::selectingARowHighlightsItsOwnSlot_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("sortClicks");
    QTest::addColumn<bool>("across"); // the slot the row was listed for
    // Down slots come first in the word list.
    QTest::newRow("first row") << 0 << 0 << false;
    QTest::newRow("second row") << 1 << 0 << true;
    QTest::newRow("sorted by clue, reversed: first row") << 0 << 2 << true;
    QTest::newRow("sorted by clue, reversed: second row") << 1 << 2 << false;
}

void TestClueSlots::selectingARowHighlightsItsOwnSlot()
{
    QFETCH(int, row);
    QFETCH(int, sortClicks);
    QFETCH(bool, across);
    QVERIFY(openDocument(dogTwice()));
    Globals::fill_colour = QColor(0, 0, 255);
    CluesWindow *window = displayClues();
    QVERIFY(window);
    for (int i = 0; i < sortClicks; ++i)
        clickHeading(window->clue_listbox, 1);
    QTest::mouseClick(window->clue_listbox->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cellPoint(window->clue_listbox, row, 0));
    QCOMPARE(window->clue_listbox->ListIndex(), row);
    const QColor lit = Globals::fill_colour;
    const QColor unlit(Qt::white);
    QCOMPARE(cellBackground(1, 1), lit);
    for (int k = 2; k <= 3; ++k) {
        QCOMPARE(cellBackground(1, k), across ? lit : unlit);
        QCOMPARE(cellBackground(k, 1), across ? unlit : lit);
    }
}

// Delete with "Available Words" open, right after opening a document, on the second of two slots of
// one word: that slot's entry and clue are blanked, the first slot keeps its word and clue.
void TestClueSlots::erasingTheSecondSlotOfAnOpenedDocument()
{
    QVERIFY(openDocument(dogTwice()));
    const QList<int> dogs = slotsHolding(Globals::the_words, QStringLiteral("dog"));
    QCOMPARE(dogs.size(), 2);
    // The across slot is the second one.
    MainWindowFixture::clickCell(1, 1);
    QVERIFY(Globals::going_across);
    QVERIFY(OpenWindows::isOpen(QStringLiteral("Available Words")));
    KeyState::setDown(Qt::Key_Backspace, true);
    main_window()->Timer2_Action();
    KeyState::clear();
    QCOMPARE(Globals::the_words.at(dogs.at(0)), QStringLiteral("dog"));
    QCOMPARE(Globals::the_clues.at(dogs.at(0)), QStringLiteral("Clue %1").arg(dogs.at(0)));
    QCOMPARE(Globals::the_words.at(dogs.at(1)), QString());
    QCOMPARE(Globals::the_clues.at(dogs.at(1)), QString());
    // The down word keeps its letters, the first of them shared with the across word.
    QCOMPARE(GridPicture::letters().mid(0, 3), (QStringList{"d..#...", "o#.....", "g#....."}));
}

QTEST_MAIN(TestClueSlots)
#include "tst_clue_slots.moc"

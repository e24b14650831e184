// The Preferences window: each control stores its key at once, the list appearance reaches the lists
// of the open windows and no others, the font and colour redraw the grid, the default size reaches New,
// the Open Recent length is checked on every close, and the window keeps its place.
#include "ButtonWays.h"
#include "ClueLibraryFiles.h"
#include "FontPopups.h"
#include "GridPicture.h"
#include "HelpClicks.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "TestPictures.h"
#include "clue_library/MaintainCluesWindow.h"
#include "clues/CluesWindow.h"
#include "clues/ImportCluesWindow.h"
#include "dictionaries/MaintainDictionariesWindow.h"
#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "framework/HelpButton.h"
#include "framework/ScriptedPrompts.h"
#include "framework/SmartColorWell.h"
#include "framework/UpDownArrows.h"
#include "main_window/MainWindow.h"
#include "model/GridMethods.h"
#include "preferences/PrefsWindow.h"
#include "shell/App.h"
#include "shell/RecentDocuments.h"
#include "storage/XMLPreferences.h"
#include "templates/TemplateWindow.h"
#include "window_services/ListBoxSettings.h"
#include "window_services/OpenWindows.h"
#include "word_fill/WordsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The line style key holds 0, 2 or 3, as the style buttons write it. The tint key holds the
// "coloured rows" check box as a boolean.
const QString linesKey = QStringLiteral("listBoxesHaveLines");
const QString tintKey = QStringLiteral("alternateRowsAreColoured");

// What the store holds under an integer key; none when it is absent or of another kind.
std::optional<int> storedInteger(const QString &key)
{
    // The -12345 fallback coming back means the key was absent. A stored -12345 would therefore
    // also read as absent.
    const auto read = XMLPreferences::GetPrefInteger(key, -12345);
    if (!read.status.ok() || read.value == -12345)
        return std::nullopt;
    return read.value;
}

std::optional<QString> storedString(const QString &key)
{
    // "<absent>" is the fallback text here. Getting it back means the key is missing, in the same
    // way as for integers.
    const auto read = XMLPreferences::GetPrefString(key, QStringLiteral("<absent>"));
    if (!read.status.ok() || read.value == QStringLiteral("<absent>"))
        return std::nullopt;
    return read.value;
}

std::optional<bool> storedBoolean(const QString &key)
{
    // Reading with both fallbacks tells a stored value from a missing one. A stored boolean
    // returns the same value both times, while a missing key returns each fallback in turn, so the
    // two reads differ.
    const auto on = XMLPreferences::GetPrefBoolean(key, true);
    const auto off = XMLPreferences::GetPrefBoolean(key, false);
    if (!on.status.ok() || on.value != off.value)
        return std::nullopt;
    return on.value;
}

// A list as "window:list", the main window's under "main".
QString listName(const ARListBox *list)
{
    // list->window() is the top-level window that holds the list. The main window is named "main"
    // by its type, not by its title.
    const QWidget *window = list->window();
    const QString owner =
        qobject_cast<const MainWindow *>(window) ? QStringLiteral("main") : window->windowTitle();
    return owner + QLatin1Char(':') + list->objectName();
}

// Every list of every open window, as "window:list" joined by commas, for which the test holds.
QString listsWhere(const std::function<bool(const ARListBox *)> &test)
{
    QStringList names;
    // Each list is counted under the window it lies in. This keeps the names in line with
    // ListBoxSettings::restyled() as everyListFollowsAChange compares them.
    for (QWidget *window : OpenWindows::all()) {
        for (const ARListBox *list : window->findChildren<ARListBox *>())
            if (list->window() == window && test(list)) // a child window's lists count under its own title
                names << listName(list);
    }
    // Sorting makes the result independent of window and child order, so it can be compared with a
    // sorted list of expected names.
    names.sort();
    return names.join(QLatin1Char(','));
}

// The lists that follow the list appearance with the main window, the Preferences window, the
// template window and both maintenance windows open, and the given others.
QString restyledListsWith(const QStringList &others)
{
    // These names must follow listName's "window:list" form, since they are compared as text with
    // what listsWhere and the registry produce.
    QStringList names = QStringList{"Preferences:Listbox1",
                                    "main:Listbox_down",
                                    "main:Listbox_across",
                                    "View the Templates:Listbox_down",
                                    "View the Templates:Listbox_across",
                                    "Dictionary Maintenance:dictionary_listbox",
                                    "Dictionary Maintenance:theme_list_box",
                                    "Clues Maintenance:word_list_box"} +
                        others;
    names.sort();
    return names.join(QLatin1Char(','));
}

// Selects the extra list windows that openOthers shows: none, the clue window, the clue and import
// clue windows, or the words window.
enum class Others { None, Clues, CluesAndImport, Words };

} // namespace

// Declaring the metatype lets Others serve as a QTest data column.
Q_DECLARE_METATYPE(Others)

class tst_PrefsWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensWithItsForm();
    void storedStyleAtOpening_data();
    void storedStyleAtOpening();
    void lineStyleReachesTheOpenLists_data();
    void lineStyleReachesTheOpenLists();
    void colouredRowsReachTheOpenLists_data();
    void colouredRowsReachTheOpenLists();
    void restylingCreatesNoWindow();
    void everyListFollowsAChange_data();
    void everyListFollowsAChange();
    void everyWayOfChoosingActs_data();
    void everyWayOfChoosingActs();
    void tabHeights_data();
    void tabHeights();
    void gridSizeArrows_data();
    void gridSizeArrows();
    void defaultSizeShowsOnTheNextNew();
    void fontRedrawsTheFillPage_data();
    void fontRedrawsTheFillPage();
    void fontRowAtOpening_data();
    void fontRowAtOpening();
    void missingFontShown_data();
    void missingFontShown();
    void storedColourAtOpening_data();
    void storedColourAtOpening();
    void colourReachesTheNextHighlight();
    void recentLimitArrows_data();
    void recentLimitArrows();
    void recentLimitAtClose_data();
    void recentLimitAtClose();
    void closeButtonClicked_data();
    void closeButtonClicked();
    void loweringTheLimitTrimsOpenRecent();
    void quittingWithTooBigALimitStopsTheQuit();
    void boundsRestoredOnReopening();
    void helpButtonOpensThePreferencesPage();
    void helpButtonHandlers_data();
    void helpButtonHandlers();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();

private:
    PrefsWindow *openPrefs();
    void openOthers(Others others);
    void openWindowsWithLists(Others others);

    // A fresh recorder is installed by each init. Tests read its shown list and messages() to see
    // which prompts came up and with what text.
    ScriptedPrompts *m_prompts = nullptr;
    // Replaced in each init, so the documents one test writes are removed with the previous
    // QTemporaryDir when the next test starts.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_PrefsWindow::initTestCase()
{
    // The application is started once and shared by all tests. init and cleanup put its windows
    // and preferences back between tests.
    QVERIFY(MainWindowFixture::startApp());
}

void tst_PrefsWindow::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::stopApp());
}

void tst_PrefsWindow::init()
{
    // The order matters. Fresh preferences and reset globals come first. The main window is
    // reopened if a test closed it, and a new crossword is made. The prompt record is cleared
    // last, so nothing raised while setting up counts against the test.
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = ScriptedPrompts::install();
    QVERIFY(MainWindowFixture::useFreshPreferences());
    Globals::reset();
    if (!open_main_window())
        QVERIFY(MainWindowFixture::open());
    MainWindowFixture::newCrossword();
    RecentDocuments::clear();
    m_prompts->shown.clear();
}

void tst_PrefsWindow::cleanup()
{
    // A valid length, so that the window closes.
    if (PrefsWindow *window = open_prefs_window())
        window->numberOfItemsField->setText(QStringLiteral("5"));
    // Preferences is among the windows closed here. The valid length set above lets its close
    // check pass, so it does not stay behind with an alert.
    MainWindowFixture::closeOtherWindows();
    RecentDocuments::clear();
    // Removes the scripted prompts. init installs a new recorder before the next test.
    Prompts::install(nullptr);
}

PrefsWindow *tst_PrefsWindow::openPrefs()
{
    // prefs_window() gives the window to show. The tests use open_prefs_window() to ask whether
    // one is open.
    PrefsWindow *window = prefs_window();
    window->show();
    // Returns null when the window is not exposed in time, so every caller checks the result with
    // QVERIFY.
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

void tst_PrefsWindow::openOthers(Others others)
{
    if (others == Others::Clues || others == Others::CluesAndImport) {
        // The clue window needs clue lists to show, so two words with their clues are set before
        // it opens.
        MainWindowFixture::setClueLists({QStringLiteral("dog"), QStringLiteral("cat")},
                                        {QStringLiteral("Pet"), QStringLiteral("Other pet")});
        clues_window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(open_clues_window()));
    }
    if (others == Others::CluesAndImport) {
        import_clues_window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(open_import_clues_window()));
    }
    if (others == Others::Words) {
        words_window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(open_words_window()));
    }
}

void tst_PrefsWindow::opensWithItsForm()
{
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Preferences"));
    // 304 is the window's height on the Appearance tab, the tab it opens on. tabHeights checks the
    // other tabs.
    QCOMPARE(window->size(), QSize(389, 304));
    QCOMPARE(window->TabPanel1->currentIndex(), 0);
    QCOMPARE(window->TabPanel1->tabText(1), QStringLiteral("Grid"));
    QCOMPARE(window->TabPanel1->tabText(2), QStringLiteral("Open Recent"));
    // The Close button's top sits 43 pixels above the bottom edge: 304 - 43 = 261.
    QCOMPARE(window->PushButton1->geometry().topLeft(), QPoint(250, 261));
    QCOMPARE(window->Listbox1->ListCount(), 4);
    QCOMPARE(window->Listbox1->Cell(0, 0), QStringLiteral("This is a demo of "));
    QVERIFY(!window->Listbox1->isEnabled());
    // With nothing stored, button 1, "No lines", is the one checked.
    QVERIFY(window->LB_grid_line_style[1]->isChecked());
    QVERIFY(!window->CheckBox1->isChecked());
    QCOMPARE(window->StaticText3->text(), QStringLiteral("15 x 15"));
    QCOMPARE(window->numberOfItemsField->text(), QStringLiteral("5"));
    QCOMPARE(window->SmartColorWell1->getColorAsHexString(), QStringLiteral("#E3B265"));
    QCOMPARE(window->SmartColorWell1->margin(), 5);
    // Only the Appearance tab's controls show.
    QVERIFY(window->GroupBox1->isVisible());
    QVERIFY(!window->PopupMenu1->isVisible());
    QVERIFY(!window->numberOfItemsField->isVisible());
    // Opening stores nothing.
    QCOMPARE(storedInteger(linesKey), std::nullopt);
    QCOMPARE(storedBoolean(tintKey), std::nullopt);
    QCOMPARE(storedString(QStringLiteral("fill_colour")), std::nullopt);
    QVERIFY(m_prompts->shown.isEmpty());
}

void tst_PrefsWindow::storedStyleAtOpening_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("tinted");
    QTest::addColumn<int>("checkedButton");
    QTest::newRow("no lines") << 0 << false << 1;
    QTest::newRow("dotted, tinted") << 2 << true << 2;
    QTest::newRow("solid") << 3 << false << 3;
    // Stored values that no button stands for, such as 1 and 7, leave all three buttons unchecked.
    // The demo list still takes the stored number as its line style.
    QTest::newRow("1 has no button") << 1 << false << 0;
    QTest::newRow("7 has no button") << 7 << true << 0;
}

void tst_PrefsWindow::storedStyleAtOpening()
{
    QFETCH(int, stored);
    QFETCH(bool, tinted);
    QFETCH(int, checkedButton);
    QVERIFY(XMLPreferences::SetPrefInteger(linesKey, stored).ok());
    QVERIFY(XMLPreferences::SetPrefBoolean(tintKey, tinted).ok());
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    // The style buttons are indexed 1 to 3, and the loop does not look at slot 0.
    for (int button = 1; button <= 3; ++button)
        QCOMPARE(window->LB_grid_line_style[std::size_t(button)]->isChecked(), button == checkedButton);
    QCOMPARE(window->Listbox1->GridLinesHorizontal(), stored);
    QCOMPARE(window->Listbox1->bAlternateRows(), tinted);
    QCOMPARE(window->CheckBox1->isChecked(), tinted);
}

void tst_PrefsWindow::lineStyleReachesTheOpenLists_data()
{
    QTest::addColumn<Others>("others");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("restyled");
    // The lists restyled with no other window open: the demo list in Preferences and the main
    // window's two lists.
    const QStringList own{QStringLiteral("Preferences:Listbox1"), QStringLiteral("main:Listbox_across"),
                          QStringLiteral("main:Listbox_down")};
    QTest::newRow("dotted, main window only") << Others::None << 2 << 2 << own;
    QTest::newRow("solid, clue window")
        << Others::Clues << 3 << 3 << own + QStringList{QStringLiteral("Clues:clue_listbox")};
    QTest::newRow("solid, clue and import windows")
        << Others::CluesAndImport << 3 << 3
        << own + QStringList{QStringLiteral("Clues:clue_listbox"),
                             QStringLiteral("Import Clues:import_clues_listbox")};
    QTest::newRow("dotted, words window")
        << Others::Words << 2 << 2
        << own + QStringList{QStringLiteral("Available Words:words_window_listbox")};
}

void tst_PrefsWindow::lineStyleReachesTheOpenLists()
{
    QFETCH(Others, others);
    QFETCH(int, button);
    QFETCH(int, value);
    QFETCH(QStringList, restyled);
    openOthers(others);
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    // Open titles are noted here to show that restyling opens and closes no window.
    const QStringList before = MainWindowFixture::openTitles();
    // A click stores the key at once. No close of the window is needed for the value to reach the
    // store or the lists.
    window->LB_grid_line_style[std::size_t(button)]->click();
    QCOMPARE(storedInteger(linesKey), value);
    restyled.sort();
    // Every open list must now carry the chosen style. A list of an open window that did not
    // follow would be missing from the joined names.
    QCOMPARE(listsWhere([value](const ARListBox *list) { return list->GridLinesHorizontal() == value; }),
             restyled.join(QLatin1Char(',')));
    // "No lines" stores 0 and takes the lines off again.
    window->LB_grid_line_style[1]->click();
    QCOMPARE(storedInteger(linesKey), 0);
    QCOMPARE(listsWhere([](const ARListBox *list) { return list->GridLinesHorizontal() != 0; }), QString());
    QCOMPARE(MainWindowFixture::openTitles(), before);
    QVERIFY(m_prompts->shown.isEmpty());
}

void tst_PrefsWindow::colouredRowsReachTheOpenLists_data()
{
    // Shares the rows of the line style test. colouredRowsReachTheOpenLists fetches only others
    // and restyled, so button and value go unused there.
    lineStyleReachesTheOpenLists_data();
}

void tst_PrefsWindow::colouredRowsReachTheOpenLists()
{
    QFETCH(Others, others);
    QFETCH(QStringList, restyled);
    openOthers(others);
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    // Fresh preferences hold no tint, so before the first click no open list colours its rows.
    QCOMPARE(listsWhere([](const ARListBox *list) { return list->bAlternateRows(); }), QString());
    window->CheckBox1->click();
    QCOMPARE(storedBoolean(tintKey), true);
    restyled.sort();
    QCOMPARE(listsWhere([](const ARListBox *list) { return list->bAlternateRows(); }),
             restyled.join(QLatin1Char(',')));
    window->CheckBox1->click();
    QCOMPARE(storedBoolean(tintKey), false);
    QCOMPARE(listsWhere([](const ARListBox *list) { return list->bAlternateRows(); }), QString());
}

void tst_PrefsWindow::openWindowsWithLists(Others others)
{
    // The clue and word windows close the other windows as they open, so they come first.
    openOthers(others);
    // A template to browse: the crossword saved as one.
    GridPicture::load({"#.....#", ".......", ".......", "...#...", ".......", ".......", "#.....#"});
    main_window()->save_as_template_pushbutton->click();
    main_window()->display_templates_pushbutton->click();
    // The dictionary maintenance window reads full_dict and the themes folder, so both are made
    // before it opens. The words in full_dict are separated by carriage returns.
    QVERIFY(TestFiles::writeFile(TestFiles::supportFolder() + QStringLiteral("/dictionaries/full_dict"),
                                 "dog\rbear\rcat\r"));
    QVERIFY(QDir().mkpath(TestFiles::supportFolder() + QStringLiteral("/themes")));
    maintain_dictionaries_window()->show();
    // A clue library with one entry ("dog", "Pet") for the clue maintenance window to list.
    QVERIFY(ClueLibraryFiles::writeLibrary({{{QStringLiteral("dog"), QStringLiteral("Pet")}}}));
    maintain_clues_window()->show();
    for (QWidget *window : QList<QWidget *>{open_template_window(), open_maintain_dictionaries_window(),
                                            open_maintain_clues_window()}) {
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // Prompts raised while these windows opened are dropped, so the final isEmpty check sees only
    // prompts caused by restyling.
    m_prompts->shown.clear();
}

void tst_PrefsWindow::everyListFollowsAChange_data()
{
    QTest::addColumn<Others>("others");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("otherLists");
    QTest::newRow("clue windows, dotted")
        << Others::CluesAndImport << 2 << 2
        << QStringList{"Clues:clue_listbox", "Import Clues:import_clues_listbox"};
    QTest::newRow("words window, solid")
        << Others::Words << 3 << 3 << QStringList{"Available Words:words_window_listbox"};
}

void tst_PrefsWindow::everyListFollowsAChange()
{
    QFETCH(Others, others);
    QFETCH(int, button);
    QFETCH(int, value);
    QFETCH(QStringList, otherLists);
    openWindowsWithLists(others);
    // A failed QVERIFY inside openWindowsWithLists returns only from that helper, so the test
    // checks currentTestFailed and stops here.
    if (QTest::currentTestFailed())
        return;
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    const QString expected = restyledListsWith(otherLists);
    // The registered lists are exactly the lists that follow the appearance.
    QStringList registered;
    // The registry must hold exactly the expected lists. An extra list or a missing one changes
    // the joined names and fails the comparison.
    for (const ARListBox *list : ListBoxSettings::restyled())
        registered << listName(list);
    registered.sort();
    QCOMPARE(registered.join(QLatin1Char(',')), expected);

    QVERIFY(changeBy(window->LB_grid_line_style[std::size_t(button)], ButtonWay::Mouse));
    QCOMPARE(storedInteger(linesKey), value);
    QCOMPARE(listsWhere([value](const ARListBox *list) { return list->GridLinesHorizontal() == value; }),
             expected);
    QVERIFY(changeBy(window->CheckBox1, ButtonWay::Mouse));
    QCOMPARE(storedBoolean(tintKey), true);
    QCOMPARE(listsWhere([](const ARListBox *list) { return list->bAlternateRows(); }), expected);
    // "No lines" is chosen and the tint is cleared again, so afterwards no list may keep lines or
    // coloured rows.
    QVERIFY(changeBy(window->LB_grid_line_style[1], ButtonWay::Mouse));
    QVERIFY(changeBy(window->CheckBox1, ButtonWay::Mouse));
    QCOMPARE(listsWhere([](const ARListBox *list) { return list->GridLinesHorizontal() != 0; }), QString());
    QCOMPARE(listsWhere([](const ARListBox *list) { return list->bAlternateRows(); }), QString());
    QVERIFY(m_prompts->shown.isEmpty());
}

void tst_PrefsWindow::restylingCreatesNoWindow()
{
    // With the main window closed, the lists of the window alone change and nothing is created.
    QVERIFY(MainWindowFixture::closeAll());
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    window->LB_grid_line_style[3]->click();
    window->CheckBox1->click();
    QCOMPARE(window->Listbox1->GridLinesHorizontal(), 3);
    QVERIFY(window->Listbox1->bAlternateRows());
    QVERIFY(!open_main_window());
    QVERIFY(!open_clues_window());
    QVERIFY(!open_words_window());
    // Preferences must be the only open window after both changes.
    QCOMPARE(OpenWindows::all().size(), 1);
    QCOMPARE(OpenWindows::all().constFirst(), static_cast<QWidget *>(window));
    window->close();
    // Reopens the main window that closeAll shut.
    QVERIFY(MainWindowFixture::open());
}

void tst_PrefsWindow::everyWayOfChoosingActs_data()
{
    QTest::addColumn<ButtonWay>("way");
    // One row for each way buttonWays() lists of changing a button, so every input path is checked
    // against the same results.
    for (const auto &[name, way] : buttonWays())
        QTest::newRow(name) << way;
}

// However the user changes the style buttons and the check box, the choice is stored and shown.
void tst_PrefsWindow::everyWayOfChoosingActs()
{
    QFETCH(ButtonWay, way);
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    QVERIFY(changeBy(window->LB_grid_line_style[3], way));
    // QTRY_VERIFY polls until the button shows checked, so ways whose input arrives through the
    // event loop are waited for before the store is read.
    QTRY_VERIFY(window->LB_grid_line_style[3]->isChecked());
    QCOMPARE(storedInteger(linesKey), 3);
    QCOMPARE(window->Listbox1->GridLinesHorizontal(), 3);
    QVERIFY(changeBy(window->LB_grid_line_style[1], way));
    QTRY_VERIFY(window->LB_grid_line_style[1]->isChecked());
    // "No lines" stores 0, not 1.
    QCOMPARE(storedInteger(linesKey), 0);
    QCOMPARE(window->Listbox1->GridLinesHorizontal(), 0);

    QVERIFY(changeBy(window->CheckBox1, way));
    QTRY_VERIFY(window->CheckBox1->isChecked());
    QCOMPARE(storedBoolean(tintKey), true);
    QVERIFY(window->Listbox1->bAlternateRows());
    QVERIFY(changeBy(window->CheckBox1, way));
    QTRY_VERIFY(!window->CheckBox1->isChecked());
    QCOMPARE(storedBoolean(tintKey), false);
    QVERIFY(!window->Listbox1->bAlternateRows());
    QVERIFY(m_prompts->shown.isEmpty());
}

void tst_PrefsWindow::tabHeights_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("height");
    QTest::newRow("Appearance") << 0 << 304;
    // The Grid tab asks for 350; the form's maximum of 344 holds it.
    QTest::newRow("Grid") << 1 << 344;
    // Open Recent makes the window its shortest, at 208.
    QTest::newRow("Open Recent") << 2 << 208;
}

void tst_PrefsWindow::tabHeights()
{
    QFETCH(int, tab);
    QFETCH(int, height);
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    window->TabPanel1->setCurrentIndex(tab);
    QCOMPARE(window->size(), QSize(389, height));
    // The Close button follows the bottom edge (304 to 261, 344 to 301, 208 to 165). The help
    // button stays at 261 whatever the height.
    QCOMPARE(window->PushButton1->y(), height - 43);
    QCOMPARE(window->PushButton1->x(), 250);
    QCOMPARE(window->helpButton1->y(), 261);
    // The tab panel keeps its origin at 20, 14 and stays 72 pixels shorter than the window, for
    // example 304 - 72 = 232.
    QCOMPARE(window->TabPanel1->geometry(), QRect(20, 14, 349, height - 72));
    QCOMPARE(window->GroupBox1->isVisible(), tab == 0);
    QCOMPARE(window->SmartColorWell1->isVisible(), tab == 1);
    QCOMPARE(window->UpDownArrows1->isVisible(), tab == 2);
    if (tab == 1) // the colour well lies inside the tab panel
        QVERIFY(window->TabPanel1->geometry().contains(window->SmartColorWell1->geometry()));
}

void tst_PrefsWindow::gridSizeArrows_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("storedAfter");
    // Stored 0 means no key is written, so the default 15 applies: up gives 17 and down gives 13.
    // At 33 going up and 7 going down the size stays, yet the label and store still read that
    // size.
    QTest::newRow("default up") << 0 << true << "17 x 17" << 17;
    QTest::newRow("default down") << 0 << false << "13 x 13" << 13;
    QTest::newRow("33 up does nothing") << 33 << true << "33 x 33" << 33;
    QTest::newRow("31 up") << 31 << true << "33 x 33" << 33;
    QTest::newRow("7 down does nothing") << 7 << false << "7 x 7" << 7;
    QTest::newRow("9 down") << 9 << false << "7 x 7" << 7;
}

void tst_PrefsWindow::gridSizeArrows()
{
    QFETCH(int, stored);
    QFETCH(bool, up);
    QFETCH(QString, label);
    QFETCH(int, storedAfter);
    // Rows with 0 leave the key absent, so the window starts from its default size.
    if (stored)
        QVERIFY(XMLPreferences::SetPrefInteger(QStringLiteral("pref_CW_size"), stored).ok());
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    // The arrow handlers are called directly rather than through clicks.
    up ? window->set_size_grid_arrows_Up() : window->set_size_grid_arrows_Down();
    QCOMPARE(window->StaticText3->text(), label);
    QCOMPARE(storedInteger(QStringLiteral("pref_CW_size")), storedAfter);
    // The grid being edited keeps its size.
    QCOMPARE(Globals::CW_Size, 15);
}

void tst_PrefsWindow::defaultSizeShowsOnTheNextNew()
{
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    // Two steps up from 15 give 19. The value is only stored: the grid being edited stays at 15
    // until the next New reads it.
    window->set_size_grid_arrows_Up();
    window->set_size_grid_arrows_Up();
    QCOMPARE(Globals::CW_Size, 15);
    MainWindowFixture::newCrossword();
    QCOMPARE(Globals::CW_Size, 19);
    QCOMPARE(main_window()->size_by_size_txt->text(), QStringLiteral("19 x 19"));
}

void tst_PrefsWindow::fontRedrawsTheFillPage_data()
{
    QTest::addColumn<bool>("fillPage");
    QTest::newRow("fill page: redrawn") << true;
    QTest::newRow("design page: only stored") << false;
}

void tst_PrefsWindow::fontRedrawsTheFillPage()
{
    QFETCH(bool, fillPage);
    if (fillPage) {
        // The fill page has the crossword filled. The design page loads the same picture and runs
        // the numbering button's action, which leaves editing_grid true.
        MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    } else {
        GridPicture::load(GridPicture::lowerHalfFilled());
        main_window()->numbe_grid_pushbutton_Action();
    }
    QCOMPARE(Globals::editing_grid, !fillPage);
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    // A monospaced family draws its letters differently from the default sans-serif one.
    int row = -1;
    // Finds the first monospaced family in the popup. The test needs at least one installed, hence
    // the QVERIFY.
    for (int i = 0; i < window->PopupMenu1->count() && row < 0; ++i)
        if (QFontDatabase::isFixedPitch(window->PopupMenu1->itemText(i)))
            row = i;
    QVERIFY(row >= 0);
    const QString family = window->PopupMenu1->itemText(row);
    const QImage before = MainWindowFixture::canvas()->image();
    window->PopupMenu1->setCurrentIndex(row);
    // setCurrentIndex alone does not emit activated, since QComboBox emits that signal only for
    // user choices. The signal is emitted here to reach the window's handler.
    emit window->PopupMenu1->activated(row);
    QCOMPARE(Globals::grid_font, family);
    QCOMPARE(storedString(QStringLiteral("grid_font")), family);
    // The canvas image changes only on the fill page. On the design page the font is stored but
    // nothing is redrawn.
    QCOMPARE(MainWindowFixture::canvas()->image() != before, fillPage);
    if (fillPage) // the letters and the numbers are still there
        QCOMPARE(Globals::word_grid(1, 1), QStringLiteral("c"));
}

void tst_PrefsWindow::fontRowAtOpening_data()
{
    QTest::addColumn<QString>("gridFont");
    QTest::addColumn<QString>("selected");
    // Families are read while building the rows. The upper-cased first family still selects the
    // installed spelling, so matching a stored font to a row ignores case.
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.isEmpty());
    QTest::newRow("first family, other case") << families.first().toUpper() << families.first();
    QTest::newRow("last family") << families.last() << families.last();
    QTest::newRow("not installed") << "No Such Family" << QString();
}

void tst_PrefsWindow::fontRowAtOpening()
{
    QFETCH(QString, gridFont);
    QFETCH(QString, selected);
    Globals::grid_font = gridFont;
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    QCOMPARE(window->PopupMenu1->count(), QFontDatabase::families().size());
    QCOMPARE(window->PopupMenu1->currentIndex() < 0 ? QString() : window->PopupMenu1->currentText(),
             selected);
    // Opening changes neither the font nor the store.
    QCOMPARE(Globals::grid_font, gridFont);
    QCOMPARE(storedString(QStringLiteral("grid_font")), std::nullopt);
}

void tst_PrefsWindow::missingFontShown_data()
{
    QTest::addColumn<QString>("gridFont");
    // Adds a row only for families not installed on this machine, so the set of rows differs from
    // machine to machine.
    for (const char *font : {"Times New Roman", "Helvetica", "No Such Family"})
        if (!QFontDatabase::families().contains(QLatin1String(font)))
            QTest::newRow(font) << font;
}

// A grid font that is not installed keeps every row and selects none; the box shows it in normal
// text with the family drawn in its place.
void tst_PrefsWindow::missingFontShown()
{
    QFETCH(QString, gridFont);
    Globals::grid_font = gridFont;
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    window->TabPanel1->setCurrentIndex(1);
    QCOMPARE(window->PopupMenu1->count(), QFontDatabase::families().size());
    // missingFontFault returns empty text when the box shows the missing family in the way the
    // comment above describes.
    QCOMPARE(missingFontFault(window->PopupMenu1, gridFont), QString());
    QCOMPARE(Globals::grid_font, gridFont);
}

void tst_PrefsWindow::storedColourAtOpening_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("storedAfter");
    QTest::addColumn<QColor>("fillColour");
    // Rows: nothing stored keeps the key absent. Storing the well's own #E3B265 leaves fill_colour
    // at the black set below. Lower case is stored back upper-cased and taken up. Seven digits are
    // cut to the last six, #3B2651.
    QTest::newRow("nothing stored") << QString() << QString() << QColor(0, 0, 0);
    QTest::newRow("the design colour") << "#E3B265"
                                       << "#E3B265" << QColor(0, 0, 0);
    QTest::newRow("lower case green") << "#00ff00"
                                      << "#00FF00" << QColor(0, 255, 0);
    QTest::newRow("seven digits") << "#E3B2651"
                                  << "#3B2651" << QColor(0x3B, 0x26, 0x51);
}

void tst_PrefsWindow::storedColourAtOpening()
{
    QFETCH(QString, stored);
    QFETCH(QString, storedAfter);
    QFETCH(QColor, fillColour);
    if (!stored.isEmpty())
        QVERIFY(XMLPreferences::SetPrefString(QStringLiteral("fill_colour"), stored).ok());
    // fill_colour is set to black before opening, so any colour that opening takes up shows as a
    // change.
    Globals::fill_colour = QColor(0, 0, 0);
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    QCOMPARE(storedString(QStringLiteral("fill_colour")).value_or(QString()), storedAfter);
    QCOMPARE(Globals::fill_colour, fillColour);
    // Start-up reads the stored text as the well does.
    if (!stored.isEmpty())
        QCOMPARE(App::parseFillColour(stored), window->SmartColorWell1->getColor());
}

void tst_PrefsWindow::colourReachesTheNextHighlight()
{
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    // word_coord.at(1) gives the first cell of word 1, whose colour is compared before and after
    // the next highlight.
    const Globals::coordinates word = Globals::word_coord.at(1);
    const QColor before = MainWindowFixture::cellColour(main_window(), word.row, word.col);
    window->SmartColorWell1->setColorFromHexString(QStringLiteral("#1020f0"));
    // The well stores its colour at once, upper-cased, and sets fill_colour. The grid itself is
    // only repainted later.
    QCOMPARE(storedString(QStringLiteral("fill_colour")), QStringLiteral("#1020F0"));
    QCOMPARE(Globals::fill_colour, QColor(0x10, 0x20, 0xF0));
    // Nothing is redrawn until the next highlight.
    QCOMPARE(MainWindowFixture::cellColour(main_window(), word.row, word.col), before);
    // Highlighting word 1 paints its cell with the new fill_colour.
    gridMethods::fill_with_blue(1);
    QCOMPARE(MainWindowFixture::cellColour(main_window(), word.row, word.col), QColor(0x10, 0x20, 0xF0));
}

void tst_PrefsWindow::recentLimitArrows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");
    // The arrows step by one within 5 to 30 and do nothing at either end. A typed fraction steps
    // by one from the value read (29.5 to 30.5, 5.5 to 4.5), which can leave the range. Text with
    // no number reads 0, so up gives 1. Nothing is stored until the close.
    QTest::newRow("5 up") << "5" << true << "6";
    QTest::newRow("5 down does nothing") << "5" << false << "5";
    QTest::newRow("30 up does nothing") << "30" << true << "30";
    QTest::newRow("30 down") << "30" << false << "29";
    QTest::newRow("typed fraction up") << "29.5" << true << "30.5";
    QTest::newRow("typed fraction down") << "5.5" << false << "4.5";
    QTest::newRow("no number up") << "abc" << true << "1";
}

void tst_PrefsWindow::recentLimitArrows()
{
    QFETCH(QString, text);
    QFETCH(bool, up);
    QFETCH(QString, after);
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    window->numberOfItemsField->setText(text);
    up ? window->UpDownArrows1_Up() : window->UpDownArrows1_Down();
    QCOMPARE(window->numberOfItemsField->text(), after);
    QCOMPARE(storedInteger(QStringLiteral("maxItemsInRecentOpenMenu")), std::nullopt);
}

void tst_PrefsWindow::recentLimitAtClose_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fieldAfter");
    QTest::addColumn<int>("stored");
    const QString big = QStringLiteral("Maximum value of Open recent menu is too big");
    const QString small = QStringLiteral("Maximum value of Open recent menu is too small");
    // Values from 5 to 30 pass, and their whole part is stored (12.75 stores 12). Others raise one
    // alert, and the field is set to the nearer bound: 30 above the range, 5 below it or for text
    // with no number. The -1 in stored is never compared.
    QTest::newRow("30 passes") << "30" << QString() << "30" << 30;
    QTest::newRow("5 passes") << "5" << QString() << "5" << 5;
    QTest::newRow("a fraction is dropped") << "12.75" << QString() << "12.75" << 12;
    QTest::newRow("31") << "31" << big << "30" << -1;
    QTest::newRow("30.5") << "30.5" << big << "30" << -1;
    QTest::newRow("4") << "4" << small << "5" << -1;
    QTest::newRow("empty") << "" << small << "5" << -1;
    QTest::newRow("abc") << "abc" << small << "5" << -1;
}

void tst_PrefsWindow::recentLimitAtClose()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, fieldAfter);
    QFETCH(int, stored);
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    window->numberOfItemsField->setText(text);
    // QWidget::close returns false when the close event is ignored, which is how a refusing close
    // check shows here.
    const bool closed = window->close();
    QCOMPARE(closed, message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(m_prompts->shown.isEmpty());
        QCOMPARE(storedInteger(QStringLiteral("maxItemsInRecentOpenMenu")), stored);
        QVERIFY(!open_prefs_window());
        return;
    }
    QCOMPARE(m_prompts->messages(), QStringList{message});
    const bool tooBig = message.endsWith(QStringLiteral("big"));
    const QString explanation =
        tooBig
            ? QStringLiteral("The maximum number of items in the Open Recent menu may not exceed 30.\r\r"
                             "The value must be between 5 and 30. I will set it to 30")
            : QStringLiteral("The maximum number of items in the Open Recent menu may not be less than 5.\r\r"
                             "The value must be between 5 and 30. I will set it to 5");
    const auto alert = std::find_if(
        m_prompts->shown.cbegin(), m_prompts->shown.cend(),
        [](const ScriptedPrompts::Shown &shown) { return shown.kind == QLatin1String("alert"); });
    QVERIFY(alert != m_prompts->shown.cend());
    QCOMPARE(alert->explanation, explanation);
    QCOMPARE(alert->icon, 0);
    QCOMPARE(open_prefs_window(), window);
    // A refused close switches the window to the Open Recent tab, and the window takes that tab's
    // 208 height.
    QCOMPARE(window->TabPanel1->currentIndex(), 2);
    QCOMPARE(window->height(), 208);
    QCOMPARE(window->numberOfItemsField->text(), fieldAfter);
    QCOMPARE(storedInteger(QStringLiteral("maxItemsInRecentOpenMenu")), std::nullopt);
    // The corrected value passes at once.
    QVERIFY(window->close());
    // The bound written into the field by the check is the value stored, 30 or 5.
    QCOMPARE(storedInteger(QStringLiteral("maxItemsInRecentOpenMenu")), fieldAfter.toInt());
}

void tst_PrefsWindow::closeButtonClicked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("a length that passes") << "12" << QString();
    QTest::newRow("too big a length") << "31"
                                      << "Maximum value of Open recent menu is too big";
}

// A click on "Close" reaches PushButton1_Action, which closes the window through its close check.
void tst_PrefsWindow::closeButtonClicked()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // QPointer becomes null once the window is deleted, so QTRY_VERIFY(!window) below waits for
    // the closed window to be destroyed.
    QPointer<PrefsWindow> window = openPrefs();
    QVERIFY(window);
    window->numberOfItemsField->setText(text);
    // A real mouse press and release on the button, so the click goes through the button's signal
    // to its action.
    QTest::mouseClick(window->PushButton1, Qt::LeftButton);
    if (message.isEmpty()) {
        QTRY_VERIFY(!window);
        QVERIFY(!open_prefs_window());
        QVERIFY(m_prompts->shown.isEmpty());
        QCOMPARE(storedInteger(QStringLiteral("maxItemsInRecentOpenMenu")), text.toInt());
        return;
    }
    QCOMPARE(m_prompts->messages(), QStringList{message});
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->TabPanel1->currentIndex(), 2);
    // A refused click leaves the window shown on Open Recent and stores no limit.
    QCOMPARE(storedInteger(QStringLiteral("maxItemsInRecentOpenMenu")), std::nullopt);
}

void tst_PrefsWindow::loweringTheLimitTrimsOpenRecent()
{
    // A limit of 10 is stored first, so all eight documents stay in the list before the window
    // opens.
    QVERIFY(XMLPreferences::SetPrefInteger(QStringLiteral("maxItemsInRecentOpenMenu"), 10).ok());
    QStringList names;
    for (int i = 1; i <= 8; ++i) {
        const QString path = m_dir->filePath(QStringLiteral("doc%1.tvd").arg(i));
        QVERIFY(TestFiles::writeFile(path, "<plist/>"));
        RecentDocuments::add(path);
        // Names are prepended, so names runs from the most recent, doc8, down to doc1, matching
        // the order of recentOpenedItems.
        names.prepend(QStringLiteral("doc%1.tvd").arg(i));
    }
    QCOMPARE(Globals::recentOpenedItems.size(), 8);
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    QCOMPARE(window->numberOfItemsField->text(), QStringLiteral("10"));
    window->numberOfItemsField->setText(QStringLiteral("5"));
    QVERIFY(window->close());
    QStringList left;
    for (const QString &file : std::as_const(Globals::recentOpenedItems))
        left << QFileInfo(file).fileName();
    // Closing with 5 keeps the five most recent documents, doc8 to doc4.
    QCOMPARE(left, names.mid(0, 5));
    QCOMPARE(RecentDocuments::itemCount(), 7);

    // Raising the limit brings nothing back; closing with the same value removes nothing.
    window = openPrefs();
    QVERIFY(window);
    window->numberOfItemsField->setText(QStringLiteral("20"));
    QVERIFY(window->close());
    // Raising the limit to 20 restores none of the trimmed documents.
    QCOMPARE(Globals::recentOpenedItems.size(), 5);
    window = openPrefs();
    QVERIFY(window);
    QVERIFY(window->close());
    QCOMPARE(Globals::recentOpenedItems.size(), 5);
    // The unchanged 20 is stored again at the plain close.
    QCOMPARE(storedInteger(QStringLiteral("maxItemsInRecentOpenMenu")), 20);
}

void tst_PrefsWindow::quittingWithTooBigALimitStopsTheQuit()
{
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    window->numberOfItemsField->setText(QStringLiteral("40"));
    // The quit runs the Preferences close check. With 40 in the field, the check refuses, quit
    // returns false and hasQuit stays false.
    QVERIFY(!app()->quit());
    QVERIFY(!app()->hasQuit());
    QCOMPARE(m_prompts->messages(),
             QStringList{QStringLiteral("Maximum value of Open recent menu is too big")});
    QCOMPARE(open_prefs_window(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->TabPanel1->currentIndex(), 2);
    QCOMPARE(window->numberOfItemsField->text(), QStringLiteral("30"));
    // The refused quit also leaves the main window open.
    QVERIFY(open_main_window());
}

void tst_PrefsWindow::boundsRestoredOnReopening()
{
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    window->TabPanel1->setCurrentIndex(2);
    // The window is moved, and the test waits until the stored bounds catch up with the move.
    const QPoint target = window->pos() + QPoint(30, 20);
    window->move(target);
    QVERIFY(QTest::qWaitFor([&] {
        const std::optional<WindowBounds> stored =
            XMLPreferences::GetPrefWindow(QStringLiteral("preferencewindow")).value;
        // Stored x and y are compared with geometry(), which leaves out the frame, while pos()
        // includes it.
        return window->pos() == target && stored && stored->x == window->geometry().x() &&
               stored->y == window->geometry().y();
    }));
    const QRect moved = window->geometry();
    QCOMPARE(moved.height(), 208);
    // A change of tab is no move.
    window->TabPanel1->setCurrentIndex(1);
    // The Grid tab makes the window 344 high, but the stored height stays 208, because only a move
    // stores the bounds.
    QCOMPARE(XMLPreferences::GetPrefWindow(QStringLiteral("preferencewindow")).value->height, 208);
    QVERIFY(window->close());
    // sendPostedEvents runs the pending deleteLater, so the next openPrefs builds a new window
    // that must read its bounds from the store.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    window = openPrefs();
    QVERIFY(window);
    QCOMPARE(window->TabPanel1->currentIndex(), 0);
    // The new window opens on Appearance yet keeps the whole stored rectangle, including the 208
    // height.
    QCOMPARE(window->geometry(), moved);
    // Until another tab is chosen.
    window->TabPanel1->setCurrentIndex(1);
    window->TabPanel1->setCurrentIndex(0);
    // Choosing a tab gives the window that tab's own height again: 304 for Appearance.
    QCOMPARE(window->height(), 304);
}

void tst_PrefsWindow::helpButtonOpensThePreferencesPage()
{
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    QCOMPARE(window->helpButton1->anchor(), QStringLiteral("preferencesAnchor"));
}

void tst_PrefsWindow::helpButtonHandlers_data()
{
    // Uses the shared press and release rows from HelpClicks.
    helpClickRows();
}

// The help button's presses and releases go through the window's handlers.
void tst_PrefsWindow::helpButtonHandlers()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, button);
    QFETCH(bool, opens);
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    const QStringList anchor{QStringLiteral("preferencesAnchor")};
    // The first comparison clicks the button itself. The second goes through the window's
    // handlers, where HelpButton::releaseOpens decides from the release point alone.
    QCOMPARE(helpOpenedBy(window->helpButton1, press, release, Qt::MouseButton(button)),
             opens ? anchor : QStringList());
    QCOMPARE(helpOpenedByHandlers(window, release),
             HelpButton::releaseOpens(release.x(), release.y()) ? anchor : QStringList());
}

void tst_PrefsWindow::everyTextFitsItsControl_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("Appearance") << 0;
    QTest::newRow("Grid") << 1;
    QTest::newRow("Open Recent") << 2;
}

void tst_PrefsWindow::everyTextFitsItsControl()
{
    QFETCH(int, tab);
    PrefsWindow *window = openPrefs();
    QVERIFY(window);
    window->TabPanel1->setCurrentIndex(tab);
    QWidget *shownPage = window->TabPanel1->currentWidget();
    // The shown page's rectangle in window coordinates, so each visible label can be checked to
    // lie inside it.
    const QRect page(shownPage->mapTo(window, QPoint(0, 0)), shownPage->size());
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisible())
            continue;
        // A wrapping label needs the height that its text takes at its present width. Any other
        // label needs its size hint.
        const QSize needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                               : label->sizeHint();
        QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                 qPrintable(label->objectName()));
        // Nor does the tab panel's edge cross it.
        const QRect place(label->mapTo(window, QPoint(0, 0)), label->size());
        QVERIFY2(page.contains(place), qPrintable(QStringLiteral("%1 at %2, %3, %4 x %5 in %6, %7, %8 x %9")
                                                      .arg(label->objectName())
                                                      .arg(place.x())
                                                      .arg(place.y())
                                                      .arg(place.width())
                                                      .arg(place.height())
                                                      .arg(page.x())
                                                      .arg(page.y())
                                                      .arg(page.width())
                                                      .arg(page.height())));
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisible() && !button->text().isEmpty())
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->objectName()));
    // The window as the user sees it, to look at.
    QVERIFY(TestPictures::save(window, QStringLiteral("preferences_tab_%1").arg(tab)));
    // The whole window lies on the screen.
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
}

QTEST_MAIN(tst_PrefsWindow)
#include "tst_prefs_window.moc"

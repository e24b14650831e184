/*
 * Builds and runs the program's main crossword window. It lays out every control on a fixed-size
 * form at form coordinates and wires their signals to the handler methods. It then runs the
 * controls' open steps and Event_Open in a set order. The grid itself lives in gridMethods and the
 * Globals values (grid size, cell size, words, edit mode); the window registers itself as the
 * engine's view, paints the canvas through it and shows the statistics the engine computes. Menu
 * commands arrive through MenuRouter bindings, and toolbar clicks go back through the same router.
 * A single instance is kept by a SingleWindow and handed to GridWindows for the other windows.
 */
#include "main_window/MainWindow.h"

#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "framework/FormControls.h"
#include "framework/FormFonts.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/MenuRouter.h"
#include "framework/ScrolledForm.h"
#include "framework/ScrolledLabel.h"
#include "framework/SingleWindow.h"
#include "framework/UpDownArrows.h"
#include "main_window/ToolbarItems.h"
#include "model/GridMethods.h"
#include "preferences/PrefsWindow.h"
#include "printing/PrintCommand.h"
#include "storage/XMLPreferences.h"
#include "window_services/AppOperations.h"
#include "window_services/PrefPrompts.h"
#include "word_fill/FillClick.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace {

// Grid size used when none is stored or the stored one is rejected; the arrows step by two from
// it, so it stays odd.
constexpr int defaultGridSize = 15;
// Bounds of the grid size, both odd; the arrows stop at them and storedGridSize rejects anything
// outside.
constexpr int smallestGridSize = 7;
constexpr int largestGridSize = 33;

// The column as wide as the list, or as its heading or its widest row. The list's own size gives its
// width, since its viewport is laid out only once the list shows.
void fitLengthColumn(ARListBox *list)
{
    // Row text is measured in the list's font, the heading in the header's own font.
    const QFontMetrics metrics(list->font());
    const QHeaderView *header = list->horizontalHeader();
    // Starting width: the viewport less the vertical scroll bar, which these lists always show; a
    // viewport of 160 with a 15-pixel bar starts at 145 before the heading and rows are compared.
    int widest = list->maximumViewportSize().width() - list->verticalScrollBar()->sizeHint().width();
    // The heading needs its text width plus the header margin on both sides.
    widest = qMax(widest, header->fontMetrics().horizontalAdvance(list->Heading(0)) +
                              2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header));
    // Each row needs its text width plus 8; the widest of the three measures wins, so the column
    // is never narrower than the list's visible width.
    for (int row = 0; row < list->ListCount(); ++row)
        widest = qMax(widest, metrics.horizontalAdvance(list->Cell(row, 0)) + 8);
    list->setColumnWidth(0, widest);
}

ARListBox *addLengthList(QWidget *parent, QWidget *content, const char *name, const QRect &geometry,
                         const QString &heading)
{
    auto *list = FormControls::createOnForm<ARListBox>(content, parent, name, geometry);
    list->setHeading(0, heading);
    list->setHasHeading(true);
    // A screen reader names the list by its heading.
    list->setAccessibleName(heading.simplified());
    // Always on, which is why fitLengthColumn subtracts the bar's width from the viewport.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The lists hold the longest row ("33 words of 33 characters") at the forms' font; with a wider
    // font a row scrolls sideways instead of being cut.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without stretching, the column keeps the width fitLengthColumn sets, so a long row can make
    // it wider than the list and bring up the horizontal bar.
    list->horizontalHeader()->setStretchLastSection(false);
    // Fitted here to the heading alone; showStatistics fits it again whenever the rows change.
    fitLengthColumn(list);
    return list;
}

// The stored default grid size; a hand-edited value that is not an odd size from 7 to 33 counts as
// absent, since the grids hold no more than 33 cells a side.
int storedGridSize()
{
    const int size =
        PrefPrompts::value(XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), defaultGridSize));
    // For example, 15 is kept, while 16, 5 or 35 all give 15.
    if (size < smallestGridSize || size > largestGridSize || size % 2 == 0)
        return defaultGridSize;
    return size;
}

int cellSizeFor(int size)
{
    // Cell size in pixels by grid size: 7 to 23 get 30, and 25 to 33 get 22. The arrow handlers
    // switch at the same point.
    return size < 25 ? 30 : 22;
}

// The fill page's help text's title, its first paragraph, which also names the text for a screen reader.
QString helpTitle()
{
    return QStringLiteral("How to input words");
}

void markChanged()
{
    // Flags the application through set_gumdrop(1); when app_operations() gives null, nothing
    // happens.
    if (AppOperations *application = app_operations())
        application->set_gumdrop(1);
}

} // namespace

const QString &MainWindow::fillPageHelpText()
{
    // Built once on the first call and shared by every later call.
    static const QString text = [] {
        const QStringList paragraphs{
            helpTitle(),
            QStringLiteral("A numbered cell that is only a down or an across word = Click in the cell."),
            QStringLiteral("Any numbered cell that is both a down and an across word:-"),
            QStringLiteral("Across = Click or left click in the cell."),
            QStringLiteral("Down  = Control key + click or right click in the cell."),
            QStringLiteral("To type in a phrase - use the above + the Alt key."),
            QStringLiteral("To type in a word of your own - Use the above + the Alt key and the Shift key."),
            QStringLiteral("Where the desktop keeps Alt-click for itself, click the cell, then choose Edit > "
                           "Input a Phrase… (Ctrl+Shift+I) or Edit > Input a Word… (Ctrl+I)."),
        };
        QString joined;
        // Every paragraph, the last one too, ends with two CRs. The title becomes "How to input
        // words\r\r", 20 characters, so the next paragraph starts at position 20, which
        // TextArea1_Open depends on.
        for (const QString &paragraph : paragraphs)
            joined += paragraph + QStringLiteral("\r\r");
        return joined;
    }();
    return text;
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Untitled"));
    // Custom hints with no maximise button, matching the fixed-size form.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Without a current MenuRouter, the window has no menu bar and AddMenuHandlers binds nothing.
    if (MenuRouter *router = MenuRouter::current())
        setMenuBar(router->createMenuBar(this));
    // The controls must exist before the window becomes the engine's view, since the engine draws
    // on the canvas and writes to the statistics controls.
    CreateControls();
    gridMethods::set_view(this);
    // The toolbar callbacks are set before Event_Open creates the toolbar that calls them.
    connectToolbar();
    AddMenuHandlers();

    // The controls' open steps, then the window's. The arrows read the grid size before the canvas
    // clears the block grid, so the border ring lies at 0 and N + 1.
    set_size_grid_arrows_Open();
    edit_grid_canvas_Open();
    symmetry_checkbox_Open();
    TextArea1_Open();
    Listbox_across_Open();
    Listbox_down_Open();
    // Connected only after symmetry_checkbox_Open has set the box, so restoring the stored state
    // does not run the action and clear the statistics.
    connect(symmetry_checkbox, &QCheckBox::toggled, this, [this] { symmetry_checkbox_Action(); });
    // Runs last. It reads the stored size again, derives the cell size, clears the statistics and
    // words, fills the edges and creates the toolbar.
    Event_Open();
}

MainWindow::~MainWindow()
{
    // Before the controls go: the engine must not draw on them any more.
    if (gridMethods::view() == this)
        gridMethods::set_view(nullptr);
}

void MainWindow::CreateControls()
{
    // Holds every control; its fixed size makes each QRect below an absolute position within it.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(contentWidth, contentHeight);
    // The window takes the form's size where the screen has the room, and scrolls the form where not.
    setCentralWidget(new ScrolledForm(content, this));
    // The layout takes its size from the central widget, so the user cannot resize the window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    edit_grid_canvas = FormControls::create<Canvas>(content, "edit_grid_canvas", QRect(20, 14, 750, 716));
    // With NoFocus, clicking the grid never moves keyboard focus onto the canvas.
    edit_grid_canvas->setFocusPolicy(Qt::NoFocus);
    edit_grid_canvas->setAccessibleName(QStringLiteral("Crossword Grid"));
    edit_grid_canvas->setRepaintHandler([this](Canvas &canvas) { edit_grid_canvas_Paint(canvas); });
    // The handler's bool goes back to the canvas: false for a freeform grid, the fill page's
    // result on that page, and true on the design page.
    edit_grid_canvas->setMouseDownHandler([this](const QPoint &point, const QMouseEvent &) {
        return edit_grid_canvas_MouseDown(point.x(), point.y());
    });
    edit_grid_canvas->setMouseDragHandler(
        [this](const QPoint &point) { edit_grid_canvas_MouseDrag(point.x(), point.y()); });

    Separator1 = FormControls::create<QFrame>(content, "Separator1", QRect(790, 14, 5, 729));
    Separator1->setFrameShape(QFrame::VLine);
    Separator1->setFrameShadow(QFrame::Sunken);

    // The pages' controls are the window's own, shown with their page: their places are window
    // positions, which a tab page's children would only get once the panel had been laid out.
    TabPanel1 = FormControls::create<QTabWidget>(content, "TabPanel1", QRect(807, 14, 380, 275));
    // The two pages are empty widgets that only supply the tabs; showPage shows each page's
    // controls.
    TabPanel1->addTab(new QWidget(TabPanel1), QStringLiteral("Design Grid"));
    TabPanel1->addTab(new QWidget(TabPanel1), QStringLiteral("Create Crossword"));
    // Index 0 is the design page and 1 the fill page, as showPage and m_designPage/m_fillPage
    // expect.
    TabPanel1->setCurrentIndex(0);

    // Group boxes are created before the controls inside them, which take them as parents but are
    // placed at form positions.
    GroupBox3 = FormControls::create<QGroupBox>(content, "GroupBox3", QRect(824, 204, 347, 65),
                                                QStringLiteral("Template Actions"));
    save_as_template_pushbutton = FormControls::createOnForm<QPushButton>(
        content, GroupBox3, "save_as_template_pushbutton", QRect(834, 236, 140, 20),
        QStringLiteral("Save as a Template"));
    display_templates_pushbutton = FormControls::createOnForm<QPushButton>(
        content, GroupBox3, "display_templates_pushbutton", QRect(1024, 236, 137, 20),
        QStringLiteral("Load a  Template"));
    GroupBox1 = FormControls::create<QGroupBox>(content, "GroupBox1", QRect(824, 65, 347, 127),
                                                QStringLiteral("Editing Actions"));
    size_by_size_txt =
        FormControls::createOnForm<QLabel>(content, GroupBox1, "size_by_size_txt", QRect(978, 92, 50, 20));
    set_size_grid_arrows = FormControls::createOnForm<UpDownArrows>(
        content, GroupBox1, "set_size_grid_arrows", QRect(1031, 92, 13, 23));
    set_size_grid_arrows->setAccessibleName(QStringLiteral("Increase or Decrease Grid Size"));
    numbe_grid_pushbutton =
        FormControls::createOnForm<QPushButton>(content, GroupBox1, "numbe_grid_pushbutton",
                                                QRect(834, 156, 131, 20), QStringLiteral("Number the Grid"));
    symmetry_checkbox = FormControls::createOnForm<QCheckBox>(content, GroupBox1, "symmetry_checkbox",
                                                              QRect(986, 156, 175, 20),
                                                              QStringLiteral("Fill with 180\u2070 Symmetry"));
    StaticText2 =
        FormControls::createOnForm<QLabel>(content, GroupBox1, "StaticText2", QRect(834, 92, 140, 20),
                                           QStringLiteral("The size of the grid = "));
    fill_alternate_pushButton = FormControls::createOnForm<QPushButton>(
        content, GroupBox1, "fill_alternate_pushButton", QRect(1012, 127, 149, 20),
        QStringLiteral("Predefined Patterns"));
    clear_grid_pushbutton =
        FormControls::createOnForm<QPushButton>(content, GroupBox1, "clear_grid_pushbutton",
                                                QRect(834, 127, 131, 20), QStringLiteral("Clear the Grid"));
    clear_grid_pushbutton->setToolTip(QStringLiteral("Clears all of the cells in the grid"));

    PushButton1 = FormControls::create<QPushButton>(content, "PushButton1", QRect(1053, 249, 118, 20),
                                                    QStringLiteral("Display Clues"));
    // ClickFocus: tabbing passes over the button, but clicking it gives it focus.
    PushButton1->setFocusPolicy(Qt::ClickFocus);
    freeform_button = FormControls::create<QPushButton>(content, "freeform_button", QRect(824, 249, 159, 20),
                                                        QStringLiteral("Convert to Freeform"));
    // Occupies the same area as the design page's group boxes; showPage shows only one of the two
    // sets.
    TextArea1 = FormControls::create<QTextEdit>(content, "TextArea1", QRect(816, 51, 364, 188));
    TextArea1->setAccessibleName(helpTitle());
    // Read-only rather than disabled, so that its scroll bar works when the text is longer than the area.
    TextArea1->setReadOnly(true);
    TextArea1->setFocusPolicy(Qt::NoFocus);
    // With no focus and no text interaction, the text cannot be selected or edited, only scrolled.
    TextArea1->setTextInteractionFlags(Qt::NoTextInteraction);
    TextArea1->setFrameShape(QFrame::StyledPanel);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = TextArea1->palette();
    // Every colour group gets the same white base and black text, so the area looks the same
    // whether the window is active or not.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    TextArea1->setPalette(palette);
    FormFonts::setPixelSize(TextArea1, 10);

    // Not started here: Event_Activate starts it, and Event_Deactivate and closeEvent stop it.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    KeyPoll::setUp(*Timer2, 100);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Action(); });

    GroupBox2 = FormControls::create<QGroupBox>(content, "GroupBox2", QRect(807, 301, 380, 353),
                                                QStringLiteral("Crossword Statistics"));
    // Lies to the right of the down list, at x 1006, though it is created first.
    Listbox_across = addLengthList(GroupBox2, content, "Listbox_across", QRect(1006, 398, 171, 182),
                                   QStringLiteral("       Across Words"));
    down_words_text =
        FormControls::createOnForm<QLabel>(content, GroupBox2, "down_words_text", QRect(824, 349, 313, 16));
    across_words_text =
        FormControls::createOnForm<QLabel>(content, GroupBox2, "across_words_text", QRect(824, 370, 313, 16));
    Listbox_down = addLengthList(GroupBox2, content, "Listbox_down", QRect(824, 398, 171, 182),
                                 QStringLiteral("        Down Words"));
    total_words_text =
        FormControls::createOnForm<QLabel>(content, GroupBox2, "total_words_text", QRect(824, 328, 313, 16));
    StaticText1 = ScrolledLabel::create(
        content, GroupBox2, "StaticText1Area", "StaticText1", QRect(824, 592, 347, 51),
        QStringLiteral("Click on any row in the list boxes above to highlight the words in the "
                       "grid. Click on any empty row in the list boxes to clear the "
                       "highlighting."));
    // The explanation is read whole: the area and its box grow to the text's lines, into the room
    // above the help button.
    const int growth = ScrolledLabel::growToShow(StaticText1, {StaticText1->text()});
    // growth is the extra height the text needed; the group box grows by the same amount so the
    // text stays inside it.
    GroupBox2->resize(GroupBox2->width(), GroupBox2->height() + growth);

    helpButton1 = FormControls::create<HelpButton>(content, "helpButton1", QRect(1164, 707, 23, 23));
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
    // The anchor is chosen each time the button asks, from Globals::editing_grid.
    helpButton1->setAnchorFunction([] {
        return Globals::editing_grid ? QStringLiteral("designGridAnchor")
                                     : QStringLiteral("enterWordsAnchor");
    });

    // What each tab shows; the help text and the two buttons beneath it belong to the fill page.
    m_designPage = {GroupBox3, GroupBox1};
    m_fillPage = {PushButton1, freeform_button, TextArea1};
    // Applied once now, so the fill page's controls start out hidden.
    showPage(TabPanel1->currentIndex());
    // The new page's controls are shown before TabPanel1_Change runs.
    connect(TabPanel1, &QTabWidget::currentChanged, this, [this](int index) {
        showPage(index);
        TabPanel1_Change();
    });

    connect(set_size_grid_arrows, &UpDownArrows::up, this, [this] { set_size_grid_arrows_Up(); });
    connect(set_size_grid_arrows, &UpDownArrows::down, this, [this] { set_size_grid_arrows_Down(); });
    connect(numbe_grid_pushbutton, &QPushButton::clicked, this, [this] { numbe_grid_pushbutton_Action(); });
    connect(fill_alternate_pushButton, &QPushButton::clicked, this,
            [this] { fill_alternate_pushButton_Action(); });
    connect(clear_grid_pushbutton, &QPushButton::clicked, this, [this] { clear_grid_pushbutton_Action(); });
    connect(save_as_template_pushbutton, &QPushButton::clicked, this,
            [this] { save_as_template_pushbutton_Action(); });
    connect(display_templates_pushbutton, &QPushButton::clicked, this,
            [this] { display_templates_pushbutton_Action(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(freeform_button, &QPushButton::clicked, this, [this] { freeform_button_Action(); });

    // One set of connections serves both lists; down picks which handler receives each event.
    for (ARListBox *list : {Listbox_down, Listbox_across}) {
        const bool down = list == Listbox_down;
        connect(list, &ARListBox::mouseDown, this, [this, down](const QPoint &point) {
            down ? Listbox_down_MouseDown(point.x(), point.y())
                 : Listbox_across_MouseDown(point.x(), point.y());
        });
        connect(list, &ARListBox::cellClick, this, [this, down](int row, int column) {
            // The CellClick handlers get 0, 0 for the position, since cellClick carries only the
            // row and column.
            down ? Listbox_down_CellClick(row, column, 0, 0) : Listbox_across_CellClick(row, column, 0, 0);
        });
        connect(list, &ARListBox::headerPressed, this, [this, down](int column) {
            down ? Listbox_down_HeaderPressed(column) : Listbox_across_HeaderPressed(column);
        });
    }
}

void MainWindow::showPage(int index)
{
    // Any index other than 0 or 1 hides the controls of both pages.
    for (QWidget *control : std::as_const(m_designPage))
        control->setVisible(index == 0);
    for (QWidget *control : std::as_const(m_fillPage))
        control->setVisible(index == 1);
}

void MainWindow::connectToolbar()
{
    // Stored as callbacks on HIToolbar1; ItemCreated's bool goes back to the toolbar.
    HIToolbar1.DefaultItems = [this](QStringList &identifiers) { HIToolbar1_DefaultItems(identifiers); };
    HIToolbar1.ItemCreated = [this](HIToolbarItem &item) { return HIToolbar1_ItemCreated(item); };
    HIToolbar1.ItemClicked = [this](const QString &identifier) { HIToolbar1_ItemClicked(identifier); };
}

void MainWindow::Event_Open()
{
    // Read again even though the arrows' open step already set CW_Size, and the cell size follows
    // from it: 15 gives 30, 27 gives 22.
    Globals::CW_Size = storedGridSize();
    Globals::CW_Grid_Size = cellSizeFor(Globals::CW_Size);
    clear_stats();
    // Runs after edit_grid_canvas_Open cleared the cells, so the border ring it fills is not
    // wiped.
    gridMethods::set_edges_filled();
    clear_words_array();
    // The letter arrays are emptied, then set up again for the current size.
    set_word_array();
    // Without a toolbar the window still works; the adapter reports its own errors.
    ToolbarItems::createToolbar(HIToolbar1, this);
}

void MainWindow::Event_Activate()
{
    // On the fill page, the letters are drawn again each time the window becomes active.
    if (!Globals::editing_grid)
        draw_words_on_window();
    // Keys pressed while another window was active were not meant for the grid.
    m_deleteKeys.restart();
    // Key polling runs only while this window is active.
    Timer2->start();
}

void MainWindow::Event_Deactivate()
{
    Timer2->stop();
}

void MainWindow::Event_Moved()
{
    // The main window's position is not stored.
}

void MainWindow::Event_Close()
{
    HIToolbar1.Destroy();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // One ActivationChange event covers both gaining and losing activation; isActiveWindow tells
    // them apart.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
    }
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    AppOperations *application = app_operations();
    // The application may cancel the close unless it is quitting; the window then stays open and
    // nothing is torn down.
    if (application && !application->isQuitting() && application->mainWindowCancelClose()) {
        event->ignore();
        return;
    }
    // Key polling stops before the toolbar is destroyed.
    Timer2->stop();
    Event_Close();
    event->accept();
}

void MainWindow::clear_stats()
{
    total_words_text->setText(QStringLiteral("Total words in crossword will appear here"));
    down_words_text->setText(QStringLiteral("Total down words in crossword will appear here"));
    across_words_text->setText(QStringLiteral("Total across words in crossword will appear here"));
    Listbox_down->DeleteAllRows();
    Listbox_across->DeleteAllRows();
}

QWidget *MainWindow::form() const
{
    // The central widget is the ScrolledForm set in CreateControls; the result is the content
    // widget it scrolls.
    return static_cast<ScrolledForm *>(centralWidget())->form();
}

QWidget *MainWindow::gridCanvas()
{
    return edit_grid_canvas;
}

Picture *MainWindow::gridPicture()
{
    return &edit_grid_canvas->picture();
}

void MainWindow::placeGrid(const QRect &geometry)
{
    edit_grid_canvas->resize(geometry.size());
    edit_grid_canvas->move(geometry.topLeft());
}

void MainWindow::showStatistics(const GridStatistics &statistics)
{
    total_words_text->setText(statistics.total_words_text);
    down_words_text->setText(statistics.down_words_text);
    across_words_text->setText(statistics.across_words_text);
    // setRows replaces the rows, then both columns are refitted, since a longer row may need a
    // wider column.
    Listbox_down->setRows(statistics.down_rows);
    Listbox_across->setRows(statistics.across_rows);
    fitLengthColumn(Listbox_down);
    fitLengthColumn(Listbox_across);
}

void MainWindow::edit_grid_canvas_Paint(Canvas &)
{
    // The handler runs for edit_grid_canvas only, which is this view's picture.
    gridMethods::draw_the_grid(*this, gridArea, gridMethods::cells_per_side(), Globals::CW_Grid_Size);
}

bool MainWindow::edit_grid_canvas_MouseDown(int x, int y)
{
    // A freeform grid takes no design click: false, and nothing changes.
    if (Globals::freeform)
        return false;
    if (!Globals::editing_grid)
        return fill_page_MouseDown(x, y);
    // Each design click marks the document changed and drops the numbering and statistics, since
    // the word slots no longer hold.
    markChanged();
    gridMethods::clear_numbers();
    clear_stats();
    // A design change invalidates every word; they go without a prompt.
    if (there_are_words()) {
        // Each list is left holding one empty entry, not emptied.
        Globals::the_words = {QString()};
        Globals::the_clues = {QString()};
        clear_words_array();
        set_word_array();
    }
    // The filled cells are repainted before toggle_cell changes the clicked one.
    gridMethods::fill_cells(gridPicture(), gridMethods::cells_per_side(), Globals::CW_Grid_Size,
                            Globals::filled);
    gridMethods::toggle_cell(x, y);
    return true;
}

void MainWindow::edit_grid_canvas_MouseDrag(int x, int y)
{
    gridMethods::draw_drag_cells(x, y);
}

void MainWindow::edit_grid_canvas_Open()
{
    gridMethods::clear_cells();
}

void MainWindow::TextArea1_Open()
{
    // CR pairs become paragraph breaks, each one position, so the styled ranges keep their places.
    QString text = fillPageHelpText();
    // Each CR becomes one newline, so a paragraph's "\r\r" ending stays two positions long and the
    // ranges below still match.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    TextArea1->setPlainText(text);
    QTextCursor cursor(TextArea1->document());
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.setPosition(0);
    // Positions 0 to 18 are the title "How to input words", 18 characters, made underlined and
    // bold.
    cursor.setPosition(18, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(underline);
    cursor.mergeCharFormat(bold);
    cursor.setPosition(44);
    // The title's 18 characters and two breaks put the second paragraph at 20; its word "only"
    // begins 24 characters in, at 44, and ends before 48, so it is bolded.
    cursor.setPosition(48, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(bold);
}

void MainWindow::set_size_grid_arrows_Open()
{
    Globals::CW_Size = storedGridSize();
    // For example, 15 shows as "15 x 15".
    size_by_size_txt->setText(QStringLiteral("%1 x %1").arg(Globals::CW_Size));
}

void MainWindow::set_size_grid_arrows_Down()
{
    // At 7 the press is ignored; each press moves by 2, so the size stays odd.
    if (Globals::CW_Size <= smallestGridSize)
        return;
    Globals::CW_Size -= 2;
    size_by_size_txt->setText(QStringLiteral("%1 x %1").arg(Globals::CW_Size));
    // Going from 25 down to 23 switches to the larger cells; below that the value is already 30.
    if (Globals::CW_Size < 25)
        Globals::CW_Grid_Size = 30;
    clear_stats();
    // A new size empties the whole grid and its words, then the canvas repaints.
    gridMethods::clear_cells();
    clear_words_array();
    set_word_array();
    edit_grid_canvas->refresh();
}

void MainWindow::set_size_grid_arrows_Up()
{
    // At 33 the press is ignored.
    if (Globals::CW_Size >= largestGridSize)
        return;
    Globals::CW_Size += 2;
    size_by_size_txt->setText(QStringLiteral("%1 x %1").arg(Globals::CW_Size));
    // Going from 23 up to 25 switches to 22-pixel cells, matching cellSizeFor.
    if (Globals::CW_Size > 23)
        Globals::CW_Grid_Size = 22;
    clear_stats();
    gridMethods::clear_cells();
    clear_words_array();
    set_word_array();
    edit_grid_canvas->refresh();
    // A larger grid no longer matches the document's file: the next Save asks for a name.
    Globals::doc_has_been_saved = false;
}

void MainWindow::numbe_grid_pushbutton_Action()
{
    clear_stats();
    // The filled cells are repainted before numbering, then the word arrays are rebuilt for the
    // new numbers.
    gridMethods::fill_cells(gridPicture(), gridMethods::cells_per_side(), Globals::CW_Grid_Size,
                            Globals::filled);
    gridMethods::number_the_grid();
    clear_words_array();
    set_word_array();
}

void MainWindow::symmetry_checkbox_Open()
{
    symmetry_checkbox->setChecked(Globals::symmetric_design);
}

void MainWindow::symmetry_checkbox_Action()
{
    Globals::symmetric_design = symmetry_checkbox->isChecked();
    // Only turning symmetry on clears and redraws; turning it off just records the choice.
    if (Globals::symmetric_design) {
        clear_stats();
        gridMethods::redraw_with_diagonal();
    }
}

void MainWindow::fill_alternate_pushButton_Action()
{
    clear_stats();
    // The grid and its words are emptied before the modal patterns window opens.
    gridMethods::clear_cells();
    clear_words_array();
    set_word_array();
    edit_grid_canvas->refresh();
    show_pick_alternate_type_window();
}

void MainWindow::clear_grid_pushbutton_Action()
{
    clear_stats();
    gridMethods::clear_cells();
    // After clearing, fill_cells repaints from Globals::filled; the word arrays are not rebuilt
    // here.
    gridMethods::fill_cells(gridPicture(), gridMethods::cells_per_side(), Globals::CW_Grid_Size,
                            Globals::filled);
}

void MainWindow::HIToolbar1_DefaultItems(QStringList &identifiers)
{
    ToolbarItems::DefaultItems(identifiers);
}

bool MainWindow::HIToolbar1_ItemCreated(HIToolbarItem &item)
{
    return ToolbarItems::ItemCreated(item, this);
}

void MainWindow::HIToolbar1_ItemClicked(const QString &identifier)
{
    // Each item runs the very command of its menu item, for this window whichever window is in front.
    ToolbarItems::ItemClicked(identifier, [this](const QString &name) {
        // Without a router, the click does nothing.
        if (MenuRouter *router = MenuRouter::current())
            router->dispatch(name, this);
    });
}

void MainWindow::AddMenuHandlers()
{
    MenuRouter *router = MenuRouter::current();
    // With no router there are no bindings, no enable hook and no toolbar updates.
    if (!router)
        return;
    router->bind(this, QStringLiteral("HelpPreferences"), [this] { return _HelpPreferences_Action(); });
    router->bind(this, QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
    router->bind(this, QStringLiteral("FilePrintSetup"), [this] { return _FilePrintSetup_Action(); });
    router->bind(this, QStringLiteral("Untitled2"), [this] { return _Untitled2_Action(); });
    router->bind(this, QStringLiteral("ViewCustomizeToolbar"),
                 [this] { return _ViewCustomizeToolbar_Action(); });
    router->bind(this, QStringLiteral("ViewHideToolbar"), [this] { return _ViewHideToolbar_Action(); });
    router->bind(this, QStringLiteral("EditInputWord"), [this] { return _EditInputWord_Action(); });
    router->bind(this, QStringLiteral("EditInputPhrase"), [this] { return _EditInputPhrase_Action(); });
    // The router calls this hook when it enables menu items.
    router->setEnableHook(this, [this] { Event_EnableMenuItems(); });
    // Toolbar items are re-checked whenever the router reports a change.
    connect(router, &MenuRouter::reachabilityChanged, this, &MainWindow::enableToolbarItems);
}

void MainWindow::Event_EnableMenuItems()
{
    MenuRouter *router = MenuRouter::current();
    // Asked once for both items, so they are always enabled together.
    const bool selected = wordFill::input_slot_selected();
    for (const QString &name : {QStringLiteral("EditInputWord"), QStringLiteral("EditInputPhrase")})
        if (QAction *item = router ? router->item(name) : nullptr)
            item->setEnabled(selected);
}

void MainWindow::enableToolbarItems()
{
    for (HIToolbarItem &item : HIToolbar1.Items()) {
        const QString name = ToolbarItems::menuItemName(item.Identifier());
        // Toolbar items without a menu item name are left as they are.
        if (name.isEmpty())
            continue;
        // The state is set only when it differs, so unchanged items are not touched.
        if (const bool runs = ToolbarItems::canRun(name, this); item.Enabled() != runs)
            item.Enabled(runs);
    }
}

bool MainWindow::_EditInputWord_Action()
{
    // With no slot selected, nothing opens and false is returned.
    if (!wordFill::input_slot_selected())
        return false;
    wordFill::open_word_input();
    return true;
}

bool MainWindow::_EditInputPhrase_Action()
{
    if (!wordFill::input_slot_selected())
        return false;
    wordFill::open_phrase_input();
    return true;
}

bool MainWindow::_HelpPreferences_Action()
{
    PrefsWindow *window = prefs_window();
    // Shown, raised and activated, so it comes to the front even when already open.
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool MainWindow::_Untitled2_Action()
{
    return true;
}

bool MainWindow::_ViewCustomizeToolbar_Action()
{
    HIToolbar1.ShowCustomizationSheet();
    return false;
}

bool MainWindow::_ViewHideToolbar_Action()
{
    // Each call flips the toolbar between shown and hidden.
    HIToolbar1.Visible(!HIToolbar1.Visible());
    return false;
}

bool MainWindow::doPrint()
{
    return print_command::doPrint(this);
}

bool MainWindow::_FilePrint_Action()
{
    return doPrint();
}

bool MainWindow::_FilePrintSetup_Action()
{
    print_command::page_setup_step(this);
    return true;
}

namespace {

SingleWindow<MainWindow> &mainWindow()
{
    // One window holder for the program's life, made on first use.
    static SingleWindow<MainWindow> window;
    return window;
}

} // namespace

MainWindow *main_window()
{
    // The first lambda makes a new window and the second receives the made window and shows it.
    return mainWindow().get([] { return new MainWindow(); }, [](MainWindow *created) { created->show(); });
}

MainWindow *open_main_window()
{
    return mainWindow().open();
}

namespace {

// The windows beneath reach the main window through these.
const bool gridWindowInstalled = [] {
    // Runs when this file's static variables are initialised, giving GridWindows both accessors;
    // the bool itself is not read.
    GridWindows::install([]() -> GridWindow * { return main_window(); },
                         []() -> GridWindow * { return open_main_window(); });
    return true;
}();

} // namespace

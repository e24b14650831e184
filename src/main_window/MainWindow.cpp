#include "main_window/MainWindow.h"

#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "model/GridControls.h"
#include "model/GridMethods.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>

namespace {

// The grid size and list settings come from the preferences; these are their defaults.
constexpr int defaultGridSize = 15;
constexpr int defaultListLines = ARListBox::NoLines;
constexpr bool defaultListTint = false;

// Creates a named control and places it by its position in the window's content area, whatever its
// parent.
template <typename Control>
Control *addControl(QWidget *parent, QWidget *content, const char *name, const QRect &geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    const QPoint origin = parent == content ? QPoint(0, 0) : parent->mapTo(content, QPoint(0, 0));
    control->setGeometry(geometry.translated(-origin));
    return control;
}

ARListBox *addLengthList(QWidget *parent, QWidget *content, const char *name, const QRect &geometry,
                         const QString &heading)
{
    auto *list = addControl<ARListBox>(parent, content, name, geometry);
    list->setHeading(0, heading);
    list->setHasHeading(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return list;
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Untitled"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    CreateControls();
    registerGridControls();

    // The size is known before the canvas clears the block grid, so the border ring lies at 0 and N + 1.
    Globals::CW_Size = defaultGridSize;
    edit_grid_canvas_Open();
    Listbox_across_Open();
    Listbox_down_Open();
    Event_Open();
}

void MainWindow::CreateControls()
{
    auto *content = new QWidget(this);
    content->setFixedSize(contentWidth, contentHeight);
    setCentralWidget(content);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    edit_grid_canvas = addControl<Canvas>(content, content, "edit_grid_canvas", QRect(20, 14, 750, 716));
    edit_grid_canvas->setRepaintHandler([this](Canvas &canvas) { edit_grid_canvas_Paint(canvas); });
    edit_grid_canvas->setMouseDownHandler([this](const QPoint &point, const QMouseEvent &) {
        return edit_grid_canvas_MouseDown(point.x(), point.y());
    });
    edit_grid_canvas->setMouseDragHandler(
        [this](const QPoint &point) { edit_grid_canvas_MouseDrag(point.x(), point.y()); });

    TabPanel1 = addControl<QTabWidget>(content, content, "TabPanel1", QRect(807, 14, 380, 275));
    TabPanel1->addTab(new QWidget(TabPanel1), QStringLiteral("Design Grid"));
    TabPanel1->addTab(new QWidget(TabPanel1), QStringLiteral("Create Crossword"));
    TabPanel1->setCurrentIndex(0);

    GroupBox2 = addControl<QGroupBox>(content, content, "GroupBox2", QRect(807, 301, 380, 353));
    GroupBox2->setTitle(QStringLiteral("Crossword Statistics"));
    Listbox_across = addLengthList(GroupBox2, content, "Listbox_across", QRect(1012, 398, 159, 182),
                                   QStringLiteral("       Across Words"));
    down_words_text = addControl<QLabel>(GroupBox2, content, "down_words_text", QRect(824, 349, 313, 16));
    across_words_text = addControl<QLabel>(GroupBox2, content, "across_words_text", QRect(824, 370, 313, 16));
    Listbox_down = addLengthList(GroupBox2, content, "Listbox_down", QRect(824, 398, 171, 182),
                                 QStringLiteral("        Down Words"));
    total_words_text = addControl<QLabel>(GroupBox2, content, "total_words_text", QRect(824, 328, 313, 16));
}

void MainWindow::registerGridControls()
{
    GridControls &controls = gridMethods::controls();
    controls.edit_grid_canvas = edit_grid_canvas;
    controls.total_words_text = total_words_text;
    controls.down_words_text = down_words_text;
    controls.across_words_text = across_words_text;
    controls.Listbox_down = Listbox_down;
    controls.Listbox_across = Listbox_across;
}

void MainWindow::edit_grid_canvas_Open()
{
    gridMethods::clear_cells();
}

void MainWindow::Listbox_down_Open()
{
    openLengthList(Listbox_down);
}

void MainWindow::Listbox_across_Open()
{
    openLengthList(Listbox_across);
}

void MainWindow::openLengthList(ARListBox *list)
{
    list->setGridLinesHorizontal(defaultListLines);
    list->setBAlternateRows(defaultListTint);
}

void MainWindow::Event_Open()
{
    Globals::CW_Size = defaultGridSize;
    Globals::CW_Grid_Size = Globals::CW_Size < 25 ? 30 : 22;
    clear_stats();
    gridMethods::set_edges_filled();
    clear_words_array();
    set_word_array();
}

void MainWindow::clear_stats()
{
    total_words_text->setText(QStringLiteral("Total words in crossword will appear here"));
    down_words_text->setText(QStringLiteral("Total down words in crossword will appear here"));
    across_words_text->setText(QStringLiteral("Total across words in crossword will appear here"));
    Listbox_down->DeleteAllRows();
    Listbox_across->DeleteAllRows();
}

void MainWindow::clear_words_array()
{
    gridMethods::clear_words_array();
}

void MainWindow::set_word_array()
{
    gridMethods::set_word_array();
}

void MainWindow::draw_words_on_window()
{
    gridMethods::draw_words_on_window();
}

bool MainWindow::there_are_words() const
{
    for (qsizetype i = 1; i < Globals::the_words.size(); ++i)
        if (!Globals::the_words.at(i).isEmpty())
            return true;
    return false;
}

void MainWindow::edit_grid_canvas_Paint(Canvas &canvas)
{
    gridMethods::draw_the_grid(&canvas, gridArea, gridMethods::cells_per_side(), Globals::CW_Grid_Size);
}

bool MainWindow::edit_grid_canvas_MouseDown(int x, int y)
{
    if (Globals::freeform || !Globals::editing_grid)
        return false;
    // A design change invalidates the numbering and every word; the words go without a prompt.
    gridMethods::clear_numbers();
    clear_stats();
    if (there_are_words()) {
        Globals::the_words = {QString()};
        Globals::the_clues = {QString()};
        clear_words_array();
        set_word_array();
    }
    gridMethods::fill_cells(edit_grid_canvas, gridMethods::cells_per_side(), Globals::CW_Grid_Size,
                            Globals::filled);
    gridMethods::toggle_cell(x, y);
    return true;
}

void MainWindow::edit_grid_canvas_MouseDrag(int x, int y)
{
    gridMethods::draw_drag_cells(x, y);
}

MainWindow *main_window()
{
    static QPointer<MainWindow> window;
    if (!window) {
        window = new MainWindow();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    return window;
}

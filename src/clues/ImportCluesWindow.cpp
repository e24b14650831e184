/*
 * Runs the Import Clues drawer beside the clue window: builds its list and buttons, lays them out
 * for its size, and fills the list from ImportClues rows in either mode. A row's colour and check
 * box live in the list's own cells, a "red" tag on both cells and a check-box type in column 0,
 * which rows() reads back and the paint handler consults. Double-click, Import all and cell clicks
 * act on the clue window's clue list; a static SingleWindow holds the one drawer, and closing
 * clears both Globals mode flags.
 */
#include "clues/ImportCluesWindow.h"

#include "clues/ClueListBox.h"
#include "clues/ClueLists.h"
#include "clues/CluesWindow.h"
#include "clues/ColumnLines.h"
#include "framework/ARListBox.h"
#include "framework/FormControls.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/Prompts.h"
#include "framework/SingleWindow.h"
#include "model/Globals.h"
#include "storage/XMLPreferences.h"
#include "window_services/ListBoxSettings.h"
#include "window_services/PrefPrompts.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>

namespace {

SingleWindow<ImportCluesWindow> &importCluesWindow()
{
    // Function-local static, built on first use, so there is one holder for the whole program.
    static SingleWindow<ImportCluesWindow> window;
    return window;
}

// The tag set on both cells of a red row; the paint handler and rows() compare against it.
const QString kRed = QStringLiteral("red");

} // namespace

ImportCluesWindow::ImportCluesWindow(QWidget *cluesWindow) : Drawer(cluesWindow)
{
    setWindowTitle(title);
    // Where the drawer must cover part of the clue window, it leaves the clue list in view.
    if (auto *clues = qobject_cast<CluesWindow *>(cluesWindow))
        setKeepClear(clues->clue_listbox);
    // The design size is also the minimum, so placeControls never sees a negative dx or dy.
    setMinimumSize(designWidth, designHeight);
    resize(designWidth, designHeight);
    CreateControls();
}

void ImportCluesWindow::CreateControls()
{
    // placeControls gives every control its place for the drawer's size.
    import_clues_listbox = FormControls::create<ARListBox>(this, "import_clues_listbox", QRect());
    // Column 0 holds the word, or its check box, and column 1 the clue.
    import_clues_listbox->setColumnCount(2);
    import_clues_listbox->setAccessibleName(QStringLiteral("Clues from the Library"));
    import_clues_listbox->setHasHeading(false);
    // The first column is sized by placeControls and the last stretches to take the width that
    // remains.
    import_clues_listbox->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    import_clues_listbox->horizontalHeader()->setStretchLastSection(true);
    import_clues_listbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The list is the overlay's parent and so owns it.
    new ColumnLines(import_clues_listbox);
    import_clues_listbox->setCellTextColourHandler(
        [this](int row, int column) { return import_clues_listbox_CellTextPaint(row, column); });
    // The viewport's events pass through eventFilter here, which picks out double-clicks.
    import_clues_listbox->viewport()->installEventFilter(this);
    connect(import_clues_listbox, &ARListBox::cellClick, this,
            [this](int row, int column) { import_clues_listbox_CellClick(row, column); });

    import_all_button =
        FormControls::create<QPushButton>(this, "import_all_button", QRect(), QStringLiteral("Import all"));
    connect(import_all_button, &QPushButton::clicked, this, &ImportCluesWindow::import_all_button_Action);

    PushButton1 = FormControls::create<QPushButton>(this, "PushButton1", QRect(), QStringLiteral("Close"));
    connect(PushButton1, &QPushButton::clicked, this, &ImportCluesWindow::PushButton1_Action);

    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect());
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
    // The anchor is chosen when help is asked for, from the mode flag, so one button serves both
    // modes.
    helpButton1->setAnchorFunction([] {
        return Globals::looking_at_alternatives ? QStringLiteral("importingAlternativeCluesAnchor")
                                                : QStringLiteral("importingAClueAnchor");
    });

    import_clues_listbox_Open();
    placeControls();
}

void ImportCluesWindow::placeControls()
{
    // How far the drawer is beyond its design size; e.g. at width 633 dx is 100, the list becomes
    // 593 wide and Close moves to x 427.
    const int dx = width() - designWidth;
    const int dy = height() - designHeight;
    import_clues_listbox->setGeometry(20, 20, 493 + dx, 413 + dy);
    // The list's columns: 30 % and the rest.
    import_clues_listbox->setColumnWidth(0, (493 + dx) * 30 / 100);
    PushButton1->setGeometry(327 + dx, 452 + dy, 66, 20);
    import_all_button->setGeometry(20, 452 + dy, 80, 20);
    helpButton1->move(490, 449 + dy);
}

void ImportCluesWindow::import_clues_listbox_Open()
{
    ListBoxSettings::Open(*import_clues_listbox);
}

void ImportCluesWindow::Event_Open()
{
    // Only when the clue window is open: the drawer takes that window's height less 40 but never
    // less than its design height; e.g. a 700-high clue window gives 660.
    if (CluesWindow *clues = open_clues_window())
        resize(width(), qMax(designHeight, clues->height() - 40));
}

bool ImportCluesWindow::loadLibrary(ImportClues::Library &library)
{
    // Cleared first, so a failed read leaves an empty list rather than the previous rows.
    import_clues_listbox->DeleteAllRows();
    // A save of the library cut short is finished or undone before the files are read.
    ClueStore::Failure undone;
    ClueStore::Failure failure;
    const int failed = ImportClues::loadLibrary(library, &undone, &failure);
    // The note about an undone save is shown whether or not the read then succeeds.
    if (undone.failed())
        Prompts::current().alert(this, undone.message, undone.explanation, Prompts::NoteIcon);
    if (failed != 0) {
        // Only the first slot that failed is named, with the lock reason when there is one.
        Prompts::current().message(this, ImportClues::notLoadedMessage(failed, failure));
        return false;
    }
    return true;
}

void ImportCluesWindow::fill_list_box()
{
    ImportClues::Library library;
    if (!loadLibrary(library))
        return;
    showRows(ImportClues::importRows(ClueLists::words(), ClueLists::clues(), library));
}

void ImportCluesWindow::find_alternative_clues()
{
    ImportClues::Library library;
    if (!loadLibrary(library))
        return;
    showRows(ImportClues::alternativeRows(ClueLists::words(), library));
}

void ImportCluesWindow::showRows(const QList<ImportClues::Row> &rows)
{
    // All rows' text goes in through one setRows, then each row's red tags and check box are set
    // by its index.
    QList<QStringList> texts;
    texts.reserve(rows.size());
    for (const ImportClues::Row &row : rows)
        texts.append({row.word, row.clue});
    import_clues_listbox->setRows(texts);
    for (int r = 0; r < rows.size(); ++r) {
        const ImportClues::Row &row = rows.at(r);
        if (row.red) {
            import_clues_listbox->setCellTag(r, 0, kRed);
            import_clues_listbox->setCellTag(r, 1, kRed);
        }
        if (row.checkBox) {
            import_clues_listbox->setCellType(r, 0, ARListBox::Kind::CheckBox);
            import_clues_listbox->setCellCheck(r, 0, row.checked);
        }
    }
    import_clues_listbox->InvalidateCell(-1, -1);
}

QList<ImportClues::Row> ImportCluesWindow::rows() const
{
    QList<ImportClues::Row> list;
    for (int r = 0; r < import_clues_listbox->ListCount(); ++r) {
        ImportClues::Row row;
        row.word = import_clues_listbox->Cell(r, 0);
        row.clue = import_clues_listbox->Cell(r, 1);
        // Read back from the cells showRows set, so the result is the last fill plus any boxes the
        // user has clicked since.
        row.red = import_clues_listbox->CellTag(r, 0).toString() == kRed;
        row.checkBox = import_clues_listbox->CellType(r, 0) == ARListBox::Kind::CheckBox;
        // A row without a check box never counts as checked.
        row.checked = row.checkBox && import_clues_listbox->CellCheck(r, 0);
        list.append(row);
    }
    return list;
}

void ImportCluesWindow::import_clues_listbox_DoubleClick(const QPoint &point)
{
    // The point is in viewport coordinates, as eventFilter passes it, which is what rowAt takes.
    const int row = import_clues_listbox->rowAt(point.y());
    // Below the last row there is nothing to import.
    if (row < 0 || row >= import_clues_listbox->ListCount())
        return;
    CluesWindow *clues = clues_window();
    ImportClues::writeClue(clues->clue_listbox, import_clues_listbox->Cell(row, 0),
                           import_clues_listbox->Cell(row, 1));
    ClueLists::markDocumentChanged();
}

void ImportCluesWindow::import_all_button_Action()
{
    CluesWindow *clues = clues_window();
    for (int r = 0; r < import_clues_listbox->ListCount(); ++r) {
        // Rows without a box are always written, boxed rows only when checked; if two checked rows
        // share a word, the later one's clue is what stays.
        const bool chosen = import_clues_listbox->CellType(r, 0) != ARListBox::Kind::CheckBox ||
                            import_clues_listbox->CellCheck(r, 0);
        if (chosen)
            ImportClues::writeClue(clues->clue_listbox, import_clues_listbox->Cell(r, 0),
                                   import_clues_listbox->Cell(r, 1));
    }
    ClueLists::markDocumentChanged();
}

// Selects and scrolls to the first clue-list row whose word matches the clicked row's word,
// ignoring case; the column plays no part.
bool ImportCluesWindow::import_clues_listbox_CellClick(int row, int /*column*/)
{
    const QString word = import_clues_listbox->Cell(row, 0);
    ClueListBox *list = clues_window()->clue_listbox;
    // Cleared first, so a word with no match leaves nothing selected.
    list->setListIndex(-1);
    for (int j = 0; j < list->ListCount(); ++j) {
        if (list->Cell(j, 0).compare(word, Qt::CaseInsensitive) == 0) {
            list->setListIndex(j);
            list->setScrollPosition(j);
            break;
        }
    }
    return false;
}

QColor ImportCluesWindow::import_clues_listbox_CellTextPaint(int row, int column) const
{
    // Dark red for cells that showRows tagged red, black for the rest.
    return import_clues_listbox->CellTag(row, column).toString() == kRed ? QColor(200, 0, 0)
                                                                         : QColor(0, 0, 0);
}

void ImportCluesWindow::PushButton1_Action()
{
    close();
}

void ImportCluesWindow::Event_Close()
{
    // Both flags off, so the help button points at the import anchor until a mode is set again.
    Globals::looking_at_clues = false;
    Globals::looking_at_alternatives = false;
}

void ImportCluesWindow::closeEvent(QCloseEvent *event)
{
    Drawer::closeEvent(event);
    // The flags are reset only when the close goes ahead; a refused close leaves them as they are.
    if (event->isAccepted())
        Event_Close();
}

void ImportCluesWindow::resizeEvent(QResizeEvent *event)
{
    Drawer::resizeEvent(event);
    // Every resize lays the controls out again, the 30 % word column included.
    placeControls();
}

bool ImportCluesWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The double-click is handled here and the event still goes on to Drawer::eventFilter.
    if (watched == import_clues_listbox->viewport() && event->type() == QEvent::MouseButtonDblClick)
        import_clues_listbox_DoubleClick(static_cast<QMouseEvent *>(event)->position().toPoint());
    return Drawer::eventFilter(watched, event);
}

ImportCluesWindow *open_import_clues_window()
{
    // open() gives the drawer only when there is one, null otherwise, and creates none.
    return importCluesWindow().open();
}

ImportCluesWindow *import_clues_window()
{
    // The first lambda makes a drawer parented to the clue window, which clues_window() gives; the
    // second sizes the drawer through Event_Open.
    return importCluesWindow().get([] { return new ImportCluesWindow(clues_window()); },
                                   [](ImportCluesWindow *window) { window->Event_Open(); });
}

void close_import_clues_window()
{
    if (ImportCluesWindow *window = open_import_clues_window())
        window->close();
    // Cleared here as well, since with no open drawer no close event runs to clear them.
    Globals::looking_at_clues = false;
    Globals::looking_at_alternatives = false;
}

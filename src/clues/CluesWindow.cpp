/*
 * Builds the Clues window around a two-column ClueListBox, fills it from the word and clue lists
 * with each row's word cell tagged by its slot, and writes typed clues back only through
 * extract_clues. A click in the clue column opens that cell for typing; every text change marks
 * the document changed and recounts the empty clues, and every undoable step of the list is
 * recorded in the window's undo manager. A double-click on a word or the Lookup Online button
 * opens the online dictionary drawer for that word, and both import buttons collect first, then
 * open the import drawer. The window is kept in a function-local static SingleWindow.
 */
#include "clues/CluesWindow.h"

#include "clues/ClueExport.h"
#include "clues/ClueListBox.h"
#include "clues/ColumnLines.h"
#include "clues/ImportCluesWindow.h"
#include "clues/OnlineDictionaryWindow.h"
#include "framework/FormControls.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/KeyState.h"
#include "framework/MenuRouter.h"
#include "framework/Prompts.h"
#include "framework/RememberedBounds.h"
#include "framework/SingleWindow.h"
#include "framework/StepDelay.h"
#include "framework/UndoableAction.h"
#include "framework/UndoableList.h"
#include "model/Freeform.h"
#include "model/GridMethods.h"
#include "model/GridView.h"
#include "storage/XMLPreferences.h"
#include "window_services/GridWindow.h"
#include "window_services/ListBoxSettings.h"
#include "window_services/OpenWindows.h"
#include "window_services/PrefPrompts.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// Function-local static, so the holder is made on the first call.
SingleWindow<CluesWindow> &cluesWindow()
{
    static SingleWindow<CluesWindow> window;
    return window;
}

} // namespace

CluesWindow::CluesWindow(QWidget *parent) : UndoWindow(parent, 0)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(title);
    // Minimum and maximum width are both designWidth, so only the height can change, from
    // designHeight up to maximumHeight.
    setMinimumSize(designWidth, designHeight);
    setMaximumSize(designWidth, maximumHeight);
    resize(designWidth, designHeight);
    CreateControls();
    AddMenuHandlers();
}

void CluesWindow::CreateControls()
{
    // placeControls gives every control its place for the window's height.
    clue_listbox = FormControls::create<ClueListBox>(this, "clue_listbox", QRect());
    // Column 0 holds the word and column 1 the clue; rows, count_empty_clues, CellClick and
    // DoubleClick all use these indices.
    clue_listbox->setColumnCount(2);
    clue_listbox->setAccessibleName(QStringLiteral("Words and Clues"));
    clue_listbox->setHeading(0, QStringLiteral("Word"));
    clue_listbox->setHeading(1, QStringLiteral("Clue"));
    clue_listbox->setHasHeading(true);
    clue_listbox->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    clue_listbox->horizontalHeader()->setStretchLastSection(true);
    clue_listbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    clue_listbox->setDragEnabled(false);
    new ColumnLines(clue_listbox);
    clue_listbox->setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(clue_listbox, &ARListBox::cellClick, this,
            [this](int row, int column) { clue_listbox_CellClick(row, column); });
    connect(clue_listbox, &ClueListBox::cellTextChange, this, &CluesWindow::clue_listbox_CellTextChange);
    connect(clue_listbox, &ClueListBox::doubleClickAt, this, &CluesWindow::clue_listbox_DoubleClick);
    // The undo side is looked up through the list seen as an ARListBox; its modified signal
    // carries each step to clue_listbox_Modified.
    connect(UndoableList::of(static_cast<ARListBox *>(clue_listbox)), &UndoableList::modified, this,
            &CluesWindow::clue_listbox_Modified);
    connect(clue_listbox, &ARListBox::change, this, &CluesWindow::clue_listbox_Change);
    // A true answer from the handler keeps the list from sorting on that heading click.
    clue_listbox->setHeaderPressedHandler([this](int column) { return clue_listbox_HeaderPressed(column); });
    clue_listbox->setContextMenuHandler(
        [this](QMenu &base, int x, int y) { return clue_listbox_ConstructContextualMenu(base, x, y); });

    StaticText3 =
        FormControls::create<QLabel>(this, "StaticText3", QRect(), QStringLiteral("Number of words ="));
    number_of_words = FormControls::create<QLabel>(this, "number_of_words", QRect(), QStringLiteral("0"));
    StaticText1 = FormControls::create<QLabel>(this, "StaticText1", QRect(),
                                               QStringLiteral("The number of words without clues = "));
    empty_clues = FormControls::create<QLabel>(this, "empty_clues", QRect(), QStringLiteral("0"));

    export_pushbutton =
        FormControls::create<QPushButton>(this, "export_pushbutton", QRect(), QStringLiteral("Export Clues"));
    connect(export_pushbutton, &QPushButton::clicked, this, &CluesWindow::export_pushbutton_Action);
    import_clues_button = FormControls::create<QPushButton>(this, "import_clues_button", QRect(),
                                                            QStringLiteral("Import Clues"));
    connect(import_clues_button, &QPushButton::clicked, this, &CluesWindow::import_clues_button_Action);
    Alternative_clues_button = FormControls::create<QPushButton>(this, "Alternative_clues_button", QRect(),
                                                                 QStringLiteral("Alternate Clues"));
    connect(Alternative_clues_button, &QPushButton::clicked, this,
            &CluesWindow::Alternative_clues_button_Action);
    lookup_online_button = FormControls::create<QPushButton>(this, "lookup_online_button", QRect(),
                                                             QStringLiteral("Lookup Online"));
    connect(lookup_online_button, &QPushButton::clicked, this, &CluesWindow::lookup_online_button_Action);
    close_button = FormControls::create<QPushButton>(this, "close_button", QRect(), QStringLiteral("Close"));
    connect(close_button, &QPushButton::clicked, this, &CluesWindow::close_button_Action);

    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect());
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
    helpButton1->setAnchor(QStringLiteral("attachCluesAnchor"));

    // placeControls runs after the settings are applied, so the word column width it sets is the
    // one that stands.
    clue_listbox_Open();
    placeControls();
}

void CluesWindow::placeControls()
{
    // Only the height changes: the list grows with it, everything else keeps to the bottom edge.
    const int dy = height() - designHeight;
    // dy is 0 at the design height; at a height of 625 it is 100, the list is 529 tall and the
    // labels sit at 556.
    clue_listbox->setGeometry(20, 20, 587, 429 + dy);
    // The word column takes a quarter of the list's 587 pixels, 146 by integer division; the clue
    // column stretches over the rest.
    clue_listbox->setColumnWidth(0, 587 / 4);
    StaticText3->setGeometry(20, 456 + dy, 127, 20);
    number_of_words->setGeometry(150, 457 + dy, 42, 20);
    StaticText1->setGeometry(326, 456 + dy, 240, 20);
    empty_clues->setGeometry(569, 456 + dy, 38, 20);
    export_pushbutton->setGeometry(20, 489 + dy, 96, 20);
    import_clues_button->setGeometry(128, 489 + dy, 99, 20);
    Alternative_clues_button->setGeometry(239, 489 + dy, 117, 20);
    lookup_online_button->setGeometry(368, 489 + dy, 114, 20);
    close_button->setGeometry(494, 489 + dy, 63, 20);
    helpButton1->move(584, 486 + dy);
}

void CluesWindow::AddMenuHandlers()
{
    // With no current router the Close item is not bound for this window.
    if (MenuRouter *router = MenuRouter::current())
        router->bind(this, closeItem, [this] {
            close();
            return true;
        });
}

void CluesWindow::clue_listbox_Open()
{
    ListBoxSettings::Open(*clue_listbox);
}

void CluesWindow::Event_Open()
{
    // Moves and resizes are stored by Event_Moved and Event_Resized.
    RememberedBounds::attach(this, preferenceKey, RememberedBounds::Tracking::None);
    OpenWindows::closeOthers(this);
    // The word count is read from the filled list, so it counts only the complete words that got a
    // row.
    fill_list_box();
    number_of_words->setText(QString::number(clue_listbox->ListCount()));
    count_empty_clues();
    uMgr().setLimit(0);
#ifdef TAVELIN_DELAY_CLUES_DISPLAY
    StepDelay::spin(TAVELIN_DELAY_CLUES_DISPLAY);
#endif
}

void CluesWindow::fill_list_box()
{
    // Any typing in progress ends first, keeping its text, before the rows are replaced; the
    // heading sort is forgotten because the new rows come in word-list order.
    clue_listbox->finishEditing();
    clue_listbox->clearSort();
    QList<QStringList> cells;
    for (const ClueLists::Row &row : ClueLists::rowsFor(ClueLists::words(), ClueLists::clues()))
        cells.append({row.word, row.clue});
    clue_listbox->setRows(cells);
    // The word cell's tag is the row's slot, which no one sees or reads.
    const QList<int> listed = ClueLists::slotsOf(ClueLists::words());
    for (int row = 0; row < listed.size(); ++row)
        clue_listbox->setCellTag(row, 0, listed.at(row));
}

void CluesWindow::count_empty_clues()
{
    // Rows whose clue cell is empty; the count is shown in empty_clues.
    int count = 0;
    for (int row = 0; row < clue_listbox->ListCount(); ++row)
        if (clue_listbox->Cell(row, 1).isEmpty())
            ++count;
    empty_clues->setText(QString::number(count));
}

QList<ClueLists::Row> CluesWindow::rows() const
{
    QList<ClueLists::Row> list;
    list.reserve(clue_listbox->ListCount());
    for (int row = 0; row < clue_listbox->ListCount(); ++row)
        list.append({clue_listbox->Cell(row, 0), clue_listbox->Cell(row, 1)});
    return list;
}

int CluesWindow::slotOf(int row) const
{
    // 0 is never a slot, so ClueLists takes a 0 here as a row without one.
    return clue_listbox->CellTag(row, 0).toInt();
}

QList<int> CluesWindow::rowSlots() const
{
    QList<int> list;
    list.reserve(clue_listbox->ListCount());
    for (int row = 0; row < clue_listbox->ListCount(); ++row)
        list.append(slotOf(row));
    return list;
}

int CluesWindow::rowOfWord(const QString &word, int preferredRow) const
{
    if (word.isEmpty())
        return -1;
    // The preferred row wins over an earlier row holding the same word, so of two rows for one
    // word the one asked for is kept.
    if (preferredRow >= 0 && preferredRow < clue_listbox->ListCount() &&
        clue_listbox->Cell(preferredRow, 0).compare(word, Qt::CaseInsensitive) == 0)
        return preferredRow;
    for (int row = 0; row < clue_listbox->ListCount(); ++row)
        if (clue_listbox->Cell(row, 0).compare(word, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

void CluesWindow::extract_clues()
{
    // The row slots go along, so a word standing twice keeps a clue in each slot even after a
    // heading sort has moved the rows.
    ClueLists::collect(rows(), rowSlots(), ClueLists::words(), ClueLists::clues());
}

void CluesWindow::clue_listbox_Change()
{
#ifdef TAVELIN_DELAY_CLUES_REPAINT
    StepDelay::spin(TAVELIN_DELAY_CLUES_REPAINT);
#endif
    // Only the live word list is looked up below; a freeform grid works on the saved copies, so
    // nothing is filled.
    if (Globals::freeform)
        return;
    const int row = clue_listbox->ListIndex();
    if (row < 0)
        return;
    // The row's own slot while the live list still holds its word there, else the word's first
    // slot; 0 when the word is gone, which skips fill_with_blue.
    const int index = ClueLists::slotOfRow(Globals::the_words, slotOf(row), clue_listbox->Cell(row, 0));
    if (index > 0)
        gridMethods::fill_with_blue(index);
}

bool CluesWindow::clue_listbox_CellClick(int row, int column)
{
    // Only the clue column opens for typing; a click on a word leaves the row's word untouched.
    if (column == 1)
        clue_listbox->EditCell(row, 1);
    return false;
}

void CluesWindow::clue_listbox_CellTextChange(int /*row*/, int /*column*/)
{
    // Each change to a cell's text, typed or not yet ended, marks the document changed and
    // recounts the empty clues.
    ClueLists::markDocumentChanged();
    count_empty_clues();
}

void CluesWindow::clue_listbox_Modified(UndoableAction *step)
{
    // A step made while pasting is recorded with the name "Paste", any other with an empty name.
    uMgr().record(step, Globals::we_are_pasting ? QStringLiteral("Paste") : QString());
    count_empty_clues();
}

void CluesWindow::clue_listbox_DoubleClick(const QPoint &point)
{
    // rowAt answers -1 for a point below the last row, which the check below catches along with
    // any row past the count.
    const int row = clue_listbox->rowAt(point.y());
    // Below the last row there is no word to act on.
    if (row < 0 || row >= clue_listbox->ListCount())
        return;
    // The import drawer closes and clue_row moves for a double-click in either column; only one on
    // the word column opens the online drawer.
    close_import_clues_window();
    clue_row = row;
    if (clue_listbox->columnAt(point.x()) != 0)
        return;
    // The shared url_word is set before show_URL, so it names the word the drawer shows.
    Globals::url_word = clue_listbox->Cell(row, 0);
    OnlineDictionaryWindow *online = online_dictionary_window();
    online->show();
    online->show_URL(Globals::url_word);
}

bool CluesWindow::clue_listbox_HeaderPressed(int /*column*/)
{
    // Every heading press resets the undo manager, whether the list then sorts or refills.
    uMgr().reset();
    // The key state as polled, or as the heading's own click carried it.
    if (!KeyState::commandDown() && !(QGuiApplication::keyboardModifiers() & Qt::ControlModifier))
        return false;
    // The refill reads the clue list: what was typed since the last collection goes there first.
    extract_clues();
    fill_list_box();
    return true;
}

bool CluesWindow::clue_listbox_ConstructContextualMenu(QMenu &base, int /*x*/, int /*y*/)
{
    MenuRouter *router = MenuRouter::current();
    // "-" stands for a separator; every other name is an item looked up in the router.
    const QStringList items = {
        QStringLiteral("EditUndo"),  QStringLiteral("EditRedo"), QStringLiteral("-"),
        QStringLiteral("EditCut"),   QStringLiteral("EditCopy"), QStringLiteral("EditPaste"),
        QStringLiteral("EditClear"), QStringLiteral("-"),        QStringLiteral("EditSelectAll")};
    if (router)
        router->refresh();
    for (const QString &name : items) {
        if (name == QLatin1String("-")) {
            base.addSeparator();
            continue;
        }
        // A name the router has no item for, or every name when there is no router, is left out of
        // the menu.
        if (QAction *item = router ? router->item(name) : nullptr)
            base.addAction(item);
    }
    // Answers true, so the menu is shown even when only separators were added.
    return true;
}

void CluesWindow::close_button_Action()
{
    // Collected first, so that the clue list the freeform pair and the repaint work on holds what
    // was typed.
    extract_clues();
    if (Globals::freeform) {
        revert_free();
        convert_free();
    } else {
        gridMethods::repaint_grid(gridMethods::RepaintOrder::LettersFirst);
    }
    close();
}

void CluesWindow::export_pushbutton_Action()
{
    extract_clues();
    ClueExport exporter(this);
    // The count of exported clues is shown in a message on this window.
    const int count = exporter.export_clues(ClueLists::words(), ClueLists::clues());
    Prompts::current().message(this, ClueExport::countMessage(count));
}

bool CluesWindow::lookup_clues(const QString &file, const QString &word, const QString &clue, int &count)
{
    return ClueExport(this).lookup_clues(file, word, clue, count);
}

void CluesWindow::save_clues_dictionary(const QString &file, const PlistDictRef &dict)
{
    ClueExport exporter(this);
    // On failure the reason the save reports is passed to saveFailed, and the collected messages
    // are then shown.
    if (QString reason; !exporter.save_clues_dictionary(file, dict, &reason)) {
        exporter.saveFailed(file, reason);
        exporter.showCollected();
    }
}

void CluesWindow::import_clues_button_Action()
{
    // Collected first, so the import drawer reads the clues as typed.
    extract_clues();
    close_online_dictionary_window();
    // The two flags are set opposite to Alternative_clues_button_Action and before the drawer's
    // fill runs.
    Globals::looking_at_alternatives = false;
    Globals::looking_at_clues = true;
    ImportCluesWindow *drawer = import_clues_window();
    drawer->show();
    drawer->fill_list_box();
}

void CluesWindow::Alternative_clues_button_Action()
{
    extract_clues();
    close_online_dictionary_window();
    ImportCluesWindow *drawer = import_clues_window();
    drawer->show();
    // Set after the drawer is shown but before find_alternative_clues runs.
    Globals::looking_at_alternatives = true;
    Globals::looking_at_clues = false;
    drawer->find_alternative_clues();
}

void CluesWindow::lookup_online_button_Action()
{
    const int row = clue_listbox->ListIndex();
    // ListIndex is negative when no row is selected: a beep and a note, and no drawer opens.
    if (row < 0) {
        Prompts::current().beep();
        Prompts::current().alert(
            this, QStringLiteral("No word selected"),
            QStringLiteral("You must first select a word from the list. Or, better still, "
                           "double click on a word to open the online viewer"),
            Prompts::NoteIcon);
        return;
    }
    close_import_clues_window();
    OnlineDictionaryWindow *online = online_dictionary_window();
    online->show();
    Globals::url_word = clue_listbox->Cell(row, 0);
    // The paste goes to the row looked up.
    clue_row = row;
    online->show_URL(Globals::url_word);
}

void CluesWindow::revert_free()
{
    gridMethods::restore_from_saved();
}

void CluesWindow::convert_free()
{
    // The grid is made freeform, its cells drawn, then numbered, in that order.
    gridMethods::make_freeform(true);
    drawFreeformGrid();
    gridMethods::number_the_grid();
}

void CluesWindow::drawFreeformGrid()
{
    // Without an open grid window the freeform cells are not drawn.
    if (GridWindow *main = GridWindows::open())
        main->fill_freeform_cells();
}

bool CluesWindow::Event_CancelClose()
{
    // Closes both drawers and answers false in every case; cancelClose forwards to it.
    close_import_clues_window();
    close_online_dictionary_window();
    return false;
}

// A cell open for typing has an undo of its own (Ctrl+Z in the cell); its typing becomes one step of the
// history when it ends. A step undone meanwhile could change the row under the open cell, whose typing
// would then write over it.
bool CluesWindow::historyOnHold() const
{
    // Either kind of open editor holds the history: the line edit of a short text or the
    // LongClueEdit of a long one.
    return clue_listbox->activeEditor() || clue_listbox->activeLongEditor();
}

bool CluesWindow::cancelClose()
{
    return Event_CancelClose();
}

void CluesWindow::clue_listbox_Close()
{
    extract_clues();
}

void CluesWindow::closeEvent(QCloseEvent *event)
{
    UndoWindow::closeEvent(event);
    // A close the base refused runs none of the steps below.
    if (!event->isAccepted() || m_closed)
        return;
    m_closed = true;
    // The open cell is ended before the collection, so its text reaches the clue list.
    clue_listbox->finishEditing();
    clue_listbox_Close();
}

void CluesWindow::resizeEvent(QResizeEvent *event)
{
    UndoWindow::resizeEvent(event);
    // Controls are placed for the new height before the bounds are stored.
    placeControls();
    Event_Resized();
}

void CluesWindow::moveEvent(QMoveEvent *event)
{
    UndoWindow::moveEvent(event);
    Event_Moved();
}

void CluesWindow::Event_Moved()
{
    RememberedBounds::storeBounds(this, preferenceKey);
}

void CluesWindow::Event_Resized()
{
    RememberedBounds::storeBounds(this, preferenceKey);
}

CluesWindow *open_clues_window()
{
    return cluesWindow().open();
}

CluesWindow *clues_window()
{
    return cluesWindow().get([] { return new CluesWindow(); },
                             [](CluesWindow *window) { window->Event_Open(); });
}

bool collect_open_clue_window()
{
    CluesWindow *clues = open_clues_window();
    // A window whose title no longer reads "Clues" (letter case ignored) is not collected, and the
    // answer is false.
    if (!clues || clues->windowTitle().compare(CluesWindow::title, Qt::CaseInsensitive) != 0)
        return false;
    clues->extract_clues();
    return true;
}

/*
 * Runs the "Clues Maintenance" window over a ClueStore, which is loaded once when the window opens
 * and fills the word list with the slot 1 words. A change of word, whether by a click or by the
 * arrow keys seen through a 10 ms timer, first checks clue 1. It then consolidates the four areas
 * and writes them back under the word on show, and only then puts the new word on show. Edits set
 * needs_saved and feed the window's undo manager. Both save buttons go through save_library, and
 * every user close goes through cancel_button_Action, the window manager's close included.
 */
#include "clue_library/MaintainCluesWindow.h"

#include "clue_library/ClueTextArea.h"
#include "framework/ARListBox.h"
#include "framework/FormControls.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/MenuRouter.h"
#include "framework/Prompts.h"
#include "framework/SearchField.h"
#include "framework/SingleWindow.h"
#include "window_services/ListBoxSettings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace {

SingleWindow<MaintainCluesWindow> &maintainCluesWindow()
{
    // Made on first use and kept for the program's life, so both accessors below share the one
    // window.
    static SingleWindow<MaintainCluesWindow> window;
    return window;
}

// Centred over the window it was opened from, and wholly on that screen.
void placeCentred(QWidget *window, const QWidget *over)
{
    // Without a window to open over, the primary screen is used, and a missing screen leaves the
    // available area empty so no clamping is done.
    QScreen *screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect around = over ? over->frameGeometry() : available;
    QRect frame(QPoint(), window->size());
    frame.moveCenter(around.center());
    // Right and bottom are clamped before left and top, so a window larger than the screen keeps
    // its top-left corner visible. For example, with the screen spanning x 0 to 1279, a 600-wide
    // frame centred at 1200 spans 900 to 1499, and moveRight shifts it to 680 to 1279.
    if (!available.isEmpty()) {
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
    }
    window->move(frame.topLeft());
}

} // namespace

QString MaintainCluesWindow::deleteWordExplanation(const QString &word)
{
    // CR line breaks separate the paragraphs, as in the window's other message texts.
    return QStringLiteral("Do you really want to delete the word '") + word +
           QStringLiteral("' and all of the it's clues?\r\rThis cannot be undone");
}

MaintainCluesWindow::MaintainCluesWindow(QWidget *parent) : UndoWindow(parent, 0)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(title);
    setFixedSize(designWidth, designHeight);
    CreateControls();
}

void MaintainCluesWindow::CreateControls()
{
    Canvas12 = FormControls::create<SearchField>(this, "Canvas12", QRect(20, 14, 177, 22));
    Canvas12->setAccessibleName(QStringLiteral("Find a Word"));
    connect(Canvas12, &SearchField::textChangedByUser, this, &MaintainCluesWindow::Canvas12_TextChanged);
    connect(Canvas12, &SearchField::cancelled, this, &MaintainCluesWindow::Canvas12_Cancel);

    word_list_box = FormControls::create<ARListBox>(this, "word_list_box", QRect(20, 49, 177, 438));
    word_list_box->setAccessibleName(QStringLiteral("Words with Clues"));
    word_list_box->setColumnCount(1);
    word_list_box->setHasHeading(false);
    word_list_box->horizontalHeader()->setStretchLastSection(true);
    word_list_box->setSelectionMode(QAbstractItemView::SingleSelection);
    word_list_box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    word_list_box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    word_list_box->setDragEnabled(false);
    connect(word_list_box, &ARListBox::cellClick, this,
            [this](int row, int column) { word_list_box_CellClick(row, column); });

    StaticText5 = FormControls::create<QLabel>(this, "StaticText5", QRect(219, 18, 63, 20),
                                               QStringLiteral("Clues for "));
    word_text_field = FormControls::create<QLabel>(this, "word_text_field", QRect(281, 18, 293, 20),
                                                   QStringLiteral("????"));
    QPalette red = word_text_field->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    word_text_field->setPalette(red);

    // Element 0 of each table is unused so that k indexes areas 1 to 4 directly. Each area sits
    // 110 pixels below the previous one, with its caption 24 pixels above it; for example, area 2
    // is at 183 and its caption at 159.
    static constexpr int areaTop[] = {0, 73, 183, 293, 403};
    static constexpr int captionTop[] = {0, 49, 159, 269, 379};
    static constexpr int buttonLeft[] = {0, 479, 480, 480, 479};
    static constexpr int buttonTop[] = {0, 137, 247, 357, 467};
    static constexpr int buttonWidth[] = {0, 101, 100, 100, 101};
    static constexpr const char *captionNames[] = {"", "StaticText1", "StaticText2", "StaticText3",
                                                   "StaticText4"};
    static constexpr const char *buttonNames[] = {"", "delete_clue1_button", "delete_clue2_button",
                                                  "delete_clue3_button", "delete_clue4_button"};
    for (int k = 1; k <= 4; ++k) {
        clue_captions[k] = FormControls::create<QLabel>(
            this, captionNames[k], QRect(219, captionTop[k], 100, 20), QStringLiteral("Clue %1").arg(k));
        auto *area = new ClueTextArea(k, this);
        area->setObjectName(QStringLiteral("clue_text_area%1").arg(k));
        area->setGeometry(219, areaTop[k], 361, 52);
        clue_captions[k]->setBuddy(area);
        clue_text_area[k] = area;
        connect(area, &UndoableEditField::modified, this,
                [this, area](UndoableAction *change) { clue_text_area_Modified(area, change); });
        connect(area, &UndoableEditField::gotFocus, this, [this, area] { clue_text_area_GotFocus(area); });
        connect(area, &UndoableEditField::lostFocus, this, [this, area] { clue_text_area_LostFocus(area); });
        area->setKeyDownHandler([this, area](QKeyEvent *key) { return clue_text_area_KeyDown(area, key); });

        delete_clue_button[k] = FormControls::create<QPushButton>(
            this, buttonNames[k], QRect(buttonLeft[k], buttonTop[k], buttonWidth[k], 20),
            QStringLiteral("Delete Clue %1").arg(k));
    }
    connect(delete_clue_button[1], &QPushButton::clicked, this,
            &MaintainCluesWindow::delete_clue1_button_Action);
    connect(delete_clue_button[2], &QPushButton::clicked, this,
            &MaintainCluesWindow::delete_clue2_button_Action);
    connect(delete_clue_button[3], &QPushButton::clicked, this,
            &MaintainCluesWindow::delete_clue3_button_Action);
    connect(delete_clue_button[4], &QPushButton::clicked, this,
            &MaintainCluesWindow::delete_clue4_button_Action);
    clue_text_area[2]->setClue(QStringLiteral("\r\r"));

    delete_word_button = FormControls::create<QPushButton>(
        this, "delete_word_button", QRect(22, 502, 175, 20), QStringLiteral("Delete Selected Word"));
    connect(delete_word_button, &QPushButton::clicked, this, &MaintainCluesWindow::delete_word_button_Action);
    cancel_button = FormControls::create<QPushButton>(this, "cancel_button", QRect(281, 506, 60, 20),
                                                      QStringLiteral("Close"));
    connect(cancel_button, &QPushButton::clicked, this, &MaintainCluesWindow::cancel_button_Action);
    // Escape presses the Close button, as a dialog's cancel button.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, cancel_button, &QPushButton::click);
    save_clues_button = FormControls::create<QPushButton>(this, "save_clues_button", QRect(353, 506, 60, 20),
                                                          QStringLiteral("&Save"));
    connect(save_clues_button, &QPushButton::clicked, this, &MaintainCluesWindow::save_clues_button_Action);
    save_clues_button1 = FormControls::create<QPushButton>(
        this, "save_clues_button1", QRect(425, 506, 119, 20), QStringLiteral("Save and Close"));
    connect(save_clues_button1, &QPushButton::clicked, this, &MaintainCluesWindow::save_clues_button1_Action);

    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect(557, 503, 23, 23));
    helpButton1->setAnchor(helpAnchor);
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(timerPeriod);
    connect(Timer1, &QTimer::timeout, this, &MaintainCluesWindow::Timer1_Action);

    // Buttons take the focus from the keyboard only, so that a click on one is no focus loss of a clue
    // area: each button applies the clue 1 check itself, or none ("Delete Selected Word").
    for (QPushButton *button : findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        button->setFocusPolicy(Qt::TabFocus);

    const QList<QWidget *> order = {word_list_box,         clue_text_area[1],     clue_text_area[2],
                                    clue_text_area[3],     clue_text_area[4],     delete_clue_button[1],
                                    delete_clue_button[2], delete_clue_button[3], delete_clue_button[4],
                                    save_clues_button,     cancel_button,         Canvas12,
                                    delete_word_button,    save_clues_button1};
    // Links each control to the next in the list, giving one Tab chain from the word list to "Save
    // and Close".
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    word_list_box_Open();
    Canvas12_Open();
    AddMenuHandlers();
}

void MaintainCluesWindow::AddMenuHandlers()
{
    // Without a current router no menu items are bound.
    if (MenuRouter *router = MenuRouter::current()) {
        router->bind(this, undoItem, [this] { return undoAction(); });
        router->bind(this, redoItem, [this] { return redoAction(); });
        router->bind(this, saveItem, [this] { return saveAction(); });
        router->bind(this, closeItem, [] { return false; });
    }
}

ClueRules::Areas MaintainCluesWindow::areas() const
{
    ClueRules::Areas texts;
    for (int k = 1; k <= 4; ++k)
        texts[k] = clue_text_area[k]->clue();
    return texts;
}

void MaintainCluesWindow::setAreas(const ClueRules::Areas &texts)
{
    for (int k = 1; k <= 4; ++k)
        if (clue_text_area[k]->clue() != texts[k])
            clue_text_area[k]->setClue(texts[k]);
}

void MaintainCluesWindow::word_list_box_Open()
{
    ListBoxSettings::Open(*word_list_box);
    word_list_box->setListIndex(0);
}

void MaintainCluesWindow::Event_Open()
{
    // The library is loaded before the list is filled from it, and the timer starts last so it
    // only ever polls a filled list.
    get_clues_dictionaries();
    fill_list_box();
    Timer1->start();
}

void MaintainCluesWindow::get_clues_dictionaries()
{
    // The note about an undone save comes before the load failure, matching the order in which the
    // read met them.
    const ClueStore::Failure failure = m_store.load();
    if (const ClueStore::Failure &undone = m_store.undoneSave(); undone.failed())
        Prompts::current().alert(this, undone.message, undone.explanation, Prompts::NoteIcon);
    if (failure.failed())
        Prompts::current().alert(this, failure.message, failure.explanation, Prompts::NoteIcon);
}

void MaintainCluesWindow::fill_list_box()
{
    m_clues1Words = m_store.sortedWords();
    word_list_box->setRows(m_clues1Words);
}

bool MaintainCluesWindow::clue1Invalid() const
{
    // Whether a word is on show (a valid last_index) is passed to the rule alongside clue 1's
    // text.
    return ClueRules::clue1Invalid(last_index != -1, clue_text_area[1]->clue());
}

void MaintainCluesWindow::consolidate_dictionaries()
{
    ClueRules::Areas texts = areas();
    ClueRules::consolidate(texts);
    // setAreas only resets an area whose clue changed, so an untouched area keeps the exact text
    // it was given, line breaks included.
    setAreas(texts);
}

void MaintainCluesWindow::update_dictionaries()
{
    // Before any word is shown the_key is empty; ClueStore::save leaves entries under the empty
    // word out of the files.
    m_store.writeBack(the_key, areas());
}

void MaintainCluesWindow::remove_redundant_clues(int k)
{
    m_store.removeFrom(the_key, k);
}

void MaintainCluesWindow::showWord(int row)
{
    the_key = word_list_box->Cell(row, 0);
    word_text_field->setText(the_key);
    setAreas(m_store.cluesOf(the_key));
}

void MaintainCluesWindow::refuseWordChange()
{
    word_list_box->setListIndex(last_index);
    clue_text_area[1]->setFocus(Qt::OtherFocusReason);
}

// Returns true when the change of word is refused and false once the new word is on show.
bool MaintainCluesWindow::word_list_box_CellClick(int row, int /*column*/)
{
    // The check comes before the write-back, so an invalid clue 1 never reaches the library.
    if (clue1Invalid()) {
        refuseWordChange();
        return true;
    }
    // The old word's areas are written back under the old the_key before showWord replaces the
    // key; reversing the order would store them under the new word.
    consolidate_dictionaries();
    update_dictionaries();
    showWord(row);
    last_index = word_list_box->ListIndex();
    // The undo history is cleared so that Undo cannot replay edits made to the previous word's
    // areas.
    uMgr().reset();
    return false;
}

// Polls the list every timerPeriod ms while the window is active, to catch selection moves that
// give no cell click.
void MaintainCluesWindow::Timer1_Action()
{
    const int selected = word_list_box->ListIndex();
    // A row of -1 means no selection, and the word already on show needs nothing.
    if (selected < 0 || selected == last_index)
        return;
    // A selection moved by the keys is a change of word as a click is: checked, then written back.
    if (clue1Invalid()) {
        refuseWordChange();
        return;
    }
    consolidate_dictionaries();
    update_dictionaries();
    // last_index is set before showWord here, while a click sets it after; either way both are
    // updated before the next tick.
    last_index = selected;
    showWord(selected);
}

void MaintainCluesWindow::clue_text_area_Modified(ClueTextArea * /*area*/, UndoableAction *change)
{
    uMgr().record(change);
    // Edits through the Edit menu count as typing does.
    needs_saved = true;
}

bool MaintainCluesWindow::clue_text_area_KeyDown(ClueTextArea * /*area*/, QKeyEvent * /*key*/)
{
    // Every key down counts as a change, including keys that only move the cursor.
    needs_saved = true;
    return false;
}

void MaintainCluesWindow::clue_text_area_GotFocus(ClueTextArea * /*area*/) {}

void MaintainCluesWindow::clue_text_area_LostFocus(ClueTextArea *area)
{
    // A dialog or another window taking the focus is no move within this window. A click on the word
    // list is checked by the list itself (refused without a dialog), wherever the focus was before.
    const Qt::FocusReason reason = area->lastFocusOutReason();
    // complainAboutClue1 sets m_checkingFocus while its dialog and placeholder run, so the focus
    // losses they cause are not checked a second time.
    if (closing || m_checkingFocus || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (reason == Qt::MouseFocusReason && focusWidget() == word_list_box)
        return;
    if (clue1Invalid())
        complainAboutClue1();
}

void MaintainCluesWindow::complainAboutClue1()
{
    m_checkingFocus = true;
    // Moving the selection back first makes it equal last_index, so Timer1_Action sees no change
    // of word while the dialog is up.
    word_list_box->setListIndex(last_index);
    // The dialog's answer is not used: the word stays on show either way, and area 1 gets the
    // placeholder.
    keep_word();
    Prompts::current().beep();
    clue_text_area[1]->setClue(ClueRules::placeholder);
    m_checkingFocus = false;
}

void MaintainCluesWindow::delete_clue_button_Action(int k)
{
    ClueRules::Areas texts = areas();
    // ClueRules::deleteClue returns the area that should take the focus, or 0 or less when none
    // should.
    const int focus = ClueRules::deleteClue(texts, k);
    setAreas(texts);
    if (focus > 0)
        clue_text_area[focus]->setFocus(Qt::OtherFocusReason);
    // Deleting a clue only changes memory, so the library still needs saving.
    needs_saved = true;
}

bool MaintainCluesWindow::save_library()
{
    if (clue1Invalid()) {
        complainAboutClue1();
        return false;
    }
    // The word on show is consolidated and written back first, so its current areas reach the
    // files.
    consolidate_dictionaries();
    update_dictionaries();
    const ClueStore::Failure failure = m_store.save();
    if (failure.failed()) {
        Prompts::current().alert(this, failure.message, failure.explanation, Prompts::CautionIcon);
        return false;
    }
    // Cleared only after a successful save, so a refused or failed save still asks before closing.
    needs_saved = false;
    return true;
}

void MaintainCluesWindow::save_clues_button_Action()
{
    // A refused or failed save has said why; the window stays open with its changes either way.
    (void)save_library();
}

void MaintainCluesWindow::save_clues_button1_Action()
{
    if (save_library())
        close();
}

void MaintainCluesWindow::cancel_button_Action()
{
    // Unlike the other checks, Close does not show the keep-word dialog: it only beeps, puts the
    // placeholder in area 1 and moves the focus there.
    if (clue1Invalid()) {
        Prompts::current().beep();
        clue_text_area[1]->setClue(ClueRules::placeholder);
        clue_text_area[1]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (needs_saved)
        really_cancel();
    else
        close();
}

void MaintainCluesWindow::really_cancel()
{
    Prompts::Caution dialog;
    dialog.message = closeMessage;
    dialog.explanation = closeExplanation;
    dialog.actionButton = QStringLiteral("Save and Close");
    dialog.alternateButton = QStringLiteral("Dont Save");
    dialog.cancelButton = QStringLiteral("Cancel");
    dialog.icon = Prompts::CautionIcon;
    dialog.sheet = true;
    switch (Prompts::current().caution(this, dialog)) {
    case Prompts::Answer::Action:
        // The window closes only if the save succeeded; a refused or failed save leaves it open
        // with its edits.
        if (save_library())
            close();
        break;
    case Prompts::Answer::Alternate:
        // Set before close() so the focus losses caused by closing skip the clue 1 check.
        closing = true;
        close();
        break;
    case Prompts::Answer::Cancel:
        break;
    }
}

bool MaintainCluesWindow::really_delete_word(const QString &word)
{
    Prompts::Caution dialog;
    dialog.message = deleteWordMessage;
    dialog.explanation = deleteWordExplanation(word);
    dialog.actionButton = QStringLiteral("Delete Word");
    dialog.cancelButton = QStringLiteral("Dont Delete Word");
    dialog.icon = Prompts::CautionIcon;
    dialog.sheet = true;
    // Any answer other than the action button keeps the word.
    return Prompts::current().caution(this, dialog) == Prompts::Answer::Action;
}

bool MaintainCluesWindow::keep_word()
{
    Prompts::Caution dialog;
    dialog.message = keepWordMessage;
    dialog.explanation = keepWordExplanation;
    dialog.icon = Prompts::CautionIcon;
    dialog.sheet = true;
    // No button texts are set, so the dialog uses the Prompts defaults.
    return Prompts::current().caution(this, dialog) == Prompts::Answer::Action;
}

void MaintainCluesWindow::delete_word_button_Action()
{
    // With no word on show there is nothing to delete.
    if (the_key.isEmpty())
        return;
    if (!really_delete_word(the_key))
        return;
    delete_word();
    // The removal lives only in memory until the next save.
    needs_saved = true;
}

void MaintainCluesWindow::delete_word()
{
    // The row of the word on show is known; the search is for a list that moved meanwhile.
    int row = last_index;
    // Example: if last_index is 5 but the list has moved and the word is now at row 4, the check
    // fails and the search finds 4. If the word is not found, row stays -1 and no row is removed,
    // but the word is still removed from the store.
    if (row < 0 || row >= word_list_box->ListCount() || word_list_box->Cell(row, 0) != the_key) {
        row = -1;
        for (int i = 0; i < word_list_box->ListCount(); ++i)
            if (word_list_box->Cell(i, 0) == the_key) {
                row = i;
                break;
            }
    }
    if (row >= 0)
        word_list_box->RemoveRow(row);
    m_store.removeWord(the_key);
    setAreas({});
    // No word is on show afterwards, so clue1Invalid is told none is shown and does not ask for a
    // clue 1.
    last_index = -1;
    the_key.clear();
}

void MaintainCluesWindow::Canvas12_Open()
{
    Canvas12->setCancelButton(true);
    Canvas12->setDescriptiveText(QStringLiteral("Type in a word"));
    Canvas12->setSearchIcon(true);
}

void MaintainCluesWindow::Canvas12_TextChanged()
{
    // Gives the first row whose word begins with the typed text, or -1 if there is none. The list
    // only scrolls there; the selection does not move, so this is not a change of word.
    const int row = SearchField::firstRowBeginning(Canvas12->text(), word_list_box->ListCount(),
                                                   [this](int i) { return word_list_box->Cell(i, 0); });
    if (row >= 0)
        word_list_box->setScrollPosition(row);
}

void MaintainCluesWindow::Canvas12_Cancel()
{
    Canvas12->clear();
    word_list_box->setScrollPosition(0);
}

void MaintainCluesWindow::closeEvent(QCloseEvent *event)
{
    // The window manager's close is the Close button; the program's own closes (closing the other
    // windows, quitting) go ahead without asking.
    if (event->spontaneous()) {
        event->ignore();
        // Queued so that cancel_button_Action, with its possible dialogs, runs after this ignored
        // close event has returned.
        QMetaObject::invokeMethod(this, &MaintainCluesWindow::cancel_button_Action, Qt::QueuedConnection);
        return;
    }
    UndoWindow::closeEvent(event);
    // The timer stops only if the base class accepted the close.
    if (event->isAccepted())
        Timer1->stop();
}

void MaintainCluesWindow::changeEvent(QEvent *event)
{
    UndoWindow::changeEvent(event);
    // Only activation changes start or stop the timer.
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        Event_Activate();
    else
        Event_Deactivate();
}

void MaintainCluesWindow::Event_Activate()
{
    Timer1->start();
}

void MaintainCluesWindow::Event_Deactivate()
{
    Timer1->stop();
}

MaintainCluesWindow *open_maintain_clues_window()
{
    return maintainCluesWindow().open();
}

MaintainCluesWindow *maintain_clues_window()
{
    // The first function makes the window when there is none. The second places it over the front
    // window, loads the library and shows it, all before the caller gets the window.
    return maintainCluesWindow().get([] { return new MaintainCluesWindow(); },
                                     [](MaintainCluesWindow *window) {
                                         placeCentred(window, MenuRouter::frontWindow());
                                         window->Event_Open();
                                         window->show();
                                     });
}

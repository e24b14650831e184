/*
 * Builds and runs the "Dictionary Maintenance" window for the main dictionary and one theme at a
 * time. Each list is tied to its field, buttons, search field and store in a Side, m_dict or
 * m_theme, so adding, deleting, filling and saving share one path for both. m_dictEdits counts
 * every change of the main list's rows and m_dictSaved is the count at which the rows last matched
 * Globals::word_list; when exactly one edit separates them and the file is unchanged, that edit is
 * written in place, otherwise the whole list is saved. Closing saves both lists, and a clean close
 * notes the text in MainDictionaryMemory so the next opening need not read the file.
 */
#include "dictionaries/MaintainDictionariesWindow.h"

#include "dictionaries/MainDictionaryMemory.h"
#include "dictionaries/WordListFile.h"
#include "dictionaries/WordOrder.h"
#include "framework/ARListBox.h"
#include "framework/AfterFirstPaint.h"
#include "framework/FormControls.h"
#include "framework/FormPopup.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/KeyState.h"
#include "framework/Prompts.h"
#include "framework/RememberedBounds.h"
#include "framework/SearchField.h"
#include "framework/SingleWindow.h"
#include "framework/UndoableList.h"
#include "model/Globals.h"
#include "storage/XMLPreferences.h"
#include "window_services/ListBoxSettings.h"
#include "window_services/MsgAlert.h"
#include "window_services/OpenWindows.h"
#include "window_services/PrefPrompts.h"
#include "word_fill/ThemeFiles.h"
#include "word_fill/WordSearch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

SingleWindow<MaintainDictionariesWindow> &maintenanceWindow()
{
    // One window at a time, which open() and get() hand out.
    static SingleWindow<MaintainDictionariesWindow> window;
    return window;
}

WordOrder::RowText rowsOf(const ARListBox *list)
{
    // Row text for WordOrder's searches: column 0 of the given list.
    return [list](int row) { return list->Cell(row, 0); };
}

} // namespace

MaintainDictionariesWindow::MaintainDictionariesWindow(QWidget *parent) : UndoWindow(parent, 0)
{
    // No close box: "Close" is the way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(title);
    // The width never changes; the height may grow from designHeight to maximumHeight, and
    // placeControls spreads that growth over the controls.
    setMinimumSize(designWidth, designHeight);
    setMaximumSize(designWidth, maximumHeight);
    resize(designWidth, designHeight);
    CreateControls();
    // Called after an undo in any UndoableList, so the marks can be checked again.
    UndoableList::setUndoHook(&MaintainDictionariesWindow::UndoableListbox_Undo);
}

void MaintainDictionariesWindow::UndoableListbox_Undo(UndoableList &)
{
    // With this window closed there is nothing to check.
    if (!Globals::from_themes)
        return;
    // Runs only when the last recorded action came from the theme list, as from_themes tells.
    if (MaintainDictionariesWindow *window = open_maintain_dictionaries_window())
        window->check_matches();
}

void MaintainDictionariesWindow::CreateControls()
{
    using Follow = Placed::Follow;
    // Each control's design rectangle and rule are kept, so placeControls works from the design
    // each time rather than from the current geometry.
    const auto place = [this](QWidget *control, const QRect &rect, Follow follow) {
        m_placed.append({control, rect, follow});
        control->setGeometry(rect);
    };

    StaticText4 =
        FormControls::create<QLabel>(this, "StaticText4", QRect(), QStringLiteral("Main Dictionary"));
    place(StaticText4, {20, 14, 210, 20}, Follow::Top);
    dict_search_field = FormControls::create<SearchField>(this, "dict_search_field", QRect());
    dict_search_field->setAccessibleName(QStringLiteral("Find in Main Dictionary"));
    place(dict_search_field, {20, 36, 210, 20}, Follow::Top);
    dictionary_listbox = FormControls::create<ARListBox>(this, "dictionary_listbox", QRect());
    dictionary_listbox->setAccessibleName(QStringLiteral("Main Dictionary Words"));
    place(dictionary_listbox, {20, 68, 210, 499}, Follow::Both);
    StaticText2 =
        FormControls::create<QLabel>(this, "StaticText2", QRect(), QStringLiteral("Edit Dictionary Word"));
    place(StaticText2, {20, 579, 133, 20}, Follow::Bottom);
    new_dict_word_field = FormControls::create<QLineEdit>(this, "new_dict_word_field", QRect());
    StaticText2->setBuddy(new_dict_word_field);
    place(new_dict_word_field, {20, 599, 210, 22}, Follow::Bottom);
    add_dict_word_button = FormControls::create<QPushButton>(this, "add_dict_word_button", QRect(),
                                                             QStringLiteral("Add Word to Dictionary"));
    place(add_dict_word_button, {40, 633, 170, 20}, Follow::Bottom);
    delete_dictionary_word_button = FormControls::create<QPushButton>(
        this, "delete_dictionary_word_button", QRect(), QStringLiteral("Delete Selected Dictionary Word"));
    place(delete_dictionary_word_button, {20, 665, 218, 20}, Follow::Bottom);

    from_theme_to_dict_bb = FormControls::create<QToolButton>(this, "from_theme_to_dict_bb", QRect());
    from_theme_to_dict_bb->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    from_theme_to_dict_bb->setAccessibleName(QStringLiteral("Copy Selected Theme Word to Dictionary"));
    place(from_theme_to_dict_bb, {306, 157, 24, 22}, Follow::Top);
    All_from_theme_to_dict_bb =
        FormControls::create<QToolButton>(this, "All_from_theme_to_dict_bb", QRect(), QStringLiteral("All"));
    All_from_theme_to_dict_bb->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    All_from_theme_to_dict_bb->setAccessibleName(QStringLiteral("Copy All Theme Words to Dictionary"));
    All_from_theme_to_dict_bb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    place(All_from_theme_to_dict_bb, {306, 191, 67, 22}, Follow::Top);
    from_dict_to_theme_bb = FormControls::create<QToolButton>(this, "from_dict_to_theme_bb", QRect());
    from_dict_to_theme_bb->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    from_dict_to_theme_bb->setAccessibleName(QStringLiteral("Copy Selected Dictionary Word to Theme"));
    place(from_dict_to_theme_bb, {306, 225, 24, 22}, Follow::Top);
    check_for_matches_button = FormControls::create<QPushButton>(this, "check_for_matches_button", QRect(),
                                                                 QStringLiteral("Check Matches"));
    place(check_for_matches_button, {260, 259, 117, 20}, Follow::Top);
    StaticText3 = FormControls::create<QLabel>(
        this, "StaticText3", QRect(),
        QStringLiteral("There are no words in the theme dictionary that are not in the main dictionary"));
    StaticText3->setWordWrap(true);
    StaticText3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = StaticText3->font();
    small.setPixelSize(10);
    StaticText3->setFont(small);
    place(StaticText3, {250, 291, 151, 56}, Follow::Top);
    cancel_button =
        FormControls::create<QPushButton>(this, "cancel_button", QRect(), QStringLiteral("Close"));
    place(cancel_button, {297, 665, 60, 20}, Follow::Bottom);

    StaticText5 =
        FormControls::create<QLabel>(this, "StaticText5", QRect(), QStringLiteral("Theme Dictionary"));
    place(StaticText5, {420, 14, 210, 20}, Follow::Top);
    themes_popupmenu = FormControls::create<FormPopup>(this, "themes_popupmenu", QRect());
    StaticText5->setBuddy(themes_popupmenu);
    place(themes_popupmenu, {420, 36, 210, 20}, Follow::Top);
    theme_search_field = FormControls::create<SearchField>(this, "theme_search_field", QRect());
    theme_search_field->setAccessibleName(QStringLiteral("Find in Theme Dictionary"));
    place(theme_search_field, {420, 68, 210, 20}, Follow::Top);
    theme_list_box = FormControls::create<ARListBox>(this, "theme_list_box", QRect());
    theme_list_box->setAccessibleName(QStringLiteral("Theme Dictionary Words"));
    place(theme_list_box, {420, 100, 210, 387}, Follow::Both);
    StaticText1 =
        FormControls::create<QLabel>(this, "StaticText1", QRect(), QStringLiteral("Edit Theme Word"));
    place(StaticText1, {420, 499, 117, 20}, Follow::Bottom);
    new_theme_word_field = FormControls::create<QLineEdit>(this, "new_theme_word_field", QRect());
    StaticText1->setBuddy(new_theme_word_field);
    place(new_theme_word_field, {420, 519, 204, 22}, Follow::Bottom);
    add_theme_word_button = FormControls::create<QPushButton>(this, "add_theme_word_button", QRect(),
                                                              QStringLiteral("Add word to Theme"));
    place(add_theme_word_button, {441, 553, 154, 20}, Follow::Bottom);
    delete_theme_word_button = FormControls::create<QPushButton>(
        this, "delete_theme_word_button", QRect(), QStringLiteral("Delete Selected Theme Word"));
    place(delete_theme_word_button, {413, 585, 211, 20}, Follow::Bottom);
    PushButton3 =
        FormControls::create<QPushButton>(this, "PushButton3", QRect(), QStringLiteral("Delete all words"));
    PushButton3->setAccessibleName(QStringLiteral("Delete All Theme Words"));
    place(PushButton3, {454, 617, 120, 20}, Follow::Bottom);
    PushButton1 =
        FormControls::create<QPushButton>(this, "PushButton1", QRect(), QStringLiteral("New Theme"));
    place(PushButton1, {462, 657, 105, 20}, Follow::Bottom);
    PushButton2 = FormControls::create<QPushButton>(this, "PushButton2", QRect(),
                                                    QStringLiteral("Delete Current Theme"));
    place(PushButton2, {434, 689, 160, 20}, Follow::Bottom);
    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect());
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
    helpButton1->setAnchor(QStringLiteral("maintainingDictionariesAnchor"));
    place(helpButton1, {607, 686, 23, 23}, Follow::Top);

    // No button is a default button.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    // The Side records tie each list to its own controls, so the shared methods serve both lists.
    m_dict.list = dictionary_listbox;
    m_dict.field = new_dict_word_field;
    m_dict.add = add_dict_word_button;
    m_dict.remove = delete_dictionary_word_button;
    m_dict.search = dict_search_field;
    m_dict.kind = WordRules::List::Main;
    m_theme.list = theme_list_box;
    m_theme.field = new_theme_word_field;
    m_theme.add = add_theme_word_button;
    m_theme.remove = delete_theme_word_button;
    m_theme.search = theme_search_field;
    m_theme.kind = WordRules::List::Theme;

    connect(add_dict_word_button, &QPushButton::clicked, this,
            &MaintainDictionariesWindow::add_dict_word_button_Action);
    connect(delete_dictionary_word_button, &QPushButton::clicked, this,
            &MaintainDictionariesWindow::delete_dictionary_word_button_Action);
    connect(add_theme_word_button, &QPushButton::clicked, this,
            &MaintainDictionariesWindow::add_theme_word_button_Action);
    connect(delete_theme_word_button, &QPushButton::clicked, this,
            &MaintainDictionariesWindow::delete_theme_word_button_Action);
    connect(cancel_button, &QPushButton::clicked, this, &MaintainDictionariesWindow::cancel_button_Action);
    // Escape acts as the Close button, which saves both lists before closing.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &MaintainDictionariesWindow::cancel_button_Action);
    connect(dictionary_listbox, &ARListBox::doubleClick, this,
            &MaintainDictionariesWindow::dictionary_listbox_DoubleClick);
    connect(theme_list_box, &ARListBox::doubleClick, this,
            &MaintainDictionariesWindow::theme_list_box_DoubleClick);
    connect(theme_list_box, &ARListBox::change, this, &MaintainDictionariesWindow::theme_list_box_Change);
    connect(UndoableList::of(dictionary_listbox), &UndoableList::modified, this,
            &MaintainDictionariesWindow::dictionary_listbox_Modified);
    connect(UndoableList::of(theme_list_box), &UndoableList::modified, this,
            &MaintainDictionariesWindow::theme_list_box_Modified);
    connect(themes_popupmenu, &QComboBox::currentIndexChanged, this, [this] { themes_popupmenu_Change(); });
    connect(dict_search_field, &SearchField::textChangedByUser, this,
            &MaintainDictionariesWindow::dict_search_field_TextChanged);
    connect(dict_search_field, &SearchField::cancelled, this,
            &MaintainDictionariesWindow::dict_search_field_Cancel);
    connect(theme_search_field, &SearchField::textChangedByUser, this,
            &MaintainDictionariesWindow::theme_search_field_TextChanged);
    connect(theme_search_field, &SearchField::cancelled, this,
            &MaintainDictionariesWindow::theme_search_field_Cancel);

    // KeyPoll sets up each timer with its period, and the watched control gets this window as
    // event filter, whose focus events start and stop the timer.
    const auto timer = [this](int period, void (MaintainDictionariesWindow::*action)(), QWidget *control) {
        auto *watch = new QTimer(this);
        KeyPoll::setUp(*watch, period);
        connect(watch, &QTimer::timeout, this, action);
        control->installEventFilter(this);
        return watch;
    };
    theme_timer = timer(100, &MaintainDictionariesWindow::theme_timer_Action, new_theme_word_field);
    dict_timer = timer(100, &MaintainDictionariesWindow::dict_timer_Action, new_dict_word_field);
    // The theme list polls every 200 ms; the other three controls every 100 ms.
    theme_listbox_timer = timer(200, &MaintainDictionariesWindow::theme_listbox_timer_Action, theme_list_box);
    dict_listbox_timer =
        timer(100, &MaintainDictionariesWindow::dict_listbox_timer_Action, dictionary_listbox);
    connectThemeControls();

    // Any change of the main list's rows; a save that knows of all but one applies that one in place.
    const QAbstractItemModel *rows = dictionary_listbox->listModel();
    // Every kind of row change counts, data changes and moves included, so any edit is seen by the
    // save.
    const auto counted = [this] {
        ++m_dictEdits;
        // The rows no longer share the text, which may now change in place.
        forgetOrder();
    };
    connect(rows, &QAbstractItemModel::rowsInserted, this, counted);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, counted);
    connect(rows, &QAbstractItemModel::modelReset, this, counted);
    connect(rows, &QAbstractItemModel::dataChanged, this, counted);
    connect(rows, &QAbstractItemModel::layoutChanged, this, counted);
    connect(rows, &QAbstractItemModel::rowsMoved, this, counted);
}

void MaintainDictionariesWindow::placeControls()
{
    // With the window 100 pixels taller than designHeight, Bottom controls move down 100, Both
    // controls grow 100 taller and Top controls stay put.
    const int dy = height() - designHeight;
    for (const Placed &placed : m_placed) {
        switch (placed.follow) {
        case Placed::Top:
            placed.control->setGeometry(placed.place);
            break;
        case Placed::Bottom:
            placed.control->setGeometry(placed.place.translated(0, dy));
            break;
        case Placed::Both:
            placed.control->setGeometry(placed.place.adjusted(0, 0, 0, dy));
            break;
        }
    }
}

void MaintainDictionariesWindow::resizeEvent(QResizeEvent *event)
{
    // The base class handles the event first; the controls are then placed for the new height.
    UndoWindow::resizeEvent(event);
    Event_Resized();
}

void MaintainDictionariesWindow::moveEvent(QMoveEvent *event)
{
    UndoWindow::moveEvent(event);
    Event_Moved();
}

void MaintainDictionariesWindow::Event_Moved()
{
    // The position is stored on each move, since Event_Open tracks only resizes.
    RememberedBounds::storeBounds(this, preferenceKey);
}

void MaintainDictionariesWindow::Event_Resized()
{
    placeControls();
}

bool MaintainDictionariesWindow::helpButton1_MouseDown()
{
    return helpButton1->MouseDown();
}

void MaintainDictionariesWindow::helpButton1_MouseUp(int x, int y)
{
    helpButton1->MouseUp(x, y);
}

bool MaintainDictionariesWindow::theme_list_box_SortColumn(int)
{
    return false;
}

bool MaintainDictionariesWindow::dictionary_listbox_SortColumn(int)
{
    return false;
}

void MaintainDictionariesWindow::Event_Open()
{
    // Both lists are set up, and the main one filled, before the pop-up opens, because loading the
    // first theme runs check_matches against the main text.
    dictionary_listbox_Open();
    theme_list_box_Open();
    themes_popupmenu_Open();
    dict_search_field_Open();
    theme_search_field_Open();
    // Centred over the owner window when there is one.
    if (QWidget *owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    // Moves are stored by Event_Moved.
    RememberedBounds::attach(this, preferenceKey, RememberedBounds::Tracking::ResizesOnly);
}

void MaintainDictionariesWindow::setUpList(ARListBox *list)
{
    list->setColumnCount(1);
    list->setHasHeading(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragEnabled(false);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAcceptDrops(true);
    // ListBoxSettings applies its settings after the ones set above.
    ListBoxSettings::Open(*list);
}

void MaintainDictionariesWindow::dictionary_listbox_Open()
{
    setUpList(dictionary_listbox);
    fill(m_dict, ThemeFiles::mainDictionaryFile());
    // Once the rows are on screen, while the user reads them.
    new AfterFirstPaint(dictionary_listbox->viewport(), [this] { prepareFirstEdit(); });
}

void MaintainDictionariesWindow::theme_list_box_Open()
{
    setUpList(theme_list_box);
}

void MaintainDictionariesWindow::fill(Side &side, const QString &path)
{
    // The list asks to sort as it fills; the answer is always to sort (on column 0, ascending), which the
    // rows below already are.
    if (&side == &m_dict)
        dictionary_listbox_SortColumn(0);
    else
        theme_list_box_SortColumn(0);
    // The rows are lines of the text read, so that half a million of them are shown without making a
    // text of each.
    TextLines words;
    QString reason;
    QString text;
    bool textIsRows = false;
    bool read = true;
    MainDictionaryMemory::Rows rows;
    WordListStore::Stamp stamp;
    // Only the main side consults the note, and taking it uses it up whatever the result.
    const bool fromMemory =
        &side == &m_dict && MainDictionaryMemory::take(path, Globals::word_list, rows, stamp);
    if (fromMemory) {
        // The file is as the text in memory was read from it or written into it.
        side.store.adopt(path, Globals::word_list, stamp);
        words = rows.lines;
        textIsRows = rows.textIsRows;
    } else {
        // Reads the file, giving its lines, the reason for any failure, the text read and whether
        // that text is exactly the rows.
        read = side.store.load(path, words, &reason, &text, &textIsRows);
    }
    // A failed read shows no rows. For the main list, setRows's reset is counted in m_dictEdits
    // before m_dictSaved is set below, so the fill itself is no unsaved edit.
    side.list->setRows(read ? words : TextLines());
    if (fromMemory) {
        // The ordered prefix holds only for this buffer; check_matches tests data and size, and
        // any later row change drops it through forgetOrder.
        m_dictOrderedText = Globals::word_list;
        m_dictOrdered = rows.ordered;
    }
    // A main list whose file and text already hold its rows in order takes its first edit in place.
    if (&side == &m_dict && read && textIsRows && (fromMemory || text == Globals::word_list))
        m_dictSaved = m_dictEdits;
    // A list whose file could not be read takes no edits: saving it would empty the file.
    for (QWidget *control : {static_cast<QWidget *>(side.field), static_cast<QWidget *>(side.add),
                             static_cast<QWidget *>(side.remove)})
        control->setEnabled(read);
    // A failed read is reported by file and reason.
    if (!read)
        Prompts::current().message(this, WordListFile::readFailedMessage(path, reason));
}

void MaintainDictionariesWindow::prepareFirstEdit()
{
    // The rows stop sharing the dictionary's text, which can then change in place, and the file's bytes,
    // the text and its word index are made ready to change: the first add or delete takes no longer
    // than the next.
    dictionary_listbox->listModel()->ownRows();
    forgetOrder();
    // The store and the text are prepared only while the rows still match the text.
    if (m_dictSaved == m_dictEdits) {
        (void)m_dict.store.knowBytes();
        WordSearch::prepareEdits(Globals::word_list);
    }
}

void MaintainDictionariesWindow::forgetOrder()
{
    m_dictOrderedText = QString();
    m_dictOrdered = 0;
}

void MaintainDictionariesWindow::get_themes()
{
    const QList<Globals::FileReference> files = ThemeFiles::themeFiles();
    {
        // No change is fired while the pop-up is filled; one call follows below.
        const QSignalBlocker blocker(themes_popupmenu);
        themes_popupmenu->clear();
        // One more entry than there are files; the last stays an empty reference, so it never
        // names a theme.
        Globals::theme_dictionaries = QList<Globals::FileReference>(files.size() + 1);
        for (qsizetype i = 0; i < files.size(); ++i) {
            Globals::theme_dictionaries[i] = files.at(i);
            themes_popupmenu->addItem(ThemeFiles::extract_theme_name(files.at(i)));
        }
        // With no themes no row is current, and load_theme_dictionary empties the theme list.
        themes_popupmenu->setCurrentIndex(files.isEmpty() ? -1 : 0);
    }
    themes_popupmenu_Change();
}

void MaintainDictionariesWindow::themes_popupmenu_Change()
{
    // The search, rows, scroll, undo history and marks are all reset for the newly chosen theme.
    theme_search_field->clear();
    load_theme_dictionary();
    theme_list_box->setScrollPosition(0);
    changedOutsideHistory();
    check_matches();
}

void MaintainDictionariesWindow::load_theme_dictionary()
{
    const int index = themes_popupmenu->currentIndex();
    const Globals::FileReference file = index >= 0 && index < Globals::theme_dictionaries.size()
                                            ? Globals::theme_dictionaries.at(index)
                                            : Globals::FileReference();
    if (file.isEmpty()) {
        // No theme (the last one deleted): nothing to show, and nothing to save the list into.
        m_theme.store = WordListStore();
        theme_list_box->DeleteAllRows();
        return;
    }
    fill(m_theme, file);
}

// Returns true when the edit was dealt with here, written or reported as failed, and false to fall
// back on a full save. With m_dictSaved 4 and m_dictEdits 5 the edit goes in place; at 6 edits, or
// with the file changed on disk, the whole list is saved.
bool MaintainDictionariesWindow::saveInPlace(const OneWord &edit, bool &failed)
{
    failed = false;
    QString &text = Globals::word_list;
    if (m_dictSaved + 1 != m_dictEdits || !m_dict.store.unchangedOnDisk(text.size()))
        return false;
    QString reason;
    if (edit.added) {
        // The character offset at which the word's line belongs in the sorted text.
        const qsizetype at = WordOrder::lineLowerBound(text, edit.word);
        failed = !m_dict.store.insertLine(at, edit.word, &reason);
        if (!failed)
            WordSearch::insertLine(text, at, edit.word);
    } else {
        const qsizetype at = WordOrder::lineOf(text, edit.word);
        // A word that is not a line of the text falls back on the full save.
        if (at < 0)
            return false;
        // The file is changed first and the text only on success, so file and text stay alike.
        failed = !m_dict.store.removeLine(at, edit.word.size(), &reason);
        if (!failed)
            WordSearch::removeLine(text, at, edit.word.size());
    }
    if (failed) {
        Prompts::current().message(this, WordListFile::writeFailedMessage(m_dict.store.path(), reason));
        return true;
    }
    // The rows match the text again.
    m_dictSaved = m_dictEdits;
    return true;
}

// Returns true when nothing needs writing or the write succeeded, false after a failure has been
// reported.
bool MaintainDictionariesWindow::save(Side &side, const OneWord *edit)
{
    // No theme chosen, or a file that could not be read: nothing is written.
    if (side.store.path().isEmpty() || !side.store.readable())
        return true;
    // Only the main side with a single edit given tries the in-place write.
    if (&side == &m_dict && edit) {
        bool failed = false;
        if (saveInPlace(*edit, failed))
            return !failed;
    }
    QStringList added;
    QString reason;
    // additions gives the words appended to the file since it was read; a file that changed and
    // cannot be read again stops the save.
    if (!side.store.additions(added, &reason)) {
        Prompts::current().message(
            this, WordListFile::writeFailedMessage(
                      side.store.path(), QStringLiteral("it changed and could not be read again (") + reason +
                                             QLatin1Char(')')));
        return false;
    }
    // Words another window appended since the list was read stay in the file.
    bool inserted = false;
    for (const QString &word : added) {
        if (!in_list(side.list, word)) {
            // InsertRow is not an undoable action, so the history is reset when any word was
            // inserted.
            side.list->InsertRow(get_insert_index(word, side.list), word);
            inserted = true;
        }
    }
    if (inserted)
        changedOutsideHistory();
    QString written;
    // written receives the text as saved.
    if (!side.store.save(side.list->listModel()->columnTexts(0), &written, &reason)) {
        Prompts::current().message(this, WordListFile::writeFailedMessage(side.store.path(), reason));
        return false;
    }
    if (&side == &m_dict) {
        // The text in memory becomes the one written and searches are rebuilt from it; the rows
        // now match it, so the counts are made equal.
        Globals::word_list = written;
        WordSearch::prepareDictionaries();
        m_dictSaved = m_dictEdits;
    }
    return true;
}

bool MaintainDictionariesWindow::save_dictionary()
{
    return save(m_dict);
}

bool MaintainDictionariesWindow::save_the_theme()
{
    return save(m_theme);
}

int MaintainDictionariesWindow::get_insert_index(const QString &word, const ARListBox *list)
{
    // The index that keeps the list sorted, from WordOrder over column 0.
    return WordOrder::insertIndex(word, list->ListCount(), rowsOf(list));
}

bool MaintainDictionariesWindow::in_list(const ARListBox *list, const QString &word)
{
    // A sorted search of column 0.
    return WordOrder::contains(word, list->ListCount(), rowsOf(list));
}

void MaintainDictionariesWindow::nothing_to_delete()
{
    Prompts::current().alert(
        this, QStringLiteral("There is no word selected"),
        QStringLiteral("Before you can delete a word you must first select it in the list."),
        Prompts::CautionIcon);
}

void MaintainDictionariesWindow::addWord(Side &side)
{
    // No theme chosen, or one that could not be read: there is no file the word could be saved into.
    if (&side == &m_theme && !themeWritable()) {
        Prompts::current().beep();
        return;
    }
    // WordRules derives the word from the field's text, and check refuses it by the rules or when
    // the list already holds it.
    const QString word = WordRules::wordOf(side.field->text());
    const WordRules::Refusal refusal = WordRules::check(word, in_list(side.list, word));
    if (refusal != WordRules::Refusal::None) {
        Prompts::current().beep();
        // The alert's wording depends on the refusal and on which list it is for.
        const WordRules::Alert alert = WordRules::alert(refusal, side.kind, word);
        Globals::msgAlert(alert.message, alert.explanation, this, Prompts::NoteIcon);
        return;
    }
    UndoableList::of(side.list)->uInsertRow(get_insert_index(word, side.list), word);
    side.field->clear();
    // Marks are checked again before the save, so a new theme word the main dictionary lacks shows
    // marked.
    if (&side == &m_theme)
        check_matches();
    // The selection is cleared first, then the new word's row is scrolled to and selected.
    side.list->setListIndex(-1);
    const int row = WordOrder::lowerBound(word, side.list->ListCount(), rowsOf(side.list));
    side.list->setScrollPosition(row);
    side.list->setListIndex(row);
    // Focus goes to the list to show the selection, then back to the field after the save.
    side.list->setFocus();
    // A one-word addition, which allows the main dictionary's in-place write.
    const OneWord edit{word, true};
    // A failed save has said why; the word stays listed, unsaved, and typing goes on either way.
    (void)save(side, &edit);
    side.field->setFocus();
}

void MaintainDictionariesWindow::add_word_to_theme()
{
    addWord(m_theme);
}

void MaintainDictionariesWindow::add_word_to_dict()
{
    addWord(m_dict);
}

void MaintainDictionariesWindow::deleteSelected(Side &side)
{
    const int row = side.list->ListIndex();
    if (row < 0) {
        nothing_to_delete();
        return;
    }
    // The word is taken before its row goes, so the save knows which line to remove.
    const OneWord edit{side.list->Cell(row, 0), false};
    UndoableList::of(side.list)->uRemoveRow(row);
    // A failed save has said why; nothing follows it.
    (void)save(side, &edit);
}

void MaintainDictionariesWindow::moveToField(Side &side)
{
    const int row = side.list->ListIndex();
    if (row < 0)
        return;
    side.field->setText(side.list->Cell(row, 0));
    // The removal is not undoable and not saved here; the next save writes the list without the
    // word.
    side.list->RemoveRow(row);
    changedOutsideHistory();
}

void MaintainDictionariesWindow::add_theme_word_button_Action()
{
    add_word_to_theme();
}

void MaintainDictionariesWindow::add_dict_word_button_Action()
{
    add_word_to_dict();
}

void MaintainDictionariesWindow::delete_theme_word_button_Action()
{
    deleteSelected(m_theme);
}

void MaintainDictionariesWindow::delete_dictionary_word_button_Action()
{
    deleteSelected(m_dict);
}

void MaintainDictionariesWindow::theme_list_box_DoubleClick()
{
    moveToField(m_theme);
}

void MaintainDictionariesWindow::dictionary_listbox_DoubleClick()
{
    moveToField(m_dict);
}

void MaintainDictionariesWindow::theme_list_box_Modified(UndoableAction *action)
{
    // Tells the undo hook that the last recorded action came from the theme list.
    Globals::from_themes = true;
    uMgr().record(action, QString());
}

void MaintainDictionariesWindow::dictionary_listbox_Modified(UndoableAction *action)
{
    // An action from the main list leaves the hook nothing to check.
    Globals::from_themes = false;
    uMgr().record(action, QString());
}

void MaintainDictionariesWindow::theme_list_box_Change()
{
    Globals::from_themes = true;
}

void MaintainDictionariesWindow::cancel_button_Action()
{
    // A list that could not be written keeps the window open with its words.
    if (!save_dictionary() || !save_the_theme())
        return;
    // Lets closeEvent pass this close through.
    m_closing = true;
    close();
}

void MaintainDictionariesWindow::closeEvent(QCloseEvent *event)
{
    // The window manager's close acts as "Close"; other code closes the window without saving.
    if (event->spontaneous() && !m_closing) {
        // The close is refused for now and "Close" runs after this event, saving both lists; it
        // closes the window only when both saves succeed.
        event->ignore();
        QMetaObject::invokeMethod(this, &MaintainDictionariesWindow::cancel_button_Action,
                                  Qt::QueuedConnection);
        return;
    }
    UndoWindow::closeEvent(event);
    // The next opening starts from the text in memory while it is what the file holds.
    if (event->isAccepted() && m_dictSaved == m_dictEdits && !m_dict.store.path().isEmpty() &&
        m_dict.store.unchangedOnDisk(Globals::word_list.size()))
        MainDictionaryMemory::keep(m_dict.store.path(), Globals::word_list);
}

bool MaintainDictionariesWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Focus gained or lost by one of the four watched controls starts or stops that control's key
    // timer.
    const bool in = event->type() == QEvent::FocusIn;
    if (in || event->type() == QEvent::FocusOut) {
        if (watched == new_theme_word_field)
            in ? new_theme_word_field_GotFocus() : new_theme_word_field_LostFocus();
        else if (watched == new_dict_word_field)
            in ? new_dict_word_field_GotFocus() : new_dict_word_field_LostFocus();
        else if (watched == theme_list_box)
            in ? theme_list_box_GotFocus() : theme_list_box_LostFocus();
        else if (watched == dictionary_listbox)
            in ? dictionary_listbox_GotFocus() : dictionary_listbox_LostFocus();
    }
    return UndoWindow::eventFilter(watched, event);
}

void MaintainDictionariesWindow::watchKeys(QTimer *timer, bool on)
{
    if (on) {
        // Keys pressed before the control had the focus were not meant for it.
        pollOf(timer)->restart();
        timer->start();
    } else {
        // Stopping on focus loss keeps keys typed elsewhere from acting on the control.
        timer->stop();
    }
}

void MaintainDictionariesWindow::theme_list_box_GotFocus()
{
    watchKeys(theme_listbox_timer, true);
}

void MaintainDictionariesWindow::theme_list_box_LostFocus()
{
    watchKeys(theme_listbox_timer, false);
}

void MaintainDictionariesWindow::dictionary_listbox_GotFocus()
{
    watchKeys(dict_listbox_timer, true);
}

void MaintainDictionariesWindow::dictionary_listbox_LostFocus()
{
    watchKeys(dict_listbox_timer, false);
}

void MaintainDictionariesWindow::new_theme_word_field_GotFocus()
{
    watchKeys(theme_timer, true);
}

void MaintainDictionariesWindow::new_theme_word_field_LostFocus()
{
    watchKeys(theme_timer, false);
}

void MaintainDictionariesWindow::new_dict_word_field_GotFocus()
{
    watchKeys(dict_timer, true);
}

void MaintainDictionariesWindow::new_dict_word_field_LostFocus()
{
    watchKeys(dict_timer, false);
}

KeyPoll *MaintainDictionariesWindow::pollOf(const QTimer *timer)
{
    // Each timer has its own KeyPoll; any other timer gives null.
    return timer == theme_timer           ? &m_themeKeys
           : timer == dict_timer          ? &m_dictKeys
           : timer == theme_listbox_timer ? &m_themeListKeys
           : timer == dict_listbox_timer  ? &m_dictListKeys
                                          : nullptr;
}

// The timers poll the whole keyboard: keys typed into another window are not theirs. A tick acts on a
// press or a repeat of the desktop's since the last one, never on a key that is merely still down: the
// work of a press may end before its key comes up (KeyPoll).
void MaintainDictionariesWindow::theme_timer_Action()
{
    // Acts only when a key is due and this window is active; the timer is rearmed after the work
    // is done.
    if (m_themeKeys.due() && isActiveWindow()) {
        add_word_to_theme();
        KeyPoll::rearm(*theme_timer);
    }
}

void MaintainDictionariesWindow::dict_timer_Action()
{
    if (m_dictKeys.due() && isActiveWindow()) {
        add_word_to_dict();
        KeyPoll::rearm(*dict_timer);
    }
}

void MaintainDictionariesWindow::theme_listbox_timer_Action()
{
    if (m_themeListKeys.due() && isActiveWindow()) {
        deleteSelected(m_theme);
        KeyPoll::rearm(*theme_listbox_timer);
    }
}

void MaintainDictionariesWindow::dict_listbox_timer_Action()
{
    if (m_dictListKeys.due() && isActiveWindow()) {
        deleteSelected(m_dict);
        KeyPoll::rearm(*dict_listbox_timer);
    }
}

void MaintainDictionariesWindow::searchChanged(Side &side)
{
    // The first row beginning with the typed text, or -1 when none does; only the scroll position
    // changes, never the selection.
    const int row = WordOrder::firstBeginning(side.search->text(), side.list->ListCount(), rowsOf(side.list));
    if (row >= 0)
        side.list->setScrollPosition(row);
}

void MaintainDictionariesWindow::dict_search_field_Open()
{
    dict_search_field->setCancelButton(true);
    dict_search_field->setDescriptiveText(QStringLiteral("Type in a word"));
    dict_search_field->setSearchIcon(true);
}

void MaintainDictionariesWindow::dict_search_field_TextChanged()
{
    searchChanged(m_dict);
}

void MaintainDictionariesWindow::dict_search_field_Cancel()
{
    // Cancelling clears the search and returns the list to its top.
    dict_search_field->clear();
    dictionary_listbox->setScrollPosition(0);
}

void MaintainDictionariesWindow::theme_search_field_Open()
{
    theme_search_field->setCancelButton(true);
    theme_search_field->setDescriptiveText(QStringLiteral("Type in a word"));
    theme_search_field->setSearchIcon(true);
}

void MaintainDictionariesWindow::theme_search_field_TextChanged()
{
    searchChanged(m_theme);
}

void MaintainDictionariesWindow::theme_search_field_Cancel()
{
    theme_search_field->clear();
    theme_list_box->setScrollPosition(0);
}

MaintainDictionariesWindow *open_maintain_dictionaries_window()
{
    return maintenanceWindow().open();
}

MaintainDictionariesWindow *maintain_dictionaries_window()
{
    // The first function makes the window, parented to the main window; the second opens it and
    // shows it.
    return maintenanceWindow().get([] { return new MaintainDictionariesWindow(OpenWindows::mainWindow()); },
                                   [](MaintainDictionariesWindow *window) {
                                       window->Event_Open();
                                       window->show();
                                   });
}

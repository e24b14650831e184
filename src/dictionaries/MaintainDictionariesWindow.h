#pragma once

#include "dictionaries/WordListStore.h"
#include "dictionaries/WordRules.h"
#include "framework/KeyPoll.h"
#include "framework/UndoWindow.h"
#include "model/Globals.h"

#include <QColor>

class ARListBox;
class HelpButton;
class QMimeData;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class SearchField;
class UndoableAction;
class UndoableList;

// The "Dictionary Maintenance" window: the main dictionary in the left list and the chosen theme in the
// right one, each edited a word at a time with undo. Every add and delete is written to the list's file
// at once; "Close" (or Escape, or the window manager's close) writes both lists and closes the window.
// Closed by other code it closes without saving.
class MaintainDictionariesWindow : public UndoWindow
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Dictionary Maintenance");
    static inline const QString preferenceKey = QStringLiteral("maintain_dictionaries_window");
    static constexpr int designWidth = 650;
    static constexpr int designHeight = 729;
    static constexpr int maximumHeight = 32000;

    explicit MaintainDictionariesWindow(QWidget *parent = nullptr);

    int mismatch_count = 0;
    QString first_part = QStringLiteral("There are");
    QString second_part = QStringLiteral("words in the theme dictionary that are not in the main dictionary");

    // Left column.
    QLabel *StaticText4 = nullptr;
    SearchField *dict_search_field = nullptr;
    ARListBox *dictionary_listbox = nullptr;
    QLabel *StaticText2 = nullptr;
    QLineEdit *new_dict_word_field = nullptr;
    QPushButton *add_dict_word_button = nullptr;
    QPushButton *delete_dictionary_word_button = nullptr;
    // Middle column.
    QToolButton *from_theme_to_dict_bb = nullptr;
    QToolButton *All_from_theme_to_dict_bb = nullptr;
    QToolButton *from_dict_to_theme_bb = nullptr;
    QPushButton *check_for_matches_button = nullptr;
    QLabel *StaticText3 = nullptr;
    QPushButton *cancel_button = nullptr;
    // Right column.
    QLabel *StaticText5 = nullptr;
    QComboBox *themes_popupmenu = nullptr;
    SearchField *theme_search_field = nullptr;
    ARListBox *theme_list_box = nullptr;
    QLabel *StaticText1 = nullptr;
    QLineEdit *new_theme_word_field = nullptr;
    QPushButton *add_theme_word_button = nullptr;
    QPushButton *delete_theme_word_button = nullptr;
    QPushButton *PushButton3 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *PushButton2 = nullptr;
    HelpButton *helpButton1 = nullptr;

    // Key-watch timers, each running while its control has the focus.
    QTimer *theme_timer = nullptr;
    QTimer *dict_timer = nullptr;
    QTimer *theme_listbox_timer = nullptr;
    QTimer *dict_listbox_timer = nullptr;

    // The window's open steps, run once by the accessor.
    void Event_Open();
    // A move stores the window's bounds; a resize lays the controls out again (RememberedBounds, attached
    // at open, stores the bounds at every resize).
    void Event_Moved();
    void Event_Resized();

    // Help button.
    bool helpButton1_MouseDown();
    void helpButton1_MouseUp(int x, int y);

    // A sort request of a list names a column; the lists always sort on column 0, ascending. False:
    // the list sorts.
    bool theme_list_box_SortColumn(int column);
    bool dictionary_listbox_SortColumn(int column);

    // Focus: each word field and list runs its key-watch timer while it has the focus.
    void theme_list_box_GotFocus();
    void theme_list_box_LostFocus();
    void dictionary_listbox_GotFocus();
    void dictionary_listbox_LostFocus();
    void new_theme_word_field_GotFocus();
    void new_theme_word_field_LostFocus();
    void new_dict_word_field_GotFocus();
    void new_dict_word_field_LostFocus();

    // The end of every undo and redo of a list step: the marks are checked again while the theme list
    // was the list last worked on.
    static void UndoableListbox_Undo(UndoableList &list);

    void dictionary_listbox_Open();
    void theme_list_box_Open();
    void get_themes();
    void themes_popupmenu_Change();
    void load_theme_dictionary();
    // Write a list to its file; false (after a message) when the file could not be written.
    [[nodiscard]] bool save_dictionary();
    [[nodiscard]] bool save_the_theme();

    // The row at which the word keeps the list in order; whether a row equals the word.
    static int get_insert_index(const QString &word, const ARListBox *list);
    static bool in_list(const ARListBox *list, const QString &word);
    void nothing_to_delete();
    void add_word_to_theme();
    void add_word_to_dict();

    void add_theme_word_button_Action();
    void add_dict_word_button_Action();
    void delete_theme_word_button_Action();
    void delete_dictionary_word_button_Action();
    void theme_list_box_DoubleClick();
    void dictionary_listbox_DoubleClick();
    void theme_list_box_Modified(UndoableAction *action);
    void dictionary_listbox_Modified(UndoableAction *action);
    void theme_list_box_Change();
    void cancel_button_Action();

    void theme_timer_Action();
    void dict_timer_Action();
    void theme_listbox_timer_Action();
    void dict_listbox_timer_Action();

    // Themes: the pop-up's rows are the theme files of Globals::theme_dictionaries.
    QString extract_theme_name(const Globals::FileReference &file) const;
    void themes_popupmenu_Open();
    // "New Theme" shows the dialog; "Delete Current Theme" asks, then deletes the chosen row's file.
    void PushButton1_Action();
    void PushButton2_Action();
    // Lists the themes again and chooses the one of this file (a theme just created).
    void chooseTheme(const Globals::FileReference &file);

    // Marks the theme words the main dictionary text lacks (cell tag "red") and shows their count.
    void check_matches();
    void update_mismatch();
    void check_for_matches_button_Action();
    // The text colour of a theme cell: dark red when marked.
    QColor theme_list_box_CellTextPaint(int row, int column) const;
    bool isMarked(int row) const;

    // Copying between the lists, and emptying the theme.
    void from_theme_to_dict_bb_Action();
    void All_from_theme_to_dict_bb_Action();
    void from_dict_to_theme_bb_Action();
    void PushButton3_Action();

    // Harvesting words from dropped text and text files.
    void extract_words(const QString &text, ARListBox *list);
    void theme_list_box_DropObject(const QMimeData &data);
    void dictionary_listbox_DropObject(const QMimeData &data);

    void dict_search_field_Open();
    void dict_search_field_TextChanged();
    void dict_search_field_Cancel();
    void theme_search_field_Open();
    void theme_search_field_TextChanged();
    void theme_search_field_Cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the two sides of the window differ in.
    struct Side
    {
        ARListBox *list = nullptr;
        QLineEdit *field = nullptr;
        QPushButton *add = nullptr;
        QPushButton *remove = nullptr;
        SearchField *search = nullptr;
        WordRules::List kind = WordRules::List::Main;
        WordListStore store;
    };

    void CreateControls();
    void placeControls();
    void setUpList(ARListBox *list);
    void fill(Side &side, const QString &path);
    // Readies the main list for its first edit, once its rows are on screen.
    void prepareFirstEdit();
    // Drops what is known of the main dictionary text's order (m_dictOrderedText).
    void forgetOrder();
    void addWord(Side &side);
    void deleteSelected(Side &side);
    void moveToField(Side &side);
    // One word added to or deleted from the list just now, which a save of the main list can apply to
    // its file and text in place.
    struct OneWord
    {
        QString word;
        bool added = false;
    };
    [[nodiscard]] bool save(Side &side, const OneWord *edit = nullptr);
    // Applies the one word to the main dictionary's file, text and word index; false when they are not
    // the list's rows as last saved, so that the whole list must be written.
    [[nodiscard]] bool saveInPlace(const OneWord &edit, bool &failed);
    void searchChanged(Side &side);
    void connectThemeControls();
    void connectDrops();
    void dropOn(ARListBox *list, const QMimeData &data);
    // The list changed in a way the undo history does not record: older steps would name wrong rows.
    void changedOutsideHistory();
    // Keeps mismatch_count the number of marked rows as rows come and go.
    void recountMarks();
    int markedRows() const;
    Globals::FileReference chosenThemeFile() const;
    // Whether a theme is chosen and its file was read, so that the theme list can be saved into it.
    bool themeWritable() const;
    KeyPoll *pollOf(const QTimer *timer);
    void watchKeys(QTimer *timer, bool on);

    Side m_dict;
    Side m_theme;
    // Controls that follow the window's bottom edge (or stretch with it) as it grows taller.
    struct Placed
    {
        QWidget *control;
        QRect place;
        enum Follow { Top, Bottom, Both } follow;
    };
    QList<Placed> m_placed;
    bool m_closing = false;
    // Changes of the main list's rows, and their number when its file and Globals::word_list last
    // held exactly its rows in order.
    quint64 m_dictEdits = 0;
    quint64 m_dictSaved = quint64(-1);
    // The main dictionary's text as the list was filled from it in memory, and the length of its beginning
    // in order, found as the rows were sorted, kept until the rows stop sharing the text: the opening's
    // check of the theme's words then need not walk the text again. While this copy shares the text's
    // characters, the text cannot change without a copy of its own.
    QString m_dictOrderedText;
    qsizetype m_dictOrdered = 0;
    KeyPoll m_themeKeys{Qt::Key_Return, Qt::Key_Enter};
    KeyPoll m_dictKeys{Qt::Key_Return, Qt::Key_Enter};
    KeyPoll m_themeListKeys{Qt::Key_Backspace, Qt::Key_Delete};
    KeyPoll m_dictListKeys{Qt::Key_Backspace, Qt::Key_Delete};
};

// The open "Dictionary Maintenance" window, or a new one, opened and shown.
MaintainDictionariesWindow *maintain_dictionaries_window();
// The open window; null when there is none.
MaintainDictionariesWindow *open_maintain_dictionaries_window();

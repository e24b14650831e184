#pragma once

#include "clues/ClueLists.h"
#include "framework/HelpButton.h"
#include "framework/UndoWindow.h"
#include "storage/PlistDict.h"

class ClueListBox;
class QLabel;
class QMenu;
class QPushButton;
class UndoableAction;

// The "Clues" window: every complete word of the crossword with its clue, in a list whose clue
// column is typed into with undo. The clue texts reach the crossword's clue list only when the window
// collects them (extract_clues): when it closes, before the import drawer opens, before an export and
// when the document is saved. It opens the "Import Clues" and "Online Dictionary" drawers.
class CluesWindow : public UndoWindow
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Clues");
    static inline const QString preferenceKey = QStringLiteral("clueswindow");
    static constexpr int designWidth = 627;
    static constexpr int designHeight = 525;
    static constexpr int maximumHeight = 2000;

    explicit CluesWindow(QWidget *parent = nullptr);

    ClueListBox *clue_listbox = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *number_of_words = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *empty_clues = nullptr;
    QPushButton *export_pushbutton = nullptr;
    QPushButton *import_clues_button = nullptr;
    QPushButton *Alternative_clues_button = nullptr;
    QPushButton *lookup_online_button = nullptr;
    QPushButton *close_button = nullptr;
    HelpButton *helpButton1 = nullptr;
    // The help button's press and release, as the form names them; the button does the work.
    bool helpButton1_MouseDown() { return helpButton1->MouseDown(); }
    void helpButton1_MouseUp(int x, int y) { helpButton1->MouseUp(x, y); }

    // The row of the last double-click in the list (or of the last "Lookup Online"): where the online
    // drawer pastes when that row still holds the word it shows.
    int clue_row = 0;

    // Handlers of the list. Points are in the list's rows area.
    bool clue_listbox_CellClick(int row, int column);
    void clue_listbox_Close();
    void clue_listbox_Open();
    void clue_listbox_CellTextChange(int row, int column);
    void clue_listbox_DoubleClick(const QPoint &point);
    void clue_listbox_Modified(UndoableAction *step);
    bool clue_listbox_ConstructContextualMenu(QMenu &base, int x, int y);
    bool clue_listbox_HeaderPressed(int column);
    void clue_listbox_Change();
    // Buttons.
    void close_button_Action();
    void export_pushbutton_Action();
    // The library writes of the export, through the shared clue export; messages go on this window.
    bool lookup_clues(const QString &file, const QString &word, const QString &clue, int &count);
    void save_clues_dictionary(const QString &file, const PlistDictRef &dict);
    void import_clues_button_Action();
    void Alternative_clues_button_Action();
    void lookup_online_button_Action();
    void AddMenuHandlers();
    // The window's open steps, run once by the accessor.
    void Event_Open();
    // Store the window's bounds each time it moves or is resized.
    void Event_Moved();
    void Event_Resized();
    bool Event_CancelClose();

    // Copies the clue column into the clue list, each row's clue to the slot it was listed for (see
    // ClueLists::collect).
    void extract_clues();
    // The freeform pair: the designed crossword back with the collected clues, then freeform again.
    void convert_free();
    void revert_free();
    // The rows of the complete words again, in word-list order, each tagged with its slot.
    void fill_list_box();
    void count_empty_clues();

    // The rows of the list as word and clue.
    QList<ClueLists::Row> rows() const;
    // The slot (word-list index) each row was listed for, 0 for none; the rows keep theirs when sorted.
    int slotOf(int row) const;
    QList<int> rowSlots() const;
    // The row that holds the word: the preferred row when it still does, else the first such row;
    // -1 when none does.
    int rowOfWord(const QString &word, int preferredRow) const;

protected:
    bool historyOnHold() const override;
    bool cancelClose() override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void CreateControls();
    void placeControls();
    void drawFreeformGrid();

    // The close steps run once, however often the closed window is asked to close again.
    bool m_closed = false;
};

// The open "Clues" window, or a new one, created and opened (not shown).
CluesWindow *clues_window();
// The open "Clues" window; null when there is none.
CluesWindow *open_clues_window();
// The document save's step: the open window titled "Clues" collects its clues into the clue list.
// True when there was such a window.
bool collect_open_clue_window();

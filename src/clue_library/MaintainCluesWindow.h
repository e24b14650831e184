#pragma once

#include "clue_library/ClueRules.h"
#include "clue_library/ClueStore.h"
#include "framework/HelpButton.h"
#include "framework/UndoWindow.h"

#include <array>

class ARListBox;
class ClueTextArea;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;
class SearchField;
class UndoableAction;

// The "Clues Maintenance" window: every word of the clue library in a list, and the up to four clues
// of the word on show in four areas. Edits stay in memory until "&Save" or "Save and Close" rewrites
// the four clue files. It has no close box: the window manager's close runs the "Close" button.
class MaintainCluesWindow : public UndoWindow
{
    Q_OBJECT

public:
    static inline const QString title = QStringLiteral("Clues Maintenance");
    static inline const QString helpAnchor = QStringLiteral("maintainingCluesAnchor");
    static constexpr int designWidth = 600;
    static constexpr int designHeight = 544;
    static constexpr int timerPeriod = 10;

    static inline const QString keepWordMessage =
        QStringLiteral("There is no text in the 'Clue 1' edit field");
    static inline const QString keepWordExplanation =
        QStringLiteral("If you have a word then there must be a clue for it in\r"
                       "the 'Clue 1' field\r"
                       "\r"
                       "If you wish to keep the word then enter a clue.\r"
                       "\r"
                       "If you wish to delete the word then click on the 'Delete Selected Word' button. "
                       "This cannot be undone.");
    static inline const QString closeMessage = QStringLiteral("Really close the window without saving?");
    static inline const QString closeExplanation = QStringLiteral(
        "If you close the window you will lose all edits made since you last saved the clues.");
    static inline const QString deleteWordMessage = QStringLiteral("Really delete the word?");
    // The explanation of the delete-word question for a word.
    static QString deleteWordExplanation(const QString &word);

    explicit MaintainCluesWindow(QWidget *parent = nullptr);

    SearchField *Canvas12 = nullptr;
    ARListBox *word_list_box = nullptr;
    QLabel *StaticText5 = nullptr;
    QLabel *word_text_field = nullptr;
    std::array<QLabel *, 5> clue_captions{};           // StaticText1 to StaticText4
    std::array<ClueTextArea *, 5> clue_text_area{};    // areas 1 to 4
    std::array<QPushButton *, 5> delete_clue_button{}; // delete_clue1_button to delete_clue4_button
    QPushButton *delete_word_button = nullptr;
    QPushButton *cancel_button = nullptr;
    QPushButton *save_clues_button = nullptr;
    QPushButton *save_clues_button1 = nullptr;
    HelpButton *helpButton1 = nullptr;
    QTimer *Timer1 = nullptr;

    // The word on show, empty when none, and its row (-1 when none).
    QString the_key;
    int last_index = -1;
    bool needs_saved = false;
    // Set only by "Dont Save" as the window closes; the focus-loss check is off from then on.
    bool closing = false;

    const ClueStore &library() const { return m_store; }

    // The texts of the four areas, as stored (line breaks as CR).
    ClueRules::Areas areas() const;
    void setAreas(const ClueRules::Areas &areas);

    // Handlers.
    void word_list_box_Open();
    bool word_list_box_CellClick(int row, int column);
    void clue_text_area_Modified(ClueTextArea *area, UndoableAction *change);
    // Gaining the focus has no effect of its own.
    void clue_text_area_GotFocus(ClueTextArea *area);
    bool clue_text_area_KeyDown(ClueTextArea *area, QKeyEvent *key);
    void clue_text_area_LostFocus(ClueTextArea *area);
    void delete_clue1_button_Action() { delete_clue_button_Action(1); }
    void delete_clue2_button_Action() { delete_clue_button_Action(2); }
    void delete_clue3_button_Action() { delete_clue_button_Action(3); }
    void delete_clue4_button_Action() { delete_clue_button_Action(4); }
    // The step the four Delete Clue buttons share.
    void delete_clue_button_Action(int k);
    void save_clues_button_Action();
    void cancel_button_Action();
    void Canvas12_Open();
    void Canvas12_TextChanged();
    void Canvas12_Cancel();
    void delete_word_button_Action();
    void save_clues_button1_Action();
    void Timer1_Action();
    bool helpButton1_MouseDown() { return helpButton1->MouseDown(); }
    void helpButton1_MouseUp(int x, int y) { helpButton1->MouseUp(x, y); }
    // The undo kit's handlers of the Edit and File items, bound while the window lives.
    void AddMenuHandlers();
    // The opening steps, run once by the accessor.
    void Event_Open();
    // The selection-follow timer runs only while the window is active.
    void Event_Activate();
    void Event_Deactivate();

    // The library in memory.
    void get_clues_dictionaries();
    void fill_list_box();
    void consolidate_dictionaries();
    void update_dictionaries();
    void remove_redundant_clues(int k);
    void delete_word();
    // Saves the library after the clue 1 check; false when it was refused or failed (and said why).
    [[nodiscard]] bool save_library();
    bool keep_word();

    // The two questions.
    void really_cancel();
    bool really_delete_word(const QString &word);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CreateControls();
    bool clue1Invalid() const;
    // The common step of a click and of the timer: the word of the row goes on show.
    void showWord(int row);
    // A refused change of word: the selection back on the word on show, the focus to area 1.
    void refuseWordChange();
    // The failed check of the focus loss and of the saves: dialog, beep, placeholder.
    void complainAboutClue1();

    ClueStore m_store;
    QStringList m_clues1Words;
    bool m_checkingFocus = false;
};

// The open "Clues Maintenance" window, or a new one, opened and shown.
MaintainCluesWindow *maintain_clues_window();
// The open window; null when there is none.
MaintainCluesWindow *open_maintain_clues_window();

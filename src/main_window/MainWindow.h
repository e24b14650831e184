#pragma once

#include "framework/HelpButton.h"
#include "framework/KeyPoll.h"
#include "framework/Prompts.h"
#include "platform/HIToolbar.h"
#include "window_services/GridWindow.h"

#include <QList>
#include <QMainWindow>

class ARListBox;
class QAction;
class Canvas;
class HIToolbarItem;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class UpDownArrows;

// The program's document window: the grid canvas on the left, the design and fill pages and the
// crossword statistics on the right, and a window toolbar. Other windows address its controls by name;
// the grid engine draws and shows statistics through it as its view.
class MainWindow : public QMainWindow, public GridWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The form's size, which is the window's without menu bar and toolbar where the screen has the room;
    // control positions are taken within this area.
    static constexpr int contentWidth = 1207;
    static constexpr int contentHeight = 750;
    // Width of the area in which the grid canvas is centred.
    static constexpr int gridArea = 750;
    // The form that holds the controls, contentWidth x contentHeight; the window's central widget shows it,
    // scrolled where the screen is too small for the window.
    QWidget *form() const;

    // Controls, in the order the window creates them.
    Canvas *edit_grid_canvas = nullptr;
    QFrame *Separator1 = nullptr;
    QTabWidget *TabPanel1 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QPushButton *save_as_template_pushbutton = nullptr;
    QPushButton *display_templates_pushbutton = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *size_by_size_txt = nullptr;
    UpDownArrows *set_size_grid_arrows = nullptr;
    QPushButton *numbe_grid_pushbutton = nullptr;
    QCheckBox *symmetry_checkbox = nullptr;
    QLabel *StaticText2 = nullptr;
    QPushButton *fill_alternate_pushButton = nullptr;
    QPushButton *clear_grid_pushbutton = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *freeform_button = nullptr;
    QTextEdit *TextArea1 = nullptr;
    QTimer *Timer2 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    ARListBox *Listbox_across = nullptr;
    QLabel *down_words_text = nullptr;
    QLabel *across_words_text = nullptr;
    ARListBox *Listbox_down = nullptr;
    QLabel *total_words_text = nullptr;
    QLabel *StaticText1 = nullptr;
    HIToolbar HIToolbar1;
    HelpButton *helpButton1 = nullptr;
    // The help button's press and release, as the form names them; the button does the work.
    bool helpButton1_MouseDown() { return helpButton1->MouseDown(); }
    void helpButton1_MouseUp(int x, int y) { helpButton1->MouseUp(x, y); }

    // The window and its grid canvas, for the windows that reach it as the grid window.
    QWidget *asWidget() override { return this; }
    QWidget *gridCanvas() override;

    // ---- MainWindow.cpp: window, canvas, design page, toolbar, menu handlers --------------------

    // The fill page's help text, paragraphs ended by two CRs each.
    static const QString &fillPageHelpText();

    // Statistics labels back to their placeholders, both word-length lists emptied.
    void clear_stats();

    // The grid engine's view: the grid canvas's picture, the canvas's place, the statistics controls.
    Picture *gridPicture() override;
    void placeGrid(const QRect &geometry) override;
    void showStatistics(const GridStatistics &statistics) override;

    void Event_Open();
    void Event_Activate();
    void Event_Deactivate();
    void Event_Moved();
    void Event_Close();

    void edit_grid_canvas_Paint(Canvas &canvas);
    // Design page here; the fill page goes to fill_page_MouseDown.
    bool edit_grid_canvas_MouseDown(int x, int y);
    void edit_grid_canvas_MouseDrag(int x, int y);
    void edit_grid_canvas_Open();
    void TextArea1_Open();

    void set_size_grid_arrows_Open();
    void set_size_grid_arrows_Down();
    void set_size_grid_arrows_Up();
    void numbe_grid_pushbutton_Action();
    void symmetry_checkbox_Open();
    void symmetry_checkbox_Action();
    void fill_alternate_pushButton_Action();
    void clear_grid_pushbutton_Action();

    // Toolbar.
    void HIToolbar1_DefaultItems(QStringList &identifiers);
    bool HIToolbar1_ItemCreated(HIToolbarItem &item);
    void HIToolbar1_ItemClicked(const QString &identifier);

    // The menu bar's items as this window's members, each named after its item; null before the bar is
    // built. MainWindowMenuItems.cpp.
    QAction *FileNew() const;
    QAction *FileOpen() const;
    QAction *FileOpenRecent() const;
    QAction *OpenRecentClearMenu() const;
    QAction *FileSave() const;
    QAction *FileSaveAs() const;
    QAction *FileREVERT() const;
    QAction *FileExportasGraphic() const;
    QAction *FileExportClues() const;
    QAction *FilePrintSetup() const;
    QAction *FilePrint() const;
    QAction *FileQuit() const;
    QAction *EditUndo() const;
    QAction *EditRedo() const;
    QAction *EditCut() const;
    QAction *EditCopy() const;
    QAction *EditPaste() const;
    QAction *EditClear() const;
    QAction *EditSelectAll() const;
    QAction *EditInputWord() const;
    QAction *EditInputPhrase() const;
    QAction *MaintenanceBackupFiles() const;
    QAction *MaintenanceRestoreaBackup() const;
    QAction *Maintenancethemes() const;
    QAction *MaintenanceClues() const;
    QAction *HelpAboutTavelin() const;
    QAction *HelpPreferences() const;
    QAction *HelpQuickstartfile() const;
    // The four menus and the bar's separators, likewise.
    QMenu *FileMenu() const;
    QMenu *EditMenu() const;
    QMenu *MaintenanceMenu() const;
    QMenu *HelpMenu() const;
    QAction *UntitledSeparator0() const;
    QAction *UntitledSeparator1() const;
    QAction *UntitledSeparator2() const;
    QAction *UntitledSeparator3() const;
    QAction *UntitledSeparator4() const;
    QAction *UntitledSeparator5() const;
    QAction *UntitledSeparator() const;
    QAction *UntitledMenu0() const;
    QAction *UntitledMenu1() const;
    QAction *UntitledItem1() const;

    // Menu handlers bound by item name when the window is created.
    void AddMenuHandlers();
    bool _HelpPreferences_Action();
    bool _Untitled2_Action();
    bool _ViewCustomizeToolbar_Action();
    bool _ViewHideToolbar_Action();
    // Edit > Input a Word… / Input a Phrase…: the input windows for the selected slot, as Alt+Shift-click
    // and Alt-click open them; enabled only while a slot is selected.
    bool _EditInputWord_Action();
    bool _EditInputPhrase_Action();
    // The window's part of menu enabling; runs before the application's.
    void Event_EnableMenuItems();
    // Each toolbar item is enabled exactly when its command runs from this window (whichever is in front).
    void enableToolbarItems();

    // Printing comes with its own window; until then these do nothing.
    bool doPrint();
    bool _FilePrint_Action();
    bool _FilePrintSetup_Action();

    // ---- MainWindowStats.cpp: the statistics lists and length highlighting ---------------------

    // The word length a row of a length list names, 0 when its text names none.
    static int lengthFromRowText(const QString &text);

    void Listbox_across_Open();
    void Listbox_down_Open();
    bool Listbox_across_HeaderPressed(int column);
    bool Listbox_down_HeaderPressed(int column);
    bool Listbox_across_MouseDown(int x, int y);
    bool Listbox_down_MouseDown(int x, int y);
    bool Listbox_across_CellClick(int row, int column, int x, int y);
    bool Listbox_down_CellClick(int row, int column, int x, int y);
    void highlight_lengths_down(int length);
    void highlight_lengths_across(int length);
    enum class WordDirection { Across, Down };
    // Paints every word of the length in that direction and draws the letters and numbers over it.
    void highlight_lengths(WordDirection way, int length);

    // ---- MainWindowPages.cpp: page switching -----------------------------------------------------

    void TabPanel1_Change();
    // The discard prompt, asked as a sheet on the window.
    Prompts::SaveChoice throw_away_changes();

    // ---- MainWindowFreeform.cpp: freeform grids and the predefined patterns ----------------------

    void freeform_button_Action();
    void convert_to_freeform();
    void revert_from_freeform();
    void fill_freeform_cells() override;
    void ready_for_convert();
    void save_revert_from_freeform();
    void save_convert_to_freeform();
    // Shows the "Predefined Patterns" window modally.
    void show_pick_alternate_type_window();

    // ---- MainWindowFill.cpp: word filling ---------------------------------------------------------

    // The canvas click on the fill page; a right click counts as a Control-click.
    bool fill_page_MouseDown(int x, int y);
    void draw_across_arrow(int x, int y);
    void draw_down_arrow(int x, int y);
    void get_across_pattern(int row, int column);
    void get_down_patttern(int row, int column);
    // Letter grid.
    void clear_words_array() override;
    void set_word_array() override;
    void draw_words_on_window() override;
    bool there_are_words() const;
    // False, with nothing written, when the fill page no longer shows the selected slot with the
    // word's length.
    bool add_word_to_array() override;
    void delete_word_and_clue(int row, int column);
    void delete_a_word();
    // The key-watch timer's action: the erase with Delete or forward Delete, once a press (and once a
    // tick as the desktop repeats a held key).
    void Timer2_Action();

    // ---- MainWindowClues.cpp: clues ---------------------------------------------------------------

    // "Display Clues".
    void PushButton1_Action();

    // ---- MainWindowTemplates.cpp: grid templates --------------------------------------------------

    // "Save as a Template": renumbers the grid and writes it as a new template.
    void save_as_template_pushbutton_Action();
    // "Load a  Template".
    void display_templates_pushbutton_Action();
    // Opens the template browser on all sizes, or says there are no templates.
    void show_template_window();
    void show_no_template_msgBox();
    // Makes the template file the crossword's grid; false, with the crossword untouched, when the file
    // cannot be read or its size is not an odd one from 7 to 33.
    [[nodiscard]] bool loadTheCW(const QString &file) override;

protected:
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateControls();
    void openLengthList(ARListBox *list);
    void save_as_template();
    void connectToolbar();
    // Shows the controls of the page at index, hides the other page's.
    void showPage(int index);

    QList<QWidget *> m_designPage;
    QList<QWidget *> m_fillPage;
    // The key-watch timer's Delete and forward Delete.
    KeyPoll m_deleteKeys{Qt::Key_Backspace, Qt::Key_Delete};
};

// The main window: the open one, or a new one, created and shown.
MainWindow *main_window();
// The open main window, or null; never creates it.
MainWindow *open_main_window();

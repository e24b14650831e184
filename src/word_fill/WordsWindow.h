#pragma once

#include "framework/FloatingWindow.h"
#include "framework/HelpButton.h"
#include "model/Globals.h"

#include <QMargins>
#include <QRect>
#include <array>

class ARListBox;
class QComboBox;
class QLabel;
class QPushButton;

// "Available Words": the words of the main dictionary, or of the theme chosen in its pop-up, that fit
// the selected slot. Picking one places it; the letter buttons scroll to an initial.
class WordsWindow : public FloatingWindow
{
    Q_OBJECT
public:
    static constexpr int formWidth = 259;
    static constexpr int formHeight = 540;

    explicit WordsWindow(QWidget *parent = nullptr);

    QLabel *StaticText1 = nullptr;
    QComboBox *themes_popupmenu = nullptr;
    std::array<QPushButton *, 26> BevelButton1{};
    ARListBox *words_window_listbox = nullptr;
    QPushButton *PushButton1 = nullptr;
    HelpButton *helpButton1 = nullptr;
    // The theme files of the pop-up: entry r belongs to row r + 1. The maintenance window keeps its own
    // list (Globals::theme_dictionaries), so creating or deleting a theme there never shifts these rows.
    QList<Globals::FileReference> theme_files;
    // The help button's press and release, as the form names them; the button does the work.
    bool helpButton1_MouseDown() { return helpButton1->MouseDown(); }
    void helpButton1_MouseUp(int x, int y) { helpButton1->MouseUp(x, y); }
    // "Cancel" / "Close": closes the window.
    void PushButton1_Action();
    // The theme name shown for a theme file (the shared theme-file rule).
    QString extract_theme_name(const QString &file) const;

    // Refills the list for Globals::search_pattern from the dictionary in use, sets the letter buttons
    // and the label.
    void fill_with_words();
    // Reads the theme file of the pop-up's row into Globals::theme_list.
    void load_theme_dictionary();
    // Rebuilds the pop-up rows and theme_files, then selects "Main Dictionary".
    void get_themes();

    // The label's text for a slot length.
    static QString labelText(int length);
    // Where the window goes beside the grid canvas (global bounds): its top 18 pixels below the canvas's
    // top and its right edge 2 pixels left of the canvas, or as far right of the canvas where only that
    // side has room on the screen area; then moved onto the area. Bounds are the window's own, `frame`
    // its frame's margins around them.
    static QRect besideGrid(const QRect &canvas, const QSize &size, const QMargins &frame,
                            const QRect &screenArea);
    // Moves the window beside the main window's grid canvas.
    void moveBesideGrid();
    static QString duplicateMessage(const QString &word);

    void words_window_listbox_Change();
    void themes_popupmenu_Change();
    void BevelButton1_Action(const QString &caption);
    // Store the window's bounds each time it moves or is resized.
    void Event_Moved();
    void Event_Resized();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    friend WordsWindow *words_window();

    void CreateControls();
    void words_window_listbox_Open();
    void Event_Open();
    void layoutForHeight();

    // How far the label grew to show its longest text whole, and the controls below it moved.
    int m_labelGrowth = 0;
};

// The "Available Words" window: the open one, or a new one, opened.
WordsWindow *words_window();
// The open one, or null; never creates it.
WordsWindow *open_words_window();

#pragma once

#include "framework/FloatingWindow.h"

#include <array>

class ARListBox;
class HelpButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SmartColorWell;
class UpDownArrows;

// "Preferences": the list appearance, the grid font, the default grid size, the colour of the selected
// word and the length of Open Recent. There is no OK or Cancel: each change is stored at once and
// applied to the open windows; the Open Recent length is checked and stored when the window closes.
class PrefsWindow : public FloatingWindow
{
    Q_OBJECT
public:
    static constexpr int formWidth = 389;
    static constexpr int formHeight = 304;
    static constexpr int maximumHeight = 344;
    // The window's height for each tab; the form's maximum bounds it.
    static int tabHeight(int tab);

    explicit PrefsWindow(QWidget *parent = nullptr);

    // Controls, in the order the window creates them.
    QTabWidget *TabPanel1 = nullptr;
    QPushButton *PushButton1 = nullptr;
    HelpButton *helpButton1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *StaticText1 = nullptr;
    ARListBox *Listbox1 = nullptr;
    // Members 1 to 3; element 0 is unused.
    std::array<QRadioButton *, 4> LB_grid_line_style{};
    QCheckBox *CheckBox1 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLabel *StaticText6 = nullptr;
    QComboBox *PopupMenu1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    UpDownArrows *set_size_grid_arrows = nullptr;
    QLabel *StaticText7 = nullptr;
    SmartColorWell *SmartColorWell1 = nullptr;
    QLabel *StaticText9 = nullptr;
    QLabel *StaticText8 = nullptr;
    QLineEdit *numberOfItemsField = nullptr;
    UpDownArrows *UpDownArrows1 = nullptr;

    // "Close": closes the window as its close box does, through the close check.
    void PushButton1_Action();
    bool helpButton1_MouseDown();
    void helpButton1_MouseUp(int x, int y);
    // Stores the window's bounds each time it moves.
    void Event_Moved();

    // Appearance tab.
    void TabPanel1_Change();
    void LB_grid_line_style_Action(int index);
    void CheckBox1_Action();

    // Grid and Open Recent tabs.
    void PopupMenu1_Change();
    void set_size_grid_arrows_Down();
    void set_size_grid_arrows_Up();
    void SmartColorWell1_ColorChange(const QColor &colour);
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    // The close check: true refuses the close.
    bool Event_CancelClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    friend PrefsWindow *prefs_window();

    // The window's design: title, kind and size.
    void Layout();
    // Builds the form: runs _CreateControls0.
    void CreateControls();
    // Creates the controls in form order, gives them their design values and binds their handlers.
    void _CreateControls0();
    void createAppearanceTab();
    void createGridTab();
    void createOpenRecentTab();
    void showTab(int tab);
    void layoutForHeight();

    void LB_grid_line_style_Open(int index);
    void Listbox1_Open();
    void CheckBox1_Open();
    void PopupMenu1_Open();
    void StaticText3_Open();
    void SmartColorWell1_Open();
    void numberOfItemsField_Open();
    void Event_Open();

    std::array<QList<QWidget *>, 3> m_tabs;
};

// The Preferences window: the open one, or a new one (the caller shows it).
PrefsWindow *prefs_window();
// The open one, or null; never creates it.
PrefsWindow *open_prefs_window();

#pragma once

#include "framework/FloatingWindow.h"
#include "framework/HelpButton.h"

#include <QImage>

class ImageWell;
class QLabel;
class QPushButton;

// The "Predefined Patterns" palette: a click on one of four pictures stamps that pattern of blocks
// onto the grid at once; the window stays open until "Close" so patterns can be compared.
class PickAlternateTypeWindow : public FloatingWindow
{
    Q_OBJECT

public:
    explicit PickAlternateTypeWindow(QWidget *parent = nullptr);

    static constexpr int windowWidth = 254;
    static constexpr int windowHeight = 302;
    static inline const QString boundsKey = QStringLiteral("pickAlternateWindow");

    ImageWell *ImageWell1 = nullptr;
    ImageWell *ImageWell2 = nullptr;
    ImageWell *ImageWell3 = nullptr;
    ImageWell *ImageWell4 = nullptr;
    QLabel *StaticText1 = nullptr;
    QPushButton *PushButton1 = nullptr;
    HelpButton *helpButton1 = nullptr;
    // The help button's press and release, as the form names them; the button does the work.
    bool helpButton1_MouseDown() { return helpButton1->MouseDown(); }
    void helpButton1_MouseUp(int x, int y) { helpButton1->MouseUp(x, y); }

    bool ImageWell1_MouseDown(int x, int y);
    bool ImageWell2_MouseDown(int x, int y);
    void PushButton1_Action();
    bool ImageWell3_MouseDown(int x, int y);
    bool ImageWell4_MouseDown(int x, int y);
    // Stores the window's bounds each time it moves.
    void Event_Moved();

    // Shows the window modal for the whole application: no other window takes input until it closes.
    void ShowModal();

    // Whether the pattern puts a block in the cell (rows and columns from 1).
    static bool patternBlock(int pattern, int row, int column);
    // The picture of a pattern on a 9 x 9 grid of 10-pixel cells.
    static QImage patternPicture(int pattern);

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    void CreateControls();
    void Event_Open();
    bool applyPattern(int pattern);
};

// The open patterns window, or a new one (not yet shown).
PickAlternateTypeWindow *pick_alternate_type_window();

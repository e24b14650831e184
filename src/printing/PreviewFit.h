#pragma once

#include <QRect>
#include <QSize>

// How "Printing Details" fits its preview to the printable page and to the screen when it opens: the
// canvas shows the page at one point per pixel up to a limit, a scroll bar takes up what is left in a
// direction, and the settings side keeps its width beside the canvas.
namespace PreviewFit {

inline constexpr QPoint canvasOrigin{20, 14};
inline constexpr int tallScreen = 800;      // a screen taller than this gets the taller window
inline constexpr int formHeight = 750;      // the window's height in its form
inline constexpr int tallHeight = 825;      // the window's height on a tall screen
inline constexpr int canvasLimit = 708;     // the largest canvas side
inline constexpr int tallCanvasLimit = 783; // the same on a tall screen
inline constexpr int settingsWidth = 400;   // added to the canvas's width

struct Fit
{
    QSize canvas;
    // Null when the page needs no bar in that direction.
    QRect vertBar;
    int vertMaximum = 0;
    QRect horizBar;
    int horizMaximum = 0;
    QSize window;
};

// The fit for a screen of the height and a printable page of the size, in points. The bars are as wide
// as the form makes them (16 and 20 pixels).
Fit fit(int screenHeight, int pageWidth, int pageHeight);

} // namespace PreviewFit

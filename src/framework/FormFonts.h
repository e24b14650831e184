#pragma once

class QWidget;

// Text sizes of the forms are pixel sizes: the system font is 13 pixels high and a control given a
// size of 11 or 10 gets that many pixels, whatever the screen's resolution.
namespace FormFonts {

constexpr int systemFontPixels = 13;

// Makes the application's font the system font at its pixel size; harmless to call again.
void useSystemFontSize();
// Gives the control's font the pixel size.
void setPixelSize(QWidget *control, int pixels);

} // namespace FormFonts

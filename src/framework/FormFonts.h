#pragma once

class QComboBox;
class QString;
class QWidget;

// Text sizes of the forms are pixel sizes: the system font is 13 pixels high and a control given a
// size of 11 or 10 gets that many pixels, whatever the screen's resolution.
namespace FormFonts {

constexpr int systemFontPixels = 13;

// Makes the application's font the system font at its pixel size; harmless to call again.
void useSystemFontSize();
// Gives the control's font the pixel size.
void setPixelSize(QWidget *control, int pixels);

// The family the system draws when the font is asked for.
QString drawnFamily(const QString &font);
// The font's name as the desktop spells it, so that every window names a font alike: a family of the
// font list keeps the list's spelling ("nimbus sans" is "Nimbus Sans"), a name the desktop's font
// configuration gives the drawn family takes that spelling ("helvetica" is "Helvetica"); any other name
// stays as it is.
QString spelledFamily(const QString &font);
// The font, spelled as the desktop spells it, with the family drawn in its place, "Times New Roman
// (Nimbus Roman)"; the font alone when it is drawn as itself.
QString fontInForceText(const QString &font);
// A font pop-up whose font is not installed selects no row and adds none; instead the box names the
// font as a row would, in normal text, with the family drawn in its place. Where the box is too narrow
// for both, the font's name is shortened first.
void showFontInForce(QComboBox *popup, const QString &font);

} // namespace FormFonts

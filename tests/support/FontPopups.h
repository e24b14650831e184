#pragma once

#include <QString>

class QComboBox;

// What is wrong with a font pop-up that should show a font that is not installed: empty when it keeps
// no row selected and shows, as a selected row would look, the font's name (shortened where the box is
// too narrow) with the family drawn in its place.
QString missingFontFault(QComboBox *popup, const QString &font);

#include "framework/FormFonts.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

namespace FormFonts {

void useSystemFontSize()
{
    QFont font = QApplication::font();
    if (font.pixelSize() == systemFontPixels)
        return;
    font.setPixelSize(systemFontPixels);
    QApplication::setFont(font);
}

void setPixelSize(QWidget *control, int pixels)
{
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

} // namespace FormFonts

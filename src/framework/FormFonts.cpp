#include "framework/FormFonts.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

namespace FormFonts {

namespace {
// Metric-compatible with the face the forms were drawn for (fonts-urw-base35 on Linux).
constexpr const char *systemFontFamily = "Helvetica";
} // namespace

void useSystemFontSize()
{
    QFont font = QApplication::font();
    if (font.family() == QLatin1String(systemFontFamily) && font.pixelSize() == systemFontPixels)
        return;
    font.setFamily(QLatin1String(systemFontFamily));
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

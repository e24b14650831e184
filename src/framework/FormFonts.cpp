#include "framework/FormFonts.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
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

namespace {
// The font list names a family that several foundries make "Family [foundry]".
QString withoutFoundry(QString family)
{
    static const QRegularExpression foundry(QStringLiteral(" \\[[^]]*\\]$"));
    return family.remove(foundry);
}
} // namespace

QString drawnFamily(const QString &font)
{
    return withoutFoundry(QFontInfo(QFont(font)).family());
}

QString fontInForceText(const QString &font)
{
    const QString drawn = drawnFamily(font);
    if (drawn.isEmpty() || drawn.compare(withoutFoundry(font), Qt::CaseInsensitive) == 0)
        return font;
    return QStringLiteral("%1 (%2)").arg(font, drawn);
}

void showFontInForce(QComboBox *popup, const QString &font)
{
    QString shown = fontInForceText(font);
    QStyleOptionComboBox option;
    option.initFrom(popup);
    const int room = popup->style()
                         ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup)
                         .width();
    const QFontMetrics metrics = popup->fontMetrics();
    if (metrics.horizontalAdvance(shown) > room) {
        // The drawn family stays whole; the name gives way first.
        const QString drawnPart = shown.mid(font.size());
        const QString name =
            metrics.elidedText(font, Qt::ElideRight, room - metrics.horizontalAdvance(drawnPart));
        shown = metrics.elidedText(name + drawnPart, Qt::ElideRight, room);
    }
    popup->setPlaceholderText(shown);
    // The box draws its placeholder in the placeholder colour, which reads as a disabled control.
    QPalette palette = popup->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::PlaceholderText, palette.brush(group, QPalette::ButtonText));
    popup->setPalette(palette);
}

} // namespace FormFonts

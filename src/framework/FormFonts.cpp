#include "framework/FormFonts.h"

#include "framework/FormPopup.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <fontconfig/fontconfig.h>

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

namespace {

// The names the desktop's font configuration gives a family, the family's own first: the names it
// stands in for ("Nimbus Sans" for "Helvetica") among them.
QStringList configuredNames(const QString &family)
{
    QStringList names;
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return names;
    const QByteArray name = family.toUtf8();
    if (FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData())) &&
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
        FcChar8 *value = nullptr;
        for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
            names.append(QString::fromUtf8(reinterpret_cast<const char *>(value)));
    }
    FcPatternDestroy(pattern);
    return names;
}

// The font's spelling and the family drawn in its place.
struct Named
{
    QString name;
    QString drawn;
};

Named named(const QString &font)
{
    const QString drawn = drawnFamily(font);
    const QStringList families = QFontDatabase::families();
    if (families.contains(font))
        return {font, drawn};
    for (const QString &family : families) {
        if (family.compare(font, Qt::CaseInsensitive) == 0)
            return {family, drawn};
        if (const QString bare = withoutFoundry(family); bare.compare(font, Qt::CaseInsensitive) == 0)
            return {bare, drawn};
    }
    if (!drawn.isEmpty())
        for (const QString &alias : configuredNames(drawn))
            if (alias.compare(font, Qt::CaseInsensitive) == 0)
                return {alias, drawn};
    return {font, drawn};
}

QString inForceText(const QString &font, const Named &spelled)
{
    if (spelled.drawn.isEmpty() || spelled.drawn.compare(withoutFoundry(font), Qt::CaseInsensitive) == 0)
        return spelled.name;
    return QStringLiteral("%1 (%2)").arg(spelled.name, spelled.drawn);
}

} // namespace

QString spelledFamily(const QString &font)
{
    return named(font).name;
}

QString fontInForceText(const QString &font)
{
    return inForceText(font, named(font));
}

void showFontInForce(QComboBox *popup, const QString &font)
{
    const Named spelled = named(font);
    const QString whole = inForceText(font, spelled);
    QString shown = whole;
    QStyleOptionComboBox option;
    option.initFrom(popup);
    const int room = popup->style()
                         ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup)
                         .width();
    const QFontMetrics metrics = popup->fontMetrics();
    if (metrics.horizontalAdvance(shown) > room) {
        // The drawn family stays whole; the name gives way first.
        const QString drawnPart = shown.mid(spelled.name.size());
        const QString name =
            metrics.elidedText(spelled.name, Qt::ElideRight, room - metrics.horizontalAdvance(drawnPart));
        shown = metrics.elidedText(name + drawnPart, Qt::ElideRight, room);
    }
    // An assistive tool reads a form's pop-up by the font in force, whole.
    if (auto *formPopup = qobject_cast<FormPopup *>(popup))
        formPopup->setPlaceholder(whole, shown);
    else
        popup->setPlaceholderText(shown);
    // The box draws its placeholder in the placeholder colour, which reads as a disabled control.
    QPalette palette = popup->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::PlaceholderText, palette.brush(group, QPalette::ButtonText));
    popup->setPalette(palette);
}

} // namespace FormFonts

/*
 * Finds the first fault in a pop-up meant to show an uninstalled font: a selected row, placeholder
 * text that does not start with the font's first four characters and end with its drawn family, or
 * pixels unlike a real box whose selected row holds that text.
 */
#include "FontPopups.h"

#include "framework/FormFonts.h"

#include <QComboBox>
#include <QImage>

QString missingFontFault(QComboBox *popup, const QString &font)
{
    if (popup->currentIndex() >= 0)
        return QStringLiteral("row %1 is selected").arg(popup->currentIndex());
    const QString shown = popup->placeholderText();
    const QString drawn = QStringLiteral(" (") + FormFonts::drawnFamily(font) + QLatin1Char(')');
    const QString start = font.left(4);
    if (!shown.startsWith(start) || !shown.endsWith(drawn))
        return QStringLiteral("it shows \"%1\", not \"%2\" then \"%3\"").arg(shown, start, drawn);

    // The same box with that text as its selected row, in the same place.
    QComboBox row(popup->parentWidget());
    row.setGeometry(popup->geometry());
    row.setEnabled(popup->isEnabled());
    row.addItem(shown);
    row.setCurrentIndex(0);
    // Whole grabbed images are compared, so geometry, enabled state and text must all match for
    // the two to be equal.
    if (popup->grab().toImage() != row.grab().toImage())
        return QStringLiteral("\"%1\" does not look like a selected row").arg(shown);
    return QString();
}

/*
 * Turns a page layout into one line of semicolon-separated key=value fields and reads such a line
 * back. write names a standard page size by its key and a custom one by its sides in points. read
 * looks each field up by key, so the order of fields does not matter, and gives no layout when a
 * field is missing or malformed, or when the margins leave no printable area. Both directions use
 * the same table of unit names, so any unit that is written can be read back.
 */
#include "printing/PageSetupText.h"

#include <QHash>
#include <QPageSize>
#include <QStringList>

namespace page_setup_text {

namespace {

const QList<QPair<QPageLayout::Unit, QString>> &unitNames()
{
    // A unit without an entry here is written with an empty name, and read then refuses that text.
    static const QList<QPair<QPageLayout::Unit, QString>> names{
        {QPageLayout::Millimeter, QStringLiteral("mm")}, {QPageLayout::Point, QStringLiteral("pt")},
        {QPageLayout::Inch, QStringLiteral("in")},       {QPageLayout::Pica, QStringLiteral("pc")},
        {QPageLayout::Didot, QStringLiteral("dd")},      {QPageLayout::Cicero, QStringLiteral("cc")}};
    return names;
}

QString number(qreal value)
{
    // Seventeen significant digits let a double read back as exactly the same value, so a margin
    // such as 12.7 survives the round trip.
    return QString::number(value, 'g', 17);
}

std::optional<qreal> readNumber(const QString &text)
{
    bool ok = false;
    const qreal value = text.toDouble(&ok);
    // An unparsable or negative number counts as none. Zero passes, which margins allow; page
    // sides refuse zero separately.
    return ok && value >= 0 ? std::optional<qreal>(value) : std::nullopt;
}

std::optional<QPageSize> readPageSize(const QString &text)
{
    // Standard sizes are matched by their key first, so a text such as "A4" never reaches the
    // custom branch. Custom is skipped because a custom size is written as its sides.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto pageId = QPageSize::PageSizeId(id);
        if (pageId != QPageSize::Custom && QPageSize::key(pageId) == text)
            return QPageSize(pageId);
    }
    // A custom size: <width>x<height> in points.
    const QStringList sides = text.split(QLatin1Char('x'));
    // For example "595.5x842" splits into two sides, while a text with no 'x' or with two of them
    // gives another count and is refused.
    if (sides.size() != 2)
        return std::nullopt;
    const auto width = readNumber(sides.at(0));
    const auto height = readNumber(sides.at(1));
    if (!width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    // ExactMatch keeps the sides as given rather than snapping them to a nearby standard size, so
    // a custom size reads back unchanged.
    const QPageSize size(QSizeF(*width, *height), QPageSize::Point, QString(), QPageSize::ExactMatch);
    return size.isValid() ? std::optional<QPageSize>(size) : std::nullopt;
}

} // namespace

QString write(const QPageLayout &layout)
{
    const QPageSize &size = layout.pageSize();
    // A custom size is written in points whatever the layout's units are, since readPageSize reads
    // it in points.
    const QString page =
        size.id() == QPageSize::Custom
            ? number(size.sizePoints().width()) + QLatin1Char('x') + number(size.sizePoints().height())
            : QPageSize::key(size.id());
    QString units;
    for (const auto &[unit, name] : unitNames())
        if (unit == layout.units())
            units = name;
    // The margins are in the layout's own units and are written left, top, right, bottom, the
    // order read passes to QMarginsF.
    const QMarginsF margins = layout.margins();
    return QStringLiteral("page=") + page + QStringLiteral(";orientation=") +
           (layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                           : QStringLiteral("portrait")) +
           QStringLiteral(";margins=") + number(margins.left()) + QLatin1Char(',') + number(margins.top()) +
           QLatin1Char(',') + number(margins.right()) + QLatin1Char(',') + number(margins.bottom()) +
           QStringLiteral(";units=") + units;
}

std::optional<QPageLayout> read(const QString &text)
{
    QHash<QString, QString> fields;
    for (const QString &field : text.split(QLatin1Char(';'))) {
        const qsizetype equals = field.indexOf(QLatin1Char('='));
        // A field with no '=' or with an empty key refuses the whole text. An empty text, or one
        // ending in ';', yields an empty field and fails here.
        if (equals <= 0)
            return std::nullopt;
        // A repeated key keeps its last value.
        fields.insert(field.left(equals), field.mid(equals + 1));
    }
    // A missing field reads as an empty string, which the checks that follow refuse.
    const auto size = readPageSize(fields.value(QStringLiteral("page")));
    const QString orientationText = fields.value(QStringLiteral("orientation"));
    if (!size ||
        (orientationText != QLatin1String("portrait") && orientationText != QLatin1String("landscape")))
        return std::nullopt;
    std::optional<QPageLayout::Unit> units;
    for (const auto &[unit, name] : unitNames())
        if (name == fields.value(QStringLiteral("units")))
            units = unit;
    const QStringList marginTexts = fields.value(QStringLiteral("margins")).split(QLatin1Char(','));
    if (!units || marginTexts.size() != 4)
        return std::nullopt;
    qreal margins[4];
    for (int i = 0; i < 4; ++i) {
        const auto value = readNumber(marginTexts.at(i));
        if (!value)
            return std::nullopt;
        margins[i] = *value;
    }
    // The layout starts with zero margins, so the margins are checked against the whole page in
    // the chosen units.
    QPageLayout layout(
        *size, orientationText == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(), *units);
    // Margins that do not leave a printable area are refused, not cut down.
    if (!layout.setMargins(QMarginsF(margins[0], margins[1], margins[2], margins[3])) ||
        layout.paintRectPoints().isEmpty())
        return std::nullopt;
    return layout;
}

} // namespace page_setup_text

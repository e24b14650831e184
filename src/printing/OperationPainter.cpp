#include "printing/OperationPainter.h"

#include "printing/FontMetricsMeasure.h"
#include "printing/TextMeasure.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace {

// What the painter's device shows, in the painter's coordinates: a paged device (a printer, a PDF file)
// its whole sheet, whose origin is at the printable area; any other device its own area.
QRectF shownArea(const QPainter &painter)
{
    QPaintDevice *device = painter.device();
    if (!device)
        return {};
    QRectF shown(0, 0, device->width(), device->height());
    if (const auto *paged = dynamic_cast<const QPagedPaintDevice *>(device)) {
        const QPageLayout layout = paged->pageLayout();
        const int resolution = device->logicalDpiY();
        const QRect sheet = layout.fullRectPixels(resolution);
        shown = QRectF(sheet.translated(-layout.paintRectPixels(resolution).topLeft()));
    }
    return painter.deviceTransform().inverted().mapRect(shown);
}

// Whether a line of text with its baseline there may reach what shows: a glyph reaches at most four
// lines from its baseline, up or down, and a character's combining marks, stacked, one more line each.
bool mayShow(const QString &line, qreal baseline, int lineHeight, const QRectF &shown)
{
    if (!shown.isValid())
        return true;
    const auto within = [&](qreal reach) {
        return baseline >= shown.top() - reach && baseline <= shown.bottom() + reach;
    };
    if (within(4.0 * lineHeight))
        return true;
    qsizetype marks = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        char32_t c = line.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < line.size() && line.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), line.at(++i).unicode());
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            ++marks;
    }
    return marks > 0 && within(qreal(lineHeight) * qreal(4 + marks));
}

} // namespace

void paint_operations(QPainter &painter, const DrawingList &operations, TextMeasure &measure,
                      const QPointF &offset, qreal scale)
{
    painter.save();
    painter.translate(offset);
    painter.scale(scale, scale);
    const QRectF shown = shownArea(painter);
    QColor colour = Qt::black;
    auto usePen = [&] {
        QPen pen(colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
    };
    usePen();
    for (const DrawOp &op : operations) {
        switch (op.kind) {
        case DrawOp::Kind::ForeColour:
            colour = op.colour;
            usePen();
            break;
        case DrawOp::Kind::Line:
            // The pen covers the points' own square, right and below the grid point.
            painter.drawLine(QPointF(op.x + 0.5, op.y + 0.5), QPointF(op.x2 + 0.5, op.y2 + 0.5));
            break;
        case DrawOp::Kind::Rectangle:
            if (op.width() > 0 && op.height() > 0)
                painter.drawRect(QRectF(op.x + 0.5, op.y + 0.5, op.width() - 1, op.height() - 1));
            break;
        case DrawOp::Kind::FilledRectangle:
            if (op.width() > 0 && op.height() > 0)
                painter.fillRect(QRectF(op.x, op.y, op.width(), op.height()), colour);
            break;
        case DrawOp::Kind::Text: {
            painter.setFont(FontMetricsMeasure::font(op.style));
            const int step = measure.lineHeight(op.style);
            int baseline = op.y;
            for (const QString &line : measure.lines(op.style, op.text, op.wrapWidth)) {
                if (mayShow(line, baseline, step, shown))
                    painter.drawText(QPointF(op.x, baseline), line);
                baseline += step;
            }
            break;
        }
        }
    }
    painter.restore();
}

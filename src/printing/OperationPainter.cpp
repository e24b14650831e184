#include "printing/OperationPainter.h"

#include "printing/FontMetricsMeasure.h"
#include "printing/TextMeasure.h"

#include <QPainter>
#include <QPen>

void paint_operations(QPainter &painter, const DrawingList &operations, TextMeasure &measure,
                      const QPointF &offset, qreal scale)
{
    painter.save();
    painter.translate(offset);
    painter.scale(scale, scale);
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
                painter.drawText(QPointF(op.x, baseline), line);
                baseline += step;
            }
            break;
        }
        }
    }
    painter.restore();
}

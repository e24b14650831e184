#pragma once

#include "model/Globals.h"
#include "model/GridMethods.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"
#include "printing/TextMeasure.h"

#include "GridPicture.h"
#include "printing/FontMetricsMeasure.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <functional>

// Crosswords and a predictable text measure for the printing tests.
namespace PrintFixtures {

// Every character is half the size wide, a line is the size high, and a wrapped text breaks after as
// many characters as fit.
class FixedMeasure : public TextMeasure
{
public:
    qreal width(const TextStyle &style, const QString &text) override
    {
        return text.size() * size(style) / 2.0;
    }
    QStringList lines(const TextStyle &style, const QString &text, int wrapWidth) override
    {
        if (wrapWidth <= 0 || text.isEmpty())
            return {text};
        const int perLine = std::max(1, int(wrapWidth / (size(style) / 2.0)));
        QStringList result;
        for (qsizetype at = 0; at < text.size(); at += perLine)
            result.append(text.mid(at, perLine));
        return result;
    }
    int lineHeight(const TextStyle &style) override { return size(style); }

private:
    static int size(const TextStyle &style) { return std::max(style.size, 1); }
};

// The real measure, save that the texts it is given have the lines given with them: the lines a test
// expects, laid out and painted as printing lays out and paints a text's lines.
class GivenLinesMeasure : public FontMetricsMeasure
{
public:
    QHash<QString, QStringList> given;

    QStringList lines(const TextStyle &style, const QString &text, int wrapWidth) override
    {
        const auto found = given.constFind(text);
        return found != given.cend() ? *found : FontMetricsMeasure::lines(style, text, wrapWidth);
    }
};

// Every printing and crossword field at its start value.
inline void resetAll()
{
    Globals::reset();
    print_properties::reset();
}

// The picture becomes the crossword, numbered, its words taken from the letters, and clue i of each word
// given by the function (an empty text for none).
using GridPicture::loadCrossword;

// An n x n picture with a block wherever row and column are both multiples of the step, every white cell
// holding a letter.
inline QStringList latticePicture(int n, int step)
{
    QStringList rows;
    for (int r = 1; r <= n; ++r) {
        QString row;
        for (int c = 1; c <= n; ++c)
            row += r % step == 0 && c % step == 0 ? QLatin1Char('#') : QChar(u'a' + (r + c) % 26);
        rows.append(row);
    }
    return rows;
}

inline QString numberedClue(int i)
{
    return QStringLiteral("Clue %1").arg(i);
}

// A page painted with every line of every text drawn, wherever it lands, as pages were painted before
// the painter left out what cannot show: what shows must be the same.
inline void paintEveryLine(QPainter &painter, const DrawingList &operations, TextMeasure &measure,
                           const QPointF &offset = QPointF(), qreal scale = 1.0)
{
    painter.save();
    painter.translate(offset);
    painter.scale(scale, scale);
    QColor colour = Qt::black;
    const auto usePen = [&] {
        painter.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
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
            int baseline = op.y;
            for (const QString &line : measure.lines(op.style, op.text, op.wrapWidth)) {
                painter.drawText(QPointF(op.x, baseline), line);
                baseline += measure.lineHeight(op.style);
            }
            break;
        }
        }
    }
    painter.restore();
}

// Page one as the preview of "Printing Details" shows it, on a white image like its canvas: laid out
// afresh from the stored state at the preview's scroll offsets, every line of every text drawn.
inline QImage previewPageOne(const QImage &canvas, TextMeasure &measure)
{
    const print_layout::LaidOutPage page =
        print_layout::lay_out_page_one(print_layout::current_page_area(), measure,
                                       {print_layout::Target::Preview, print_properties::scroll_horiz_offset,
                                        print_properties::scroll_vert_offset},
                                       print_layout::stored_state());
    QImage image(canvas.size(), canvas.format());
    image.fill(Qt::white);
    QPainter painter(&image);
    paintEveryLine(painter, page.operations, measure);
    return image;
}

} // namespace PrintFixtures

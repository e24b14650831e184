#pragma once
// The plain Qt floors of bench_print_long_clue: what Qt alone does to print a crossword's lines of text, and
// to lay out a long clue and show its first page, with nothing of the program but its rule of where a run
// without a space wraps anywhere (TextWrap::modeFor), so that both break the same lines. The program's side
// writes what they need (its own layout's lines of text) to a file that a program of their own reads.

#include "framework/TextWrap.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace plain_floor {

// A line of text with its font and baseline, in points of the printable area.
struct Line
{
    QString font;
    qint32 x = 0;
    qint32 baseline = 0;
    QString text;
};

inline QDataStream &operator<<(QDataStream &out, const Line &line)
{
    return out << line.font << line.x << line.baseline << line.text;
}

inline QDataStream &operator>>(QDataStream &in, Line &line)
{
    return in >> line.font >> line.x >> line.baseline >> line.text;
}

// The sheet's layout and, for each page, its lines of text.
struct Pages
{
    qint32 pageSize = 0;
    qint32 orientation = 0;
    QMarginsF margins;
    QList<QList<Line>> pages;

    QPageLayout layout() const
    {
        return QPageLayout(QPageSize(QPageSize::PageSizeId(pageSize)), QPageLayout::Orientation(orientation),
                           margins);
    }
};

inline QDataStream &operator<<(QDataStream &out, const Pages &pages)
{
    return out << pages.pageSize << pages.orientation << pages.margins << pages.pages;
}

inline QDataStream &operator>>(QDataStream &in, Pages &pages)
{
    return in >> pages.pageSize >> pages.orientation >> pages.margins >> pages.pages;
}

// The font of each line's description; false when one does not describe a font.
inline bool fontsOf(const QList<QList<Line>> &pages, QHash<QString, QFont> &fonts)
{
    for (const QList<Line> &page : pages)
        for (const Line &line : page)
            if (!fonts.contains(line.font) && !fonts[line.font].fromString(line.font))
                return false;
    return true;
}

// The lines drawn with drawText at their baselines, one point to one unit of the painter.
inline void drawLines(QPainter &painter, const QList<Line> &lines, const QHash<QString, QFont> &fonts)
{
    QString font;
    for (const Line &line : lines) {
        if (line.font != font)
            painter.setFont(fonts.value(font = line.font));
        painter.drawText(QPointF(line.x, line.baseline), line.text);
    }
}

// A page's lines drawn on a white image of the sheet, at one point to one pixel, as the program's preview
// draws page one.
inline QImage drawnSheet(const QPageLayout &layout, const QList<Line> &lines,
                         const QHash<QString, QFont> &fonts)
{
    QImage sheet(layout.fullRectPoints().size(), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.translate(layout.paintRectPoints().topLeft());
    drawLines(painter, lines, fonts);
    return sheet;
}

// Plain Qt's print of the pages to a PDF file: a QPrinter writing the file, set up as the print job sets
// it up, and a QPainter drawing each line with drawText at its baseline, page after page. False when
// the file could not be written.
inline bool print(const Pages &plain, const QHash<QString, QFont> &fonts, const QString &pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(plain.layout());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(plain.layout());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const qreal scale = printer.resolution() / 72.0;
    for (qsizetype i = 0; i < plain.pages.size(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        painter.save();
        painter.scale(scale, scale);
        drawLines(painter, plain.pages.at(i), fonts);
        painter.restore();
    }
    return painter.end();
}

// What the floor of a long clue's preview needs: the clue's text as its page lays it out, in its font and
// column width, the digest of the lines the program breaks it into, and page one's lines of text.
struct Preview
{
    QString font;
    qint32 wrapWidth = 0;
    QString text;
    QByteArray linesDigest;
    Pages pageOne;
};

inline QDataStream &operator<<(QDataStream &out, const Preview &preview)
{
    return out << preview.font << preview.wrapWidth << preview.text << preview.linesDigest << preview.pageOne;
}

inline QDataStream &operator>>(QDataStream &in, Preview &preview)
{
    return in >> preview.font >> preview.wrapWidth >> preview.text >> preview.linesDigest >> preview.pageOne;
}

// The digest of a text's lines, to compare two ways of breaking it.
inline QByteArray digestOf(const QStringList &lines)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString &line : lines) {
        digest.addData(QByteArrayView(reinterpret_cast<const char *>(line.constData()), line.size() * 2));
        digest.addData(QByteArrayView("\n\0", 2));
    }
    return digest.result();
}

// Plain Qt breaking a text into the lines of its column: each paragraph (between line breaks) laid out by a
// QTextLayout, wrapped at word boundaries, or anywhere where a run without a space is far longer than a line,
// by the program's rule (at word boundaries Qt looks for the end of such a word again on every line of it,
// minutes for a million characters).
inline QStringList linesOf(const QString &text, const QFont &font, int wrapWidth)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
    QStringList lines;
    for (const QString &paragraph : text.split(breaks)) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(TextWrap::modeFor(paragraph));
        layout.setTextOption(option);
        const qsizetype before = lines.size();
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrapWidth);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        if (lines.size() == before)
            lines.append(QString());
    }
    return lines;
}

} // namespace plain_floor

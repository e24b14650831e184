/*
 * Paints the credit lines centred, each in a fixed-height row, shifted up by an offset that step()
 * advances one pixel at a time. setCredits parses the text and starts over; the style setters only
 * repaint.
 */
#include "framework/CreditsCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

CreditsCanvas::CreditsCanvas(QWidget *parent) : QWidget(parent), m_font(font()) {}

QList<CreditsCanvas::Line> CreditsCanvas::parseCredits(const QString &text)
{
    // "\r\n" is tried before its parts, so a CR-LF ending gives one break instead of an extra
    // empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QList<Line> lines;
    for (const QString &line : text.split(lineEnd)) {
        if (line.startsWith(QLatin1Char('-')))
            lines.append({line.mid(1), true});
        else
            lines.append({line, false});
    }
    return lines;
}

void CreditsCanvas::setCredits(const QString &text)
{
    m_text = text;
    m_lines = parseCredits(text);
    restart();
}

void CreditsCanvas::setTextFont(const QFont &font)
{
    m_font = font;
    update();
}

void CreditsCanvas::setBackgroundColour(const QColor &colour)
{
    m_background = colour;
    update();
}

void CreditsCanvas::setTextColour(const QColor &colour)
{
    m_textColour = colour;
    update();
}

int CreditsCanvas::lineHeight() const
{
    // Every row takes the taller of the plain and bold font heights, so headings and plain lines
    // share one row height.
    QFont bold = m_font;
    bold.setBold(true);
    return qMax(QFontMetrics(m_font).height(), QFontMetrics(bold).height());
}

int CreditsCanvas::textHeight() const
{
    return int(m_lines.size()) * lineHeight();
}

void CreditsCanvas::step()
{
    ++m_offset;
    // With 10 lines of 20 pixels, the offset runs from 0 to 200, where the last row has just left
    // the top; the next step resets it to 0.
    if (m_offset > textHeight())
        m_offset = 0;
    update();
}

void CreditsCanvas::restart()
{
    m_offset = 0;
    update();
}

void CreditsCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    p.setPen(m_textColour);
    const int step = lineHeight();
    QFont bold = m_font;
    bold.setBold(true);
    int top = -m_offset;
    for (const Line &line : m_lines) {
        if (top + step > 0 && top < height()) {
            p.setFont(line.heading ? bold : m_font);
            p.drawText(QRect(0, top, width(), step), Qt::AlignHCenter | Qt::AlignVCenter, line.text);
        }
        top += step;
    }
}

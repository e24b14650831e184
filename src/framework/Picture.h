#pragma once

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QString>
#include <functional>

class QFont;
class QPainter;

// A picture drawn with a fore colour, a text font and a text size, kept in a QImage so that every drawn
// pixel can be read back. It needs no widget; a Canvas shows one on screen.
//
// Pixel rules: a filled or outlined rectangle of width w covers w pixels across, a line covers both of
// its end points, and text is placed by its baseline. Sizes of text are in pixels. A picture of no size
// draws nothing.
class Picture
{
public:
    // Told the area that a drawing step may have changed; resizing and erasing tell nothing.
    using ChangedHandler = std::function<void(const QRect &area)>;

    Picture() = default;
    Picture(const QSize &size, const QColor &background);

    QSize size() const { return m_image.size(); }
    // Gives the picture a new size, erased to background; a picture that has the size already keeps its
    // pixels. Answers whether the size changed.
    bool resize(const QSize &size, const QColor &background);
    void erase(const QColor &background);

    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &colour) { m_foreColor = colour; }
    QString textFont() const { return m_textFont; }
    void setTextFont(const QString &family) { m_textFont = family; }
    int textSize() const { return m_textSize; }
    void setTextSize(int pixels) { m_textSize = pixels; }

    void fillRect(int x, int y, int width, int height);
    void drawRect(int x, int y, int width, int height);
    void drawLine(int x1, int y1, int x2, int y2);
    void drawString(const QString &text, int x, int baseline);
    void drawPolygon(const QPolygon &points);
    void fillPolygon(const QPolygon &points);
    // Colour of one pixel; invalid outside the picture.
    QColor pixel(int x, int y) const;
    // Any drawing of a painter's own over the whole picture, for drawings these steps do not offer.
    void draw(const std::function<void(QPainter &)> &drawing);

    const QImage &image() const { return m_image; }

    void setChangedHandler(ChangedHandler handler) { m_changedHandler = std::move(handler); }

private:
    void paint(const QRect &changed, const std::function<void(QPainter &)> &draw);
    QFont textQFont() const;

    QImage m_image;
    QColor m_foreColor = Qt::black;
    QString m_textFont = QStringLiteral("Helvetica");
    int m_textSize = 12;
    ChangedHandler m_changedHandler;
};

#pragma once

#include <QColor>
#include <QList>
#include <QString>

// A printed page laid out once, as a list of drawing operations in whole points of the printable area
// (x to the right, y downwards). The printer and the preview paint the same list.
struct TextStyle
{
    QString font;  // family name; fontconfig substitutes a face that is not installed
    int size = 12; // points; 0 or less is drawn at 1 point
    // Each line break (CR, LF, CR LF, U+2028, U+2029) starts a new line, as in a clue; off for the
    // title, which stays one paragraph with its breaks in it.
    bool breaksLines = true;

    bool operator==(const TextStyle &) const = default;
};

struct DrawOp
{
    enum class Kind {
        Text,            // text with its first baseline at (x, y), wrapped at wrapWidth (0 or less: one line)
        Line,            // from (x, y) to (x2, y2), a one-point pen hanging right and below the points
        Rectangle,       // outline inside the area of width x height at (x, y)
        FilledRectangle, // the area of width x height at (x, y)
        ForeColour,      // the colour of what follows
    };

    Kind kind = Kind::Text;
    int x = 0;
    int y = 0;
    int x2 = 0; // Line: end point; Rectangle, FilledRectangle: width and height
    int y2 = 0;
    QString text;
    TextStyle style;
    int wrapWidth = 0;
    QColor colour;

    int width() const { return x2; }
    int height() const { return y2; }

    static DrawOp textAt(int x, int y, const QString &text, const TextStyle &style, int wrapWidth = 0);
    static DrawOp line(int x1, int y1, int x2, int y2);
    static DrawOp rectangle(int x, int y, int width, int height);
    static DrawOp filledRectangle(int x, int y, int width, int height);
    static DrawOp foreColour(const QColor &colour);

    bool operator==(const DrawOp &) const = default;
};

using DrawingList = QList<DrawOp>;

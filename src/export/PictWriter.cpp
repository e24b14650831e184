#include "export/PictWriter.h"

#include "framework/MacRomanText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRect>

namespace PictWriter {

namespace {

// Repeats shorter than this are cheaper inside a literal run.
constexpr int shortestRepeat = 3;
constexpr int longestPackRun = 128;
constexpr quint32 fixedResolution = quint32(resolution) << 16;

class OpcodeStream
{
public:
    void put8(quint8 value) { m_bytes.append(char(value)); }
    void put16(quint16 value)
    {
        put8(quint8(value >> 8));
        put8(quint8(value));
    }
    void put32(quint32 value)
    {
        put16(quint16(value >> 16));
        put16(quint16(value));
    }
    // QuickDraw rectangles and points give the vertical coordinate first.
    void putRect(const QRect &rect)
    {
        put16(quint16(rect.top()));
        put16(quint16(rect.left()));
        put16(quint16(rect.top() + rect.height()));
        put16(quint16(rect.left() + rect.width()));
    }
    void putPoint(int x, int y)
    {
        put16(quint16(y));
        put16(quint16(x));
    }
    void putBytes(const QByteArray &bytes) { m_bytes.append(bytes); }
    QByteArray bytes() const { return m_bytes; }
    void pad()
    {
        if (m_bytes.size() % 2 != 0)
            put8(0);
    }
    void opcode(quint16 code)
    {
        pad();
        put16(code);
    }
    // An opcode with its data, as an opcode stream of its own writes it. ImageMagick gives the text
    // and font-name opcodes no length and would read their data as opcodes, so they are led by a
    // reserved opcode that QuickDraw skips with its data, which holds a long-length opcode covering
    // the next one: ImageMagick steps over that, QuickDraw reads it.
    void guarded(const OpcodeStream &op)
    {
        QByteArray bytes = op.bytes();
        if (bytes.size() % 2 != 0)
            bytes.append('\0');
        opcode(OpReservedWithLength);
        put16(4);
        put16(OpReservedLongLength);
        put16(quint16(bytes.size()));
        putBytes(bytes);
    }
    // The fore colour and the pen size, written only when they change.
    void foreColour(const QColor &colour)
    {
        const QRgb rgb = colour.rgb();
        if (m_colourSet && rgb == m_colour)
            return;
        opcode(OpForeColour);
        put16(quint16(qRed(rgb) * 257));
        put16(quint16(qGreen(rgb) * 257));
        put16(quint16(qBlue(rgb) * 257));
        m_colour = rgb;
        m_colourSet = true;
    }
    void penSize(int size)
    {
        if (size == m_pen)
            return;
        opcode(OpPenSize);
        putPoint(size, size);
        m_pen = size;
    }

    // The file header, the picture's frame, the version and the extended header.
    void begin(const QSize &size)
    {
        m_bytes = QByteArray(fileHeaderSize, '\0');
        const QRect frame(QPoint(0, 0), size);
        put16(0); // the picture's length, set by finish()
        putRect(frame);
        put16(OpVersion);
        put16(0x02FF);
        opcode(OpHeader);
        put16(0xFFFE); // extended version 2 header
        put16(0);
        put32(fixedResolution);
        put32(fixedResolution);
        putRect(frame);
        put32(0);
        opcode(OpDefaultHilite);
        opcode(OpClipRegion);
        put16(10);
        putRect(frame);
    }
    QByteArray finish()
    {
        opcode(OpEnd);
        // The length field holds the low 16 bits of the picture's length.
        const auto length = quint16(m_bytes.size() - fileHeaderSize);
        m_bytes[fileHeaderSize] = char(length >> 8);
        m_bytes[fileHeaderSize + 1] = char(length);
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    QRgb m_colour = 0;
    bool m_colourSet = false;
    int m_pen = 0;
};

QByteArray macRomanText(const QString &text)
{
    QByteArray bytes;
    if (!MacRomanText::encodeMacRoman(text, bytes))
        bytes = text.toLatin1();
    return bytes.left(255);
}

// The text state of a picture as it is being written: font numbers and what was set last.
class TextState
{
public:
    void apply(OpcodeStream &out, const QString &family, int size)
    {
        if (family != m_family || !m_fontSet) {
            const quint16 number = fontNumber(out, family);
            out.opcode(OpTextFont);
            out.put16(number);
            m_family = family;
            m_fontSet = true;
        }
        if (size != m_size) {
            out.opcode(OpTextSize);
            out.put16(quint16(size));
            m_size = size;
        }
    }

private:
    // The family's number; a family used for the first time is named first.
    quint16 fontNumber(OpcodeStream &out, const QString &family)
    {
        if (const auto found = m_numbers.constFind(family); found != m_numbers.constEnd())
            return *found;
        quint16 number = 0;
        if (family.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0)
            number = timesFontNumber;
        else if (family.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0)
            number = helveticaFontNumber;
        else
            number = m_nextNumber++;
        m_numbers.insert(family, number);
        const QByteArray name = macRomanText(family);
        OpcodeStream op;
        op.put16(OpFontName);
        op.put16(quint16(2 + 1 + name.size()));
        op.put16(number);
        op.put8(quint8(name.size()));
        op.putBytes(name);
        out.guarded(op);
        return number;
    }

    QHash<QString, quint16> m_numbers;
    quint16 m_nextNumber = firstOtherFontNumber;
    QString m_family;
    bool m_fontSet = false;
    int m_size = 0;
};

void writeLine(OpcodeStream &out, const VectorShape &shape)
{
    out.penSize(1);
    out.foreColour(Qt::black);
    out.opcode(OpLine);
    out.putPoint(qRound(shape.x), qRound(shape.y));
    out.putPoint(qRound(shape.x2), qRound(shape.y2));
}

void writeRectangle(OpcodeStream &out, const VectorShape &shape)
{
    const int width = qRound(shape.width);
    const int height = qRound(shape.height);
    const QRect rect(qRound(shape.x - shape.width / 2), qRound(shape.y - shape.height / 2), width, height);
    if (shape.fill > 0) {
        out.foreColour(shape.fillColor);
        out.opcode(OpPaintRect);
        out.putRect(rect);
    }
    const int pen = qRound(shape.borderWidth);
    if (pen > 0 && shape.border > 0) {
        out.penSize(pen);
        out.foreColour(shape.borderColor);
        // The pen hangs below and right of the path; growing the frame by the pen puts the outline on
        // the rectangle's edges, as the lines lie on theirs.
        out.opcode(OpFrameRect);
        out.putRect(rect.adjusted(0, 0, pen, pen));
    }
}

void writeString(OpcodeStream &out, TextState &state, const VectorShape &shape)
{
    const int size = qRound(shape.textSize);
    out.foreColour(Qt::black);
    state.apply(out, shape.textFont, size);
    QFont font(shape.textFont);
    font.setPixelSize(std::max(1, size));
    // QuickDraw starts a text at its pen; the shape is centred on x.
    const double advance = QFontMetricsF(font).horizontalAdvance(shape.text);
    const QByteArray text = macRomanText(shape.text);
    OpcodeStream op;
    op.put16(OpLongText);
    op.putPoint(qRound(shape.x - advance / 2), qRound(shape.y));
    op.put8(quint8(text.size()));
    op.putBytes(text);
    out.guarded(op);
}

} // namespace

QByteArray packRow(const quint16 *pixels, int count)
{
    QByteArray packed;
    auto putPixel = [&](quint16 pixel) {
        packed.append(char(pixel >> 8));
        packed.append(char(pixel));
    };
    auto repeatAt = [&](int at) {
        int end = at + 1;
        while (end < count && end - at < longestPackRun && pixels[end] == pixels[at])
            ++end;
        return end - at;
    };
    int at = 0;
    while (at < count) {
        if (const int run = repeatAt(at); run >= shortestRepeat) {
            packed.append(char(1 - run));
            putPixel(pixels[at]);
            at += run;
            continue;
        }
        const int start = at;
        while (at < count && at - start < longestPackRun && (at == start || repeatAt(at) < shortestRepeat))
            ++at;
        packed.append(char(at - start - 1));
        for (int i = start; i < at; ++i)
            putPixel(pixels[i]);
    }
    return packed;
}

int rowBytesFor(int width)
{
    const int bytes = 2 * width;
    return bytes > longestAgreedShortRow && bytes <= longestShortRow ? longestShortRow + 2 : bytes;
}

QByteArray bitmapPict(const QImage &source)
{
    const QImage image =
        source.format() == QImage::Format_RGB555 ? source : source.convertToFormat(QImage::Format_RGB555);
    OpcodeStream out;
    out.begin(image.size());
    const QRect bounds(QPoint(0, 0), image.size());
    const int rowBytes = rowBytesFor(image.width());
    const bool packed = rowBytes >= smallestPackedRow;

    out.opcode(OpDirectBitsRect);
    out.put32(0x000000FF); // no colour table
    out.put16(quint16(rowBytes | 0x8000));
    out.putRect(bounds);
    out.put16(0); // pixel-map version
    out.put16(packed ? packedWords : unpacked);
    out.put32(0); // packed size
    out.put32(fixedResolution);
    out.put32(fixedResolution);
    out.put16(directPixelType);
    out.put16(16); // bits per pixel
    out.put16(3);  // components
    out.put16(5);  // bits per component
    out.put32(0);  // plane bytes
    out.put32(0);  // colour table
    out.put32(0);  // reserved
    out.putRect(bounds);
    out.putRect(bounds);
    out.put16(0); // source copy

    // Padding pixels are white.
    QList<quint16> row(rowBytes / 2, 0x7FFF);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const quint16 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = line[x] & 0x7FFF;
        if (!packed) {
            for (quint16 pixel : row)
                out.put16(pixel);
            continue;
        }
        const QByteArray bytes = packRow(row.constData(), int(row.size()));
        if (rowBytes > longestShortRow)
            out.put16(quint16(bytes.size()));
        else
            out.put8(quint8(bytes.size()));
        out.putBytes(bytes);
    }
    return out.finish();
}

QByteArray vectorPict(const VectorPicture &picture)
{
    OpcodeStream out;
    out.begin(picture.size);
    out.penSize(1);
    out.foreColour(Qt::black);
    TextState text;
    for (const VectorShape &shape : picture.shapes) {
        switch (shape.kind) {
        case VectorShape::Kind::Line:
            writeLine(out, shape);
            break;
        case VectorShape::Kind::Rectangle:
            writeRectangle(out, shape);
            break;
        case VectorShape::Kind::String:
            writeString(out, text, shape);
            break;
        }
    }
    return out.finish();
}

} // namespace PictWriter

/*
 * Parses a PICT version 2 byte array when constructed and keeps what it found for the accessors.
 * parse checks the 512 zero header bytes, the size word, the frame and the version opcode, then
 * reads opcodes at even offsets up to the end opcode, handing each one to opcode(). opcode()
 * either updates the drawing state (font number and names, text size, pen, clip) or appends one
 * text line to drawing; the pixel opcode goes to directBits, which reads the pixel map and unpacks
 * its rows with unpackRow. The first fault stops the parse, records its reason with the byte
 * offset and leaves ok() false. Text lines use the font and size set by earlier opcodes, so a font
 * number gets a name only if its name opcode came first.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

// The tests' own reader of PICT 2 files: checks the layout opcode by opcode and gives back what the
// picture draws, so the writer is never checked against itself.
class PictReader
{
public:
    // All parsing happens here, so the accessors return only what the constructor found, including
    // the partial results up to a fault.
    explicit PictReader(const QByteArray &bytes) : m_bytes(bytes) { m_ok = parse(); }

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    quint16 sizeField() const { return m_sizeField; }
    QRect frame() const { return m_frame; }
    // Every opcode in file order, after the version.
    QList<quint16> opcodes() const { return m_opcodes; }
    // What the drawing opcodes draw, one text each: "line x,y x2,y2", "paint x,y wxh",
    // "frame x,y wxh pen p", "text <font> <size> x,y <text>", "colour r,g,b".
    QStringList drawing() const { return m_drawing; }
    // The direct-colour pixel block: its bounds, settings and pixels as 16-bit words, row by row.
    QRect pixelBounds() const { return m_pixelBounds; }
    int rowBytes() const { return m_rowBytes; }
    int packType() const { return m_packType; }
    int pixelSize() const { return m_pixelSize; }
    QList<quint16> pixels() const { return m_pixels; }
    // The data of the reserved opcodes QuickDraw skips.
    QList<QByteArray> reserved() const { return m_reserved; }

    // The pixels as an RGB555 image of the block's size.
    QImage image() const
    {
        // QList::value gives 0 for an index past the end, so a pixel list shorter than the bounds
        // leaves the rest of the image at 0 instead of failing.
        QImage image(m_pixelBounds.size(), QImage::Format_RGB555);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<quint16 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = m_pixels.value(y * image.width() + x);
        }
        return image;
    }

    // An RGB555 image's pixels as 16-bit words, row by row.
    static QList<quint16> imageWords(const QImage &image)
    {
        QList<quint16> pixels;
        // Only width words are copied from each scan line, which drops any padding Qt adds at the
        // end of a line.
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const quint16 *>(image.constScanLine(y));
            pixels.append(QList<quint16>(line, line + image.width()));
        }
        return pixels;
    }

    // Unpacks one row packed run-length by 16-bit pixel; false when the data runs short or over.
    static bool unpackRow(const QByteArray &packed, int width, QList<quint16> &row)
    {
        // Each run starts with a signed flag byte. A flag from 0 to 127 means flag + 1 literal
        // words follow; a flag from -127 to -1 means one word repeated 1 - flag times; -128 is
        // skipped. For example, flag 2 copies the next three words, and flag -2 repeats the next
        // word three times.
        row.clear();
        int at = 0;
        auto word = [&](int i) { return quint16((quint8(packed.at(i)) << 8) | quint8(packed.at(i + 1))); };
        while (at < packed.size()) {
            const auto flag = qint8(packed.at(at++));
            if (flag >= 0) {
                const int count = flag + 1;
                if (at + 2 * count > packed.size())
                    return false;
                for (int i = 0; i < count; ++i)
                    row.append(word(at + 2 * i));
                at += 2 * count;
            } else if (flag != -128) {
                if (at + 2 > packed.size())
                    return false;
                for (int i = 0; i < 1 - flag; ++i)
                    row.append(word(at));
                at += 2;
            }
        }
        // width counts words, and directBits passes rowBytes / 2, so any padding words must be in
        // the packed data too.
        return row.size() == width;
    }

private:
    // Returns false so that a caller can stop with return fail(...); the message ends with the
    // read position at the fault.
    bool fail(const QString &why)
    {
        m_error = why + QStringLiteral(" at byte ") + QString::number(m_at);
        return false;
    }
    // The readers below do not check bounds themselves; the callers use have to check before they
    // read.
    bool have(int n) const { return m_at + n <= m_bytes.size(); }
    quint8 u8() { return quint8(m_bytes.at(m_at++)); }
    quint16 u16()
    {
        // high is read in its own statement so that the two big-endian bytes come in order; two u8
        // calls in one expression would have no fixed order.
        const quint16 high = u8();
        return quint16((high << 8) | u8());
    }
    qint16 s16() { return qint16(u16()); }
    quint32 u32()
    {
        const quint32 high = u16();
        return (high << 16) | u16();
    }
    QRect rect()
    {
        // PICT stores top, left, bottom, right, and these declarators run in that order. The
        // corners become a QRect of width right - left, so 0, 0, 155, 155 gives 0,0 155x155.
        const int top = s16(), left = s16(), bottom = s16(), right = s16();
        return QRect(left, top, right - left, bottom - top);
    }
    static QString rectText(const QRect &r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }

    bool parse()
    {
        // The least a file can hold is 512 header bytes, the 2-byte size word, the 8-byte frame,
        // and the 4 bytes of the version opcode and its value.
        if (m_bytes.size() < 512 + 2 + 8 + 4)
            return fail(QStringLiteral("too short"));
        if (m_bytes.left(512) != QByteArray(512, '\0'))
            return fail(QStringLiteral("header not zero"));
        m_at = 512;
        m_sizeField = u16();
        m_frame = rect();
        if (u16() != 0x0011 || u16() != 0x02FF)
            return fail(QStringLiteral("no version 2 opcode"));
        while (true) {
            // Opcodes start at even offsets, so one pad byte is skipped after data of odd length.
            if (m_at % 2)
                ++m_at;
            if (!have(2))
                return fail(QStringLiteral("no end opcode"));
            const quint16 op = u16();
            m_opcodes.append(op);
            // The end opcode must be the file's last two bytes; anything after it is a fault.
            if (op == 0x00FF)
                return m_at == m_bytes.size() ? true : fail(QStringLiteral("bytes after the end"));
            if (!opcode(op))
                return false;
        }
    }

    bool opcode(quint16 op)
    {
        // Data lengths of the opcodes whose data has a fixed size, checked before any of it is
        // read; 0x001E has none.
        static const QHash<quint16, int> fixed{{0x0C00, 24}, {0x001E, 0}, {0x0003, 2},
                                               {0x0007, 4},  {0x000D, 2}, {0x001A, 6},
                                               {0x0020, 8},  {0x0030, 8}, {0x0031, 8}};
        if (fixed.contains(op) && !have(fixed.value(op)))
            return fail(QStringLiteral("opcode data cut short"));
        switch (op) {
        case 0x0C00:
            // The extended header's first word must be 0xFFFE; its other 22 bytes are skipped
            // unread.
            if (u16() != 0xFFFE)
                return fail(QStringLiteral("not an extended header"));
            m_at += 22;
            return true;
        case 0x001E:
            return true;
        case 0x0024: {
            // Reserved: a length word and data that QuickDraw skips.
            if (!have(2))
                return fail(QStringLiteral("reserved opcode cut short"));
            const int length = u16();
            if (!have(length))
                return fail(QStringLiteral("reserved opcode cut short"));
            m_at += length;
            m_reserved.append(m_bytes.mid(m_at - length, length));
            return true;
        }
        case 0x0001: {
            // The region size counts its own word and the 8-byte bounds, so 10 is the smallest
            // size, and anything beyond the bounds is skipped.
            const int size = u16();
            if (size < 10 || !have(size - 2))
                return fail(QStringLiteral("bad clip region"));
            m_clip = rect();
            m_at += size - 10;
            return true;
        }
        case 0x0003:
            // A font number without an earlier name opcode shows as "?".
            m_font = m_fontNames.value(u16(), QStringLiteral("?"));
            return true;
        case 0x0007:
            m_penHeight = s16();
            m_penWidth = s16();
            return true;
        case 0x000D:
            m_size = u16();
            return true;
        case 0x001A: {
            // Each colour part is a 16-bit word and only its high byte is kept, so 0xFFFF becomes
            // 255.
            const int r = u16() >> 8, g = u16() >> 8, b = u16() >> 8;
            m_drawing.append(QStringLiteral("colour %1,%2,%3").arg(r).arg(g).arg(b));
            return true;
        }
        case 0x0020: {
            // Each end is stored y first and then x, and the line is written out as x,y.
            const int y = s16(), x = s16(), y2 = s16(), x2 = s16();
            m_drawing.append(QStringLiteral("line %1,%2 %3,%4").arg(x).arg(y).arg(x2).arg(y2));
            return true;
        }
        case 0x0030:
            // A frame records the pen width last set, so a pen size opcode must come before the
            // frame it applies to.
            m_drawing.append(QStringLiteral("frame ") + rectText(rect()) + QStringLiteral(" pen ") +
                             QString::number(m_penWidth));
            return true;
        case 0x0031:
            m_drawing.append(QStringLiteral("paint ") + rectText(rect()));
            return true;
        case 0x002C: {
            if (!have(2))
                return fail(QStringLiteral("font name cut short"));
            // The length covers the 2-byte font number, the 1-byte name length and the name, so it
            // must equal 3 plus the name length; m_at then moves to the end the length gives.
            const int length = u16();
            if (!have(length) || length < 3)
                return fail(QStringLiteral("bad font name"));
            const int end = m_at + length;
            const quint16 number = u16();
            const int nameLength = u8();
            if (3 + nameLength != length)
                return fail(QStringLiteral("font name length"));
            m_fontNames.insert(number, QString::fromLatin1(m_bytes.mid(m_at, nameLength)));
            m_at = end;
            return true;
        }
        case 0x0028: {
            if (!have(5))
                return fail(QStringLiteral("text cut short"));
            const int y = s16(), x = s16();
            // The count is one byte, so a text holds at most 255 characters, read as Latin-1.
            const int count = u8();
            if (!have(count))
                return fail(QStringLiteral("text cut short"));
            const QString text = QString::fromLatin1(m_bytes.mid(m_at, count));
            m_at += count;
            m_drawing.append(
                QStringLiteral("text %1 %2 %3,%4 %5").arg(m_font).arg(m_size).arg(x).arg(y).arg(text));
            return true;
        }
        case 0x009A:
            return directBits();
        default:
            // Any opcode not handled above stops the parse, so a picture with an opcode the reader
            // does not know is refused.
            return fail(QStringLiteral("unknown opcode %1").arg(op, 4, 16, QLatin1Char('0')));
        }
    }

    bool directBits()
    {
        // The fixed pixel map fields up to the transfer mode: base address, row bytes, bounds,
        // version, pack type, packed size, two resolutions, pixel type, pixel size, component
        // count and size, the 12 bytes skipped below, the source and destination rects, and the
        // mode.
        if (!have(4 + 2 + 8 + 2 + 2 + 4 + 4 + 4 + 2 + 2 + 2 + 2 + 4 + 4 + 4 + 8 + 8 + 2))
            return fail(QStringLiteral("pixel map cut short"));
        if (u32() != 0x000000FF)
            return fail(QStringLiteral("base address"));
        const quint16 rowField = u16();
        // The high bit of the row bytes word marks a pixel map, and the low 14 bits give the row
        // length in bytes.
        if (!(rowField & 0x8000))
            return fail(QStringLiteral("not a pixel map"));
        m_rowBytes = rowField & 0x3FFF;
        m_pixelBounds = rect();
        u16(); // version
        m_packType = u16();
        u32(); // packed size
        if (u32() != 0x00480000 || u32() != 0x00480000)
            return fail(QStringLiteral("resolution"));
        if (u16() != 16)
            return fail(QStringLiteral("pixel type"));
        m_pixelSize = u16();
        // One 16-bit pixel of three 5-bit components, which matches the RGB555 image that image()
        // builds.
        if (m_pixelSize != 16 || u16() != 3 || u16() != 5)
            return fail(QStringLiteral("pixel layout"));
        m_at += 12;
        const QRect source = rect();
        const QRect destination = rect();
        if (source != m_pixelBounds || destination != m_pixelBounds)
            return fail(QStringLiteral("source or destination"));
        if (u16() != 0)
            return fail(QStringLiteral("transfer mode"));
        const int width = m_pixelBounds.width();
        // A row must hold two bytes per pixel, and its byte count must be even so that it splits
        // into words.
        if (m_rowBytes < 2 * width || m_rowBytes % 2 != 0)
            return fail(QStringLiteral("row bytes"));
        for (int y = 0; y < m_pixelBounds.height(); ++y) {
            // Rows shorter than 8 bytes are stored unpacked, width words each.
            if (m_rowBytes < 8) {
                if (!have(m_rowBytes))
                    return fail(QStringLiteral("row cut short"));
                for (int x = 0; x < width; ++x)
                    m_pixels.append(u16());
                continue;
            }
            // A packed row starts with its byte count: a word when rows exceed 250 bytes, a byte
            // otherwise. A 155-pixel row of 310 bytes therefore takes a word.
            if (!have(m_rowBytes > 250 ? 2 : 1))
                return fail(QStringLiteral("row length cut short"));
            const int length = m_rowBytes > 250 ? u16() : u8();
            if (!have(length))
                return fail(QStringLiteral("row cut short"));
            QList<quint16> row;
            if (!unpackRow(m_bytes.mid(m_at, length), m_rowBytes / 2, row))
                return fail(QStringLiteral("row %1 does not unpack").arg(y));
            m_at += length;
            // The unpacked row holds rowBytes / 2 words; only the first width of them go into the
            // pixels, which drops the padding.
            m_pixels.append(row.mid(0, width));
        }
        return true;
    }

    QByteArray m_bytes;
    // Read position in m_bytes, advanced by every reader.
    int m_at = 0;
    bool m_ok = false;
    QString m_error;
    quint16 m_sizeField = 0;
    QRect m_frame;
    QRect m_clip;
    QList<quint16> m_opcodes;
    QStringList m_drawing;
    // Names from the font name opcode, keyed by font number, looked up when a font opcode sets
    // m_font.
    QHash<quint16, QString> m_fontNames;
    QString m_font;
    int m_size = 0;
    // Stays 1 until a pen size opcode sets it.
    int m_penWidth = 1;
    int m_penHeight = 1;
    QRect m_pixelBounds;
    int m_rowBytes = 0;
    int m_packType = 0;
    int m_pixelSize = 0;
    QList<quint16> m_pixels;
    QList<QByteArray> m_reserved;
};

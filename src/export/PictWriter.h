#pragma once

#include "export/VectorPicture.h"

#include <QByteArray>
#include <QImage>

// Writes pictures in the PICT 2 format: a 512-byte header of zeros, the picture's size and frame, the
// version and header opcodes, then the drawing opcodes and the end opcode, every opcode two bytes and
// its data padded to an even length.
namespace PictWriter {

constexpr int fileHeaderSize = 512;
constexpr int resolution = 72;

// Opcodes used.
enum Opcode : quint16 {
    OpClipRegion = 0x0001,
    OpTextFont = 0x0003,
    OpPenSize = 0x0007,
    OpTextSize = 0x000D,
    OpVersion = 0x0011,
    OpForeColour = 0x001A,
    OpDefaultHilite = 0x001E,
    OpLine = 0x0020,
    OpLongText = 0x0028,
    OpFontName = 0x002C,
    OpReservedWithLength = 0x0024,
    OpReservedLongLength = 0x00D0,
    OpFrameRect = 0x0030,
    OpPaintRect = 0x0031,
    OpDirectBitsRect = 0x009A,
    OpEnd = 0x00FF,
    OpHeader = 0x0C00,
};

// Pixel-map settings of the 16-bit direct-colour block.
constexpr quint16 directPixelType = 16;
constexpr quint16 packedWords = 3;
constexpr quint16 unpacked = 1;
// Rows shorter than this are stored without packing.
constexpr int smallestPackedRow = 8;
// Rows longer than this give their packed length in two bytes, shorter ones in one.
constexpr int longestShortRow = 250;
// ImageMagick takes rows longer than this for two-byte ones; rows between the two limits are padded
// past the upper one so that every reader agrees.
constexpr int longestAgreedShortRow = 200;

// The font number given to a family: the classic numbers of Times and Helvetica, otherwise numbers
// from 1024 up in the order the picture first uses the families.
constexpr quint16 timesFontNumber = 20;
constexpr quint16 helveticaFontNumber = 21;
constexpr quint16 firstOtherFontNumber = 1024;

// The image as one 16-bit direct-colour pixel block whose pixels equal the image's in the
// QImage::Format_RGB555 form (other formats are converted first).
QByteArray bitmapPict(const QImage &image);

// The row length of a block of the width: two bytes per pixel, padded where readers disagree.
int rowBytesFor(int width);

// The vector picture as QuickDraw lines, rectangles, fonts, sizes and texts.
QByteArray vectorPict(const VectorPicture &picture);

// One row of 16-bit pixels packed run-length by pixel: a count byte 0..127 before that many plus one
// literal pixels, or -1..-127 before one pixel repeated that many plus one times.
QByteArray packRow(const quint16 *pixels, int count);

} // namespace PictWriter

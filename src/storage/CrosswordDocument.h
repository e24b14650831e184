#pragma once

#include "model/Globals.h"
#include "storage/PlistDict.h"

#include <QString>
#include <optional>

// The crossword document (.tvd): a property list of the grid size, the cell size, the freeform flag,
// one text per grid row for the blocks and one for the start directions, the words, the clues and the
// phrase entries. These functions build and read it; the document commands of the application call
// them and do the drawing.
namespace CrosswordDocument {

// What a document holds, in the model's shapes: grids indexed from 1, lists with an unused element 0.
struct Content
{
    int size = 15;
    int gridSize = 30;
    bool freeform = false;
    Globals::BlockGrid filled; // rows and columns 1..size, no border ring
    Globals::IntegerGrid direction;
    QStringList words{QString()};
    QStringList clues{QString()};
    QList<Globals::in_wrd_lens> phrases{Globals::in_wrd_lens()};
};

// Grid sides a document may have: odd, from 7 to 33.
bool isValidSize(int size);
// The on-screen cell size that goes with a grid side.
int cellSizeFor(int size);
// The most word slots an n x n grid can have: every row and every column packed with two-letter words
// one block apart. A document that lists more words or phrases than this is refused.
int mostWords(int size);

// Drops every phrase entry whose word is not a word of the crossword (ignoring letter case); the
// later entries move down.
void delete_unwanted_words();

// The document of the live model: size, cell size, freeform flag, the rows of blocks and directions,
// the words and clues in pairs, then the phrase entries after pruning them with delete_unwanted_words.
// The entries stand in that order.
PlistDictRef buildDocument();

// Reads a document's dictionary. Missing entries take their defaults; none when the grid side is not a
// valid size or a count exceeds what the grid can hold, with *problem (when given) saying which.
[[nodiscard]] std::optional<Content> fromDictionary(const PlistDict &dict, QString *problem = nullptr);
// Why a document was refused after it was read.
inline const QString notACrossword = QStringLiteral("not a crossword");
// Reads a document file; none when it cannot be read, is not a property list or is refused, with
// *reason (when given) saying which.
[[nodiscard]] std::optional<Content> read(const QString &path, QString *reason = nullptr);
// Puts what was read into the model: clears the grid (blocks, lengths, numbers, border ring) and sets
// the size, cell size, blocks, freeform flag, directions, words, clues and phrase entries. Draws nothing.
void applyToModel(const Content &content);
// Open's reading steps: reads the document and, when it is accepted, puts it into the model. False,
// with *reason, leaves the model as it was.
[[nodiscard]] bool open(const QString &path, QString *reason = nullptr);
// The bytes of a document in the plist form; none when read() would refuse them, with *reason (when
// given) saying why: a file larger than a document may be (BoundedFile::document, with its size), or
// "it would not open again: " and the reader's reason or fromDictionary()'s problem.
[[nodiscard]] std::optional<QByteArray> encode(const PlistDictRef &document, QString *reason = nullptr);
// Writes a document in the plist form, by safe replacement, with the document's type and creator codes;
// false when the file could not be written whole, or when what would be written is a document that
// read() refuses (the file is then left as it was). *reason (when given) says why, in words.
[[nodiscard]] bool write(const PlistDictRef &document, const QString &path, QString *reason = nullptr);

} // namespace CrosswordDocument

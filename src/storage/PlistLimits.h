#pragma once

#include <QString>
#include <QStringView>

// How long the texts of a property list may be. The program writes keys of a word or a fixed name,
// numbers of a few dozen characters and texts no longer than a clue; these limits lie far above all of
// them, and below the size at which one value would cost several times its file in memory. A file that
// holds anything longer is refused with the reason, before the long text is copied.
namespace PlistLimits {

// Any one piece of the text: the character data between two tags, a CDATA section, a comment, an
// attribute value, an identifier of the document type; and names, which Qt's XML parser takes up to
// 4096 characters long.
inline constexpr qsizetype pieceCharacters = qsizetype(1) << 20;
inline constexpr qsizetype nameCharacters = 4096;
// The text of a value, by its element: keys; numbers, dates and colours; texts and base64 data.
inline constexpr qsizetype keyCharacters = qsizetype(1) << 16;
inline constexpr qsizetype numberCharacters = qsizetype(1) << 16;
inline constexpr qsizetype textCharacters = pieceCharacters;

// The most characters the reader takes in the content of an element of that name (compared without
// regard to letter case) when it is read as a key or a value; -1 for elements whose content is not read.
qsizetype valueCharacters(QStringView element);

// The reason given for a value longer than its element allows: "holds a text of more than 1048576
// characters".
QString valueReason(QStringView element);

// The pieces of the text, for the reason given when one is too long.
enum class Piece { Text, Comment, Name, AttributeValue, ProcessingInstruction, DocumentType };
QString pieceReason(Piece piece);
// The reason given for character data or a CDATA section too long, by the element it stands in: that
// of the element's value when the element is a key or a value, else that of a text.
QString textReason(QStringView element);

} // namespace PlistLimits

#pragma once

#include <QByteArray>
#include <QString>

// The clues of the open crossword as the text of the clue list file, in UTF-8 with LF line ends: the
// heading "Across Clues" and every across clue, a line holding one carriage return, the heading
// "Down Clues" and every down clue. Empty clues write nothing; only clue texts are written.
namespace ClueListText {

inline const QString defaultFileName = QStringLiteral("Clues List.txt");
inline const QString acrossHeading = QStringLiteral("Across Clues");
inline const QString downHeading = QStringLiteral("Down Clues");

// Clues past the end of the clue list (a numbered grid on the design page) count as empty.
QByteArray text();

} // namespace ClueListText

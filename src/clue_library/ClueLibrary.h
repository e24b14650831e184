#pragma once

#include "storage/PlistDict.h"

#include <QString>

// The clue library: four property lists, "clues1.plist" to "clues4.plist", in the "clues" folder of
// the support folder. File k maps a word (lower case) to its k-th clue; a word has a clue in file k
// only when it has one in every file before it.
namespace ClueLibrary {

constexpr int slotCount = 4;

// What readers take for "no clue in this slot"; a stored clue reading so (any case) counts as missing.
inline const QString noClue = QStringLiteral("none");

// The "clues" folder of the support folder in the user's data folder.
QString folder();
// "clues1.plist" to "clues4.plist".
QString fileName(int slot);
// The full path of a slot's file.
QString file(int slot);

// A word's clue in a dictionary read from a slot file, noClue when there is none (or it reads so).
QString clueOf(const PlistDictRef &dict, const QString &word);

} // namespace ClueLibrary

/*
 * Builds the clue library's paths under the user's generic data folder and reads one word's clue
 * from a slot dictionary.
 */
#include "clue_library/ClueLibrary.h"

#include <QStandardPaths>

namespace ClueLibrary {

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tavelin Support/clues");
}

QString fileName(int slot)
{
    return QStringLiteral("clues%1.plist").arg(slot);
}

QString file(int slot)
{
    return folder() + QLatin1Char('/') + fileName(slot);
}

QString clueOf(const PlistDictRef &dict, const QString &word)
{
    if (!dict || !dict->contains(word))
        return noClue;
    const QString clue = dict->value(word).toText();
    // A stored clue equal to noClue in any case comes back as noClue itself, so "NONE" reads as
    // "none".
    return clue.compare(noClue, Qt::CaseInsensitive) == 0 ? noClue : clue;
}

} // namespace ClueLibrary

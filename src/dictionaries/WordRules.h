#pragma once

#include <QString>

// The rules a word typed into one of the maintenance window's edit fields passes before it is added to
// a word list, and the alerts that refuse it.
namespace WordRules {

enum class Refusal { None, Empty, TooShort, Space, Duplicate, Marker, Unencodable };
enum class List { Theme, Main };

struct Alert
{
    QString message;
    QString explanation;
};

// The word of a field's text: white space removed at both ends, in lower case.
QString wordOf(const QString &fieldText);
// The first rule the word breaks, in this order: empty, fewer than three characters, a space, already in
// the list (inList), then a character that a word list or the grid cannot hold.
Refusal check(const QString &word, bool inList);
// The alert of a refusal for the word.
Alert alert(Refusal refusal, List list, const QString &word);

// Why a text may not go into the grid or a word list: it holds the grid's empty-cell or block marker, a
// control character or a character that MacRoman cannot hold. Empty when it may.
QString refusal(const QString &text);
QString markerMessage(const QString &text);
QString unencodableMessage(const QString &text);

} // namespace WordRules

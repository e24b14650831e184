/*
 * Checks a word typed for a word list against the rules in a fixed order and turns each refusal
 * into an alert for the theme or main list. check() runs the quick tests on length, spaces and
 * membership first, then calls refusal() for the characters. refusal() returns a message text
 * rather than a kind, so check() tells a marker refusal from an unencodable one by comparing that
 * text with markerMessage() for the same word. refusal() and the two message builders must
 * therefore stay in step.
 */
#include "dictionaries/WordRules.h"

#include "framework/MacRomanText.h"

namespace WordRules {

QString wordOf(const QString &fieldText)
{
    // For example, "  Apple \n" becomes "apple"; white space inside the word is kept, so check()
    // can still refuse it as Space.
    return fieldText.trimmed().toLower();
}

QString markerMessage(const QString &text)
{
    return QStringLiteral("The text '") + text +
           QStringLiteral("' contains \".\" or \"@\", which cannot be placed in the crossword");
}

QString unencodableMessage(const QString &text)
{
    return QStringLiteral("The text '") + text +
           QStringLiteral("' contains a character that cannot be stored in a word list");
}

QString refusal(const QString &text)
{
    // The markers are tested before any other character, so a text holding both a '.' and a
    // control character gets the marker message.
    if (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('@')))
        return markerMessage(text);
    // A line end or other control character would split or garble the word's line in the file.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return unencodableMessage(text);
    // The encoded bytes are thrown away; only whether every character has a MacRoman byte decides.
    QByteArray bytes;
    if (!MacRomanText::encodeMacRoman(text, bytes))
        return unencodableMessage(text);
    return QString();
}

Refusal check(const QString &word, bool inList)
{
    // Empty is tested before length, or an empty word would be reported as TooShort.
    if (word.isEmpty())
        return Refusal::Empty;
    // size() counts UTF-16 code units, so "ab" is refused here and "abc" passes.
    if (word.size() < 3)
        return Refusal::TooShort;
    if (word.contains(QLatin1Char(' ')))
        return Refusal::Space;
    // Membership is decided before the characters, so a listed word that also holds a marker is
    // reported as a duplicate.
    if (inList)
        return Refusal::Duplicate;
    const QString text = refusal(word);
    if (text.isEmpty())
        return Refusal::None;
    // refusal() returns exactly markerMessage(word) when a marker was found, since both build
    // their text from the same word; any other non-empty text can only be the unencodable message.
    return text == markerMessage(word) ? Refusal::Marker : Refusal::Unencodable;
}

Alert alert(Refusal refusal, List list, const QString &word)
{
    const bool theme = list == List::Theme;
    // Every enumerator returns inside the switch; the return after it is reached only by a value
    // outside the enum.
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::Empty:
        return theme ? Alert{QStringLiteral("No word to add to the theme dictionary"),
                             QStringLiteral(
                                 "There is nothing in the edit field to add to the theme dictionary")}
                     : Alert{QStringLiteral("No word to add to the dictionary"),
                             QStringLiteral("There is nothing in the edit field to add to the dictionary")};
    case Refusal::TooShort:
        return {QStringLiteral("The word is not long enough"),
                QStringLiteral("Words must contain at least three characters")};
    case Refusal::Space:
        return {QStringLiteral("There are spaces in the word"), QStringLiteral("Words do not have spaces")};
    case Refusal::Duplicate:
        return theme
                   ? Alert{QStringLiteral("Word already in the theme dictionary"),
                           QStringLiteral("Words cannot be duplicated in a theme dictionary and the word '") +
                               word + QStringLiteral("' is already in the theme dictionary.")}
                   : Alert{QStringLiteral("Word already in the dictionary"),
                           QStringLiteral("Words cannot be duplicated in the dictionary and the word '") +
                               word + QStringLiteral("' is already in the dictionary.")};
    case Refusal::Marker:
        // Marker and unencodable alerts carry their whole text in the message and leave the
        // explanation empty.
        return {markerMessage(word), QString()};
    case Refusal::Unencodable:
        return {unencodableMessage(word), QString()};
    }
    return {};
}

} // namespace WordRules

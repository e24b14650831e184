/*
 * Turns typed phrase text into its collapsed form, run-together letters and enumeration. It also
 * keeps the list of recorded phrases in Globals::input_word_lengths, whose entry 0 is a blank
 * placeholder that searches skip.
 */
#include "word_fill/PhraseText.h"

#include "model/Globals.h"

#include <QStringList>

namespace PhraseText {

QString collapse(const QString &text)
{
    QString t = text.trimmed();
    // Each collapse rescans from the start, so each pass removes one doubled space; "a   b" needs
    // two passes to become "a b".
    for (bool found = true; found;) {
        found = false;
        for (qsizetype i = 0; i + 1 < t.size(); ++i) {
            if (t.at(i) == QLatin1Char(' ') && t.at(i + 1) == QLatin1Char(' ')) {
                t = t.left(i + 1) + t.mid(i + 2, 33);
                found = true;
                break;
            }
        }
    }
    return t;
}

Phrase parse(const QString &collapsed)
{
    Phrase phrase;
    phrase.full = collapsed;
    phrase.spaces = int(collapsed.count(QLatin1Char(' ')));
    QStringList counts;
    for (const QString &word : collapsed.split(QLatin1Char(' '))) {
        phrase.letters += word;
        // Each count is the word's length in characters: "new york city" gives "3,4,4" and the
        // letters "newyorkcity".
        counts.append(QString::number(word.size()));
    }
    phrase.enumeration = counts.join(QLatin1Char(','));
    return phrase;
}

bool lettersFit(const QString &letters, const QString &shadowMask)
{
    for (qsizetype i = 0; i < shadowMask.size(); ++i) {
        if (shadowMask.at(i) == QLatin1Char('?'))
            continue;
        // A filled cell beyond the end of a shorter text counts as a mismatch.
        if (i >= letters.size() || QStringView(letters).mid(i, 1).compare(QStringView(shadowMask).mid(i, 1),
                                                                          Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

int record(const Phrase &phrase)
{
    using Globals::in_wrd_lens;
    const QString word = in_wrd_lens::cutToWidth(phrase.letters, in_wrd_lens::wordWidth);
    const QString full = in_wrd_lens::cutToWidth(phrase.full, in_wrd_lens::fullWordWidth);
    QList<in_wrd_lens> &entries = Globals::input_word_lengths;
    // Entry 0 is skipped here and in entryWithLetters, and an empty list first gets a blank entry
    // 0, so real entries start at 1 and 0 can mean none.
    for (qsizetype i = 1; i < entries.size(); ++i)
        if (entries.at(i).word().compare(word, Qt::CaseInsensitive) == 0 &&
            entries.at(i).full_word().compare(full, Qt::CaseInsensitive) == 0)
            return int(i);
    if (entries.isEmpty())
        entries.append(in_wrd_lens());
    in_wrd_lens entry;
    entry.set_word(phrase.letters);
    entry.set_length(phrase.enumeration);
    entry.set_full_word(phrase.full);
    entries.append(entry);
    return int(entries.size() - 1);
}

int entryWithLetters(const QString &letters)
{
    const QList<Globals::in_wrd_lens> &entries = Globals::input_word_lengths;
    for (qsizetype i = 1; i < entries.size(); ++i)
        if (entries.at(i).word().compare(letters, Qt::CaseInsensitive) == 0)
            return int(i);
    return 0;
}

} // namespace PhraseText

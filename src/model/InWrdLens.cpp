/*
 * Holds the three phrase fields, each cut by cutToWidth to its fixed UTF-8 byte width on every
 * set.
 */
#include "model/InWrdLens.h"

namespace Globals {

void in_wrd_lens::set_word(const QString &text)
{
    m_word = cutToWidth(text, wordWidth);
}

void in_wrd_lens::set_length(const QString &text)
{
    m_length = cutToWidth(text, lengthWidth);
}

void in_wrd_lens::set_full_word(const QString &text)
{
    m_fullWord = cutToWidth(text, fullWordWidth);
}

QString in_wrd_lens::cutToWidth(const QString &text, int width)
{
    int bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A high surrogate with a unit after it is read together with that unit as one code point;
        // a lone one at the end counts by itself.
        const char32_t code = text.at(end).isHighSurrogate() && end + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(end), text.at(end + 1))
                                  : text.at(end).unicode();
        // A pair advances end by two, so a cut never falls inside a pair.
        const int units = code > 0xFFFF ? 2 : 1;
        const int size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        // For example, "añb" at width 2 keeps 'a' (1 byte) and stops at 'ñ' (1 + 2 > 2), giving
        // "a".
        if (bytes + size > width)
            break;
        bytes += size;
        end += units;
    }
    return text.left(end);
}

} // namespace Globals

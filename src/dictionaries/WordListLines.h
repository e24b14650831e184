#pragma once

#include <QStringView>

// The lines of a word-list text: each ends at a CR, a LF or a CR LF; a last line may have no end, and the
// end after the last line opens no other.
namespace WordListLines {

// Calls each(start, length, crAlone) for the lines in turn, crAlone telling that the line ends in a CR
// that no LF follows; stops as soon as each answers false.
template <typename Each> void forEach(QStringView text, Each each)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (c != u'\r' && c != u'\n')
            continue;
        const bool crLf = c == u'\r' && i + 1 < size && units[i + 1] == u'\n';
        if (!each(start, i - start, c == u'\r' && !crLf))
            return;
        if (crLf)
            ++i;
        start = i + 1;
    }
    if (start < size)
        (void)each(start, size - start, false);
}

} // namespace WordListLines

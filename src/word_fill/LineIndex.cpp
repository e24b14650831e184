/*
 * Builds, for each line length from 1 to maxLength, a sorted list of 32-bit start offsets in one
 * scan of the text. It then keeps those lists in step with single-line inserts and removals, so
 * editing a word needs no rebuild. A text holding surrogates, or too long for 32-bit offsets, is
 * marked unusable, and later edits only swap in the new text.
 */
#include "word_fill/LineIndex.h"

#include "framework/MemoryPages.h"

#include <algorithm>
#include <limits>

// m_byLength gets maxLength + 1 slots so that a length indexes it directly; slot 0 stays empty.
LineIndex::LineIndex(const QString &text) : m_text(text), m_byLength(maxLength + 1)
{
    const qsizetype n = m_text.size();
    // Offsets are 32-bit; a text beyond that is searched without the index.
    if (n >= qsizetype(std::numeric_limits<quint32>::max())) {
        m_usable = false;
        return;
    }
    const char16_t *data = reinterpret_cast<const char16_t *>(m_text.constData());
    qsizetype start = 0;
    bool surrogates = false;
    auto endLine = [&](qsizetype end) {
        const qsizetype length = end - start;
        if (length >= 1 && length <= maxLength)
            m_byLength[std::size_t(length)].push_back(quint32(start));
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        // Every line-end code unit is at or below CR, so larger units need only the surrogate
        // test: masking with 0xF800 maps the whole range 0xD800 to 0xDFFF to 0xD800.
        if (c > u'\r') {
            surrogates |= (c & 0xF800) == 0xD800;
            continue;
        }
        if (c != u'\r' && c != u'\n')
            continue;
        endLine(i);
        // CR LF counts as one line end, so no empty line is recorded between the two units.
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end still counts.
    if (start < n)
        endLine(n);
    m_usable = !surrogates;
    // The index lives as long as its text; growth's spare room would stay with it.
    for (std::vector<quint32> &starts : m_byLength)
        starts.shrink_to_fit();
}

bool LineIndex::describes(const QString &text) const
{
    return text.constData() == m_text.constData() && text.size() == m_text.size();
}

const std::vector<quint32> &LineIndex::linesOfLength(int length) const
{
    static const std::vector<quint32> none;
    if (length < 1 || length > maxLength)
        return none;
    return m_byLength[std::size_t(length)];
}

qsizetype LineIndex::memoryUsed() const
{
    // Capacity, not size, is counted, since the reserved room is held too.
    qsizetype bytes = qsizetype(sizeof(*this) + m_byLength.capacity() * sizeof(m_byLength[0]));
    for (const std::vector<quint32> &starts : m_byLength)
        bytes += qsizetype(starts.capacity() * sizeof(quint32));
    return bytes;
}

void LineIndex::prepareEdits()
{
    for (const std::vector<quint32> &starts : m_byLength)
        MemoryPages::prepareForWriting(starts.data(), qsizetype(starts.capacity() * sizeof(quint32)));
}

void LineIndex::shiftAfter(qsizetype at, qsizetype by)
{
    for (std::vector<quint32> &starts : m_byLength)
        for (auto it = std::upper_bound(starts.begin(), starts.end(), quint32(at)); it != starts.end(); ++it)
            *it = quint32(qsizetype(*it) + by);
}

void LineIndex::lineInserted(const QString &text, qsizetype at, qsizetype length)
{
    m_text = text;
    if (!m_usable)
        return;
    if (text.size() >= qsizetype(std::numeric_limits<quint32>::max())) {
        m_usable = false;
        return;
    }
    // The line that started at the offset moves on, with every later one.
    for (std::vector<quint32> &starts : m_byLength)
        for (auto it = std::lower_bound(starts.begin(), starts.end(), quint32(at)); it != starts.end(); ++it)
            *it = quint32(qsizetype(*it) + length + 1);
    // Only the new line's units are checked for surrogates; the rest of the text was checked
    // before.
    for (qsizetype i = at; i < at + length; ++i)
        if ((text.at(i).unicode() & 0xF800) == 0xD800)
            m_usable = false;
    if (length >= 1 && length <= maxLength) {
        std::vector<quint32> &starts = m_byLength[std::size_t(length)];
        starts.insert(std::lower_bound(starts.begin(), starts.end(), quint32(at)), quint32(at));
    }
}

void LineIndex::lineRemoved(const QString &text, qsizetype at, qsizetype length)
{
    m_text = text;
    if (!m_usable)
        return;
    if (length >= 1 && length <= maxLength) {
        std::vector<quint32> &starts = m_byLength[std::size_t(length)];
        if (auto it = std::lower_bound(starts.begin(), starts.end(), quint32(at));
            it != starts.end() && *it == quint32(at))
            starts.erase(it);
    }
    shiftAfter(at, -(length + 1));
}

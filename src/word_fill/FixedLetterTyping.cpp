/*
 * Tracks the cursor, the current place and the start of the stood-for run, and for each letter
 * entered decides whether it fills the next empty cell or stands for a fixed letter. A cursor the
 * caller reports that differs from where the last step left it resets the run through moved().
 */
#include "word_fill/FixedLetterTyping.h"

namespace {

// The letter without its accents, folded to one case: ï and I both give i.
QChar baseLetter(QChar c)
{
    // Decomposition puts the base letter first, so "ï" becomes "i" followed by a combining
    // diaeresis, and only the first unit is kept.
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    return (decomposed.isEmpty() ? c : decomposed.at(0)).toCaseFolded();
}

bool sameBaseLetter(QChar a, QChar b)
{
    return baseLetter(a) == baseLetter(b);
}

} // namespace

FixedLetterTyping::FixedLetterTyping(const QString &cells) : m_cells(cells) {}

bool FixedLetterTyping::fixedAt(int cell) const
{
    return cell >= 0 && cell < m_cells.size() && m_cells.at(cell) != QLatin1Char('.');
}

int FixedLetterTyping::nextToType(int from) const
{
    int cell = qMax(from, 0);
    while (fixedAt(cell))
        ++cell;
    return qMin(cell, int(m_cells.size()));
}

void FixedLetterTyping::moved(int cursor)
{
    m_cursor = cursor;
    int place = qBound(0, cursor, int(m_cells.size()));
    // Steps back over the fixed cells just before the cursor: with cells "ab.." and cursor 2,
    // place becomes 0, so a typed "a" then "b" stand for the fixed letters.
    while (fixedAt(place - 1))
        --place;
    m_place = place;
    m_stoodFrom = place;
}

int FixedLetterTyping::pointedAt(int place)
{
    const int cursor = nextToType(place);
    moved(cursor);
    return cursor;
}

FixedLetterTyping::Step FixedLetterTyping::type(QChar letter, int cursor)
{
    if (cursor != m_cursor)
        moved(cursor);
    if (fixedAt(m_place) && sameBaseLetter(letter, m_cells.at(m_place))) {
        const int cell = m_place++;
        m_cursor = nextToType(m_place);
        return {Kind::Fixed, cell, m_cursor};
    }
    const int cell = nextToType(m_place);
    if (cell == m_cells.size())
        return {Kind::None, -1, m_cursor};
    m_place = cell + 1;
    m_stoodFrom = m_place;
    m_cursor = nextToType(m_place);
    return {Kind::Typed, cell, m_cursor};
}

bool FixedLetterTyping::takeBack(int cursor)
{
    if (cursor != m_cursor)
        moved(cursor);
    if (m_place <= m_stoodFrom)
        return false;
    --m_place;
    return true;
}

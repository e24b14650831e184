#include "word_fill/FixedLetterTyping.h"

namespace {

bool sameLetter(QChar a, QChar b)
{
    return a.toCaseFolded() == b.toCaseFolded();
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

FixedLetterTyping::Step FixedLetterTyping::typedInto(int cell)
{
    // The cursor steps over the fixed letters after the cell.
    m_steppedFrom = cell + 1;
    m_steppedTo = nextToType(cell + 1);
    return {Kind::Typed, cell, m_steppedTo};
}

FixedLetterTyping::Step FixedLetterTyping::type(QChar letter, int cursor)
{
    if (cursor == m_steppedTo && m_steppedFrom < m_steppedTo && sameLetter(letter, m_cells.at(m_steppedFrom)))
        return {Kind::Fixed, m_steppedFrom++, cursor};
    if (fixedAt(cursor) && sameLetter(letter, m_cells.at(cursor))) {
        Step step = typedInto(cursor);
        step.kind = Kind::Fixed;
        return step;
    }
    const int cell = nextToType(cursor);
    if (cell == m_cells.size()) {
        forget();
        return {Kind::None, -1, cursor};
    }
    return typedInto(cell);
}

void FixedLetterTyping::forget()
{
    m_steppedFrom = 0;
    m_steppedTo = -1;
}

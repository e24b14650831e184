#pragma once

#include <QtGlobal>
#include <array>

// A square grid indexed (row, column), both from 0 to Upper inclusive, as the crossword's grids are.
// Debug builds check every index; the grid algorithms keep theirs in range.
template <typename T, int Upper> class Grid
{
public:
    static constexpr int upper = Upper;

    static constexpr bool contains(int row, int column)
    {
        return row >= 0 && row <= Upper && column >= 0 && column <= Upper;
    }

    T &operator()(int row, int column)
    {
        Q_ASSERT(contains(row, column));
        return m_cells[std::size_t(row)][std::size_t(column)];
    }
    const T &operator()(int row, int column) const
    {
        Q_ASSERT(contains(row, column));
        return m_cells[std::size_t(row)][std::size_t(column)];
    }

    void fill(const T &value)
    {
        for (auto &row : m_cells)
            row.fill(value);
    }

    bool operator==(const Grid &) const = default;

private:
    std::array<std::array<T, Upper + 1>, Upper + 1> m_cells{};
};

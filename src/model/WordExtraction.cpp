#include "model/GridMethods.h"

namespace gridMethods {

namespace {

const QString blockMarker = QStringLiteral("@");
const QString emptyMarker = QStringLiteral(".");

// One pass over the slots of one direction (1 down, 2 across) in word-index order.
template <typename Visit> void forEachSlot(int slotDirection, Visit visit)
{
    const int n = cells_per_side();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (Globals::direction(i, j) == slotDirection || Globals::direction(i, j) == 3)
                if (!visit(i, j))
                    return;
}

// Reads a slot up to the next block marker (or the grid's edge).
QString readSlot(int row, int column, int rowStep, int columnStep)
{
    const int n = cells_per_side();
    QString word;
    while (row <= n && column <= n && Globals::word_grid(row, column) != blockMarker) {
        word += Globals::word_grid(row, column);
        row += rowStep;
        column += columnStep;
    }
    return word;
}

void extractPass(int slotDirection)
{
    const bool down = slotDirection == 1;
    forEachSlot(slotDirection, [&](int i, int j) {
        QString word = readSlot(i, j, down ? 1 : 0, down ? 0 : 1);
        if (word.contains(emptyMarker))
            word.clear();
        Globals::the_words.append(word);
        Globals::word_coord.append(Globals::temp_coord);
        if (!word.isEmpty())
            Globals::word_coord.last() = {i, j, slotDirection, int(word.size())};
        Globals::the_clues.append(QString());
        return true;
    });
}

} // namespace

void get_words()
{
    Globals::the_words = {QString()};
    Globals::word_coord = {Globals::coordinates()};
    extractPass(1);
    extractPass(2);
}

int slot_index(int row, int column, int slotDirection)
{
    int index = 0;
    int found = 0;
    for (const int pass : {1, 2}) {
        forEachSlot(pass, [&](int i, int j) {
            ++index;
            if (pass == slotDirection && i == row && j == column)
                found = index;
            return found == 0;
        });
        if (found != 0)
            break;
    }
    return found;
}

void fill_word_grid()
{
    // A word list shorter than the slots stops the writing; a word longer than its slot is cut at the
    // slot's end, so no letter lands on a block or outside the grid.
    const int n = cells_per_side();
    int h = 1;
    for (const int slotDirection : {1, 2}) {
        const bool down = slotDirection == 1;
        forEachSlot(slotDirection, [&](int i, int j) {
            if (h >= Globals::the_words.size())
                return false;
            const QString &word = Globals::the_words.at(h);
            for (int k = 0; k < word.size(); ++k) {
                const int row = down ? i + k : i;
                const int column = down ? j : j + k;
                if (row > n || column > n || Globals::filled(row, column))
                    break;
                Globals::word_grid(row, column) = word.at(k);
            }
            ++h;
            return true;
        });
    }
}

void clear_words_array()
{
    Globals::word_grid.fill(blockMarker);
}

void set_word_array()
{
    const int n = cells_per_side();
    for (int row = 1; row <= n; ++row)
        for (int column = 1; column <= n; ++column)
            if (!Globals::filled(row, column))
                Globals::word_grid(row, column) = emptyMarker;
}

} // namespace gridMethods

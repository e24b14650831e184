/*
 * Turns text pictures into the program's shared grid state in Globals and reads that state back as
 * pictures. load sets the size, cell size, blocks and letters through gridMethods; loadNumbered
 * and loadCrossword call it and then add numbering, and loadCrossword adds words and clues too.
 * blocks, letters and values read the current grid back, one string per row. Pictures index from 0
 * while Globals cells run from 1 to CW_Size, so each access shifts by one.
 */
#include "GridPicture.h"

namespace GridPicture {

void load(const QStringList &rows)
{
    // The size is the row count, and each row is read up to that many characters, so every row
    // must be at least as long as there are rows.
    const int n = int(rows.size());
    Globals::CW_Size = n;
    // Cells are 30 pixels below 25 rows and 22 from 25 up; a 7-row picture gets 30.
    Globals::CW_Grid_Size = n < 25 ? 30 : 22;
    // Every cell from 1 to n is then assigned, '#' becoming a block and any other character a
    // white cell.
    gridMethods::clear_cells();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            Globals::filled(r, c) = rows.at(r - 1).at(c - 1) == QLatin1Char('#');
    // The word array is rebuilt after the blocks are set, and only then are letters written,
    // lowercased; '.' and '#' leave a cell as set_word_array left it.
    gridMethods::clear_words_array();
    gridMethods::set_word_array();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (const QChar cell = rows.at(r - 1).at(c - 1); cell.isLetter())
                Globals::word_grid(r, c) = QString(cell.toLower());
}

void loadNumbered(const QStringList &rows, bool freeform)
{
    // The reset comes first, and freeform is set only after numbering, so number_the_grid runs
    // with the value the reset left.
    Globals::reset();
    load(rows);
    gridMethods::number_the_grid();
    Globals::freeform = freeform;
}

void loadCrossword(const QStringList &rows, const std::function<QString(int)> &clue)
{
    load(rows);
    // Numbering is computed from the blocks without drawing and copied field by field into Globals
    // before get_words runs.
    const GridNumbering numbering = gridMethods::compute_numbering(Globals::filled, Globals::CW_Size);
    Globals::numbers = numbering.numbers;
    Globals::direction = numbering.direction;
    Globals::total_down_words = numbering.total_down_words;
    Globals::total_across_words = numbering.total_across_words;
    Globals::total_words_in_cw = numbering.total_words_in_cw;
    gridMethods::get_words();
    // Index 0 holds an empty text so clue i sits at index i; the function is called once per word,
    // for 1 to total_words_in_cw.
    Globals::the_clues = QStringList{QString()};
    for (int i = 1; i <= Globals::total_words_in_cw; ++i)
        Globals::the_clues.append(clue(i));
}

QStringList uniform(int n, QChar cell)
{
    // Each of the n rows is n copies of the cell; an n of 0 gives an empty list.
    return QStringList(n, QString(n, cell));
}

QStringList blocks()
{
    QStringList rows;
    for (int r = 1; r <= Globals::CW_Size; ++r) {
        QString row;
        for (int c = 1; c <= Globals::CW_Size; ++c)
            row += Globals::filled(r, c) ? QLatin1Char('#') : QLatin1Char('.');
        rows.append(row);
    }
    return rows;
}

QStringList letters()
{
    QStringList rows;
    for (int r = 1; r <= Globals::CW_Size; ++r) {
        QString row;
        for (int c = 1; c <= Globals::CW_Size; ++c) {
            const QString &cell = Globals::word_grid(r, c);
            // Texts other than "@" are copied as they are, whatever their length.
            row += cell == QLatin1String("@") ? QStringLiteral("#") : cell;
        }
        rows.append(row);
    }
    return rows;
}

QStringList values(const Globals::IntegerGrid &grid, bool dotForZero)
{
    QStringList rows;
    for (int r = 1; r <= Globals::CW_Size; ++r) {
        QStringList cells;
        for (int c = 1; c <= Globals::CW_Size; ++c) {
            // Blocks show '#' whatever the grid holds there; with dotForZero a row of block, 0 and
            // 3 reads "# . 3", without it "# 0 3".
            if (Globals::filled(r, c))
                cells.append(QStringLiteral("#"));
            else if (dotForZero && grid(r, c) == 0)
                cells.append(QStringLiteral("."));
            else
                cells.append(QString::number(grid(r, c)));
        }
        rows.append(cells.join(QLatin1Char(' ')));
    }
    return rows;
}

QPoint cellCentre(int row, int column)
{
    const int cell = Globals::CW_Grid_Size;
    // One pixel past the half cell: with 30-pixel cells, (1,1) is at (16,16) and row 2, column 3
    // at (76,46).
    return QPoint((column - 1) * cell + cell / 2 + 1, (row - 1) * cell + cell / 2 + 1);
}

const QStringList &centralCross()
{
    // Each named picture is built on the first call, and the same list is returned by reference
    // every time after.
    static const QStringList rows{
        QStringLiteral("#......"), QStringLiteral("......."), QStringLiteral("...#..."),
        QStringLiteral("..###.."), QStringLiteral("...#..."), QStringLiteral("......."),
        QStringLiteral("......#"),
    };
    return rows;
}

const QStringList &lattice()
{
    static const QStringList rows{
        QStringLiteral("......."), QStringLiteral(".#.#.#."), QStringLiteral("......."),
        QStringLiteral(".#.#.#."), QStringLiteral("......."), QStringLiteral(".#.#.#."),
        QStringLiteral("......."),
    };
    return rows;
}

const QStringList &threeLetterCorners()
{
    static const QStringList rows{
        QStringLiteral("...#..."), QStringLiteral(".#.#.#."), QStringLiteral("......."),
        QStringLiteral("#.#.#.#"), QStringLiteral("......."), QStringLiteral(".#.#.#."),
        QStringLiteral("...#..."),
    };
    return rows;
}

const QStringList &fourAndSevenAcross()
{
    static const QStringList rows{
        QStringLiteral("....#.."), QStringLiteral(".#.#.#."), QStringLiteral("......."),
        QStringLiteral("#.#.#.#"), QStringLiteral("......."), QStringLiteral(".#.#.#."),
        QStringLiteral("..#...."),
    };
    return rows;
}

const QStringList &lowerHalfFilled()
{
    static const QStringList rows{
        QStringLiteral("cat#sun"), QStringLiteral("a.#...."), QStringLiteral("r#....."),
        QStringLiteral("#######"), QStringLiteral("abcdefg"), QStringLiteral("hi#j#kl"),
        QStringLiteral("mnopqrs"),
    };
    return rows;
}

const QStringList &dogInTheCorner()
{
    static const QStringList rows{
        QStringLiteral("dog#..."), QStringLiteral("o#....."), QStringLiteral("g#....."),
        QStringLiteral("#######"), QStringLiteral("......."), QStringLiteral("......."),
        QStringLiteral("......."),
    };
    return rows;
}

const QStringList &freeformIsland()
{
    // The outer ring and rows 8 to 11 are all blocks, so every white cell lies in rows 2 to 7.
    static const QStringList rows{
        QStringLiteral("###########"), QStringLiteral("#abc#######"), QStringLiteral("##de#fgh###"),
        QStringLiteral("##ij#klm###"), QStringLiteral("###nopqrs##"), QStringLiteral("#####t#u###"),
        QStringLiteral("#####v#w###"), QStringLiteral("###########"), QStringLiteral("###########"),
        QStringLiteral("###########"), QStringLiteral("###########"),
    };
    return rows;
}

} // namespace GridPicture

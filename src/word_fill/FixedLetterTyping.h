#pragma once

#include <QString>

// Letters entered into a slot whose cells hold some fixed letters, as the word field takes them: a letter
// goes into the next cell to type, and the cursor then steps over the fixed letters after that cell by
// itself. A letter with the same base letter (ignoring case and accents) as the first fixed letter the
// cursor stepped over, and no letter has stood for yet, stands for that letter: it changes no cell. The
// fixed letters just before a cursor put in place other than by a letter (a key, an undo, the focus, a
// click) count as stepped over too. So the letters of the whole word, read in the order entered, give the
// word, as the letters of the empty cells alone do.
class FixedLetterTyping
{
public:
    // One character for each cell: "." for a cell to type, else the cell's fixed letter.
    explicit FixedLetterTyping(const QString &cells = QString());

    enum class Kind {
        Typed, // the letter goes into a cell to type
        Fixed, // the letter stands for a fixed letter; no cell changes
        None   // no cell to type from the cursor on: the field takes nothing
    };
    struct Step
    {
        Kind kind;
        int cell;   // the cell the letter goes into or stands for; -1 for None
        int cursor; // where the cursor stands afterwards (unchanged for None)
    };

    // A letter entered with the cursor before `cursor` (0 for the first cell). A cursor other than where
    // the last step left it was moved meanwhile, as moved() says.
    Step type(QChar letter, int cursor);
    // The cursor was put before `cursor` other than by a letter entered: the fixed letters just before it
    // (or under it) count as stepped over, and no letter has stood for them yet.
    void moved(int cursor);
    // The user pointed before `place` (a click, a drop): the cursor belongs before the first cell to type
    // from there on, and the fixed letters it passes count as stepped over. Returns that cursor.
    int pointedAt(int place);
    // Backspace with the cursor before `cursor`: when the last letter entered stood for a fixed letter,
    // that is taken back (the next letter may stand for it again), no cell changes, the cursor stays, and
    // the result is true. False when there is no such letter to take back.
    bool takeBack(int cursor);

private:
    // The first cell to type at or after `from`; the slot's length when there is none.
    int nextToType(int from) const;
    bool fixedAt(int cell) const;

    QString m_cells;
    int m_cursor = 0;
    // The fixed cells from m_place up to the next cell to type may be stood for, in order; the letters
    // entered since the cursor last came to rest stood for those from m_stoodFrom up to m_place.
    int m_place = 0;
    int m_stoodFrom = 0;
};

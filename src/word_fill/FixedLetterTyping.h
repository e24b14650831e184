#pragma once

#include <QString>

// Typing a word into a slot whose cells hold some fixed letters, as the word field takes it: a typed
// letter goes into the next cell to type, and the cursor then steps over the fixed letters after that
// cell by itself. A letter that equals, ignoring case, the first fixed letter the cursor stepped over
// since the last typed letter (or the fixed letter under the cursor) stands for that letter: it changes
// no cell. So the whole word typed gives the word, as the letters of the empty cells alone do.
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

    // A letter typed with the cursor before `cursor` (0 for the first cell).
    Step type(QChar letter, int cursor);
    // The cursor moved or the text changed other than by typing: no fixed letter is stepped over.
    void forget();

private:
    // The first cell to type at or after `from`; the slot's length when there is none.
    int nextToType(int from) const;
    bool fixedAt(int cell) const;
    Step typedInto(int cell);

    QString m_cells;
    // The fixed cells the cursor stepped over by itself and no letter has stood for yet, from
    // m_steppedFrom up to m_steppedTo, where the cursor stood then.
    int m_steppedFrom = 0;
    int m_steppedTo = -1;
};

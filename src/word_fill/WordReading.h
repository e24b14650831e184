#pragma once

#include <QList>
#include <QString>

// The letters entered for a slot, read against its cells. No more letters than empty cells fill those cells
// in order, as a mask fills them: as many as there are give a word, fewer are too few. More letters are
// the whole word, or a mix, entered over the fixed letters: a reading then takes each letter, in order,
// either as one of the slot's fixed letters (the same base letter, ignoring case and accents) or as the
// letter of the next empty cell; fixed letters may be left out, empty cells may not. Such letters that can
// be read as the start of a word, using every letter with an empty cell still to fill, are too few,
// whatever else they could be read as. Only the letters matter, never how they came.
namespace WordReading {

// What Return does with the letters.
enum class Outcome {
    Word,      // the empty cells filled in order, or, from more letters, exactly one word that fills every
               // cell and uses every letter where the letters start no other
    TooFew,    // the letters all fit with an empty cell still to fill: more are to come
    NotOneWord // the letters fit no word, or more than one
};

struct Result
{
    Outcome outcome = Outcome::TooFew;
    QString word; // the slot's cells as the word fills them, for Outcome::Word
};

// `cells` holds one character for each cell: "." for an empty cell, else its fixed letter. `letters` holds
// letters only.
Result read(const QString &cells, const QString &letters);

// The slot as shown for the letters: the empty cells filled in order by no more letters than they are, else
// the one word the letters give, else each letter as the reading that takes a letter for a fixed letter
// wherever it can places it. So what Return places is what is shown, and too few letters show a blank.
struct Shown
{
    // Fixed letters in place, each entered letter in its cell, "_" for an empty cell not yet filled; then
    // the letters that find no cell, in order.
    QString text;
    // For each letter, the place in `text` of the cell it fills or stands for, or of its own character
    // after the slot.
    QList<int> places;
    // The letters fill the empty cells in order: no more of them than the cells.
    bool filling = false;

    // Where the caret stands with the cursor before letter `cursor`. While the letters fill the empty
    // cells, as in a mask: just before the next letter's cell, or, after the last letter, before the next
    // empty cell. Past that, where a letter may stand for a fixed letter: just after the previous letter's
    // place, before the cell the next letter would fill or stand for.
    int caret(int cursor) const;
    // The cursor for a place in `text` (a click there): after the letters placed before it.
    int cursorAt(int place) const;
    // The places that a selection of letters [from, to) covers: from the caret before the first one to the
    // caret after the last one, or to the end when it takes the last letter; all the letters selected
    // cover all that is shown.
    std::pair<int, int> span(int from, int to) const;
    // What the places [from, to) show, the blanks left out: what Copy takes of them.
    QString lettersIn(int from, int to) const;
};

Shown shown(const QString &cells, const QString &letters);

// The letter without its accents, folded to one case: ï and I both give i.
QChar baseLetter(QChar c);

} // namespace WordReading

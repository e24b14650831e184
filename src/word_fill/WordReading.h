#pragma once

#include <QList>
#include <QString>

// The letters entered for a slot, read against its cells. A reading takes each letter, in order, either as
// one of the slot's fixed letters (the same base letter, ignoring case and accents) or as the letter of the
// next empty cell; fixed letters may be left out, empty cells may not. So the whole word, its empty cells'
// letters alone, or any mix of the two read as the word. Letters that can be read as the start of a word,
// using every letter with an empty cell still to fill, are too few, whatever else they could be read as.
// Only the letters matter, never how they came.
namespace WordReading {

// What Return does with the letters.
enum class Outcome {
    Word,      // exactly one word fills every cell and uses every letter, and the letters start no other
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

// The slot as shown for the letters: the one word they give, else each letter as the reading that takes a
// letter for a fixed letter wherever it can places it.
struct Shown
{
    // Fixed letters in place, each entered letter in its cell, "_" for an empty cell not yet filled; then
    // the letters that find no cell, in order.
    QString text;
    // For each letter, the place in `text` of the cell it fills or stands for, or of its own character
    // after the slot.
    QList<int> places;

    // Where the caret stands with the cursor before letter `cursor`: before the cell the next letter would
    // fill or stand for, just after the previous letter's place.
    int caret(int cursor) const;
    // The cursor for a place in `text` (a click there): after the letters placed before it.
    int cursorAt(int place) const;
    // The places that letters [from, to) take, from the first one's to just after the last one's.
    std::pair<int, int> span(int from, int to) const;
};

Shown shown(const QString &cells, const QString &letters);

// The letter without its accents, folded to one case: ï and I both give i.
QChar baseLetter(QChar c);

} // namespace WordReading

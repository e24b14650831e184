#pragma once

#include <QString>

// The text appended to a printed clue: two spaces and the word's enumeration or letter count in
// brackets while include_word_lengths is on, else nothing.
namespace print_layout {

// The suffix of the word of that index in the word list.
QString word_length(int index);
// The suffix of a word.
QString word_length_of(const QString &word);

} // namespace print_layout

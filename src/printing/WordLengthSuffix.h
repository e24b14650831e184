#pragma once

#include <QString>

// The text appended to a printed clue: two spaces and the word's enumeration or letter count in
// brackets while include_word_lengths is on, else nothing.
namespace print_layout {

QString word_length(int index);

} // namespace print_layout

#pragma once

// The print settings module also keeps word filling's add-word switch: whether a word typed into
// "Input a Word" is added to the dictionary in use. On at start, kept until the application quits.
namespace print_properties {

inline bool add_word_to_dictionary = true;

} // namespace print_properties

#pragma once

#include "framework/TextLines.h"

#include <QString>
#include <array>

// The words of a word-list text that fit a search pattern, with the initials that occur among them.
struct WordMatches
{
    // Lines of the searched text, in text order.
    TextLines words;
    // One flag per initial "a" to "z" (either case); other initials have none.
    std::array<bool, 26> initials{};
};

// Searching a word-list text (one word per line) for the lines that fit a search pattern.
namespace WordSearch {

// The reference form: the compiled pattern run over the whole text, match after match.
WordMatches scanWithRegex(const QString &text, const QString &pattern);
// The same rows in the same order, found through a length index of the text that is built once per
// text and kept while the text stays unchanged.
WordMatches find(const QString &text, const QString &pattern);
// Builds the index of a text ahead of its first search.
void prepare(const QString &text);
// Builds the indexes of the main dictionary and the theme dictionary in use (Globals::word_list and
// Globals::theme_list) now, so that the first search of a slot answers at once. Called once the main
// window shows and after either dictionary is saved or appended to.
void prepareDictionaries();
// Puts a line (with a CR after it) into the text at an offset where a line starts, or takes out the
// line of that length that starts there (with its CR); the text's index, when it is kept, follows
// without being built again. The text changes in place unless another copy of it is alive.
void insertLine(QString &text, qsizetype at, const QString &line);
void removeLine(QString &text, qsizetype at, qsizetype length);
// Readies the text and its kept index to be changed in place by the first insertLine or removeLine, so
// that it takes no longer than the next.
void prepareEdits(const QString &text);
// Whether the index of exactly this text is built and kept.
bool isPrepared(const QString &text);
// Bytes that the kept index of exactly this text holds beside the text; -1 when none is kept.
qsizetype indexMemory(const QString &text);
// Whether the text holds the word as a whole line: every character literal, letter case ignored.
bool containsWord(const QString &text, const QString &word);

// The flag index of a word's initial, -1 when it is not a letter "a" to "z" in either case.
int initialIndex(QStringView word);

} // namespace WordSearch

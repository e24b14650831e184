#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// Which theme words the main dictionary text lacks, and the sentence that counts them.
namespace MismatchCheck {

// One flag per word: true when no line of the text equals it (letter case ignored, every character
// literal). The text's set of lines is kept until the text changes.
std::vector<bool> missing(const QStringList &words, const QString &mainText);
// The same flags for a text whose lines are in the lists' order, each followed by a CR, found by binary
// search: no set of the text's lines is made.
std::vector<bool> missingFromSorted(const QStringList &words, QStringView sortedText);
// The flags of missing(), found the quickest way: none for no words; by binary search and then among a
// few lines behind, for a text in order but for the words appended since (as the word input window
// appends them); through missing()'s set otherwise.
std::vector<bool> check(const QStringList &words, const QString &mainText);
// The same for a text whose beginning of `ordered` characters is known to hold whole lines in order, each
// followed by a CR alone (what WordOrder::orderedPrefix answers), so that the text is not walked to find it.
std::vector<bool> check(const QStringList &words, const QString &mainText, qsizetype ordered);

// The label's sentence for a count: fixed texts for 0 and 1, else first + count + second.
QString labelText(int count, const QString &first, const QString &second);

} // namespace MismatchCheck

#pragma once

#include <QString>

// The text typed into "Input a Phrase" and what is recorded of it.
namespace PhraseText {

// The text trimmed, then each doubled space collapsed, leftmost first: the text up to and including
// the first space, then at most 33 characters of what follows the second, until no two spaces touch.
QString collapse(const QString &text);

struct Phrase
{
    QString full;        // the phrase with its single spaces
    QString letters;     // its characters run together
    QString enumeration; // the character count of each word, joined by ","
    int spaces = 0;
};
// Splits a collapsed text at its spaces.
Phrase parse(const QString &collapsed);

// Whether the letters agree, letter case ignored, with every filled cell of the mask ("?" is empty).
bool lettersFit(const QString &letters, const QString &shadowMask);

// The index of the phrase entry with these letters and this phrase (letter case ignored, compared as
// the entry would store them), appending a new entry when there is none.
int record(const Phrase &phrase);

// The index of the first phrase entry whose letters equal the text, letter case ignored; 0 for none.
int entryWithLetters(const QString &letters);

} // namespace PhraseText

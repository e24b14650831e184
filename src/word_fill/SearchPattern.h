#pragma once

#include <QRegularExpression>
#include <QString>

// A word slot's search pattern: "^", one character per cell ("." for an empty cell, else the cell's
// lower-case letter), "$". The slot's length is the pattern's length less 2.
namespace SearchPattern {

// The pattern of the slot that starts at (row, column), read from the letter grid up to the first block.
QString across(int row, int column);
QString down(int row, int column);

// The cells of a pattern: without its "^" and "$".
QString cells(const QString &pattern);
int slotLength(const QString &pattern);
// A slot is complete when no cell is empty.
bool isComplete(const QString &pattern);

// The compiled form: every character but "." is literal, "^" and "$" match at every line end (CR, LF
// or CR LF) and letter case is ignored.
QRegularExpression compile(const QString &pattern);
// The pattern that matches exactly the line `word`, every character of it taken literally.
QRegularExpression compileLiteral(const QString &word);

} // namespace SearchPattern

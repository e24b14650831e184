#pragma once

#include "model/Globals.h"

#include <QString>
#include <QStringList>

// What the template browser shows of a template: the preview's cell size and place, and the texts of
// its tally, labels and word-length lists.
namespace TemplatePreview {

// Side of the square area the preview is centred in.
inline constexpr int area = 230;

// The preview's cell size for a grid size; a size without one (even, or outside 7 to 33) keeps current.
int cellSize(int size, int current);

QString tallyText(int current, int count);
QString gridSizeText(int size);
QString totalWordsText(int words);
QString downWordsText(int words);
QString acrossWordsText(int words);
// "4 of 15 characters" for every length 1..size that has words, shortest first.
QStringList lengthRows(const Globals::LengthTotals &totals, int size);

} // namespace TemplatePreview

#pragma once

#include <QString>
#include <QStringList>

// Words harvested from a dropped text: the text is cut at spaces and line ends; each piece is trimmed,
// put in lower case and cut at its first ".", ",", "!" or "?"; what is left counts as a word when it
// has at least three characters, all of them the letters a to z.
namespace WordHarvest {

// The accepted pieces of the text, in text order, repeats included.
QStringList pieces(const QString &text);

// Adds the text's words that the rows lack (letter case ignored; each at most once) and leaves the
// rows sorted. Answers how many were added.
int addTo(QStringList &rows, const QString &text);

// The message that tells the count.
QString addedMessage(int count);

} // namespace WordHarvest

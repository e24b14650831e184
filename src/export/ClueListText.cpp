/*
 * Builds the clue list file from the global clue list, in which down clues take indexes 1 to the
 * down total and across clues follow them. Across clues are written first.
 */
#include "export/ClueListText.h"

#include "model/Globals.h"

namespace ClueListText {

namespace {

void appendLine(QByteArray &out, const QString &line)
{
    out += line.toUtf8();
    out += '\n';
}

void appendClues(QByteArray &out, int first, int last)
{
    const QStringList &clues = Globals::the_clues;
    // Starting at 1 skips index 0, and the size test stops at the list's end, so totals larger
    // than the list write nothing more.
    for (int i = std::max(first, 1); i <= last && i < clues.size(); ++i)
        if (!clues.at(i).isEmpty())
            appendLine(out, clues.at(i));
}

} // namespace

QByteArray text()
{
    const int down = std::max(0, Globals::total_down_words);
    const int across = std::max(0, Globals::total_across_words);
    QByteArray out;
    appendLine(out, acrossHeading);
    appendClues(out, down + 1, down + across);
    // appendLine adds an LF, so this separator line is the bytes CR LF.
    appendLine(out, QStringLiteral("\r"));
    appendLine(out, downHeading);
    appendClues(out, 1, down);
    return out;
}

} // namespace ClueListText

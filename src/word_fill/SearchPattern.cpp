/*
 * Reads a slot's cells from the letter grid into a "^cells$" pattern, and compiles patterns into
 * case-insensitive multiline regular expressions that match word lists line by line.
 */
#include "word_fill/SearchPattern.h"

#include "model/Globals.h"

namespace {

const QString blockMarker = QStringLiteral("@");

QString readPattern(int row, int column, int rowStep, int columnStep)
{
    QString pattern = QStringLiteral("^");
    // The letter grid's border always holds the block marker; the bounds only guard a grid that was
    // never emptied.
    while (Globals::TextGrid::contains(row, column) && Globals::word_grid(row, column) != blockMarker &&
           !Globals::word_grid(row, column).isEmpty()) {
        pattern += Globals::word_grid(row, column);
        row += rowStep;
        column += columnStep;
    }
    return pattern + QLatin1Char('$');
}

QRegularExpression compileCells(const QString &cells, bool dotIsWildcard)
{
    QString body;
    body.reserve(cells.size() * 2);
    for (const QChar c : cells) {
        // Only "." stays a wildcard, and only for patterns; every other character, including "."
        // in a literal word, is escaped.
        if (dotIsWildcard && c == QLatin1Char('.'))
            body += c;
        else
            body += QRegularExpression::escape(QString(c));
    }
    // (*ANYCRLF) lets "^" and "$" match at CR, LF or CR LF, the same line ends LineIndex splits
    // on.
    return QRegularExpression(QStringLiteral("(*ANYCRLF)^") + body + QLatin1Char('$'),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::MultilineOption);
}

} // namespace

namespace SearchPattern {

QString across(int row, int column)
{
    return readPattern(row, column, 0, 1);
}

QString down(int row, int column)
{
    return readPattern(row, column, 1, 0);
}

QString cells(const QString &pattern)
{
    QStringView view(pattern);
    if (view.startsWith(QLatin1Char('^')))
        view = view.mid(1);
    if (view.endsWith(QLatin1Char('$')))
        view.chop(1);
    return view.toString();
}

int slotLength(const QString &pattern)
{
    // The "^" and "$" add 2, so "^c.t$" gives 3; anything shorter than 2 gives 0.
    return int(qMax<qsizetype>(0, pattern.size() - 2));
}

bool isComplete(const QString &pattern)
{
    // An empty pattern has no "." and so counts as complete.
    return !cells(pattern).contains(QLatin1Char('.'));
}

QRegularExpression compile(const QString &pattern)
{
    return compileCells(cells(pattern), true);
}

QRegularExpression compileLiteral(const QString &word)
{
    return compileCells(word, false);
}

} // namespace SearchPattern

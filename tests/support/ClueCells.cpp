#include "ClueCells.h"

#include "clues/ClueListBox.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyle>

QString wordsClue(qsizetype length, const QString &letters)
{
    QString clue;
    clue.reserve(length + 8);
    for (int i = 0; clue.size() < length; ++i)
        clue += letters + QStringLiteral("%1 ").arg(i % 1000, 3, 10, QLatin1Char('0'));
    clue.truncate(length);
    return clue;
}

QString hebrewClue(qsizetype length)
{
    return wordsClue(length, QStringLiteral("\u05de\u05d9\u05dc\u05d4"));
}

qsizetype drawnByCell(ClueListBox *list, const QString &clue)
{
    const QRect cell = list->visualRect(list->model()->index(0, 1));
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QString ellipsis(QChar(0x2026));
    const qsizetype end = clue.indexOf(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")));
    const QString line = end < 0 ? clue : clue.left(end);
    const QString shown =
        QFontMetrics(list->font())
            .elidedText(end < 0 ? line : line + ellipsis, Qt::ElideRight, cell.width() - 2 * margin);
    return shown == line ? line.size() : shown.lastIndexOf(ellipsis);
}

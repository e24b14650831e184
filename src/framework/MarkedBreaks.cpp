#include "framework/MarkedBreaks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <algorithm>

namespace MarkedBreaks {

namespace {

QTextCharFormat keeping(QChar c, QChar plain)
{
    QTextCharFormat format;
    if (c != plain)
        format.setObjectType(QTextFormat::UserObject + c.unicode());
    return format;
}

} // namespace

bool holdsFrameMark(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isFrameMark);
}

void insert(QTextCursor &cursor, QStringView text, bool (*kept)(QChar), QChar plain)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!kept(text.at(i)))
            continue;
        if (i > start)
            cursor.insertText(text.sliced(start, i - start).toString(), QTextCharFormat());
        cursor.insertBlock(QTextBlockFormat(), keeping(text.at(i), plain));
        start = i + 1;
    }
    if (start < text.size())
        cursor.insertText(text.sliced(start).toString(), QTextCharFormat());
    cursor.endEditBlock();
}

QChar keptBefore(const QTextBlock &block, QChar plain)
{
    const int kept = block.charFormat().objectType() - QTextFormat::UserObject;
    return kept > 0 && kept <= 0xFFFF ? QChar(char16_t(kept)) : plain;
}

QString read(const QTextDocument &document, int position, int count, QChar plain)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position);
    cursor.setPosition(position + count, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    QTextBlock block = document.findBlock(position);
    for (QChar &c : text) {
        if (c != QChar::ParagraphSeparator)
            continue;
        block = block.next();
        c = keptBefore(block, plain);
    }
    return text;
}

} // namespace MarkedBreaks

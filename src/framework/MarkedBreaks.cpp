#include "framework/MarkedBreaks.h"

#include <QMimeData>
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

std::optional<QString> copied(const QTextCursor &selection)
{
    if (!selection.hasSelection())
        return std::nullopt;
    QString text = selection.selectedText();
    QTextBlock block = selection.document()->findBlock(selection.selectionStart());
    bool keptMark = false;
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator) {
            block = block.next();
            const QChar kept = keptBefore(block, u'\n');
            keptMark = keptMark || isFrameMark(kept);
            c = isFrameMark(kept) ? kept : QChar(u'\n');
        } else if (c == QChar::LineSeparator) {
            c = u'\n';
        } else if (c == QChar::Nbsp) {
            c = u' ';
        }
    }
    if (!keptMark)
        return std::nullopt;
    return text;
}

void keepFrameMarks(QMimeData &copy, const QTextCursor &selection)
{
    const std::optional<QString> text = copied(selection);
    if (!text)
        return;
    // A text field's copy makes its formats when first read, its plain text among them: read first, so
    // that the text set here stays.
    (void)copy.text();
    copy.setText(*text);
}

} // namespace MarkedBreaks

/*
 * Keeps chosen break characters in a QTextDocument that can only hold them as block breaks. insert
 * turns each character that kept() picks into a new block, and records the character in that
 * block's char format as an object type above UserObject unless it is plain. read and copied map
 * each block separator back to the recorded character, and keepFrameMarks puts that text on the
 * copy. commit replays an input-method commit through the caller's put. toolTextInterface wraps a
 * field's own accessibility interface so that text inserted or set by assistive tools reaches
 * ToolTextTarget::putToolText.
 */
#include "framework/MarkedBreaks.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <algorithm>
#include <utility>

namespace MarkedBreaks {

namespace {

QTextCharFormat keeping(QChar c, QChar plain)
{
    QTextCharFormat format;
    // Plain keeps the default format (object type 0), which keptBefore reads back as plain; any
    // other character is stored as UserObject plus its code.
    if (c != plain)
        format.setObjectType(QTextFormat::UserObject + c.unicode());
    return format;
}

// The interface Qt makes for a field (its own), read as it is, but for the text a tool puts in, which goes
// to the field's own path. Qt's cache keeps this one for the field; the own one goes with it.
class ToolTextAccessible : public QAccessibleInterface, public QAccessibleEditableTextInterface
{
public:
    // The id is kept so that own() can tell later whether Qt still holds that interface.
    ToolTextAccessible(QAccessibleInterface *own, ToolTextTarget *target)
        : m_own(own), m_ownId(QAccessible::uniqueId(own)), m_object(own->object()), m_target(target)
    {}
    ~ToolTextAccessible() override
    {
        // Deletes the own interface only while Qt still holds it under that id, so it is never
        // deleted twice.
        if (own())
            QAccessible::deleteAccessibleInterface(m_ownId);
    }
    ToolTextAccessible(const ToolTextAccessible &) = delete;
    ToolTextAccessible &operator=(const ToolTextAccessible &) = delete;

    bool isValid() const override
    {
        QAccessibleInterface *o = own();
        return o && m_object && o->isValid();
    }
    QObject *object() const override { return m_object; }
    QWindow *window() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->window() : nullptr;
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        QAccessibleInterface *o = own();
        return o ? o->relations(match) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
    }
    QAccessibleInterface *focusChild() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->focusChild() : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *o = own();
        return o ? o->childAt(x, y) : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->parent() : nullptr;
    }
    QAccessibleInterface *child(int index) const override
    {
        QAccessibleInterface *o = own();
        return o ? o->child(index) : nullptr;
    }
    int childCount() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->childCount() : 0;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QAccessibleInterface *o = own();
        return o ? o->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text kind) const override
    {
        QAccessibleInterface *o = own();
        return o ? o->text(kind) : QString();
    }
    // The value is the field's whole text.
    void setText(QAccessible::Text kind, const QString &text) override
    {
        QAccessibleInterface *o = own();
        if (!o)
            return;
        if (kind != QAccessible::Value) {
            o->setText(kind, text);
            return;
        }
        QAccessibleTextInterface *t = o->textInterface();
        // A new value replaces the whole text, 0 to characterCount, through the target, and only
        // while the field lives and is not read-only.
        if (t && m_object && !o->state().readOnly)
            m_target->putToolText(0, t->characterCount(), text);
    }
    QRect rect() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->rect() : QRect();
    }
    QAccessible::Role role() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        if (QAccessibleInterface *o = own())
            return o->state();
        // With the own interface gone, an invalid state is reported rather than an empty one.
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    QColor foregroundColor() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->foregroundColor() : QColor();
    }
    QColor backgroundColor() const override
    {
        QAccessibleInterface *o = own();
        return o ? o->backgroundColor() : QColor();
    }
    void virtual_hook(int id, void *data) override
    {
        if (QAccessibleInterface *o = own())
            o->virtual_hook(id, data);
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        QAccessibleInterface *o = own();
        void *theirs = o ? o->interface_cast(type) : nullptr;
        // This interface stands in for editing only when the own one edits, so a field that is not
        // editable stays so.
        if (theirs && type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return theirs;
    }

    void deleteText(int start, int end) override
    {
        // Deletions go straight to the own interface; only incoming text takes the target's path.
        if (QAccessibleEditableTextInterface *e = ownEdits())
            e->deleteText(start, end);
    }
    void insertText(int offset, const QString &text) override
    {
        if (ownEdits() && m_object)
            m_target->putToolText(offset, offset, text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        if (ownEdits() && m_object)
            m_target->putToolText(start, end, text);
    }

private:
    // The own interface, null once Qt has deleted it.
    QAccessibleInterface *own() const
    {
        // An id can outlive its interface, so the pointer found under the id must match the one
        // kept.
        return QAccessible::accessibleInterface(m_ownId) == m_own ? m_own : nullptr;
    }
    QAccessibleEditableTextInterface *ownEdits() const
    {
        QAccessibleInterface *o = own();
        return o ? o->editableTextInterface() : nullptr;
    }

    QAccessibleInterface *m_own;
    QAccessible::Id m_ownId;
    QPointer<QObject> m_object;
    ToolTextTarget *m_target;
};

} // namespace

bool holdsFrameMark(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isFrameMark);
}

void insert(QTextCursor &cursor, QStringView text, bool (*kept)(QChar), QChar plain)
{
    // A single edit block, so one undo takes back the whole insertion, the removed selection
    // included.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!kept(text.at(i)))
            continue;
        // Text between kept characters goes in with an empty format, so it does not take on a
        // mark's format.
        if (i > start)
            cursor.insertText(text.sliced(start, i - start).toString(), QTextCharFormat());
        // Each kept character becomes a block break, and the new block's char format records which
        // one.
        cursor.insertBlock(QTextBlockFormat(), keeping(text.at(i), plain));
        start = i + 1;
    }
    if (start < text.size())
        cursor.insertText(text.sliced(start).toString(), QTextCharFormat());
    cursor.endEditBlock();
}

QChar keptBefore(const QTextBlock &block, QChar plain)
{
    // Object type less UserObject gives the stored code; 0 or a value beyond one UTF-16 unit reads
    // as plain.
    const int kept = block.charFormat().objectType() - QTextFormat::UserObject;
    return kept > 0 && kept <= 0xFFFF ? QChar(char16_t(kept)) : plain;
}

QString read(const QTextDocument &document, int position, int count, QChar plain)
{
    // A cursor needs a non-const document; it only selects here.
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position);
    cursor.setPosition(position + count, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    // selectedText writes each block break as U+2029; the n-th one precedes the n-th block after
    // the one holding position, and that block's format names the character.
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
    // Block breaks become their frame mark or a newline, line separators a newline and no-break
    // spaces a space.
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
    // Without any frame mark the selection's ordinary copy is left as it is.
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

void commit(const QTextCursor &field, const QInputMethodEvent &event,
            const std::function<void(QInputMethodEvent *)> &handle,
            const std::function<void(QTextCursor &, const QString &)> &put)
{
    // A copy of the field's cursor; edits through it still move the field's cursor as any document
    // edit does.
    QTextCursor range = field;
    range.beginEditBlock();
    range.removeSelectedText();
    // replacementStart is relative to the cursor once the selection is gone: position 10, start -2
    // and length 2 select [8, 10).
    const int position = range.position() + event.replacementStart();
    range.setPosition(position);
    range.setPosition(position + event.replacementLength(), QTextCursor::KeepAnchor);
    // The composition ended with nothing committed: no character moves.
    QInputMethodEvent ending;
    handle(&ending);
    put(range, event.commitString());
    QInputMethodEvent composing(event.preeditString(), event.attributes());
    // The new preedit and its attributes follow the put text, so the composition resumes after it.
    handle(&composing);
    range.endEditBlock();
}

QAccessibleInterface *toolTextInterface(const QString &className, QObject *object)
{
    // The object whose own interface is being made, for which this factory stands aside.
    static QObject *asking = nullptr;
    // While this factory asks Qt for the object's own interface, Qt asks the factories again for
    // the same object; answering null then lets Qt build its own. Only an object of exactly the
    // named class is wrapped.
    if (!object || object == asking || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *target = dynamic_cast<ToolTextTarget *>(object);
    if (!target)
        return nullptr;
    // Saving and restoring the previous value keeps a nested query for another object correct.
    QObject *const outer = std::exchange(asking, object);
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(object);
    asking = outer;
    // Qt caches the wrapper for the object, and the wrapper deletes the own interface along with
    // itself.
    return own ? new ToolTextAccessible(own, target) : nullptr;
}

} // namespace MarkedBreaks

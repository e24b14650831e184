/*
 * Stores each runtime string as a StringBody holding its text and whether it may be edited. Every
 * call reaches the body through stringBody, which accepts only a live handle of the string type,
 * and editing calls go through mutableBody, which also demands the mutable flag. Both kinds are
 * made by create under one type ID, registered on first use, so immutable and mutable strings with
 * the same text are equal and hash alike. A call with a dead handle, an immutable target or a bad
 * range returns false or 0 and leaves the text as it was.
 */
#include "platform/CFStringRuntime.h"

#include <QHash>

namespace {

class StringBody : public CFRuntimeBody
{
public:
    StringBody(QString text, bool isMutable) : text(std::move(text)), isMutable(isMutable) {}
    bool equals(const CFRuntimeBody &other) const override
    {
        // The cast relies on CFEqual comparing only bodies of one type.
        return text == static_cast<const StringBody &>(other).text;
    }
    QString description() const override { return text; }
    // Hashing the text keeps equal strings hashing alike, as CFEqual needs.
    std::size_t hash() const override { return qHash(text); }

    QString text;
    // Set once at creation; a mutable copy is the only way to get an editable string.
    const bool isMutable;
};

StringBody *stringBody(CFTypeRef ref)
{
    return CFRuntimeBodyOf<StringBody>(ref, CFStringGetTypeID());
}

StringBody *mutableBody(CFTypeRef ref)
{
    StringBody *body = stringBody(ref);
    return body && body->isMutable ? body : nullptr;
}

CFTypeRef create(QString text, bool isMutable)
{
    return CFRuntimeCreateInstance(CFStringGetTypeID(),
                                   std::make_unique<StringBody>(std::move(text), isMutable));
}

bool rangeWithin(CFIndex start, CFIndex length, CFIndex size)
{
    // Comparing with size - start avoids overflow; with size 4, (4, 0) is an empty range at the
    // end and is accepted, while (2, 3) runs past the end and is refused.
    return start >= 0 && length >= 0 && start <= size && length <= size - start;
}

} // namespace

CFTypeID CFStringGetTypeID()
{
    // Registered on the first call only; later calls return the same ID.
    static const CFTypeID id = CFRuntimeRegisterClass("CFString");
    return id;
}

CFTypeRef CFStringCreateWithCharacters(QStringView characters)
{
    return create(characters.toString(), false);
}

CFTypeRef CFStringCreateWithQString(const QString &text)
{
    return create(text, false);
}

CFTypeRef CFStringCreateCopy(CFTypeRef string)
{
    const StringBody *body = stringBody(string);
    // The copy is immutable even when the source is mutable.
    return body ? create(body->text, false) : 0;
}

CFTypeRef CFStringCreateWithSubstring(CFTypeRef string, CFIndex start, CFIndex length)
{
    const StringBody *body = stringBody(string);
    if (!body || !rangeWithin(start, length, body->text.size()))
        return 0;
    return create(body->text.mid(start, length), false);
}

CFTypeRef CFStringCreateMutable()
{
    return create(QString(), true);
}

CFTypeRef CFStringCreateMutableCopy(CFTypeRef string)
{
    const StringBody *body = stringBody(string);
    return body ? create(body->text, true) : 0;
}

bool CFStringIsString(CFTypeRef ref)
{
    return stringBody(ref) != nullptr;
}

bool CFStringIsMutable(CFTypeRef ref)
{
    return mutableBody(ref) != nullptr;
}

CFIndex CFStringGetLength(CFTypeRef string)
{
    const StringBody *body = stringBody(string);
    return body ? body->text.size() : 0;
}

QString CFStringGetQString(CFTypeRef string, bool *ok)
{
    const StringBody *body = stringBody(string);
    // ok is set even when the handle is dead, so the caller can tell a missing string from an
    // empty one.
    if (ok)
        *ok = body != nullptr;
    return body ? body->text : QString();
}

bool CFStringGetCString(CFTypeRef string, QByteArray &buffer, CFIndex bufferSize, CFStringEncoding encoding)
{
    const StringBody *body = stringBody(string);
    if (!body || bufferSize < 0)
        return false;
    QByteArray bytes;
    CFIndex terminator = 0;
    if (encoding == kCFStringEncodingUTF16) {
        // UTF-16 is the text's own code units as raw bytes, 2 per unit, with a 2-byte terminator.
        bytes = QByteArray(reinterpret_cast<const char *>(body->text.utf16()), body->text.size() * 2);
        terminator = 2;
    } else if (encoding == kCFStringEncodingUTF8) {
        bytes = body->text.toUtf8();
        terminator = 1;
    } else {
        return false;
    }
    // The bytes and terminator must fit: "é" needs a bufferSize of 3 in UTF-8 and 4 in UTF-16. On
    // failure buffer keeps its old contents.
    if (bytes.size() + terminator > bufferSize)
        return false;
    buffer = bytes + QByteArray(terminator, '\0');
    return true;
}

int CFStringCompare(CFTypeRef first, CFTypeRef second, CFOptionFlags options)
{
    const StringBody *a = stringBody(first);
    const StringBody *b = stringBody(second);
    if (!a || !b)
        return a ? 1 : (b ? -1 : 0);
    const Qt::CaseSensitivity cs =
        options & kCFCompareCaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const int order = a->text.compare(b->text, cs);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool CFStringAppend(CFTypeRef string, CFTypeRef appended)
{
    StringBody *body = mutableBody(string);
    const StringBody *other = stringBody(appended);
    if (!body || !other)
        return false;
    body->text.append(QString(other->text)); // a copy, as string and appended may be one object
    return true;
}

bool CFStringCapitalize(CFTypeRef string)
{
    StringBody *body = mutableBody(string);
    if (!body)
        return false;
    bool wordStart = true;
    for (QChar &c : body->text) {
        // Letters and digits make up words, and the first of each run is raised while the rest are
        // lowered: "hello WORLD-2x" becomes "Hello World-2x".
        if (c.isLetterOrNumber()) {
            c = wordStart ? c.toUpper() : c.toLower();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return true;
}

bool CFStringDelete(CFTypeRef string, CFIndex start, CFIndex length)
{
    StringBody *body = mutableBody(string);
    if (!body || !rangeWithin(start, length, body->text.size()))
        return false;
    body->text.remove(start, length);
    return true;
}

bool CFStringInsert(CFTypeRef string, CFIndex index, CFTypeRef inserted)
{
    StringBody *body = mutableBody(string);
    const StringBody *other = stringBody(inserted);
    // index may equal the size, which appends at the end.
    if (!body || !other || index < 0 || index > body->text.size())
        return false;
    // Copied first for the same reason as in append.
    body->text.insert(index, QString(other->text));
    return true;
}

bool CFStringLowercase(CFTypeRef string)
{
    StringBody *body = mutableBody(string);
    if (!body)
        return false;
    body->text = body->text.toLower();
    return true;
}

bool CFStringUppercase(CFTypeRef string)
{
    StringBody *body = mutableBody(string);
    if (!body)
        return false;
    body->text = body->text.toUpper();
    return true;
}

bool CFStringPad(CFTypeRef string, CFTypeRef padString, CFIndex length, CFIndex padIndex)
{
    StringBody *body = mutableBody(string);
    if (!body || length < 0)
        return false;
    // A length no longer than the text cuts it, so the pad string is not checked at all.
    if (length <= body->text.size()) {
        body->text.truncate(length);
        return true;
    }
    const StringBody *pad = stringBody(padString);
    // Padding needs a live, non-empty pad and a padIndex inside it.
    if (!pad || pad->text.isEmpty() || padIndex < 0 || padIndex >= pad->text.size())
        return false;
    // Taken as a copy before the loop, so padding a string with itself reads the text as it was.
    const QString padText = pad->text;
    QString &text = body->text;
    text.reserve(length);
    // The pad is read cyclically from padIndex: "ab" padded to 6 with "xyz" from index 1 becomes
    // "abyzxy".
    for (CFIndex i = padIndex; text.size() < length; i = (i + 1) % padText.size())
        text.append(padText.at(i));
    return true;
}

bool CFStringTrim(CFTypeRef string, CFTypeRef trimString)
{
    StringBody *body = mutableBody(string);
    const StringBody *trim = stringBody(trimString);
    if (!body || !trim)
        return false;
    const QString cut = trim->text;
    // An empty trim string would match at the start forever, so it leaves the text unchanged.
    if (cut.isEmpty())
        return true;
    QString &text = body->text;
    // Whole copies of cut are taken off each end, as many times as they repeat: "ababcab" trimmed
    // by "ab" becomes "c".
    while (text.startsWith(cut))
        text.remove(0, cut.size());
    while (text.endsWith(cut))
        text.chop(cut.size());
    return true;
}

bool CFStringTrimWhitespace(CFTypeRef string)
{
    StringBody *body = mutableBody(string);
    if (!body)
        return false;
    // Whitespace is judged as QString::trimmed judges it.
    body->text = body->text.trimmed();
    return true;
}

/*
 * Implements the runtime's byte data and an XML property-list reader. Each data object carries a
 * DataBody with its bytes, a mutability flag and a capacity fixed at creation. The public calls
 * find the body by type ID. The mutating calls refuse immutable data, ranges outside the bytes,
 * and lengths past the capacity or kCFDataMaximumLength before changing anything.
 * CFPropertyListCreateFromXMLData runs a PlistParser over a data object's bytes; the parser builds
 * values through the other runtime modules and turns faults into one message.
 */
#include "platform/CFDataRuntime.h"

#include "platform/CFArrayRuntime.h"
#include "platform/CFBooleanRuntime.h"
#include "platform/CFDateRuntime.h"
#include "platform/CFDictionaryRuntime.h"
#include "platform/CFNumberRuntime.h"
#include "platform/CFStringRuntime.h"

#include <QDateTime>
#include <QXmlStreamReader>

namespace {

class DataBody : public CFRuntimeBody
{
public:
    DataBody(QByteArray bytes, bool isMutable, CFIndex capacity)
        : bytes(std::move(bytes)), isMutable(isMutable), capacity(capacity)
    {}
    // Mutability and capacity take no part in equality or hash, so a mutable copy equals its
    // source.
    bool equals(const CFRuntimeBody &other) const override
    {
        return bytes == static_cast<const DataBody &>(other).bytes;
    }
    QString description() const override
    {
        // Example: the bytes 0x01 0xAB describe as "<01ab>".
        return QLatin1Char('<') + QString::fromLatin1(bytes.toHex()) + QLatin1Char('>');
    }
    std::size_t hash() const override { return qHash(bytes); }
    bool fits(CFIndex length) const
    {
        // Capacity 0 means no limit. Example: with capacity 8, length 8 fits and 9 does not.
        return length >= 0 && length <= kCFDataMaximumLength && (capacity == 0 || length <= capacity);
    }

    QByteArray bytes;
    const bool isMutable;
    const CFIndex capacity;
};

DataBody *dataBody(CFTypeRef ref)
{
    return CFRuntimeBodyOf<DataBody>(ref, CFDataGetTypeID());
}

DataBody *mutableBody(CFTypeRef ref)
{
    DataBody *body = dataBody(ref);
    // Immutable data and non-data both give null, so each mutating call fails the same way on
    // either.
    return body && body->isMutable ? body : nullptr;
}

bool rangeWithin(CFIndex start, CFIndex length, CFIndex size)
{
    // The length is compared with size - start rather than adding start + length, so no sum is
    // formed. Example: for size 10, start 4 with length 6 passes and length 7 fails; start 10 with
    // length 0 passes.
    return start >= 0 && length >= 0 && start <= size && length <= size - start;
}

CFTypeRef create(QByteArray bytes, bool isMutable, CFIndex capacity)
{
    // This limit also covers CFDataCreate and decoded data elements.
    if (bytes.size() > kCFDataMaximumLength)
        return 0;
    return CFRuntimeCreateInstance(CFDataGetTypeID(),
                                   std::make_unique<DataBody>(std::move(bytes), isMutable, capacity));
}

// Reads one value whose start element the reader stands on; 0 with a message on a fault.
class PlistParser
{
public:
    explicit PlistParser(const QByteArray &xml) : reader(xml) {}

    // Processing instructions, comments and the DTD before the root are skipped. An entity
    // reference or a root other than plist ends the parse. Any fault or reader error releases the
    // partial result and returns 0.
    CFTypeRef parse(QString &error)
    {
        CFTypeRef result = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isDTD() || reader.isProcessingInstruction() || reader.isComment())
                continue;
            if (reader.isEntityReference()) {
                fail(QStringLiteral("Entity references are not allowed"));
                break;
            }
            if (!reader.isStartElement())
                continue;
            if (reader.name() != QLatin1String("plist")) {
                fail(QStringLiteral("The root element is not a property list"));
                break;
            }
            result = readPlistContent();
            break;
        }
        if (!fault.isEmpty() || reader.hasError()) {
            CFRelease(result);
            // The parser's own message is preferred over the reader's because it names the
            // property-list rule broken.
            error = !fault.isEmpty() ? fault : reader.errorString();
            return 0;
        }
        if (result == 0)
            error = QStringLiteral("The property list holds no value");
        return result;
    }

private:
    CFTypeRef readPlistContent()
    {
        CFTypeRef value = 0;
        // Returns false at the plist end element, so a second child is the only way to reach the
        // one-value fault.
        while (reader.readNextStartElement()) {
            if (value != 0) {
                fail(QStringLiteral("A property list holds one value"));
                break;
            }
            value = readValue(1);
            if (value == 0)
                break;
        }
        if (!fault.isEmpty() || reader.hasError()) {
            CFRelease(value);
            return 0;
        }
        return value;
    }

    CFTypeRef readValue(int depth)
    {
        // The plist's value is depth 1 and each nested array or dictionary adds 1, so 512 levels
        // are accepted and the 513th fails.
        if (depth > 512) {
            fail(QStringLiteral("The property list is nested too deeply"));
            return 0;
        }
        const auto name = reader.name();
        if (name == QLatin1String("string")) {
            // readText consumes through the element's end tag, leaving the reader ready for the
            // next sibling.
            const QString text = readText();
            return fault.isEmpty() ? CFStringCreateWithQString(text) : 0;
        }
        if (name == QLatin1String("data")) {
            const QString text = readText();
            if (!fault.isEmpty())
                return 0;
            const auto decoded =
                QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded) {
                fail(QStringLiteral("The data element holds no valid Base64 text"));
                return 0;
            }
            return create(*decoded, false, 0);
        }
        if (name == QLatin1String("array")) {
            CFTypeRef array = CFArrayCreateMutable(0, &kCFTypeArrayCallBacks);
            // Children are read until the array's end tag. Each element is released after
            // appending because the array callbacks retain it.
            while (reader.readNextStartElement()) {
                const CFTypeRef element = readValue(depth + 1);
                if (element == 0) {
                    CFRelease(array);
                    return 0;
                }
                CFArrayAppendValue(array, element);
                CFRelease(element);
            }
            if (reader.hasError()) {
                CFRelease(array);
                return 0;
            }
            return array;
        }
        if (name == QLatin1String("dict"))
            return readDictionary(depth);
        if (name == QLatin1String("integer")) {
            const QString text = readText();
            bool ok = false;
            // Surrounding white space is trimmed, so " 42 " parses; "4.2" or a value beyond 64
            // bits fails.
            const qint64 value = text.trimmed().toLongLong(&ok);
            if (!fault.isEmpty() || !ok) {
                fail(QStringLiteral("The integer element holds no whole number"));
                return 0;
            }
            return CFNumberCreate(kCFNumberSInt64Type, &value);
        }
        if (name == QLatin1String("real")) {
            const QString text = readText();
            bool ok = false;
            const double value = text.trimmed().toDouble(&ok);
            if (!fault.isEmpty() || !ok) {
                fail(QStringLiteral("The real element holds no number"));
                return 0;
            }
            return CFNumberCreate(kCFNumberFloat64Type, &value);
        }
        if (name == QLatin1String("true") || name == QLatin1String("false")) {
            const bool value = name == QLatin1String("true");
            // Any text in true or false is read and discarded; a nested element still fails.
            readText();
            return fault.isEmpty() ? (value ? CFBooleanTrue() : CFBooleanFalse()) : 0;
        }
        if (name == QLatin1String("date")) {
            const QString text = readText();
            const QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
            if (!fault.isEmpty() || !date.isValid()) {
                fail(QStringLiteral("The date element holds no date"));
                return 0;
            }
            // Dates are stored as seconds from the reference moment. Example:
            // "2001-01-01T00:01:00Z" is 60000 ms later, giving 60.0.
            const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
            return CFDateCreate(double(reference.msecsTo(date)) / 1000.0);
        }
        fail(QStringLiteral("Property list values of kind <%1> are not supported").arg(name.toString()));
        return 0;
    }

    CFTypeRef readDictionary(int depth)
    {
        CFTypeRef dictionary =
            CFDictionaryCreateMutable(0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        // Entries alternate a key element and a value element. A repeated key replaces the earlier
        // value, since CFDictionarySetValue sets rather than adds.
        while (reader.readNextStartElement()) {
            if (reader.name() != QLatin1String("key")) {
                fail(QStringLiteral("A dictionary entry has no key"));
                break;
            }
            const QString keyText = readText();
            // readNextStartElement is false when the dictionary closes right after a key.
            if (!fault.isEmpty() || !reader.readNextStartElement()) {
                fail(QStringLiteral("A dictionary key has no value"));
                break;
            }
            const CFTypeRef value = readValue(depth + 1);
            if (value == 0)
                break;
            const CFTypeRef key = CFStringCreateWithQString(keyText);
            CFDictionarySetValue(dictionary, key, value);
            CFRelease(key);
            CFRelease(value);
        }
        if (!fault.isEmpty() || reader.hasError()) {
            CFRelease(dictionary);
            return 0;
        }
        return dictionary;
    }

    // Collects character data until its own end tag. An entity reference or child element makes it
    // record a fault and return empty text.
    QString readText()
    {
        QString text;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isCharacters())
                text += reader.text();
            else if (reader.isEntityReference())
                fail(QStringLiteral("Entity references are not allowed"));
            else if (reader.isEndElement())
                return text;
            else if (reader.isStartElement())
                fail(QStringLiteral("A text element holds another element"));
            if (!fault.isEmpty())
                return QString();
        }
        return text;
    }

    void fail(const QString &message)
    {
        // Only the first message is kept, so the innermost fault survives. Example: an entity
        // reference in a key is reported, not the later "A dictionary key has no value".
        if (fault.isEmpty())
            fault = message;
    }

    QXmlStreamReader reader;
    QString fault;
};

} // namespace

CFTypeID CFDataGetTypeID()
{
    // The class is registered once, on the first call.
    static const CFTypeID id = CFRuntimeRegisterClass("CFData");
    return id;
}

CFTypeRef CFDataCreate(QByteArrayView bytes)
{
    return create(bytes.toByteArray(), false, 0);
}

CFTypeRef CFDataCreateMutable(CFIndex capacity)
{
    if (capacity < 0)
        return 0;
    return create(QByteArray(), true, capacity);
}

CFTypeRef CFDataCreateMutableCopy(CFIndex capacity, CFTypeRef data)
{
    const DataBody *source = dataBody(data);
    // A nonzero capacity must hold the source bytes. Example: capacity 4 with a 6-byte source
    // gives 0.
    if (!source || capacity < 0 || (capacity > 0 && capacity < source->bytes.size()))
        return 0;
    return create(source->bytes, true, capacity);
}

bool CFDataIsData(CFTypeRef ref)
{
    return dataBody(ref) != nullptr;
}

bool CFDataIsMutable(CFTypeRef ref)
{
    return mutableBody(ref) != nullptr;
}

CFIndex CFDataGetLength(CFTypeRef data)
{
    const DataBody *body = dataBody(data);
    // Non-data also answers 0, the same as empty data.
    return body ? body->bytes.size() : 0;
}

bool CFDataGetBytes(CFTypeRef data, CFIndex start, CFIndex length, QByteArray &bytes)
{
    const DataBody *body = dataBody(data);
    if (!body || !rangeWithin(start, length, body->bytes.size()))
        return false;
    bytes = body->bytes.mid(start, length);
    return true;
}

QByteArray CFDataGetQByteArray(CFTypeRef data, bool *ok)
{
    const DataBody *body = dataBody(data);
    if (ok)
        *ok = body != nullptr;
    return body ? body->bytes : QByteArray();
}

bool CFDataAppendBytes(CFTypeRef data, QByteArrayView bytes)
{
    DataBody *body = mutableBody(data);
    // The appended size is bounded on its own before the new total is tested against the capacity
    // and maximum.
    if (!body || bytes.size() > kCFDataMaximumLength || !body->fits(body->bytes.size() + bytes.size()))
        return false;
    body->bytes.append(bytes);
    return true;
}

bool CFDataDeleteBytes(CFTypeRef data, CFIndex start, CFIndex length)
{
    DataBody *body = mutableBody(data);
    if (!body || !rangeWithin(start, length, body->bytes.size()))
        return false;
    body->bytes.remove(start, length);
    return true;
}

bool CFDataSetLength(CFTypeRef data, CFIndex length)
{
    DataBody *body = mutableBody(data);
    if (!body || !body->fits(length))
        return false;
    const CFIndex old = body->bytes.size();
    // The new bytes are zeroed explicitly because QByteArray::resize leaves grown bytes
    // uninitialised.
    body->bytes.resize(length);
    if (length > old)
        std::fill(body->bytes.begin() + old, body->bytes.end(), '\0');
    return true;
}

bool CFDataIncreaseLength(CFTypeRef data, CFIndex extraLength)
{
    const DataBody *body = mutableBody(data);
    // The extra length is bounded here; the total is then tested by CFDataSetLength through fits.
    if (!body || extraLength < 0 || extraLength > kCFDataMaximumLength)
        return false;
    return CFDataSetLength(data, body->bytes.size() + extraLength);
}

bool CFDataReplaceBytes(CFTypeRef data, CFIndex start, CFIndex length, QByteArrayView bytes)
{
    DataBody *body = mutableBody(data);
    // The new size is the old size minus the replaced length plus the inserted size. Example:
    // replacing 2 of 10 bytes with 5 gives 13.
    if (!body || !rangeWithin(start, length, body->bytes.size()) || bytes.size() > kCFDataMaximumLength ||
        !body->fits(body->bytes.size() - length + bytes.size()))
        return false;
    body->bytes.replace(start, length, bytes);
    return true;
}

CFTypeRef CFPropertyListCreateFromXMLData(CFTypeRef data, int mutabilityOption, CFTypeRef *errorString)
{
    // The option is ignored; arrays and dictionaries are built mutable whatever it says.
    Q_UNUSED(mutabilityOption)
    if (errorString)
        *errorString = 0;
    bool ok = false;
    const QByteArray xml = CFDataGetQByteArray(data, &ok);
    QString error;
    CFTypeRef result = 0;
    if (!ok)
        error = QStringLiteral("No byte data to parse");
    else
        result = PlistParser(xml).parse(error);
    if (result == 0 && errorString)
        *errorString = CFStringCreateWithQString(error);
    return result;
}

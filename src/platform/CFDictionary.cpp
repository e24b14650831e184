/*
 * Object wrapper over the runtime dictionary. The constructors turn raw blocks or wrapper lists
 * into parallel reference lists and hand them to CFDictionaryCreate with the shared callbacks.
 * Readers first assert a live object, then ask the runtime. Value and the Get*s wrap each
 * reference in a new retained wrapper. The Raw readers return references that hold no count of
 * their own. Wrappers turns a raw block back into wrappers, so every list reader goes through a
 * raw snapshot first.
 */
#include "platform/CFDictionary.h"

#include "platform/CFArray.h"
#include "platform/CFDictionaryRuntime.h"
#include "platform/CFException.h"
#include "platform/CFMutableDictionary.h"
#include "platform/CoreFoundation.h"
#include "platform/iCFDictionaryApplier.h"

namespace {
const QString className = QStringLiteral("CFDictionary");
}

CFDictionary::CFDictionary(const std::optional<QByteArray> &keys, const std::optional<QByteArray> &values,
                           CFIndex count)
{
    if (!keys || !values)
        throw CFNilObjectException(QStringLiteral("Constructor(MemoryBlocks)"), className);
    // The count must fit both blocks. For example, if each block holds exactly 3 raw values, a
    // count of 3 passes and a count of 4 raises CFRangeException before anything is read.
    if (count < 0 || count > keys->size() / CFArray::kRawValueSize ||
        count > values->size() / CFArray::kRawValueSize)
        throw CFRangeException(QStringLiteral("Constructor"), className);
    QList<CFTypeRef> rawKeys;
    QList<CFTypeRef> rawValues;
    for (CFIndex i = 0; i < count; ++i) {
        rawKeys.append(CFArray::RawValueAt(*keys, i));
        rawValues.append(CFArray::RawValueAt(*values, i));
    }
    // CFDictionaryCreate gives 0 when any key or value is not live, and the assertion below turns
    // that into CFNilObjectException.
    pCFObjectRef = CFDictionaryCreate(rawKeys, rawValues, CoreFoundation::DictionaryKeyCallbacks(),
                                      CoreFoundation::DictionaryValueCallbacks());
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFDictionary::CFDictionary(const QList<const CFObject *> &keys, const QList<const CFObject *> &values)
{
    QList<CFTypeRef> rawKeys;
    QList<CFTypeRef> rawValues;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (!keys.at(i))
            throw NilObjectException();
        // Only a shortage of values is checked, and it is checked inside the loop. Keys before the
        // first missing value have already been read, but nothing has been created yet, so the
        // throw leaves no dictionary behind.
        if (i >= values.size())
            throw OutOfBoundsException();
        if (!values.at(i))
            throw NilObjectException();
        rawKeys.append(keys.at(i)->GetReference());
        rawValues.append(values.at(i)->GetReference());
    }
    pCFObjectRef = CFDictionaryCreate(rawKeys, rawValues, CoreFoundation::DictionaryKeyCallbacks(),
                                      CoreFoundation::DictionaryValueCallbacks());
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFDictionary::CFDictionary(CFTypeRef reference, bool retain) : CFObject(reference, retain)
{
    // nullptr as the mutability test: any dictionary, mutable or not, is accepted here.
    AssertType(CFDictionaryGetTypeID(), nullptr, className);
}

std::shared_ptr<CFMutableDictionary> CFDictionary::GetMutableCopy() const
{
    AssertValidObject(QStringLiteral("GetMutableCopy"), className);
    // Capacity 0 makes the copy unbounded, so it can always hold every source entry.
    const CFTypeRef copy = CFDictionaryCreateMutableCopy(0, pCFObjectRef);
    if (copy == 0)
        return nullptr;
    // retain is false because the copy was just created for this wrapper. The wrapper takes over
    // that reference instead of adding a second count.
    return std::make_shared<CFMutableDictionary>(copy, false);
}

CFIndex CFDictionary::Count() const
{
    AssertValidObject(QStringLiteral("Count"), className);
    return CFDictionaryGetCount(pCFObjectRef);
}

std::shared_ptr<CFObject> CFDictionary::Value(const CFObject *key) const
{
    if (!key)
        throw NilObjectException();
    const CFTypeRef value = RawValue(key->GetReference());
    // RawValue holds no count of its own, so the new wrapper retains the value itself. This keeps
    // the value alive even if the dictionary later drops it.
    return value == 0 ? nullptr : CoreFoundation::CreateObjectFromReference(value, true);
}

CFTypeRef CFDictionary::RawValue(CFTypeRef key) const
{
    AssertValidObject(QStringLiteral("RawValue"), className);
    return CFDictionaryGetValue(pCFObjectRef, key);
}

bool CFDictionary::HasKey(CFTypeRef key) const
{
    AssertValidObject(QStringLiteral("HasKey"), className);
    // Key 0 answers false before it reaches the runtime lookup.
    return key != 0 && CFDictionaryContainsKey(pCFObjectRef, key);
}

bool CFDictionary::HasKey(const CFObject *key) const
{
    return key && HasKey(key->GetReference());
}

void CFDictionary::ApplyFunction(iCFDictionaryApplier *applier, qint64 context) const
{
    AssertValidObject(QStringLiteral("ApplyFunction"), className);
    if (!applier)
        throw CFNilObjectException(QStringLiteral("ApplyFunction"), className);
    // walk stays in scope until CFDictionaryApplyFunction returns, including when the applier
    // throws.
    CoreFoundation::ApplierWalk walk(applier);
    // The integer context travels as the pointer-sized context argument and is handed to each call
    // unchanged.
    CFDictionaryApplyFunction(pCFObjectRef, CoreFoundation::GetDictionaryApplierFunction(),
                              reinterpret_cast<void *>(context));
}

void CFDictionary::GetRawKeysAndValues(QByteArray &keys, QByteArray &values) const
{
    AssertValidObject(QStringLiteral("GetRawKeysAndValues"), className);
    QList<CFTypeRef> rawKeys;
    QList<CFTypeRef> rawValues;
    // A single call fills both lists from the same pass, so key i and value i stay a pair in the
    // blocks.
    CFDictionaryGetKeysAndValues(pCFObjectRef, &rawKeys, &rawValues);
    keys = CFArray::RawBlock(rawKeys);
    values = CFArray::RawBlock(rawValues);
}

QByteArray CFDictionary::GetRawKeys() const
{
    AssertValidObject(QStringLiteral("GetRawKeys"), className);
    QList<CFTypeRef> rawKeys;
    CFDictionaryGetKeysAndValues(pCFObjectRef, &rawKeys, nullptr);
    return CFArray::RawBlock(rawKeys);
}

QByteArray CFDictionary::GetRawValues() const
{
    AssertValidObject(QStringLiteral("GetRawValues"), className);
    QList<CFTypeRef> rawValues;
    CFDictionaryGetKeysAndValues(pCFObjectRef, nullptr, &rawValues);
    return CFArray::RawBlock(rawValues);
}

QList<std::shared_ptr<CFObject>> CFDictionary::Wrappers(const QByteArray &block)
{
    QList<std::shared_ptr<CFObject>> wrappers;
    // Trailing bytes shorter than one raw value are ignored. A block of two and a half raw values
    // yields two wrappers.
    for (CFIndex i = 0; i < block.size() / CFArray::kRawValueSize; ++i)
        wrappers.append(CoreFoundation::CreateObjectFromReference(CFArray::RawValueAt(block, i), true));
    return wrappers;
}

void CFDictionary::GetKeysAndValues(QList<std::shared_ptr<CFObject>> &keys,
                                    QList<std::shared_ptr<CFObject>> &values) const
{
    QByteArray rawKeys;
    QByteArray rawValues;
    GetRawKeysAndValues(rawKeys, rawValues);
    // Keys and values come from one snapshot, so keys[i] maps to values[i]. Separate GetKeys and
    // GetValues calls give no such guarantee if the dictionary changes in between.
    keys = Wrappers(rawKeys);
    values = Wrappers(rawValues);
}

QList<std::shared_ptr<CFObject>> CFDictionary::GetKeys() const
{
    return Wrappers(GetRawKeys());
}

QList<std::shared_ptr<CFObject>> CFDictionary::GetValues() const
{
    return Wrappers(GetRawValues());
}

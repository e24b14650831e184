/*
 * Wraps a runtime dictionary that can be changed. The object-level calls Value and Remove unwrap
 * their arguments to raw references and forward to RawValue and RemoveRaw, which make the runtime
 * calls. A null value at either level turns a store into a removal. The default constructor
 * creates an empty dictionary with the callbacks given by CoreFoundation; the wrapping constructor
 * lets CFDictionary take the reference and then insists that it is mutable.
 */
#include "platform/CFMutableDictionary.h"

#include "platform/CFDictionaryRuntime.h"
#include "platform/CFException.h"
#include "platform/CoreFoundation.h"

namespace {
const QString className = QStringLiteral("CFMutableDictionary");
}

CFMutableDictionary::CFMutableDictionary() : CFDictionary(NoDictionary{})
{
    pCFObjectRef = CFDictionaryCreateMutable(0, CoreFoundation::DictionaryKeyCallbacks(),
                                             CoreFoundation::DictionaryValueCallbacks());
    // A failed creation leaves no live object, so it raises CFNilObjectException named
    // "Constructor".
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFMutableDictionary::CFMutableDictionary(CFTypeRef reference, bool retain) : CFDictionary(reference, retain)
{
    AssertType(CFDictionaryGetTypeID(), CFDictionaryIsMutable, className);
}

void CFMutableDictionary::Value(const CFObject *key, const CFObject *value)
{
    AssertValidObject(QStringLiteral("Value"), className);
    // The key is checked before the value, so a null key with a null value raises instead of
    // removing anything.
    if (!key)
        throw CFNilObjectException(QStringLiteral("Value"), className);
    if (!value) {
        Remove(key);
        return;
    }
    RawValue(key->GetReference(), value->GetReference());
}

void CFMutableDictionary::RawValue(CFTypeRef key, CFTypeRef value)
{
    AssertValidObject(QStringLiteral("RawValue"), className);
    if (key == 0)
        throw CFNilObjectException(QStringLiteral("RawValue"), className);
    if (value == 0) {
        RemoveRaw(key);
        return;
    }
    // A store the runtime refuses is reported as CFNilObjectException named "RawValue".
    if (!CFDictionarySetValue(pCFObjectRef, key, value))
        throw CFNilObjectException(QStringLiteral("RawValue"), className);
}

void CFMutableDictionary::Remove(const CFObject *key)
{
    if (!key)
        throw NilObjectException();
    RemoveRaw(key->GetReference());
}

void CFMutableDictionary::RemoveRaw(CFTypeRef key)
{
    // Both removal paths end here, so a dead wrapper is reported as "Remove" even when the call
    // came through Value or RawValue.
    AssertValidObject(QStringLiteral("Remove"), className);
    if (key == 0)
        throw CFNilObjectException(QStringLiteral("Remove"), className);
    CFDictionaryRemoveValue(pCFObjectRef, key);
}

void CFMutableDictionary::RemoveAll()
{
    AssertValidObject(QStringLiteral("RemoveAll"), className);
    CFDictionaryRemoveAllValues(pCFObjectRef);
}

#pragma once

#include "platform/CFObject.h"
#include "platform/CFPropertyList.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>

class CFMutableDictionary;
class iCFDictionaryApplier;

// A runtime dictionary of object references. Raw keys and values are the references themselves;
// raw blocks hold them as CFArray lays them out. Keys and values are retained by the dictionary,
// compared by content and keys hashed by content.
class CFDictionary : public CFObject, public CFPropertyList
{
public:
    // The first count keys and values of the blocks, key i with value i. A null block raises
    // CFNilObjectException ("Constructor(MemoryBlocks)", "CFDictionary"); a count below 0 or beyond
    // either block CFRangeException ("Constructor", "CFDictionary"); a key or value that is no live
    // object CFNilObjectException ("Constructor", "CFDictionary").
    CFDictionary(const std::optional<QByteArray> &keys, const std::optional<QByteArray> &values,
                 CFIndex count);
    // Key i with value i; a null entry raises NilObjectException, fewer values than keys
    // OutOfBoundsException; values beyond the keys are ignored.
    CFDictionary(const QList<const CFObject *> &keys, const QList<const CFObject *> &values);
    // Wraps a reference (see CFObject); anything but a dictionary raises CFTypeException.
    CFDictionary(CFTypeRef reference, bool retain);

    std::shared_ptr<CFMutableDictionary> GetMutableCopy() const;
    CFIndex Count() const;
    // A new wrapper of the value's kind with a count of its own; null when the key is absent. A null
    // key raises NilObjectException.
    std::shared_ptr<CFObject> Value(const CFObject *key) const;
    // The value without a count of its own, or 0.
    CFTypeRef RawValue(CFTypeRef key) const;
    bool HasKey(CFTypeRef key) const;
    // False for a null key, unchecked.
    bool HasKey(const CFObject *key) const;
    // Calls applier's Apply once per entry with the context; a null applier raises
    // CFNilObjectException ("ApplyFunction", "CFDictionary").
    void ApplyFunction(iCFDictionaryApplier *applier, qint64 context) const;
    void GetRawKeysAndValues(QByteArray &keys, QByteArray &values) const;
    void GetKeysAndValues(QList<std::shared_ptr<CFObject>> &keys,
                          QList<std::shared_ptr<CFObject>> &values) const;
    QByteArray GetRawKeys() const;
    QList<std::shared_ptr<CFObject>> GetKeys() const;
    QByteArray GetRawValues() const;
    QList<std::shared_ptr<CFObject>> GetValues() const;

protected:
    struct NoDictionary
    {
    };
    explicit CFDictionary(NoDictionary) {}

private:
    static QList<std::shared_ptr<CFObject>> Wrappers(const QByteArray &block);
};

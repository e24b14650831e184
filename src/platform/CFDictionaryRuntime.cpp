/*
 * Dictionary storage for the object runtime. DictionaryBody keeps entries in insertion order in
 * pairs, plus a multimap from key hash to position that indexOf searches and then confirms with
 * key equality. Every create, lookup and change function first resolves the handle to a body, and
 * the change functions require a mutable one. Callbacks decide retention, equality, hashing and
 * description; without them, handles are compared and hashed by value. A body releases all it
 * still holds when it is destroyed, so a failed create or a dropped instance gives its counts
 * back.
 */
#include "platform/CFDictionaryRuntime.h"

#include "platform/CFStringRuntime.h"

#include <QStringList>

#include <unordered_map>

namespace {

// The allocator argument is ignored; the runtime count is used directly.
CFTypeRef retainValue(const void *, CFTypeRef value)
{
    return CFRetain(value);
}

void releaseValue(const void *, CFTypeRef value)
{
    CFRelease(value);
}

CFTypeRef describe(CFTypeRef value)
{
    return CFCopyDescription(value);
}

// key and value are always stored together, so a position in pairs names both.
struct Pair
{
    CFTypeRef key = 0;
    CFTypeRef value = 0;
};

class DictionaryBody : public CFRuntimeBody
{
public:
    DictionaryBody(const CFDictionaryKeyCallBacks *keyCallBacks,
                   const CFDictionaryValueCallBacks *valueCallBacks, bool isMutable, CFIndex capacity)
        : keyCallBacks(keyCallBacks), valueCallBacks(valueCallBacks), isMutable(isMutable), capacity(capacity)
    {}
    ~DictionaryBody() override { clear(); }

    // Equality ignores order: every key must be found in the other body with an equal value. Equal
    // sizes make this check enough in both directions.
    bool equals(const CFRuntimeBody &other) const override
    {
        const auto &that = static_cast<const DictionaryBody &>(other);
        if (pairs.size() != that.pairs.size())
            return false;
        for (const Pair &pair : pairs) {
            const qsizetype at = that.indexOf(pair.key);
            if (at < 0 || !sameValue(pair.value, that.pairs.at(at).value))
                return false;
        }
        return true;
    }

    // The count alone is used as the hash. Equal bodies have equal counts, so this agrees with
    // equals whatever the order of entries.
    std::size_t hash() const override { return std::size_t(pairs.size()); }

    QString description() const override
    {
        QStringList parts;
        for (const Pair &pair : pairs)
            parts.append(text(pair.key, keyCallBacks ? keyCallBacks->copyDescription : nullptr) +
                         QLatin1String(" = ") +
                         text(pair.value, valueCallBacks ? valueCallBacks->copyDescription : nullptr));
        // Two entries print as {k1 = v1; k2 = v2} in insertion order.
        return QLatin1Char('{') + parts.join(QLatin1String("; ")) + QLatin1Char('}');
    }

    qsizetype indexOf(CFTypeRef key) const
    {
        // Entries whose hashes match are only candidates. sameKey settles each one, so two
        // different keys with the same hash still resolve to their own positions.
        const auto range = index.equal_range(hashOf(key));
        for (auto it = range.first; it != range.second; ++it)
            if (sameKey(pairs.at(it->second).key, key))
                return it->second;
        return -1;
    }

    // With callbacks, a key must be a live runtime object; without them, any nonzero handle will
    // do.
    bool acceptableKey(CFTypeRef key) const { return keyCallBacks ? CFRuntimeIsLive(key) : key != 0; }
    bool acceptableValue(CFTypeRef value) const
    {
        return valueCallBacks ? CFRuntimeIsLive(value) : value != 0;
    }

    // Stores the pair, taking counts first so that a replaced key or value may be the new one.
    bool set(CFTypeRef key, CFTypeRef value)
    {
        if (!acceptableKey(key) || !acceptableValue(value))
            return false;
        const qsizetype at = indexOf(key);
        // The capacity limit only stops a new key. Replacing the value of a present key works even
        // in a full dictionary. With capacity 2 and keys a and b stored, setting c fails but
        // setting a succeeds.
        if (at < 0 && capacity > 0 && pairs.size() >= capacity)
            return false;
        retainValue(value);
        // On replace, the stored key is kept and the new equal key is not retained, so only the
        // value's counts change.
        if (at >= 0) {
            const CFTypeRef old = std::exchange(pairs[at].value, value);
            releaseValueOf(old);
            return true;
        }
        retainKey(key);
        // The new pair's position is its index before append, which equals pairs.size().
        index.emplace(hashOf(key), pairs.size());
        pairs.append(Pair{key, value});
        return true;
    }

    void remove(CFTypeRef key)
    {
        const qsizetype at = indexOf(key);
        if (at < 0)
            return;
        // Removal shifts every later pair down by one. With pairs a, b, c and b removed, c moves
        // from 2 to 1, so the whole index is rebuilt before anything is released.
        const Pair gone = pairs.takeAt(at);
        rebuildIndex();
        // Releases come last, after the body is consistent, so a release that frees an object
        // never finds a half-updated dictionary.
        releaseKey(gone.key);
        releaseValueOf(gone.value);
    }

    void clear()
    {
        // pairs and index are emptied before any release, so the body is already empty while the
        // releases run.
        const QList<Pair> gone = std::exchange(pairs, {});
        index.clear();
        for (const Pair &pair : gone) {
            releaseKey(pair.key);
            releaseValueOf(pair.value);
        }
    }

    void retainKey(CFTypeRef key) const
    {
        if (keyCallBacks && keyCallBacks->retain)
            keyCallBacks->retain(nullptr, key);
    }
    void releaseKey(CFTypeRef key) const
    {
        if (keyCallBacks && keyCallBacks->release)
            keyCallBacks->release(nullptr, key);
    }
    void retainValue(CFTypeRef value) const
    {
        if (valueCallBacks && valueCallBacks->retain)
            valueCallBacks->retain(nullptr, value);
    }
    void releaseValueOf(CFTypeRef value) const
    {
        if (valueCallBacks && valueCallBacks->release)
            valueCallBacks->release(nullptr, value);
    }

    QList<Pair> pairs;
    // Callback tables are borrowed, not owned; they must outlive every body that uses them, and a
    // mutable copy shares its source's tables.
    const CFDictionaryKeyCallBacks *const keyCallBacks;
    const CFDictionaryValueCallBacks *const valueCallBacks;
    const bool isMutable;
    const CFIndex capacity;

private:
    std::size_t hashOf(CFTypeRef key) const
    {
        return keyCallBacks && keyCallBacks->hash ? keyCallBacks->hash(key) : std::hash<CFTypeRef>()(key);
    }
    bool sameKey(CFTypeRef a, CFTypeRef b) const
    {
        return keyCallBacks && keyCallBacks->equal ? keyCallBacks->equal(a, b) : a == b;
    }
    bool sameValue(CFTypeRef a, CFTypeRef b) const
    {
        return valueCallBacks && valueCallBacks->equal ? valueCallBacks->equal(a, b) : a == b;
    }
    void rebuildIndex()
    {
        index.clear();
        for (qsizetype i = 0; i < pairs.size(); ++i)
            index.emplace(hashOf(pairs.at(i).key), i);
    }
    static QString text(CFTypeRef value, CFTypeRef (*copyDescription)(CFTypeRef))
    {
        if (!copyDescription)
            return QStringLiteral("0x%1").arg(value, 0, 16);
        const CFTypeRef description = copyDescription(value);
        const QString result = CFStringGetQString(description);
        // copyDescription returns a new string, so its count is given back once the text has been
        // read.
        CFRelease(description);
        return result;
    }

    std::unordered_multimap<std::size_t, qsizetype> index;
};

DictionaryBody *dictionaryBody(CFTypeRef ref)
{
    return CFRuntimeBodyOf<DictionaryBody>(ref, CFDictionaryGetTypeID());
}

DictionaryBody *mutableBody(CFTypeRef ref)
{
    DictionaryBody *body = dictionaryBody(ref);
    // A body that exists but is immutable counts as no body for the change functions.
    return body && body->isMutable ? body : nullptr;
}

} // namespace

// Fields in declaration order: version, retain, release, copyDescription, equal, hash.
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{0,        retainValue, releaseValue,
                                                             describe, CFEqual,     CFHash};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{0, retainValue, releaseValue, describe,
                                                                 CFEqual};

CFTypeID CFDictionaryGetTypeID()
{
    static const CFTypeID id = CFRuntimeRegisterClass("CFDictionary");
    return id;
}

CFTypeRef CFDictionaryCreate(const QList<CFTypeRef> &keys, const QList<CFTypeRef> &values,
                             const CFDictionaryKeyCallBacks *keyCallBacks,
                             const CFDictionaryValueCallBacks *valueCallBacks)
{
    if (keys.size() != values.size())
        return 0;
    // Capacity 0: a created dictionary is not bounded, and being immutable it is filled only here.
    auto body = std::make_unique<DictionaryBody>(keyCallBacks, valueCallBacks, false, 0);
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (!body->set(keys.at(i), values.at(i)))
            return 0; // the body's destructor gives back what was retained so far
    return CFRuntimeCreateInstance(CFDictionaryGetTypeID(), std::move(body));
}

CFTypeRef CFDictionaryCreateMutable(CFIndex capacity, const CFDictionaryKeyCallBacks *keyCallBacks,
                                    const CFDictionaryValueCallBacks *valueCallBacks)
{
    if (capacity < 0)
        return 0;
    return CFRuntimeCreateInstance(
        CFDictionaryGetTypeID(),
        std::make_unique<DictionaryBody>(keyCallBacks, valueCallBacks, true, capacity));
}

CFTypeRef CFDictionaryCreateMutableCopy(CFIndex capacity, CFTypeRef dictionary)
{
    const DictionaryBody *source = dictionaryBody(dictionary);
    // A limited capacity must fit the source. Copying 3 entries with capacity 2 gives 0, while
    // capacity 0 or 3 succeeds.
    if (!source || capacity < 0 || (capacity > 0 && capacity < source->pairs.size()))
        return 0;
    auto body =
        std::make_unique<DictionaryBody>(source->keyCallBacks, source->valueCallBacks, true, capacity);
    for (const Pair &pair : source->pairs)
        body->set(pair.key, pair.value);
    return CFRuntimeCreateInstance(CFDictionaryGetTypeID(), std::move(body));
}

bool CFDictionaryIsDictionary(CFTypeRef ref)
{
    return dictionaryBody(ref) != nullptr;
}

bool CFDictionaryIsMutable(CFTypeRef ref)
{
    return mutableBody(ref) != nullptr;
}

CFIndex CFDictionaryGetCount(CFTypeRef dictionary)
{
    const DictionaryBody *body = dictionaryBody(dictionary);
    return body ? body->pairs.size() : 0;
}

CFTypeRef CFDictionaryGetValue(CFTypeRef dictionary, CFTypeRef key)
{
    const DictionaryBody *body = dictionaryBody(dictionary);
    const qsizetype at = body ? body->indexOf(key) : -1;
    // The value is returned without retaining it, so it stays valid only while the dictionary
    // holds it.
    return at < 0 ? 0 : body->pairs.at(at).value;
}

bool CFDictionaryContainsKey(CFTypeRef dictionary, CFTypeRef key)
{
    const DictionaryBody *body = dictionaryBody(dictionary);
    return body && body->indexOf(key) >= 0;
}

bool CFDictionaryGetKeysAndValues(CFTypeRef dictionary, QList<CFTypeRef> *keys, QList<CFTypeRef> *values)
{
    const DictionaryBody *body = dictionaryBody(dictionary);
    if (!body)
        return false;
    // Given lists are cleared first, so they end up holding exactly the current entries.
    if (keys)
        keys->clear();
    if (values)
        values->clear();
    for (const Pair &pair : body->pairs) {
        if (keys)
            keys->append(pair.key);
        if (values)
            values->append(pair.value);
    }
    return true;
}

void CFDictionaryApplyFunction(CFTypeRef dictionary, CFDictionaryApplierFunction applier, void *context)
{
    const DictionaryBody *body = dictionaryBody(dictionary);
    if (!body || !applier)
        return;
    // The walk holds its own counts, so an applier that changes or releases the dictionary finds
    // the entries still alive; they are given back however the walk ends.
    struct Held
    {
        QList<Pair> pairs;
        ~Held()
        {
            for (const Pair &pair : pairs) {
                CFRelease(pair.key);
                CFRelease(pair.value);
            }
        }
    } held;
    for (const Pair &pair : body->pairs) {
        // An entry whose key or value CFRetain answers with 0 is left out of the walk. The key's
        // count is returned if only the value fails.
        if (CFRetain(pair.key) == 0)
            continue;
        if (CFRetain(pair.value) == 0) {
            CFRelease(pair.key);
            continue;
        }
        held.pairs.append(pair);
    }
    // The walk runs over the held snapshot, not over body->pairs, so an applier that changes the
    // dictionary does not disturb the iteration.
    for (const Pair &pair : held.pairs)
        applier(pair.key, pair.value, context);
}

bool CFDictionarySetValue(CFTypeRef dictionary, CFTypeRef key, CFTypeRef value)
{
    DictionaryBody *body = mutableBody(dictionary);
    return body && body->set(key, value);
}

bool CFDictionaryRemoveValue(CFTypeRef dictionary, CFTypeRef key)
{
    DictionaryBody *body = mutableBody(dictionary);
    if (!body)
        return false;
    // The result only tells whether the dictionary is mutable; removing an absent key still
    // returns true.
    body->remove(key);
    return true;
}

bool CFDictionaryRemoveAllValues(CFTypeRef dictionary)
{
    DictionaryBody *body = mutableBody(dictionary);
    if (!body)
        return false;
    body->clear();
    return true;
}

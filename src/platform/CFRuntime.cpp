/*
 * Keeps every runtime object in one table keyed by handle, each entry holding its type, retain
 * count, owned body and an immortal flag. Creation takes a fresh handle from a counter that only
 * rises and gives the object a count of 1; CFRetain and CFRelease move the count, and the last
 * release takes the entry out of the table and destroys its body. Every other call first looks the
 * handle up with find, so a zero, dead or unknown handle gets a neutral answer instead of a body.
 * Type IDs are positions in a list of class names, counted from 1.
 */
#include "platform/CFRuntime.h"

#include "platform/CFStringRuntime.h"

#include <QByteArrayList>

#include <limits>
#include <unordered_map>

namespace {

struct Entry
{
    CFTypeID type = _kCFRuntimeNotATypeID;
    // Starts at 1 when the entry is made; an immortal entry keeps 1 for good.
    CFIndex count = 0;
    std::unique_ptr<CFRuntimeBody> body;
    bool immortal = false;
};

struct Runtime
{
    std::unordered_map<CFTypeRef, Entry> objects;
    // Handles start well above small numbers so that a stray integer is unlikely to name an object.
    CFTypeRef nextHandle = 0x10000;
    // Appending is the only change, so an ID once given keeps naming the same class.
    QByteArrayList classNames; // type ID n is classNames[n - 1]
    // Immortal entries stay in objects, so this is subtracted to count the others.
    CFIndex immortalCount = 0;
};

// Never destroyed: objects still alive at exit, and static objects that release theirs when they go,
// may reach the tables after every static destructor has run.
Runtime &runtime()
{
    static Runtime &instance = *new Runtime;
    return instance;
}

Entry *find(CFTypeRef ref)
{
    // Handle 0 means no object and is answered without a lookup.
    if (ref == 0)
        return nullptr;
    auto &objects = runtime().objects;
    const auto it = objects.find(ref);
    return it == objects.end() ? nullptr : &it->second;
}

} // namespace

CFTypeID CFRuntimeRegisterClass(const char *className)
{
    auto &names = runtime().classNames;
    names.append(QByteArray(className));
    // The new size is the ID: the first class registered gets 1, the second 2, so 0 stays free for
    // _kCFRuntimeNotATypeID.
    return CFTypeID(names.size());
}

QString CFRuntimeClassName(CFTypeID typeID)
{
    const auto &names = runtime().classNames;
    // 0 and IDs past the end give a null string.
    if (typeID == 0 || qsizetype(typeID) > names.size())
        return QString();
    return QString::fromLatin1(names.at(typeID - 1));
}

CFTypeRef CFRuntimeCreateInstance(CFTypeID typeID, std::unique_ptr<CFRuntimeBody> body)
{
    auto &rt = runtime();
    // A type must already be registered.
    if (!body || typeID == 0 || qsizetype(typeID) > rt.classNames.size())
        return 0;
    // The counter is never reset, so the first object gets 0x10000, the next 0x10001, and a
    // released handle is never handed out again.
    const CFTypeRef ref = rt.nextHandle++;
    rt.objects.emplace(ref, Entry{typeID, 1, std::move(body)});
    return ref;
}

CFTypeRef CFRuntimeCreateImmortalInstance(CFTypeID typeID, std::unique_ptr<CFRuntimeBody> body)
{
    const CFTypeRef ref = CFRuntimeCreateInstance(typeID, std::move(body));
    // When creation failed the handle is 0, find finds nothing, and 0 comes back unmarked.
    if (Entry *entry = find(ref)) {
        entry->immortal = true;
        ++runtime().immortalCount;
    }
    return ref;
}

CFRuntimeBody *CFRuntimeGetBody(CFTypeRef ref, CFTypeID typeID)
{
    Entry *entry = find(ref);
    return entry && entry->type == typeID ? entry->body.get() : nullptr;
}

CFRuntimeBody *CFRuntimeGetAnyBody(CFTypeRef ref)
{
    Entry *entry = find(ref);
    return entry ? entry->body.get() : nullptr;
}

bool CFRuntimeIsLive(CFTypeRef ref)
{
    return find(ref) != nullptr;
}

CFIndex CFRuntimeLiveObjectCount()
{
    return CFIndex(runtime().objects.size()) - runtime().immortalCount;
}

CFTypeRef CFRetain(CFTypeRef ref)
{
    Entry *entry = find(ref);
    // At the largest count the retain fails with 0 instead of overflowing.
    if (!entry || entry->count == std::numeric_limits<CFIndex>::max())
        return 0;
    // An immortal object still answers its handle, but its count stays at 1.
    if (!entry->immortal)
        ++entry->count;
    return ref;
}

void CFRelease(CFTypeRef ref)
{
    Entry *entry = find(ref);
    if (!entry || entry->immortal)
        return;
    if (--entry->count > 0)
        return;
    // The entry leaves the table before its body goes, so a body that releases other objects
    // while it is destroyed never meets a half-removed entry.
    std::unique_ptr<CFRuntimeBody> body = std::move(entry->body);
    // After the erase entry points at freed memory, so only the moved body is used below.
    runtime().objects.erase(ref);
    body.reset();
}

CFIndex CFGetRetainCount(CFTypeRef ref)
{
    const Entry *entry = find(ref);
    return entry ? entry->count : 0;
}

CFTypeID CFGetTypeID(CFTypeRef ref)
{
    const Entry *entry = find(ref);
    return entry ? entry->type : _kCFRuntimeNotATypeID;
}

bool CFEqual(CFTypeRef first, CFTypeRef second)
{
    if (first == second)
        return find(first) != nullptr;
    const Entry *a = find(first);
    const Entry *b = find(second);
    if (!a || !b || a->type != b->type)
        return false;
    // The type check above means equals always gets a body of its own type.
    return a->body->equals(*b->body);
}

std::size_t CFHash(CFTypeRef ref)
{
    const Entry *entry = find(ref);
    return entry ? entry->body->hash() : 0;
}

CFTypeRef CFCopyDescription(CFTypeRef ref)
{
    const Entry *entry = find(ref);
    if (!entry)
        return 0;
    QString text = entry->body->description();
    // A body with no description of its own is shown as its class name and handle in hex, such as
    // "<CFURL 0x10004>".
    if (text.isNull())
        text = QStringLiteral("<%1 0x%2>").arg(CFRuntimeClassName(entry->type)).arg(ref, 0, 16);
    return CFStringCreateWithQString(text);
}

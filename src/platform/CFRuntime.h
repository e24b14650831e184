#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>

// The object runtime beneath the wrappers: reference-counted objects reached by handles. A handle
// is checked at every call and is never given out twice, so a released object can't be reached
// again through an old handle; a call on a dead or foreign handle fails instead of touching memory.
// Everything runs on the event thread; nothing is locked.

using CFTypeRef = std::uint64_t; // 0 means no object
using CFTypeID = std::uint32_t;
using CFIndex = qsizetype;
using OSStatus = std::int32_t;

constexpr CFTypeID _kCFRuntimeNotATypeID = 0;

// What one object holds. Each kind of object derives its own body.
class CFRuntimeBody
{
public:
    virtual ~CFRuntimeBody() = default;
    // Equality with a body of the same type; plain objects are equal only to themselves.
    virtual bool equals(const CFRuntimeBody &other) const { return this == &other; }
    virtual QString description() const { return QString(); }
    // Equal bodies hash alike; plain objects hash by identity.
    virtual std::size_t hash() const { return std::hash<const void *>()(this); }
};

// A new type of object; the name only helps descriptions.
CFTypeID CFRuntimeRegisterClass(const char *className);
QString CFRuntimeClassName(CFTypeID typeID);
// Makes an object with a count of 1 owned by the caller; 0 when the type is unknown or body null.
CFTypeRef CFRuntimeCreateInstance(CFTypeID typeID, std::unique_ptr<CFRuntimeBody> body);
// Makes an object that lives for the whole run: retains and releases leave it as it is.
CFTypeRef CFRuntimeCreateImmortalInstance(CFTypeID typeID, std::unique_ptr<CFRuntimeBody> body);
// The body of a live object of that type, or null.
CFRuntimeBody *CFRuntimeGetBody(CFTypeRef ref, CFTypeID typeID);
// The body of a live object of any type, or null.
CFRuntimeBody *CFRuntimeGetAnyBody(CFTypeRef ref);
bool CFRuntimeIsLive(CFTypeRef ref);
// The number of objects alive now, immortal ones left out; tests use it to find leaks.
CFIndex CFRuntimeLiveObjectCount();

// Takes a count; answers the reference, or 0 when it names no live object.
CFTypeRef CFRetain(CFTypeRef ref);
// Gives a count back; the object goes with its last count. A dead handle is ignored.
void CFRelease(CFTypeRef ref);
// 0 for a dead handle.
CFIndex CFGetRetainCount(CFTypeRef ref);
// _kCFRuntimeNotATypeID for a dead handle.
CFTypeID CFGetTypeID(CFTypeRef ref);
bool CFEqual(CFTypeRef first, CFTypeRef second);
// The body's hash; 0 for a dead handle.
std::size_t CFHash(CFTypeRef ref);
// A new string describing the object, or 0.
CFTypeRef CFCopyDescription(CFTypeRef ref);

template <class Body> Body *CFRuntimeBodyOf(CFTypeRef ref, CFTypeID typeID)
{
    return static_cast<Body *>(CFRuntimeGetBody(ref, typeID));
}

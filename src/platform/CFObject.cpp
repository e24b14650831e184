/*
 * Holds the single runtime reference that every object wrapper owns. The constructor takes the
 * reference over, Destructor gives it up at most once, and AssertValidObject guards every use.
 * AssertType lets subclasses check the kind of object after construction, and Adopt lets setters
 * swap the held object.
 */
#include "platform/CFObject.h"

#include "platform/CFException.h"
#include "platform/CoreFoundation.h"

CFObject::CFObject(CFTypeRef reference, bool retain) : pCFObjectRef(reference)
{
    AssertValidObject(QStringLiteral("Constructor"), QStringLiteral("CFObject"));
    // Retaining only after the validity check means a dead reference is never counted.
    if (retain)
        CoreFoundation::Retain(reference);
}

CFObject::~CFObject()
{
    Destructor();
}

void CFObject::Destructor()
{
    // The flag makes the destructor a no-op after an explicit Destructor call, so the count is
    // never released twice.
    if (pAlreadyDestroyed || pCFObjectRef == 0)
        return;
    CFRelease(pCFObjectRef);
    pAlreadyDestroyed = true;
}

void CFObject::AssertValidObject(const QString &methodName, const QString &className) const
{
    // pCFObjectRef is not cleared on release, so the flag is what marks a released wrapper as
    // dead.
    if (pCFObjectRef == 0 || pAlreadyDestroyed || !CFRuntimeIsLive(pCFObjectRef))
        throw CFNilObjectException(methodName, className);
}

CFIndex CFObject::GetRetainCount() const
{
    AssertValidObject(QStringLiteral("GetRetainCount"), QStringLiteral("CFObject"));
    return CFGetRetainCount(pCFObjectRef);
}

CFTypeID CFObject::ID() const
{
    // There is no assertion here; a released wrapper reports the not-a-type id instead of raising.
    return pAlreadyDestroyed ? _kCFRuntimeNotATypeID : CFGetTypeID(pCFObjectRef);
}

bool CFObject::Equals(const CFObject *other) const
{
    AssertValidObject(QStringLiteral("Equals"), QStringLiteral("CFObject"));
    if (!other)
        throw NilObjectException();
    other->AssertValidObject(QStringLiteral("Equals"), QStringLiteral("CFObject"));
    return CFEqual(pCFObjectRef, other->pCFObjectRef);
}

void CFObject::AssertType(CFTypeID typeID, bool (*isMutable)(CFTypeRef), const QString &className) const
{
    // A null isMutable skips the mutability test, as CFNumber uses it.
    if (CFGetTypeID(pCFObjectRef) != typeID || (isMutable && !isMutable(pCFObjectRef)))
        throw CFTypeException(QStringLiteral("Constructor"), className);
}

void CFObject::Adopt(CFTypeRef reference)
{
    Destructor();
    pCFObjectRef = reference;
    // Clearing the flag makes the newly adopted reference releasable again at destruction.
    pAlreadyDestroyed = false;
}

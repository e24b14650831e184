#pragma once

#include "platform/CFRuntime.h"

#include <QString>

// The base of every object wrapper: owns exactly one count on one runtime object and gives it up
// exactly once. Wrappers are shared objects (held by std::shared_ptr where they are passed around)
// and are never copied.
class CFObject
{
public:
    // Takes the reference over; with retain, takes a count of its own first. A reference of 0 raises
    // CFNilObjectException ("Constructor", "CFObject").
    CFObject(CFTypeRef reference, bool retain);
    virtual ~CFObject();
    CFObject(const CFObject &) = delete;
    CFObject &operator=(const CFObject &) = delete;

    // The reference, unchecked and without a count: valid only while the wrapper holds it.
    CFTypeRef Handle() const { return pCFObjectRef; }
    CFTypeRef GetReference() const { return pCFObjectRef; }
    // Releases the reference; later calls release nothing, and the wrapper can no longer be used.
    void Destructor();
    // Raises CFNilObjectException (methodName, className) unless the wrapper holds a live object.
    void AssertValidObject(const QString &methodName, const QString &className) const;
    CFIndex GetRetainCount() const;
    CFTypeID ID() const;
    // A null other raises NilObjectException.
    bool Equals(const CFObject *other) const;

protected:
    CFObject() = default;
    // Checks that the held object is of the type (and mutable when asked), raising CFTypeException.
    void AssertType(CFTypeID typeID, bool (*isMutable)(CFTypeRef), const QString &className) const;
    // Swaps the held reference for a new one the wrapper owns, releasing the old one.
    void Adopt(CFTypeRef reference);

    CFTypeRef pCFObjectRef = 0;

private:
    bool pAlreadyDestroyed = false;
};

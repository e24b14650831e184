/*
 * Declares the interface for making a wrapper object from a raw runtime reference, and one
 * implementation per kind of object. An implementation is identified by the runtime type ID it
 * reports, and its CreateObject builds the wrapper class for that kind. Callers get the wrapper
 * only through the shared pointer to the base CFObject.
 */
#pragma once

#include "platform/CFRuntime.h"

#include <memory>

// A forward declaration is enough: the header only names CFObject inside shared_ptr return types.
class CFObject;

// One entry of the wrapper factory: makes the wrapper of one kind of object.
class iCFConstructor
{
public:
    // Virtual, so a constructor can be destroyed through a pointer to this interface.
    virtual ~iCFConstructor() = default;
    // Takes the reference over without a further count.
    virtual std::shared_ptr<CFObject> CreateObject(CFTypeRef reference) const = 0;
    // The type ID of the objects this constructor wraps; CreateObject should only be given
    // references of that type.
    virtual CFTypeID TypeID() const = 0;
};

// Each subclass below pairs one kind's type ID with its wrapper class and adds no members.
class CFStringConstructor : public iCFConstructor
{
public:
    CFTypeID TypeID() const override;
    std::shared_ptr<CFObject> CreateObject(CFTypeRef reference) const override;
};

class CFDataConstructor : public iCFConstructor
{
public:
    CFTypeID TypeID() const override;
    std::shared_ptr<CFObject> CreateObject(CFTypeRef reference) const override;
};

class CFArrayConstructor : public iCFConstructor
{
public:
    CFTypeID TypeID() const override;
    std::shared_ptr<CFObject> CreateObject(CFTypeRef reference) const override;
};

class CFBooleanConstructor : public iCFConstructor
{
public:
    CFTypeID TypeID() const override;
    std::shared_ptr<CFObject> CreateObject(CFTypeRef reference) const override;
};

class CFURLConstructor : public iCFConstructor
{
public:
    CFTypeID TypeID() const override;
    std::shared_ptr<CFObject> CreateObject(CFTypeRef reference) const override;
};

class CFBundleConstructor : public iCFConstructor
{
public:
    CFTypeID TypeID() const override;
    std::shared_ptr<CFObject> CreateObject(CFTypeRef reference) const override;
};

class CFNumberConstructor : public iCFConstructor
{
public:
    CFTypeID TypeID() const override;
    std::shared_ptr<CFObject> CreateObject(CFTypeRef reference) const override;
};

class CFDateConstructor : public iCFConstructor
{
public:
    CFTypeID TypeID() const override;
    std::shared_ptr<CFObject> CreateObject(CFTypeRef reference) const override;
};

class CFDictionaryConstructor : public iCFConstructor
{
public:
    CFTypeID TypeID() const override;
    std::shared_ptr<CFObject> CreateObject(CFTypeRef reference) const override;
};

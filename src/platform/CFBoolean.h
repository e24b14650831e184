#pragma once

#include "platform/CFObject.h"
#include "platform/CFPropertyList.h"

// One of the runtime's two Boolean objects, found by the name of its exported constant.
class CFBoolean : public CFObject, public CFPropertyList
{
public:
    // The true or the false object; raises CFNilObjectException ("Constructor", "CFBoolean") when
    // the constant cannot be found.
    explicit CFBoolean(bool value);
    // Wraps a reference (see CFObject); anything but a Boolean raises CFTypeException.
    CFBoolean(CFTypeRef reference, bool retain);

    CFBoolean &operator=(bool value);
    explicit operator bool() const { return Value(); }

    bool Value() const;

private:
    void Build(bool value);
};

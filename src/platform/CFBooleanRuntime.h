#pragma once

#include "platform/CFRuntime.h"

// The runtime's two Boolean objects. They live for the whole run: retains and releases leave them
// as they are.

CFTypeID CFBooleanGetTypeID();
CFTypeRef CFBooleanTrue();
CFTypeRef CFBooleanFalse();
// False for anything but the true object.
bool CFBooleanGetValue(CFTypeRef boolean);

// The exported constants: each holds the reference of its Boolean object.
extern const CFTypeRef &kCFBooleanTrue;
extern const CFTypeRef &kCFBooleanFalse;

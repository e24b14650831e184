#pragma once

#include "platform/CFRuntime.h"

// Dates of the object runtime: seconds from 1 January 2001, 00:00:00 UTC.

using CFAbsoluteTime = double;

CFTypeID CFDateGetTypeID();
CFTypeRef CFDateCreate(CFAbsoluteTime time);
// 0 for a dead handle.
CFAbsoluteTime CFDateGetAbsoluteTime(CFTypeRef date);

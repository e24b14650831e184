#pragma once

#include "storage/PlistValue.h"

// Lets QCOMPARE show a property-list value that differs: the value under "value", in the xmldict form.
char *toString(const PlistValue &value);

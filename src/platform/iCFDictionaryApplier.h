#pragma once

#include "platform/CFRuntime.h"

#include <memory>

class CFObject;

// Receives the entries of a dictionary walk, each key and value in a wrapper of its own count.
class iCFDictionaryApplier
{
public:
    virtual ~iCFDictionaryApplier() = default;
    virtual void Apply(const std::shared_ptr<CFObject> &key, const std::shared_ptr<CFObject> &value,
                       qint64 context) = 0;
};

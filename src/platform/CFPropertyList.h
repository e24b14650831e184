#pragma once

// Marks the wrappers whose objects can be part of a property list.
class CFPropertyList
{
public:
    virtual ~CFPropertyList() = default;
};

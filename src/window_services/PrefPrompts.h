#pragma once

#include "storage/XMLPreferences.h"

// Shows the preferences store's message for a failed call, as the store leaves that to its callers.
namespace PrefPrompts {

// Shows the status's message; nothing for success or for a failure without a message.
void show(const XMLPreferences::PrefStatus &status);

// The value a getter gave, after showing the message of its failure.
template <typename T> T value(const XMLPreferences::PrefRead<T> &read)
{
    show(read.status);
    return read.value;
}

// Keeps the windows' remembered bounds in the preferences store, showing the store's failures.
void bindWindowBounds();

} // namespace PrefPrompts

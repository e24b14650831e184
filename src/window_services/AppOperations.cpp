/*
 * Keeps the installed application object in a function-local static: null until installed,
 * replaced by each install.
 */
#include "window_services/AppOperations.h"

namespace {

AppOperations *&installed()
{
    static AppOperations *operations = nullptr;
    return operations;
}

} // namespace

AppOperations *app_operations()
{
    return installed();
}

void install_app_operations(AppOperations *operations)
{
    installed() = operations;
}

/*
 * Stores the main window's two accessors in one static pair and calls them on demand, so lower
 * windows reach it without naming its class.
 */
#include "window_services/GridWindow.h"

#include <QWidget>

namespace GridWindows {
namespace {

struct Accessors
{
    Accessor get = nullptr;
    Accessor open = nullptr;
};

Accessors &accessors()
{
    static Accessors installed;
    return installed;
}

} // namespace

void install(Accessor get, Accessor open)
{
    accessors() = {get, open};
}

GridWindow *get()
{
    // Before install runs, both give null.
    return accessors().get ? accessors().get() : nullptr;
}

GridWindow *open()
{
    return accessors().open ? accessors().open() : nullptr;
}

bool isGridWindow(const QWidget *widget)
{
    return dynamic_cast<const GridWindow *>(widget) != nullptr;
}

} // namespace GridWindows

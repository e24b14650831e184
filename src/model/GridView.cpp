/*
 * Keeps the one current view in a file-level pointer shared by view, set_view and grid_picture;
 * until a view is set, grid_picture yields null.
 */
#include "model/GridView.h"

namespace gridMethods {

namespace {

GridView *currentView = nullptr;

} // namespace

GridView *view()
{
    return currentView;
}

void set_view(GridView *view)
{
    currentView = view;
}

Picture *grid_picture()
{
    return currentView ? currentView->gridPicture() : nullptr;
}

} // namespace gridMethods

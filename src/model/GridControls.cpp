/*
 * Keeps one set of registered controls, built on the first call and shared by every caller.
 */
#include "model/GridControls.h"

#include "framework/ARListBox.h"
#include "framework/Canvas.h"

#include <QLabel>

namespace gridMethods {

GridControls &controls()
{
    static GridControls registered;
    return registered;
}

} // namespace gridMethods

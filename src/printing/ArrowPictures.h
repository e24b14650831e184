#pragma once

#include <QImage>

// The pictures of the nudge arrows ("small_up_arrow.gif" and the others): small filled arrows drawn
// on first use and kept for the rest of the run.
QImage small_up_arrow();
QImage small_down_arrow();
QImage small_left_arrow();
QImage small_right_arrow();

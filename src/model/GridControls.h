#pragma once

#include <QPointer>

class ARListBox;
class Canvas;
class QLabel;

// The main window's controls that the grid engine draws into and fills. The main window registers
// them when it is created; tests may register stand-alone widgets. A control that is missing (or has
// been destroyed) is skipped.
struct GridControls
{
    QPointer<Canvas> edit_grid_canvas;
    QPointer<QLabel> total_words_text;
    QPointer<QLabel> down_words_text;
    QPointer<QLabel> across_words_text;
    QPointer<ARListBox> Listbox_down;
    QPointer<ARListBox> Listbox_across;
};

namespace gridMethods {
// The registered controls.
GridControls &controls();
} // namespace gridMethods

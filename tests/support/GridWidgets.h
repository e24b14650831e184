/*
 * Owns a canvas, three labels and two lists and points the grid engine's shared controls at them
 * on construction, so grid code that draws or fills lists uses these widgets. The destructor
 * resets the controls only while they still name this canvas, so a registration made by a later
 * instance is left in place.
 */
#pragma once

#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "model/GridControls.h"

#include <QLabel>
#include <memory>

// Stand-alone widgets registered as the grid engine's controls for as long as the object lives.
struct GridWidgets
{
    std::unique_ptr<Canvas> canvas = std::make_unique<Canvas>();
    std::unique_ptr<QLabel> total = std::make_unique<QLabel>();
    std::unique_ptr<QLabel> down = std::make_unique<QLabel>();
    std::unique_ptr<QLabel> across = std::make_unique<QLabel>();
    std::unique_ptr<ARListBox> downList = std::make_unique<ARListBox>();
    std::unique_ptr<ARListBox> acrossList = std::make_unique<ARListBox>();

    GridWidgets()
    {
        canvas->resize(750, 716);
        GridControls &controls = gridMethods::controls();
        controls.edit_grid_canvas = canvas.get();
        controls.total_words_text = total.get();
        controls.down_words_text = down.get();
        controls.across_words_text = across.get();
        controls.Listbox_down = downList.get();
        controls.Listbox_across = acrossList.get();
    }
    ~GridWidgets()
    {
        // The destructor body runs before the members are destroyed, so the controls are reset
        // before these widgets go.
        if (gridMethods::controls().edit_grid_canvas == canvas.get())
            gridMethods::controls() = GridControls();
    }

    // Reads column 0 of each row, top to bottom; an empty list gives an empty result.
    static QStringList rows(const ARListBox &list)
    {
        QStringList texts;
        for (int row = 0; row < list.ListCount(); ++row)
            texts.append(list.Cell(row, 0));
        return texts;
    }
};

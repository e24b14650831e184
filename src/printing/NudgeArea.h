#pragma once

#include "framework/Canvas.h"

// The canvas that lies over a nudge arrow or a margin button: it paints nothing, so the button
// beneath shows through, and reports the mouse like every canvas. A screen reader finds the button
// beneath, by its name; the area itself it is told is not shown and has no name, or it would find
// the control twice.
class NudgeArea : public Canvas
{
    Q_OBJECT

public:
    explicit NudgeArea(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

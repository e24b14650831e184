#pragma once

#include "framework/Canvas.h"

// The canvas that lies over a nudge arrow or a margin button: it paints nothing, so the button
// beneath shows through, and reports the mouse like every canvas.
class NudgeArea : public Canvas
{
    Q_OBJECT

public:
    explicit NudgeArea(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

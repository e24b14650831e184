#include "printing/NudgeArea.h"

NudgeArea::NudgeArea(QWidget *parent) : Canvas(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_NoSystemBackground);
}

void NudgeArea::paintEvent(QPaintEvent *) {}

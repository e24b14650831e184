#pragma once

#include "printing/DrawingList.h"

#include <QPointF>

class QPainter;
class TextMeasure;

// Paints a page's operations on any painter: the preview's canvas image at one point to one pixel, the
// printer at its resolution. A point (x, y) of the page lands at offset + scale * (x, y). Wrapped texts
// are broken into lines by the measure that laid the page out.
void paint_operations(QPainter &painter, const DrawingList &operations, TextMeasure &measure,
                      const QPointF &offset = QPointF(), qreal scale = 1.0);

#pragma once

#include "printing/DrawingList.h"

#include <QPointF>

class QPainter;
class TextMeasure;

// Paints a page's operations on any painter: the preview's canvas image at one point to one pixel, the
// printer at its resolution. A point (x, y) of the page lands at offset + scale * (x, y). Wrapped texts
// are broken into lines by the measure that laid the page out.
//
// A line of text that cannot reach what the painter shows (an image, or a printer's whole sheet, its
// margins included) is left out: the first clue of a list is drawn whatever its length, and a clue of a
// million characters ran to tens of thousands of lines below the page, each shaped, drawn and, in a PDF
// file, written with its glyphs. What shows is drawn as before, every glyph of it.
void paint_operations(QPainter &painter, const DrawingList &operations, TextMeasure &measure,
                      const QPointF &offset = QPointF(), qreal scale = 1.0);

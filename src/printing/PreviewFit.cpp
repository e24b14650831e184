/*
 * Caps each side of the canvas at the limit for the screen's height and gives a side that exceeds
 * it a scroll bar, whose maximum is the part of the page hidden.
 */
#include "printing/PreviewFit.h"

namespace PreviewFit {

namespace {
constexpr int vertBarWidth = 16;
constexpr int horizBarHeight = 20;
} // namespace

Fit fit(int screenHeight, int pageWidth, int pageHeight)
{
    const bool tall = screenHeight > tallScreen;
    // For example, a 612 by 792 page on an 800-pixel screen gets limit 708: a 612 by 708 canvas, a
    // vertical bar at x 632 with maximum 84, and a 1012 by 750 window.
    const int limit = tall ? tallCanvasLimit : canvasLimit;
    Fit result;
    const int height = pageHeight > limit ? limit : pageHeight;
    const int width = pageWidth > limit ? limit : pageWidth;
    result.canvas = QSize(width, height);
    if (pageHeight > limit) {
        result.vertBar = QRect(canvasOrigin.x() + width, canvasOrigin.y(), vertBarWidth, limit);
        result.vertMaximum = pageHeight - limit;
    }
    if (pageWidth > limit) {
        result.horizBar = QRect(canvasOrigin.x(), canvasOrigin.y() + height, limit, horizBarHeight);
        result.horizMaximum = pageWidth - limit;
    }
    result.window = QSize(width + settingsWidth, tall ? tallHeight : formHeight);
    return result;
}

} // namespace PreviewFit

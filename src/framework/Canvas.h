#pragma once

#include "framework/Picture.h"

#include <QWidget>
#include <functional>

class QMouseEvent;

// A widget that shows its own Picture. Drawing routines paint into the picture at once and schedule an
// update of the area they changed, also when they are called on the picture itself; paintEvent only
// copies the image, so every drawn pixel can be read back without a screen. The pixel rules are the
// picture's.
//
// The repaint handler draws what the canvas shows after a refresh. It runs on refresh(), when the
// canvas is shown before it ever ran, and when the shown canvas changes size (after the picture was
// reallocated and erased). A handler that resizes the canvas goes on drawing into the new picture.
class Canvas : public QWidget
{
    Q_OBJECT
public:
    using RepaintHandler = std::function<void(Canvas &canvas)>;
    // Answers whether drag events should follow while the button stays down.
    using MouseDownHandler = std::function<bool(const QPoint &point, const QMouseEvent &event)>;
    using MouseDragHandler = std::function<void(const QPoint &point)>;

    explicit Canvas(QWidget *parent = nullptr);

    QColor foreColor() const { return m_picture.foreColor(); }
    void setForeColor(const QColor &colour) { m_picture.setForeColor(colour); }
    QString textFont() const { return m_picture.textFont(); }
    void setTextFont(const QString &family) { m_picture.setTextFont(family); }
    int textSize() const { return m_picture.textSize(); }
    void setTextSize(int pixels) { m_picture.setTextSize(pixels); }

    void fillRect(int x, int y, int width, int height);
    void drawRect(int x, int y, int width, int height);
    void drawLine(int x1, int y1, int x2, int y2);
    void drawString(const QString &text, int x, int baseline);
    void drawPolygon(const QPolygon &points);
    void fillPolygon(const QPolygon &points);
    // Colour of one pixel of the picture; invalid outside it.
    QColor pixel(int x, int y) const;

    const QImage &image() const;
    // The picture, fitted to the canvas's current size.
    Picture &picture();

    void setRepaintHandler(RepaintHandler handler) { m_repaintHandler = std::move(handler); }
    // Redraws through the repaint handler, first erasing the picture when asked.
    void refresh(bool eraseBackground = true);

    void setMouseDownHandler(MouseDownHandler handler) { m_mouseDownHandler = std::move(handler); }
    void setMouseDragHandler(MouseDragHandler handler) { m_mouseDragHandler = std::move(handler); }
    // Whether a press reaches a handler: the canvas is a control, not only a picture.
    bool takesClicks() const { return static_cast<bool>(m_mouseDownHandler); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Reallocates the picture when the widget's size has changed; answers whether it did. A hidden
    // widget takes its new size before it gets the resize event, so readers fit the picture too.
    bool fitImage() const;
    void erase() const;
    void runRepaintHandler();

    mutable Picture m_picture;
    RepaintHandler m_repaintHandler;
    MouseDownHandler m_mouseDownHandler;
    MouseDragHandler m_mouseDragHandler;
    bool m_repainting = false;
    bool m_repaintedOnce = false;
    bool m_dragging = false;
};

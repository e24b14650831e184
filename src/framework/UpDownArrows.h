#pragma once

#include <QWidget>

// The small two-arrow control (13 x 23): a press on the upper half reports up(), on the lower half
// down(), once per press. It takes no focus.
class UpDownArrows : public QWidget
{
    Q_OBJECT

public:
    enum class Part { None, Up, Down };

    explicit UpDownArrows(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {13, 23}; }
    // The half that a point (relative to the control) lies in.
    Part partAt(const QPoint &point) const;
    Part pressedPart() const { return m_pressed; }

signals:
    void up();
    void down();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Part m_pressed = Part::None;
};

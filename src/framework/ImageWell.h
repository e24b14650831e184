#pragma once

#include <QImage>
#include <QWidget>

// A bevelled well that shows a picture, scaled down to fit and centred, and reports a mouse press.
class ImageWell : public QWidget
{
    Q_OBJECT

public:
    explicit ImageWell(QWidget *parent = nullptr);

    void setImage(const QImage &image);
    QImage image() const { return m_image; }
    // Reads the picture from a file; false (and an empty well) when it cannot be read.
    [[nodiscard]] bool loadImage(const QString &path);

signals:
    // On the press itself, with the point relative to the well.
    void mouseDown(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};

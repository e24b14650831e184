#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

class QMimeData;
class QPainter;

// A well that shows one colour in a grey bevel and lets the user change it: a click opens the colour
// picker; text dropped on it sets the colour from a hex colour string ("#RRGGBB"); with colour
// dragging on, or with Command (Ctrl) or Option (Alt) held at the press, dragging out of the colour box
// drags the colour as that text. It dims itself when disabled or when its window is inactive.
class SmartColorWell : public QWidget
{
    Q_OBJECT

public:
    // Shows the picker with a starting colour and a prompt; true and the chosen colour when confirmed.
    using Picker = std::function<bool(QColor &colour, const QString &prompt, QWidget *parent)>;
    // Starts a drag of the text.
    using DragStarter = std::function<void(SmartColorWell *well, const QString &text)>;

    explicit SmartColorWell(QWidget *parent = nullptr);

    // The well's own handlers, which its events call.
    // The opening steps (margin, prompt); done by itself when the well is first shown.
    void Event_Open();
    // Draws the well, then lets the owner draw over it.
    void Event_Paint(QPainter &g);
    // A press, with the keys held; true: the well follows the mouse until its release.
    bool Event_MouseDown(int x, int y, Qt::KeyboardModifiers keys);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    // A dropped item: its text, when it has one, as a hex colour string.
    void Event_DropObject(const QMimeData *item);

    void setColor(const QColor &colour);
    QColor getColor() const { return m_color; }
    void pickColor();
    QString getColorAsHexString() const;
    void setColorFromHexString(const QString &text);

    int margin() const { return m_margin; }
    void setMargin(int margin);
    QString pickerPromptText() const { return m_prompt; }
    void setPickerPromptText(const QString &text) { m_prompt = text; }
    bool alsoDimColor() const { return m_alsoDim; }
    void setAlsoDimColor(bool on);
    bool enableColorDrag() const { return m_enableDrag; }
    void setEnableColorDrag(bool on) { m_enableDrag = on; }

    // The colour whose red, green and blue are the three low bytes of n, red the highest.
    static QColor integer2Color(qint64 n);

    bool withinColorBox(int x, int y) const;
    bool withinControl(int x, int y) const;
    bool isShownPressed() const { return m_mouseDownAndWithin; }
    bool isDimmed() const;
    // The bevel and colour box as drawn, before dimming.
    QImage picture() const;
    // The control exactly as it is painted, dimming included.
    QImage rendered() const;

    // Tests and other platforms replace the colour dialog and the drag; null restores the defaults.
    static void setPicker(Picker picker);
    static void setDragStarter(DragStarter starter);

signals:
    void opened();
    // After the well has drawn itself, for the owner to draw over it.
    void paint(QPainter *painter);
    void colorChange(const QColor &colour);
    void mouseDown(int x, int y);
    void mouseUp(int x, int y);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void draw() { update(); }

    QColor m_color;
    bool m_mouseDownAndWithin = false;
    QString m_prompt;
    int m_mouseDownX = 0;
    int m_mouseDownY = 0;
    int m_margin = 0;
    bool m_mouseDownWithinColorBox = false;
    bool m_draggedColorBox = false;
    bool m_alsoDim = false;
    bool m_enableDrag = false;
    QString m_lastColorAsHexString;
    bool m_pickingColor = false;
    bool m_opened = false;
};

#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

// A panel of credits that a CreditsTimer scrolls upwards. The text's lines are separated by carriage
// returns (line feeds work too); a line that begins with "-" is a heading, drawn bold without its "-".
class CreditsCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit CreditsCanvas(QWidget *parent = nullptr);

    void setCredits(const QString &text);
    QString credits() const { return m_text; }
    void setTextFont(const QFont &font);
    void setBackgroundColour(const QColor &colour);
    void setTextColour(const QColor &colour);

    // How far the text has moved up, in pixels; 0 shows its first line at the top.
    int offset() const { return m_offset; }
    // The height of the whole text.
    int textHeight() const;
    // Moves the text up one pixel; once the whole text has passed out of view it starts from the top.
    void step();
    void restart();

    struct Line
    {
        QString text;
        bool heading = false;
    };
    static QList<Line> parseCredits(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int lineHeight() const;

    QString m_text;
    QList<Line> m_lines;
    QFont m_font;
    QColor m_background = QColor(236, 236, 236);
    QColor m_textColour = Qt::black;
    int m_offset = 0;
};

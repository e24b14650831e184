#pragma once

#include <QWidget>

class CreditsCanvas;
class CreditsTimer;
class QLabel;

// The about box: the program's name, its version line and credits that scroll upwards. A press on
// the window outside its controls closes it. It has no help button.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *parent = nullptr);

    static constexpr int windowWidth = 408;
    static constexpr int windowHeight = 280;

    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    CreditsCanvas *CreditsCanvas1 = nullptr;
    CreditsTimer *CreditsTimer1 = nullptr;

    // "Version :- 1.10.0 (Build #0)" and the closing notice.
    static QString versionLine(int major, int minor, int patch, int build);
    // The line of this build.
    static QString buildVersionLine();
    static QString creditsText();

    // A press on the window itself, outside its controls (x, y in the window): closes the window.
    // False: the press is over, nothing follows it.
    bool Event_MouseDown(int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void StaticText2_Open();
    void Event_Open();
};

// The open about box, or a new one, centred on the front window and shown.
AboutWindow *about_window();

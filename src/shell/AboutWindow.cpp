/*
 * Builds the about box by hand at fixed positions: a title label, a version label and a credits
 * canvas scrolled by a timer. The constructor lays out the window, makes the controls, then fills
 * the version line and gives the timer its canvas, and both of these need the controls made first.
 * A press on the bare window closes it, while its labels and canvas keep presses to themselves.
 * about_window keeps one box for the process and centres it on the active window before showing
 * it.
 */
#include "shell/AboutWindow.h"

#include "framework/CreditsCanvas.h"
#include "framework/CreditsTimer.h"
#include "framework/FormControls.h"
#include "framework/SingleWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Makes a centred, single-line label at a fixed place in the window.
QLabel *addLabel(QWidget *window, const char *name, const QRect &geometry)
{
    auto *label = FormControls::create<QLabel>(window, name, geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setWordWrap(false);
    // A press on a control is not a press on the window.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

} // namespace

AboutWindow::AboutWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    Layout();
    CreateControls();
    StaticText2_Open();
    Event_Open();
}

void AboutWindow::Layout()
{
    setWindowTitle(QStringLiteral("About Tavelin"));
    // Only a title and a close button are asked for: no minimise or maximise hint is set.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is fixed because every control is placed at absolute coordinates within it.
    setFixedSize(windowWidth, windowHeight);
}

void AboutWindow::CreateControls()
{
    StaticText1 = addLabel(this, "StaticText1", QRect(20, 11, 368, 46));
    StaticText1->setText(QStringLiteral("Tavelin"));
    QFont title(QStringLiteral("Times"));
    title.setPixelSize(48);
    title.setBold(true);
    StaticText1->setFont(title);
    QPalette titlePalette = StaticText1->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(63, 90, 187));
    StaticText1->setPalette(titlePalette);

    StaticText2 = addLabel(this, "StaticText2", QRect(20, 107, 368, 20));
    QPalette linePalette = StaticText2->palette();
    linePalette.setColor(QPalette::WindowText, Qt::black);
    StaticText2->setPalette(linePalette);

    CreditsCanvas1 = FormControls::create<CreditsCanvas>(this, "CreditsCanvas1", QRect(93, 139, 259, 121));
    // Like the labels, a press on the credits never reaches the window's mousePressEvent, so it
    // does not close the box.
    CreditsCanvas1->setAttribute(Qt::WA_NoMousePropagation);
    QFont credits(QStringLiteral("Arial"));
    credits.setPixelSize(12);
    CreditsCanvas1->setTextFont(credits);
    CreditsCanvas1->setBackgroundColour(QColor(236, 236, 236));
    CreditsCanvas1->setTextColour(Qt::black);
    CreditsCanvas1->setCredits(creditsText());

    // Parented to the window, the timer is deleted with it; it has no canvas until Event_Open.
    CreditsTimer1 = new CreditsTimer(this);
    CreditsTimer1->setObjectName(QStringLiteral("CreditsTimer1"));
}

QString AboutWindow::versionLine(int major, int minor, int patch, int build)
{
    // For example versionLine(1, 10, 0, 0) gives "Version :- 1.10.0 (Build #0)" followed by three
    // spaces and the thank-you.
    return QStringLiteral("Version :- %1.%2.%3 (Build #%4)   Thank you for using Tavelin")
        .arg(major)
        .arg(minor)
        .arg(patch)
        .arg(build);
}

QString AboutWindow::buildVersionLine()
{
    // The numbers come from the version macros given when the program is built.
    return versionLine(TAVELIN_VERSION_MAJOR, TAVELIN_VERSION_MINOR, TAVELIN_VERSION_PATCH,
                       TAVELIN_BUILD_NUMBER);
}

QString AboutWindow::creditsText()
{
    return QStringLiteral("-Tavelin\rA crossword construction kit\r\r-Design and programming\rThe Tavelin "
                          "authors\r\r-Built with\rQt 6 widgets\rCMake and Ninja\r\r-Word list\rThe "
                          "wamerican-huge word list\r\r-Fonts\rURW base 35 fonts\r\r-Thanks\rEveryone who "
                          "tried the early versions\rand told us what was wrong");
}

void AboutWindow::StaticText2_Open()
{
    StaticText2->setText(buildVersionLine());
}

void AboutWindow::Event_Open()
{
    CreditsTimer1->setCanvas(CreditsCanvas1);
}

void AboutWindow::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from going on to any parent; the point is in window
    // coordinates.
    event->accept();
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
}

bool AboutWindow::Event_MouseDown(int, int)
{
    close();
    return false;
}

AboutWindow *about_window()
{
    // One holder for the process: get is given a maker for a new box and a step that places and
    // shows it.
    static SingleWindow<AboutWindow> box;
    return box.get([] { return new AboutWindow; },
                   [](AboutWindow *window) {
                       // With no active window the box keeps whatever geometry it had.
                       if (QWidget *front = QApplication::activeWindow()) {
                           QRect bounds = window->geometry();
                           // moveCenter keeps the box's size and moves only its position, so its
                           // centre lies on the front window's centre.
                           bounds.moveCenter(front->geometry().center());
                           window->setGeometry(bounds);
                       }
                       window->show();
                   });
}

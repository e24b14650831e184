/*
 * A small tool window offering four alternating block patterns, each shown as a 9 x 9 picture in
 * an image well. A press on a well fills the main grid with that pattern through
 * gridMethods::fill_alternate and clears the main window's stats. patternBlock decides which cells
 * of a pattern are blocks and patternPicture draws them, so the previews follow the same rule. One
 * instance is kept by pick_alternate_type_window and shown application-modal. Its bounds are
 * remembered: resizes through the tracking set at open, and moves through moveEvent.
 */
#include "main_window/PickAlternateTypeWindow.h"

#include "framework/FormControls.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/ImageWell.h"
#include "framework/Prompts.h"
#include "framework/RememberedBounds.h"
#include "framework/SingleWindow.h"
#include "main_window/MainWindow.h"
#include "model/GridMethods.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

namespace {

// The wells' help tag; its line break is a CR like every message of the program.
const QString wellHelpTag = QStringLiteral("Click on this image to choose\rthe type of layout shown");

// Each well is 100 pixels square; the preview inside it is 91.
constexpr int wellSide = 100;
constexpr int pictureCells = 9;
constexpr int pictureCell = 10;
// Nine cells and the closing line fit inside the well's bevel, so the picture is shown unscaled.
constexpr int pictureSide = pictureCells * pictureCell + 1;

QFont smallFont(const QWidget *control)
{
    QFont font = control->font();
    // Keeps the control's own font family at 10 pixels, for the label and the Close button.
    font.setPixelSize(10);
    return font;
}

ImageWell *addWell(QWidget *window, const char *name, int left, int top, int pattern)
{
    // What a screen reader says of each well: where the pattern puts its blocks.
    static const char *const blocks[] = {"", "Odd Rows and Odd Columns", "Even Rows and Even Columns",
                                         "Odd Rows and Even Columns", "Even Rows and Odd Columns"};
    auto *well = FormControls::create<ImageWell>(window, name, QRect(left, top, wellSide, wellSide));
    well->setImage(PickAlternateTypeWindow::patternPicture(pattern));
    well->setToolTip(Prompts::shownText(wellHelpTag));
    well->setAccessibleName(QStringLiteral("Blocks at ") + QLatin1String(blocks[pattern]));
    return well;
}

} // namespace

PickAlternateTypeWindow::PickAlternateTypeWindow(QWidget *parent) : FloatingWindow(parent)
{
    setWindowTitle(QStringLiteral("Predefined Patterns"));
    // A tool window with only a title and a close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(windowWidth, windowHeight);
    CreateControls();
    // Event_Open comes last, once the fixed size is set.
    Event_Open();
}

void PickAlternateTypeWindow::CreateControls()
{
    // The wells sit in a 2 x 2 grid, 114 pixels apart each way: 100 for a well and 14 between
    // wells.
    ImageWell1 = addWell(this, "ImageWell1", 20, 14, 1);
    ImageWell2 = addWell(this, "ImageWell2", 134, 14, 2);
    ImageWell3 = addWell(this, "ImageWell3", 20, 128, 3);
    ImageWell4 = addWell(this, "ImageWell4", 134, 128, 4);
    connect(ImageWell1, &ImageWell::mouseDown, this, &PickAlternateTypeWindow::ImageWell1_MouseDown);
    connect(ImageWell2, &ImageWell::mouseDown, this, &PickAlternateTypeWindow::ImageWell2_MouseDown);
    connect(ImageWell3, &ImageWell::mouseDown, this, &PickAlternateTypeWindow::ImageWell3_MouseDown);
    connect(ImageWell4, &ImageWell::mouseDown, this, &PickAlternateTypeWindow::ImageWell4_MouseDown);

    StaticText1 = FormControls::create<QLabel>(this, "StaticText1", QRect(20, 236, 214, 18),
                                               QStringLiteral("Click on one of the above."));
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setFont(smallFont(StaticText1));

    PushButton1 = FormControls::create<QPushButton>(this, "PushButton1", QRect(105, 266, 44, 16),
                                                    QStringLiteral("Close"));
    PushButton1->setFont(smallFont(PushButton1));
    PushButton1->setToolTip(QStringLiteral("Close this window"));
    connect(PushButton1, &QPushButton::clicked, this, &PickAlternateTypeWindow::PushButton1_Action);
    // The window's cancel button.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape goes through the button's click, so it takes the same path as pressing Close.
    connect(escape, &QShortcut::activated, PushButton1, &QPushButton::click);

    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect(211, 259, 23, 23));
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
    helpButton1->setAnchor(QStringLiteral("predefinedPatternAnchor"));
}

bool PickAlternateTypeWindow::applyPattern(int pattern)
{
    gridMethods::fill_alternate(pattern);
    main_window()->clear_stats();
    return false;
}

bool PickAlternateTypeWindow::ImageWell1_MouseDown(int, int)
{
    return applyPattern(1);
}

bool PickAlternateTypeWindow::ImageWell2_MouseDown(int, int)
{
    return applyPattern(2);
}

void PickAlternateTypeWindow::PushButton1_Action()
{
    close();
}

bool PickAlternateTypeWindow::ImageWell3_MouseDown(int, int)
{
    return applyPattern(3);
}

bool PickAlternateTypeWindow::ImageWell4_MouseDown(int, int)
{
    return applyPattern(4);
}

void PickAlternateTypeWindow::Event_Open()
{
    // Moves are stored by Event_Moved.
    RememberedBounds::attach(this, boundsKey, RememberedBounds::Tracking::ResizesOnly);
}

void PickAlternateTypeWindow::moveEvent(QMoveEvent *event)
{
    // The base handler runs first, then the bounds are stored on every move.
    FloatingWindow::moveEvent(event);
    Event_Moved();
}

void PickAlternateTypeWindow::Event_Moved()
{
    RememberedBounds::storeBounds(this, boundsKey);
}

void PickAlternateTypeWindow::ShowModal()
{
    // Modal without a nested event loop: the caller has nothing left to do once the window is up.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

bool PickAlternateTypeWindow::patternBlock(int pattern, int row, int column)
{
    // Rows and columns count from 1: pattern 1 puts blocks at (1,1), (1,3) and so on, pattern 2 at
    // (2,2), and any other number gives no blocks.
    const bool oddRow = row % 2 == 1;
    const bool oddColumn = column % 2 == 1;
    switch (pattern) {
    case 1:
        return oddRow && oddColumn;
    case 2:
        return !oddRow && !oddColumn;
    case 3:
        return oddRow && !oddColumn;
    case 4:
        return !oddRow && oddColumn;
    default:
        return false;
    }
}

QImage PickAlternateTypeWindow::patternPicture(int pattern)
{
    // Blocks are painted first and the grey lines over them: ten lines each way at 0, 10, and so
    // on up to 90, which the 91-pixel side leaves room for.
    QImage picture(pictureSide, pictureSide, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    for (int row = 1; row <= pictureCells; ++row)
        for (int column = 1; column <= pictureCells; ++column)
            if (patternBlock(pattern, row, column))
                p.fillRect((column - 1) * pictureCell, (row - 1) * pictureCell, pictureCell, pictureCell,
                           Qt::black);
    p.setPen(QColor(128, 128, 128));
    for (int i = 0; i <= pictureCells; ++i) {
        const int at = i * pictureCell;
        p.drawLine(at, 0, at, pictureSide - 1);
        p.drawLine(0, at, pictureSide - 1, at);
    }
    return picture;
}

PickAlternateTypeWindow *pick_alternate_type_window()
{
    // A function-local static, so every caller shares the one holder, which builds the window with
    // the lambda when it needs one.
    static SingleWindow<PickAlternateTypeWindow> window;
    return window.get([] { return new PickAlternateTypeWindow; });
}

/*
 * Builds and runs the modal "Printing Details" window: a fixed-size form of controls at absolute
 * positions, with a canvas that previews the page. The constructor creates the controls and then
 * binds their handlers. print_window gives SingleWindow a factory and an opening step, and that
 * step runs the open handlers, which set each control from print_properties, before Event_Open
 * sizes the preview to the screen and the page and resets the grid, letter and number settings.
 * Painting draws page one or the current continuation page. Leaving by Print, Close or any other
 * close is guarded by m_left. It resets the scroll bars and the page and puts the freeform lists
 * back.
 */
#include "printing/PrintWindow.h"

#include "framework/Canvas.h"
#include "framework/FormControls.h"
#include "framework/FormFonts.h"
#include "framework/FormPopup.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/ScrolledForm.h"
#include "framework/SingleWindow.h"
#include "framework/UpDownArrows.h"
#include "printing/ArrowPictures.h"
#include "printing/NudgeArea.h"
#include "printing/PreviewFit.h"
#include "printing/PreviewState.h"
#include "printing/PrintProperties.h"
#include "printing/PrintSettingRules.h"
#include "window_services/AppOperations.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Font size of the hint labels, in pixels rather than points.
constexpr int hintPixels = 10;
// Side of each square arrow button, in pixels; the areas laid over them are 15 by 15 too.
constexpr int arrowSide = 15;

// The arrow's picture on a bevel button: centred, or against the button's left edge. The button shows
// no text; a screen reader reads it by the name.
QToolButton *addArrowButton(QWidget *form, QWidget *parent, const char *name, QPoint at,
                            const QImage &picture, bool alignLeft, const QString &readAs)
{
    auto *button =
        FormControls::createOnForm<QToolButton>(form, parent, name, QRect(at, QSize(arrowSide, arrowSide)));
    button->setAccessibleName(readAs);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    // A null picture leaves the button with no icon at all.
    if (!picture.isNull()) {
        // The icon fills the button's inside, so its own alignment places the arrow.
        const QSize inside(arrowSide - 4, arrowSide - 4);
        QImage icon(inside, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        // The picture is centred vertically every time and centred horizontally unless alignLeft.
        // A picture 7 wide gets x = (11 - 7) / 2 = 2.
        const int x = alignLeft ? 0 : (inside.width() - picture.width()) / 2;
        painter.drawImage(x, (inside.height() - picture.height()) / 2, picture);
        // The painting is finished before the image is turned into the button's pixmap.
        painter.end();
        button->setIconSize(inside);
        button->setIcon(QIcon(QPixmap::fromImage(icon)));
    }
    return button;
}

// The canvas over a bevel or push button: the same place, created after it so it lies above. It takes
// the button's clicks; a screen reader finds the button alone (see NudgeArea).
NudgeArea *addArea(QWidget *form, QWidget *parent, const char *name, const QRect &place)
{
    auto *area = FormControls::createOnForm<NudgeArea>(form, parent, name, place);
    // Some areas are children of their button and others of the group box; raise keeps each above
    // its siblings either way.
    area->raise();
    return area;
}

QComboBox *addPopup(QWidget *form, QWidget *parent, const char *name, const QRect &place,
                    const QString &readAs, const QStringList &rows = {})
{
    auto *popup = FormControls::createOnForm<FormPopup>(form, parent, name, place);
    popup->setAccessibleName(readAs);
    popup->addItems(rows);
    // The pop-up starts with no selection, so choosing any row later, row 0 included, changes the
    // index and emits currentIndexChanged.
    popup->setCurrentIndex(-1);
    return popup;
}

QLabel *addHint(QWidget *form, QWidget *parent, const char *name, const QRect &place, const QString &text)
{
    // The form's hints keep a CR as their line break.
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto *label = FormControls::createOnForm<QLabel>(form, parent, name, place, shown);
    FormFonts::setPixelSize(label, hintPixels);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Multi-line labels wrap at their width, and grow downwards when the face needs more lines.
    if (shown.contains(QLatin1Char('\n'))) {
        label->setWordWrap(true);
        // The height that the wrapped text needs at the fixed width; the label only ever grows
        // from its place and never shrinks.
        const int needed = label->heightForWidth(place.width());
        if (needed > place.height())
            label->resize(place.width(), needed);
    }
    return label;
}

QScrollBar *addScrollBar(QWidget *form, const char *name, const QRect &place, Qt::Orientation orientation,
                         const QString &readAs)
{
    // Scroll bars sit directly on the form, outside every group box.
    auto *bar = FormControls::create<QScrollBar>(form, name, place);
    bar->setAccessibleName(readAs);
    bar->setOrientation(orientation);
    // Range 0 to 100 holds until Event_Open sets the maximum from the fit.
    bar->setRange(0, 100);
    bar->setSingleStep(10);
    bar->setPageStep(20);
    // Tracking makes valueChanged fire at each step of a drag, so the preview follows the thumb
    // while it moves.
    bar->setTracking(true);
    // Hidden until Event_Open gives the bar a place.
    bar->hide();
    return bar;
}

} // namespace

PrintWindow::PrintWindow(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Printing Details"));
    // With CustomizeWindowHint only the listed hints apply: a title, a close button and a minimize
    // button, and no maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    m_form = new QWidget;
    // The design size; Event_Open later gives the form its fitted size.
    m_form->setFixedSize(formWidth, formHeight);
    // The window takes the form's size where the screen has the room, and scrolls the form where not.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new ScrolledForm(m_form, this));
    // Controls are created and set to their first states (RadioButton2 checked, title size row 3)
    // before any handler is connected, so none of those settings runs an action.
    CreateControls();
    connectHandlers();
}

void PrintWindow::CreateControls()
{
    using FormControls::create;
    using FormControls::createOnForm;
    QWidget *form = m_form;

    print_canvas = create<Canvas>(form, "print_canvas", QRect(20, 14, 501, 707));
    // PushButton1 is Print and PushButton2 is Close.
    PushButton1 = create<QPushButton>(form, "PushButton1", QRect(1060, 707, 80, 20), QStringLiteral("Print"));
    grid_size_group_box =
        create<QGroupBox>(form, "grid_size_group_box", QRect(876, 125, 324, 92), QStringLiteral("Grid Size"));
    StaticText1 = createOnForm<QLabel>(form, grid_size_group_box, "StaticText1", QRect(887, 152, 205, 20),
                                       QStringLiteral("Increase or decrease size of grid"));
    UpDownArrows1 =
        createOnForm<UpDownArrows>(form, grid_size_group_box, "UpDownArrows1", QRect(1101, 151, 13, 23));
    StaticText1->setBuddy(UpDownArrows1);
    grid_size_text = createOnForm<QLabel>(form, grid_size_group_box, "grid_size_text",
                                          QRect(1120, 151, 27, 20), QStringLiteral("Untitled"));
    BevelButton5 = createOnForm<QPushButton>(form, grid_size_group_box, "BevelButton5",
                                             QRect(1076, 183, 90, 20), QStringLiteral("Maximum"));
    BevelButton5->setAccessibleName(QStringLiteral("Maximum Grid Size"));
    // Minimum is placed on the form itself and not in the grid size box, so followEdges moves it
    // on its own.
    BevelButton4 =
        create<QPushButton>(form, "BevelButton4", QRect(921, 183, 90, 20), QStringLiteral("Minimum"));
    BevelButton4->setAccessibleName(QStringLiteral("Minimum Grid Size"));
    PushButton2 = create<QPushButton>(form, "PushButton2", QRect(968, 707, 80, 20), QStringLiteral("Close"));

    show_letter_group_box = create<QGroupBox>(form, "show_letter_group_box", QRect(876, 246, 324, 123));
    QWidget *letters = show_letter_group_box;
    initial_letter_popup = addPopup(form, letters, "initial_letter_popup", QRect(891, 259, 187, 20),
                                    QStringLiteral("Solution Letters Font"));
    letter_size_arrows =
        createOnForm<UpDownArrows>(form, letters, "letter_size_arrows", QRect(1095, 260, 13, 23));
    letter_size_arrows->setAccessibleName(QStringLiteral("Increase or Decrease Solution Letters Size"));
    BevelButton1 = createOnForm<QPushButton>(form, letters, "BevelButton1", QRect(1066, 303, 121, 20),
                                             QStringLiteral("Reset to Default"));
    BevelButton1->setAccessibleName(QStringLiteral("Reset Solution Letters to Default"));
    points_text = createOnForm<QLabel>(form, letters, "points_text", QRect(1130, 261, 42, 20),
                                       QStringLiteral("Points"));
    letter_size_text = createOnForm<QLabel>(form, letters, "letter_size_text", QRect(1110, 261, 22, 20),
                                            QStringLiteral("10"));
    StaticText14 = addHint(form, letters, "StaticText14", QRect(887, 296, 124, 40),
                           QStringLiteral("Use the arrows to move the letters\r(+ Ctrl to move faster)"));
    down_letter_bb1 = addArrowButton(form, letters, "down_letter_bb1", {1024, 322}, small_down_arrow(), false,
                                     QStringLiteral("Move Solution Letters Down"));
    // Only the up and down letter areas are children of their buttons; the left and right areas
    // (Canvas4 and right_letter_canvas1) are children of the group box, at the same place as their
    // buttons.
    down_letter_canvas1 = addArea(form, down_letter_bb1, "down_letter_canvas1", QRect(1024, 322, 15, 15));
    left_letter_bb1 = addArrowButton(form, letters, "left_letter_bb1", {1010, 308}, small_left_arrow(), true,
                                     QStringLiteral("Move Solution Letters Left"));
    right_letter_bb1 = addArrowButton(form, letters, "right_letter_bb1", {1038, 308}, small_right_arrow(),
                                      false, QStringLiteral("Move Solution Letters Right"));
    up_letter_bb1 = addArrowButton(form, letters, "up_letter_bb1", {1024, 294}, small_up_arrow(), false,
                                   QStringLiteral("Move Solution Letters Up"));
    up_letter_canvas1 = addArea(form, up_letter_bb1, "up_letter_canvas1", QRect(1024, 294, 15, 15));
    right_letter_canvas1 = addArea(form, letters, "right_letter_canvas1", QRect(1038, 308, 15, 15));
    Canvas4 = addArea(form, letters, "Canvas4", QRect(1010, 308, 15, 15));
    print_solution_checkbox = createOnForm<QCheckBox>(
        form, letters, "print_solution_checkbox", QRect(894, 343, 139, 20), QStringLiteral("Full Solution"));
    show_letter_checkbox =
        createOnForm<QCheckBox>(form, letters, "show_letter_checkbox", QRect(1042, 343, 150, 20),
                                QStringLiteral("Initial Letters Only"));
    // Starts disabled; hide_show_controls changes it only while "Initial Letters Only" is ticked.
    show_letter_group_box->setEnabled(false);

    vert_scrollbar = addScrollBar(form, "vert_scrollbar", QRect(832, 14, 16, 701), Qt::Vertical,
                                  QStringLiteral("Scroll Preview Up or Down"));
    next_page_button =
        create<QPushButton>(form, "next_page_button", QRect(1057, 673, 83, 22), QStringLiteral("Next Page"));
    // Both page buttons start disabled and stay so until a laid-out page leaves clues for another
    // page.
    next_page_button->setEnabled(false);
    prev_page_button =
        create<QPushButton>(form, "prev_page_button", QRect(956, 675, 83, 20), QStringLiteral("Prev Page"));
    prev_page_button->setEnabled(false);

    clues_group_box =
        create<QGroupBox>(form, "clues_group_box", QRect(876, 379, 324, 166), QStringLiteral("Clues"));
    QWidget *clues = clues_group_box;
    clues_font_popup =
        addPopup(form, clues, "clues_font_popup", QRect(889, 407, 187, 20), QStringLiteral("Clues Font"));
    clues_font_size_popup1 = addPopup(form, clues, "clues_font_size_popup1", QRect(1089, 407, 101, 20),
                                      QStringLiteral("Clues Font Size"), PrintSettingRules::clueSizeRows());
    BevelButton6 = createOnForm<QPushButton>(form, clues, "BevelButton6", QRect(891, 465, 138, 20),
                                             QStringLiteral("Increase Margins"));
    BevelButton7 = createOnForm<QPushButton>(form, clues, "BevelButton7", QRect(1054, 465, 138, 20),
                                             QStringLiteral("Decrease Margins"));
    RadioButton1 = createOnForm<QRadioButton>(form, clues, "RadioButton1", QRect(891, 435, 103, 20),
                                              QStringLiteral("One Column"));
    RadioButton2 = createOnForm<QRadioButton>(form, clues, "RadioButton2", QRect(1081, 435, 106, 20),
                                              QStringLiteral("Two Columns"));
    // Two columns is the first choice; it is checked before the bindings exist, so no action runs.
    RadioButton2->setChecked(true);
    CheckBox1 = createOnForm<QCheckBox>(form, clues, "CheckBox1", QRect(891, 515, 178, 20),
                                        QStringLiteral("Append length to clues"));
    BevelButton9 = createOnForm<QPushButton>(form, clues, "BevelButton9", QRect(1066, 515, 121, 20),
                                             QStringLiteral("Reset to Default"));
    BevelButton9->setAccessibleName(QStringLiteral("Reset Clues to Default"));
    // Canvas2 and Canvas3 lie one pixel higher and two taller than their buttons (138 by 22 over
    // 138 by 20), so they cover the whole face.
    Canvas2 = addArea(form, clues, "Canvas2", QRect(891, 464, 138, 22));
    Canvas3 = addArea(form, clues, "Canvas3", QRect(1054, 464, 138, 22));
    StaticText17 = addHint(form, clues, "StaticText17", QRect(956, 491, 172, 20),
                           QStringLiteral("+ Ctrl to increase/decrease faster"));

    numbers_group_box =
        create<QGroupBox>(form, "numbers_group_box", QRect(876, 551, 324, 114), QStringLiteral("Numbers"));
    QWidget *numbers = numbers_group_box;
    numbers_font_popup = addPopup(form, numbers, "numbers_font_popup", QRect(887, 579, 187, 20),
                                  QStringLiteral("Numbers Font"));
    up_letter_bb11 = addArrowButton(form, numbers, "up_letter_bb11", {1024, 611}, small_up_arrow(), false,
                                    QStringLiteral("Move Numbers Up"));
    up_number_canvas = addArea(form, up_letter_bb11, "up_number_canvas", QRect(1024, 611, 15, 15));
    right_letter_bb11 = addArrowButton(form, numbers, "right_letter_bb11", {1038, 625}, small_right_arrow(),
                                       false, QStringLiteral("Move Numbers Right"));
    right_number_canvas = addArea(form, right_letter_bb11, "right_number_canvas", QRect(1038, 625, 15, 15));
    left_letter_bb11 = addArrowButton(form, numbers, "left_letter_bb11", {1010, 625}, small_left_arrow(),
                                      true, QStringLiteral("Move Numbers Left"));
    left_number_canvas = addArea(form, left_letter_bb11, "left_number_canvas", QRect(1010, 625, 15, 15));
    down_letter_bb11 = addArrowButton(form, numbers, "down_letter_bb11", {1024, 639}, small_down_arrow(),
                                      false, QStringLiteral("Move Numbers Down"));
    down_number_canvas = addArea(form, down_letter_bb11, "down_number_canvas", QRect(1024, 639, 15, 15));
    numbers_up_down_arrows =
        createOnForm<UpDownArrows>(form, numbers, "numbers_up_down_arrows", QRect(1095, 579, 13, 23));
    numbers_up_down_arrows->setAccessibleName(QStringLiteral("Increase or Decrease Numbers Size"));
    numbers_default_button =
        createOnForm<QPushButton>(form, numbers, "numbers_default_button", QRect(1066, 624, 121, 20),
                                  QStringLiteral("Reset to Default"));
    numbers_default_button->setAccessibleName(QStringLiteral("Reset Numbers to Default"));
    points_text1 = createOnForm<QLabel>(form, numbers, "points_text1", QRect(1130, 580, 42, 20),
                                        QStringLiteral("Points"));
    numbers_size_text = createOnForm<QLabel>(form, numbers, "numbers_size_text", QRect(1110, 580, 22, 20),
                                             QStringLiteral("10"));
    StaticText16 = addHint(form, numbers, "StaticText16", QRect(894, 616, 117, 34),
                           QStringLiteral("Use the arrows to move the numbers\r(+ Ctrl to move faster)"));

    CheckBox2 =
        create<QCheckBox>(form, "CheckBox2", QRect(876, 225, 109, 20), QStringLiteral("Print Solution"));
    title_group_box =
        create<QGroupBox>(form, "title_group_box", QRect(876, 14, 324, 99), QStringLiteral("Title"));
    QWidget *title = title_group_box;
    title_fontPopup =
        addPopup(form, title, "title_fontPopup", QRect(887, 78, 185, 20), QStringLiteral("Title Font"));
    title_size_popup = addPopup(form, title, "title_size_popup", QRect(1087, 78, 101, 20),
                                QStringLiteral("Title Font Size"), PrintSettingRules::titleSizeRows());
    // Row 3 is "24 Points", which matches title_font_size's initial 24; the handler is not
    // connected yet.
    title_size_popup->setCurrentIndex(3);
    TextField1 = createOnForm<QLineEdit>(form, title, "TextField1", QRect(887, 44, 300, 22));
    TextField1->setAccessibleName(QStringLiteral("Title"));
    Horiz_scrollbar = addScrollBar(form, "Horiz_scrollbar", QRect(20, 764, 738, 20), Qt::Horizontal,
                                   QStringLiteral("Scroll Preview Left or Right"));
    helpButton1 = create<HelpButton>(form, "helpButton1", QRect(1177, 704, 23, 23));
    // The help button's press and release go through this window's own handlers, which forward to
    // the button.
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
    helpButton1->setAnchor(QStringLiteral("printingAnchor"));

    // No push button answers Return.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
}

void PrintWindow::connectHandlers()
{
    // Each repaint goes through print_canvas_Paint, which chooses between page one and a
    // continuation page.
    print_canvas->setRepaintHandler([this](Canvas &canvas) { print_canvas_Paint(canvas); });
    connect(PushButton1, &QPushButton::clicked, this, &PrintWindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &PrintWindow::PushButton2_Action);

    connect(vert_scrollbar, &QScrollBar::valueChanged, this, &PrintWindow::vert_scrollbar_ValueChanged);
    connect(Horiz_scrollbar, &QScrollBar::valueChanged, this, &PrintWindow::Horiz_scrollbar_ValueChanged);
    connect(next_page_button, &QPushButton::clicked, this, &PrintWindow::next_page_button_Action);
    connect(prev_page_button, &QPushButton::clicked, this, &PrintWindow::prev_page_button_Action);

    connect(TextField1, &QLineEdit::textChanged, this, &PrintWindow::TextField1_TextChange);
    connect(title_fontPopup, &QComboBox::currentIndexChanged, this, &PrintWindow::title_fontPopup_Change);
    connect(title_size_popup, &QComboBox::currentIndexChanged, this, &PrintWindow::title_size_popup_Change);
    connect(UpDownArrows1, &UpDownArrows::up, this, &PrintWindow::UpDownArrows1_Up);
    connect(UpDownArrows1, &UpDownArrows::down, this, &PrintWindow::UpDownArrows1_Down);
    connect(BevelButton4, &QPushButton::clicked, this, &PrintWindow::BevelButton4_Action);
    connect(BevelButton5, &QPushButton::clicked, this, &PrintWindow::BevelButton5_Action);

    connect(initial_letter_popup, &QComboBox::currentIndexChanged, this,
            &PrintWindow::initial_letter_popup_Change);
    connect(letter_size_arrows, &UpDownArrows::up, this, &PrintWindow::letter_size_arrows_Up);
    connect(letter_size_arrows, &UpDownArrows::down, this, &PrintWindow::letter_size_arrows_Down);
    connect(BevelButton1, &QPushButton::clicked, this, &PrintWindow::BevelButton1_Action);
    // The check boxes and radio buttons are bound ahead of the open step: their open handlers run their
    // actions ("One Column" sets the clue margin), and one box's action runs another's when it unticks it.
    FormControls::bindAction(print_solution_checkbox, this, [this] { print_solution_checkbox_Action(); });
    FormControls::bindAction(show_letter_checkbox, this, [this] { show_letter_checkbox_Action(); });
    FormControls::bindAction(CheckBox2, this, [this] { CheckBox2_Action(); });

    connect(numbers_font_popup, &QComboBox::currentIndexChanged, this,
            &PrintWindow::numbers_font_popup_Change);
    connect(numbers_up_down_arrows, &UpDownArrows::up, this, &PrintWindow::numbers_up_down_arrows_Up);
    connect(numbers_up_down_arrows, &UpDownArrows::down, this, &PrintWindow::numbers_up_down_arrows_Down);
    connect(numbers_default_button, &QPushButton::clicked, this, &PrintWindow::numbers_default_button_Action);

    connect(clues_font_popup, &QComboBox::currentIndexChanged, this, &PrintWindow::clues_font_popup_Change);
    connect(clues_font_size_popup1, &QComboBox::currentIndexChanged, this,
            &PrintWindow::clues_font_size_popup1_Change);
    FormControls::bindAction(RadioButton1, this, [this] { RadioButton1_Action(); });
    FormControls::bindAction(RadioButton2, this, [this] { RadioButton2_Action(); });
    FormControls::bindAction(CheckBox1, this, [this] { CheckBox1_Action(); });
    connect(BevelButton7, &QPushButton::clicked, this, &PrintWindow::BevelButton7_Action);
    connect(BevelButton9, &QPushButton::clicked, this, &PrintWindow::BevelButton9_Action);

    // The canvases over the arrows and the margin buttons. The mouse reaches only the canvas; the button
    // beneath is what a screen reader finds and presses, and a press of it is one step, as a click.
    const auto areaHandlers = [](NudgeArea *area, QAbstractButton *button, auto down, auto drag,
                                 PrintWindow *window) {
        // The mouse event is dropped; only the point's coordinates reach the handler.
        area->setMouseDownHandler([window, down](const QPoint &point, const QMouseEvent &) {
            return (window->*down)(point.x(), point.y());
        });
        area->setMouseDragHandler(
            [window, drag](const QPoint &point) { (window->*drag)(point.x(), point.y()); });
        // With a null button only the mouse reaches the step.
        if (button)
            connect(button, &QAbstractButton::clicked, window, [window, down] { (window->*down)(0, 0); });
    };
    // The letter and number arrows pass their button, so a press from the keyboard or a screen
    // reader calls down once at (0, 0), with no drag.
    areaHandlers(up_letter_canvas1, up_letter_bb1, &PrintWindow::up_letter_canvas1_MouseDown,
                 &PrintWindow::up_letter_canvas1_MouseDrag, this);
    areaHandlers(down_letter_canvas1, down_letter_bb1, &PrintWindow::down_letter_canvas1_MouseDown,
                 &PrintWindow::down_letter_canvas1_MouseDrag, this);
    areaHandlers(Canvas4, left_letter_bb1, &PrintWindow::Canvas4_MouseDown, &PrintWindow::Canvas4_MouseDrag,
                 this);
    areaHandlers(right_letter_canvas1, right_letter_bb1, &PrintWindow::right_letter_canvas1_MouseDown,
                 &PrintWindow::right_letter_canvas1_MouseDrag, this);
    areaHandlers(up_number_canvas, up_letter_bb11, &PrintWindow::up_number_canvas_MouseDown,
                 &PrintWindow::up_number_canvas_MouseDrag, this);
    areaHandlers(down_number_canvas, down_letter_bb11, &PrintWindow::down_number_canvas_MouseDown,
                 &PrintWindow::down_number_canvas_MouseDrag, this);
    areaHandlers(left_number_canvas, left_letter_bb11, &PrintWindow::left_number_canvas_MouseDown,
                 &PrintWindow::left_number_canvas_MouseDrag, this);
    areaHandlers(right_number_canvas, right_letter_bb11, &PrintWindow::right_number_canvas_MouseDown,
                 &PrintWindow::right_number_canvas_MouseDrag, this);
    areaHandlers(Canvas2, BevelButton6, &PrintWindow::Canvas2_MouseDown, &PrintWindow::Canvas2_MouseDrag,
                 this);
    // "Decrease Margins" has its own action, the same step.
    areaHandlers(Canvas3, nullptr, &PrintWindow::Canvas3_MouseDown, &PrintWindow::Canvas3_MouseDrag, this);
}

// Sets each control's first state through its open handler. The check box and radio handlers also
// run their actions, which is why connectHandlers binds them before this runs.
void PrintWindow::runOpenHandlers()
{
    initial_letter_popup_Open();
    print_solution_checkbox_Open();
    show_letter_checkbox_Open();
    clues_font_popup_Open();
    clues_font_size_popup1_Open();
    RadioButton1_Open();
    CheckBox1_Open();
    numbers_font_popup_Open();
    numbers_size_text_Open();
    CheckBox2_Open();
    title_fontPopup_Open();
    title_size_popup_Open();
    TextField1_Open();
}

void PrintWindow::Event_Open()
{
    // Only the primary screen's available height is used, whichever screen the window opens on.
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    const print_layout::PageArea page = print_layout::current_page_area();
    // From the screen height and the printable page size, the fit gives the canvas size, the
    // places and maxima of the two scroll bars, and the window size.
    const PreviewFit::Fit fit = PreviewFit::fit(screenHeight, page.width, page.height);

    print_canvas->setGeometry(QRect(PreviewFit::canvasOrigin, fit.canvas));
    // A null place leaves that bar hidden.
    if (!fit.vertBar.isNull()) {
        vert_scrollbar->setGeometry(fit.vertBar);
        vert_scrollbar->setMaximum(fit.vertMaximum);
        vert_scrollbar->show();
    }
    if (!fit.horizBar.isNull()) {
        Horiz_scrollbar->setGeometry(fit.horizBar);
        Horiz_scrollbar->setMaximum(fit.horizMaximum);
        Horiz_scrollbar->show();
    }
    m_form->setFixedSize(fit.window);
    // Runs after the form takes its fitted size, because it moves controls by the difference from
    // the design size.
    followEdges();

    // Each opening brings back cell side 16, number size 6 and number offsets (1, 5) after the
    // open handlers have run, and reset_letters handles the letters; these match the fields'
    // initial values.
    print_properties::print_cell_width = 16;
    reset_letters();
    print_properties::numbers_font_size = 6;
    numbers_size_text->setText(QString::number(print_properties::numbers_font_size));
    print_properties::numbers_y_offset = 5;
    print_properties::numbers_x_offset = 1;
}

void PrintWindow::followEdges()
{
    // The fitted form's difference from the design size; a form 100 narrower moves every follower
    // 100 to the left.
    const int dx = m_form->width() - formWidth;
    const int dy = m_form->height() - formHeight;
    struct Follower
    {
        QWidget *control;
        QRect place;
        bool bottom;
    };
    // Each place repeats its control's rectangle from CreateControls, so the two must change
    // together. Every follower moves with the form's width, and only the three with bottom set
    // (Print, Close and help) also move with its height.
    const Follower followers[] = {
        {title_group_box, {876, 14, 324, 99}, false},
        {grid_size_group_box, {876, 125, 324, 92}, false},
        {show_letter_group_box, {876, 246, 324, 123}, false},
        {clues_group_box, {876, 379, 324, 166}, false},
        {numbers_group_box, {876, 551, 324, 114}, false},
        {CheckBox2, {876, 225, 109, 20}, false},
        {BevelButton4, {921, 183, 90, 20}, false},
        {prev_page_button, {956, 675, 83, 20}, false},
        {next_page_button, {1057, 673, 83, 22}, false},
        {PushButton1, {1060, 707, 80, 20}, true},
        {PushButton2, {968, 707, 80, 20}, true},
        {helpButton1, {1177, 704, 23, 23}, true},
    };
    for (const Follower &follower : followers)
        follower.control->setGeometry(follower.place.translated(dx, follower.bottom ? dy : 0));
}

void PrintWindow::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    exec();
}

void PrintWindow::print_canvas_Paint(Canvas &canvas)
{
    // A white background and a red frame one pixel in, painted before the page goes on top.
    canvas.setForeColor(QColor(255, 255, 255));
    canvas.fillRect(2, 2, canvas.width(), canvas.height());
    canvas.setForeColor(QColor(255, 0, 0));
    canvas.drawRect(1, 1, canvas.width() - 1, canvas.height() - 1);
    // Page 0 is page one; any other value redraws the continuation page kept in the navigation
    // state.
    if (print_properties::current_page == 0)
        draw_print_grid();
    else
        redrawContinuationPage();
}

// Enables or disables the setting groups together. The letters group follows b only while "Initial
// Letters Only" is ticked; otherwise it keeps its state.
void PrintWindow::hide_show_controls(bool b)
{
    title_group_box->setEnabled(b);
    grid_size_group_box->setEnabled(b);
    show_letter_checkbox->setEnabled(b);
    if (show_letter_checkbox->isChecked())
        show_letter_group_box->setEnabled(b);
    clues_group_box->setEnabled(b);
    numbers_group_box->setEnabled(b);
}

void PrintWindow::PushButton1_Action()
{
    // Printing always starts from page one, with unscrolled bars and cleared clue state.
    reset_scroll_bars();
    print_properties::current_page = 0;
    reset_clues_variables();
    // The printer job closes this window first; the lists go back once the job is over.
    m_left = true;
    // With no application object nothing is printed, but the lists are still put back.
    if (AppOperations *application = app_operations())
        application->print_page_one();
    PreviewState::putBackFreeformLists();
}

void PrintWindow::PushButton2_Action()
{
    // leave runs first, so the closeEvent that close triggers finds m_left set and returns at
    // once.
    leave(true);
    close();
}

void PrintWindow::leave(bool putBack)
{
    // After Print has set m_left, a close during its job does nothing here; Print puts the lists
    // back itself once the job returns.
    if (m_left)
        return;
    m_left = true;
    // The lists go back last: the scroll bars' reset redraws page one, which compacts them again.
    reset_scroll_bars();
    print_properties::current_page = 0;
    if (putBack)
        PreviewState::putBackFreeformLists();
    // Once the window is left without printing, nothing lays its clues out again.
    print_measure() = FontMetricsMeasure();
}

void PrintWindow::closeEvent(QCloseEvent *event)
{
    // The title bar's close button, Escape and every close from the program leave as "Close" does.
    // Hiding the window ends its modal loop.
    leave(true);
    // Accepting lets the window close; leave has already reset the preview state.
    event->accept();
}

void PrintWindow::reject()
{
    // By default a QDialog's reject hides the window without a close event; sending Escape through
    // close makes it pass through closeEvent and leave as well.
    close();
}

bool PrintWindow::helpButton1_MouseDown()
{
    return helpButton1->MouseDown();
}

void PrintWindow::helpButton1_MouseUp(int x, int y)
{
    helpButton1->MouseUp(x, y);
}

void PrintWindow::reset_clues_variables()
{
    PreviewState::resetCluesVariables();
}

namespace {
SingleWindow<PrintWindow> &printWindow()
{
    // A function-local static, built on first use and kept for the rest of the process.
    static SingleWindow<PrintWindow> window;
    return window;
}
} // namespace

FontMetricsMeasure &print_measure()
{
    // One measure for the process, built on first use; leave replaces it with a new one.
    static FontMetricsMeasure measure;
    return measure;
}

void close_print_window()
{
    // A null from open() closes nothing; an open window passes through closeEvent and leave.
    if (PrintWindow *window = printWindow().open())
        window->close();
}

PrintWindow *print_window()
{
    // The factory builds the window, and the opening step runs the open handlers before
    // Event_Open. The controls therefore hold their loaded settings before the cell side, letters
    // and numbers are reset and the preview is sized.
    return printWindow().get([] { return new PrintWindow; },
                             [](PrintWindow *w) {
                                 w->runOpenHandlers();
                                 w->Event_Open();
                             });
}

/*
 * Builds and runs the template browser: a preview of one template's grid, previous and next
 * stepping, a size-filter pop-up, statistics labels and length lists, and a button that loads the
 * shown template into the crossword. get_template scans the folder, refills the pop-up and the
 * 1-based Globals::template_files list, then shows the first template. load_template reads the
 * current entry, copies its blocks into Globals::preview_filled, updates the texts and refreshes
 * the canvas, whose paint handler draws from the prev_cw globals. Globals::current_template and
 * count_of_templates hold the position the buttons step through. A static SingleWindow keeps a
 * single instance.
 */
#include "templates/TemplateWindow.h"

#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "framework/FormControls.h"
#include "framework/FormPopup.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/Prompts.h"
#include "framework/RememberedBounds.h"
#include "framework/SingleWindow.h"
#include "model/GridMethods.h"
#include "templates/TemplateCatalogue.h"
#include "templates/TemplateFile.h"
#include "templates/TemplatePreview.h"
#include "window_services/AppOperations.h"
#include "window_services/GridWindow.h"
#include "window_services/ListBoxSettings.h"
#include "window_services/OpenWindows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

namespace {

const QString templateBoundsKey = QStringLiteral("templateWindow");

// A function-local static, so the window holder is created on first use and shared by
// open_template_window and template_window.
SingleWindow<TemplateWindow> &templateWindow()
{
    static SingleWindow<TemplateWindow> window;
    return window;
}

// The font is set in pixels so that the text fits the fixed layout rectangles.
QLabel *addLabel(QWidget *parent, const char *name, const QRect &place, const QString &text, int textSize)
{
    auto *label = FormControls::create<QLabel>(parent, name, place, text);
    QFont font = label->font();
    font.setPixelSize(textSize);
    label->setFont(font);
    return label;
}

QPushButton *addButton(QWidget *parent, const char *name, const QRect &place, const QString &caption)
{
    auto *button = FormControls::create<QPushButton>(parent, name, place, caption);
    QFont font = button->font();
    font.setPixelSize(10);
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

ARListBox *addLengthList(QWidget *parent, const char *name, const QRect &place, const QString &heading)
{
    auto *list = FormControls::create<ARListBox>(parent, name, place);
    list->setHeading(0, heading);
    // A screen reader names the list by its heading.
    list->setAccessibleName(heading.simplified());
    list->setHasHeading(true);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setDragEnabled(false);
    QFont font = list->font();
    font.setPixelSize(10);
    list->setFont(font);
    return list;
}

// A list as wide as its heading needs beside the scroll bar that a full list shows; the growth in pixels.
int widenForHeading(ARListBox *list)
{
    const QHeaderView *header = list->horizontalHeader();
    // The required width is the heading text plus the header margin on both sides, the frame on
    // both sides, and a vertical scroll bar. Growth is never negative, so a list never shrinks.
    const int needs = header->fontMetrics().horizontalAdvance(list->Heading(0)) +
                      2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                      2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    const int growth = qMax(0, needs - list->width());
    list->resize(list->width() + growth, list->height());
    return growth;
}

QString catalogueEntry(int index)
{
    // Entries are 1-based. Index 0, or an index past the list, gives an empty path.
    return index >= 1 && index < Globals::template_files.size() ? Globals::template_files.at(index)
                                                                : QString();
}

} // namespace

TemplateWindow::TemplateWindow(QWidget *parent) : FloatingWindow(parent)
{
    setWindowTitle(QStringLiteral("View the Templates"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The fixed size is set here and then widened in CreateControls when the headings need more
    // room.
    setFixedSize(formWidth, formHeight);
    CreateControls();
    Listbox_down_Open();
    Listbox_across_Open();
}

void TemplateWindow::CreateControls()
{
    // The canvas is the 230-pixel square matching TemplatePreview::area.
    preview_canvas = FormControls::create<Canvas>(this, "preview_canvas", QRect(20, 14, 230, 230));
    preview_canvas->setToolTip(QStringLiteral("The current template"));
    preview_canvas->setRepaintHandler([this](Canvas &canvas) { preview_canvas_Paint(canvas); });

    // This placeholder is replaced by load_template with the real position and count.
    tally_text = addLabel(this, "tally_text", QRect(100, 251, 70, 20), QStringLiteral("1 of 1"), 10);
    tally_text->setAlignment(Qt::AlignCenter);

    prev_push_button = addButton(this, "prev_push_button", QRect(20, 252, 52, 16), QStringLiteral("Prev."));
    // The first template is shown first, so there is nothing before it to step back to.
    prev_push_button->setEnabled(false);
    prev_push_button->setToolTip(QStringLiteral("Displays the previous template in the set"));
    prev_push_button->setAccessibleName(QStringLiteral("Previous Template"));
    connect(prev_push_button, &QPushButton::clicked, this, [this] { prev_push_button_Action(); });

    next_push_button = addButton(this, "next_push_button", QRect(198, 252, 52, 16), QStringLiteral("Next "));
    next_push_button->setToolTip(QStringLiteral("Displays the next template in the set"));
    next_push_button->setAccessibleName(QStringLiteral("Next Template"));
    connect(next_push_button, &QPushButton::clicked, this, [this] { next_push_button_Action(); });

    StaticText4 =
        addLabel(this, "StaticText4", QRect(71, 280, 127, 20), QStringLiteral("Display these templates"), 11);
    StaticText4->setAlignment(Qt::AlignCenter);
    // Widened about its centre where the system font would clip the text.
    const int needed = StaticText4->fontMetrics().horizontalAdvance(StaticText4->text()) + 4;
    if (needed > StaticText4->width()) {
        const QPoint centre = StaticText4->geometry().center();
        QRect wider(0, 0, needed, StaticText4->height());
        wider.moveCenter(centre);
        StaticText4->setGeometry(wider);
    }

    template_size_popup =
        FormControls::create<FormPopup>(this, "template_size_popup", QRect(71, 299, 127, 20));
    StaticText4->setBuddy(template_size_popup);
    QFont popupFont = template_size_popup->font();
    popupFont.setPixelSize(10);
    template_size_popup->setFont(popupFont);
    template_size_popup->setToolTip(QStringLiteral("Select the size of template to be displayed"));
    // Tag 0 matches scan's filter 0, which keeps every template.
    template_size_popup->addItem(QStringLiteral("All Templates"), 0);
    // get_template and template_size_popup_Change change the pop-up with signals blocked, so
    // refilling it does not run this handler again.
    connect(template_size_popup, &QComboBox::currentIndexChanged, this,
            [this] { template_size_popup_Change(); });

    const QString detailsTip = QStringLiteral("Details of the words in the current template");
    grid_size_text = addLabel(this, "grid_size_text", QRect(20, 323, 231, 12),
                              QStringLiteral("The size of the grid ="), 10);
    grid_size_text->setToolTip(QStringLiteral("The size of the current template"));
    total_words_text = addLabel(this, "total_words_text", QRect(20, 337, 231, 12),
                                QStringLiteral("There are  words in this crossword"), 10);
    total_words_text->setToolTip(detailsTip);
    down_words_text = addLabel(this, "down_words_text", QRect(20, 351, 231, 12),
                               QStringLiteral("There are  down words"), 10);
    down_words_text->setToolTip(detailsTip);
    across_words_text = addLabel(this, "across_words_text", QRect(20, 365, 231, 12),
                                 QStringLiteral("There are  across words"), 10);
    across_words_text->setToolTip(detailsTip);

    Listbox_down =
        addLengthList(this, "Listbox_down", QRect(20, 389, 112, 131), QStringLiteral(" Down Words Details"));
    Listbox_down->setToolTip(QStringLiteral("Details of the available down\rwords in the current template"));
    Listbox_across = addLengthList(this, "Listbox_across", QRect(138, 389, 112, 131),
                                   QStringLiteral("Across Words Details"));
    Listbox_across->setToolTip(
        QStringLiteral("Details of the available across\rwords in the current template"));
    // Where the font is wider than the form's, the lists and the window grow for the headings.
    const int downGrowth = widenForHeading(Listbox_down);
    Listbox_across->move(Listbox_across->x() + downGrowth, Listbox_across->y());
    setFixedSize(formWidth + downGrowth + widenForHeading(Listbox_across), formHeight);

    cancel_pushbutton = addButton(this, "cancel_pushbutton", QRect(20, 540, 47, 16), QStringLiteral("Close"));
    cancel_pushbutton->setToolTip(QStringLiteral("Close the window"));
    connect(cancel_pushbutton, &QPushButton::clicked, this, [this] { cancel_pushbutton_Action(); });

    PushButton1 =
        addButton(this, "PushButton1", QRect(82, 540, 106, 16), QStringLiteral("Use this Template"));
    PushButton1->setToolTip(QStringLiteral("Use the current template"));
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect(227, 533, 23, 23));
    helpButton1->setAnchor(QStringLiteral("templatesAnchor"));
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
}

bool TemplateWindow::helpButton1_MouseDown()
{
    return helpButton1->MouseDown();
}

void TemplateWindow::helpButton1_MouseUp(int x, int y)
{
    helpButton1->MouseUp(x, y);
}

void TemplateWindow::moveEvent(QMoveEvent *event)
{
    FloatingWindow::moveEvent(event);
    Event_Moved();
}

void TemplateWindow::Event_Moved()
{
    RememberedBounds::storeBounds(this, templateBoundsKey);
}

void TemplateWindow::Event_Open()
{
    // Centred over the main window until the stored bounds say otherwise.
    if (const QWidget *parent = parentWidget()) {
        QRect bounds(QPoint(), size());
        bounds.moveCenter(parent->geometry().center());
        setGeometry(RememberedBounds::onVisibleScreen(bounds));
    }
    // Moves are stored by Event_Moved.
    RememberedBounds::attach(this, templateBoundsKey, RememberedBounds::Tracking::ResizesOnly);
}

void TemplateWindow::Listbox_down_Open()
{
    ListBoxSettings::Open(*Listbox_down);
}

void TemplateWindow::Listbox_across_Open()
{
    ListBoxSettings::Open(*Listbox_across);
}

Picture *TemplateWindow::gridPicture()
{
    return &preview_canvas->picture();
}

void TemplateWindow::placeGrid(const QRect &geometry)
{
    preview_canvas->setGeometry(geometry);
}

void TemplateWindow::preview_canvas_Paint(Canvas &)
{
    // The grid lines are drawn before the cells are filled, so the cells are painted over them.
    gridMethods::draw_the_grid(*this, TemplatePreview::area, Globals::prev_cw_Size,
                               Globals::prev_cw_grid_size);
    paintPreviewCells();
}

void TemplateWindow::paintPreviewCells()
{
    gridMethods::fill_cells(gridPicture(), Globals::prev_cw_Size, Globals::prev_cw_grid_size,
                            Globals::preview_filled);
}

void TemplateWindow::set_cell_size(int size)
{
    // A size without its own cell size keeps the previous Globals::prev_cw_grid_size.
    Globals::prev_cw_grid_size = TemplatePreview::cellSize(size, Globals::prev_cw_grid_size);
}

void TemplateWindow::load_template()
{
    const QString file = catalogueEntry(Globals::current_template);
    QString reason;
    std::optional<TemplateFile::Template> shown = TemplateFile::read(file, &reason);
    // The preview grid holds no more than 33 cells a side.
    if (shown && (shown->rows < 0 || shown->rows > Globals::BlockGrid::upper - 1))
        reason = TemplateFile::unloadableSizeReason(shown->rows);
    // Both failure cases show the message and fall back to a default Template: 0 rows, no blocks
    // and zero counts. The texts then read "0 x 0" and the lists are empty.
    if (!shown || shown->rows < 0 || shown->rows > Globals::BlockGrid::upper - 1) {
        Prompts::current().message(this, QStringLiteral("Did not load dictionary file") +
                                             TemplateFile::unreadableDetail(file, reason));
        shown = TemplateFile::Template();
    }
    const int n = shown->rows;
    Globals::prev_cw_Size = n;
    // Only the n × n cells of this template are copied, and Globals::prev_cw_Size is set to n
    // first.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            Globals::preview_filled(i, j) = shown->blocks(i, j);

    // The template's statistics are shown, never put into the crossword's: those stay the crossword's own.
    const TemplateFile::WordStatistics &statistics = shown->statistics;
    tally_text->setText(TemplatePreview::tallyText(Globals::current_template, Globals::count_of_templates));
    grid_size_text->setText(TemplatePreview::gridSizeText(n));
    total_words_text->setText(TemplatePreview::totalWordsText(statistics.total_words));
    down_words_text->setText(TemplatePreview::downWordsText(statistics.down_words));
    across_words_text->setText(TemplatePreview::acrossWordsText(statistics.across_words));
    Listbox_down->setRows(TemplatePreview::lengthRows(statistics.totals_down, n));
    Listbox_across->setRows(TemplatePreview::lengthRows(statistics.totals_across, n));

    // The cell size is set before the refresh so that the repaint uses the new size.
    set_cell_size(n);
    preview_canvas->refresh(true);
}

void TemplateWindow::get_template()
{
    const TemplateCatalogue::Catalogue catalogue =
        TemplateCatalogue::scan(TemplateFile::templatesFolder(), Globals::templates_to_display);
    {
        const QSignalBlocker blocker(template_size_popup);
        template_size_popup->clear();
        for (const TemplateCatalogue::SizeRow &row : catalogue.sizeRows)
            template_size_popup->addItem(row.text, row.tag);
    }
    // The list is sized from every folder item plus the unused slot 0. Only slots 1 to
    // files.size() are filled; the rest stay default.
    Globals::template_files = QList<Globals::FileReference>(catalogue.itemCount + 1);
    for (qsizetype i = 0; i < catalogue.files.size(); ++i)
        Globals::template_files[i + 1] = catalogue.files.at(i);
    prev_push_button->setEnabled(false);
    Globals::count_of_templates = int(catalogue.files.size());
    // Returning here skips show(), so a window that is not yet visible stays hidden, and a visible
    // one keeps its last template.
    if (Globals::count_of_templates == 0) {
        // Nothing to step to or use; the last display stays.
        next_push_button->setEnabled(false);
        PushButton1->setEnabled(false);
        return;
    }
    next_push_button->setEnabled(Globals::count_of_templates > 1);
    PushButton1->setEnabled(true);
    // A new scan always restarts at the first template.
    Globals::current_template = 1;
    load_template();
    show();
    raise();
}

void TemplateWindow::template_size_popup_Change()
{
    const int row = template_size_popup->currentIndex();
    // The index is -1 when the pop-up is empty.
    if (row < 0)
        return;
    // The tag becomes the filter for the rescan.
    Globals::templates_to_display = template_size_popup->itemData(row).toInt();
    // get_template clears and refills the pop-up, which would leave its first row selected. The
    // rows do not depend on the filter, so the same index is reselected with signals blocked.
    get_template();
    {
        const QSignalBlocker blocker(template_size_popup);
        template_size_popup->setCurrentIndex(row);
    }
    paintPreviewCells();
}

void TemplateWindow::prev_push_button_Action()
{
    // Keeps current_template within 1..count_of_templates even if this runs while the button
    // should be disabled.
    if (Globals::current_template <= 1)
        return;
    next_push_button->setEnabled(true);
    --Globals::current_template;
    if (Globals::current_template == 1)
        prev_push_button->setEnabled(false);
    load_template();
}

void TemplateWindow::next_push_button_Action()
{
    // Mirrors the previous-button guard at the upper end. Reaching the last template disables
    // Next.
    if (Globals::current_template >= Globals::count_of_templates)
        return;
    prev_push_button->setEnabled(true);
    ++Globals::current_template;
    if (Globals::current_template == Globals::count_of_templates)
        next_push_button->setEnabled(false);
    load_template();
}

void TemplateWindow::PushButton1_Action()
{
    const QString file = catalogueEntry(Globals::current_template);
    GridWindow *window = GridWindows::get();
    // An empty path means there is no current entry. If loadTheCW fails, the window stays open and
    // the crossword's words are left unchanged.
    if (file.isEmpty() || !window->loadTheCW(file))
        return;
    // The words and clues are reset to one empty text each, then the word arrays are rebuilt for
    // the grid just loaded.
    Globals::the_words = {QString()};
    Globals::the_clues = {QString()};
    window->clear_words_array();
    window->set_word_array();
    // The crossword now differs from any saved document.
    Globals::doc_has_been_saved = false;
    if (AppOperations *application = app_operations())
        application->set_gumdrop(1);
    close();
}

void TemplateWindow::cancel_pushbutton_Action()
{
    close();
}

TemplateWindow *open_template_window()
{
    return templateWindow().open();
}

TemplateWindow *template_window()
{
    // The window is created on first call with the main window as its parent. Event_Open centres
    // it and attaches the stored bounds before the first show.
    return templateWindow().get([] { return new TemplateWindow(OpenWindows::mainWindow()); },
                                [](TemplateWindow *window) {
                                    window->Event_Open();
                                    window->show();
                                });
}

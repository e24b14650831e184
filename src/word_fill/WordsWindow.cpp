/*
 * Shows, in a tool window, the words of the main dictionary or of a chosen theme that fit
 * Globals::search_pattern, and places the word picked from the list. Only one window is kept,
 * through a shared SingleWindow. words_window creates it under the main window, runs Event_Open
 * and then shows it. Event_Open places the window and calls get_themes, which rebuilds the pop-up
 * and then makes a single call to themes_popupmenu_Change; that call loads any chosen theme, sets
 * Globals::use_main_dictionary and refills the list. A pick from the list is stored in
 * Globals::word_to_be_inserted and is placed only after the duplicate check and
 * WordChecks::acceptable pass.
 */
#include "word_fill/WordsWindow.h"

#include "dictionaries/WordListFile.h"
#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "framework/FormControls.h"
#include "framework/FormPopup.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/Prompts.h"
#include "framework/RememberedBounds.h"
#include "framework/ScrolledLabel.h"
#include "framework/SingleWindow.h"
#include "framework/WindowPlacement.h"
#include "model/Globals.h"
#include "storage/XMLPreferences.h"
#include "window_services/GridWindow.h"
#include "window_services/ListBoxSettings.h"
#include "window_services/OpenWindows.h"
#include "window_services/PrefPrompts.h"
#include "word_fill/SearchPattern.h"
#include "word_fill/ThemeFiles.h"
#include "word_fill/WordChecks.h"
#include "word_fill/WordSearch.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString wordsBoundsKey = QStringLiteral("word_window");

// Distances that follow the window's bottom edge.
constexpr int listTop = 126;
// With formHeight 540 these margins are 52 and 40. At a height of 600 and no label growth, the
// list spans 126 to 548 and Close sits at y 560.
constexpr int listBottomMargin = WordsWindow::formHeight - (126 + 362);
constexpr int closeBottomMargin = WordsWindow::formHeight - 500;

// A function-local static, so the holder is created on first use and shared by open_words_window
// and words_window.
SingleWindow<WordsWindow> &wordsWindow()
{
    static SingleWindow<WordsWindow> window;
    return window;
}

} // namespace

WordsWindow::WordsWindow(QWidget *parent) : FloatingWindow(parent)
{
    setWindowTitle(QStringLiteral("Available Words"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The main window stays the active window, so its key-watch timer sees Delete while the list is used.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    CreateControls();
    // The width is fixed at formWidth, so only the height can change, and never below the designed
    // height plus the label's growth.
    setMinimumSize(formWidth, formHeight + m_labelGrowth);
    setMaximumWidth(formWidth);
    resize(formWidth, formHeight + m_labelGrowth);
    words_window_listbox_Open();
}

void WordsWindow::CreateControls()
{
    StaticText1 = ScrolledLabel::create(this, this, "StaticText1Area", "StaticText1", QRect(20, 14, 219, 28));
    QFont labelFont = StaticText1->font();
    labelFont.setPixelSize(11);
    StaticText1->setFont(labelFont);
    StaticText1->setStyleSheet(QStringLiteral("color: black"));
    ScrolledLabel::setText(
        StaticText1,
        QStringLiteral("Showing the words that will fit in that space from the following dictionary"));

    themes_popupmenu = FormControls::create<FormPopup>(this, "themes_popupmenu", QRect(20, 48, 219, 20));
    themes_popupmenu->setAccessibleName(QStringLiteral("Dictionary"));
    // The index change also fires when code sets the index, which is why get_themes blocks it
    // while it rebuilds the rows.
    connect(themes_popupmenu, &QComboBox::currentIndexChanged, this, [this] { themes_popupmenu_Change(); });

    QFont letterFont = font();
    letterFont.setPixelSize(9);
    // Two rows of 13. For example, k = 14 ('O') goes to x = 19 + 17 * 1 = 36 and y = 98.
    for (int k = 0; k < 26; ++k) {
        auto *button = FormControls::create<QPushButton>(this, "BevelButton1",
                                                         QRect(19 + 17 * (k % 13), k < 13 ? 80 : 98, 16, 16),
                                                         QString(QChar(u'A' + k)));
        button->setProperty("index", k);
        button->setAccessibleName(QStringLiteral("Words Beginning with %1").arg(QChar(u'A' + k)));
        button->setFont(letterFont);
        button->setFocusPolicy(Qt::NoFocus);
        // The caption, one capital letter, is what BevelButton1_Action compares against each row's
        // initial.
        connect(button, &QPushButton::clicked, this, [this, button] { BevelButton1_Action(button->text()); });
        BevelButton1[std::size_t(k)] = button;
    }

    words_window_listbox =
        FormControls::create<ARListBox>(this, "words_window_listbox", QRect(20, listTop, 219, 362));
    words_window_listbox->setAccessibleName(QStringLiteral("Words That Fit"));
    words_window_listbox->setHasHeading(false);
    words_window_listbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    words_window_listbox->setFocusPolicy(Qt::ClickFocus);
    words_window_listbox->setDragEnabled(false);
    connect(words_window_listbox, &ARListBox::change, this, [this] { words_window_listbox_Change(); });

    PushButton1 = FormControls::create<QPushButton>(this, "PushButton1", QRect(98, 500, 63, 20),
                                                    QStringLiteral("Close"));
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &WordsWindow::PushButton1_Action);

    helpButton1 = FormControls::create<HelpButton>(this, "helpButton1", QRect(216, 500, 23, 23));
    HelpButtonHandlers::attach(
        helpButton1, [this] { return helpButton1_MouseDown(); },
        [this](int x, int y) { helpButton1_MouseUp(x, y); });
    helpButton1->setAnchor(QStringLiteral("enterWordsAnchor"));

    // The label is read whole at its longest; what stands below it moves down as far.
    m_labelGrowth =
        ScrolledLabel::growToShow(StaticText1, {StaticText1->text(), labelText(Globals::IntegerGrid::upper)});
}

void WordsWindow::words_window_listbox_Open()
{
    ListBoxSettings::Open(*words_window_listbox);
}

void WordsWindow::Event_Open()
{
    // The order matters: bounds are attached before placing, and the pop-up and list are filled
    // last.
    OpenWindows::closeOthers(this);
    // Moves and resizes are stored by Event_Moved and Event_Resized.
    RememberedBounds::attach(this, wordsBoundsKey, RememberedBounds::Tracking::None);
    // With no stored place, beside the grid rather than over it.
    if (!testAttribute(Qt::WA_Moved))
        moveBesideGrid();
    get_themes();
}

QRect WordsWindow::besideGrid(const QRect &canvas, const QSize &size, const QMargins &frame,
                              const QRect &screenArea)
{
    // The window's own rect is placed first, then grown by the frame margins. With a canvas whose
    // left is 300 and a width of 259, the left choice spans 39 to 297, leaving 2 pixels free
    // before the canvas.
    const QRect left =
        QRect(QPoint(canvas.left() - size.width() - 2, canvas.top() + 18), size).marginsAdded(frame);
    const QRect right = QRect(QPoint(canvas.right() + 1 + 2, canvas.top() + 18), size).marginsAdded(frame);
    // With no screen area, the left side is returned without any moving.
    if (screenArea.isEmpty())
        return left.marginsRemoved(frame);
    // The left side is kept when its framed left edge is on the area, or when the right side would
    // also overrun the area's right edge. For example, a canvas left of 100, a width of 259 and a
    // frame of 1 give a left edge of -162, which is off an area starting at 0, so the right side
    // is used if it fits.
    const QRect &side = left.left() >= screenArea.left() || right.right() > screenArea.right() ? left : right;
    return WindowPlacement::inside(side, screenArea).marginsRemoved(frame);
}

void WordsWindow::moveBesideGrid()
{
    auto *grid = dynamic_cast<GridWindow *>(parentWidget());
    // Without a grid window parent or its canvas, the window stays where it is.
    if (!grid || !grid->gridCanvas())
        return;
    const QWidget *main = grid->asWidget();
    const QRect canvas(grid->gridCanvas()->mapToGlobal(QPoint(0, 0)), grid->gridCanvas()->size());
    // Until the window manager has framed this window, its frame is taken to be the main window's.
    const QRect outer = main->frameGeometry();
    const QRect inner = main->geometry();
    // The frame margins are the gaps between the main window's frame and its client rect, one for
    // each side.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    setGeometry(
        besideGrid(canvas, size(), frame, WindowPlacement::screenAreaFor(outer, WindowPlacement::screens())));
}

void WordsWindow::resizeEvent(QResizeEvent *event)
{
    // The layout is done before the bounds are stored, so the stored size is the one the controls
    // were fitted to.
    FloatingWindow::resizeEvent(event);
    layoutForHeight();
    Event_Resized();
}

void WordsWindow::moveEvent(QMoveEvent *event)
{
    FloatingWindow::moveEvent(event);
    Event_Moved();
}

void WordsWindow::Event_Moved()
{
    RememberedBounds::storeBounds(this, wordsBoundsKey);
}

void WordsWindow::Event_Resized()
{
    RememberedBounds::storeBounds(this, wordsBoundsKey);
}

void WordsWindow::layoutForHeight()
{
    // Returns when a resize arrives before the list has been created.
    if (!words_window_listbox)
        return;
    const int top = listTop + m_labelGrowth;
    words_window_listbox->setGeometry(20, top, 219, height() - top - listBottomMargin);
    PushButton1->move(98, height() - closeBottomMargin);
}

QString WordsWindow::labelText(int length)
{
    return QStringLiteral("Showing the available words of ") + QString::number(length) +
           QStringLiteral(" letters, that will fit, from the following dictionary ");
}

QString WordsWindow::duplicateMessage(const QString &word)
{
    return QStringLiteral("The word '") + word + QStringLiteral("' already exists in the crossword");
}

void WordsWindow::fill_with_words()
{
    const QString &text = Globals::use_main_dictionary ? Globals::word_list : Globals::theme_list;
    // find gives the fitting rows together with one flag per initial; a button is enabled only
    // when some row starts with its letter.
    const WordMatches matches = WordSearch::find(text, Globals::search_pattern);
    words_window_listbox->setRows(matches.words);
    words_window_listbox->setScrollPosition(0);
    ScrolledLabel::setText(StaticText1, labelText(SearchPattern::slotLength(Globals::search_pattern)));
    for (std::size_t k = 0; k < BevelButton1.size(); ++k)
        BevelButton1[k]->setEnabled(matches.initials[k]);
}

void WordsWindow::words_window_listbox_Change()
{
    const int row = words_window_listbox->ListIndex();
    // ListIndex is negative when nothing is selected, so an empty word is stored then.
    const QString word = row >= 0 ? words_window_listbox->Cell(row, 0) : QString();
    Globals::word_to_be_inserted = word;
    // A fill empties the selection; that is no pick.
    if (word.isEmpty())
        return;
    // Entry 0 is skipped, and so are empty entries. The comparison ignores case, so "cat" against
    // "CAT" counts as a duplicate, the message is shown and nothing is placed.
    for (qsizetype i = 1; i < Globals::the_words.size(); ++i) {
        const QString &entry = Globals::the_words.at(i);
        if (!entry.isEmpty() && entry.compare(word, Qt::CaseInsensitive) == 0) {
            Prompts::current().message(this, duplicateMessage(word));
            return;
        }
    }
    // Placing happens only after WordChecks accepts the word; a refusal leaves the grid as it is.
    if (!WordChecks::acceptable(this, word))
        return;
    WordChecks::place(this);
}

void WordsWindow::BevelButton1_Action(const QString &caption)
{
    const int rows = words_window_listbox->ListCount();
    // A linear scan that scrolls to the first row whose first character, uppercased, equals the
    // caption. When no row matches, the scroll stays where it is.
    for (int i = 0; i < rows; ++i) {
        if (words_window_listbox->Cell(i, 0).left(1).toUpper() == caption) {
            words_window_listbox->setScrollPosition(i);
            return;
        }
    }
}

void WordsWindow::themes_popupmenu_Change()
{
    const int index = themes_popupmenu->currentIndex();
    // Row 0 is "Main Dictionary", and -1 (an empty pop-up) also means the main list. The theme is
    // read before the flag is set, so fill_with_words reads the new theme_list.
    if (index > 0)
        load_theme_dictionary();
    Globals::use_main_dictionary = index <= 0;
    fill_with_words();
}

void WordsWindow::load_theme_dictionary()
{
    // Pop-up row r belongs to theme_files entry r - 1. An index outside the list gives an empty
    // reference, which clears theme_folder_item and leaves theme_list unchanged.
    const qsizetype entry = themes_popupmenu->currentIndex() - 1;
    const Globals::FileReference file =
        entry >= 0 && entry < theme_files.size() ? theme_files.at(entry) : Globals::FileReference();
    Globals::theme_folder_item = file;
    if (file.isEmpty())
        return;
    QString text;
    if (WordListFile::readText(file, text)) {
        Globals::theme_list = text;
        return;
    }
    // A theme that cannot be read lists nothing, and nothing may be added to it: rewriting it from an
    // empty text would lose its words.
    Globals::theme_list.clear();
    Globals::theme_folder_item.clear();
}

void WordsWindow::get_themes()
{
    const QList<Globals::FileReference> files = ThemeFiles::themeFiles();
    {
        // Blocked so that clear, addItem and setCurrentIndex fire no change partway through the
        // rebuild; a single explicit call follows once the rows and theme_files match.
        const QSignalBlocker blocker(themes_popupmenu);
        themes_popupmenu->clear();
        theme_files = files;
        themes_popupmenu->addItem(QStringLiteral("Main Dictionary"));
        for (const Globals::FileReference &file : files)
            themes_popupmenu->addItem(extract_theme_name(file));
        themes_popupmenu->setCurrentIndex(0);
    }
    themes_popupmenu_Change();
}

WordsWindow *open_words_window()
{
    return wordsWindow().open();
}

WordsWindow *words_window()
{
    // Event_Open runs before show, so the place and the pop-up rows are set before the window
    // first appears.
    return wordsWindow().get([] { return new WordsWindow(OpenWindows::mainWindow()); },
                             [](WordsWindow *window) {
                                 window->Event_Open();
                                 window->show();
                             });
}

void WordsWindow::PushButton1_Action()
{
    close();
}

QString WordsWindow::extract_theme_name(const QString &file) const
{
    // The same rule the rest of the program uses for theme names.
    return ThemeFiles::extract_theme_name(file);
}

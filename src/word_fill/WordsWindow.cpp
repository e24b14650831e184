#include "word_fill/WordsWindow.h"

#include "framework/ARListBox.h"
#include "framework/HelpButton.h"
#include "framework/MacRomanText.h"
#include "framework/Prompts.h"
#include "model/Globals.h"
#include "shell/PrefPrompts.h"
#include "storage/XMLPreferences.h"
#include "word_fill/OpenWindows.h"
#include "word_fill/SearchPattern.h"
#include "word_fill/ThemeFiles.h"
#include "word_fill/WordChecks.h"
#include "word_fill/WordSearch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

const QString boundsKey = QStringLiteral("word_window");

// Distances that follow the window's bottom edge.
constexpr int listTop = 126;
constexpr int listBottomMargin = WordsWindow::formHeight - (126 + 362);
constexpr int closeBottomMargin = WordsWindow::formHeight - 500;

QPointer<WordsWindow> &instance()
{
    static QPointer<WordsWindow> window;
    return window;
}

} // namespace

WordsWindow::WordsWindow(QWidget *parent) : FloatingWindow(parent)
{
    setWindowTitle(QStringLiteral("Available Words"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The main window stays the active window, so its key-watch timer sees Delete while the list is used.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setMinimumSize(formWidth, formHeight);
    setMaximumWidth(formWidth);
    resize(formWidth, formHeight);
    CreateControls();
    words_window_listbox_Open();
}

void WordsWindow::CreateControls()
{
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(20, 14, 219, 28);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont labelFont = StaticText1->font();
    labelFont.setPixelSize(11);
    StaticText1->setFont(labelFont);
    StaticText1->setStyleSheet(QStringLiteral("color: black"));
    StaticText1->setText(
        QStringLiteral("Showing the words that will fit in that space from the following dictionary"));

    themes_popupmenu = new QComboBox(this);
    themes_popupmenu->setObjectName(QStringLiteral("themes_popupmenu"));
    themes_popupmenu->setGeometry(20, 48, 219, 20);
    connect(themes_popupmenu, &QComboBox::currentIndexChanged, this, [this] { themes_popupmenu_Change(); });

    QFont letterFont = font();
    letterFont.setPixelSize(9);
    for (int k = 0; k < 26; ++k) {
        auto *button = new QPushButton(QString(QChar(u'A' + k)), this);
        button->setObjectName(QStringLiteral("BevelButton1"));
        button->setProperty("index", k);
        button->setGeometry(19 + 17 * (k % 13), k < 13 ? 80 : 98, 16, 16);
        button->setFont(letterFont);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, button] { BevelButton1_Action(button->text()); });
        BevelButton1[std::size_t(k)] = button;
    }

    words_window_listbox = new ARListBox(this);
    words_window_listbox->setObjectName(QStringLiteral("words_window_listbox"));
    words_window_listbox->setGeometry(20, listTop, 219, 362);
    words_window_listbox->setHasHeading(false);
    words_window_listbox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    words_window_listbox->setFocusPolicy(Qt::ClickFocus);
    words_window_listbox->setDragEnabled(false);
    connect(words_window_listbox, &ARListBox::change, this, [this] { words_window_listbox_Change(); });

    PushButton1 = new QPushButton(QStringLiteral("Close"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(98, 500, 63, 20);
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &QWidget::close);

    helpButton1 = new HelpButton(this);
    helpButton1->setObjectName(QStringLiteral("helpButton1"));
    helpButton1->move(216, 500);
    helpButton1->setAnchor(QStringLiteral("enterWordsAnchor"));
}

void WordsWindow::words_window_listbox_Open()
{
    words_window_listbox->setGridLinesHorizontal(
        PrefPrompts::value(XMLPreferences::GetPrefInteger(QStringLiteral("listBoxesHaveLines"), 0)));
    words_window_listbox->setBAlternateRows(PrefPrompts::value(
        XMLPreferences::GetPrefBoolean(QStringLiteral("alternateRowsAreColoured"), false)));
}

void WordsWindow::Event_Open()
{
    OpenWindows::closeOthers(this);
    PrefPrompts::show(XMLPreferences::GetPrefWindow(boundsKey, this));
    get_themes();
}

void WordsWindow::Event_Moved()
{
    PrefPrompts::show(XMLPreferences::SetPrefWindow(boundsKey, this));
}

void WordsWindow::Event_Resized()
{
    PrefPrompts::show(XMLPreferences::SetPrefWindow(boundsKey, this));
}

void WordsWindow::moveEvent(QMoveEvent *event)
{
    FloatingWindow::moveEvent(event);
    if (m_opened && !m_closed)
        Event_Moved();
}

void WordsWindow::resizeEvent(QResizeEvent *event)
{
    FloatingWindow::resizeEvent(event);
    layoutForHeight();
    if (m_opened && !m_closed)
        Event_Resized();
}

void WordsWindow::closeEvent(QCloseEvent *event)
{
    FloatingWindow::closeEvent(event);
    if (event->isAccepted())
        m_closed = true;
}

void WordsWindow::layoutForHeight()
{
    if (!words_window_listbox)
        return;
    words_window_listbox->setGeometry(20, listTop, 219, height() - listTop - listBottomMargin);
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
    const WordMatches matches = WordSearch::find(text, Globals::search_pattern);
    words_window_listbox->setRows(matches.words);
    words_window_listbox->setScrollPosition(0);
    StaticText1->setText(labelText(SearchPattern::slotLength(Globals::search_pattern)));
    for (std::size_t k = 0; k < BevelButton1.size(); ++k)
        BevelButton1[k]->setEnabled(matches.initials[k]);
}

void WordsWindow::words_window_listbox_Change()
{
    const int row = words_window_listbox->ListIndex();
    const QString word = row >= 0 ? words_window_listbox->Cell(row, 0) : QString();
    Globals::word_to_be_inserted = word;
    // A fill empties the selection; that is no pick.
    if (word.isEmpty())
        return;
    for (qsizetype i = 1; i < Globals::the_words.size(); ++i) {
        const QString &entry = Globals::the_words.at(i);
        if (!entry.isEmpty() && entry.compare(word, Qt::CaseInsensitive) == 0) {
            Prompts::current().message(this, duplicateMessage(word));
            return;
        }
    }
    if (!WordChecks::acceptable(this, word))
        return;
    WordChecks::place(this);
}

void WordsWindow::BevelButton1_Action(const QString &caption)
{
    const int rows = words_window_listbox->ListCount();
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
    if (index > 0)
        load_theme_dictionary();
    Globals::use_main_dictionary = index <= 0;
    fill_with_words();
}

void WordsWindow::load_theme_dictionary()
{
    const qsizetype entry = themes_popupmenu->currentIndex() - 1;
    const Globals::FileReference file = entry >= 0 && entry < Globals::theme_dictionaries.size()
                                            ? Globals::theme_dictionaries.at(entry)
                                            : Globals::FileReference();
    Globals::theme_folder_item = file;
    if (file.isEmpty())
        return;
    QString text;
    if (MacRomanText::readFile(file, text)) {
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
        const QSignalBlocker blocker(themes_popupmenu);
        themes_popupmenu->clear();
        Globals::theme_dictionaries = QList<Globals::FileReference>(files.size() + 1);
        themes_popupmenu->addItem(QStringLiteral("Main Dictionary"));
        for (qsizetype i = 0; i < files.size(); ++i) {
            Globals::theme_dictionaries[i] = files.at(i);
            themes_popupmenu->addItem(ThemeFiles::extract_theme_name(files.at(i)));
        }
        themes_popupmenu->setCurrentIndex(0);
    }
    themes_popupmenu_Change();
}

WordsWindow *open_words_window()
{
    WordsWindow *window = instance();
    return window && !window->isClosed() ? window : nullptr;
}

WordsWindow *words_window()
{
    if (WordsWindow *open = open_words_window())
        return open;
    auto *window = new WordsWindow(OpenWindows::mainWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    instance() = window;
    window->Event_Open();
    window->show();
    window->m_opened = true;
    return window;
}

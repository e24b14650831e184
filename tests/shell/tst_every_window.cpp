// Every window and page the program opens, reached through its accessor: every fixed text and every
// program-made text at its longest fits its control (wrapped labels measured at their width) and its
// control's panel, a text in a scroll area is whole without scrolling, list headings and rows are read
// without scrolling sideways, and the help button's named handlers open the window's help. A window added
// later is one more table row.
#include "ClueLibraryFiles.h"
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "TestPictures.h"
#include "clue_library/MaintainCluesWindow.h"
#include "clues/CluesWindow.h"
#include "clues/ImportCluesWindow.h"
#include "clues/OnlineDictionaryWindow.h"
#include "dictionaries/MaintainDictionariesWindow.h"
#include "dictionaries/NewThemeWindow.h"
#include "export/ExportWindow.h"
#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "framework/HelpButton.h"
#include "framework/HelpButtonHandlers.h"
#include "framework/HelpViewer.h"
#include "framework/ImageWell.h"
#include "framework/RememberedBounds.h"
#include "framework/ScriptedPrompts.h"
#include "framework/SearchField.h"
#include "framework/SmartColorWell.h"
#include "framework/UpDownArrows.h"
#include "main_window/MainWindow.h"
#include "main_window/PickAlternateTypeWindow.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "platform/ToolbarCustomizationSheet.h"
#include "preferences/PrefsWindow.h"
#include "printing/PrintPreferences.h"
#include "printing/PrintWindow.h"
#include "shell/AboutWindow.h"
#include "shell/HelpRunner.h"
#include "storage/XMLDictionary.h"
#include "storage/XMLPreferences.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateWindow.h"
#include "word_fill/PhraseInputWindow.h"
#include "word_fill/WordInputWindow.h"
#include "word_fill/WordsWindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

namespace {

using Opener = QWidget *(*)();

// A 33 x 33 grid of three-letter words: the most words, so the longest tallies.
QStringList threeLetterGrid()
{
    QStringList rows;
    for (int r = 0; r < 33; ++r) {
        QString row;
        for (int c = 0; c < 33; ++c)
            row += (r % 4 == 3 || c % 4 == 3) ? QLatin1Char('#') : QLatin1Char('.');
        rows << row;
    }
    return rows;
}

QWidget *fillPageWith(const QStringList &rows)
{
    MainWindow *window = main_window();
    window->TabPanel1->setCurrentIndex(1);
    MainWindowFixture::loadFillPage(rows);
    return window;
}

QWidget *designPage()
{
    MainWindowFixture::newCrossword();
    return main_window();
}

QWidget *fillPageWhite33()
{
    return fillPageWith(GridPicture::uniform(33, '.'));
}

QWidget *fillPageThreeLetters33()
{
    return fillPageWith(threeLetterGrid());
}

QWidget *selectSlot(Qt::KeyboardModifiers modifiers)
{
    fillPageWith(GridPicture::threeLetterCorners());
    MainWindowFixture::clickCell(1, 1, modifiers);
    return nullptr;
}

QWidget *wordsWindow()
{
    selectSlot(Qt::NoModifier);
    return words_window();
}

QWidget *wordInput()
{
    selectSlot(Qt::AltModifier | Qt::ShiftModifier);
    return word_input_window();
}

QWidget *phraseInput()
{
    selectSlot(Qt::AltModifier);
    return phrase_input_window();
}

QWidget *patterns()
{
    return pick_alternate_type_window();
}

QWidget *clues()
{
    MainWindowFixture::setClueLists({"cat", "dog", "emu"}, {"", "", ""});
    return clues_window();
}

QWidget *importClues()
{
    clues()->show();
    return import_clues_window();
}

QWidget *onlineDictionary()
{
    clues()->show();
    return online_dictionary_window();
}

QWidget *about()
{
    return about_window();
}

QWidget *help()
{
    return HelpViewer::instance();
}

QWidget *preferencesTab(int tab)
{
    PrefsWindow *window = prefs_window();
    window->TabPanel1->setCurrentIndex(tab);
    return window;
}

QWidget *preferencesAppearance()
{
    return preferencesTab(0);
}

QWidget *preferencesGrid()
{
    return preferencesTab(1);
}

QWidget *preferencesOpenRecent()
{
    return preferencesTab(2);
}

// The default grid size stepped up to the largest, "33 x 33".
QWidget *preferencesGridLargest()
{
    auto *window = qobject_cast<PrefsWindow *>(preferencesGrid());
    for (int step = 0; step < 20; ++step)
        window->set_size_grid_arrows_Up();
    return window;
}

QWidget *exportVector()
{
    MainWindowFixture::fillCrossword(GridPicture::threeLetterCorners());
    return export_window();
}

QWidget *exportBitmap()
{
    ExportWindow *window = qobject_cast<ExportWindow *>(exportVector());
    window->export_as_pixel_rb->click();
    return window;
}

QWidget *printingDetails()
{
    MainWindowFixture::fillCrossword(GridPicture::threeLetterCorners());
    return print_window();
}

// The browser through its button, showing a 33 x 33 template with a word of every length: the longest
// statistics texts and word-length lists.
// The grid at the largest size the page allows.
QWidget *printingDetailsLargestGrid()
{
    auto *window = qobject_cast<PrintWindow *>(printingDetails());
    window->BevelButton5->click();
    return window;
}

QWidget *templates()
{
    MainWindowFixture::newCrossword();
    const int size = Globals::BlockGrid::upper - 1;
    Globals::BlockGrid blocks;
    TemplateFile::WordStatistics statistics;
    for (int length = 1; length <= size; ++length)
        statistics.totals_down[std::size_t(length)] = statistics.totals_across[std::size_t(length)] =
            100 + length;
    statistics.down_words = statistics.across_words = 1000;
    statistics.total_words = 2000;
    const QString folder = TestFiles::supportFolder() + QStringLiteral("/templates");
    if (!QDir().mkpath(folder) || !XMLDictionary::SaveXML(TemplateFile::build(size, blocks, statistics),
                                                          folder + QStringLiteral("/3331122025235959.tvt"),
                                                          true, BoundedFile::templateFile))
        return nullptr;
    main_window()->display_templates_pushbutton->click();
    return open_template_window();
}

QWidget *dictionaryMaintenance()
{
    return maintain_dictionaries_window();
}

// The count of theme words missing from the main dictionary at five digits.
QWidget *dictionaryMismatches()
{
    MaintainDictionariesWindow *window = maintain_dictionaries_window();
    window->mismatch_count = 99999;
    window->update_mismatch();
    return window;
}

QWidget *newTheme()
{
    dictionaryMaintenance()->show();
    return new_theme_window();
}

QWidget *cluesMaintenance()
{
    if (!ClueLibraryFiles::writeLibrary(
            {{{"owl", "Hooter"}, {"cat", "Feline"}}, {{"owl", "Night bird"}}, {}, {}}))
        return nullptr;
    return maintain_clues_window();
}

// A word of the longest length clicked in the list: its clues shown under its name.
QWidget *cluesMaintenanceWordShown()
{
    const QString longest = QStringLiteral("counterrevolutionarinessesmwmwmwm");
    if (!ClueLibraryFiles::writeLibrary({{{longest, "Hooter"}}, {{longest, "Night bird"}}, {}, {}}))
        return nullptr;
    MaintainCluesWindow *window = maintain_clues_window();
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    ARListBox *list = window->word_list_box;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    return window->word_text_field->text() == longest ? window : nullptr;
}

QWidget *customizeToolbar()
{
    MainWindow *window = main_window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    window->_ViewCustomizeToolbar_Action();
    return window->findChild<ToolbarCustomizationSheet *>();
}

QString plain(const QString &caption)
{
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

// The text a control shows, null for a control that shows none.
QString shownText(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text().isEmpty() ? QString() : label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text().isEmpty() ? QString() : plain(button->text());
    if (auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title().isEmpty() ? QString() : plain(group->title());
    if (auto *area = qobject_cast<const QTextEdit *>(control))
        return area->toPlainText().isEmpty() ? QString() : area->toPlainText();
    if (auto *list = qobject_cast<const ARListBox *>(control))
        return list->objectName();
    return QString();
}

// The text of a scroll area, which may be larger than the area's view of it.
bool scrolledContent(const QWidget *control)
{
    const QWidget *viewport = control->parentWidget();
    const auto *area = viewport ? qobject_cast<const QScrollArea *>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == control;
}

// The inside of a sibling tab panel or group box that the control starts on, in the parent's
// coordinates; null when it starts on none.
QRect overlaidPanel(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return QRect();
    for (const QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (sibling == control || !sibling->isVisible() || !sibling->geometry().contains(control->pos()))
            continue;
        if (auto *tabs = qobject_cast<const QTabWidget *>(sibling); tabs && tabs->currentWidget())
            return QRect(tabs->currentWidget()->mapTo(parent, QPoint(0, 0)), tabs->currentWidget()->size());
        if (auto *group = qobject_cast<const QGroupBox *>(sibling))
            return group->contentsRect().translated(group->pos());
    }
    return QRect();
}

// Each text that does not fit, as "control: text (needs w x h, has w x h)".
QStringList overflowing(QWidget *window)
{
    QStringList found;
    const auto report = [&found](const QWidget *control, const QString &text, QSize needs, QSize has) {
        found << QStringLiteral("%1: \"%2\" (needs %3 x %4, has %5 x %6)")
                     .arg(control->objectName(), text)
                     .arg(needs.width())
                     .arg(needs.height())
                     .arg(has.width())
                     .arg(has.height());
    };
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(window))
            continue;
        const QFontMetrics metrics(control->font());
        if (const QString text = shownText(control); !text.isNull()) {
            // A control that reaches past its panel is cut by the panel's edge.
            const QWidget *panel = control->parentWidget();
            if (panel && !scrolledContent(control) && !panel->rect().contains(control->geometry()))
                report(control, text.left(40) + QStringLiteral(" (past its panel)"),
                       control->geometry().size(), panel->size());
            // One laid over a sibling panel (a tab page or a group's frame) is crossed by its edge.
            if (const QRect over = overlaidPanel(control);
                !over.isNull() && !over.contains(control->geometry()))
                report(control, text.left(40) + QStringLiteral(" (crosses a panel's edge)"),
                       control->geometry().size(), over.size());
        }
        if (auto *scroller = qobject_cast<QScrollArea *>(control)) {
            // A text that scrolls in place is whole where the window has the room, and shows at least
            // two whole lines where it has not.
            auto *label = qobject_cast<QLabel *>(scroller->widget());
            if (!label || label->text().isEmpty())
                continue;
            const int width = scroller->width() - 2 * scroller->frameWidth();
            const int has = scroller->viewport()->height();
            const int needs = label->heightForWidth(width);
            const int twoLines = 2 * QFontMetrics(label->font()).lineSpacing();
            if (needs > has || has < twoLines)
                report(scroller, label->text().left(40), QSize(width, qMax(needs, twoLines)),
                       scroller->viewport()->size());
        } else if (auto *label = qobject_cast<QLabel *>(control)) {
            if (label->text().isEmpty() || Qt::mightBeRichText(label->text()))
                continue;
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                              -label->margin(), -label->margin());
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            QSize needs = metrics.boundingRect(QRect(0, 0, room.width(), 10000), flags, label->text()).size();
            // One line needs the height of its letters, not the font's full line.
            if (!label->wordWrap() && !label->text().contains(QLatin1Char('\n')))
                needs.setHeight(metrics.tightBoundingRect(label->text()).height());
            if (needs.width() > room.width() || needs.height() > room.height())
                report(label, label->text(), needs, room.size());
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            const QString text = plain(button->text());
            if (text.isEmpty())
                continue;
            int extra = 0;
            if (qobject_cast<QCheckBox *>(button))
                extra = button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                        button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
            else if (qobject_cast<QRadioButton *>(button))
                extra = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                        button->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
            else if (qobject_cast<QPushButton *>(button))
                extra = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            const QSize needs(metrics.horizontalAdvance(text) + extra, metrics.height());
            if (needs.width() > button->width())
                report(button, text, needs, button->size());
        } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
            const QSize needs(metrics.horizontalAdvance(plain(group->title())) + 16, metrics.height());
            if (needs.width() > group->width())
                report(group, group->title(), needs, group->size());
        } else if (auto *box = qobject_cast<QComboBox *>(control)) {
            // The chosen row, or what the box names in place of one, is whole in the box's field.
            const QString text = box->currentIndex() >= 0 ? box->currentText() : box->placeholderText();
            if (text.isEmpty())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(box);
            const QRect field =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            const QSize needs(box->fontMetrics().horizontalAdvance(text), box->fontMetrics().height());
            if (needs.width() > field.width())
                report(box, text, needs, field.size());
        } else if (auto *field = qobject_cast<QLineEdit *>(control)) {
            // A field's text, or its hint while empty, is whole between its frame and its icons.
            const QString text = field->text().isEmpty() ? field->placeholderText() : field->text();
            if (text.isEmpty())
                continue;
            QStyleOptionFrame option;
            option.initFrom(field);
            option.lineWidth = field->hasFrame()
                                   ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
                                   : 0;
            QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
            room = room.marginsRemoved(field->textMargins());
            for (const QWidget *icon : field->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (!icon->isVisibleTo(field))
                    continue;
                if (icon->geometry().center().x() < field->width() / 2)
                    room.setLeft(qMax(room.left(), icon->geometry().right() + 1));
                else
                    room.setRight(qMin(room.right(), icon->geometry().left() - 1));
            }
            // The field keeps a small margin on either side of its text.
            const QSize needs(field->fontMetrics().horizontalAdvance(text) + 4,
                              field->fontMetrics().height());
            if (needs.width() > room.width())
                report(field, text, needs, room.size());
        } else if (auto *bar = qobject_cast<QTabBar *>(control)) {
            // Every tab is whole within the bar, its caption within the tab.
            for (int tab = 0; tab < bar->count(); ++tab) {
                const QString text = plain(bar->tabText(tab));
                const QSize needs(bar->fontMetrics().horizontalAdvance(text), bar->fontMetrics().height());
                const QRect place = bar->tabRect(tab);
                if (!bar->rect().contains(place) || needs.width() > place.width())
                    report(bar, text, needs, place.size());
            }
        } else if (auto *area = qobject_cast<QTextEdit *>(control)) {
            // Texts the program writes (read-only areas); a text that is longer must be scrollable.
            if (!area->isReadOnly() && area->isEnabled())
                continue;
            QTextDocument *document = area->document();
            document->setTextWidth(area->viewport()->width());
            const QSize needs = document->size().toSize();
            const bool scrolls =
                area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && area->isEnabled();
            if (needs.height() > area->viewport()->height() && !scrolls)
                report(area, document->toPlainText().left(40), needs, area->viewport()->size());
        } else if (auto *list = qobject_cast<ARListBox *>(control)) {
            // The word lists hold the user's words and clues, which may be of any length; the maintenance
            // windows show a chosen word whole in its own field.
            static const QStringList userContent{
                "words_window_listbox", "clue_listbox",       "Listbox1",
                "word_list_box",        "dictionary_listbox", "theme_list_box"};
            // A heading or a row is read without scrolling the list sideways.
            const auto visibleWidth = [list](int column) {
                const int left = list->columnViewportPosition(column);
                return qMin(left + list->columnWidth(column), list->viewport()->width()) - qMax(left, 0);
            };
            if (list->HasHeading()) {
                QHeaderView *header = list->horizontalHeader();
                const int margins =
                    2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                for (int column = 0; column < list->ColumnCount(); ++column) {
                    const QString text = list->Heading(column);
                    const int needs = header->fontMetrics().horizontalAdvance(text) + margins;
                    const int has = visibleWidth(column);
                    if (needs > has)
                        report(list, text, QSize(needs, header->height()), QSize(has, header->height()));
                }
            }
            if (userContent.contains(list->objectName()))
                continue;
            const QFontMetrics cellMetrics(list->font());
            for (int row = 0; row < list->ListCount(); ++row)
                for (int column = 0; column < list->ColumnCount(); ++column) {
                    const QString text = list->Cell(row, column);
                    const int has = visibleWidth(column) - 6;
                    const int needs = cellMetrics.horizontalAdvance(text);
                    if (needs > has)
                        report(list, text, QSize(needs, cellMetrics.height()),
                               QSize(has, list->rowHeight(row)));
                }
        }
    }
    return found;
}

// ---- What a screen reader reads -----------------------------------------------------------------------

// The roles Qt gives the controls that take input.
bool inputRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropGrid:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::ScrollBar:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTabList:
    case QAccessible::HotkeyField:
    case QAccessible::ColorChooser:
        return true;
    default:
        return false;
    }
}

// A part that a screen reader reaches through the control it belongs to: the viewport of a list or a
// scroll area and the frames of their scroll bars, with those bars; a table's headings; the field of a
// pop-up or a spin box.
bool partOfAControl(const QWidget *widget)
{
    if (widget->objectName() == QLatin1String("qt_scrollarea_viewport"))
        return true;
    for (const QWidget *up = widget; up; up = up->parentWidget())
        if (up->objectName() == QLatin1String("qt_scrollarea_hcontainer") ||
            up->objectName() == QLatin1String("qt_scrollarea_vcontainer"))
            return true;
    const QWidget *parent = widget->parentWidget();
    return qobject_cast<const QHeaderView *>(widget) || qobject_cast<const QComboBox *>(parent) ||
           qobject_cast<const QAbstractSpinBox *>(parent);
}

// Whether the control takes input. By what a screen reader is told of it: a role Qt gives the controls
// that take input (a button of any kind, check box, radio button, pop-up, text field, spin box, slider,
// scroll bar, list, table, tree, tab bar, colour chooser) or the state of taking the keyboard focus. By
// its kind for the program's own controls that take clicks but not the focus: the up-down arrows, the
// image and colour wells, the help button and a canvas that answers the mouse. A read-only text that
// takes no focus is read, not used; a control whose focus goes to another is that other's frame; one
// that a screen reader is told is not shown it does not find.
bool takesInput(QWidget *control, QAccessibleInterface *read)
{
    const QAccessible::State state = read->state();
    if ((state.readOnly && !state.focusable) || control->focusProxy() || state.invisible)
        return false;
    if (inputRole(read->role()) || state.focusable)
        return true;
    if (auto *canvas = qobject_cast<Canvas *>(control))
        return canvas->takesClicks();
    return qobject_cast<UpDownArrows *>(control) || qobject_cast<ImageWell *>(control) ||
           qobject_cast<SmartColorWell *>(control) || qobject_cast<HelpButton *>(control);
}

struct ReadControl
{
    QWidget *control;
    QString name; // what a screen reader reads as its name
    QString path; // the name with those of the controls it is part of ("Find a Word / Clear (Find a Word)")
};

QString described(const ReadControl &read)
{
    return QStringLiteral("%1 (%2, \"%3\")")
        .arg(read.control->objectName(), QString::fromLatin1(read.control->metaObject()->className()),
             read.path);
}

// The controls of the window that take input and are shown, as a screen reader finds them.
QList<ReadControl> inputControls(QWidget *window)
{
    QList<ReadControl> found;
    const auto reads = [](QWidget *control) -> QAccessibleInterface * {
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(control);
        return read && takesInput(control, read) ? read : nullptr;
    };
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(window) || control->isWindow() || partOfAControl(control))
            continue;
        QAccessibleInterface *read = reads(control);
        if (!read)
            continue;
        const QString name = read->text(QAccessible::Name);
        // A part of another control (a search field's buttons) is read within it.
        QString path = name;
        for (QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
            if (QAccessibleInterface *whole = reads(up))
                path = whole->text(QAccessible::Name) + QStringLiteral(" / ") + path;
        found.append({control, name, path});
    }
    return found;
}

// Each control without a name, and each name that two controls share. A screen reader finds a control
// by its name alone, wherever it lies: a canvas over a button or the buttons of two search fields that
// share a name are found twice.
QStringList unnamedOrAlike(QWidget *window)
{
    const QList<ReadControl> controls = inputControls(window);
    const auto key = [](const QString &name) { return name.simplified().toCaseFolded(); };
    QStringList faults;
    QSet<qsizetype> counted;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const ReadControl &one = controls.at(i);
        if (one.name.simplified().isEmpty()) {
            faults << QStringLiteral("no name: %1").arg(described(one));
            continue;
        }
        if (counted.contains(i))
            continue;
        QStringList alike{described(one)};
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const ReadControl &other = controls.at(j);
            if (key(other.name) != key(one.name))
                continue;
            counted.insert(j);
            alike << described(other);
        }
        if (alike.size() > 1)
            faults << QStringLiteral("one name: %1").arg(alike.join(QStringLiteral(", ")));
    }
    return faults;
}

// A page larger than the preview: the preview's scroll bars show.
QWidget *printingDetailsScrolled()
{
    Globals::pageSetup = QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape,
                                     QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    return printingDetails();
}

// Both search fields holding a text: their cancel buttons show.
QWidget *dictionaryMaintenanceSearching()
{
    MaintainDictionariesWindow *window = maintain_dictionaries_window();
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    for (SearchField *field : {window->dict_search_field, window->theme_search_field})
        field->setText(QStringLiteral("a"));
    return window;
}

QWidget *cluesMaintenanceSearching()
{
    auto *window = qobject_cast<MaintainCluesWindow *>(cluesMaintenanceWordShown());
    if (!window)
        return nullptr;
    QTest::keyClicks(window->Canvas12, QStringLiteral("c"));
    return window->Canvas12->text() == QLatin1String("c") ? window : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestEveryWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void textsFit_data();
    void textsFit();
    void helpButtonHandlers_data();
    void helpButtonHandlers();
    void helpButtonClicks_data();
    void helpButtonClicks();
    void boundsStoredByTheWindowsHandlers_data();
    void boundsStoredByTheWindowsHandlers();
    void fontPopupsSpellTheFontAlike_data();
    void fontPopupsSpellTheFontAlike();
    void fontPopupsNamedByTheirLabel_data();
    void fontPopupsNamedByTheirLabel();
    void fontPopupsReadTheChosenFont_data();
    void fontPopupsReadTheChosenFont();
    void controlsNamedApart_data();
    void controlsNamedApart();

private:
    QWidget *open(Opener opener);
};

void TestEveryWindow::initTestCase()
{
    QVERIFY(MainWindowFixture::startApp());
}

void TestEveryWindow::cleanupTestCase()
{
    ScriptedPrompts::install();
    QVERIFY(MainWindowFixture::closeAll());
    Prompts::install(nullptr);
}

void TestEveryWindow::init()
{
    ScriptedPrompts::install();
}

void TestEveryWindow::cleanup()
{
    close_print_window();
    Globals::pageSetup.reset();
    HelpViewer::instance()->hide();
    MainWindowFixture::closeOtherWindows();
    HelpButton::setRunner(nullptr);
}

QWidget *TestEveryWindow::open(Opener opener)
{
    QWidget *window = opener();
    if (!window)
        return nullptr;
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void TestEveryWindow::textsFit_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::newRow("main window, design page") << Opener(designPage);
    QTest::newRow("main window, fill page, 33 x 33 open grid") << Opener(fillPageWhite33);
    QTest::newRow("main window, fill page, 33 x 33 three-letter words") << Opener(fillPageThreeLetters33);
    QTest::newRow("Available Words") << Opener(wordsWindow);
    QTest::newRow("Input a Word") << Opener(wordInput);
    QTest::newRow("Input a Phrase") << Opener(phraseInput);
    QTest::newRow("Predefined Patterns") << Opener(patterns);
    QTest::newRow("Clues") << Opener(clues);
    QTest::newRow("Import Clues") << Opener(importClues);
    QTest::newRow("Online Dictionary") << Opener(onlineDictionary);
    QTest::newRow("About") << Opener(about);
    QTest::newRow("Help") << Opener(help);
    QTest::newRow("Preferences, Appearance") << Opener(preferencesAppearance);
    QTest::newRow("Preferences, Grid") << Opener(preferencesGrid);
    QTest::newRow("Preferences, Open Recent") << Opener(preferencesOpenRecent);
    QTest::newRow("Preferences, Grid, 33 x 33") << Opener(preferencesGridLargest);
    QTest::newRow("Export the Grid, vector picture") << Opener(exportVector);
    QTest::newRow("Export the Grid, bitmap") << Opener(exportBitmap);
    QTest::newRow("Printing Details") << Opener(printingDetails);
    QTest::newRow("Printing Details, largest grid") << Opener(printingDetailsLargestGrid);
    QTest::newRow("Templates") << Opener(templates);
    QTest::newRow("Dictionary Maintenance") << Opener(dictionaryMaintenance);
    QTest::newRow("New Theme") << Opener(newTheme);
    QTest::newRow("Dictionary Maintenance, theme words missing") << Opener(dictionaryMismatches);
    QTest::newRow("Clues Maintenance") << Opener(cluesMaintenance);
    QTest::newRow("Clues Maintenance, a word shown") << Opener(cluesMaintenanceWordShown);
    QTest::newRow("Customize toolbar") << Opener(customizeToolbar);
}

void TestEveryWindow::textsFit()
{
    QFETCH(Opener, opener);
    QWidget *window = open(opener);
    QVERIFY(window);
    // Pictures to look at (see TestPictures).
    QVERIFY(TestPictures::save(window, QString::fromLatin1(QTest::currentDataTag())));
    const QStringList found = overflowing(window);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TestEveryWindow::helpButtonHandlers_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("main window, design page") << Opener(designPage) << "designGridAnchor";
    QTest::newRow("main window, fill page") << Opener(fillPageWhite33) << "enterWordsAnchor";
    QTest::newRow("Available Words") << Opener(wordsWindow) << "enterWordsAnchor";
    QTest::newRow("Input a Word") << Opener(wordInput) << "typeAWordAnchor";
    QTest::newRow("Input a Phrase") << Opener(phraseInput) << "typeAPhraseAnchor";
    QTest::newRow("Predefined Patterns") << Opener(patterns) << "predefinedPatternAnchor";
    QTest::newRow("Clues") << Opener(clues) << "attachCluesAnchor";
    QTest::newRow("Import Clues") << Opener(importClues) << "importingAClueAnchor";
    QTest::newRow("Online Dictionary") << Opener(onlineDictionary) << "importingFromTheNetAnchor";
}

template <typename Window> bool pressAndRelease(QWidget *window, int x, int y)
{
    auto *typed = qobject_cast<Window *>(window);
    if (!typed)
        return false;
    const bool tracking = typed->helpButton1_MouseDown();
    const bool shownPressed = typed->helpButton1->isPressed();
    typed->helpButton1_MouseUp(x, y);
    return tracking && shownPressed && !typed->helpButton1->isPressed();
}

void TestEveryWindow::helpButtonHandlers()
{
    QFETCH(Opener, opener);
    QFETCH(QString, anchor);
    QWidget *window = open(opener);
    QVERIFY(window);
    QStringList opened;
    HelpButton::setRunner([&opened](const QString &shown) { opened << shown; });
    for (const QPoint &at : {QPoint(30, 5), QPoint(23, 23)}) {
        const bool handled = pressAndRelease<MainWindow>(window, at.x(), at.y()) ||
                             pressAndRelease<WordsWindow>(window, at.x(), at.y()) ||
                             pressAndRelease<WordInputWindow>(window, at.x(), at.y()) ||
                             pressAndRelease<PhraseInputWindow>(window, at.x(), at.y()) ||
                             pressAndRelease<PickAlternateTypeWindow>(window, at.x(), at.y()) ||
                             pressAndRelease<CluesWindow>(window, at.x(), at.y()) ||
                             pressAndRelease<ImportCluesWindow>(window, at.x(), at.y()) ||
                             pressAndRelease<OnlineDictionaryWindow>(window, at.x(), at.y());
        QVERIFY(handled);
    }
    // Released outside the button nothing opens; inside, the window's page.
    QCOMPARE(opened, QStringList{anchor});
}

void TestEveryWindow::helpButtonClicks_data()
{
    helpButtonHandlers_data();
    QTest::newRow("Dictionary Maintenance")
        << Opener(dictionaryMaintenance) << "maintainingDictionariesAnchor";
    QTest::newRow("New Theme") << Opener(newTheme) << "creatingANewDictionaryAnchor";
    QTest::newRow("Print") << Opener(printingDetails) << "printingAnchor";
    QTest::newRow("Templates") << Opener(templates) << "templatesAnchor";
    QTest::newRow("Export") << Opener(exportVector) << "exportAnchor";
    QTest::newRow("Preferences") << Opener(preferencesAppearance) << "preferencesAnchor";
    QTest::newRow("Clues Maintenance") << Opener(cluesMaintenance) << "maintainingCluesAnchor";
}

// The button's real presses and releases reach the window's helpButton1_MouseDown and
// helpButton1_MouseUp, and a release inside opens the window's page in the help viewer.
void TestEveryWindow::helpButtonClicks()
{
    QFETCH(Opener, opener);
    QFETCH(QString, anchor);
    QTemporaryDir resources;
    QVERIFY(resources.isValid());
    QVERIFY(TestFiles::writeFile(resources.filePath(QStringLiteral("Crossword Help/") + anchor + ".htm"),
                                 "<html><body><a name=\"" + anchor.toUtf8() + "\"></a><p>" + anchor.toUtf8() +
                                     "</p></body></html>"));
    QVERIFY(HelpRunner::RegisterAppleHelp(resources.path()));
    HelpViewer *viewer = HelpViewer::instance();
    viewer->hide();

    QWidget *window = open(opener);
    QVERIFY(window);
    auto *button = window->findChild<HelpButton *>(QStringLiteral("helpButton1"));
    QVERIFY(button);
    auto *handlers = button->findChild<HelpButtonHandlers *>();
    QVERIFY(handlers);
    QSignalSpy downs(handlers, &HelpButtonHandlers::mouseDownCalled);
    QSignalSpy ups(handlers, &HelpButtonHandlers::mouseUpCalled);

    // Released outside: the handlers run, the button lets go, nothing opens.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(downs.size(), 1);
    QVERIFY(button->isPressed());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(30, 5));
    QCOMPARE(ups.size(), 1);
    QCOMPARE(ups.at(0), (QVariantList{30, 5}));
    QVERIFY(!button->isPressed());
    QVERIFY(!viewer->isVisible());

    // A click: the page opens at the window's anchor.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(11, 11));
    QCOMPARE(downs.size(), 2);
    QCOMPARE(ups.size(), 2);
    QCOMPARE(ups.at(1), (QVariantList{11, 11}));
    QVERIFY(!button->isPressed());
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->browser()->source().fragment(), anchor);

    // The right button is no press of the help button.
    viewer->hide();
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(11, 11));
    QCOMPARE(downs.size(), 2);
    QCOMPARE(ups.size(), 2);
    QVERIFY(!viewer->isVisible());
}

void TestEveryWindow::boundsStoredByTheWindowsHandlers_data()
{
    QTest::addColumn<Opener>("opener");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<bool>("resizeHandler"); // its own Event_Resized stores the bounds
    QTest::newRow("Predefined Patterns") << Opener(patterns) << "pickAlternateWindow" << false << false;
    QTest::newRow("Available Words") << Opener(wordsWindow) << "word_window" << true << true;
    QTest::newRow("Input a Word") << Opener(wordInput) << "word_input_window" << false << false;
    QTest::newRow("Input a Phrase") << Opener(phraseInput) << "phrase_input_window" << false << false;
    QTest::newRow("Clues") << Opener(clues) << "clueswindow" << true << true;
    QTest::newRow("Dictionary Maintenance")
        << Opener(dictionaryMaintenance) << "maintain_dictionaries_window" << true << false;
    QTest::newRow("Templates") << Opener(templates) << "templateWindow" << false << false;
    QTest::newRow("Preferences") << Opener(preferencesAppearance) << "preferencewindow" << false << false;
}

// A move (and a resize of a window the user may resize) reaches the window's Event_Moved (and
// Event_Resized), which store its bounds under its key.
void TestEveryWindow::boundsStoredByTheWindowsHandlers()
{
    QFETCH(Opener, opener);
    QFETCH(QString, key);
    QFETCH(bool, resizable);
    QFETCH(bool, resizeHandler);
    QWidget *window = open(opener);
    QVERIFY(window);
    const auto stored = [&key] {
        const std::optional<WindowBounds> bounds = XMLPreferences::GetPrefWindow(key).value;
        return bounds ? QRect(bounds->x, bounds->y, bounds->width, bounds->height) : QRect();
    };
    // The window's own handlers store the bounds: the window kit's helper tracks no moves, nor resizes
    // where the window has a resize handler.
    const QList<RememberedBounds *> helpers = window->findChildren<RememberedBounds *>();
    QCOMPARE(helpers.size(), 1);
    const RememberedBounds::Tracking tracking = helpers.first()->tracking();
    QVERIFY(tracking == RememberedBounds::Tracking::None ||
            (tracking == RememberedBounds::Tracking::ResizesOnly && !resizeHandler));
    XMLPreferences::prefs->remove(key);
    const QPoint moved = window->pos() + QPoint(37, 23);
    window->move(moved);
    QTRY_COMPARE(window->pos(), moved);
    QTRY_COMPARE(stored(), window->geometry());
    if (!resizable)
        return;
    XMLPreferences::prefs->remove(key);
    const QSize grown = window->size() + QSize(0, 31);
    window->resize(grown);
    QTRY_COMPARE(window->size(), grown);
    QTRY_COMPARE(stored(), window->geometry());
}

namespace {

QComboBox *prefsFontPopup()
{
    Globals::grid_font = QStringLiteral("helvetica");
    return qobject_cast<PrefsWindow *>(preferencesGrid())->PopupMenu1;
}

QComboBox *exportFontPopup()
{
    if (!XMLPreferences::SetPrefString(ExportWindow::fontKey, QStringLiteral("helvetica")).ok())
        return nullptr;
    return qobject_cast<ExportWindow *>(exportVector())->export_initial_letter_font_pu;
}

QComboBox *printFontPopup(print_preferences::Setting setting, QComboBox *PrintWindow::*popup)
{
    if (!XMLPreferences::SetPrefString(print_preferences::key(setting), QStringLiteral("helvetica")).ok())
        return nullptr;
    return qobject_cast<PrintWindow *>(printingDetails())->*popup;
}

QComboBox *printTitleFontPopup()
{
    return printFontPopup(print_preferences::Setting::TitleFont, &PrintWindow::title_fontPopup);
}

QComboBox *printNumbersFontPopup()
{
    return printFontPopup(print_preferences::Setting::NumbersFont, &PrintWindow::numbers_font_popup);
}

QComboBox *printLettersFontPopup()
{
    return printFontPopup(print_preferences::Setting::InitialLetterFont, &PrintWindow::initial_letter_popup);
}

QComboBox *printCluesFontPopup()
{
    return printFontPopup(print_preferences::Setting::CluesFont, &PrintWindow::clues_font_popup);
}

using PopupOpener = QComboBox *(*)();

// The pop-up with its window shown; null when either fails.
QComboBox *shown(PopupOpener opener)
{
    QComboBox *popup = opener();
    if (!popup)
        return nullptr;
    popup->window()->show();
    return QTest::qWaitForWindowExposed(popup->window()) ? popup : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(PopupOpener)

void TestEveryWindow::fontPopupsSpellTheFontAlike_data()
{
    QTest::addColumn<PopupOpener>("opener");
    QTest::newRow("Preferences") << PopupOpener(prefsFontPopup);
    QTest::newRow("Export the Grid") << PopupOpener(exportFontPopup);
    QTest::newRow("Printing Details, title") << PopupOpener(printTitleFontPopup);
    QTest::newRow("Printing Details, numbers") << PopupOpener(printNumbersFontPopup);
    QTest::newRow("Printing Details, solution letters") << PopupOpener(printLettersFontPopup);
    QTest::newRow("Printing Details, clues") << PopupOpener(printCluesFontPopup);
}

// A font stored as "helvetica", which is not installed, is named as the desktop spells it in every
// window, with the family drawn in its place; a screen reader reads that as the pop-up's value.
void TestEveryWindow::fontPopupsSpellTheFontAlike()
{
    QFETCH(PopupOpener, opener);
    QComboBox *popup = shown(opener);
    QVERIFY(popup);
    QCOMPARE(popup->currentIndex(), -1);
    QCOMPARE(popup->placeholderText(), QStringLiteral("Helvetica (Nimbus Sans)"));
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(popup);
    QVERIFY(read);
    QCOMPARE(read->text(QAccessible::Value), QStringLiteral("Helvetica (Nimbus Sans)"));
}

void TestEveryWindow::fontPopupsNamedByTheirLabel_data()
{
    QTest::addColumn<PopupOpener>("opener");
    QTest::addColumn<QString>("name");
    // The labels a screen reader can follow: a label of its own, the title of the box around it.
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("Preferences") << PopupOpener(prefsFontPopup) << "Crossword Font"
                                 << QStringList{"Crossword Font"};
    QTest::newRow("Export the Grid") << PopupOpener(exportFontPopup) << "Initial Letters Font"
                                     << QStringList{};
    QTest::newRow("Printing Details, title")
        << PopupOpener(printTitleFontPopup) << "Title Font" << QStringList{"Title"};
    QTest::newRow("Printing Details, numbers")
        << PopupOpener(printNumbersFontPopup) << "Numbers Font" << QStringList{"Numbers"};
    QTest::newRow("Printing Details, solution letters")
        << PopupOpener(printLettersFontPopup) << "Solution Letters Font" << QStringList{};
    QTest::newRow("Printing Details, clues")
        << PopupOpener(printCluesFontPopup) << "Clues Font" << QStringList{"Clues"};
}

// What a screen reader reads for a font pop-up: what it chooses as its name (the text of the label over
// it where it has one), and that label through the label's relation.
void TestEveryWindow::fontPopupsNamedByTheirLabel()
{
    QFETCH(PopupOpener, opener);
    QFETCH(QString, name);
    QFETCH(QStringList, labels);
    QComboBox *popup = shown(opener);
    QVERIFY(popup);
    QCOMPARE(popup->accessibleName(), name);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(popup);
    QVERIFY(read);
    QCOMPARE(popup->currentIndex(), -1);
    QCOMPARE(read->text(QAccessible::Name), name);
    QStringList related;
    for (const auto &[other, relation] : read->relations(QAccessible::Label))
        related << other->text(QAccessible::Name);
    QCOMPARE(related, labels);
}

void TestEveryWindow::fontPopupsReadTheChosenFont_data()
{
    QTest::addColumn<PopupOpener>("opener");
    QTest::addColumn<QString>("name");
    QTest::newRow("Preferences") << PopupOpener(prefsFontPopup) << "Crossword Font";
    QTest::newRow("Printing Details, title") << PopupOpener(printTitleFontPopup) << "Title Font";
    QTest::newRow("Printing Details, numbers") << PopupOpener(printNumbersFontPopup) << "Numbers Font";
    QTest::newRow("Printing Details, clues") << PopupOpener(printCluesFontPopup) << "Clues Font";
}

// A font chosen from the keyboard is the pop-up's value; its name stays what it chooses, however many
// pop-ups show the same font.
void TestEveryWindow::fontPopupsReadTheChosenFont()
{
    QFETCH(PopupOpener, opener);
    QFETCH(QString, name);
    QComboBox *popup = shown(opener);
    QVERIFY(popup);
    QVERIFY(popup->isEnabled());
    popup->setFocus();
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(popup->currentIndex(), 0);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(popup);
    QVERIFY(read);
    QCOMPARE(read->text(QAccessible::Value), popup->itemText(0));
    QCOMPARE(read->text(QAccessible::Name), name);
}

// Every window that the menus, the toolbar and the main window's controls open, and the states that show
// more controls. Not here: the desktop's standard dialogs (open, save, choose a folder, page setup,
// print, the message boxes), whose controls Qt names.
void TestEveryWindow::controlsNamedApart_data()
{
    QTest::addColumn<Opener>("opener");
    // File > New, the toolbar's New; File > Open.
    QTest::newRow("main window, design page") << Opener(designPage);
    // The main window's "Create Crossword" tab.
    QTest::newRow("main window, fill page") << Opener(fillPageWhite33);
    // A click on a slot of the fill page; Edit > Input a Word… and Alt+Shift-click; Edit > Input a
    // Phrase… and Alt-click.
    QTest::newRow("Available Words") << Opener(wordsWindow);
    QTest::newRow("Input a Word") << Opener(wordInput);
    QTest::newRow("Input a Phrase") << Opener(phraseInput);
    // The design page's "Predefined Patterns" and "Load a  Template".
    QTest::newRow("Predefined Patterns") << Opener(patterns);
    QTest::newRow("Templates") << Opener(templates);
    // The fill page's "Display Clues", and the clue window's "Import Clues" (and "Alternate Clues") and
    // "Lookup Online".
    QTest::newRow("Clues") << Opener(clues);
    QTest::newRow("Import Clues") << Opener(importClues);
    QTest::newRow("Online Dictionary") << Opener(onlineDictionary);
    // Every window's help button; Help > About Tavelin.
    QTest::newRow("Help") << Opener(help);
    QTest::newRow("About") << Opener(about);
    // Edit > Preferences and the toolbar's Preferences, each tab.
    QTest::newRow("Preferences, Appearance") << Opener(preferencesAppearance);
    QTest::newRow("Preferences, Grid") << Opener(preferencesGrid);
    QTest::newRow("Preferences, Open Recent") << Opener(preferencesOpenRecent);
    // File > Export Grid and the toolbar's Export Grid, for either kind of picture.
    QTest::newRow("Export the Grid, vector picture") << Opener(exportVector);
    QTest::newRow("Export the Grid, bitmap") << Opener(exportBitmap);
    // File > Print and the toolbar's Print, with a page the preview shows whole and one it scrolls.
    QTest::newRow("Printing Details") << Opener(printingDetails);
    QTest::newRow("Printing Details, a page larger than the preview") << Opener(printingDetailsScrolled);
    // Maintenance > Dictionary and Themes and the toolbar's item, searching, and its "New Theme".
    QTest::newRow("Dictionary Maintenance") << Opener(dictionaryMaintenance);
    QTest::newRow("Dictionary Maintenance, searching") << Opener(dictionaryMaintenanceSearching);
    QTest::newRow("New Theme") << Opener(newTheme);
    // Maintenance > Clues and the toolbar's item, with a word shown and searching.
    QTest::newRow("Clues Maintenance") << Opener(cluesMaintenance);
    QTest::newRow("Clues Maintenance, searching") << Opener(cluesMaintenanceSearching);
    // The toolbar's Customize item.
    QTest::newRow("Customize toolbar") << Opener(customizeToolbar);
}

// What a screen reader reads of each control that takes input (see takesInput): a name, and in one
// window no name twice. Qt reads a control's accessible name, else its text or its label's.
void TestEveryWindow::controlsNamedApart()
{
    QFETCH(Opener, opener);
    QWidget *window = open(opener);
    QVERIFY(window);
    const QStringList faults = unnamedOrAlike(window);
    // A long message is cut short: each fault gets a line of its own.
    for (const QString &fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 controls, listed above, are not named apart").arg(faults.size())));
}

WEB_VIEW_TEST_MAIN(TestEveryWindow)
#include "tst_every_window.moc"

// The theme side of the "Dictionary Maintenance" window: the theme pop-up, creating and deleting
// themes, the marks of theme words the main dictionary lacks, and copying words between the lists.
#include "dictionaries/MaintainDictionariesWindow.h"

#include "dictionaries/MismatchCheck.h"
#include "dictionaries/NewThemeWindow.h"
#include "dictionaries/ThemeFolder.h"
#include "dictionaries/WordOrder.h"
#include "framework/ARListBox.h"
#include "framework/Prompts.h"
#include "framework/UndoableList.h"
#include "window_services/MsgAlert.h"
#include "word_fill/ThemeFiles.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The cell tag of a theme word the saved main dictionary lacks; isMarked compares it without
// regard to case.
const QString markTag = QStringLiteral("red");

// The first row equal to the word; -1 when none is.
int rowOfWord(const ARListBox *list, const QString &word)
{
    const int count = list->ListCount();
    // A binary search, so the rows must be in WordOrder. With rows "ant", "bee", "cat": "bee"
    // gives at 1, which compares equal, so 1; "bat" also gives at 1, but "bee" differs, so -1.
    const int at = WordOrder::lowerBound(word, count, [list](int row) { return list->Cell(row, 0); });
    return at < count && WordOrder::compare(list->Cell(at, 0), word) == 0 ? at : -1;
}

void selectAtTop(ARListBox *list, int row)
{
    // A word that was not found leaves the selection and the scroll position as they were.
    if (row < 0)
        return;
    list->setListIndex(row);
    // Scrolling to the row puts it at the top of the list.
    list->setScrollPosition(row);
}

} // namespace

void MaintainDictionariesWindow::connectThemeControls()
{
    connect(PushButton1, &QPushButton::clicked, this, &MaintainDictionariesWindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &MaintainDictionariesWindow::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &MaintainDictionariesWindow::PushButton3_Action);
    connect(check_for_matches_button, &QPushButton::clicked, this,
            &MaintainDictionariesWindow::check_for_matches_button_Action);
    connect(from_theme_to_dict_bb, &QToolButton::clicked, this,
            &MaintainDictionariesWindow::from_theme_to_dict_bb_Action);
    connect(All_from_theme_to_dict_bb, &QToolButton::clicked, this,
            &MaintainDictionariesWindow::All_from_theme_to_dict_bb_Action);
    connect(from_dict_to_theme_bb, &QToolButton::clicked, this,
            &MaintainDictionariesWindow::from_dict_to_theme_bb_Action);
    // Marked rows are painted red through theme_list_box_CellTextPaint.
    theme_list_box->setCellTextColourHandler(
        [this](int row, int column) { return theme_list_box_CellTextPaint(row, column); });
    ARListBoxModel *rows = theme_list_box->listModel();
    // Any insert, removal or reset of theme rows, such as an undo of a marked word, recounts the
    // marks so the label stays in step.
    connect(rows, &ARListBoxModel::rowsInserted, this, &MaintainDictionariesWindow::recountMarks);
    connect(rows, &ARListBoxModel::rowsRemoved, this, &MaintainDictionariesWindow::recountMarks);
    connect(rows, &ARListBoxModel::modelReset, this, &MaintainDictionariesWindow::recountMarks);
    connectDrops();
}

QString MaintainDictionariesWindow::extract_theme_name(const Globals::FileReference &file) const
{
    return ThemeFiles::extract_theme_name(file);
}

void MaintainDictionariesWindow::themes_popupmenu_Open()
{
    get_themes();
}

Globals::FileReference MaintainDictionariesWindow::chosenThemeFile() const
{
    const int index = themes_popupmenu->currentIndex();
    // The pop-up's rows and theme_dictionaries are filled in the same order by get_themes; an
    // index of -1 or out of range gives an empty reference.
    return index >= 0 && index < Globals::theme_dictionaries.size() ? Globals::theme_dictionaries.at(index)
                                                                    : Globals::FileReference();
}

bool MaintainDictionariesWindow::themeWritable() const
{
    // Needs both a chosen theme and a store that read its file; either missing makes every theme
    // edit beep.
    return !chosenThemeFile().isEmpty() && m_theme.store.readable();
}

void MaintainDictionariesWindow::PushButton1_Action()
{
    // The window that creates a theme; chooseTheme can then select the new file.
    new_theme_window()->ShowModal();
}

void MaintainDictionariesWindow::chooseTheme(const Globals::FileReference &file)
{
    get_themes();
    // get_themes has already loaded the first theme; if the file is listed, setting its row fires
    // the change again and loads it instead.
    const qsizetype row = Globals::theme_dictionaries.indexOf(file);
    if (row >= 0 && row < themes_popupmenu->count())
        themes_popupmenu->setCurrentIndex(int(row));
}

void MaintainDictionariesWindow::PushButton2_Action()
{
    // The file of the chosen row, not one found again from the name shown; no theme, nothing to delete.
    const Globals::FileReference file = chosenThemeFile();
    if (file.isEmpty())
        return;
    Prompts::Caution question;
    question.message = QStringLiteral("Really delete this theme dictionary?");
    question.explanation = QStringLiteral("Do you really want to delete the '") +
                           themes_popupmenu->currentText() + QStringLiteral("' theme dictionary?");
    question.actionButton = QStringLiteral("Dont Delete");
    question.alternateButton = QStringLiteral("Delete");
    question.sheet = true;
    // Only the "Delete" answer goes on; the action button, "Dont Delete", and any other answer
    // leave the theme in place.
    if (Prompts::current().caution(this, question) != Prompts::Answer::Alternate)
        return;
    QString reason;
    if (!ThemeFolder::remove(ThemeFiles::themesFolder(), file, &reason))
        Prompts::current().message(this, QStringLiteral("The theme dictionary \"") + file +
                                             QStringLiteral("\" could not be deleted: ") + reason +
                                             QLatin1Char('.'));
    // The pop-up is rebuilt whether or not the removal succeeded, so it shows what the folder
    // holds.
    get_themes();
}

bool MaintainDictionariesWindow::isMarked(int row) const
{
    return theme_list_box->CellTag(row, 0).toString().compare(markTag, Qt::CaseInsensitive) == 0;
}

int MaintainDictionariesWindow::markedRows() const
{
    int marked = 0;
    const int count = theme_list_box->ListCount();
    for (int row = 0; row < count; ++row)
        marked += isMarked(row) ? 1 : 0;
    return marked;
}

void MaintainDictionariesWindow::recountMarks()
{
    const int marked = markedRows();
    // The label is rewritten only when the count changed.
    if (marked == mismatch_count)
        return;
    mismatch_count = marked;
    update_mismatch();
}

void MaintainDictionariesWindow::check_matches()
{
    // While the main list's rows are the text's lines in order, the text is searched without a set.
    const QStringList words = theme_list_box->listModel()->columnTexts(0);
    const QString &text = Globals::word_list;
    std::vector<bool> missing;
    // Equal counts mean the main rows have not changed since they last matched Globals::word_list,
    // so the text itself is searched as sorted lines.
    if (m_dictSaved == m_dictEdits)
        missing = MismatchCheck::missingFromSorted(words, text);
    else if (m_dictOrderedText.constData() == text.constData() && m_dictOrderedText.size() == text.size())
        missing = MismatchCheck::check(words, text, m_dictOrdered);
    else
        missing = MismatchCheck::check(words, text);
    // missing holds one entry per theme row; every row's tag is set or cleared and the count is
    // rebuilt from zero.
    mismatch_count = 0;
    for (std::size_t row = 0; row < missing.size(); ++row) {
        theme_list_box->setCellTag(int(row), 0, missing[row] ? markTag : QString());
        mismatch_count += missing[row] ? 1 : 0;
    }
    // Repaints the list so the changed tags show in their new colours.
    theme_list_box->InvalidateCell(-1, -1);
    update_mismatch();
}

void MaintainDictionariesWindow::update_mismatch()
{
    StaticText3->setText(MismatchCheck::labelText(mismatch_count, first_part, second_part));
}

void MaintainDictionariesWindow::check_for_matches_button_Action()
{
    check_matches();
}

QColor MaintainDictionariesWindow::theme_list_box_CellTextPaint(int row, int) const
{
    // Red for a marked row, black for every other.
    return isMarked(row) ? QColor(200, 0, 0) : QColor(0, 0, 0);
}

void MaintainDictionariesWindow::from_theme_to_dict_bb_Action()
{
    const int row = theme_list_box->ListIndex();
    if (row < 0) {
        Globals::msgAlert(
            QStringLiteral("There is nothing selected"),
            QStringLiteral("There is no word selected in the theme dictionary to copy to the main "
                           "dictionary"),
            this, Prompts::NoteIcon);
        return;
    }
    const QString word = theme_list_box->Cell(row, 0);
    // The mark says the saved dictionary lacks the word; the list may hold it already, unsaved.
    if (!isMarked(row) || in_list(dictionary_listbox, word)) {
        Globals::msgAlert(QStringLiteral("Word already in the main dictionary"),
                          QStringLiteral("The selected word is already in the main dictionary and cannot, "
                                         "therefore, be copied"),
                          this, Prompts::NoteIcon);
        return;
    }
    // Inserted through UndoableList so it can be undone, at the index that keeps the main list
    // sorted.
    UndoableList::of(dictionary_listbox)->uInsertRow(get_insert_index(word, dictionary_listbox), word);
    // The mark goes only once the saved dictionary holds the word; a failed save has said why.
    if (save_dictionary()) {
        theme_list_box->setCellTag(row, 0, QString());
        // Clearing the tag changes no rows, so the count is brought up to date here.
        recountMarks();
    }
    theme_list_box->InvalidateCell(-1, -1);
    // The word's row is found again by search and shown selected at the top of the main list.
    selectAtTop(dictionary_listbox, rowOfWord(dictionary_listbox, word));
}

void MaintainDictionariesWindow::All_from_theme_to_dict_bb_Action()
{
    // Relies on the count left by the last check_matches or recountMarks.
    if (mismatch_count == 0) {
        Globals::msgAlert(
            QStringLiteral("There is nothing to copy"),
            QStringLiteral(
                "There are no words in the theme dictionary that are not already in the main dictionary"),
            this, Prompts::NoteIcon);
        return;
    }
    UndoableList *dictionary = UndoableList::of(dictionary_listbox);
    const int count = theme_list_box->ListCount();
    QList<int> copied;
    for (int row = 0; row < count; ++row) {
        if (!isMarked(row))
            continue;
        const QString word = theme_list_box->Cell(row, 0);
        // A word the list holds already (unsaved) reaches the file with this save all the same.
        if (!in_list(dictionary_listbox, word))
            dictionary->uInsertRow(get_insert_index(word, dictionary_listbox), word);
        // Every marked row is recorded, including words the list already held, so their marks also
        // clear once the save succeeds.
        copied.append(row);
    }
    // The marks go only once the saved dictionary holds the words; a failed save has said why.
    if (!save_dictionary())
        return;
    // The rows recorded are still valid: saving the main dictionary does not touch the theme list.
    for (const int row : copied)
        theme_list_box->setCellTag(row, 0, QString());
    recountMarks();
    theme_list_box->InvalidateCell(-1, -1);
    Globals::msgAlert(
        QStringLiteral("All words copied"),
        QStringLiteral("All of the words that were not in the main dictionary have now been copied "
                       "there."),
        this, Prompts::NoteIcon);
}

void MaintainDictionariesWindow::from_dict_to_theme_bb_Action()
{
    const int row = dictionary_listbox->ListIndex();
    if (row < 0) {
        Globals::msgAlert(
            QStringLiteral("There is nothing selected"),
            QStringLiteral("There is no word selected in the main dictionary to copy to the theme "
                           "dictionary"),
            this, Prompts::NoteIcon);
        return;
    }
    // No theme chosen, or one that could not be read: there is no file to copy into.
    if (!themeWritable()) {
        // A beep alone, with no message.
        Prompts::current().beep();
        return;
    }
    const QString word = dictionary_listbox->Cell(row, 0);
    // in_list searches the theme rows as sorted.
    if (in_list(theme_list_box, word)) {
        Globals::msgAlert(QStringLiteral("Word already in the theme dictionary"),
                          QStringLiteral("The selected word is already in the theme dictionary and cannot, "
                                         "therefore, be copied"),
                          this, Prompts::NoteIcon);
        return;
    }
    // Inserted through UndoableList so it can be undone, at the index that keeps the theme list
    // sorted.
    UndoableList::of(theme_list_box)->uInsertRow(get_insert_index(word, theme_list_box), word);
    // A failed save has said why; the word stays listed, unsaved, and is shown either way.
    (void)save_the_theme();
    // The new word's row is shown selected at the top of the theme list.
    selectAtTop(theme_list_box, rowOfWord(theme_list_box, word));
}

void MaintainDictionariesWindow::PushButton3_Action()
{
    // No theme chosen, or one that could not be read: there is no theme to empty.
    if (!themeWritable()) {
        Prompts::current().beep();
        return;
    }
    Prompts::Caution question;
    question.message = QStringLiteral("Really delete all of the words?");
    question.explanation = QStringLiteral("Do you really want to delete all of the words from the '") +
                           themes_popupmenu->currentText() + QStringLiteral("' theme dictionary?");
    question.actionButton = QStringLiteral("Dont Delete");
    question.alternateButton = QStringLiteral("Delete");
    if (Prompts::current().caution(this, question) != Prompts::Answer::Alternate)
        return;
    // Emptying the list is not recorded as an action, so the history is reset next.
    theme_list_box->DeleteAllRows();
    changedOutsideHistory();
    // No rows remain, so no marks do; the count and label are set directly.
    mismatch_count = 0;
    update_mismatch();
    // A failed save has said why; nothing follows it.
    (void)save_the_theme();
}

void MaintainDictionariesWindow::changedOutsideHistory()
{
    // Drops the whole undo history, so no recorded action is replayed against rows changed outside
    // it.
    uMgr().reset();
}

// Harvesting words from text and text files dropped on the lists of the "Dictionary Maintenance"
// window.
#include "dictionaries/MaintainDictionariesWindow.h"

#include "dictionaries/DroppedText.h"
#include "dictionaries/ListDropTarget.h"
#include "dictionaries/WordHarvest.h"
#include "framework/ARListBox.h"
#include "framework/Prompts.h"
#include "storage/FileTypes1.h"

#include <QMimeData>

namespace {

// The program's plain-text file type, whose files the lists take.
const FileType &plainTextType()
{
    // Called on every use, before pTextPlain is dereferenced.
    FileTypes1::_Initialize();
    return *FileTypes1::pTextPlain;
}

} // namespace

void MaintainDictionariesWindow::connectDrops()
{
    // Both lists share one acceptance test; each drop goes to its own handler, and the theme
    // list's handler also re-checks the marks.
    const auto accepts = [](const QMimeData &data) { return DroppedText::accepts(data, plainTextType()); };
    new ListDropTarget(theme_list_box, accepts,
                       [this](const QMimeData &data) { theme_list_box_DropObject(data); });
    new ListDropTarget(dictionary_listbox, accepts,
                       [this](const QMimeData &data) { dictionary_listbox_DropObject(data); });
}

void MaintainDictionariesWindow::extract_words(const QString &text, ARListBox *list)
{
    // Words are harvested into a copy of column 0; addTo returns how many it added, and only then
    // is the list replaced.
    QStringList rows = list->listModel()->columnTexts(0);
    const int added = WordHarvest::addTo(rows, text);
    if (added > 0) {
        // The selection is remembered by its word, not its row, because added words shift the rows
        // below them.
        const QString selected = list->ListIndex() >= 0 ? list->Cell(list->ListIndex(), 0) : QString();
        const int top = list->ScrollPosition();
        list->setRows(rows);
        // setRows is not an undoable action, so the undo history is reset rather than left to
        // replay against rows it no longer matches.
        changedOutsideHistory();
        list->setScrollPosition(top);
        if (!selected.isNull())
            list->setListIndex(int(rows.indexOf(selected)));
    }
    // The count is reported whether or not anything was added, zero included.
    Prompts::current().message(this, WordHarvest::addedMessage(added));
}

void MaintainDictionariesWindow::dropOn(ARListBox *list, const QMimeData &data)
{
    const FileType &type = plainTextType();
    // Items are handled in drop order, and each text item or readable file updates the list and
    // shows its own message.
    for (const DroppedText::Item &item : DroppedText::items(data)) {
        if (item.kind == DroppedText::Item::Kind::Text) {
            extract_words(item.value, list);
            continue;
        }
        // Files of other types are not taken; one that cannot be read is named and skipped.
        if (!DroppedText::isOfType(item.value, type))
            continue;
        QString text;
        QString reason;
        if (!DroppedText::readFile(item.value, text, &reason)) {
            Prompts::current().message(this, DroppedText::readFailedMessage(item.value, reason));
            continue;
        }
        extract_words(text, list);
    }
}

void MaintainDictionariesWindow::theme_list_box_DropObject(const QMimeData &data)
{
    dropOn(theme_list_box, data);
    // The theme list's words may have changed, so the marks of words the main dictionary lacks are
    // worked out again.
    check_matches();
}

void MaintainDictionariesWindow::dictionary_listbox_DropObject(const QMimeData &data)
{
    dropOn(dictionary_listbox, data);
}

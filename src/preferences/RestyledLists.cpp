/*
 * Finds the list boxes of open windows so that list appearance settings can be applied to them.
 * windows() builds its table once, on its first call. Each entry pairs a title with a lambda that
 * asks an accessor for the window and returns its lists, or an empty list when the window is not
 * open. scan() walks the open windows in order and matches each title against the table.
 */
#include "preferences/RestyledLists.h"

#include "clue_library/MaintainCluesWindow.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "clues/ImportCluesWindow.h"
#include "dictionaries/MaintainDictionariesWindow.h"
#include "framework/ARListBox.h"
#include "main_window/MainWindow.h"
#include "templates/TemplateWindow.h"
#include "word_fill/OpenWindows.h"
#include "word_fill/WordsWindow.h"

namespace RestyledLists {

const QList<Window> &windows()
{
    // A function-local static, built on the first call and shared by every later call.
    static const QList<Window> table = {
        {QStringLiteral("clues"),
         [] {
             QList<ARListBox *> lists;
             if (CluesWindow *window = open_clues_window())
                 lists << window->clue_listbox;
             return lists;
         }},
        {QStringLiteral("Import Clues"),
         [] {
             QList<ARListBox *> lists;
             if (ImportCluesWindow *window = open_import_clues_window())
                 lists << window->import_clues_listbox;
             return lists;
         }},
        {QStringLiteral("Available Words"),
         [] {
             QList<ARListBox *> lists;
             if (WordsWindow *window = open_words_window())
                 lists << window->words_window_listbox;
             return lists;
         }},
        {QStringLiteral("Dictionary Maintenance"),
         [] {
             QList<ARListBox *> lists;
             if (MaintainDictionariesWindow *window = open_maintain_dictionaries_window())
                 lists << window->dictionary_listbox << window->theme_list_box;
             return lists;
         }},
        {QStringLiteral("Clues Maintenance"),
         [] {
             QList<ARListBox *> lists;
             if (MaintainCluesWindow *window = open_maintain_clues_window())
                 lists << window->word_list_box;
             return lists;
         }},
        {QStringLiteral("View the Templates"),
         [] {
             QList<ARListBox *> lists;
             if (TemplateWindow *window = open_template_window())
                 lists << window->Listbox_down << window->Listbox_across;
             return lists;
         }},
    };
    return table;
}

QList<ARListBox *> mainWindowLists()
{
    QList<ARListBox *> lists;
    if (MainWindow *window = open_main_window())
        lists << window->Listbox_down << window->Listbox_across;
    return lists;
}

QList<ARListBox *> scan()
{
    QList<ARListBox *> lists;
    const QList<QWidget *> open = OpenWindows::all();
    // With one window or none open the result is empty, even when that window is in the table.
    if (open.size() <= 1)
        return lists;
    for (const QWidget *window : open)
        for (const Window &entry : windows())
            if (window->windowTitle().compare(entry.title, Qt::CaseInsensitive) == 0)
                for (ARListBox *list : entry.lists())
                    if (list && !lists.contains(list))
                        lists << list;
    return lists;
}

} // namespace RestyledLists

#include "preferences/RestyledLists.h"

#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "clues/ImportCluesWindow.h"
#include "framework/ARListBox.h"
#include "main_window/MainWindow.h"
#include "word_fill/OpenWindows.h"
#include "word_fill/WordsWindow.h"

namespace RestyledLists {

const QList<Window> &windows()
{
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

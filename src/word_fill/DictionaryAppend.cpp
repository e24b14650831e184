#include "word_fill/DictionaryAppend.h"

#include "dictionaries/MainDictionaryMemory.h"
#include "dictionaries/WordListFile.h"
#include "framework/Prompts.h"
#include "model/Globals.h"
#include "word_fill/ThemeFiles.h"
#include "word_fill/WordSearch.h"

namespace DictionaryAppend {

QString noThemeMessage()
{
    return QStringLiteral("No theme dictionary is chosen, so the word was not added to a theme");
}

QString failedMessage(const QString &file, const QString &reason)
{
    return QStringLiteral("The word could not be added to the dictionary") + QStringLiteral("\r\r") +
           QStringLiteral("The file \"") + file + QStringLiteral("\" could not be written: ") + reason +
           QLatin1Char('.');
}

Result append(QString &text, const QString &file, const QString &word, QString *reason)
{
    switch (WordListFile::appendWord(file, word, text, reason)) {
    case WordListFile::Append::Added:
        return Result::Added;
    case WordListFile::Append::AlreadyThere:
        return Result::AlreadyThere;
    case WordListFile::Append::Failed:
        break;
    }
    return Result::Failed;
}

Result add_to_dictionary(QWidget *parent)
{
    const QString &word = Globals::word_to_be_inserted;
    const bool main = Globals::use_main_dictionary;
    if (!main && Globals::theme_folder_item.isEmpty()) {
        Prompts::current().message(parent, noThemeMessage());
        return Result::NoTheme;
    }
    const QString file = main ? ThemeFiles::mainDictionaryFile() : Globals::theme_folder_item;
    QString &text = main ? Globals::word_list : Globals::theme_list;
    // The noted main dictionary's copy of the text would keep the text from growing in place: it goes
    // while the word is added, and the text, now the file's, is noted again once it is.
    if (main && !WordSearch::containsWord(text, word))
        MainDictionaryMemory::forget();
    QString reason;
    const Result result = append(text, file, word, &reason);
    if (main && result == Result::Added)
        MainDictionaryMemory::keep(file, text);
    if (result == Result::Failed)
        Prompts::current().message(parent, failedMessage(file, reason));
    // A text that grew in place kept its index; one taken from a changed file is indexed afresh.
    if (result == Result::Added && !WordSearch::isPrepared(text))
        WordSearch::prepareDictionaries();
    return result;
}

} // namespace DictionaryAppend

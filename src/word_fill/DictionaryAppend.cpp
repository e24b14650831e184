#include "word_fill/DictionaryAppend.h"

#include "framework/MacRomanText.h"
#include "framework/Prompts.h"
#include "framework/SafeFile.h"
#include "model/Globals.h"
#include "word_fill/ThemeFiles.h"
#include "word_fill/WordSearch.h"

#include <cerrno>
#include <cstring>

namespace DictionaryAppend {

QString noThemeMessage()
{
    return QStringLiteral("No theme dictionary is chosen, so the word was not added to a theme");
}

QString failedMessage(const QString &file, int error)
{
    return QStringLiteral("The word could not be added to the dictionary") + QStringLiteral("\r\r") +
           QStringLiteral("The file \"") + file + QStringLiteral("\" could not be written: ") +
           QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.');
}

Result append(QString &text, const QString &file, const QString &word, int *error)
{
    if (error)
        *error = 0;
    if (WordSearch::containsWord(text, word))
        return Result::AlreadyThere;
    QString updated = text;
    if (!updated.isEmpty() && !updated.endsWith(QLatin1Char('\r')) && !updated.endsWith(QLatin1Char('\n')))
        updated += QLatin1Char('\r');
    updated += word;
    updated += QLatin1Char('\r');

    QByteArray bytes;
    if (!MacRomanText::encodeMacRoman(updated, bytes)) {
        if (error)
            *error = EILSEQ;
        return Result::Failed;
    }
    int code = 0;
    if (!SafeFile::replace(file, bytes, &code)) {
        if (error)
            *error = code;
        return Result::Failed;
    }
    // The file is the truth; should it not read back, it holds what was just written.
    QString reread;
    text = MacRomanText::readFile(file, reread) ? reread : updated;
    return Result::Added;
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
    int error = 0;
    const Result result = append(main ? Globals::word_list : Globals::theme_list, file, word, &error);
    if (result == Result::Failed)
        Prompts::current().message(parent, failedMessage(file, error));
    if (result == Result::Added)
        WordSearch::prepareDictionaries();
    return result;
}

} // namespace DictionaryAppend

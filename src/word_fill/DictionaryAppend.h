#pragma once

#include <QString>

class QWidget;

// Adding a typed word to the dictionary in use: the main dictionary or the chosen theme.
namespace DictionaryAppend {

enum class Result { Added, AlreadyThere, NoTheme, Failed };

// Appends the word to the file as a new last line (WordListFile::appendWord) and sets the text to the
// file's new content: the text grows in place, with its kept index, while the file held exactly the
// text. A word the file already holds as a line (letter case ignored) leaves the file alone. On failure
// the text is left as it was; reason says why.
[[nodiscard]] Result append(QString &text, const QString &file, const QString &word,
                            QString *reason = nullptr);

// Adds Globals::word_to_be_inserted to the dictionary the "Available Words" pop-up chose
// (Globals::use_main_dictionary), showing a message when it cannot be added.
[[nodiscard]] Result add_to_dictionary(QWidget *parent);

QString noThemeMessage();
QString failedMessage(const QString &file, const QString &reason);

} // namespace DictionaryAppend

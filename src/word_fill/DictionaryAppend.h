#pragma once

#include <QString>

class QWidget;

// Adding a typed word to the dictionary in use: the main dictionary or the chosen theme.
namespace DictionaryAppend {

enum class Result { Added, AlreadyThere, NoTheme, Failed };

// Appends the word as a new last line of the text (after a line break when the text lacks a final one),
// rewrites the file with the whole text by safe replacement and reads the file back into the text. A
// word the text already holds as a line (letter case ignored) leaves text and file alone. On failure the
// text is left as it was; error gets the errno.
Result append(QString &text, const QString &file, const QString &word, int *error = nullptr);

// Adds Globals::word_to_be_inserted to the dictionary the "Available Words" pop-up chose
// (Globals::use_main_dictionary), showing a message when it cannot be added.
Result add_to_dictionary(QWidget *parent);

QString noThemeMessage();
QString failedMessage(const QString &file, int error);

} // namespace DictionaryAppend

#pragma once

#include "model/Globals.h"

#include <QList>
#include <QString>

// Where word filling finds its word lists: the support folder's main dictionary and theme files.
namespace ThemeFiles {

// "Tavelin Support" in the user's application-data folder, and the two word-list folders in it.
QString supportFolder();
QString mainDictionaryFile();
QString themesFolder();

// The visible regular files of the themes folder, by name. Each pop-up that lists them keeps its
// own copy.
QList<Globals::FileReference> themeFiles();

// The theme name shown for a theme file: its name before the first "_", in title case.
QString extract_theme_name(const Globals::FileReference &file);

} // namespace ThemeFiles

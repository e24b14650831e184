#include "shell/App.h"

// Printing comes with its own windows; until then these do nothing.

void App::print_page_one() {}

void App::print_clues() {}

void App::print_another_page() {}

QString App::word_length(int)
{
    return QString();
}

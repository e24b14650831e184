// A second program saving the clue library as "Clues Maintenance" does: it reads the library, gives
// one word new clues and saves the four files. Tests start it while they read the library, to show
// that a read never mixes the files of two saves.
//
//     clue_library_saver <clue folder> <word> <clue 1> [<clue 2> [<clue 3> [<clue 4>]]]
//
// Exits with 0 once the save is on disk, 2 when the library could not be read, 3 when it could not be
// saved, 1 for wrong arguments.
#include "clue_library/ClueStore.h"

#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 4 || argc > 3 + ClueLibrary::slotCount)
        return 1;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ClueRules::Areas areas;
    for (int slot = 1; slot <= argc - 3; ++slot)
        areas[slot] = QString::fromUtf8(argv[2 + slot]);
    ClueStore store;
    if (const ClueStore::Failure failure = store.load(folder); failure.failed()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(failure.message), qPrintable(failure.explanation));
        return 2;
    }
    store.writeBack(QString::fromUtf8(argv[2]), areas);
    if (const ClueStore::Failure failure = store.save(); failure.failed()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(failure.message), qPrintable(failure.explanation));
        return 3;
    }
    return 0;
}

// libFuzzer target for documents: the input is a document file opened through Open's own reading steps
// (the bounded file read, the property-list reader, the document's rules, the model); whatever Open
// accepts is numbered as Open numbers it, and Save must write a document that Open accepts again,
// with the same grid size and blocks.
#include "FuzzFiles.h"
#include "model/GridMethods.h"
#include "storage/CrosswordDocument.h"
#include "storage/XMLDictionary.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = FuzzFiles::input(QStringLiteral("input.tvd"), data, size);
    Globals::reset();
    QString reason;
    if (!CrosswordDocument::open(file, &reason)) {
        if (reason.isEmpty())
            std::abort(); // every refusal says why
        return 0;
    }
    const int side = Globals::CW_Size;
    Globals::BlockGrid blocks = Globals::filled;

    // A grid of two words or more is numbered and filled in, one with fewer keeps no start directions.
    if (Globals::the_words.size() - 1 < 2) {
        gridMethods::clear_numbers();
    } else {
        gridMethods::number_the_grid();
        gridMethods::fill_word_grid();
    }

    // Save: the words from the grid, the document of the model, the bytes Open will read.
    gridMethods::get_words();
    const std::optional<QByteArray> saved = CrosswordDocument::encode(CrosswordDocument::buildDocument());
    if (!saved)
        std::abort();
    const PlistDictRef back = PlistDict::create();
    if (!XMLDictionary::LoadXMLData(back, *saved))
        std::abort();
    const std::optional<CrosswordDocument::Content> reopened = CrosswordDocument::fromDictionary(*back);
    if (!reopened || reopened->size != side)
        std::abort();
    for (int i = 1; i <= side; ++i)
        for (int j = 1; j <= side; ++j)
            if (reopened->filled(i, j) != blocks(i, j))
                std::abort();
    return 0;
}

// libFuzzer target for documents: whatever Open accepts goes through the steps of Open and of Save,
// and Save must write a document that Open accepts again, with the same grid size and blocks.
#include "model/GridMethods.h"
#include "storage/CrosswordDocument.h"
#include "storage/XMLDictionary.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistDictRef dict = PlistDict::create();
    if (!XMLDictionary::LoadXMLData(dict, bytes))
        return 0;
    const std::optional<CrosswordDocument::Content> opened = CrosswordDocument::fromDictionary(*dict);
    if (!opened)
        return 0;

    // Open: the model takes the document; a grid of two words or more is numbered and filled in,
    // one with fewer keeps no start directions.
    Globals::reset();
    CrosswordDocument::applyToModel(*opened);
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
    if (!reopened || reopened->size != opened->size)
        std::abort();
    for (int i = 1; i <= opened->size; ++i)
        for (int j = 1; j <= opened->size; ++j)
            if (reopened->filled(i, j) != opened->filled(i, j))
                std::abort();
    return 0;
}

// libFuzzer target for templates: the input is a template file read as the template browser and Load
// read it; whatever is read is written back as a template, which must read again to the same grid.
#include "FuzzFiles.h"
#include "storage/XMLDictionary.h"
#include "templates/TemplateFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = FuzzFiles::input(QStringLiteral("input.tvt"), data, size);
    QString reason;
    const std::optional<TemplateFile::Template> loaded = TemplateFile::read(file, &reason);
    if (!loaded) {
        if (reason.isEmpty())
            std::abort();
        return 0;
    }
    if (!TemplateFile::isLoadableSize(loaded->rows))
        return 0;
    const PlistDictRef dict = TemplateFile::build(loaded->rows, loaded->blocks, loaded->statistics);
    const PlistDictRef back = PlistDict::create();
    if (!XMLDictionary::LoadXMLData(back, XMLDictionary::ExportXMLString(dict, true)))
        std::abort();
    const TemplateFile::Template again = TemplateFile::fromDictionary(*back);
    if (again.rows != loaded->rows || !(again.statistics == loaded->statistics))
        std::abort();
    for (int i = 1; i <= loaded->rows; ++i)
        for (int j = 1; j <= loaded->rows; ++j)
            if (again.blocks(i, j) != loaded->blocks(i, j))
                std::abort();
    return 0;
}

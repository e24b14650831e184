// libFuzzer target for AppleDouble side files: the input is "._<name>" beside a file, whose resource
// fork is read as the file wrappers read it; a fork that reads is written back and must read again
// unchanged.
#include "FuzzFiles.h"
#include "platform/AppleDouble.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = FuzzFiles::path(QStringLiteral("document"));
    if (!QFile::exists(file))
        FuzzFiles::write(file, QByteArray("content"));
    FuzzFiles::write(AppleDouble::sideFilePath(file), FuzzFiles::bytesOf(data, size));
    QByteArray fork;
    if (AppleDouble::readResourceFork(file, fork) != FileManager::noErr)
        return 0;
    if (AppleDouble::writeResourceFork(file, fork) != FileManager::noErr)
        std::abort();
    QByteArray again;
    if (AppleDouble::readResourceFork(file, again) != FileManager::noErr || again != fork)
        std::abort();
    return 0;
}

// libFuzzer target for alias records: the input is a record's bytes as stored, resolved on its own and
// relative to a file ("from.tvd" in a folder beside "target.txt"). A record finds an item that is there
// or fails with a status; one that found its target finds it again, unchanged, and a record that was not
// brought up to date keeps its bytes.
#include "FuzzFiles.h"
#include "platform/AliasData.h"
#include "platform/FSRef.h"

#include <QDir>
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

namespace {

void check(AliasData &alias, const FSRef *base, const QByteArray &bytes)
{
    bool changed = false;
    std::unique_ptr<FSRef> found = base ? alias.Resolve(base, changed) : alias.Resolve(changed);
    if (!found) {
        if (alias.LastError() == 0 || alias.GetData() != bytes)
            std::abort(); // a failure has a status and changes nothing
        return;
    }
    if (alias.LastError() != 0)
        std::abort();
    if (!changed && alias.GetData() != bytes)
        std::abort();
    const QString path = found->GetFolderItem();
    struct stat item;
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &item) != 0)
        std::abort();

    bool again = true;
    const std::unique_ptr<FSRef> second = base ? alias.Resolve(base, again) : alias.Resolve(again);
    if (!second || again || second->GetFolderItem() != path)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString from = [] {
        const QString folder = FuzzFiles::path(QStringLiteral("documents"));
        QDir().mkpath(folder);
        FuzzFiles::write(folder + QStringLiteral("/target.txt"), QByteArray("target"));
        FuzzFiles::write(folder + QStringLiteral("/from.tvd"), QByteArray("from"));
        return folder + QStringLiteral("/from.tvd");
    }();
    static FSRef base(from);
    const QByteArray bytes = FuzzFiles::bytesOf(data, size);
    for (const FSRef *relativeTo : {static_cast<const FSRef *>(nullptr), static_cast<const FSRef *>(&base)}) {
        AliasData alias(bytes);
        check(alias, relativeTo, bytes);
    }
    return 0;
}

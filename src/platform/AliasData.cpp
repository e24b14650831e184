/*
 * Wraps one AliasManager handle, making it from a target reference (optionally relative to another
 * file), from raw bytes, or by taking one over. It records each manager status in pLastError and
 * frees the handle when destroyed.
 */
#include "platform/AliasData.h"

#include "platform/AliasManager.h"
#include "platform/CFException.h"
#include "platform/FSRef.h"

AliasData::AliasData(std::uint32_t handle) : pAliasHandle(handle) {}

AliasData::AliasData(const FSRef *target, const FSRef *fromFile)
{
    if (!target || !target->GetFSRefStruct()) {
        pLastError = 2;
        throw NilObjectException();
    }
    // The manager's status goes to pLastError even when it fails, so a caller can read it after
    // the exception.
    AliasManager::Handle handle = 0;
    if (fromFile && fromFile->GetFSRefStruct())
        pLastError =
            AliasManager::FSNewAlias(fromFile->GetFSRefStruct().get(), *target->GetFSRefStruct(), handle);
    else
        pLastError = AliasManager::FSNewAliasMinimal(*target->GetFSRefStruct(), handle);
    // A zero handle means the manager made no record, whatever status it returned.
    if (handle == 0)
        throw NilObjectException();
    pAliasHandle = handle;
}

AliasData::AliasData(const QByteArray &data) : pAliasHandle(AliasManager::NewHandle(data)) {}

AliasData::~AliasData()
{
    // Handle 0 is never given out, so there is nothing to free.
    if (pAliasHandle != 0)
        AliasManager::DisposeHandle(pAliasHandle);
}

std::unique_ptr<FSRef> AliasData::Resolve(bool &wasChanged)
{
    // Without a base the manager skips the relative-path lookup and searches only the recorded
    // path and folder.
    return ResolveFrom(nullptr, wasChanged);
}

std::unique_ptr<FSRef> AliasData::Resolve(const FSRef *relativeTo, bool &wasChanged)
{
    // A missing base fails at once with LastError 2, without trying the recorded path.
    if (!relativeTo || !relativeTo->GetFSRefStruct()) {
        pLastError = 2;
        return nullptr;
    }
    return ResolveFrom(relativeTo->GetFSRefStruct().get(), wasChanged);
}

std::unique_ptr<FSRef> AliasData::ResolveFrom(const QByteArray *base, bool &wasChanged)
{
    if (pAliasHandle == 0) {
        pLastError = 2;
        return nullptr;
    }
    QByteArray target;
    bool changed = false;
    // On success the manager may rewrite the record's bytes in place when the target has moved, so
    // GetData then returns the updated record.
    pLastError = AliasManager::FSResolveAlias(base, pAliasHandle, target, changed);
    if (pLastError != 0)
        return nullptr;
    // wasChanged is left untouched on every failure path.
    wasChanged = changed;
    return std::make_unique<FSRef>(std::make_shared<QByteArray>(target));
}

QByteArray AliasData::GetData() const
{
    const QByteArray *bytes = AliasManager::HandleBytes(pAliasHandle);
    // An unknown or disposed handle yields empty bytes.
    return bytes ? *bytes : QByteArray();
}

#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>

class FSRef;

// Owns one alias record (by its handle) and disposes it when it goes. The record finds its target
// again after a rename within its folder. Resolve reports through null and LastError (2 no record
// or no base, 3 no block, otherwise the file system's status).
class AliasData
{
public:
    // Takes the handle over.
    explicit AliasData(std::uint32_t handle);
    // An alias of target, relative to fromFile when given; a null target raises NilObjectException
    // with LastError 2, as does a record that was not made.
    AliasData(const FSRef *target, const FSRef *fromFile);
    // A record holding the bytes (as GetData gives them).
    explicit AliasData(const QByteArray &data);
    ~AliasData();
    AliasData(const AliasData &) = delete;
    AliasData &operator=(const AliasData &) = delete;

    std::uint32_t Handle() const { return pAliasHandle; }
    int LastError() const { return pLastError; }
    // The target, or null; wasChanged is set only when the target is found.
    [[nodiscard]] std::unique_ptr<FSRef> Resolve(bool &wasChanged);
    [[nodiscard]] std::unique_ptr<FSRef> Resolve(const FSRef *relativeTo, bool &wasChanged);
    // The record's bytes; empty when there is no record.
    QByteArray GetData() const;

    std::uint32_t pAliasHandle = 0;

private:
    [[nodiscard]] std::unique_ptr<FSRef> ResolveFrom(const QByteArray *base, bool &wasChanged);

    int pLastError = 0;
};

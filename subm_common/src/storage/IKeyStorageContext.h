#pragma once
// The current operation of a key storage: the operation that the changes made
// while it is current are recorded under.

#include <memory>

#include "storage/StorageOperationGuard.h"
#include "storage/StorageOperationInfo.h"

namespace Storage
{
class IKeyStorageContext
{
public:
    virtual ~IKeyStorageContext() = default;

    // Makes `info` current when no operation is; the guard owns the operation
    // (and ends it when it goes) exactly when it became current.
    virtual OperationGuard StartOperation(std::shared_ptr<OperationInfo> info) = 0;
    // The current operation; empty when none.
    virtual std::shared_ptr<OperationInfo> GetOperationInfo() = 0;
    // False (nothing changes) when an operation is current or `info` is empty.
    [[nodiscard]] virtual bool SetOperationInfo(std::shared_ptr<OperationInfo> info) = 0;
    virtual void ResetOperationInfo() = 0;
};
} // namespace Storage

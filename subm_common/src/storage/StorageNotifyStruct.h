#pragma once
// The record of one storage change as subscribers receive it.

#include <memory>
#include <string>

#include "storage/StorageOperationInfo.h"
#include "storage/StorageValueBase.h"

namespace Storage
{
struct NotifyStruct
{
    std::wstring typeName;   // of the new value, or of the old one when deleted
    std::wstring storageKey;
    std::shared_ptr<ValueBase> oldValue;          // empty: the key was absent
    std::shared_ptr<ValueBase> newValue;          // empty: the key was deleted
    std::shared_ptr<OperationInfo> operationInfo; // may be empty
};
} // namespace Storage

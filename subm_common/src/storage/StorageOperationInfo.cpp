#include "storage/StorageOperationInfo.h"

#include "core/Guid.h"

namespace Storage
{
OperationInfoPtr MakeOperationInfo()
{
    auto info = std::make_shared<OperationInfo>();
    info->operationId = NewGuidText();
    return info;
}

OperationInfoPtr MakeSystemOperationInfo(const std::wstring& sourceName)
{
    OperationInfoPtr info = MakeOperationInfo();
    info->initiatorName = L"System";
    info->sourceName = sourceName;
    return info;
}
} // namespace Storage

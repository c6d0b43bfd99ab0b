#pragma once
// Description of one operation on the settings storage, shared by every
// change the operation causes.

#include <memory>
#include <string>

namespace Storage
{
struct OperationInfo
{
    std::wstring operationId;   // text form of a new GUID, set at creation
    std::wstring initiatorName; // who caused it ("System"; empty for file edits)
    std::wstring sourceName;    // where it came from
    std::wstring commentText;   // free text
};

using OperationInfoPtr = std::shared_ptr<OperationInfo>;

// A new operation with a new id and the other fields empty.
OperationInfoPtr MakeOperationInfo();
// A new operation with a new id, initiator "System" and the given source.
OperationInfoPtr MakeSystemOperationInfo(const std::wstring& sourceName);
} // namespace Storage

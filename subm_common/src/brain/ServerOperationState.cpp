/*
 * Turns a server's running state, configuration GUID and generation into a JSON object and back.
 * Both directions use the same three member names, and the running state travels as its text
 * rather than as a number.
 */
#include "brain/ServerOperationState.h"

#include <string>

#include "storage/StorageValueRegistry.h"
#include "json/JsonMembers.h"

namespace Redundancy
{
const wchar_t* const ServerOperationStateTypeId = L"ServerOperationState";

namespace
{
Storage::ValueTypeRegistration<ServerOperationState> s_registration;
} // namespace

void WriteJson(const ServerOperationStateData& payload, JSON::Value& json)
{
    // The extra character holds the terminating NUL.
    wchar_t guidText[kGuidTextLength + 1];
    GuidToText(payload.configGuid.data(), guidText);

    json.Clear();
    json.MakeObject();
    json.Item(L"RunningState").SetString(RunningStateToString(payload.runningState));
    json.Item(L"ConfigGUID").SetString(guidText);
    json.Item(L"Generation").SetInt64(static_cast<int64_t>(payload.generation));
}

bool ReadJson(const JSON::Value& json, ServerOperationStateData& payload)
{
    // The empty default matches no table text, so an absent member yields Failure, not the
    // struct's initial Stopped.
    payload.runningState = RunningStateFromString(JSON::GetWStringOr(json, L"RunningState", L""));
    payload.generation = JSON::GetUInt64Or(json, L"Generation", 0);
    const std::wstring guidText = JSON::GetWStringOr(json, L"ConfigGUID", L"");
    // A malformed GUID reads as all zero, like a missing one, not half-parsed.
    if (!GuidFromText(payload.configGuid.data(), guidText.c_str()))
        payload.configGuid.fill(0);
    return true;
}
} // namespace Redundancy

#include "diagnostics/DiagnosticResults.h"

#include "json/JsonMembers.h"
#include "json/JsonValue.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/DiagnosticTestTypes.h"
#include "storage/IKeyStorage.h"
#include "storage/StorageValueRegistry.h"
#include "storage/TypedValueHelpers.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace OrvAdmin::Ui::Diagnostic
{
const wchar_t* const DiagnosticResultsTypeId = L"DiagnosticResults";

namespace
{
const Storage::ValueTypeRegistration<DiagnosticResultsValue> s_diagnosticResults;

const std::wstring& NoText()
{
    static const std::wstring empty;
    return empty;
}

// A value passes through a table only when it comes back as itself: the
// table's default stands for every value without a pair.
template <class Table>
bool Paired(const Table& table, typename Table::Second value)
{
    return table.Convert(table.Find(value)) == value;
}

// The record's text of an interface value, through the table between them.
template <class Table, class ToStr>
const std::wstring& TextThrough(const Table& table, typename Table::Second value, ToStr toStr)
{
    return Paired(table, value) ? toStr(table.Find(value)) : NoText();
}

// The interface value of a record's text; `unknown` for a text without one.
template <class Table, class FromStr>
typename Table::Second ValueThrough(const Table& table, std::wstring_view text, FromStr fromStr,
                                    typename Table::Second unknown)
{
    const auto value = fromStr(text);
    return value ? table.Convert(*value) : unknown;
}

bool IsCountedState(ETestState state)
{
    const auto number = static_cast<std::int32_t>(state);
    return number >= static_cast<std::int32_t>(ETestState::NotStarted) &&
           number <= static_cast<std::int32_t>(ETestState::Error);
}

TestResult ReadTestResult(const JSON::Value& value)
{
    return TestResult{TestTypeFromText(JSON::GetWStringOr(value, L"TestType", L"")),
                      TestStateFromText(JSON::GetWStringOr(value, L"TestState", L""))};
}

void WriteTestResult(JSON::Value& value, const TestResult& result)
{
    value.MakeObject();
    value.Item(L"TestType").SetString(TestTypeToText(result.type));
    value.Item(L"TestState").SetString(TestStateToText(result.state));
}

DeviceTestsInfo ReadDevice(const JSON::Value& value)
{
    DeviceTestsInfo device;
    (void)device.SetFromJson(value); // always true
    return device;
}
} // namespace

const std::wstring& TestTypeToText(ETestType type)
{
    return TextThrough(OrvanelCommon::Ui::DiagnosticTestTypeTable(), type, RestApi::DiagnosticTestTypeToStr);
}

ETestType TestTypeFromText(std::wstring_view text)
{
    return ValueThrough(OrvanelCommon::Ui::DiagnosticTestTypeTable(), text, RestApi::DiagnosticTestTypeFromStr,
                        ETestType::None);
}

const std::wstring& TestStateToText(ETestState state)
{
    return TextThrough(OrvanelCommon::Ui::DiagnosticTestStateTable(), state, RestApi::DiagnosticTestStateToStr);
}

ETestState TestStateFromText(std::wstring_view text)
{
    return ValueThrough(OrvanelCommon::Ui::DiagnosticTestStateTable(), text, RestApi::DiagnosticTestStateFromStr,
                        ETestState::NotStarted);
}

void DeviceTestsInfo::GetToJson(JSON::Value& value) const
{
    value.MakeObject();
    value.Item(L"DeviceId").SetString(deviceId);
    (void)JSON::SetArray<TestResult>(value, L"TestResults", testResults, WriteTestResult); // always true
    value.Item(L"TestsAmount").SetInt32(static_cast<std::int32_t>(testsAmount));
}

bool DeviceTestsInfo::SetFromJson(const JSON::Value& value)
{
    deviceId = JSON::GetWStringOr(value, L"DeviceId", L"");
    testResults.clear();
    const JSON::Value* list = value.GetType() == JSON::Value::kObject ? value.FindItem(L"TestResults") : nullptr;
    if (list != nullptr)
        (void)JSON::ReadArrayWith<TestResult>(*list, testResults, ReadTestResult); // a non-array leaves it empty
    testsAmount = static_cast<std::uint32_t>(JSON::GetInt32Or(value, L"TestsAmount", 0));
    return true;
}

ETestState DeviceTestsInfo::OverallState() const
{
    bool allPassed = true;
    bool started = false;
    for (const TestResult& result : testResults)
    {
        if (result.type == ETestType::None || !IsCountedState(result.state))
            continue;
        switch (result.state)
        {
        case ETestState::Error:
            return ETestState::Error;
        case ETestState::NotStarted:
            allPassed = false;
            break;
        case ETestState::Preparation:
        case ETestState::PreparationError:
        case ETestState::InProgress:
            allPassed = false;
            started = true;
            break;
        case ETestState::Passed:
            started = true;
            break;
        }
    }
    if (allPassed && testResults.size() >= testsAmount)
        return ETestState::Passed;
    return started ? ETestState::InProgress : ETestState::NotStarted;
}

void DiagnosticResults::GetToJson(JSON::Value& value) const
{
    value.MakeObject();
    (void)JSON::SetArray<DeviceTestsInfo>(value, L"Results", results,
                                          [](JSON::Value& element, const DeviceTestsInfo& device) {
                                              device.GetToJson(element);
                                          }); // always true
}

bool DiagnosticResults::SetFromJson(const JSON::Value& value)
{
    results.clear();
    const JSON::Value* list = value.GetType() == JSON::Value::kObject ? value.FindItem(L"Results") : nullptr;
    if (list != nullptr)
        (void)JSON::ReadArrayWith<DeviceTestsInfo>(*list, results, ReadDevice); // a non-array leaves it empty
    return true;
}

ETestState DiagnosticResults::StoreTestState(const std::wstring& deviceId, ETestType type, ETestState state,
                                             std::uint32_t testsAmountOfNewDevice)
{
    auto device = std::find_if(results.begin(), results.end(),
                               [&deviceId](const DeviceTestsInfo& info) { return info.deviceId == deviceId; });
    if (device == results.end())
    {
        results.push_back(DeviceTestsInfo{deviceId, {TestResult{type, state}}, testsAmountOfNewDevice});
        return results.back().OverallState();
    }
    auto result = std::find_if(device->testResults.begin(), device->testResults.end(),
                               [type](const TestResult& r) { return r.type == type; });
    if (result == device->testResults.end())
        device->testResults.push_back(TestResult{type, state});
    else
        result->state = state;
    return device->OverallState();
}

ETestState DiagnosticResults::StoredState(const std::wstring& deviceId, ETestType type) const
{
    const DeviceTestsInfo* device = FindDevice(deviceId);
    if (device == nullptr)
        return ETestState::NotStarted;
    const auto result = std::find_if(device->testResults.begin(), device->testResults.end(),
                                     [type](const TestResult& r) { return r.type == type; });
    return result == device->testResults.end() ? ETestState::NotStarted : result->state;
}

const DeviceTestsInfo* DiagnosticResults::FindDevice(const std::wstring& deviceId) const
{
    const auto device = std::find_if(results.begin(), results.end(),
                                     [&deviceId](const DeviceTestsInfo& info) { return info.deviceId == deviceId; });
    return device == results.end() ? nullptr : &*device;
}

void WriteJson(const DiagnosticResults& payload, JSON::Value& json)
{
    payload.GetToJson(json);
}

bool ReadJson(const JSON::Value& json, DiagnosticResults& payload)
{
    return payload.SetFromJson(json);
}

std::wstring DiagnosticResultsKey(const std::wstring& serverConnectionId)
{
    return std::wstring(DiagnosticResultsTypeId) + serverConnectionId;
}

std::shared_ptr<DiagnosticResultsValue> ReadDiagnosticResults(Storage::IKeyStorage& storage, const std::wstring& key)
{
    // A copy: the caller changes it and stores it back, while the storage may
    // still hand out the stored one.
    if (std::shared_ptr<DiagnosticResultsValue> stored = Storage::GetTypedValue<DiagnosticResultsValue>(storage, key))
        return Storage::CloneValue(*stored);
    return Storage::CreateTypedValue<DiagnosticResultsValue>();
}
} // namespace OrvAdmin::Ui::Diagnostic

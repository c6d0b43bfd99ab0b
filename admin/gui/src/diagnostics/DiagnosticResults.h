#pragma once
// The last state of every diagnostic test of every device, kept by this
// workstation in the settings storage per server connection, so that the
// tests view shows where each device stood after a restart. The states
// travel as the names of the test records ("Vx604Dect", "Passed"); a state
// without a name (PreparationError) is stored as the empty text and reads
// back NotStarted, as the files already written expect.

#include "qtsupport/UiEnums.h"
#include "storage/StorageValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace JSON
{
class Value;
}

namespace Storage
{
class IKeyStorage;
}

namespace OrvAdmin::Ui::Diagnostic
{
struct TestResult
{
    ETestType type = ETestType::None;
    ETestState state = ETestState::NotStarted;

    bool operator==(const TestResult&) const = default;
};

struct DeviceTestsInfo
{
    std::wstring deviceId;
    // In the order first stored; at most one per test type.
    std::vector<TestResult> testResults;
    // How many test types the device offered when its entry was made.
    std::uint32_t testsAmount = 0;

    // "DeviceId", "TestResults" ([{"TestType", "TestState"}]) and
    // "TestsAmount", every one also when empty.
    void GetToJson(JSON::Value& value) const;
    // Empties the results first; a missing "DeviceId" reads as the empty
    // text, a "TestsAmount" that is missing or not a signed 32-bit integer as
    // 0, a type or state text without a name as None or NotStarted. Always
    // true.
    bool SetFromJson(const JSON::Value& value);

    // The device's overall state: Error when any counted test failed; Passed
    // when every counted test passed and at least testsAmount tests are
    // recorded (the skipped ones included); otherwise InProgress once a test
    // went beyond NotStarted, else NotStarted. Results of type None or with
    // a state outside the enumeration are not counted.
    ETestState OverallState() const;

    bool operator==(const DeviceTestsInfo&) const = default;
};

struct DiagnosticResults
{
    std::vector<DeviceTestsInfo> results;

    // {"Results": [device, ...]}.
    void GetToJson(JSON::Value& value) const;
    // Empties the list first; a missing "Results" leaves it empty. Always
    // true.
    bool SetFromJson(const JSON::Value& value);

    // Records the state of one test of a device and answers the device's
    // overall state. A device seen for the first time gets an entry holding
    // `testsAmountOfNewDevice`; a test type already recorded has its state
    // replaced, a new one is appended.
    ETestState StoreTestState(const std::wstring& deviceId, ETestType type, ETestState state,
                              std::uint32_t testsAmountOfNewDevice);
    // NotStarted when the device or the test type has no entry.
    ETestState StoredState(const std::wstring& deviceId, ETestType type) const;
    // The device's entry, or null.
    const DeviceTestsInfo* FindDevice(const std::wstring& deviceId) const;

    bool operator==(const DiagnosticResults&) const = default;
};

// The JSON texts of the two enumerations: the empty text for a value without
// a name; a text without a name reads as None or NotStarted.
const std::wstring& TestTypeToText(ETestType type);
ETestType TestTypeFromText(std::wstring_view text);
const std::wstring& TestStateToText(ETestState state);
ETestState TestStateFromText(std::wstring_view text);

void WriteJson(const DiagnosticResults& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, DiagnosticResults& payload);

extern const wchar_t* const DiagnosticResultsTypeId; // "DiagnosticResults"
using DiagnosticResultsValue = Storage::Value<DiagnosticResults, &DiagnosticResultsTypeId>;

// The storage key of the results of one server connection: "DiagnosticResults"
// followed by the connection's id.
std::wstring DiagnosticResultsKey(const std::wstring& serverConnectionId);
// A copy of the results stored under `key`; a new value with no results when nothing,
// or a value of another type, is stored there. Call it where the storage's
// calls may run (the brain thread, or a caller that may wait for it).
std::shared_ptr<DiagnosticResultsValue> ReadDiagnosticResults(Storage::IKeyStorage& storage, const std::wstring& key);
} // namespace OrvAdmin::Ui::Diagnostic

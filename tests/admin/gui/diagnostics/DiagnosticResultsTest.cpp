// The stored diagnostic results: their JSON form as the storage writes it,
// reading what is missing or unknown, recording test states, the overall
// state of a device, and the typed lookup per server connection.

#include "diagnostics/DiagnosticResults.h"

#include "diagnostics/StoredRecordText.h"
#include "storage/KeyStorage.h"
#include "storage/StorageOperationInfo.h"
#include "storage/StorageValueRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui::Diagnostic;
using DrType = ETestType;
using DrState = ETestState;

using diagtest::StoredText;

// Read over a result that reading must drop.
DiagnosticResults ResultsFromText(std::string_view text)
{
    DiagnosticResults start;
    start.results.push_back(DeviceTestsInfo{L"left over", {{DrType::Vx6xxGpio, DrState::Error}}, 9});
    return diagtest::ReadStored(text, start);
}

TEST(DiagnosticResultsJson, WritesEveryFieldInTheStoredForm)
{
    DiagnosticResults results;
    results.results.push_back(
        DeviceTestsInfo{L"dev-1", {{DrType::Vx604Dect, DrState::Passed}, {DrType::Vx6xxSpeaker, DrState::InProgress}}, 4});
    results.results.push_back(DeviceTestsInfo{L"", {}, 0});
    EXPECT_EQ(StoredText(results),
              R"({"Results":[{"DeviceId":"dev-1","TestResults":[{"TestState":"Passed","TestType":"Vx604Dect"},)"
              R"({"TestState":"InProgress","TestType":"Vx6xxSpeaker"}],"TestsAmount":4},)"
              R"({"DeviceId":"","TestResults":[],"TestsAmount":0}]})");
    EXPECT_EQ(StoredText(DiagnosticResults{}), R"({"Results":[]})");
}

TEST(DiagnosticResultsJson, EveryNamedValueRoundTripsAndTheUnnamedWriteEmpty)
{
    for (int type = 0; type <= static_cast<int>(DrType::None); ++type)
    {
        for (int state = 0; state <= static_cast<int>(DrState::Error); ++state)
        {
            SCOPED_TRACE(testing::Message() << "type " << type << " state " << state);
            DiagnosticResults written;
            written.StoreTestState(L"d", static_cast<DrType>(type), static_cast<DrState>(state), 1);
            const DiagnosticResults read = ResultsFromText(StoredText(written));
            ASSERT_EQ(read.results.size(), 1u);
            ASSERT_EQ(read.results[0].testResults.size(), 1u);
            const TestResult& result = read.results[0].testResults[0];
            // None and PreparationError have no name: they are written empty
            // and read back as None and NotStarted.
            EXPECT_EQ(result.type, static_cast<DrType>(type));
            EXPECT_EQ(result.state, state == static_cast<int>(DrState::PreparationError) ? DrState::NotStarted
                                                                                    : static_cast<DrState>(state));
        }
    }
    EXPECT_EQ(TestTypeToText(DrType::None), L"");
    EXPECT_EQ(TestTypeToText(static_cast<DrType>(40)), L"");
    EXPECT_EQ(TestTypeToText(DrType::Vx601Gpio), L"Vx601Gpio");
    EXPECT_EQ(TestStateToText(DrState::PreparationError), L"");
    EXPECT_EQ(TestStateToText(static_cast<DrState>(-1)), L"");
}

TEST(DiagnosticResultsJson, ReadsDefaultsForWhatIsMissingOrUnknown)
{
    const struct
    {
        const char* text;
        std::vector<DeviceTestsInfo> expected;
    } cases[] = {
        {"{}", {}},
        {R"({"Results":7})", {}},
        {R"({"Results":[{}]})", {DeviceTestsInfo{L"", {}, 0}}},
        {R"({"Results":[{"DeviceId":5,"TestResults":{},"TestsAmount":"3"}]})", {DeviceTestsInfo{L"", {}, 0}}},
        {R"({"Results":[{"DeviceId":"a","TestsAmount":2.5}]})", {DeviceTestsInfo{L"a", {}, 0}}},
        {R"({"Results":[{"DeviceId":"a","TestsAmount":4294967296}]})", {DeviceTestsInfo{L"a", {}, 0}}},
        {R"({"Results":[{"DeviceId":"a","TestsAmount":7}]})", {DeviceTestsInfo{L"a", {}, 7}}},
        {R"({"Results":[{"DeviceId":"a","TestResults":[{}]}]})",
         {DeviceTestsInfo{L"a", {{DrType::None, DrState::NotStarted}}, 0}}},
        {R"({"Results":[{"DeviceId":"a","TestResults":[{"TestType":"vx604dect","TestState":"passed"},)"
         R"({"TestType":"Vx604Dect","TestState":"PreparationError"},{"TestType":"","TestState":"Error"}]}]})",
         {DeviceTestsInfo{L"a", {{DrType::None, DrState::NotStarted}, {DrType::Vx604Dect, DrState::NotStarted}, {DrType::None, DrState::Error}}, 0}}},
        {R"({"Results":[{"DeviceId":"a"},{"DeviceId":"b","TestsAmount":1}]})",
         {DeviceTestsInfo{L"a", {}, 0}, DeviceTestsInfo{L"b", {}, 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ResultsFromText(c.text).results, c.expected);
    }
}

TEST(DiagnosticResultsJson, ANonObjectValueReadsAsNoResults)
{
    for (const char* text : {"null", "[]", "\"Results\"", "12"})
    {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ResultsFromText(text).results.empty());
    }
}

TEST(DiagnosticResultsOverallState, FollowsTheCountedResultsAndTheNumberOfTests)
{
    const DrState outside = static_cast<DrState>(9);
    const struct
    {
        const char* name;
        std::vector<TestResult> results;
        std::uint32_t testsAmount;
        DrState expected;
    } cases[] = {
        {"nothing recorded, nothing offered", {}, 0, DrState::Passed},
        {"nothing recorded yet", {}, 2, DrState::NotStarted},
        {"two of three passed", {{DrType::Vx604Gpio, DrState::Passed}, {DrType::Vx604Dect, DrState::Passed}}, 3, DrState::InProgress},
        {"all passed", {{DrType::Vx604Gpio, DrState::Passed}, {DrType::Vx604Dect, DrState::Passed}}, 2, DrState::Passed},
        {"more recorded than offered", {{DrType::Vx604Gpio, DrState::Passed}, {DrType::Vx604Dect, DrState::Passed}}, 1, DrState::Passed},
        {"an error wins", {{DrType::Vx604Gpio, DrState::Passed}, {DrType::Vx604Dect, DrState::Error}, {DrType::Vx601Gpio, DrState::InProgress}}, 3,
         DrState::Error},
        {"an error of type None is not counted", {{DrType::None, DrState::Error}}, 2, DrState::NotStarted},
        {"only not started", {{DrType::Vx604Gpio, DrState::NotStarted}}, 1, DrState::NotStarted},
        {"one passed, one not started", {{DrType::Vx604Gpio, DrState::Passed}, {DrType::Vx604Dect, DrState::NotStarted}}, 2,
         DrState::InProgress},
        {"preparing", {{DrType::Vx604Gpio, DrState::Preparation}}, 1, DrState::InProgress},
        {"preparation failed", {{DrType::Vx604Gpio, DrState::PreparationError}}, 1, DrState::InProgress},
        {"in progress", {{DrType::Vx604Gpio, DrState::InProgress}}, 1, DrState::InProgress},
        {"a state outside the enumeration is not counted", {{DrType::Vx604Gpio, outside}}, 2, DrState::NotStarted},
        {"an unknown type counts only in the number", {{DrType::Vx604Gpio, DrState::Passed}, {DrType::None, DrState::NotStarted}}, 2,
         DrState::Passed},
        {"an unknown type that failed still counts in the number",
         {{DrType::Vx604Gpio, DrState::Passed}, {DrType::None, DrState::Error}},
         3,
         DrState::InProgress},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((DeviceTestsInfo{L"d", c.results, c.testsAmount}.OverallState()), c.expected);
    }
}

TEST(DiagnosticResultsStore, AppendsReplacesAndAnswersTheOverallState)
{
    DiagnosticResults results;
    const struct
    {
        const wchar_t* device;
        DrType type;
        DrState state;
        DrState overall;
    } steps[] = {
        {L"a", DrType::Vx604Gpio, DrState::Preparation, DrState::InProgress}, {L"b", DrType::Vx601Gpio, DrState::Passed, DrState::InProgress},
        {L"a", DrType::Vx604Gpio, DrState::Passed, DrState::InProgress},      {L"a", DrType::Vx604Dect, DrState::Passed, DrState::Passed},
        {L"a", DrType::Vx604Dect, DrState::Error, DrState::Error},            {L"A", DrType::Vx604Dect, DrState::NotStarted, DrState::NotStarted},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "step " << (&step - steps));
        EXPECT_EQ(results.StoreTestState(step.device, step.type, step.state, 2), step.overall);
    }
    // The amount a device's entry was made with stays.
    EXPECT_EQ(results.StoreTestState(L"b", DrType::Vx601ThdN, DrState::Passed, 5), DrState::Passed);
    const std::vector<DeviceTestsInfo> expected{
        {L"a", {{DrType::Vx604Gpio, DrState::Passed}, {DrType::Vx604Dect, DrState::Error}}, 2},
        {L"b", {{DrType::Vx601Gpio, DrState::Passed}, {DrType::Vx601ThdN, DrState::Passed}}, 2},
        {L"A", {{DrType::Vx604Dect, DrState::NotStarted}}, 2},
    };
    EXPECT_EQ(results.results, expected);

    const struct
    {
        const wchar_t* device;
        DrType type;
        DrState state;
    } lookups[] = {
        {L"a", DrType::Vx604Dect, DrState::Error},
        {L"a", DrType::Vx604Gpio, DrState::Passed},
        {L"a", DrType::Vx601Gpio, DrState::NotStarted},
        {L"c", DrType::Vx604Dect, DrState::NotStarted},
        {L"", DrType::Vx604Dect, DrState::NotStarted},
    };
    for (const auto& lookup : lookups)
    {
        SCOPED_TRACE(testing::Message() << "lookup " << (&lookup - lookups));
        EXPECT_EQ(results.StoredState(lookup.device, lookup.type), lookup.state);
    }
    EXPECT_EQ(results.FindDevice(L"c"), nullptr);
    ASSERT_NE(results.FindDevice(L"b"), nullptr);
    EXPECT_EQ(results.FindDevice(L"b")->testsAmount, 2u);
}

TEST(DiagnosticResultsStorage, EachServerConnectionReadsItsOwnResults)
{
    EXPECT_EQ(DiagnosticResultsKey(L"conn-7"), L"DiagnosticResultsconn-7");
    EXPECT_EQ(DiagnosticResultsKey(L""), L"DiagnosticResults");

    const std::shared_ptr<Storage::KeyStorage> storage = Storage::CreateKeyStorage();
    DiagnosticResults first;
    first.StoreTestState(L"dev", DrType::Vx604Dect, DrState::Passed, 1);
    storage->SetValue(DiagnosticResultsKey(L"one"), std::make_shared<DiagnosticResultsValue>(first),
                      Storage::MakeOperationInfo());

    std::shared_ptr<DiagnosticResultsValue> read = ReadDiagnosticResults(*storage, DiagnosticResultsKey(L"one"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Payload(), first);
    // A copy: changing it leaves the stored one.
    read->Payload().StoreTestState(L"dev", DrType::Vx604Dect, DrState::Error, 1);
    EXPECT_EQ(ReadDiagnosticResults(*storage, DiagnosticResultsKey(L"one"))->Payload(), first);

    const std::shared_ptr<DiagnosticResultsValue> other = ReadDiagnosticResults(*storage, DiagnosticResultsKey(L"two"));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->Payload().results.empty());
}

TEST(DiagnosticResultsStorage, AValueOfAnotherTypeCountsAsAbsent)
{
    const std::shared_ptr<Storage::KeyStorage> storage = Storage::CreateKeyStorage();
    const std::shared_ptr<Storage::ValueBase> created = Storage::CreateValue(L"LocalTestSettings");
    ASSERT_NE(created, nullptr) << "registered with the type registry";
    storage->SetValue(DiagnosticResultsKey(L"x"), created, Storage::MakeOperationInfo());
    const std::shared_ptr<DiagnosticResultsValue> read = ReadDiagnosticResults(*storage, DiagnosticResultsKey(L"x"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->Payload().results.empty());
    EXPECT_EQ(read->GetType(), L"DiagnosticResults");
    const std::shared_ptr<Storage::ValueBase> results = Storage::CreateValue(L"DiagnosticResults");
    ASSERT_NE(results, nullptr) << "registered with the type registry";
    EXPECT_NE(std::dynamic_pointer_cast<DiagnosticResultsValue>(results), nullptr);
}
} // namespace

/*
 * Checks the JSON form of the diagnostic test configuration, of the running tests' state with its
 * quality meter results, and of the notification that carries that state. The configuration starts
 * from built-in defaults, and reading overlays them with whatever the JSON supplies, so many cases
 * preset a field to show whether it was kept, emptied or replaced. The state instead drops lists
 * whose keys are missing. The same records are then sent through the surrounding machinery: the
 * storage value registry and folder import for the configuration, the notification reader for the
 * state, and generated data for all of them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "TestTempDir.h"
#include "core/StringConvert.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "gen_model/Notifications.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "rest_api/AudioSpectrumAnalyzerWindowType.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_api/DeviceDiagnosticTestsStateChangeNotify.h"
#include "rest_api/NotifyFactory.h"
#include "storage/KeyStorage.h"
#include "storage/StorageImportFolder.h"
#include "storage/StorageValueRegistry.h"

namespace
{
using media::AudioSpectrumAnalyzerWindowType;
using RestApi::DeviceDiagnosticTestsConfig;
using RestApi::DeviceDiagnosticTestsState;
using RestApi::DeviceDiagnosticTestsStateChangeNotify;
using RestApi::QualityMeterResult;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

// Every description of the default configuration with its test key, in the
// configuration's order.
std::vector<std::pair<std::wstring, std::wstring>> Descriptions(const DeviceDiagnosticTestsConfig& c)
{
    // The order is a contract with the length table in the defaults test, which is matched by
    // index: entry 14, the line relay test, pairs with length 0. A new entry needs its length at
    // the same position. The strings are copied, so the result does not depend on the
    // configuration living on.
    return {
        {L"Vx6xxSpeakerTest", c.Vx6xxSpeakerTest.Description},
        {L"Vx6xxIncludedMicrophoneTest", c.Vx6xxIncludedMicrophoneTest.Description},
        {L"Vx6xxMicrophoneInputTestXLR", c.Vx6xxMicrophoneInputTestXLR.Description},
        {L"Vx6xxMicrophoneInputTestJack", c.Vx6xxMicrophoneInputTestJack.Description},
        {L"Vx6xxMicrophoneInputTestAddXLR", c.Vx6xxMicrophoneInputTestAddXLR.Description},
        {L"Vx6xxMicrophoneInputTestAddJack", c.Vx6xxMicrophoneInputTestAddJack.Description},
        {L"Vx6xxHeadsetMicrophoneInputTest", c.Vx6xxHeadsetMicrophoneInputTest.Description},
        {L"Vx6xxHeadsetHeadphoneOutputTest", c.Vx6xxHeadsetHeadphoneOutputTest.Description},
        {L"Vx6xxLineOutputTest", c.Vx6xxLineOutputTest.Description},
        {L"Vx6xxGpioTest", c.Vx6xxGpioTest.Description},
        {L"Vx604SpeakerTest", c.Vx604SpeakerTest.Description},
        {L"Vx604HeadsetMicrophoneInputTest", c.Vx604HeadsetMicrophoneInputTest.Description},
        {L"Vx604HeadsetHeadphoneOutputTest", c.Vx604HeadsetHeadphoneOutputTest.Description},
        {L"Vx604GpioTest", c.Vx604GpioTest.Description},
        {L"Vx604LineRelayTest", c.Vx604LineRelayTest.Description},
        {L"Vx604LineThdNTest", c.Vx604LineThdNTest.Description},
        {L"Vx604LineFrequencyResponseTest", c.Vx604LineFrequencyResponseTest.Description},
        {L"Vx604AesRelayTest", c.Vx604AesRelayTest.Description},
        {L"Vx604AesThdNTest", c.Vx604AesThdNTest.Description},
        {L"Vx604DanteThdNTest", c.Vx604DanteThdNTest.Description},
        {L"Vx604DectTest", c.Vx604DectTest.Description},
        {L"Vx601ThdNTest", c.Vx601ThdNTest.Description},
        {L"Vx601GpioTest", c.Vx601GpioTest.Description},
    };
}

// The instructions as the server ships them, given here as code points so
// the test does not depend on how its own source text is decoded.
const std::wstring kD1 =
    L"\u041f\u0440\u043e\u0432\u0435\u0440\u043a\u0430 \u043a\u0430\u0447\u0435\u0441\u0442\u0432\u0430 "
    L"\u0437\u0432\u0443\u043a\u0430 \u0438\u0437 \u0434\u0438\u043d\u0430\u043c\u0438\u043a\u0430 \u043d\u0430 "
    L"\u0441\u043b\u0443\u0445. \u041e\u0442\u0441\u0443\u0442\u0441\u0442\u0432\u0443\u044e\u0442 "
    L"\u043f\u043e\u0441\u0442\u043e\u0440\u043e\u043d\u043d\u0438\u0435 \u0437\u0432\u0443\u043a\u0438, "
    L"\u0442\u0440\u0435\u0441\u043a, \u0434\u0440\u0435\u0431\u0435\u0437\u0433. "
    L"\u041f\u0440\u043e\u0432\u0435\u0440\u0438\u0442\u044c \u0441 LAN1 \u0438 LAN2.";
// The quoted word inside this text is what the round-trip test later looks for with escaped quotes
// in the written JSON.
const std::wstring kD10 = L"\u041f\u043e\u0434\u043a\u043b\u044e\u0447\u0438\u0442\u044c \u043a\u0430\u0431\u0435"
                          L"\u043b\u044c \"\u043f\u0435\u0442\u043b\u044f\" \u043a \u0440\u0430\u0437\u044a\u0451"
                          L"\u043c\u0430\u043c GPIO.";
const std::wstring kD13 = L"\u0420\u0443\u0447\u043d\u0430\u044f \u043f\u0440\u043e\u0432\u0435\u0440\u043a\u0430 "
                          L". \u041a\u043d\u043e\u043f\u043a\u0438 \"\u041f\u0420\u041e\u0419\u0414\u0415\u041d"
                          L"\u041e\" \u0438 \"\u041e\u0428\u0418\u0411\u041a\u0410\".";

TEST(DeviceDiagnosticTestsConfig, DefaultTestsAndTheirExactDescriptions)
{
    const DeviceDiagnosticTestsConfig config;
    EXPECT_EQ(config.ParallelQualityMetersAmount, 1u);
    EXPECT_EQ(config.CheckNetErrorsAmount, 1u);
    EXPECT_EQ(config.SinusGeneratorFreq, 1000u);
    EXPECT_EQ(config.TestRestartAmount, 1u);
    EXPECT_TRUE(config.AudioFiles.empty());
    // The quality meter starts with the defaults of its own type, which are not what an empty
    // "QualityMeterInfo" object reads as: Steps is 16 here and 8 after such a read.
    EXPECT_EQ(config.QualityMeterInfo, media::AudioQualityMeterInfo{});

    // D1 ... D14 by test, with the lengths the server's texts have; the
    // relay tests have none.
    const std::size_t lengths[] = {116, 91, 56, 61, 71, 76, 63, 85, 84, 42, 116, 63,
                                   85,  42, 0,  58, 58, 0,  58, 50, 47, 95, 42};
    const auto descriptions = Descriptions(config);
    // The loop below indexes the length table by description, so the count is asserted first to
    // keep the index within its 23 entries.
    ASSERT_EQ(descriptions.size(), 23u);
    for (std::size_t i = 0; i < descriptions.size(); ++i)
        EXPECT_EQ(descriptions[i].second.size(), lengths[i]) << WideToUtf8(descriptions[i].first);
    // Lengths alone would miss a changed letter, so selected texts are also compared in full. The
    // speaker tests of both families share one text, as do their headphone tests.
    EXPECT_EQ(config.Vx6xxSpeakerTest.Description, kD1);
    EXPECT_EQ(config.Vx604SpeakerTest.Description, kD1);
    EXPECT_EQ(config.Vx601GpioTest.Description, kD10);
    EXPECT_EQ(config.Vx604DectTest.Description, kD13);
    EXPECT_EQ(config.Vx6xxHeadsetHeadphoneOutputTest.Description, config.Vx604HeadsetHeadphoneOutputTest.Description);
    EXPECT_NE(config.Vx6xxHeadsetHeadphoneOutputTest.Description.find(L"\"604-0033 ABON01\""), std::wstring::npos);

    struct Level
    {
        // A reference into config, so config has to outlive the table.
        const RestApi::DiagnosticLevelTest& test;
        float dbfs, thdn, upper, lower;
    };
    // The float suffix matters because the comparison is exact: 0.1f widened to double is
    // 0.10000000149011612, which differs from the double 0.1. The tolerance band is 1.0 wide in
    // each row except the line relay test, which runs from -0.5 down to -2.5.
    const Level levels[] = {
        {config.Vx6xxMicrophoneInputTestXLR, -34.0f, 0.1f, -0.5f, -1.5f},
        {config.Vx6xxHeadsetMicrophoneInputTest, -58.0f, 0.1f, -0.5f, -1.5f},
        {config.Vx6xxLineOutputTest, -1.0f, 0.5f, -7.5f, -8.5f},
        {config.Vx604LineRelayTest, -2.0f, 0.1f, -0.5f, -2.5f},
        {config.Vx604LineThdNTest, -2.0f, 0.01f, -0.5f, -1.5f},
        {config.Vx604AesThdNTest, -1.0f, 0.005f, -0.5f, -1.5f},
        {config.Vx604DanteThdNTest, -1.0f, 0.005f, -0.5f, -1.5f},
        {config.Vx601ThdNTest, -1.0f, 0.01f, -0.5f, -1.5f},
    };
    for (const Level& l : levels)
    {
        EXPECT_EQ(l.test.SinGendBFS, l.dbfs);
        EXPECT_EQ(l.test.ThdNPercentTolerance, l.thdn);
        EXPECT_EQ(l.test.TruePeakUpperTolerance, l.upper);
        EXPECT_EQ(l.test.TruePeakLowerTolerance, l.lower);
    }
    // Checked outside the table because its tolerances have names of their own and it adds a
    // frequency band.
    const auto& sweep = config.Vx604LineFrequencyResponseTest;
    EXPECT_EQ(sweep.FrequencyResponseUpperTolerance, -0.5f);
    EXPECT_EQ(sweep.FrequencyResponseLowerTolerance, -1.5f);
    EXPECT_EQ(sweep.SinGenFreqLow, 20u);
    EXPECT_EQ(sweep.SinGenFreqHigh, 20000u);
    EXPECT_EQ(sweep.SinGendBFS, -2.0f);
}

TEST(DeviceDiagnosticTestsConfig, DefaultWrittenAndReadBackUnchanged)
{
    const DeviceDiagnosticTestsConfig defaults;
    const std::wstring text = Written(defaults);
    // Floats as their exact doubles; the reference frequency as a constant.
    EXPECT_NE(text.find(L"\"ThdNPercentTolerance\":0.10000000149011612"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\"RefSinGenFreq\":1000"), std::wstring::npos);
    EXPECT_NE(text.find(L"\"AudioFiles\":[]"), std::wstring::npos);
    EXPECT_NE(text.find(L"\\\"\u043f\u0435\u0442\u043b\u044f\\\""), std::wstring::npos) << "inner quotes escaped";

    // Each field altered here must be overwritten by the read for the equality below to hold. The
    // line relay description is the reverse of the speaker one: its default is empty, so "x"
    // disappears only if an empty string in the JSON counts as a value and is stored.
    DeviceDiagnosticTestsConfig changed;
    changed.Vx6xxSpeakerTest.Description.clear();
    changed.Vx604LineRelayTest.Description = L"x";
    changed.TestRestartAmount = 7;
    changed.QualityMeterInfo.Steps = 3;
    EXPECT_TRUE(changed.FromJson(Parsed(text)));
    EXPECT_TRUE(changed == defaults);
    const auto read = Descriptions(changed);
    const auto expected = Descriptions(defaults);
    EXPECT_EQ(read, expected);

    // And through UTF-8 text, as it travels.
    JSON::Value value;
    defaults.ToJson(value);
    DeviceDiagnosticTestsConfig fromUtf8;
    fromUtf8.Vx601GpioTest.Description.clear();
    // The UTF-8 output goes through the independent parser and is converted back before reading.
    // The description cleared above holds non-ASCII letters, so it can match the defaults only if
    // those survive the encoding.
    EXPECT_TRUE(fromUtf8.FromJson(resttest::ToOurs(nlohmann::json::parse(value.ToUtf8String()))));
    EXPECT_TRUE(fromUtf8 == defaults);
}

TEST(DeviceDiagnosticTestsConfig, ReadingKeepsWhatIsMissingOrUnreadable)
{
    struct Case
    {
        const wchar_t* json;
        std::uint32_t steps;
        std::uint32_t parallel;
        std::size_t audioFiles;
        float xlrDbfs;
        std::wstring speaker;
    };
    const DeviceDiagnosticTestsConfig defaults;
    const std::wstring d1 = defaults.Vx6xxSpeakerTest.Description;
    // A list is read up to its first unreadable element: "a.wav", 3, "b.wav" gives one file, where
    // skipping the 3 would give two. An AudioFiles value that is not an array gives an empty list.
    // Within a test object each field stands alone: the text "-3" leaves the level at -34, and the
    // integer -12 is accepted for the float. A test given as an array or a string is ignored as a
    // whole.
    const Case cases[] = {
        // {} keeps everything but the audio files, which are emptied.
        {L"{}", 16, 2, 0, -34.0f, d1},
        // An empty quality meter reads its own defaults: 8 steps, not 16.
        {L"{\"QualityMeterInfo\":{}}", 8, 2, 0, -34.0f, d1},
        {L"{\"ParallelQualityMetersAmount\":-1,\"AudioFiles\":[\"a.wav\",3,\"b.wav\"]}", 16, 2, 1, -34.0f, d1},
        {L"{\"ParallelQualityMetersAmount\":4,\"AudioFiles\":{}}", 16, 4, 0, -34.0f, d1},
        {L"{\"ParallelQualityMetersAmount\":2.0,\"Vx6xxMicrophoneInputTestXLR\":{\"SinGendBFS\":\"-3\"}}", 16, 2, 0,
         -34.0f, d1},
        {L"{\"Vx6xxMicrophoneInputTestXLR\":{\"SinGendBFS\":-12},\"Vx6xxSpeakerTest\":{\"Description\":\"Hi\"}}", 16,
         2, 0, -12.0f, L"Hi"},
        {L"{\"Vx6xxMicrophoneInputTestXLR\":[1],\"Vx6xxSpeakerTest\":\"Hi\"}", 16, 2, 0, -34.0f, d1},
        {L"{\"Vx6xxSpeakerTest\":{\"Description\":null}}", 16, 2, 0, -34.0f, d1},
    };
    for (const Case& c : cases)
    {
        DeviceDiagnosticTestsConfig config;
        // The default is 1, so a preset of 2 separates "kept" from "reset to the default". The old
        // file name below likewise shows that a missing key empties the list.
        config.ParallelQualityMetersAmount = 2;
        config.AudioFiles = {L"old.wav"};
        EXPECT_TRUE(config.FromJson(Parsed(c.json)));
        EXPECT_EQ(config.QualityMeterInfo.Steps, c.steps) << c.json;
        // Holds in the row with an empty quality meter as well: there Steps drops to 8, but the
        // window size a read falls back to equals the configuration's own.
        EXPECT_EQ(config.QualityMeterInfo.WindowSize, 16384u) << c.json;
        EXPECT_EQ(config.ParallelQualityMetersAmount, c.parallel) << c.json;
        EXPECT_EQ(config.AudioFiles.size(), c.audioFiles) << c.json;
        EXPECT_EQ(config.Vx6xxMicrophoneInputTestXLR.SinGendBFS, c.xlrDbfs) << c.json;
        EXPECT_EQ(config.Vx6xxMicrophoneInputTestXLR.ThdNPercentTolerance, 0.1f) << c.json;
        EXPECT_EQ(config.Vx6xxSpeakerTest.Description, c.speaker) << c.json;
    }

    // The reference frequency is never read; the band is.
    DeviceDiagnosticTestsConfig sweep;
    // The 50 is ignored and the written text still says 1000. The low end is taken as 100, while
    // the unreadable high end keeps its default of 20000.
    EXPECT_TRUE(sweep.FromJson(Parsed(
        L"{\"Vx604LineFrequencyResponseTest\":{\"RefSinGenFreq\":50,\"SinGenFreqLow\":100,\"SinGenFreqHigh\":\"x\"}}")));
    EXPECT_EQ(sweep.Vx604LineFrequencyResponseTest.SinGenFreqLow, 100u);
    EXPECT_EQ(sweep.Vx604LineFrequencyResponseTest.SinGenFreqHigh, 20000u);
    EXPECT_NE(Written(sweep).find(L"\"RefSinGenFreq\":1000"), std::wstring::npos);
}

TEST(DeviceDiagnosticTestsConfig, WindowTypesOfTheQualityMeter)
{
    struct Case
    {
        const wchar_t* text;
        AudioSpectrumAnalyzerWindowType type;
    };
    // Names are matched with their case, and an unmatched name falls back to Hanning. Lower-case
    // "hamming" therefore selects Hanning, not Hamming.
    const Case cases[] = {
        {L"hamming", AudioSpectrumAnalyzerWindowType::Hanning},
        {L"Hamming", AudioSpectrumAnalyzerWindowType::Hamming},
        {L"FlatTop", AudioSpectrumAnalyzerWindowType::FlatTop},
        {L"", AudioSpectrumAnalyzerWindowType::Hanning},
    };
    for (const Case& c : cases)
    {
        DeviceDiagnosticTestsConfig config;
        config.FromJson(Parsed(std::wstring(L"{\"QualityMeterInfo\":{\"WindowType\":\"") + c.text + L"\"}}"));
        // The quality meter holds the window type in a field that also accepts plain numbers,
        // hence the cast before comparing.
        EXPECT_EQ(static_cast<AudioSpectrumAnalyzerWindowType>(config.QualityMeterInfo.WindowType), c.type) << c.text;
    }
    DeviceDiagnosticTestsConfig odd;
    // A number without a name is written as an empty string, which the last case above reads as
    // Hanning. Such a value is thus not preserved by a round trip.
    odd.QualityMeterInfo.WindowType = 12;
    EXPECT_NE(Written(odd).find(L"\"WindowType\":\"\""), std::wstring::npos);
}

// The server's signed -1 is the largest count; the unsigned number the
// writer then stores must read back as the same configuration.
TEST(DeviceDiagnosticTestsConfig, QualityMeterCountsReadBackAsWritten)
{
    // Negative counts wrap modulo 2^32 here: -1 becomes 4294967295 and -2 becomes 4294967294. This
    // differs from ParallelQualityMetersAmount, where -1 is unreadable and the earlier value
    // stays. The reader has to accept both the signed form and the large unsigned number the
    // writer emits.
    const DeviceDiagnosticTestsConfig config =
        ReadFrom<DeviceDiagnosticTestsConfig>(L"{\"QualityMeterInfo\":{\"Steps\":-1,\"WindowSize\":-2}}");
    EXPECT_EQ(config.QualityMeterInfo.Steps, 4294967295u);
    EXPECT_EQ(config.QualityMeterInfo.WindowSize, 4294967294u);
    EXPECT_TRUE(ReadFrom<DeviceDiagnosticTestsConfig>(Written(config)) == config);
}

TEST(DeviceDiagnosticTestsConfig, ValueThatIsNotAnObjectThrowsBeforeAnyChange)
{
    for (const wchar_t* text : {L"[]", L"5", L"\"x\"", L"null"})
    {
        DeviceDiagnosticTestsConfig config;
        // This list is a good witness for the order of steps: a missing key empties it, so the
        // name survives only if the object check comes before the first assignment.
        config.AudioFiles = {L"kept.wav"};
        // A try block is used instead of EXPECT_THROW because the message is compared too.
        try
        {
            config.FromJson(Parsed(text));
            // Records the failure without leaving the loop body, so the check on the file list
            // still runs.
            ADD_FAILURE() << "no exception for " << WideToUtf8(text);
        }
        catch (const JSON::Exception& error)
        {
            // The braces are part of the expected message, not a placeholder that gets filled in.
            EXPECT_STREQ(error.what(), "access object{} item for non-object object");
        }
        EXPECT_EQ(config.AudioFiles, std::vector<std::wstring>{L"kept.wav"});
    }
}

TEST(DeviceDiagnosticTestsConfig, StoredValueTypeKeepsTheConfigurationUnchanged)
{
    // The value is made from its type name alone, so this also requires the type to be registered
    // under exactly this name.
    std::unique_ptr<Storage::ValueBase> created = Storage::CreateValue(L"DeviceDiagnosticTestsConfig");
    ASSERT_NE(created, nullptr);
    // The cast pointer only borrows; created keeps ownership and has to stay alive while value is
    // used, down to the comparison after the import.
    auto* value = dynamic_cast<RestApi::DeviceDiagnosticTestsConfigValue*>(created.get());
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->Payload() == DeviceDiagnosticTestsConfig{});
    // Both changes move the payload away from the defaults, so the imported record cannot match by
    // simply being default-constructed. The name tests non-ASCII text in the file, and 0.25 is
    // exact in binary, so no rounding enters the comparison.
    value->Payload().AudioFiles = {L"\u0422\u0435\u0441\u0442.wav"};
    value->Payload().Vx604LineRelayTest.ThdNPercentTolerance = 0.25f;

    // The record as a storage file holds it, then imported from such a file.
    const std::string record = value->ToRecordText(std::wstring(L"DiagnosticTests"));
    ASSERT_FALSE(record.empty());
    testsupport::TempDir folder;
    {
        // The inner scope closes the stream, which flushes the record to disk before the import
        // opens the folder. Binary mode keeps line ends as they are in the record.
        std::ofstream file(folder / "DiagnosticTests.json", std::ios::binary);
        file << record;
    }
    auto storage = Storage::CreateKeyStorage();
    Storage::StorageImportFolder import(storage, folder.Wide() + L"/", true);
    // One file with one record was written, so the import reports 1.
    EXPECT_EQ(import.Import(), 1);
    // The lookup uses the key that was given to ToRecordText. The cast yields null both for a
    // missing value and for another value type, and the assertion below covers either.
    const auto stored = std::dynamic_pointer_cast<RestApi::DeviceDiagnosticTestsConfigValue>(
        storage->GetValue(L"DiagnosticTests"));
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->Payload() == value->Payload());
    EXPECT_EQ(Descriptions(stored->Payload()), Descriptions(DeviceDiagnosticTestsConfig{}));

    // A stored value that is not an object is refused, not thrown.
    std::wstring key;
    // The type and key are in order here, so the array given as "value" is the reason for the
    // refusal.
    EXPECT_EQ(Storage::ValueFromJsonText(R"({"type":"DeviceDiagnosticTestsConfig","key":"k","value":[]})", &key),
              nullptr);
    RestApi::DeviceDiagnosticTestsConfig config;
    // ReadJson reports a non-object by returning false, where calling FromJson directly throws.
    EXPECT_FALSE(RestApi::ReadJson(Parsed(L"7"), config));
}

TEST(DeviceDiagnosticTestsState, ListsArePresentOnlyWithTheirKeys)
{
    struct Case
    {
        const wchar_t* json;
        std::optional<std::size_t> files;
        std::optional<std::size_t> results;
        const wchar_t* written;
    };
    // The two lists treat bad elements differently. File names stop at the first one that is not a
    // string, so "a", 1, "b" keeps one name. A result of the wrong type still counts and is filled
    // with defaults, so [5] gives one result with empty ids and zero figures. A list key with a
    // non-array value yields a present but empty list.
    const Case cases[] = {
        {L"{}", std::nullopt, std::nullopt, L"{}"},
        {L"{\"OpenedWaveFiles\":[]}", 0, std::nullopt, L"{\"OpenedWaveFiles\":[]}"},
        {L"{\"OpenedWaveFiles\":[\"a\",1,\"b\"],\"QualityMeterResults\":{}}", 1, 0,
         L"{\"OpenedWaveFiles\":[\"a\"],\"QualityMeterResults\":[]}"},
        {L"{\"QualityMeterResults\":[5]}", std::nullopt, 1,
         L"{\"QualityMeterResults\":[{\"AbonentId\":\"\",\"NetWorkError\":false,\"OrvDeviceId\":\"\",\"Sn\":{"
         L"\"ValueAvg\":0.0,\"ValueMax\":0.0,\"ValueMin\":0.0},\"Thdn\":{\"ValueAvg\":0.0,\"ValueMax\":0.0,"
         L"\"ValueMin\":0.0}}]}"},
    };
    for (const Case& c : cases)
    {
        DeviceDiagnosticTestsState state;
        // Reading has to remove this list when its key is missing: the first and last cases expect
        // no value. The configuration's file list is emptied in that situation, whereas this one
        // becomes absent.
        state.OpenedWaveFiles = std::vector<std::wstring>{L"stale"};
        EXPECT_TRUE(state.FromJson(Parsed(c.json)));
        EXPECT_EQ(state.OpenedWaveFiles.has_value(), c.files.has_value()) << c.json;
        // The presence check above reports a mismatch but does not stop the test, so both
        // optionals are tested before they are dereferenced.
        if (state.OpenedWaveFiles && c.files)
        {
            EXPECT_EQ(state.OpenedWaveFiles->size(), *c.files) << c.json;
        }
        EXPECT_EQ(state.QualityMeterResults.has_value(), c.results.has_value()) << c.json;
        if (state.QualityMeterResults && c.results)
        {
            EXPECT_EQ(state.QualityMeterResults->size(), *c.results) << c.json;
        }
        EXPECT_EQ(Written(state), c.written) << c.json;
        // Reading the written text into a new record must give the same state, including the
        // difference between an absent list and an empty one.
        EXPECT_TRUE(ReadFrom<DeviceDiagnosticTestsState>(Written(state)) == state) << c.json;
    }
    DeviceDiagnosticTestsState state;
    // An array is refused even when it wraps a valid object; the reader does not look inside it.
    EXPECT_THROW(state.FromJson(Parsed(L"[{}]")), JSON::Exception);
}

TEST(QualityMeterResult, MissingFiguresReadAsZeros)
{
    // Figures are filled one by one: Thdn gets its average and zeros for the other two, while Sn
    // is not an object and becomes all zeros.
    const QualityMeterResult result =
        ReadFrom<QualityMeterResult>(L"{\"OrvDeviceId\":\"d1\",\"Thdn\":{\"ValueAvg\":0.02},\"Sn\":7}");
    EXPECT_EQ(result.OrvDeviceId, L"d1");
    EXPECT_EQ(result.AbonentId, L"");
    EXPECT_EQ(result.Thdn.ValueMin, 0.0);
    EXPECT_EQ(result.Thdn.ValueAvg, 0.02);
    EXPECT_EQ(result.Thdn.ValueMax, 0.0);
    EXPECT_EQ(result.Sn.ValueAvg, 0.0);
    EXPECT_FALSE(result.NetWorkError);
    EXPECT_TRUE(ReadFrom<QualityMeterResult>(Written(result)) == result);
    // A result that is not an object reads as a default one without an exception, unlike the state
    // and the configuration. This is why the list [5] above has one element.
    EXPECT_TRUE(ReadFrom<QualityMeterResult>(L"\"text\"") == QualityMeterResult{});
}

TEST(DeviceDiagnosticTestsStateChangeNotify, StateIsAlwaysWrittenAndMustBeAnObject)
{
    DeviceDiagnosticTestsStateChangeNotify notify;
    // A missing "State" is accepted and leaves both lists absent. Only a "State" that is present
    // with another type is an error, as the batch below shows.
    EXPECT_TRUE(notify.FromJson(Parsed(L"{\"Type\":\"DeviceDiagnosticTestsStateChangeNotify\"}")));
    EXPECT_FALSE(notify.state.OpenedWaveFiles.has_value());
    EXPECT_FALSE(notify.state.QualityMeterResults.has_value());
    // The empty state is still written as {}, so the output has a key the input lacked.
    EXPECT_EQ(Written(notify), L"{\"State\":{},\"Type\":\"DeviceDiagnosticTestsStateChangeNotify\"}");

    // Created by its type name; a "State" that is not an object makes its
    // element unreadable (dropped, the others delivered, a reload needed).
    const RestApi::NotifyList list =
        RestApi::ReadNotifications(
            Parsed(L"[{\"Type\":\"DeviceDiagnosticTestsStateChangeNotify\",\"State\":{\"OpenedWaveFiles\":[\"w\"]}}]"))
            .notifications;
    // Asserted because the next line accesses element 0.
    ASSERT_EQ(list.size(), 1u);
    // The cast checks that the reader built the concrete class and not just some notification with
    // this type name. The pointer borrows from list, which owns the object.
    const auto* read = dynamic_cast<const DeviceDiagnosticTestsStateChangeNotify*>(list[0].get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->state.OpenedWaveFiles, std::vector<std::wstring>{L"w"});
    const RestApi::NotifyBatch bad = RestApi::ReadNotifications(
        Parsed(L"[{\"Type\":\"ErrorNotify\"},{\"Type\":\"DeviceDiagnosticTestsStateChangeNotify\",\"State\":5}]"));
    // The bad element comes second, and the one before it is still delivered. ReloadNeeded is how
    // the caller learns that something was dropped and its data may be out of date.
    ASSERT_EQ(bad.notifications.size(), 1u);
    EXPECT_EQ(bad.notifications[0]->typeName, L"ErrorNotify");
    EXPECT_TRUE(bad.ReloadNeeded());
}

// The generator's configuration, state and state notification read, and
// write back its JSON, compared in an independent JSON library.
TEST(DeviceDiagnosticTestsRecords, GeneratedRecordsWriteBackUnchanged)
{
    // Three seeds vary the generated content, and each builds its configuration from scratch, so a
    // failure with one does not affect the next.
    for (std::uint64_t seed : {3u, 8u, 21u})
    {
        testserver::gen::GeneratorOptions options;
        options.seed = seed;
        const testserver::gen::Configuration configuration = testserver::gen::Generate(options);
        const auto* config = configuration.Find(testserver::gen::names::kDiagnosticTestsConfig);
        const auto* state = configuration.Find(testserver::gen::names::kDiagnosticTestsState);
        ASSERT_NE(config, nullptr);
        ASSERT_NE(state, nullptr);

        DeviceDiagnosticTestsConfig readConfig;
        // Unlike the device states, which are an array, records is here a single object that maps
        // to one configuration.
        EXPECT_EQ(resttest::WrittenBack(config->records, readConfig), config->records);
        // Because the record was written back unchanged, these are also the texts in the generated
        // JSON. The generator therefore has to follow any change to the default descriptions.
        EXPECT_EQ(Descriptions(readConfig), Descriptions(DeviceDiagnosticTestsConfig{}));
        DeviceDiagnosticTestsState readState;
        EXPECT_EQ(resttest::WrittenBack(state->records, readState), state->records);
        // Makes sure the comparison above covered real results and not an empty or absent list.
        EXPECT_TRUE(readState.QualityMeterResults.has_value() && !readState.QualityMeterResults->empty());

        // The notification is built from the same records as the direct read, so the state inside
        // it must equal the one read on its own.
        const nlohmann::json notification =
            testserver::gen::MakeNotification(*state, testserver::gen::ChangeKind::Changed, state->records);
        DeviceDiagnosticTestsStateChangeNotify readNotify;
        EXPECT_EQ(resttest::WrittenBack(notification, readNotify), notification);
        EXPECT_TRUE(readNotify.state == readState);
    }
}
} // namespace

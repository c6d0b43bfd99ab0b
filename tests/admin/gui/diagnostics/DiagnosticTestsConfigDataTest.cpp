// The client's form of the tests configuration and of the sine detector
// rows: every field from the server's record and back, the window type
// table, the reference frequency, the audio files sent back, the state
// numbers of the detector.

#include "diagnostics/DiagnosticTestsConfigData.h"
#include "diagnostics/SinusDetectorAbonentState.h"

#include "ParsedJson.h"
#include "json/JsonValue.h"
#include "records/AudioQualityMeterInfo.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/SinusDetectorAbonentState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui::Diagnostic;
using OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType;
using Rest = RestApi::DeviceDiagnosticTestsConfig;

// The order matters: these numbers are compared with the index of the entry's variant, so Common
// has to be 0, ThdN 1 and FrequencyResponse 2. Changing the order of the variant's alternatives
// means changing it here too.
enum class TcKind
{
    Common,
    ThdN,
    FrequencyResponse,
};

// Each test type's entry kind and the key of its object in the server's
// record.
const struct
{
    ETestType type;
    TcKind kind;
    // The key cannot be built from the type's name. For the XLR input the word Test stands before
    // the ending, Vx6xxMicrophoneInputTestXLR, while for most others it comes last.
    const wchar_t* key;
} kTcTestRows[] = {
    {ETestType::Vx6xxSpeaker, TcKind::Common, L"Vx6xxSpeakerTest"},
    {ETestType::Vx6xxIncludedMicrophone, TcKind::Common, L"Vx6xxIncludedMicrophoneTest"},
    {ETestType::Vx6xxMicrophoneInputXLR, TcKind::ThdN, L"Vx6xxMicrophoneInputTestXLR"},
    {ETestType::Vx6xxMicrophoneInputJack, TcKind::ThdN, L"Vx6xxMicrophoneInputTestJack"},
    {ETestType::Vx6xxMicrophoneInputAddXLR, TcKind::ThdN, L"Vx6xxMicrophoneInputTestAddXLR"},
    {ETestType::Vx6xxMicrophoneInputAddJack, TcKind::ThdN, L"Vx6xxMicrophoneInputTestAddJack"},
    {ETestType::Vx6xxHeadsetMicrophoneInput, TcKind::ThdN, L"Vx6xxHeadsetMicrophoneInputTest"},
    {ETestType::Vx6xxHeadsetHeadphoneOutput, TcKind::ThdN, L"Vx6xxHeadsetHeadphoneOutputTest"},
    {ETestType::Vx6xxLineOutput, TcKind::ThdN, L"Vx6xxLineOutputTest"},
    {ETestType::Vx6xxGpio, TcKind::Common, L"Vx6xxGpioTest"},
    {ETestType::Vx604Speaker, TcKind::Common, L"Vx604SpeakerTest"},
    {ETestType::Vx604HeadsetMicrophoneInput, TcKind::ThdN, L"Vx604HeadsetMicrophoneInputTest"},
    {ETestType::Vx604HeadsetHeadphoneOutput, TcKind::ThdN, L"Vx604HeadsetHeadphoneOutputTest"},
    {ETestType::Vx604Gpio, TcKind::Common, L"Vx604GpioTest"},
    {ETestType::Vx604LineRelay, TcKind::ThdN, L"Vx604LineRelayTest"},
    {ETestType::Vx604LineThdN, TcKind::ThdN, L"Vx604LineThdNTest"},
    {ETestType::Vx604LineFrequencyResponse, TcKind::FrequencyResponse, L"Vx604LineFrequencyResponseTest"},
    {ETestType::Vx604AesRelay, TcKind::ThdN, L"Vx604AesRelayTest"},
    {ETestType::Vx604AesThdN, TcKind::ThdN, L"Vx604AesThdNTest"},
    {ETestType::Vx604DanteThdN, TcKind::ThdN, L"Vx604DanteThdNTest"},
    {ETestType::Vx604Dect, TcKind::Common, L"Vx604DectTest"},
    {ETestType::Vx601ThdN, TcKind::ThdN, L"Vx601ThdNTest"},
    {ETestType::Vx601Gpio, TcKind::Common, L"Vx601GpioTest"},
};

// A server record whose every value differs from every other one, read
// from its JSON text as the manager receives it: test i carries the
// description "d<i>" and numbers made from i.
Rest TcReceivedRecord(std::int32_t windowType)
{
    // The window type travels as a name, not a number, so the record also exercises the
    // translation of names. Only 5 and 6 are meaningful arguments: 5 writes Blackman and anything
    // else writes Nuttall.
    std::wstring text = L"{\"QualityMeterInfo\":{\"Steps\":7,\"WindowSize\":4096,\"SampleFreqHz\":44100,"
                        L"\"WindowType\":\"" +
                        std::wstring(windowType == 5 ? L"Blackman" : L"Nuttall") +
                        L"\",\"AsyncMode\":false},"
                        L"\"ParallelQualityMetersAmount\":2,\"CheckNetErrorsAmount\":3,\"SinusGeneratorFreq\":440,"
                        L"\"TestRestartAmount\":4,\"AudioFiles\":[\"a.wav\",\"b.wav\"]";
    // Each object is added with a leading comma, which is why the text above ends without one and
    // the closing brace is added after the loop.
    for (std::size_t i = 0; i < std::size(kTcTestRows); ++i)
    {
        const std::wstring n = std::to_wstring(i);
        text += L",\"" + std::wstring(kTcTestRows[i].key) + L"\":{\"Description\":\"d" + n + L"\"";
        // The numbers are joined as text. Row 14, the line relay, gets -14.5, 0.14, 14.25 and
        // -14.75, so a value that lands in the wrong test or the wrong field is recognised.
        if (kTcTestRows[i].kind == TcKind::ThdN)
            text += L",\"SinGendBFS\":-" + n + L".5,\"ThdNPercentTolerance\":0." + n +
                    L",\"TruePeakUpperTolerance\":" + n + L".25,\"TruePeakLowerTolerance\":-" + n + L".75";
        // The reference is 500 on purpose, a value that has to be ignored. With 1000 here, taking
        // it over and ignoring it would look the same.
        if (kTcTestRows[i].kind == TcKind::FrequencyResponse)
            text += L",\"FrequencyResponseUpperTolerance\":1.5,\"FrequencyResponseLowerTolerance\":-2.5,"
                    L"\"RefSinGenFreq\":500,\"SinGenFreqLow\":30,\"SinGenFreqHigh\":15000,\"SinGendBFS\":-3.5";
        text += L"}";
    }
    text += L"}";
    Rest record;
    (void)record.FromJson(testsupport::ParsedJson(std::wstring_view(text))); // always true
    return record;
}

TEST(DiagnosticTestsConfigData, TakesEveryFieldOfTheReceivedRecord)
{
    const Rest received = TcReceivedRecord(6);
    const DiagnosticTestsConfigData config(received);
    EXPECT_EQ(config.qualityMeter.steps, 7u);
    EXPECT_EQ(config.qualityMeter.windowSize, 4096u);
    EXPECT_EQ(config.qualityMeter.sampleFreqHz, 44100u);
    EXPECT_EQ(config.qualityMeter.windowType, AudioSpectrumAnalyzerWindowType::Nuttall);
    EXPECT_FALSE(config.qualityMeter.asyncMode);
    EXPECT_EQ(config.parallelQualityMetersAmount, 2u);
    EXPECT_EQ(config.checkNetErrorsAmount, 3u);
    EXPECT_EQ(config.sinusGeneratorFreq, 440u);
    EXPECT_EQ(config.testRestartAmount, 4u);
    EXPECT_EQ(config.audioFiles, (QStringList{QStringLiteral("a.wav"), QStringLiteral("b.wav")}));

    // The index that made the record also makes the expected values, so the table's rows may be
    // moved freely. An entry filed under the wrong type shows by its description.
    for (std::size_t i = 0; i < std::size(kTcTestRows); ++i)
    {
        const auto& row = kTcTestRows[i];
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.key)));
        const QString description = QStringLiteral("d%1").arg(i);
        const float n = static_cast<float>(i);
        switch (row.kind)
        {
        case TcKind::Common:
        {
            // EntryAs gives null when the type's entry is of another kind, so the check below
            // covers the kind as well and protects the accesses after it.
            const CommonTestEntry* entry = config.EntryAs<CommonTestEntry>(row.type);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->description, description);
            break;
        }
        case TcKind::ThdN:
        {
            const ThdNTestEntry* entry = config.EntryAs<ThdNTestEntry>(row.type);
            ASSERT_NE(entry, nullptr);
            // The halves and quarters are exact in a float, but 0.14 is not, so the tolerance is
            // read from the same digits as in the record to get the same rounding. Dividing the
            // index by ten would also be wrong from row 10 on: 14 has to give 0.14 and not 1.4.
            const RestApi::DiagnosticLevelTest expected{L"", -(n + 0.5f),
                                                        std::stof("0." + std::to_string(i)), n + 0.25f,
                                                        -(n + 0.75f)};
            EXPECT_EQ(*entry, (ThdNTestEntry{description, expected.SinGendBFS, expected.ThdNPercentTolerance,
                                             expected.TruePeakUpperTolerance, expected.TruePeakLowerTolerance}));
            break;
        }
        case TcKind::FrequencyResponse:
        {
            const FrequencyResponseTestEntry* entry = config.EntryAs<FrequencyResponseTestEntry>(row.type);
            ASSERT_NE(entry, nullptr);
            // The received 500 Hz reference is not taken: the server measures
            // against 1000 Hz.
            EXPECT_EQ(*entry, (FrequencyResponseTestEntry{description, 1.5f, -2.5f, 1000, 30, 15000, -3.5f}));
            break;
        }
        }
    }
    // None and numbers outside the types have no entry. The answer is null, above the range and
    // below zero alike.
    EXPECT_EQ(config.Entry(ETestType::None), nullptr);
    EXPECT_EQ(config.Entry(static_cast<ETestType>(40)), nullptr);
    EXPECT_EQ(config.Entry(static_cast<ETestType>(-1)), nullptr);
}

// Before any configuration has arrived, each type already has an entry of its own kind, and a
// record of defaults gives the same kinds. Code that asks for an entry by its right type therefore
// finds one from the start.
TEST(DiagnosticTestsConfigData, EveryEntryIsOfItsTypesKind)
{
    const DiagnosticTestsConfigData empty;
    const DiagnosticTestsConfigData fromDefaults{Rest{}};
    for (const auto& row : kTcTestRows)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.key)));
        for (const DiagnosticTestsConfigData* config : {&empty, &fromDefaults})
        {
            ASSERT_NE(config->Entry(row.type), nullptr);
            // The number of the row's kind is used directly as the variant's index.
            EXPECT_EQ(config->Entry(row.type)->index(), static_cast<std::size_t>(row.kind));
        }
    }
    // Asking for the wrong kind gives null and does not throw: the DECT entry exists, but it is a
    // common one.
    EXPECT_EQ(empty.EntryAs<ThdNTestEntry>(ETestType::Vx604Dect), nullptr);
}

TEST(DiagnosticTestsConfigData, GoesBackAsTheRecordItCameFrom)
{
    // Both names that the record builder can write are sent through, so the window type is checked
    // with more than one value on the way in and out.
    for (const std::int32_t window : {5, 6})
    {
        SCOPED_TRACE(window);
        const Rest received = TcReceivedRecord(window);
        const Rest sent = DiagnosticTestsConfigData(received).ToRecord();
        // Every field, the audio files included: a record without them would
        // wipe the server's list.
        EXPECT_EQ(sent, received);
        EXPECT_EQ(sent.AudioFiles, (std::vector<std::wstring>{L"a.wav", L"b.wav"}));
        // The records above compare equal although 500 came in, so the reference frequency has to
        // be looked up in the JSON that is sent. There it is 1000.
        JSON::Value sentJson;
        sent.ToJson(sentJson);
        EXPECT_EQ(sentJson.GetItem(L"Vx604LineFrequencyResponseTest").GetItem(L"RefSinGenFreq").GetInt32(), 1000);
    }
}

TEST(DiagnosticTestsConfigData, TheReceivedAudioFilesAreSentBack)
{
    Rest received;
    received.AudioFiles = {L"a.wav"};
    DiagnosticTestsConfigData config(received);
    EXPECT_EQ(config.ToRecord().AudioFiles, std::vector<std::wstring>{L"a.wav"});
    // An emptied list must go out empty. The received files are not kept anywhere else from which
    // they could come back.
    config.audioFiles.clear();
    EXPECT_TRUE(config.ToRecord().AudioFiles.empty());
}

TEST(DiagnosticTestsConfigData, EditedValuesGoOut)
{
    DiagnosticTestsConfigData config{Rest{}};
    config.parallelQualityMetersAmount = 9;
    // The array is indexed by the type's number. Assigning replaces the whole entry, kind
    // included, so the new entry has to be of the kind that belongs to the type.
    config.tests[static_cast<std::size_t>(ETestType::Vx604Dect)] = CommonTestEntry{QStringLiteral("by hand ✓")};
    config.tests[static_cast<std::size_t>(ETestType::Vx601ThdN)] =
        ThdNTestEntry{QStringLiteral("t"), -1.0f, 0.5f, 2.0f, -3.0f};
    // The edited reference of 700 does not go out: in the record expected below, the two
    // tolerances are followed directly by the low frequency, 40.
    config.tests[static_cast<std::size_t>(ETestType::Vx604LineFrequencyResponse)] =
        FrequencyResponseTestEntry{QStringLiteral("f"), 1.0f, -1.0f, 700, 40, 8000, -6.0f};
    const Rest sent = config.ToRecord();
    EXPECT_EQ(sent.ParallelQualityMetersAmount, 9u);
    // The check mark lies outside ASCII, so this also shows that descriptions survive the change
    // from QString to wide text.
    EXPECT_EQ(sent.Vx604DectTest.Description, L"by hand ✓");
    EXPECT_EQ(sent.Vx601ThdNTest, (RestApi::DiagnosticLevelTest{L"t", -1.0f, 0.5f, 2.0f, -3.0f}));
    EXPECT_EQ(sent.Vx604LineFrequencyResponseTest,
              (RestApi::DiagnosticFrequencyResponseTest{L"f", 1.0f, -1.0f, 40, 8000, -6.0f}));
    // What was not edited goes out as it came.
    EXPECT_EQ(sent.Vx6xxSpeakerTest, Rest{}.Vx6xxSpeakerTest);
}

// The numbers 0, 3, 9 and 10 pass unchanged, while 11, 12 and -1 become 0. The rows at 10 and 11
// mark the end of the table.
TEST(DiagnosticTestsConfigData, WindowTypesPassTheTableOrBecomeNotUsed)
{
    const struct
    {
        std::int64_t number;
        std::int64_t received;
        std::int64_t sent;
    } cases[] = {
        {0, 0, 0}, {3, 3, 3}, {9, 9, 9}, {10, 10, 10}, {11, 0, 0}, {12, 0, 0}, {-1, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.number);
        media::AudioQualityMeterInfo info;
        // The way in and the way out are checked separately, because the settings can be given a
        // window type without ever having come from a record.
        info.WindowType = static_cast<std::int32_t>(c.number);
        EXPECT_EQ(static_cast<std::int64_t>(QualityMeterSettings(info).windowType), c.received);

        QualityMeterSettings settings;
        // The number is cast straight into the member, past the constructor's translation, so a
        // value outside the table really reaches ToRecord.
        settings.windowType = static_cast<AudioSpectrumAnalyzerWindowType>(c.number);
        EXPECT_EQ(settings.ToRecord().WindowType, c.sent);
        // The same settings go out once more as part of a whole configuration, which has to apply
        // the same rule.
        DiagnosticTestsConfigData config;
        config.qualityMeter = settings;
        EXPECT_EQ(config.ToRecord().QualityMeterInfo.WindowType, c.sent);
    }
    // The four numbers differ from each other, so two fields swapped on the way in or out would
    // make the records unequal.
    const QualityMeterSettings settings{media::AudioQualityMeterInfo(1, 2, 3, 4, false)};
    EXPECT_EQ(settings.ToRecord(), media::AudioQualityMeterInfo(1, 2, 3, 4, false));
}

// The states 0 to 5 are carried over by number. For 6, 7 and -1 the row falls back to Inactive, so
// a number the client does not know never becomes an invalid enum value.
TEST(SinusDetectorAbonentStateRow, CarriesTheKnownStatesAndShowsOthersInactive)
{
    using State = ESinusDetectorCheckState;
    const struct
    {
        std::int32_t number;
        State shown;
    } cases[] = {
        {0, State::Inactive}, {1, State::Starting},     {2, State::Terminating}, {3, State::Dirty},
        {4, State::Pure},     {5, State::NotConnected}, {6, State::Inactive},    {7, State::Inactive},
        {-1, State::Inactive},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.number);
        RestApi::SinusDetectorAbonentState record;
        record.AbonentId = L"abo-ü";
        // The number needs more than 32 bits, so a narrowing on the way into the row would change
        // it.
        record.State.StartTimeTotalMs = 1700000000123;
        // This and the last problem samples are not compared below. Their values, 5 and 6, differ
        // from the checked ones, so taking the wrong field for the start time or the counter would
        // show.
        record.State.StateChangedTimeTotalMs = 5;
        record.State.State = c.number;
        record.State.DirtySinusCounter = 42;
        record.State.LastProblemSamples = 6;
        // The server's record and the client's row have the same class name in different
        // namespaces, hence the full name here.
        const OrvAdmin::Ui::SinusDetectorAbonentState row(record);
        EXPECT_EQ(row.abonentId, QStringLiteral("abo-ü"));
        EXPECT_EQ(row.startTimeTotalMs, 1700000000123);
        EXPECT_EQ(row.state, c.shown);
        EXPECT_EQ(row.dirtySinusCounter, 42);
    }
}
} // namespace

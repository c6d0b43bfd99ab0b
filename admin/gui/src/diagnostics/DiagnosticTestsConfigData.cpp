/*
 * Converts the diagnostic tests configuration between the server's record, which has a named
 * member per test, and the client's array indexed by test type. The table kTestRows links the two:
 * both constructors and ToRecord walk it and visit each row's member pointer, whose type selects
 * the matching ToEntry or FromEntry overload at compile time. The scalar settings and the audio
 * file list are copied by hand beside that loop. A new test type therefore needs a row in the
 * table, and a new kind of entry needs a pair of overloads and a place in both variants.
 */
#include "diagnostics/DiagnosticTestsConfigData.h"

#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "records/AudioQualityMeterInfo.h"
#include "rest_api/AudioSpectrumAnalyzerWindowType.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace OrvAdmin::Ui::Diagnostic
{
namespace
{
using Rest = RestApi::DeviceDiagnosticTestsConfig;

// Where each test type's entry sits in the server's record; the member's
// type gives the entry's kind.
using RestMember = std::variant<RestApi::DiagnosticInstructionTest Rest::*, RestApi::DiagnosticLevelTest Rest::*,
                                RestApi::DiagnosticFrequencyResponseTest Rest::*>;

// Pairs a test type with a pointer to its member in the record. The pointer belongs to no
// particular record; it is applied with record.*member when a row is visited.
struct TestRow
{
    ETestType type;
    RestMember member;
};

// A type may have a different kind of entry from its neighbours: Vx604LineRelay and Vx604LineThdN
// can each point to whatever kind the server declares, and no code here names the kind a second
// time.
constexpr std::array<TestRow, DiagnosticTestsConfigData::kTestTypes> kTestRows{{
    {ETestType::Vx6xxSpeaker, &Rest::Vx6xxSpeakerTest},
    {ETestType::Vx6xxIncludedMicrophone, &Rest::Vx6xxIncludedMicrophoneTest},
    {ETestType::Vx6xxMicrophoneInputXLR, &Rest::Vx6xxMicrophoneInputTestXLR},
    {ETestType::Vx6xxMicrophoneInputJack, &Rest::Vx6xxMicrophoneInputTestJack},
    {ETestType::Vx6xxMicrophoneInputAddXLR, &Rest::Vx6xxMicrophoneInputTestAddXLR},
    {ETestType::Vx6xxMicrophoneInputAddJack, &Rest::Vx6xxMicrophoneInputTestAddJack},
    {ETestType::Vx6xxHeadsetMicrophoneInput, &Rest::Vx6xxHeadsetMicrophoneInputTest},
    {ETestType::Vx6xxHeadsetHeadphoneOutput, &Rest::Vx6xxHeadsetHeadphoneOutputTest},
    {ETestType::Vx6xxLineOutput, &Rest::Vx6xxLineOutputTest},
    {ETestType::Vx6xxGpio, &Rest::Vx6xxGpioTest},
    {ETestType::Vx604Speaker, &Rest::Vx604SpeakerTest},
    {ETestType::Vx604HeadsetMicrophoneInput, &Rest::Vx604HeadsetMicrophoneInputTest},
    {ETestType::Vx604HeadsetHeadphoneOutput, &Rest::Vx604HeadsetHeadphoneOutputTest},
    {ETestType::Vx604Gpio, &Rest::Vx604GpioTest},
    {ETestType::Vx604LineRelay, &Rest::Vx604LineRelayTest},
    {ETestType::Vx604LineThdN, &Rest::Vx604LineThdNTest},
    {ETestType::Vx604LineFrequencyResponse, &Rest::Vx604LineFrequencyResponseTest},
    {ETestType::Vx604AesRelay, &Rest::Vx604AesRelayTest},
    {ETestType::Vx604AesThdN, &Rest::Vx604AesThdNTest},
    {ETestType::Vx604DanteThdN, &Rest::Vx604DanteThdNTest},
    {ETestType::Vx604Dect, &Rest::Vx604DectTest},
    {ETestType::Vx601ThdN, &Rest::Vx601ThdNTest},
    {ETestType::Vx601Gpio, &Rest::Vx601GpioTest},
}};

// The rows are in test type order, so that a type's number is its row.
constexpr bool RowsInTypeOrder()
{
    // With the first two rows swapped, row 0 would hold type 1 and the check would fail at once.
    for (std::size_t i = 0; i < kTestRows.size(); ++i)
    {
        if (static_cast<std::size_t>(kTestRows[i].type) != i)
            return false;
    }
    return true;
}
// Also catches a missing row: the array is sized by ETestType::None, and a place left out at the
// end would be zero-filled with type 0, which is not its index. So all 23 types are known to be
// covered, and the loops over the table fill every place of `tests`.
static_assert(RowsInTypeOrder());

CommonTestEntry ToEntry(const RestApi::DiagnosticInstructionTest& test)
{
    return CommonTestEntry{QtCommon::ToQString(test.Description)};
}

// The values are given by position, so they must follow the order of the fields in ThdNTestEntry.
// Four of them are floats, and a swapped pair would compile unnoticed.
ThdNTestEntry ToEntry(const RestApi::DiagnosticLevelTest& test)
{
    return ThdNTestEntry{QtCommon::ToQString(test.Description), test.SinGendBFS, test.ThdNPercentTolerance,
                         test.TruePeakUpperTolerance, test.TruePeakLowerTolerance};
}

// The reference frequency is taken from the record type's constant and not from the record, so it
// is the same for each entry made here.
FrequencyResponseTestEntry ToEntry(const RestApi::DiagnosticFrequencyResponseTest& test)
{
    return FrequencyResponseTestEntry{QtCommon::ToQString(test.Description),
                                      test.FrequencyResponseUpperTolerance,
                                      test.FrequencyResponseLowerTolerance,
                                      RestApi::DiagnosticFrequencyResponseTest::kRefSinGenFreq,
                                      test.SinGenFreqLow,
                                      test.SinGenFreqHigh,
                                      test.SinGendBFS};
}

// The FromEntry overloads write into a member of an existing record, so any field they do not set
// keeps the value it had there.
void FromEntry(const CommonTestEntry& entry, RestApi::DiagnosticInstructionTest& test)
{
    test.Description = QtCommon::ToStdWString(entry.description);
}

void FromEntry(const ThdNTestEntry& entry, RestApi::DiagnosticLevelTest& test)
{
    test.Description = QtCommon::ToStdWString(entry.description);
    test.SinGendBFS = entry.sinGendBFS;
    test.ThdNPercentTolerance = entry.thdNPercentTolerance;
    test.TruePeakUpperTolerance = entry.truePeakUpperTolerance;
    test.TruePeakLowerTolerance = entry.truePeakLowerTolerance;
}

// refSinGenFreq is left out on purpose: a value changed in the entry does not survive a round trip
// through the record.
void FromEntry(const FrequencyResponseTestEntry& entry, RestApi::DiagnosticFrequencyResponseTest& test)
{
    test.Description = QtCommon::ToStdWString(entry.description);
    test.FrequencyResponseUpperTolerance = entry.freqUpperTolerance;
    test.FrequencyResponseLowerTolerance = entry.freqLowerTolerance;
    test.SinGenFreqLow = entry.sinGenFreqLow;
    test.SinGenFreqHigh = entry.sinGenFreqHigh;
    test.SinGendBFS = entry.sinGendBFS;
}

// The type of a server member, and the entry type it converts to.
template <class M> struct MemberType;
// Strips the pointer: for a DiagnosticLevelTest Rest::* the result is DiagnosticLevelTest.
template <class T> struct MemberType<T Rest::*>
{
    using Type = T;
};
// Asks the compiler which entry ToEntry would return for that member, without calling it. A level
// test gives ThdNTestEntry, so the kinds are stated only in the overloads above.
template <class Pointer> using EntryOf = decltype(ToEntry(std::declval<const typename MemberType<Pointer>::Type&>()));
} // namespace

// The record carries the window type as a plain number, so it is cast to the server's enumeration
// before the table is asked.
QualityMeterSettings::QualityMeterSettings(const media::AudioQualityMeterInfo& record)
    : steps(record.Steps),
      windowSize(record.WindowSize),
      sampleFreqHz(record.SampleFreqHz),
      windowType(OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowTypeTable().Convert(
          static_cast<media::AudioSpectrumAnalyzerWindowType>(record.WindowType))),
      asyncMode(record.AsyncMode)
{
}

// The reverse of the constructor, except that a window number the table lacks has already become
// NotUsed and is not restored.
media::AudioQualityMeterInfo QualityMeterSettings::ToRecord() const
{
    const media::AudioSpectrumAnalyzerWindowType window =
        OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowTypeTable().Find(windowType);
    return media::AudioQualityMeterInfo(steps, windowSize, sampleFreqHz, static_cast<std::int32_t>(window),
                                        asyncMode);
}

// Without this loop each entry would be a CommonTestEntry, the variant's first alternative, and
// EntryAs would return null for the measuring tests of a configuration that has not been loaded
// yet.
DiagnosticTestsConfigData::DiagnosticTestsConfigData()
{
    for (const TestRow& row : kTestRows)
    {
        std::visit(
            [this, &row](auto member) { tests[static_cast<std::size_t>(row.type)] = EntryOf<decltype(member)>{}; },
            row.member);
    }
}

// `tests` is not in the initialiser list: its entries start as CommonTestEntry and the loop
// replaces each with one of the proper kind.
DiagnosticTestsConfigData::DiagnosticTestsConfigData(const RestApi::DeviceDiagnosticTestsConfig& record)
    : qualityMeter(record.QualityMeterInfo),
      parallelQualityMetersAmount(record.ParallelQualityMetersAmount),
      checkNetErrorsAmount(record.CheckNetErrorsAmount),
      sinusGeneratorFreq(record.SinusGeneratorFreq),
      testRestartAmount(record.TestRestartAmount),
      audioFiles(QtCommon::ToQStringList(record.AudioFiles))
{
    for (const TestRow& row : kTestRows)
    {
        // `member` arrives with its exact pointer type, so record.*member picks the ToEntry
        // overload without any test at run time.
        std::visit([this, &row, &record](auto member) { tests[static_cast<std::size_t>(row.type)] = ToEntry(record.*member); },
                   row.member);
    }
}

// Starts from a default record and fills it field by field. A setting added to the record must be
// copied here as well as in the constructor, or applying the configuration would send its default.
RestApi::DeviceDiagnosticTestsConfig DiagnosticTestsConfigData::ToRecord() const
{
    RestApi::DeviceDiagnosticTestsConfig record;
    record.QualityMeterInfo = qualityMeter.ToRecord();
    record.ParallelQualityMetersAmount = parallelQualityMetersAmount;
    record.CheckNetErrorsAmount = checkNetErrorsAmount;
    record.SinusGeneratorFreq = sinusGeneratorFreq;
    record.TestRestartAmount = testRestartAmount;
    // Sent back as received: a record without the list would wipe the
    // server's audio files.
    record.AudioFiles = QtCommon::ToStdWStringVector(audioFiles);
    for (const TestRow& row : kTestRows)
    {
        // `tests` is public, so an entry could be given another kind; get_if then returns null and
        // the record's member keeps its default instead of an exception being thrown.
        std::visit(
            [this, &row, &record](auto member) {
                // Each entry is of its row's kind: the constructors make it so.
                if (const auto* entry = std::get_if<EntryOf<decltype(member)>>(&tests[static_cast<std::size_t>(row.type)]))
                    FromEntry(*entry, record.*member);
            },
            row.member);
    }
    return record;
}

// The cast to an unsigned index lets one comparison cover both ends: None is 23, the size of the
// array, and a negative number becomes a huge one, so both give null. The pointer refers into this
// object and lives no longer than it.
const TestEntry* DiagnosticTestsConfigData::Entry(ETestType type) const
{
    const auto index = static_cast<std::size_t>(type);
    return index < tests.size() ? &tests[index] : nullptr;
}
} // namespace OrvAdmin::Ui::Diagnostic

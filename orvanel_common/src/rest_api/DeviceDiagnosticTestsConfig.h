#pragma once
// The configuration of the device audio tests run against the VX-6xx panels:
// the quality-meter settings, how many meters run in parallel and how often a
// test is retried, the audio files the tests may play, and one entry per
// test with its operator instruction and pass thresholds. The administrator
// also keeps it in its settings storage (type "DeviceDiagnosticTestsConfig").

#include <cstdint>
#include <string>
#include <vector>

#include "records/AudioQualityMeterInfo.h"
#include "rest_api/DiagnosticFrequencyResponseTest.h"
#include "rest_api/DiagnosticInstructionTest.h"
#include "rest_api/DiagnosticLevelTest.h"
#include "storage/StorageValue.h"

namespace RestApi
{
struct RecordFields;

struct DeviceDiagnosticTestsConfig
{
    // The tests as the server ships them (their instructions in Russian).
    DeviceDiagnosticTestsConfig();

    media::AudioQualityMeterInfo QualityMeterInfo;
    std::uint32_t ParallelQualityMetersAmount = 1;
    std::uint32_t CheckNetErrorsAmount = 1;
    std::uint32_t SinusGeneratorFreq = 1000; // Hz
    std::uint32_t TestRestartAmount = 1;
    std::vector<std::wstring> AudioFiles;

    DiagnosticInstructionTest Vx6xxSpeakerTest;
    DiagnosticInstructionTest Vx6xxIncludedMicrophoneTest;
    DiagnosticLevelTest Vx6xxMicrophoneInputTestXLR;
    DiagnosticLevelTest Vx6xxMicrophoneInputTestJack;
    DiagnosticLevelTest Vx6xxMicrophoneInputTestAddXLR;
    DiagnosticLevelTest Vx6xxMicrophoneInputTestAddJack;
    DiagnosticLevelTest Vx6xxHeadsetMicrophoneInputTest;
    DiagnosticLevelTest Vx6xxHeadsetHeadphoneOutputTest;
    DiagnosticLevelTest Vx6xxLineOutputTest;
    DiagnosticInstructionTest Vx6xxGpioTest;
    DiagnosticInstructionTest Vx604SpeakerTest;
    DiagnosticLevelTest Vx604HeadsetMicrophoneInputTest;
    DiagnosticLevelTest Vx604HeadsetHeadphoneOutputTest;
    DiagnosticInstructionTest Vx604GpioTest;
    DiagnosticLevelTest Vx604LineRelayTest;
    DiagnosticLevelTest Vx604LineThdNTest;
    DiagnosticFrequencyResponseTest Vx604LineFrequencyResponseTest;
    DiagnosticLevelTest Vx604AesRelayTest;
    DiagnosticLevelTest Vx604AesThdNTest;
    DiagnosticLevelTest Vx604DanteThdNTest;
    DiagnosticInstructionTest Vx604DectTest;
    DiagnosticLevelTest Vx601ThdNTest;
    DiagnosticInstructionTest Vx601GpioTest;

    // Reads into what the record holds: "QualityMeterInfo" only when present
    // (its own reading defaults for missing keys); a counter only when it is
    // an unsigned 32-bit integer; "AudioFiles" is emptied and then filled
    // from the array; a test entry only when present, each of its members
    // only when readable. Throws JSON::Exception ("access object{} item for
    // non-object object") before any change when `value` is not an object.
    // Returns true.
    bool FromJson(const JSON::Value& value);
    // Every key; floats as their exact double values.
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceDiagnosticTestsConfig& other) const;

    static const RecordFields& Fields();
};

// The settings-storage form: the configuration's writer; its reader, where a
// stored value that is not an object is refused (false) instead of thrown.
void WriteJson(const DeviceDiagnosticTestsConfig& config, JSON::Value& json);
[[nodiscard]] bool ReadJson(const JSON::Value& json, DeviceDiagnosticTestsConfig& config);

extern const wchar_t* const DeviceDiagnosticTestsConfigTypeId;

using DeviceDiagnosticTestsConfigValue =
    Storage::Value<DeviceDiagnosticTestsConfig, &DeviceDiagnosticTestsConfigTypeId>;
} // namespace RestApi

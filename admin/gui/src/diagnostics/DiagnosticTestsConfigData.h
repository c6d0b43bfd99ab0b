#pragma once
// The client's form of the diagnostic tests configuration the server keeps:
// the quality meter settings, the counters, the audio files the tests may
// play and one entry per test type, from which the test objects take their
// limits and instructions. It is made from the server's record when that
// arrives and turned back into one when the administrator applies it.

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <variant>

namespace media
{
struct AudioQualityMeterInfo;
}

namespace RestApi
{
struct DeviceDiagnosticTestsConfig;
}

namespace OrvAdmin::Ui::Diagnostic
{
// The analysis the server's quality meters run while a test measures.
struct QualityMeterSettings
{
    std::uint32_t steps = 16;
    std::uint32_t windowSize = 16384;
    std::uint32_t sampleFreqHz = 48000;
    OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType windowType =
        OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType::Hanning;
    bool asyncMode = true;

    QualityMeterSettings() = default;
    // The window type through the window table: a number it lacks becomes
    // NotUsed.
    explicit QualityMeterSettings(const media::AudioQualityMeterInfo& record);
    // The record sent with an abonent when its quality meter is switched on;
    // a window type outside the table goes out as NotUsed.
    media::AudioQualityMeterInfo ToRecord() const;

    bool operator==(const QualityMeterSettings&) const = default;
};

// A test the administrator judges by ear or by hand.
struct CommonTestEntry
{
    QString description;

    bool operator==(const CommonTestEntry&) const = default;
};

// A test that measures a sine through a channel.
struct ThdNTestEntry
{
    QString description;
    float sinGendBFS = 0.0f;
    float thdNPercentTolerance = 0.0f;
    float truePeakUpperTolerance = 0.0f;
    float truePeakLowerTolerance = 0.0f;

    bool operator==(const ThdNTestEntry&) const = default;
};

// A test that sweeps a sine over a band.
struct FrequencyResponseTestEntry
{
    QString description;
    float freqUpperTolerance = 0.0f;
    float freqLowerTolerance = 0.0f;
    // The server measures against 1000 Hz whatever it was sent.
    std::uint32_t refSinGenFreq = 1000;
    std::uint32_t sinGenFreqLow = 0;
    std::uint32_t sinGenFreqHigh = 0;
    float sinGendBFS = 0.0f;

    bool operator==(const FrequencyResponseTestEntry&) const = default;
};

using TestEntry = std::variant<CommonTestEntry, ThdNTestEntry, FrequencyResponseTestEntry>;

struct DiagnosticTestsConfigData
{
    // One entry per test type from Vx6xxSpeaker to Vx601Gpio.
    static constexpr std::size_t kTestTypes = static_cast<std::size_t>(ETestType::None);

    QualityMeterSettings qualityMeter;
    std::uint32_t parallelQualityMetersAmount = 0;
    std::uint32_t checkNetErrorsAmount = 0;
    std::uint32_t sinusGeneratorFreq = 0;
    std::uint32_t testRestartAmount = 0;
    QStringList audioFiles;
    // Indexed by test type; each entry of its type's kind.
    std::array<TestEntry, kTestTypes> tests;

    // Every entry of its kind, with empty values.
    DiagnosticTestsConfigData();
    // Every field of the server's record; refSinGenFreq is 1000.
    explicit DiagnosticTestsConfigData(const RestApi::DeviceDiagnosticTestsConfig& record);

    // The record the server is sent: every field, the audio files the
    // record holds included, so that applying the configuration keeps the
    // server's list. refSinGenFreq is not sent: the writer writes 1000.
    RestApi::DeviceDiagnosticTestsConfig ToRecord() const;

    // The entry of a test type; null for None and for a number beyond it.
    const TestEntry* Entry(ETestType type) const;
    // The entry when it is of kind E, else null.
    template <class E> const E* EntryAs(ETestType type) const
    {
        const TestEntry* entry = Entry(type);
        return entry == nullptr ? nullptr : std::get_if<E>(entry);
    }

    bool operator==(const DiagnosticTestsConfigData&) const = default;
};
} // namespace OrvAdmin::Ui::Diagnostic

#pragma once
// Static tables and records of the administrator's views: the keyboard map
// that lets shortcuts work under a Cyrillic layout, the indentation of the
// metrics text, the default Opus parameters of a device without a source
// record, and the diagnostic tests each device family starts from.

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace OrvAdmin::Ui
{
// Cyrillic capital letters А to Я (key codes 1040 to 1071) to the key codes of
// the Latin letters and punctuation on the same keys of the Russian and US
// layouts: 32 entries.
const std::unordered_map<int, int>& RussianKeyMap();
// A key outside 1040 to 1071 is returned unchanged; a key inside is
// replaced by its Latin key (0 when the map has none for it).
int ConvertFromRussianKey(int key);

// Put before each value line of the metrics text: nine blanks.
QString MetricsIndentation();

// The Opus codec parameters as the device views edit them, with the
// interface's enumerations for application, frame size and bandwidth.
struct OpusAudioParameters
{
    OrvanelCommon::Ui::OpusAppType application = OrvanelCommon::Ui::OpusAppType::Voip;
    std::uint32_t complexity = 0;
    std::uint32_t streams = 0;
    std::uint32_t coupledStreams = 0;
    std::vector<std::uint8_t> channelMapping;
    std::int32_t packetsLossPercents = 0;
    bool fec = false;
    bool dtx = false;
    OrvanelCommon::Ui::OpusFrameSize frameSize = OrvanelCommon::Ui::OpusFrameSize::MS_2_5;
    std::int32_t bitrate = 0;
    OrvanelCommon::Ui::OpusBandwidth bandwidth = OrvanelCommon::Ui::OpusBandwidth::NB;
    bool vbr = false;
    bool vbrConstraint = false;
    std::uint32_t maxEncodedLength = 0;

    bool operator==(const OpusAudioParameters&) const = default;
};

// What an Opus parameters object shows when it has no source record.
const OpusAudioParameters& DefaultOpusAudioParameters();
} // namespace OrvAdmin::Ui

namespace OrvAdmin::Ui::Diagnostic
{
// The tests each device family starts from; the diagnostics manager adds
// tests by model and fitted boards.
inline constexpr std::array<ETestType, 2> kVx601TestTypes{ETestType::Vx601ThdN, ETestType::Vx601Gpio};
inline constexpr std::array<ETestType, 4> kVx604TestTypes{
    ETestType::Vx604Speaker, ETestType::Vx604HeadsetMicrophoneInput, ETestType::Vx604HeadsetHeadphoneOutput,
    ETestType::Vx604Gpio};
inline constexpr std::array<ETestType, 7> kVx6xxTestTypes{
    ETestType::Vx6xxSpeaker,
    ETestType::Vx6xxIncludedMicrophone,
    ETestType::Vx6xxMicrophoneInputXLR,
    ETestType::Vx6xxMicrophoneInputJack,
    ETestType::Vx6xxHeadsetMicrophoneInput,
    ETestType::Vx6xxHeadsetHeadphoneOutput,
    ETestType::Vx6xxLineOutput};
} // namespace OrvAdmin::Ui::Diagnostic

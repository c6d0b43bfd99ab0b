#include "qtsupport/AdminUiTables.h"

#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
constexpr int kFirstCyrillicCapital = 1040; // А
constexpr int kLastCyrillicCapital = 1071;  // Я

// In ascending key order: А Б В Г Д Е Ж З И Й К Л М Н О П Р С Т У Ф Х Ц Ч Ш Щ Ъ Ы Ь Э Ю Я.
constexpr std::pair<int, int> kRussianKeys[] = {
    {1040, 70}, {1041, 44}, {1042, 68}, {1043, 85}, {1044, 76}, {1045, 84}, {1046, 59}, {1047, 80},
    {1048, 66}, {1049, 81}, {1050, 82}, {1051, 75}, {1052, 86}, {1053, 89}, {1054, 74}, {1055, 71},
    {1056, 72}, {1057, 67}, {1058, 78}, {1059, 69}, {1060, 65}, {1061, 91}, {1062, 87}, {1063, 88},
    {1064, 73}, {1065, 79}, {1066, 93}, {1067, 83}, {1068, 77}, {1069, 39}, {1070, 46}, {1071, 90},
};
} // namespace

const std::unordered_map<int, int>& RussianKeyMap()
{
    static const std::unordered_map<int, int> map = [] {
        std::unordered_map<int, int> keys;
        keys.reserve(std::size(kRussianKeys));
        for (const auto& [cyrillic, latin] : kRussianKeys)
            keys.emplace(cyrillic, latin);
        return keys;
    }();
    return map;
}

int ConvertFromRussianKey(int key)
{
    if (key < kFirstCyrillicCapital || key > kLastCyrillicCapital)
        return key;
    const auto& map = RussianKeyMap();
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

QString MetricsIndentation()
{
    return QString(9, QLatin1Char(' '));
}

const OpusAudioParameters& DefaultOpusAudioParameters()
{
    using namespace OrvanelCommon::Ui;
    static const OpusAudioParameters defaults{
        .application = OpusAppType::Voip,
        .complexity = 5,
        .streams = 0,
        .coupledStreams = 0,
        .channelMapping = {},
        .packetsLossPercents = 0,
        .fec = true,
        .dtx = true,
        .frameSize = OpusFrameSize::MS_10,
        .bitrate = -1000, // the Opus library's automatic bitrate
        .bandwidth = OpusBandwidth::FB,
        .vbr = false,
        .vbrConstraint = true,
        .maxEncodedLength = 1472,
    };
    return defaults;
}
} // namespace OrvAdmin::Ui

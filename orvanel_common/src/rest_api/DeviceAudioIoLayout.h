#pragma once
// The body of a device's audio input/output layout change: one entry per
// abonent channel with its number and direction. Written only.

#include <cstdint>
#include <vector>

#include "intercom/AudioIoMode.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

// One entry of the layout.
struct AbonentAudioIoConfig
{
    OrvanelCommon::AudioIoMode audioIoMode = OrvanelCommon::AudioIoMode::Default;
    std::uint32_t audioIoNum = 0;

    // "AudioIoNum" and "AudioIoMode" always (a mode without a text as the
    // empty text).
    void ToJson(JSON::Value& value) const;

    static const RecordFields& Fields();
};

struct DeviceAudioIoLayout
{
    std::vector<AbonentAudioIoConfig> audioIoLayout;

    // "AudioIoLayout" always, an array in list order ([] when empty).
    void ToJson(JSON::Value& value) const;
};
} // namespace RestApi

#pragma once
// The settings of the microphone board fitted in a VX-604 channel.

#include <cstdint>
#include <vector>

#include "intercom/BoardTypes.h"
#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct Vx604MicBoardSpecific
{
    std::int32_t Gain = 5;
    Vx604MicBoardGainAdjustingMode GainAdjustingMode = Vx604MicBoardGainAdjustingMode::ImmediateGainUpdate;
    // The general-purpose outputs the board drives.
    std::vector<std::uint32_t> GpoList{0, 0, 0, 0};

    // Replaces `value` with an object holding "Name" (the fixed text
    // "Vx604MicBoardSpecific", which tells this board's settings apart from
    // other boards' in mixed lists), "Gain", "GainAdjustingMode" (the empty
    // text for a mode without a row) and "GpoList".
    void ToJson(JSON::Value& value) const;
    // "Gain" (default 5) and "GainAdjustingMode" (default and unknown text:
    // ImmediateGainUpdate); the list is cleared, then takes the numbers of
    // the "GpoList" array up to the first element that is not an unsigned
    // 32-bit integer. Never throws; a value that is not an object gives the
    // defaults and an empty list. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const Vx604MicBoardSpecific& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon

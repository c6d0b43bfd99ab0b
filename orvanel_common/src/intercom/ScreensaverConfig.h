#pragma once
// The screensaver settings of an intercom panel; every setting is optional.

#include <cstdint>
#include <optional>
#include <string>

#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct ScreensaverConfig
{
    std::optional<bool> UseScreensaver;
    std::optional<std::uint32_t> ScreensaverOnTimeS;
    std::optional<std::wstring> ScreensaverText;
    std::optional<bool> ForcedScreensaver;

    // Makes `value` an object (JSON::Exception when it already holds another
    // type) and writes each setting that is set; an empty record gives {}.
    void ToJson(JSON::Value& value) const;
    // Each setting from its key: set when the member has the right type,
    // empty otherwise, whatever it held before. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const ScreensaverConfig& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon

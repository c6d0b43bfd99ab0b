#pragma once
// The body that asks a panel to identify itself. Written only.

#include <cstdint>
#include <optional>
#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct PanelIdentificationRequest
{
    // The device to identify.
    std::wstring id;
    // How long the panel identifies itself.
    std::optional<std::uint32_t> timeForIdent;

    // "Id" always, "TimeForIdent" when set.
    void ToJson(JSON::Value& value) const;

    static const RecordFields& Fields();
};
} // namespace RestApi

#pragma once
// What the administrator chose for the diagnostic tests on this workstation:
// the pauses of the test sequences and the abonents that serve as the test
// points of the output tests, kept in the settings storage under
// "LocalTestSettings". The test objects ask for and store their test points
// by the JSON key of the field.

#include "storage/StorageValue.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace JSON
{
class Value;
}

namespace Storage
{
class IKeyStorage;
}

namespace OrvAdmin::Ui::Diagnostic
{
struct LocalTestSettings
{
    std::uint32_t pauseBeforeStartingQualityMetersMs = 1000;
    std::uint32_t pauseAfterHeadsetSwitchingMs = 1500;
    std::wstring vx6xxIncludedMicrophoneOutAbonentId;
    std::wstring vx6xxHeadsetHeadphoneOutputLeftAbonentId;
    std::wstring vx6xxHeadsetHeadphoneOutputRightAbonentId;
    std::wstring vx6xxLineOutputLeftAbonentId;
    std::wstring vx6xxLineOutputRightAbonentId;
    std::wstring vx604HeadsetHeadphoneOutputLeftAbonentId;
    std::wstring vx604HeadsetHeadphoneOutputRightAbonentId;

    // One test point: its JSON key and its field.
    struct AbonentIdField
    {
        const wchar_t* key;
        std::wstring LocalTestSettings::*id;
    };
    // The seven test points in their order.
    static const std::array<AbonentIdField, 7>& AbonentIdFields();

    // The field whose JSON key is exactly `key` takes `id`; another key
    // changes nothing.
    void SetAbonentId(std::wstring_view key, const std::wstring& id);
    // The field whose JSON key is exactly `key`; the empty text for another
    // key.
    const std::wstring& AbonentId(std::wstring_view key) const;

    // All nine fields, also the empty ones.
    void ToJson(JSON::Value& value) const;
    // A pause that is missing or not an unsigned 32-bit integer, and a
    // missing abonent id, keep what the record holds. Always true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const LocalTestSettings&) const = default;
};

void WriteJson(const LocalTestSettings& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, LocalTestSettings& payload);

extern const wchar_t* const LocalTestSettingsTypeId; // "LocalTestSettings"
// The key the one LocalTestSettings is stored under.
extern const wchar_t* const kLocalTestSettingsKey;
using LocalTestSettingsValue = Storage::Value<LocalTestSettings, &LocalTestSettingsTypeId>;

// A copy of the settings stored under "LocalTestSettings"; a new value with
// the defaults when nothing, or a value of another type, is stored there.
// Call it where the storage's calls may run.
std::shared_ptr<LocalTestSettingsValue> ReadLocalTestSettings(Storage::IKeyStorage& storage);
} // namespace OrvAdmin::Ui::Diagnostic

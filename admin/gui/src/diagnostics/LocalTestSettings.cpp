#include "diagnostics/LocalTestSettings.h"

#include "json/JsonMembers.h"
#include "json/JsonValue.h"
#include "storage/IKeyStorage.h"
#include "storage/StorageValueRegistry.h"
#include "storage/TypedValueHelpers.h"

#include <algorithm>

namespace OrvAdmin::Ui::Diagnostic
{
const wchar_t* const LocalTestSettingsTypeId = L"LocalTestSettings";
const wchar_t* const kLocalTestSettingsKey = L"LocalTestSettings";

namespace
{
const Storage::ValueTypeRegistration<LocalTestSettingsValue> s_localTestSettings;

constexpr wchar_t kPauseBeforeQualityMeters[] = L"PauseBeforeStartingQualityMetersMs";
constexpr wchar_t kPauseAfterHeadsetSwitching[] = L"PauseAfterHeadsetSwitchingMs";

const LocalTestSettings::AbonentIdField* FindField(std::wstring_view key)
{
    const auto& fields = LocalTestSettings::AbonentIdFields();
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [key](const LocalTestSettings::AbonentIdField& f) { return key == f.key; });
    return found == fields.end() ? nullptr : &*found;
}
} // namespace

const std::array<LocalTestSettings::AbonentIdField, 7>& LocalTestSettings::AbonentIdFields()
{
    using S = LocalTestSettings;
    static constexpr std::array<AbonentIdField, 7> fields{{
        {L"Vx6xxIncludedMicrophoneOutAbonentId", &S::vx6xxIncludedMicrophoneOutAbonentId},
        {L"Vx6xxHeadsetHeadphoneOutputLeftAbonentId", &S::vx6xxHeadsetHeadphoneOutputLeftAbonentId},
        {L"Vx6xxHeadsetHeadphoneOutputRightAbonentId", &S::vx6xxHeadsetHeadphoneOutputRightAbonentId},
        {L"Vx6xxLineOutputLeftAbonentId", &S::vx6xxLineOutputLeftAbonentId},
        {L"Vx6xxLineOutputRightAbonentId", &S::vx6xxLineOutputRightAbonentId},
        {L"Vx604HeadsetHeadphoneOutputLeftAbonentId", &S::vx604HeadsetHeadphoneOutputLeftAbonentId},
        {L"Vx604HeadsetHeadphoneOutputRightAbonentId", &S::vx604HeadsetHeadphoneOutputRightAbonentId},
    }};
    return fields;
}

void LocalTestSettings::SetAbonentId(std::wstring_view key, const std::wstring& id)
{
    if (const AbonentIdField* field = FindField(key))
        this->*(field->id) = id;
}

const std::wstring& LocalTestSettings::AbonentId(std::wstring_view key) const
{
    static const std::wstring none;
    const AbonentIdField* field = FindField(key);
    return field == nullptr ? none : this->*(field->id);
}

void LocalTestSettings::ToJson(JSON::Value& value) const
{
    value.MakeObject();
    value.Item(kPauseBeforeQualityMeters).SetUInt32(pauseBeforeStartingQualityMetersMs);
    value.Item(kPauseAfterHeadsetSwitching).SetUInt32(pauseAfterHeadsetSwitchingMs);
    for (const AbonentIdField& field : AbonentIdFields())
        value.Item(field.key).SetString(this->*(field.id));
}

bool LocalTestSettings::FromJson(const JSON::Value& value)
{
    pauseBeforeStartingQualityMetersMs =
        JSON::GetUInt32Or(value, kPauseBeforeQualityMeters, pauseBeforeStartingQualityMetersMs);
    pauseAfterHeadsetSwitchingMs = JSON::GetUInt32Or(value, kPauseAfterHeadsetSwitching, pauseAfterHeadsetSwitchingMs);
    for (const AbonentIdField& field : AbonentIdFields())
    {
        std::wstring& id = this->*(field.id);
        id = JSON::GetWStringOr(value, field.key, id);
    }
    return true;
}

void WriteJson(const LocalTestSettings& payload, JSON::Value& json)
{
    payload.ToJson(json);
}

bool ReadJson(const JSON::Value& json, LocalTestSettings& payload)
{
    return payload.FromJson(json);
}

std::shared_ptr<LocalTestSettingsValue> ReadLocalTestSettings(Storage::IKeyStorage& storage)
{
    // A copy: the caller changes it and stores it back.
    if (std::shared_ptr<LocalTestSettingsValue> stored =
            Storage::GetTypedValue<LocalTestSettingsValue>(storage, kLocalTestSettingsKey))
        return Storage::CloneValue(*stored);
    return Storage::CreateTypedValue<LocalTestSettingsValue>();
}
} // namespace OrvAdmin::Ui::Diagnostic

#pragma once
// The abonent's UI record: every value of the server's abonent record that
// the views show or edit, present, with texts as QString and enumerations as
// the interface's. Its base part (AbonentSettingsData) is the edit buffer of
// the abonent's object and what change detection compares; the derived part
// adds the identity and the run-time state that the data manager keeps up to
// date.

#include "qtsupport/UiEnums.h"
#include "rest_api/AbonentMatrixRole.h"
#include "uirecords/AbonentSpecificData.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace RestApi
{
struct Abonent;
}

namespace OrvAdmin::Ui
{
// The sine detector's settings of an abonent.
struct AbonentSinDetectorData
{
    bool active = false;
    bool activeTextLog = false;
    OrvanelCommon::Ui::ETestMode generatorMode = OrvanelCommon::Ui::ETestMode::Off;

    bool operator==(const AbonentSinDetectorData& other) const = default;
};

struct AbonentSettingsData
{
    // The matrix whose entry tells whether the abonent is an IFB source and
    // destination.
    static constexpr const wchar_t* kIfbMatrix = L"IFB";

    float inGain = 0.0f;
    float outGain = 0.0f;
    bool enabled = false;
    QString title;
    QString alias;
    QString comment;
    QString matrixGroupId;
    OrvanelCommon::Ui::ETestMode testMode = OrvanelCommon::Ui::ETestMode::Off;
    // Run-time state, never from the record.
    OrvanelCommon::Ui::PflType pflType = OrvanelCommon::Ui::PflType::Off;
    bool showGroup = false;
    bool showAlias = false;
    bool enableLogging = false;
    bool writeAudioLogsToRootFolder = false;
    OrvanelCommon::Ui::ServiceTapMode logServiceTapMode = OrvanelCommon::Ui::ServiceTapMode::Disabled;
    bool enableEchoCanceller = false;
    bool enableNoiseSuppression = false;
    OrvanelCommon::Ui::NoiseReductionLevel nsLevel = OrvanelCommon::Ui::NoiseReductionLevel::Moderate;
    bool enableGainController = false;
    bool enableTransientSuppression = false;
    std::int32_t audioProcessorResetIntervalSeconds = 0;
    bool muteIn = false;
    bool muteOut = false;
    bool globalAutoMuteEnabled = false;
    float globalAutoMuteLevelDb = -20.0f;
    bool noiseGateEnabled = false;
    float noiseGateThresholdDb = -60.0f;
    float noiseGateDelayMs = 2000.0f;
    AbonentSpecificData specific;
    std::map<std::wstring, RestApi::AbonentMatrixRole> matrices;
    bool useOwnVoxThresholds = false;
    std::int32_t signalDeactivationCount = 3000;
    float signalActivationLevel = -45.0f;
    float signalDeactivationLevel = -52.0f;
    std::optional<AbonentSinDetectorData> sinDetectorConfig;
    bool canManageDynamicConnections = false;
    QSet<QString> dynamicPartners;
    bool enableDBLogging = true;

    AbonentSettingsData() = default;
    // From the server's record of an abonent of a device of `deviceType`,
    // which chooses the specific block.
    AbonentSettingsData(const RestApi::Abonent& record, OrvanelCommon::Ui::DeviceType deviceType);

    // The abonent's roles in the "IFB" matrix; neither without an entry.
    RestApi::AbonentMatrixRole IfbRole() const;

    // The edit-relevant members: not the PFL type, the sine detector or the
    // matrices other than "IFB"; gains within 1e-9.
    bool operator==(const AbonentSettingsData& other) const;
};

struct AbonentData : AbonentSettingsData
{
    QString abonentId;
    QString deviceId;
    OrvanelCommon::Ui::AudioIoMode audioIoMode = OrvanelCommon::Ui::AudioIoMode::Default;
    std::uint32_t audioIoNum = 0;
    // Run-time state set by the data manager, never from the record.
    bool workError = false;
    QString workErrorDesc;
    bool controlled = false;
    bool available = false;
    float inVu = -100.0f;
    float outVu = -100.0f;
    float inVuStereoSecond = -100.0f;
    float outVuStereoSecond = -100.0f;
    OrvanelCommon::Ui::VuIconValue vuIcon = OrvanelCommon::Ui::VuIconValue::ListeningTalkingIdle;
    OrvanelCommon::Ui::SpecificIcon specificIcon = OrvanelCommon::Ui::SpecificIcon::None;

    AbonentData() = default;
    AbonentData(const RestApi::Abonent& record, OrvanelCommon::Ui::DeviceType deviceType);
    // The same, sharing `knownIdText` (the text of `knownId`, as
    // `QtCommon::ToQString` gives it) as the device id when the record's
    // device id is `knownId`: a device's abonents name the device itself,
    // whose id its record holds converted already.
    AbonentData(const RestApi::Abonent& record, OrvanelCommon::Ui::DeviceType deviceType,
                const std::wstring& knownId, const QString& knownIdText);

    // Recomputes the specific icon of a DECT or SIP proxy abonent from its
    // block and tells whether it changed; other device types change nothing.
    // A block that does not belong to the device type is logged and changes
    // nothing.
    bool UpdateSpecificIcon(OrvanelCommon::Ui::DeviceType deviceType);

    // Only the settings take part (the identity and the run-time state do
    // not).
    using AbonentSettingsData::operator==;

private:
    // Both public conversions, with the device id's text made or shared.
    struct DeviceIdText
    {
    };
    AbonentData(const RestApi::Abonent& record, OrvanelCommon::Ui::DeviceType deviceType, QString deviceIdText,
                DeviceIdText);
};

// The icon that the block of an abonent of a device of `deviceType` shows:
// from the DECT handset's link state or the SIP account's status, None for
// every other type (and for a block of another type).
OrvanelCommon::Ui::SpecificIcon SpecificIconFor(const AbonentSpecificData& specific,
                                                OrvanelCommon::Ui::DeviceType deviceType);
} // namespace OrvAdmin::Ui

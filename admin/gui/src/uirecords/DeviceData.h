#pragma once
// The device's UI record: its settings and specific block (the base part,
// which the device object copies as its edit buffer and change detection
// compares) and its identity, versions and run-time state (the derived
// part), with the link states kept beside it in DeviceStateData.

#include "qtsupport/UiEnums.h"
#include "rest_api/RtpQueueParams.h"
#include "uirecords/CodecParamsData.h"
#include "uirecords/DeviceSpecificData.h"

#include <QtCore/QString>

#include <cstdint>

namespace RestApi
{
struct Device;
struct DeviceConfig;
struct DeviceInfo;
struct DeviceState;
} // namespace RestApi

namespace OrvAdmin::Ui
{
// The wall clock on the server's scale: milliseconds since 1970.
std::int64_t CurrentTimeMs();

struct DeviceSettingsData
{
    QString title;
    QString comment;
    bool enabled = false;
    QString errorMsg;
    DeviceSpecificData specific;
    // The stretch buffer type is the server's own value; the arguments are
    // not taken from the record.
    Orvanel::Core::RtpQueueParams rtpQueueParams;
    std::uint32_t rtpAudioDataLength = 0;
    std::int32_t signalDeactivationCount = 3000;
    float signalActivationLevel = -45.0f;
    float signalDeactivationLevel = -52.0f;
    bool useOwnRtpQueueParams = false;
    OrvanelCommon::Ui::StreamingProtocol streamingProtocol = OrvanelCommon::Ui::StreamingProtocol::RtpOverUdp;
    std::uint32_t protocolVersion = 0;
    OrvanelCommon::Ui::AudioCodecType audioCodecType = OrvanelCommon::Ui::AudioCodecType::Undefined;
    std::uint32_t rtpSyncProtocolVersion = 0;
    // Milliseconds since 1970; 0 for never.
    std::int64_t deviceConnectionTime = 0;
    std::int64_t deviceDisconnectTime = 0;
    QString deviceUptime = QStringLiteral("---");
    std::int32_t vx6xxBoardRevision = 0;
    bool syncEnabled = true;
    bool syncPtpEnabled = false;
    OrvanelCommon::Ui::AudioResamplerType syncResamplerType = OrvanelCommon::Ui::AudioResamplerType::ByPass;
    CodecParamsData codecParameters;
    // Run-time state of a diagnostics run, never from the record.
    Diagnostic::EDeviceDiagnosticState diagnosticState = Diagnostic::EDeviceDiagnosticState::NotStarted;
    bool enableDBLoggingGpio = false;

    DeviceSettingsData() = default;
    // `deviceType` chooses the specific block; `nowMs` is the wall clock the
    // uptime of a connected device is measured against.
    DeviceSettingsData(const RestApi::DeviceConfig& config, const RestApi::DeviceState& state,
                       OrvanelCommon::Ui::DeviceType deviceType, std::int64_t nowMs);

    // Every setting; not the uptime text and not the diagnostic state.
    bool operator==(const DeviceSettingsData& other) const;
};

struct DeviceData : DeviceSettingsData
{
    QString deviceId;
    OrvanelCommon::Ui::DeviceType deviceType = OrvanelCommon::Ui::DeviceType::None;
    QString buildVersion;
    QString buildDate;
    QString hardwareFirmware;
    QString frontPanelFirmware;
    std::uint32_t audioIoCount = 0;
    // Run-time state set by the data manager, never from the record.
    OrvanelCommon::Ui::VuIconValue vuIcon = OrvanelCommon::Ui::VuIconValue::ListeningTalkingIdle;
    OrvanelCommon::Ui::ETestMode testModeAboAggregated = OrvanelCommon::Ui::ETestMode::Off;
    OrvanelCommon::Ui::PflType pflTypeAboAggregated = OrvanelCommon::Ui::PflType::Off;
    bool workError = false;
    QString workErrorDesc;
    bool controlled = false;
    bool vx6xxRemoteControlled = false;

    DeviceData() = default;
    DeviceData(const RestApi::DeviceInfo& info, const RestApi::DeviceState& state, std::int64_t nowMs = CurrentTimeMs());
    explicit DeviceData(const RestApi::Device& device, std::int64_t nowMs = CurrentTimeMs());

    // Only the settings take part.
    using DeviceSettingsData::operator==;
};

// The link states and addresses of a device, kept beside its DeviceData.
struct DeviceStateData
{
    OrvanelCommon::Ui::DeviceConnectionState connectionState = OrvanelCommon::Ui::DeviceConnectionState::NotConfigured;
    OrvanelCommon::Ui::DeviceConnectionState connectionStateA1 = OrvanelCommon::Ui::DeviceConnectionState::NotConfigured;
    OrvanelCommon::Ui::DeviceConnectionState connectionStateA2 = OrvanelCommon::Ui::DeviceConnectionState::NotConfigured;
    OrvanelCommon::Ui::DeviceConnectionState connectionStateB1 = OrvanelCommon::Ui::DeviceConnectionState::NotConfigured;
    OrvanelCommon::Ui::DeviceConnectionState connectionStateB2 = OrvanelCommon::Ui::DeviceConnectionState::NotConfigured;
    QString ipAddr;
    QString ipAddr2;
    QString clientRtpAddr;
    QString clientRtpAddr2;
    std::int32_t serverRtpPort = 0;
    QString macAddr;
    QString macAddr2;
    OrvanelCommon::Ui::RtpStreamState clientRtpStreamState = OrvanelCommon::Ui::RtpStreamState::None;
    OrvanelCommon::Ui::RtpStreamState serverRtpStreamState = OrvanelCommon::Ui::RtpStreamState::None;

    DeviceStateData() = default;
    explicit DeviceStateData(const RestApi::DeviceState& state);

    bool operator==(const DeviceStateData& other) const = default;
};

// A time stamp (milliseconds since 1970) as local date and time,
// "YYYY/MM/DD hh:mm:ss.mmm"; 0 gives "---".
QString FormatDeviceTime(std::int64_t timeMs);

// How long the device has been (or, once disconnected, was last) connected:
// "---" without a connection time, "0" below a second, else the non-zero
// parts of days, hours, minutes and seconds, each a number, its unit and a
// blank ("1d. 2h. "). The span of a connected device runs to `nowMs` (0 when that is not
// later).
QString FormatDeviceUptime(std::int64_t connectionTimeMs, std::int64_t disconnectTimeMs, std::int64_t nowMs);
} // namespace OrvAdmin::Ui

/*
 * Builds the interface's device records from the server's configuration, info and state, and
 * formats their times as text. The settings part is the base of the full device record; its
 * constructor body fills what depends on other members, such as the codec parameters and the
 * uptime text. Times are milliseconds since the epoch, with 0 meaning no time. The uptime is
 * worked out once from the caller's nowMs, so it stands still until a new record is built.
 */
#include "uirecords/DeviceData.h"

#include "core/UnpackedValue.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/Device.h"
#include "uirecords/ConversionHelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>

namespace OrvAdmin::Ui
{
namespace
{
using namespace OrvanelCommon::Ui;
using QtCommon::ToQString;

std::int64_t TimeOr(const std::optional<std::uint64_t>& time)
{
    // An absent time becomes 0, which both formatters below print as dashes.
    return time ? static_cast<std::int64_t>(*time) : 0;
}
} // namespace

std::int64_t CurrentTimeMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Absent members take the fallback given here; syncEnabled is the one flag that falls back to
// true.
DeviceSettingsData::DeviceSettingsData(const RestApi::DeviceConfig& config, const RestApi::DeviceState& state,
                                       DeviceType deviceType, std::int64_t nowMs)
    : title(TextOr(config.title)),
      comment(TextOr(config.comment)),
      enabled(ValueOr(config.enabled, false)),
      errorMsg(TextOr(state.errorMsg)),
      rtpAudioDataLength(ValueOr(config.rtpAudioDataLength, 0u)),
      useOwnRtpQueueParams(ValueOr(config.useOwnRtpQueueParams, false)),
      streamingProtocol(ToUi(StreamingProtocolTable(), config.streamingProtocol, StreamingProtocol::RtpOverUdp)),
      protocolVersion(ValueOr(config.rtpProtocolVersion, 0u)),
      audioCodecType(ToUi(AudioCodecTypeTable(), config.rtpAudioCodec, AudioCodecType::Undefined)),
      rtpSyncProtocolVersion(ValueOr(config.rtpSyncProtocolVersion, 0u)),
      deviceConnectionTime(TimeOr(state.deviceConnectionTime)),
      deviceDisconnectTime(TimeOr(state.deviceDisconnectTime)),
      syncEnabled(ValueOr(config.syncEnabled, true)),
      syncPtpEnabled(ValueOr(config.syncPtpEnabled, false)),
      syncResamplerType(ToUi(AudioResamplerTypeTable(), config.syncResamplerType, AudioResamplerType::ByPass)),
      enableDBLoggingGpio(ValueOr(config.enableDBLoggingGpio, false))
{
    specific = MakeDeviceSpecificData(config, deviceType, vx6xxBoardRevision);
    // The server sends its queue block whole: inside a present block a
    // missing delay is 0, not the default.
    if (config.rtpQueueParams)
    {
        rtpQueueParams.recvDelayMax = config.rtpQueueParams->recvDelayMax.value_or(0);
        rtpQueueParams.recvDelay = config.rtpQueueParams->recvDelay.value_or(0);
    }
    if (config.stretchBufferType)
        rtpQueueParams.stretchBufferParams.type = *config.stretchBufferType;
    // Without this block the three members keep their defaults; inside a present block a missing
    // count or level becomes 0.
    if (config.voxThresholds)
    {
        signalDeactivationCount = static_cast<std::int32_t>(config.voxThresholds->SignalDeactivationCount.value_or(0));
        signalActivationLevel = config.voxThresholds->SignalActivationLevel.value_or(0.0f);
        signalDeactivationLevel = config.voxThresholds->SignalDeactivationLevel.value_or(0.0f);
    }
    // Relies on audioCodecType from the initialiser list: a record without a codec gives Undefined
    // and so no parameters, even if it carries some.
    codecParameters = MakeCodecParamsData(audioCodecType, config.rtpAudioCodecParams);
    deviceUptime = FormatDeviceUptime(deviceConnectionTime, deviceDisconnectTime, nowMs);
}

bool DeviceSettingsData::operator==(const DeviceSettingsData& other) const
{
    // deviceUptime is left out because it depends on nowMs: two reads of an unchanged connected
    // device a few seconds apart would otherwise differ. The two times it comes from are compared,
    // so a reconnect still shows.
    return title == other.title && comment == other.comment && enabled == other.enabled &&
           errorMsg == other.errorMsg && specific == other.specific && rtpQueueParams == other.rtpQueueParams &&
           rtpAudioDataLength == other.rtpAudioDataLength && signalDeactivationCount == other.signalDeactivationCount &&
           signalActivationLevel == other.signalActivationLevel &&
           signalDeactivationLevel == other.signalDeactivationLevel &&
           useOwnRtpQueueParams == other.useOwnRtpQueueParams && streamingProtocol == other.streamingProtocol &&
           protocolVersion == other.protocolVersion && rtpSyncProtocolVersion == other.rtpSyncProtocolVersion &&
           audioCodecType == other.audioCodecType && deviceConnectionTime == other.deviceConnectionTime &&
           deviceDisconnectTime == other.deviceDisconnectTime && vx6xxBoardRevision == other.vx6xxBoardRevision &&
           syncEnabled == other.syncEnabled && syncPtpEnabled == other.syncPtpEnabled &&
           syncResamplerType == other.syncResamplerType && codecParameters == other.codecParameters &&
           enableDBLoggingGpio == other.enableDBLoggingGpio;
}

// The type is converted twice because the base is constructed before the deviceType member, which
// therefore cannot be passed to it.
DeviceData::DeviceData(const RestApi::DeviceInfo& info, const RestApi::DeviceState& state, std::int64_t nowMs)
    : DeviceSettingsData(info, state, ToUi(DeviceTypeTable(), info.type, DeviceType::None), nowMs),
      deviceId(ToQString(info.id)),
      deviceType(ToUi(DeviceTypeTable(), info.type, DeviceType::None)),
      buildVersion(ToQString(info.buildVersion)),
      buildDate(ToQString(info.buildDate)),
      hardwareFirmware(ToQString(info.hardwareFirmware)),
      frontPanelFirmware(ToQString(info.frontPanelFirmware)),
      audioIoCount(info.audioIoCount)
{
}

DeviceData::DeviceData(const RestApi::Device& device, std::int64_t nowMs) : DeviceData(device, device, nowMs)
{
}

DeviceStateData::DeviceStateData(const RestApi::DeviceState& state)
    : connectionState(DeviceConnectionStateTable().Convert(state.state)),
      connectionStateA1(DeviceConnectionStateTable().Convert(state.connectionStateA1)),
      connectionStateA2(DeviceConnectionStateTable().Convert(state.connectionStateA2)),
      connectionStateB1(DeviceConnectionStateTable().Convert(state.connectionStateB1)),
      connectionStateB2(DeviceConnectionStateTable().Convert(state.connectionStateB2)),
      ipAddr(ToQString(state.ipAddr)),
      ipAddr2(ToQString(state.ipAddr2)),
      clientRtpAddr(ToQString(state.clientRtpAddr)),
      clientRtpAddr2(ToQString(state.clientRtpAddr2)),
      serverRtpPort(static_cast<std::int32_t>(state.serverRtpPort)),
      macAddr(TextOr(state.macAddr)),
      macAddr2(TextOr(state.macAddr2)),
      clientRtpStreamState(RtpStreamStateTable().ConvertOpt(state.rtpStreamStateClientSide)),
      serverRtpStreamState(RtpStreamStateTable().ConvertOpt(state.rtpStreamStateServerSide))
{
}

QString FormatDeviceTime(std::int64_t timeMs)
{
    if (timeMs == 0)
        return QStringLiteral("---");
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(timeMs, Qt::UTC);
    // Shifts by the local offset in force at that moment, not today's, so a summer time stays
    // right when shown in winter. An offset of 10800 seconds adds 10800000 ms.
    const std::int64_t localMs = timeMs + static_cast<std::int64_t>(utc.toLocalTime().offsetFromUtc()) * 1000;
    UnpackedValue value;
    // A time that the shift moves before the epoch is clamped, as the unsigned cast would turn it
    // into a huge number.
    value.SetFromMilliseconds(static_cast<std::uint64_t>(localMs < 0 ? 0 : localMs));
    wchar_t buffer[32] = {};
    value.FormatDateTime(buffer, L'/', L':', L' ');
    return ToQString(buffer);
}

QString FormatDeviceUptime(std::int64_t connectionTimeMs, std::int64_t disconnectTimeMs, std::int64_t nowMs)
{
    if (connectionTimeMs == 0)
        return QStringLiteral("---");
    std::int64_t span = 0;
    // A disconnect later than the connection closes the span; otherwise the device counts as
    // connected and the span runs to nowMs. If nowMs is not after the connection, as with a clock
    // behind the server's, the span stays 0 and prints as "0".
    if (connectionTimeMs < disconnectTimeMs)
        span = disconnectTimeMs - connectionTimeMs;
    else if (nowMs > connectionTimeMs)
        span = nowMs - connectionTimeMs;
    if (span < 1000)
        return QStringLiteral("0");
    // The remainders cut each part to its unit, so 93784000 ms gives 1 day, 2 hours, 3 minutes and
    // 4 seconds; days have no upper limit. QT_TRANSLATE_NOOP only marks the units for extraction,
    // and the lookup happens in the loop.
    const struct
    {
        std::int64_t value;
        const char* unit;
    } parts[] = {
        {span / 86400000, QT_TRANSLATE_NOOP("DeviceObject", "d.")},
        {span / 3600000 % 24, QT_TRANSLATE_NOOP("DeviceObject", "h.")},
        {span / 60000 % 60, QT_TRANSLATE_NOOP("DeviceObject", "min.")},
        {span / 1000 % 60, QT_TRANSLATE_NOOP("DeviceObject", "sec.")},
    };
    QString text;
    for (const auto& part : parts)
    {
        // Zero parts are left out wherever they stand: 86405000 ms shows 1 day and 5 seconds. The
        // span is at least 1000 here, so some part is not zero and the text is not empty.
        if (part.value == 0)
            continue;
        text += QString::number(part.value);
        text += QCoreApplication::translate("DeviceObject", part.unit);
        text += QLatin1Char(' ');
    }
    return text;
}
} // namespace OrvAdmin::Ui

/*
 * Answers the device views' questions by turning the UI enumerations into the integer numbers that
 * the client's device rules take, calling those rules, and wrapping the results in Qt types for
 * QML. The codec queries all run through one helper, so the full list, the PCM list and the
 * enabled test cannot disagree. Receive delays are the exception: they are decided here from
 * constants, with SIP proxies as the one special case. Nothing is kept between calls, so their
 * order does not matter.
 */
#include "qtsupport/Validator.h"

#include "intercom/DeviceAudioDefaults.h"
#include "intercom/DeviceCapabilities.h"
#include "intercom/MediaServiceType.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/EnumValueLists.h"
#include "qtsupport/UiEnumTables.h"

#include <algorithm>

namespace OrvanelCommon::Ui
{
namespace
{
constexpr std::uint32_t kRecvDelayMs = 15;
constexpr std::uint32_t kRecvDelayMaxMs = 30;
constexpr std::uint32_t kSipProxyRecvDelayMs = 60;
constexpr std::uint32_t kSipProxyRecvDelayMaxMs = 120;

// Compressed codecs have numbers above the PCM ones.
constexpr std::uint32_t kLastPcmCodec = 15;

// The server's number of a device type; a value without a pair is None.
std::int32_t Wire(DeviceType type)
{
    // The table's result, not the UI enumerator itself, is cast: the two numberings need not
    // agree, so a direct cast of `type` could name another device.
    return static_cast<std::int32_t>(DeviceTypeTable().Find(type));
}

// Asks the rules for the codecs of this type, version and class, and keeps their order in the
// list. With `pcmOnly`, codec 15 stays and codec 16 is dropped.
QVariantList CodecList(DeviceType type, RtpPayloadProtocolVersion version, Vx6xxDeviceClass deviceClass,
                       bool pcmOnly)
{
    const auto codecs = OrvanelCommon::GetAvailableRtpCodecs(
        Wire(type), static_cast<std::int32_t>(RtpPayloadProtocolVersionTable().Find(version)),
        static_cast<std::int32_t>(DeviceClassTable().Find(deviceClass)));
    QVariantList list;
    for (const media::CodecType codec : codecs)
    {
        const AudioCodecType value = AudioCodecTypeTable().Convert(codec);
        // The unsigned comparison also drops a negative value, which wraps to a number far above
        // the limit.
        if (pcmOnly && static_cast<std::uint32_t>(value) > kLastPcmCodec)
            continue;
        list.append(ValueListEntry(static_cast<int>(value), EnumConvert::AudioCodecTypeToStr(value)));
    }
    return list;
}
} // namespace

Validator::Validator(QObject* parent) : QObject(parent) {}

quint32 Validator::getRtpRecvDelayMax(DeviceType dev_type) const
{
    return dev_type == DeviceType::SipProxy ? kSipProxyRecvDelayMaxMs : kRecvDelayMaxMs;
}

quint32 Validator::getRtpRecvDelay(DeviceType dev_type) const
{
    return dev_type == DeviceType::SipProxy ? kSipProxyRecvDelayMs : kRecvDelayMs;
}

quint32 Validator::getValidRecvDelayMax(DeviceType dev_type, quint32 delay) const
{
    // Looks at the maximum alone and does not compare it with the receive delay; a caller that
    // changes both has to keep them in order itself.
    return dev_type == DeviceType::SipProxy ? std::max(delay, kSipProxyRecvDelayMaxMs) : delay;
}

quint32 Validator::getValidRecvDelay(DeviceType dev_type, quint32 delay) const
{
    return ValidRecvDelay(dev_type, delay);
}

// Static, so native code can apply the rule without a Validator object. For a SIP proxy 40 becomes
// 60 and 80 stays 80; for other types even 0 comes back unchanged.
std::uint32_t Validator::ValidRecvDelay(DeviceType dev_type, std::uint32_t delay)
{
    return dev_type == DeviceType::SipProxy ? std::max(delay, kSipProxyRecvDelayMs) : delay;
}

QVariantList Validator::getAllComplexities() const
{
    QVariantList list;
    for (int complexity = 1; complexity <= 10; ++complexity)
        list.append(ValueListEntry(complexity, QString::number(complexity)));
    return list;
}

QVariantList Validator::getAllAudioCodecPresets() const
{
    // The texts are translated at the time of the call, so a list fetched earlier keeps its old
    // language after a switch.
    return {ValueListEntry(0, tr("Default")), ValueListEntry(1, tr("Custom"))};
}

QVariantList Validator::getAvailableRtpCodecs(DeviceType dev_type, RtpPayloadProtocolVersion protocol_ver,
                                              Vx6xxDeviceClass dev_class) const
{
    return CodecList(dev_type, protocol_ver, dev_class, false);
}

QVariantList Validator::getAvailableRtpCodecs(DeviceType dev_type, RtpPayloadProtocolVersion protocol_ver) const
{
    // Without a device class the query is answered as for Hardware; the other two-argument
    // overloads do the same.
    return getAvailableRtpCodecs(dev_type, protocol_ver, Vx6xxDeviceClass::Hardware);
}

QVariantList Validator::getAvailablePcmRtpCodecs(DeviceType dev_type, RtpPayloadProtocolVersion protocol_ver,
                                                 Vx6xxDeviceClass dev_class) const
{
    return CodecList(dev_type, protocol_ver, dev_class, true);
}

QVariantList Validator::getAvailablePcmRtpCodecs(DeviceType dev_type, RtpPayloadProtocolVersion protocol_ver) const
{
    return getAvailablePcmRtpCodecs(dev_type, protocol_ver, Vx6xxDeviceClass::Hardware);
}

bool Validator::isRtpCodecEnabled(DeviceType dev_type, RtpPayloadProtocolVersion protocol_ver,
                                  Vx6xxDeviceClass dev_class) const
{
    return !CodecList(dev_type, protocol_ver, dev_class, false).isEmpty();
}

bool Validator::isRtpCodecEnabled(DeviceType dev_type, RtpPayloadProtocolVersion protocol_ver) const
{
    return isRtpCodecEnabled(dev_type, protocol_ver, Vx6xxDeviceClass::Hardware);
}

bool Validator::isDeviceTypeVx6xx(DeviceType type) const
{
    return OrvanelCommon::IsDeviceTypeVx6xx(Wire(type));
}

bool Validator::isDeviceTypeVx612Like(DeviceType type) const
{
    return OrvanelCommon::IsDeviceTypeVx612Like(Wire(type));
}

bool Validator::isGatewayDevice(DeviceType type) const
{
    return OrvanelCommon::IsGatewayDevice(Wire(type));
}

bool Validator::canSetChannelsCount(DeviceType type) const
{
    // Uses the same rule as getAvailableIoCount, so this is true exactly when that list has
    // entries.
    return !OrvanelCommon::GetDeviceAvailableIoCounts(Wire(type)).empty();
}

qint32 Validator::getServiceChannelSlot(DeviceType type, int screen_id) const
{
    // `screen_id` is passed on unchecked; the result is signed because -2 is a valid answer, so
    // test it before using it as an index.
    return OrvanelCommon::GetServiceChannelSlot(Wire(type), screen_id);
}

quint32 Validator::getControlScreenIndexByType(DeviceType type) const
{
    return OrvanelCommon::GetControlScreenIndexByType(Wire(type));
}

QStringList Validator::getAvailableIoCount(DeviceType type) const
{
    QStringList counts;
    for (const std::uint32_t count : OrvanelCommon::GetDeviceAvailableIoCounts(Wire(type)))
        counts.append(QString::number(count));
    return counts;
}

bool Validator::isServiceDevice(DeviceType type) const
{
    // The rule also takes a media service type; callers here know only the device type, so
    // Undefined is passed.
    return OrvanelCommon::IsServiceDevice(Wire(type), static_cast<std::int32_t>(OrvanelCommon::MediaServiceType::Undefined));
}
} // namespace OrvanelCommon::Ui

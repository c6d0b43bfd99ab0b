#pragma once
// The QML singleton `Validator`: what the device views may offer for a
// device type before they show a setting (RTP codecs by payload protocol
// version and device class, receive buffers, device families, channel
// counts, the service channel of a panel) and the codec preset and Opus
// complexity lists. Stateless: every answer is computed from the arguments
// by the client's device rules; a value outside its enumeration counts as
// `None`, `Legacy` or `Hardware`.

#include "qtsupport/UiEnums.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace OrvanelCommon::Ui
{
class Validator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Validator(QObject* parent = nullptr);

    // Receive buffers in milliseconds; only a SIP proxy needs longer ones.
    Q_INVOKABLE quint32 getRtpRecvDelayMax(OrvanelCommon::Ui::DeviceType dev_type) const;
    Q_INVOKABLE quint32 getRtpRecvDelay(OrvanelCommon::Ui::DeviceType dev_type) const;
    // `delay` raised to the type's lowest admissible value; no upper bound.
    Q_INVOKABLE quint32 getValidRecvDelayMax(OrvanelCommon::Ui::DeviceType dev_type, quint32 delay) const;
    Q_INVOKABLE quint32 getValidRecvDelay(OrvanelCommon::Ui::DeviceType dev_type, quint32 delay) const;

    // {"number": complexity, "string": its decimal text} for 1 to 10.
    Q_INVOKABLE QVariantList getAllComplexities() const;
    // Default (0) and Custom (1), translated.
    Q_INVOKABLE QVariantList getAllAudioCodecPresets() const;

    // {"number": codec, "string": its display text}; PCM16Fixed always first.
    Q_INVOKABLE QVariantList getAvailableRtpCodecs(OrvanelCommon::Ui::DeviceType dev_type,
                                                   OrvanelCommon::Ui::RtpPayloadProtocolVersion protocol_ver,
                                                   OrvanelCommon::Ui::Vx6xxDeviceClass dev_class) const;
    Q_INVOKABLE QVariantList getAvailableRtpCodecs(OrvanelCommon::Ui::DeviceType dev_type,
                                                   OrvanelCommon::Ui::RtpPayloadProtocolVersion protocol_ver) const;
    // The same without the compressed codecs.
    Q_INVOKABLE QVariantList getAvailablePcmRtpCodecs(OrvanelCommon::Ui::DeviceType dev_type,
                                                      OrvanelCommon::Ui::RtpPayloadProtocolVersion protocol_ver,
                                                      OrvanelCommon::Ui::Vx6xxDeviceClass dev_class) const;
    Q_INVOKABLE QVariantList getAvailablePcmRtpCodecs(OrvanelCommon::Ui::DeviceType dev_type,
                                                      OrvanelCommon::Ui::RtpPayloadProtocolVersion protocol_ver) const;
    // Whether the codec list is non-empty, which it always is (PCM16Fixed).
    Q_INVOKABLE bool isRtpCodecEnabled(OrvanelCommon::Ui::DeviceType dev_type,
                                       OrvanelCommon::Ui::RtpPayloadProtocolVersion protocol_ver,
                                       OrvanelCommon::Ui::Vx6xxDeviceClass dev_class) const;
    Q_INVOKABLE bool isRtpCodecEnabled(OrvanelCommon::Ui::DeviceType dev_type,
                                       OrvanelCommon::Ui::RtpPayloadProtocolVersion protocol_ver) const;

    Q_INVOKABLE bool isDeviceTypeVx6xx(OrvanelCommon::Ui::DeviceType type) const;
    Q_INVOKABLE bool isDeviceTypeVx612Like(OrvanelCommon::Ui::DeviceType type) const;
    Q_INVOKABLE bool isGatewayDevice(OrvanelCommon::Ui::DeviceType type) const;
    Q_INVOKABLE bool canSetChannelsCount(OrvanelCommon::Ui::DeviceType type) const;
    // -2 when the type has no service channel on that screen.
    Q_INVOKABLE qint32 getServiceChannelSlot(OrvanelCommon::Ui::DeviceType type, int screen_id) const;
    Q_INVOKABLE quint32 getControlScreenIndexByType(OrvanelCommon::Ui::DeviceType type) const;
    // The channel counts that may be chosen, as decimal texts; empty when the
    // count is fixed.
    Q_INVOKABLE QStringList getAvailableIoCount(OrvanelCommon::Ui::DeviceType type) const;
    Q_INVOKABLE bool isServiceDevice(OrvanelCommon::Ui::DeviceType type) const;

    // The rule of getValidRecvDelay for native callers.
    static std::uint32_t ValidRecvDelay(DeviceType dev_type, std::uint32_t delay);
};
} // namespace OrvanelCommon::Ui

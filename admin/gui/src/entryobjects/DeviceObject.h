#pragma once
// The QML face of one device: its buffered settings (title, RTP and vox
// parameters, codec, synchronisation), its live state read from the entry
// (links, addresses, versions, connection times and uptime), the facts its
// type fixes, the two codec parameter objects, the custom attribute values
// and the operations over all its abonents. It follows the edit protocol of
// OrvEditableObject: setters change the buffer, `applyChanges` lets the
// editor send one device change request, and the server's notification
// brings the values back through the refresh operations.
//
// The model-specific block of the buffer and the codec parameters are
// variants the notifications may change under the object: every access goes
// through the owner (the buffer or the live entry) and a missing block reads
// as absent.

#include "objects/CompressedPcmAudioParametersObject.h"
#include "objects/IDeviceAbonentsModified.h"
#include "objects/IDeviceEdits.h"
#include "objects/OpusAudioParametersObject.h"
#include "objects/OrvEditableObject.h"
#include "objects/PropertySetter.h"
#include "objects/UnsignedValueCheck.h"
#include "uirecords/DeviceData.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringListModel>
#include <QtCore/QVariant>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <variant>

namespace RestApi
{
class IRestClient;
}

namespace OrvAdmin::Ui
{
class AbonentEntry;
class DeviceEntry;

class DeviceObject : public OrvAdmin::Ui::OrvEditableObject, public IDeviceEdits, public IDeviceAbonentsModified
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
    Q_PROPERTY(bool isVx6xx READ isVx6xx CONSTANT)
    Q_PROPERTY(bool isVx6xxManaged READ isVx6xxManaged CONSTANT)
    Q_PROPERTY(bool isVx6xxWithScreen READ isVx6xxWithScreen CONSTANT)
    Q_PROPERTY(bool isVx612Like READ isVx612Like CONSTANT)
    Q_PROPERTY(bool alwaysOneAbonent READ alwaysOneAbonent CONSTANT)
    Q_PROPERTY(bool isGatewayDevice READ isGatewayDevice CONSTANT)
    Q_PROPERTY(bool isServiceDevice READ isServiceDevice CONSTANT)
    Q_PROPERTY(bool isVx6xxDeviceEmulator READ isVx6xxDeviceEmulator CONSTANT)
    Q_PROPERTY(bool canSetPageNames READ canSetPageNames CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceType deviceType READ deviceType CONSTANT)
    Q_PROPERTY(unsigned int audioIoCount READ audioIoCount NOTIFY audioIoCountChanged)
    Q_PROPERTY(QString errorMsg READ errorMsg NOTIFY errorMsgChanged)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceConnectionState connectionState READ connectionState NOTIFY
                   connectionStateChanged)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceConnectionState connectionStateA1 READ connectionStateA1 NOTIFY
                   connectionStateA1Changed)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceConnectionState connectionStateA2 READ connectionStateA2 NOTIFY
                   connectionStateA2Changed)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceConnectionState connectionStateB1 READ connectionStateB1 NOTIFY
                   connectionStateB1Changed)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceConnectionState connectionStateB2 READ connectionStateB2 NOTIFY
                   connectionStateB2Changed)
    Q_PROPERTY(QString ipAddr READ ipAddr NOTIFY ipAddrChanged)
    Q_PROPERTY(QString ipAddr2 READ ipAddr2 NOTIFY ipAddr2Changed)
    Q_PROPERTY(int serverRtpPort READ serverRtpPort NOTIFY serverRtpPortChanged)
    Q_PROPERTY(QString buildVersion READ buildVersion NOTIFY buildVersionChanged)
    Q_PROPERTY(QString buildDate READ buildDate NOTIFY buildDateChanged)
    Q_PROPERTY(QString hardwareFirmware READ hardwareFirmware NOTIFY hardwareFirmwareChanged)
    Q_PROPERTY(QString frontPanelFirmware READ frontPanelFirmware NOTIFY frontPanelFirmwareChanged)
    Q_PROPERTY(std::size_t abonentsCount READ abonentsCount NOTIFY abonentsCountChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool enabledOnServer READ enabledOnServer NOTIFY enabledOnServerChanged)
    Q_PROPERTY(unsigned int recvDelayMax READ recvDelayMax WRITE setRecvDelayMax NOTIFY recvDelayMaxChanged)
    Q_PROPERTY(unsigned int recvDelay READ recvDelay WRITE setRecvDelay NOTIFY recvDelayChanged)
    Q_PROPERTY(unsigned int defRecvDelayMax READ defRecvDelayMax CONSTANT)
    Q_PROPERTY(unsigned int defRecvDelay READ defRecvDelay CONSTANT)
    Q_PROPERTY(unsigned int rtpQueueLengthMax READ rtpQueueLengthMax CONSTANT)
    Q_PROPERTY(unsigned int rtpAudioDataLength READ rtpAudioDataLength WRITE setRtpAudioDataLength NOTIFY
                   rtpAudioDataLengthChanged)
    Q_PROPERTY(unsigned int rtpAudioDataLengthMin READ rtpAudioDataLengthMin CONSTANT)
    Q_PROPERTY(unsigned int rtpAudioDataLengthMax READ rtpAudioDataLengthMax CONSTANT)
    Q_PROPERTY(int signalDeactivationCount READ signalDeactivationCount WRITE setSignalDeactivationCount NOTIFY
                   signalDeactivationCountChanged)
    Q_PROPERTY(float signalActivationLevel READ signalActivationLevel WRITE setSignalActivationLevel NOTIFY
                   signalActivationLevelChanged)
    Q_PROPERTY(float signalDeactivationLevel READ signalDeactivationLevel WRITE setSignalDeactivationLevel NOTIFY
                   signalDeactivationLevelChanged)
    Q_PROPERTY(bool useOwnRtpQueueParams READ useOwnRtpQueueParams WRITE setUseOwnRtpQueueParams NOTIFY
                   useOwnRtpQueueParamsChanged)
    Q_PROPERTY(OrvanelCommon::Ui::StreamingProtocol streamingProtocol READ streamingProtocol WRITE
                   setStreamingProtocol NOTIFY streamingProtocolChanged)
    Q_PROPERTY(bool abonentsModified READ abonentsModified NOTIFY abonentsModifiedChanged)
    Q_PROPERTY(OrvanelCommon::Ui::StretchBufferType stretchBufferType READ stretchBufferType WRITE
                   setStretchBufferType NOTIFY stretchBufferTypeChanged)
    Q_PROPERTY(unsigned int protocolVersion READ protocolVersion NOTIFY protocolVersionChanged)
    Q_PROPERTY(OrvanelCommon::Ui::AudioCodecType audioCodecType READ audioCodecType WRITE setAudioCodecType NOTIFY
                   audioCodecTypeChanged)
    Q_PROPERTY(bool syncEnabled READ syncEnabled WRITE setSyncEnabled NOTIFY syncEnabledChanged)
    Q_PROPERTY(bool syncPtpEnabled READ syncPtpEnabled WRITE setSyncPtpEnabled NOTIFY syncPtpEnabledChanged)
    Q_PROPERTY(OrvanelCommon::Ui::AudioResamplerType syncResamplerType READ syncResamplerType WRITE
                   setSyncResamplerType NOTIFY syncResamplerTypeChanged)
    Q_PROPERTY(unsigned int rtpSyncProtocolVersion READ rtpSyncProtocolVersion NOTIFY rtpSyncProtocolVersionChanged)
    Q_PROPERTY(OrvAdmin::Ui::OpusAudioParametersObject* opusAudioCodecParameters READ opusAudioCodecParameters NOTIFY
                   opusAudioCodecParametersChanged)
    Q_PROPERTY(OrvAdmin::Ui::CompressedPcmAudioParametersObject* compressedPcmParams READ compressedPcmParams NOTIFY
                   compressedPcmParamsChanged)
    Q_PROPERTY(QString abonentId READ abonentId CONSTANT)
    Q_PROPERTY(QString deviceConnectionTime READ deviceConnectionTime NOTIFY deviceConnectionTimeChanged)
    Q_PROPERTY(QString deviceDisconnectTime READ deviceDisconnectTime NOTIFY deviceDisconnectTimeChanged)
    Q_PROPERTY(QString deviceUptime READ deviceUptime NOTIFY deviceUptimeChanged)
    Q_PROPERTY(int vx6xxBoardRevision READ vx6xxBoardRevision NOTIFY vx6xxBoardRevisionChanged)
    Q_PROPERTY(QString macAddr READ macAddr NOTIFY macAddrChanged)
    Q_PROPERTY(QString macAddr2 READ macAddr2 NOTIFY macAddr2Changed)
    Q_PROPERTY(OrvanelCommon::Ui::ETestMode testModeAboAggregated READ testModeAboAggregated NOTIFY
                   testModeAboAggregatedChanged)
    Q_PROPERTY(OrvanelCommon::Ui::PflType pflTypeAboAggregated READ pflTypeAboAggregated NOTIFY
                   pflTypeAboAggregatedChanged)
    Q_PROPERTY(bool anyAbonentControlled READ anyAbonentControlled NOTIFY anyAbonentControlledChanged)
    Q_PROPERTY(int rtpAudioCodecPreset READ rtpAudioCodecPreset NOTIFY rtpAudioCodecPresetChanged)
    Q_PROPERTY(QString vuText READ vuText NOTIFY vuTextChanged)
    Q_PROPERTY(QStringListModel* customAttributesModel READ customAttributesModel CONSTANT)
    Q_PROPERTY(bool vx6xxRemoteControlled READ vx6xxRemoteControlled NOTIFY vx6xxRemoteControlledChanged)
    Q_PROPERTY(OrvAdmin::Ui::Diagnostic::EDeviceDiagnosticState diagnosticState READ diagnosticState NOTIFY
                   diagnosticStateChanged)
    Q_PROPERTY(bool enableDBLoggingGpio READ enableDBLoggingGpio WRITE setEnableDBLoggingGpio NOTIFY
                   enableDBLoggingGpioChanged)

public:
    // The wall clock on the server's scale (milliseconds since 1970, UTC),
    // which the uptime of a connected device runs to.
    using Clock = std::function<std::int64_t()>;
    // Makes (or finds) the object of one of the device's abonents.
    using AbonentObjectFactory = std::function<OrvBaseObject*(IUiDataEditor&, AbonentEntry&)>;

    // `entry` outlives the object or invalidates it when it goes.
    DeviceObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);
    ~DeviceObject() override;

    // The abonent objects this object hands out are made by `factory`; an
    // abonent entry's existing object is used as it is.
    void SetAbonentObjectFactory(AbonentObjectFactory factory);
    // Replaces the wall clock (tests); recomputes nothing by itself.
    void SetClock(Clock clock);

    // Virtual operations of the protocol.
    QString getTitle() const override;
    EntryBase* getEntryPtr() const override;
    QString getId() const override;
    EntryType getType() const override;
    int applyChanges(bool resetOnFailure) override;
    void resetChanges() override;
    void checkModified() override;

    // What the editor asks of the object.
    bool fillChangeRequest(RestApi::DeviceChangeRequest& request) override;
    bool editedEnabled() const override;
    // An abonent object's `modified` changed, or the object goes away.
    void UpdateAbonentsModified() override { updateAbonentsModified(); }

    // Properties.
    QString deviceId() const { return getId(); }
    bool isVx6xx() const;
    bool isVx6xxManaged() const;
    bool isVx6xxWithScreen() const;
    bool isVx612Like() const;
    bool alwaysOneAbonent() const;
    bool isGatewayDevice() const;
    bool isServiceDevice() const;
    bool isVx6xxDeviceEmulator() const;
    bool canSetPageNames() const;
    OrvanelCommon::Ui::DeviceType deviceType() const;
    unsigned int audioIoCount() const;
    QString errorMsg() const;
    OrvanelCommon::Ui::DeviceConnectionState connectionState() const;
    OrvanelCommon::Ui::DeviceConnectionState connectionStateA1() const;
    OrvanelCommon::Ui::DeviceConnectionState connectionStateA2() const;
    OrvanelCommon::Ui::DeviceConnectionState connectionStateB1() const;
    OrvanelCommon::Ui::DeviceConnectionState connectionStateB2() const;
    QString ipAddr() const;
    QString ipAddr2() const;
    int serverRtpPort() const;
    QString buildVersion() const;
    QString buildDate() const;
    QString hardwareFirmware() const;
    QString frontPanelFirmware() const;
    std::size_t abonentsCount() const;
    QString title() const;
    QString comment() const;
    bool enabled() const;
    bool enabledOnServer() const;
    unsigned int recvDelayMax() const;
    unsigned int recvDelay() const;
    unsigned int defRecvDelayMax() const;
    unsigned int defRecvDelay() const;
    unsigned int rtpQueueLengthMax() const;
    unsigned int rtpAudioDataLength() const;
    unsigned int rtpAudioDataLengthMin() const;
    unsigned int rtpAudioDataLengthMax() const;
    int signalDeactivationCount() const;
    float signalActivationLevel() const;
    float signalDeactivationLevel() const;
    bool useOwnRtpQueueParams() const;
    OrvanelCommon::Ui::StreamingProtocol streamingProtocol() const;
    bool abonentsModified() const;
    OrvanelCommon::Ui::StretchBufferType stretchBufferType() const;
    unsigned int protocolVersion() const;
    OrvanelCommon::Ui::AudioCodecType audioCodecType() const;
    bool syncEnabled() const;
    bool syncPtpEnabled() const;
    OrvanelCommon::Ui::AudioResamplerType syncResamplerType() const;
    unsigned int rtpSyncProtocolVersion() const;
    OpusAudioParametersObject* opusAudioCodecParameters() const;
    CompressedPcmAudioParametersObject* compressedPcmParams() const;
    QString abonentId() const;
    QString deviceConnectionTime() const;
    QString deviceDisconnectTime() const;
    QString deviceUptime() const;
    int vx6xxBoardRevision() const;
    QString macAddr() const;
    QString macAddr2() const;
    OrvanelCommon::Ui::ETestMode testModeAboAggregated() const;
    OrvanelCommon::Ui::PflType pflTypeAboAggregated() const;
    bool anyAbonentControlled() const;
    int rtpAudioCodecPreset() const;
    QString vuText() const;
    QStringListModel* customAttributesModel() const;
    bool vx6xxRemoteControlled() const;
    Diagnostic::EDeviceDiagnosticState diagnosticState() const;
    bool enableDBLoggingGpio() const;

    // Invokables.
    // The device's edits with those of its modified abonents, in one
    // request; with `resetOnFailure` a failure of it resets the edits of
    // every object it carried.
    Q_INVOKABLE int applyDeviceAndAbonentsChanges(bool resetOnFailure = false);
    Q_INVOKABLE void resetDeviceAndAbonentsChanges();
    Q_INVOKABLE bool canAddRemoveAbonents() const;
    Q_INVOKABLE bool canManageAudioIoLayout() const;
    Q_INVOKABLE QVariantList getAudioIoLayout() const;
    Q_INVOKABLE int enableDevice() const;
    Q_INVOKABLE int disableDevice() const;
    // The object of the one abonent of a device shown as one row.
    Q_INVOKABLE OrvAdmin::Ui::OrvEditableObject* getAbonentObject();
    Q_INVOKABLE QList<QObject*> getAbonentObjects();
    // The connection member objects of that abonent.
    Q_INVOKABLE QVariant getAllIcomAbonentObjects();
    Q_INVOKABLE int resetAllAbonentsTitles();
    Q_INVOKABLE void resetDeviceUptime();
    Q_INVOKABLE void offAllAbonentsTestModes();
    Q_INVOKABLE bool checkAbonentsInTestModes() const;
    Q_INVOKABLE void generateDefaultAudioCodecParameters(OrvanelCommon::Ui::AudioCodecType codec);
    Q_INVOKABLE bool checkDefaultAudioCodecParameters(OrvanelCommon::Ui::AudioCodecType codec) const;

    // Rebuilds both menus of every connection member object that exists
    // for a channel slot of the device's abonents: the menus offer what the
    // device's permissions allow. Members without an object are left alone.
    void resetSpecialAbilities();

    // Refreshes from the entry (the data manager runs `checkModified`
    // after the refreshes of one notification).
    void refreshTitle();
    void refreshComment();
    void refreshEnabled();
    void refreshRecvDelay();
    void refreshRecvDelayMax();
    void refreshRtpAudioDataLength();
    void refreshSignalDeactivationCount();
    void refreshSignalActivationLevel();
    void refreshSignalDeactivationLevel();
    void refreshUseOwnRtpQueueParams();
    void refreshStreamingProtocol();
    void refreshStretchBufferType();
    void refreshProtocolVersion();
    void refreshRtpSyncProtocolVersion();
    void refreshSyncEnabled();
    void refreshSyncPtpEnabled();
    void refreshSyncResamplerType();
    void refreshAudioCodecType();
    void refreshAudioCodecParameters();
    void refreshCustomAttributes();
    void refreshEnableDBLoggingGpio();
    void refreshDeviceConnectionTime();
    void refreshDeviceDisconnectTime();
    // Signal-only helpers for values the entry holds.
    void emitDiagnosticStateChanged() { Q_EMIT diagnosticStateChanged(); }
    void emitTestModeAboAggregatedChanged() { Q_EMIT testModeAboAggregatedChanged(); }
    void emitPflTypeAboAggregatedChanged() { Q_EMIT pflTypeAboAggregatedChanged(); }
    void emitVx6xxBoardRevisionChanged() { Q_EMIT vx6xxBoardRevisionChanged(); }
    // Re-reads whether an abonent object of the device holds edits.
    void updateAbonentsModified();

    // The device type tables.
    static unsigned int RtpAudioDataLengthMin(OrvanelCommon::Ui::DeviceType type);
    static unsigned int RtpAudioDataLengthMax(OrvanelCommon::Ui::DeviceType type);
    static unsigned int RtpQueueLengthMax(OrvanelCommon::Ui::DeviceType type);
    // The block of model-specific data when it is `Block` or builds on it;
    // null otherwise (also for a valueless variant).
    template <class Block, class Specific> static Block* BlockIn(Specific& specific)
    {
        if (specific.valueless_by_exception())
            return nullptr;
        return std::visit(
            [](auto& block) -> Block* {
                using Held = std::remove_reference_t<decltype(block)>;
                if constexpr (std::is_base_of_v<std::remove_const_t<Block>, std::remove_const_t<Held>>)
                    return &block;
                else
                    return nullptr;
            },
            specific);
    }

    // "<title>.<io+1, two digits>" and ".In"/".Out" by the mode.
    static QString DefaultAbonentTitle(const QString& deviceTitle, std::uint32_t audioIoNum,
                                       OrvanelCommon::Ui::AudioIoMode mode);

Q_SIGNALS:
    void connectionsChanged();
    void audioIoCountChanged();
    void errorMsgChanged();
    void connectionStateChanged();
    void connectionStateA1Changed();
    void connectionStateA2Changed();
    void connectionStateB1Changed();
    void connectionStateB2Changed();
    void ipAddrChanged();
    void ipAddr2Changed();
    void serverRtpPortChanged();
    void buildVersionChanged();
    void buildDateChanged();
    void hardwareFirmwareChanged();
    void frontPanelFirmwareChanged();
    void abonentsCountChanged();
    void titleChanged();
    void commentChanged();
    void enabledChanged();
    void enabledOnServerChanged();
    void recvDelayMaxChanged();
    void recvDelayChanged();
    void rtpAudioDataLengthChanged();
    void signalDeactivationCountChanged();
    void signalActivationLevelChanged();
    void signalDeactivationLevelChanged();
    void useOwnRtpQueueParamsChanged();
    void streamingProtocolChanged();
    void abonentsModifiedChanged();
    void stretchBufferTypeChanged();
    void protocolVersionChanged();
    void audioCodecTypeChanged();
    void syncEnabledChanged();
    void syncPtpEnabledChanged();
    void syncResamplerTypeChanged();
    void rtpSyncProtocolVersionChanged();
    void opusAudioCodecParametersChanged();
    void compressedPcmParamsChanged();
    void deviceConnectionTimeChanged();
    void deviceDisconnectTimeChanged();
    void deviceUptimeChanged();
    void vx6xxBoardRevisionChanged();
    void macAddrChanged();
    void macAddr2Changed();
    void testModeAboAggregatedChanged();
    void pflTypeAboAggregatedChanged();
    void anyAbonentControlledChanged();
    void rtpAudioCodecPresetChanged();
    void vuTextChanged();
    void vx6xxRemoteControlledChanged();
    void diagnosticStateChanged();
    void enableDBLoggingGpioChanged();

public Q_SLOTS:
    void setTitle(const QString& title);
    void setComment(const QString& comment);
    void setEnabled(bool enabled);
    void setRecvDelayMax(unsigned int delayMax);
    void setRecvDelay(unsigned int delay);
    void setRtpAudioDataLength(unsigned int rtpAudioDataLength);
    void setSignalDeactivationCount(unsigned int count);
    void setSignalActivationLevel(float activationLevel);
    void setSignalDeactivationLevel(float deactivationLevel);
    void setUseOwnRtpQueueParams(bool useOwn);
    void setStreamingProtocol(OrvanelCommon::Ui::StreamingProtocol streamingProtocol);
    void setStretchBufferType(OrvanelCommon::Ui::StretchBufferType stretchBufferType);
    void setAudioCodecType(OrvanelCommon::Ui::AudioCodecType audioCodecType);
    void setSyncEnabled(bool enabled);
    void setSyncPtpEnabled(bool enabled);
    void setSyncResamplerType(OrvanelCommon::Ui::AudioResamplerType type);
    void setEnableDBLoggingGpio(bool enable);

protected:
    // The live entry; the subclasses read it only while `valid()`.
    DeviceEntry& Entry() const { return *m_entry; }
    // The bridge's check of the unsigned numbers QML writes, for the objects
    // this device owns over blocks of its buffer.
    UnsignedValuesCheck UnsignedCheck() const;
    // The edit buffer.
    DeviceSettingsData& Buffer() { return m_buffer; }
    const DeviceSettingsData& Buffer() const { return m_buffer; }

    // The model-specific block of the buffer, and of the live entry (null
    // while not valid), when it is `Block` or builds on it; null otherwise.
    // Looked up anew on every call.
    template <class Block> Block* EditSpecific() { return BlockIn<Block>(m_buffer.specific); }
    template <class Block> const Block* EditSpecific() const { return BlockIn<const Block>(m_buffer.specific); }
    template <class Block> const Block* StoredSpecific() const
    {
        return valid() ? BlockIn<const Block>(StoredSettings().specific) : nullptr;
    }

    // The plain buffered setter: store a different value, signal it, then
    // check `modified`.
    template <class Self, class T, class V> void SetEdited(T& stored, const V& value, void (Self::*changed)())
    {
        if (detail::SetAndNotify(static_cast<Self&>(*this), stored, static_cast<T>(value), changed))
            checkModified();
    }
    // A refresh or reset step: copy the entry's value where it differs and
    // signal it.
    template <class Self, class T> void CopyFromEntry(T& stored, const T& value, void (Self::*changed)())
    {
        detail::SetAndNotify(static_cast<Self&>(*this), stored, value, changed);
    }
    // Floats compare as numbers; a NaN on either side is always a change.
    template <class Self> void SetEditedFloat(float& stored, float value, void (Self::*changed)())
    {
        if (stored == value)
            return;
        stored = value;
        Q_EMIT(static_cast<Self&>(*this).*changed)();
        checkModified();
    }

private:
    const DeviceSettingsData& StoredSettings() const;
    unsigned int ClampRecvDelay(unsigned int delay) const;
    void SetRecvDelayValue(std::uint32_t& stored, unsigned int value, void (DeviceObject::*changed)());
    void RecomputeUptime();
    void ResetCodecParameters();
    void RebuildOpusObject();
    void RebuildCompressedPcmObject();
    void DropOpusObject();
    void DropCompressedPcmObject();
    void OnInvalidated();
    OrvBaseObject* AbonentObjectOf(AbonentEntry& abonent);

    DeviceEntry* m_entry;
    RestApi::IRestClient* m_restClient;
    DeviceSettingsData m_buffer;
    QStringListModel* m_customAttributesModel;
    // The ids of the device custom attributes, row by row, when the object
    // was built.
    QStringList m_customAttributeKeys;
    bool m_abonentsModified = false;
    OpusAudioParametersObject* m_opusObject = nullptr;
    CompressedPcmAudioParametersObject* m_compressedPcmObject = nullptr;
    Clock m_clock;
    AbonentObjectFactory m_makeAbonentObject;
};
} // namespace OrvAdmin::Ui

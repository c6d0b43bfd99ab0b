/*
 * Keeps an editable copy of one device entry's settings for QML and turns the differences into a
 * change request. Setters write the buffer, fillChangeRequest sends what differs from the entry,
 * and resetChanges and the refresh methods copy entry values back. Facts such as connection state
 * or firmware are read straight from the entry, which is held as a bare pointer, so the property
 * getters test valid() before they follow it. The codec parameters have child objects working on
 * the same buffer, and these are rebuilt or dropped when the parameters are replaced.
 */
#include "entryobjects/DeviceObject.h"

#include "bridge/QmlBridge.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/IcomAbonentObject.h"
#include "formats/OpusCodecParameters.h"
#include "formats/OpusNames.h"
#include "intercom/DeviceAudioDefaults.h"
#include "intercom/DeviceCapabilities.h"
#include "intercom/RtpStreamWire.h"
#include "objects/CustomAttributeRows.h"
#include "objects/IUiDataEditor.h"
#include "objects/UiServersState.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_client/IRestClient.h"

#include <QtCore/QVariantMap>
#include <QtQml/QJSEngine>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;
using UiEnums::AudioCodecType;
using UiEnums::DeviceType;

// The common device helpers take the type as a plain number, so the GUI value goes through the
// table before the cast. Casting the GUI enumeration directly would pass a number from the wrong
// enumeration.
std::int32_t WireType(DeviceType type)
{
    return static_cast<std::int32_t>(UiEnums::DeviceTypeTable().Find(type));
}

// The Opus frame size as the milliseconds the views bound the receive delays
// with (2.5 ms shows as 2).
unsigned int OpusFrameMs(UiEnums::OpusFrameSize size)
{
    // A size that stands for no frame gives 0; other durations are cut to whole milliseconds by
    // the integer division.
    const std::uint32_t us = media::OpusFrameSizeToDurationUs(UiEnums::OpusFrameSizeTable().Find(size));
    return us == media::kOpusNoFrameDuration ? 0 : us / 1000;
}

// The codec parameters a new configuration of `codec` starts with for this
// device; none where the device or the protocol takes none.
CodecParamsData DefaultCodecParams(const DeviceEntry& entry, AudioCodecType codec)
{
    // The entry keeps the protocol version as a bare number. It is cast to the GUI enumeration so
    // that the table can supply the level expected by the call below.
    const auto level = UiEnums::RtpPayloadProtocolVersionTable().Find(
        static_cast<UiEnums::RtpPayloadProtocolVersion>(entry.data.protocolVersion));
    // The defaults depend on device type, audio I/O count, protocol level and on whether the
    // device is an emulator, so two devices with the same codec can start from different values.
    // checkDefaultAudioCodecParameters builds the same set again to compare the buffer with it.
    const auto params = OrvanelCommon::MakeDefaultCodecParameters(
        WireType(entry.data.deviceType), UiEnums::AudioCodecTypeTable().Find(codec), entry.data.audioIoCount,
        static_cast<std::int32_t>(level), 0, entry.IsVx6xxDeviceEmulator());
    return MakeCodecParamsData(codec, params);
}

// The panels' indication delays (and the VX-612 family's menu time) are
// shown and edited in whole seconds, and refreshes store the entry's value
// cut to them. A buffer value equal to the cut entry value is the entry's
// value, not an edit: it compares equal and goes out as the entry holds it.
DeviceSpecificData WithUncutSeconds(const DeviceSpecificData& edit, const DeviceSpecificData& stored)
{
    // The work is done on a copy: the buffer keeps the cut seconds that the views show, and only
    // the result is compared or sent.
    DeviceSpecificData out = edit;
    // With 2500 stored, the cut value is 2500 / 1000 * 1000 = 2000. A buffer value of 2000
    // therefore becomes 2500 and counts as unchanged, while 3000 differs from 2000 and stays an
    // edit.
    auto uncut = [](auto& value, const auto& storedValue) {
        if (value != storedValue && value == storedValue / 1000 * 1000)
            value = storedValue;
    };
    // Both sides must have the panel block before its two delays can be compared; otherwise they
    // stay as the buffer has them.
    auto* editPanel = DeviceObject::BlockIn<Vx6xxPanelData>(out);
    const auto* storedPanel = DeviceObject::BlockIn<const Vx6xxPanelData>(stored);
    if (editPanel != nullptr && storedPanel != nullptr)
    {
        uncut(editPanel->voxIndicationDelayMs, storedPanel->voxIndicationDelayMs);
        uncut(editPanel->dialogIndicationDelayMs, storedPanel->dialogIndicationDelayMs);
    }
    // Tested on its own and not as an else branch, so a device that yields both blocks has all
    // three times treated.
    auto* edit612 = DeviceObject::BlockIn<Vx612Data>(out);
    const auto* stored612 = DeviceObject::BlockIn<const Vx612Data>(stored);
    if (edit612 != nullptr && stored612 != nullptr)
        uncut(edit612->channelMenuInactivityTimeMs, stored612->channelMenuInactivityTimeMs);
    return out;
}

// Writes the codec parameters into a change request.
void WriteCodecParams(const CodecParamsData& params, RestApi::DeviceChangeRequest& request)
{
    // An empty variant matches neither branch, and the request then stays as it was.
    if (const auto* opus = std::get_if<OpusCodecParamsData>(&params))
    {
        auto out = std::make_shared<media::OpusAudioCodecParameters>();
        OpusCodecParamsToRest(*opus, *out);
        request.rtpAudioCodecParams = out;
    }
    else if (const auto* pcm = std::get_if<CompressedPcmCodecParamsData>(&params))
        pcm->ToRest(request.rtpAudioCodecParams);
}
} // namespace

// The buffer starts as a copy of the settings part of entry.data, so the object begins without
// edits. Entry and REST client are kept as pointers into objects owned elsewhere, and both must
// live as long as they are used here.
DeviceObject::DeviceObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent)
    : OrvEditableObject(editor, parent),
      m_entry(&entry),
      m_restClient(&editor.GetRestClient()),
      m_buffer(static_cast<const DeviceSettingsData&>(entry.data)),
      m_customAttributesModel(new QStringListModel(this)),
      m_clock(&CurrentTimeMs)
{
    // The model's rows carry values only, and their position ties them to a key. The keys are
    // therefore remembered as they are now, so that fillChangeRequest and refreshCustomAttributes
    // can notice later that the definitions have changed.
    m_customAttributeKeys = CustomAttributeKeys(editor.GetDeviceValueCustomAttributes());
    if (valid())
        m_customAttributesModel->setStringList(entry.customAttributeValues);
    // Stating C++ ownership keeps the QML engine's garbage collector from taking the model, which
    // is a child of this object and is deleted with it.
    QJSEngine::setObjectOwnership(m_customAttributesModel, QJSEngine::CppOwnership);
    // An edit of a value in QML arrives as the model's data change.
    connect(m_customAttributesModel, &QAbstractItemModel::dataChanged, this, [this] { checkModified(); });
    // The codec objects have a validity of their own, and through this connection the device's
    // invalidation reaches them.
    connect(this, &OrvBaseObject::validChanged, this, &DeviceObject::OnInvalidated);

    // A codec object is made only where the chosen codec and the held parameters agree. An entry
    // that names OPUS but has no OPUS parameters starts without one, as no defaults are generated
    // at this point.
    if (m_buffer.audioCodecType == AudioCodecType::OPUS &&
        std::holds_alternative<OpusCodecParamsData>(m_buffer.codecParameters))
        RebuildOpusObject();
    if (m_buffer.audioCodecType == AudioCodecType::CompressedPCM &&
        std::holds_alternative<CompressedPcmCodecParamsData>(m_buffer.codecParameters))
        RebuildCompressedPcmObject();
}

DeviceObject::~DeviceObject() = default;

// Until a factory is set, AbonentObjectOf hands out just the objects that the entries already
// hold.
void DeviceObject::SetAbonentObjectFactory(AbonentObjectFactory factory) { m_makeAbonentObject = std::move(factory); }

// An empty function falls back to CurrentTimeMs, so RecomputeUptime can call m_clock without
// testing it.
void DeviceObject::SetClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(&CurrentTimeMs); }

// This is a reference into the live entry, not a copy, so it shows server updates as they arrive.
// It does not test valid(); the caller has to do that first.
const DeviceSettingsData& DeviceObject::StoredSettings() const { return m_entry->data; }

// Virtual operations

QString DeviceObject::getTitle() const { return valid() ? m_buffer.title : QString(); }

EntryBase* DeviceObject::getEntryPtr() const { return valid() ? m_entry : nullptr; }

QString DeviceObject::getId() const { return valid() ? m_entry->data.deviceId : QString(); }

EntryType DeviceObject::getType() const { return EntryType::Device; }

int DeviceObject::applyChanges(bool resetOnFailure)
{
    // The false leaves the abonents' edits out of the request; applyDeviceAndAbonentsChanges
    // passes true instead.
    return ApplyThrough(resetOnFailure, [this] { return editor().ApplyDevice(*m_entry, false); });
}

void DeviceObject::resetChanges()
{
    // When BeginReset refuses, the method leaves before any value is copied or signal emitted.
    if (!BeginReset())
        return;
    // Fields are restored one by one, each with its signal, because assigning the whole buffer
    // would leave QML showing the old values. The model-specific block is not among them; a
    // derived class restores its own.
    const DeviceSettingsData& stored = StoredSettings();
    CopyFromEntry(m_buffer.title, stored.title, &DeviceObject::titleChanged);
    CopyFromEntry(m_buffer.comment, stored.comment, &DeviceObject::commentChanged);
    CopyFromEntry(m_buffer.enabled, stored.enabled, &DeviceObject::enabledChanged);
    Q_EMIT enabledOnServerChanged();
    // The own-queue flag is restored after the delays: they follow it as it
    // stood.
    if (m_buffer.useOwnRtpQueueParams)
    {
        CopyFromEntry(m_buffer.rtpQueueParams.recvDelayMax,
                      static_cast<std::uint32_t>(ClampRecvDelay(stored.rtpQueueParams.recvDelayMax)),
                      &DeviceObject::recvDelayMaxChanged);
        CopyFromEntry(m_buffer.rtpQueueParams.recvDelay,
                      static_cast<std::uint32_t>(ClampRecvDelay(stored.rtpQueueParams.recvDelay)),
                      &DeviceObject::recvDelayChanged);
    }
    CopyFromEntry(m_buffer.rtpAudioDataLength, stored.rtpAudioDataLength, &DeviceObject::rtpAudioDataLengthChanged);
    CopyFromEntry(m_buffer.signalDeactivationCount, stored.signalDeactivationCount,
                  &DeviceObject::signalDeactivationCountChanged);
    CopyFromEntry(m_buffer.signalActivationLevel, stored.signalActivationLevel,
                  &DeviceObject::signalActivationLevelChanged);
    CopyFromEntry(m_buffer.signalDeactivationLevel, stored.signalDeactivationLevel,
                  &DeviceObject::signalDeactivationLevelChanged);
    CopyFromEntry(m_buffer.useOwnRtpQueueParams, stored.useOwnRtpQueueParams,
                  &DeviceObject::useOwnRtpQueueParamsChanged);
    CopyFromEntry(m_buffer.streamingProtocol, stored.streamingProtocol, &DeviceObject::streamingProtocolChanged);
    CopyFromEntry(m_buffer.rtpQueueParams.stretchBufferParams.type, stored.rtpQueueParams.stretchBufferParams.type,
                  &DeviceObject::stretchBufferTypeChanged);
    // Assigned and signalled without a comparison, so the views read the version again even when
    // the number is the same.
    m_buffer.protocolVersion = stored.protocolVersion;
    Q_EMIT protocolVersionChanged();
    // setStringList resets the model and makes the views rebuild their rows, which the comparison
    // spares them when nothing differs. A model reset emits no dataChanged, so it does not lead
    // back into checkModified.
    if (m_customAttributesModel->stringList() != m_entry->customAttributeValues)
        m_customAttributesModel->setStringList(m_entry->customAttributeValues);
    CopyFromEntry(m_buffer.audioCodecType, stored.audioCodecType, &DeviceObject::audioCodecTypeChanged);
    m_buffer.deviceConnectionTime = stored.deviceConnectionTime;
    Q_EMIT deviceConnectionTimeChanged();
    m_buffer.deviceDisconnectTime = stored.deviceDisconnectTime;
    Q_EMIT deviceDisconnectTimeChanged();
    // This has to follow both time stamps, as the uptime text is derived from the two together.
    RecomputeUptime();
    // The two aggregates are read from the entry and have no copy to restore; the signals just
    // make the views read them again.
    Q_EMIT testModeAboAggregatedChanged();
    Q_EMIT pflTypeAboAggregatedChanged();
    CopyFromEntry(m_buffer.syncEnabled, stored.syncEnabled, &DeviceObject::syncEnabledChanged);
    CopyFromEntry(m_buffer.syncPtpEnabled, stored.syncPtpEnabled, &DeviceObject::syncPtpEnabledChanged);
    CopyFromEntry(m_buffer.syncResamplerType, stored.syncResamplerType, &DeviceObject::syncResamplerTypeChanged);
    CopyFromEntry(m_buffer.rtpSyncProtocolVersion, stored.rtpSyncProtocolVersion,
                  &DeviceObject::rtpSyncProtocolVersionChanged);
    // The codec type is restored above, so views that react to a rebuilt or dropped parameter
    // object already see the codec that goes with it.
    ResetCodecParameters();
    CopyFromEntry(m_buffer.enableDBLoggingGpio, stored.enableDBLoggingGpio, &DeviceObject::enableDBLoggingGpioChanged);
}

void DeviceObject::checkModified()
{
    if (!valid())
        return;
    // The error text is state, not an edit.
    m_buffer.errorMsg = m_entry->data.errorMsg;
    // Comparing a copy lets the uncut seconds stand in for the shown ones without entering the
    // buffer.
    DeviceSettingsData compared = m_buffer;
    compared.specific = WithUncutSeconds(m_buffer.specific, StoredSettings().specific);
    // Custom attribute values live in the model and not in the buffer, so they need a comparison
    // of their own. The flag is worked out anew each time: changing the title Gate to Gate 2 sets
    // it, and typing Gate again clears it if nothing else differs.
    setModified(!(compared == StoredSettings()) ||
                m_customAttributesModel->stringList() != m_entry->customAttributeValues);
}

bool DeviceObject::editedEnabled() const { return m_buffer.enabled; }

bool DeviceObject::fillChangeRequest(RestApi::DeviceChangeRequest& request)
{
    // The result tells whether this call wrote anything, not whether the request is empty: a
    // caller may pass one that already has content.
    if (!valid())
        return false;
    const DeviceSettingsData& stored = StoredSettings();
    bool written = false;
    // Assigning through this helper keeps value and result together. A member set without it would
    // be in the request while the method could still report that nothing was written.
    auto write = [&written](auto& member, const auto& value) {
        member = value;
        written = true;
    };

    // Only fields that differ are set, so an edited title does not send the comment back along
    // with it.
    if (m_buffer.title != stored.title)
        write(request.title, QtCommon::ToStdWString(m_buffer.title));
    if (m_buffer.comment != stored.comment)
        write(request.comment, QtCommon::ToStdWString(m_buffer.comment));
    if (m_buffer.enabled != stored.enabled)
        write(request.enabled, m_buffer.enabled);

    // A panel emulator's block goes out with every request.
    const DeviceSpecificData specific = WithUncutSeconds(m_buffer.specific, stored.specific);
    // The flag follows the answer of FillRestDeviceSpecific, so a block that yields nothing for
    // this device type does not count as written. For an emulator the method can return true
    // without any edit.
    if (!(specific == stored.specific) || isVx6xxDeviceEmulator())
        if (FillRestDeviceSpecific(specific, m_entry->data.deviceType, request))
            written = true;

    if (m_buffer.rtpQueueParams.recvDelayMax != stored.rtpQueueParams.recvDelayMax)
    {
        // The two delays share one optional section: the first to be written creates it and the
        // second adds to it. Calling emplace each time would discard recvDelayMax as soon as
        // recvDelay is written.
        auto& queue = request.rtpQueueParams ? *request.rtpQueueParams : request.rtpQueueParams.emplace();
        write(queue.recvDelayMax, m_buffer.rtpQueueParams.recvDelayMax);
    }
    if (m_buffer.rtpQueueParams.recvDelay != stored.rtpQueueParams.recvDelay)
    {
        auto& queue = request.rtpQueueParams ? *request.rtpQueueParams : request.rtpQueueParams.emplace();
        write(queue.recvDelay, m_buffer.rtpQueueParams.recvDelay);
    }
    if (m_buffer.rtpAudioDataLength != stored.rtpAudioDataLength)
        write(request.rtpAudioDataLength, m_buffer.rtpAudioDataLength);
    if (m_buffer.signalDeactivationCount != stored.signalDeactivationCount)
    {
        // The three VOX thresholds share a section in the same way. Inside it just the changed
        // members are set, so a new activation level does not carry the count with it.
        auto& vox = request.voxThresholds ? *request.voxThresholds : request.voxThresholds.emplace();
        write(vox.SignalDeactivationCount, static_cast<std::uint32_t>(m_buffer.signalDeactivationCount));
    }
    if (!(m_buffer.signalActivationLevel == stored.signalActivationLevel))
    {
        auto& vox = request.voxThresholds ? *request.voxThresholds : request.voxThresholds.emplace();
        write(vox.SignalActivationLevel, m_buffer.signalActivationLevel);
    }
    if (!(m_buffer.signalDeactivationLevel == stored.signalDeactivationLevel))
    {
        auto& vox = request.voxThresholds ? *request.voxThresholds : request.voxThresholds.emplace();
        write(vox.SignalDeactivationLevel, m_buffer.signalDeactivationLevel);
    }
    if (m_buffer.useOwnRtpQueueParams != stored.useOwnRtpQueueParams)
        write(request.useOwnRtpQueueParams, m_buffer.useOwnRtpQueueParams);
    if (m_buffer.streamingProtocol != stored.streamingProtocol)
        write(request.streamingProtocol, UiEnums::StreamingProtocolTable().Find(m_buffer.streamingProtocol));
    // The type is compared and sent as the number held in the settings; the getter and the setter
    // convert it from and to the enumeration that the views use.
    if (m_buffer.rtpQueueParams.stretchBufferParams.type != stored.rtpQueueParams.stretchBufferParams.type)
        write(request.stretchBufferType, m_buffer.rtpQueueParams.stretchBufferParams.type);

    // Rows belong to the keys the object was built with: once the
    // definitions changed, a row may stand for another attribute, and nothing
    // goes out until the panel is built anew.
    if (WriteChangedCustomAttributes(m_customAttributeKeys, CustomAttributeKeys(editor().GetDeviceValueCustomAttributes()),
                                     m_customAttributesModel->stringList(), m_entry->customAttributeValues,
                                     request.customAttributeValues))
        written = true;

    if (m_buffer.syncEnabled != stored.syncEnabled)
        write(request.syncEnabled, m_buffer.syncEnabled);
    if (m_buffer.syncPtpEnabled != stored.syncPtpEnabled)
        write(request.syncPtpEnabled, m_buffer.syncPtpEnabled);
    if (m_buffer.syncResamplerType != stored.syncResamplerType)
        write(request.syncResamplerType, UiEnums::AudioResamplerTypeTable().Find(m_buffer.syncResamplerType));
    if (m_buffer.audioCodecType != stored.audioCodecType)
        write(request.rtpAudioCodec, UiEnums::AudioCodecTypeTable().Find(m_buffer.audioCodecType));

    // Parameters matter for these two codecs alone. With another codec chosen, parameters still
    // lying in the buffer are not sent.
    const AudioCodecType codec = m_buffer.audioCodecType;
    if (codec == AudioCodecType::OPUS || codec == AudioCodecType::CompressedPCM)
    {
        // Choosing such a codec on a device that had no parameters leaves the buffer's set empty,
        // and defaults fill the gap so that the codec goes out with parameters. Building a request
        // can therefore change the buffer and emit signals.
        if (std::holds_alternative<std::monostate>(m_buffer.codecParameters))
            generateDefaultAudioCodecParameters(codec);
        if (!std::holds_alternative<std::monostate>(m_buffer.codecParameters) &&
            !(m_buffer.codecParameters == stored.codecParameters))
        {
            WriteCodecParams(m_buffer.codecParameters, request);
            // The codec is written again even if it did not change, so the request names the codec
            // that its parameters belong to.
            write(request.rtpAudioCodec, UiEnums::AudioCodecTypeTable().Find(codec));
        }
        // A length already in the request is raised to the minimum of the device type, and none is
        // added. The minimum for Desktop is 10, so an edited 5 goes out as 10, while 20 stays 20.
        const unsigned int minimum = rtpAudioDataLengthMin();
        if (request.rtpAudioDataLength && *request.rtpAudioDataLength < minimum)
            request.rtpAudioDataLength = minimum;
    }

    if (m_buffer.enableDBLoggingGpio != stored.enableDBLoggingGpio)
        write(request.enableDBLoggingGpio, m_buffer.enableDBLoggingGpio);
    return written;
}

// Facts of the device type

bool DeviceObject::isVx6xx() const { return valid() && m_entry->isVx6xx; }

bool DeviceObject::isVx6xxManaged() const { return isVx6xx() && !m_entry->isVx616S; }

// Within the family, the VX603 is the one type counted as having no screen.
bool DeviceObject::isVx6xxWithScreen() const { return isVx6xx() && m_entry->data.deviceType != DeviceType::VX603; }

bool DeviceObject::isVx612Like() const { return valid() && m_entry->isVx612Like; }

bool DeviceObject::alwaysOneAbonent() const { return valid() && m_entry->alwaysOneAbonent; }

bool DeviceObject::isGatewayDevice() const { return valid() && m_entry->isGatewayDevice; }

bool DeviceObject::isServiceDevice() const { return valid() && m_entry->IsServiceDevice(); }

bool DeviceObject::isVx6xxDeviceEmulator() const { return isVx6xx() && m_entry->IsVx6xxDeviceEmulator(); }

bool DeviceObject::canSetPageNames() const
{
    return valid() && OrvanelCommon::CanSetPageNames(WireType(m_entry->data.deviceType));
}

DeviceType DeviceObject::deviceType() const { return valid() ? m_entry->data.deviceType : DeviceType::None; }

unsigned int DeviceObject::RtpAudioDataLengthMin(DeviceType type)
{
    if (type == DeviceType::Desktop)
        return 10;
    // The family is recognised by a common helper on the wire number, so its types share the
    // minimum of 2 without being listed here.
    if (OrvanelCommon::IsDeviceTypeVx6xx(WireType(type)))
        return 2;
    return 1;
}

unsigned int DeviceObject::RtpAudioDataLengthMax(DeviceType type)
{
    return OrvanelCommon::GetRtpAudioDataLengthMax(WireType(type));
}

unsigned int DeviceObject::RtpQueueLengthMax(DeviceType type)
{
    return OrvanelCommon::GetRtpQueueLengthMax(WireType(type));
}

QString DeviceObject::DefaultAbonentTitle(const QString& deviceTitle, std::uint32_t audioIoNum,
                                          UiEnums::AudioIoMode mode)
{
    // Numbers are shown from one and padded to two digits. Device title Gate with audioIoNum 0 and
    // mode MonoIn gives Gate.01.In; audioIoNum 11 with a mode that is neither in nor out gives
    // Gate.12.
    QString title = QStringLiteral("%1.%2").arg(deviceTitle).arg(audioIoNum + 1, 2, 10, QLatin1Char('0'));
    if (mode == UiEnums::AudioIoMode::MonoIn || mode == UiEnums::AudioIoMode::StereoIn)
        title += QStringLiteral(".In");
    else if (mode == UiEnums::AudioIoMode::MonoOut || mode == UiEnums::AudioIoMode::StereoOut)
        title += QStringLiteral(".Out");
    return title;
}

// Values of the entry

unsigned int DeviceObject::audioIoCount() const { return valid() ? m_entry->data.audioIoCount : 0; }

QString DeviceObject::errorMsg() const { return valid() ? m_entry->data.errorMsg : QString(); }

UiEnums::DeviceConnectionState DeviceObject::connectionState() const
{
    return valid() ? m_entry->networkState.connectionState : UiEnums::DeviceConnectionState::NotConfigured;
}

UiEnums::DeviceConnectionState DeviceObject::connectionStateA1() const
{
    return valid() ? m_entry->networkState.connectionStateA1 : UiEnums::DeviceConnectionState::NotConfigured;
}

UiEnums::DeviceConnectionState DeviceObject::connectionStateA2() const
{
    return valid() ? m_entry->networkState.connectionStateA2 : UiEnums::DeviceConnectionState::NotConfigured;
}

UiEnums::DeviceConnectionState DeviceObject::connectionStateB1() const
{
    return valid() ? m_entry->networkState.connectionStateB1 : UiEnums::DeviceConnectionState::NotConfigured;
}

UiEnums::DeviceConnectionState DeviceObject::connectionStateB2() const
{
    return valid() ? m_entry->networkState.connectionStateB2 : UiEnums::DeviceConnectionState::NotConfigured;
}

QString DeviceObject::ipAddr() const { return valid() ? m_entry->networkState.clientRtpAddr : QString(); }

QString DeviceObject::ipAddr2() const { return valid() ? m_entry->networkState.clientRtpAddr2 : QString(); }

int DeviceObject::serverRtpPort() const { return valid() ? m_entry->networkState.serverRtpPort : 0; }

QString DeviceObject::buildVersion() const { return valid() ? m_entry->data.buildVersion : QString(); }

QString DeviceObject::buildDate() const { return valid() ? m_entry->data.buildDate : QString(); }

QString DeviceObject::hardwareFirmware() const { return valid() ? m_entry->data.hardwareFirmware : QString(); }

QString DeviceObject::frontPanelFirmware() const { return valid() ? m_entry->data.frontPanelFirmware : QString(); }

std::size_t DeviceObject::abonentsCount() const { return valid() ? m_entry->abonents.size() : 0; }

// This is the entry's state, whereas enabled() gives the value being edited. The two differ while
// a change of the switch has not been applied.
bool DeviceObject::enabledOnServer() const { return valid() && m_entry->data.enabled; }

QString DeviceObject::macAddr() const { return valid() ? m_entry->networkState.macAddr : QString(); }

QString DeviceObject::macAddr2() const { return valid() ? m_entry->networkState.macAddr2 : QString(); }

int DeviceObject::vx6xxBoardRevision() const { return valid() ? m_entry->data.vx6xxBoardRevision : 0; }

UiEnums::ETestMode DeviceObject::testModeAboAggregated() const
{
    return valid() ? m_entry->data.testModeAboAggregated : UiEnums::ETestMode::Off;
}

UiEnums::PflType DeviceObject::pflTypeAboAggregated() const
{
    return valid() ? m_entry->data.pflTypeAboAggregated : UiEnums::PflType::Off;
}

bool DeviceObject::anyAbonentControlled() const { return valid() && m_entry->data.controlled; }

bool DeviceObject::vx6xxRemoteControlled() const { return valid() && m_entry->data.vx6xxRemoteControlled; }

Diagnostic::EDeviceDiagnosticState DeviceObject::diagnosticState() const
{
    return valid() ? m_entry->data.diagnosticState : Diagnostic::EDeviceDiagnosticState::NotStarted;
}

QString DeviceObject::abonentId() const
{
    // With two or more abonents the result is empty, and not the id of the first one.
    return valid() && m_entry->abonents.size() == 1 ? m_entry->abonents.front().data.abonentId : QString();
}

QString DeviceObject::vuText() const
{
    // alwaysOneAbonent() is false for an invalid object, so it also guards the use of m_entry. The
    // list can be empty in spite of that flag, and front() needs an element.
    if (!alwaysOneAbonent() || m_entry->abonents.empty())
        return QString();
    return m_entry->abonents.front().GetVuText();
}

unsigned int DeviceObject::defRecvDelayMax() const
{
    if (!valid())
        return 0;
    QmlBridge& bridge = editor().GetQmlBridge();
    // GetRecvDelays returns a pair for the current server and this device type: the maximum is its
    // second value, and defRecvDelay takes the first.
    return bridge.serversState()->GetRecvDelays(bridge.currentServer(), m_entry->data.deviceType).second;
}

unsigned int DeviceObject::defRecvDelay() const
{
    if (!valid())
        return 0;
    QmlBridge& bridge = editor().GetQmlBridge();
    return bridge.serversState()->GetRecvDelays(bridge.currentServer(), m_entry->data.deviceType).first;
}

unsigned int DeviceObject::rtpQueueLengthMax() const { return valid() ? RtpQueueLengthMax(deviceType()) : 0; }

unsigned int DeviceObject::rtpAudioDataLengthMin() const
{
    return valid() ? RtpAudioDataLengthMin(deviceType()) : 0;
}

unsigned int DeviceObject::rtpAudioDataLengthMax() const
{
    return valid() ? RtpAudioDataLengthMax(deviceType()) : 0;
}

// Values of the buffer

QString DeviceObject::title() const { return valid() ? m_buffer.title : QString(); }

QString DeviceObject::comment() const { return valid() ? m_buffer.comment : QString(); }

bool DeviceObject::enabled() const { return valid() && m_buffer.enabled; }

unsigned int DeviceObject::recvDelayMax() const { return valid() ? m_buffer.rtpQueueParams.recvDelayMax : 0; }

unsigned int DeviceObject::recvDelay() const { return valid() ? m_buffer.rtpQueueParams.recvDelay : 0; }

// The two parameterised codecs fix the length themselves: it shows the
// server's value, not an edit.
unsigned int DeviceObject::rtpAudioDataLength() const
{
    // An invalid object gives 1 here, unlike rtpAudioDataLengthMin() and rtpAudioDataLengthMax(),
    // which give 0.
    if (!valid())
        return 1;
    const CodecParamsData& stored = StoredSettings().codecParameters;
    // The codec comes from the buffer but the length from the stored parameters. After a switch to
    // OPUS on a device stored with another codec there are no stored OPUS parameters yet, so the
    // device minimum shows, which is 10 for Desktop.
    switch (m_buffer.audioCodecType)
    {
    case AudioCodecType::OPUS:
        if (const auto* opus = std::get_if<OpusCodecParamsData>(&stored))
            return OpusFrameMs(opus->frameSize);
        return rtpAudioDataLengthMin();
    case AudioCodecType::CompressedPCM:
        if (const auto* pcm = std::get_if<CompressedPcmCodecParamsData>(&stored))
            return pcm->frameLengthMs;
        return rtpAudioDataLengthMin();
    default:
        return m_buffer.rtpAudioDataLength;
    }
}

int DeviceObject::signalDeactivationCount() const { return valid() ? m_buffer.signalDeactivationCount : 0; }

float DeviceObject::signalActivationLevel() const { return valid() ? m_buffer.signalActivationLevel : 0.0f; }

float DeviceObject::signalDeactivationLevel() const { return valid() ? m_buffer.signalDeactivationLevel : 0.0f; }

bool DeviceObject::useOwnRtpQueueParams() const { return valid() && m_buffer.useOwnRtpQueueParams; }

UiEnums::StreamingProtocol DeviceObject::streamingProtocol() const
{
    return valid() ? m_buffer.streamingProtocol : UiEnums::StreamingProtocol::RtpOverUdp;
}

bool DeviceObject::abonentsModified() const { return valid() && m_abonentsModified; }

UiEnums::StretchBufferType DeviceObject::stretchBufferType() const
{
    if (!valid())
        return UiEnums::StretchBufferType::Default;
    return UiEnums::StretchBufferTypeTable().Convert(m_buffer.rtpQueueParams.stretchBufferParams.type);
}

unsigned int DeviceObject::protocolVersion() const { return valid() ? m_buffer.protocolVersion : 0; }

AudioCodecType DeviceObject::audioCodecType() const
{
    return valid() ? m_buffer.audioCodecType : AudioCodecType::Undefined;
}

bool DeviceObject::syncEnabled() const { return valid() && m_buffer.syncEnabled; }

bool DeviceObject::syncPtpEnabled() const { return valid() && m_buffer.syncPtpEnabled; }

UiEnums::AudioResamplerType DeviceObject::syncResamplerType() const
{
    return valid() ? m_buffer.syncResamplerType : UiEnums::AudioResamplerType::ByPass;
}

unsigned int DeviceObject::rtpSyncProtocolVersion() const { return valid() ? m_buffer.rtpSyncProtocolVersion : 0; }

OpusAudioParametersObject* DeviceObject::opusAudioCodecParameters() const { return m_opusObject; }

CompressedPcmAudioParametersObject* DeviceObject::compressedPcmParams() const { return m_compressedPcmObject; }

// The server's time stamps are milliseconds since 1970 (UTC); the texts show
// them in the local time zone.
QString DeviceObject::deviceConnectionTime() const
{
    return valid() ? FormatDeviceTime(m_buffer.deviceConnectionTime) : QString();
}

QString DeviceObject::deviceDisconnectTime() const
{
    if (!valid())
        return QString();
    // While the device is connected a placeholder is shown, even if the buffer holds the time
    // stamp of an earlier disconnect.
    if (m_entry->networkState.connectionState == UiEnums::DeviceConnectionState::Connected)
        return QStringLiteral("---");
    return FormatDeviceTime(m_buffer.deviceDisconnectTime);
}

QString DeviceObject::deviceUptime() const { return valid() ? m_buffer.deviceUptime : QString(); }

int DeviceObject::rtpAudioCodecPreset() const
{
    if (!valid())
        return 0;
    // 0 stands for the default parameters and 1 for others. The check is false for a codec that
    // takes no parameters, so such a codec also gives 1.
    return checkDefaultAudioCodecParameters(m_buffer.audioCodecType) ? 0 : 1;
}

QStringListModel* DeviceObject::customAttributesModel() const { return m_customAttributesModel; }

bool DeviceObject::enableDBLoggingGpio() const { return valid() && m_buffer.enableDBLoggingGpio; }

// Setters

void DeviceObject::setTitle(const QString& title)
{
    // Line breaks are replaced before the text reaches the buffer, so the title that is later
    // compared and sent is the replaced one.
    SetEdited<DeviceObject>(m_buffer.title, QtCommon::ReplaceLineBreaks(title), &DeviceObject::titleChanged);
}

void DeviceObject::setComment(const QString& comment)
{
    SetEdited<DeviceObject>(m_buffer.comment, QtCommon::ReplaceLineBreaks(comment), &DeviceObject::commentChanged);
}

void DeviceObject::setEnabled(bool enabled)
{
    SetEdited<DeviceObject>(m_buffer.enabled, enabled, &DeviceObject::enabledChanged);
}

unsigned int DeviceObject::ClampRecvDelay(unsigned int delay) const
{
    // The bound concerns SIP proxies alone: their 20 becomes 60 and their 80 stays 80. For other
    // device types the value passes unchanged.
    constexpr unsigned int kSipProxyMinimum = 60;
    if (valid() && m_entry->data.deviceType == DeviceType::SipProxy && delay < kSipProxyMinimum)
        return kSipProxyMinimum;
    return delay;
}

// The clamped value is stored whenever the given or the clamped value
// differs from the stored one: a SIP proxy's 20 after a stored 60 stores and
// signals again, and its 30 over a stored 30 stores 60.
void DeviceObject::SetRecvDelayValue(std::uint32_t& stored, unsigned int value, void (DeviceObject::*changed)())
{
    // While the device uses the default queue parameters the value is dropped without a signal, so
    // useOwnRtpQueueParams has to be set before a delay can be edited.
    if (!valid() || !m_buffer.useOwnRtpQueueParams || (stored == value && ClampRecvDelay(value) == stored))
        return;
    stored = ClampRecvDelay(value);
    Q_EMIT(this->*changed)();
    checkModified();
}

void DeviceObject::setRecvDelayMax(unsigned int delayMax)
{
    // The two delays are stored independently: neither setter adjusts the other value or compares
    // the two.
    SetRecvDelayValue(m_buffer.rtpQueueParams.recvDelayMax, delayMax, &DeviceObject::recvDelayMaxChanged);
}

void DeviceObject::setRecvDelay(unsigned int delay)
{
    SetRecvDelayValue(m_buffer.rtpQueueParams.recvDelay, delay, &DeviceObject::recvDelayChanged);
}

void DeviceObject::setRtpAudioDataLength(unsigned int rtpAudioDataLength)
{
    SetEdited<DeviceObject>(m_buffer.rtpAudioDataLength, rtpAudioDataLength, &DeviceObject::rtpAudioDataLengthChanged);
}

void DeviceObject::setSignalDeactivationCount(unsigned int count)
{
    SetEdited<DeviceObject>(m_buffer.signalDeactivationCount, count, &DeviceObject::signalDeactivationCountChanged);
}

void DeviceObject::setSignalActivationLevel(float activationLevel)
{
    SetEditedFloat<DeviceObject>(m_buffer.signalActivationLevel, activationLevel,
                                 &DeviceObject::signalActivationLevelChanged);
}

void DeviceObject::setSignalDeactivationLevel(float deactivationLevel)
{
    SetEditedFloat<DeviceObject>(m_buffer.signalDeactivationLevel, deactivationLevel,
                                 &DeviceObject::signalDeactivationLevelChanged);
}

void DeviceObject::setUseOwnRtpQueueParams(bool useOwn)
{
    SetEdited<DeviceObject>(m_buffer.useOwnRtpQueueParams, useOwn, &DeviceObject::useOwnRtpQueueParamsChanged);
}

void DeviceObject::setStreamingProtocol(UiEnums::StreamingProtocol streamingProtocol)
{
    SetEdited<DeviceObject>(m_buffer.streamingProtocol, streamingProtocol, &DeviceObject::streamingProtocolChanged);
}

void DeviceObject::setStretchBufferType(UiEnums::StretchBufferType stretchBufferType)
{
    SetEdited<DeviceObject>(m_buffer.rtpQueueParams.stretchBufferParams.type,
                            UiEnums::StretchBufferTypeTable().Find(stretchBufferType),
                            &DeviceObject::stretchBufferTypeChanged);
}

void DeviceObject::setAudioCodecType(AudioCodecType audioCodecType)
{
    // Only the type changes here. The parameters and their objects stay as they are until
    // generateDefaultAudioCodecParameters or ResetCodecParameters runs.
    SetEdited<DeviceObject>(m_buffer.audioCodecType, audioCodecType, &DeviceObject::audioCodecTypeChanged);
}

void DeviceObject::setSyncEnabled(bool enabled)
{
    SetEdited<DeviceObject>(m_buffer.syncEnabled, enabled, &DeviceObject::syncEnabledChanged);
}

void DeviceObject::setSyncPtpEnabled(bool enabled)
{
    SetEdited<DeviceObject>(m_buffer.syncPtpEnabled, enabled, &DeviceObject::syncPtpEnabledChanged);
}

void DeviceObject::setSyncResamplerType(UiEnums::AudioResamplerType type)
{
    SetEdited<DeviceObject>(m_buffer.syncResamplerType, type, &DeviceObject::syncResamplerTypeChanged);
}

void DeviceObject::setEnableDBLoggingGpio(bool enable)
{
    SetEdited<DeviceObject>(m_buffer.enableDBLoggingGpio, enable, &DeviceObject::enableDBLoggingGpioChanged);
}

// Invokables

int DeviceObject::applyDeviceAndAbonentsChanges(bool resetOnFailure)
{
    if (!valid())
        return -1;
    // The true takes the abonents' edits into the same request. With -1 there is no request id,
    // and so nothing that a roll back could be tied to.
    const int id = editor().ApplyDevice(*m_entry, true);
    if (id == -1 || !resetOnFailure)
        return id;
    // Only the objects whose edits went out in it roll back: an edit left
    // out because an earlier request carries it waits for that one.
    if (EditsSentIn(id))
        ArmRollBack(id);
    // The abonents' edits sit in their own objects, so each object that took part is armed by
    // itself. An abonent without an object is passed over, because dynamic_cast of a null pointer
    // gives null.
    for (AbonentEntry& abonent : m_entry->abonents)
        if (auto* object = dynamic_cast<OrvEditableObject*>(abonent.object); object != nullptr && object->EditsSentIn(id))
            object->ArmRollBack(id);
    return id;
}

void DeviceObject::resetDeviceAndAbonentsChanges()
{
    if (!valid())
        return;
    // The device's own reset may find nothing to do, and the abonents are reset all the same,
    // since either side can have edits without the other.
    resetChanges();
    for (AbonentEntry& abonent : m_entry->abonents)
        if (auto* object = dynamic_cast<OrvEditableObject*>(abonent.object))
            object->resetChanges();
}

bool DeviceObject::canAddRemoveAbonents() const
{
    const DeviceType type = deviceType();
    return valid() && (type == DeviceType::Virtual || type == DeviceType::DECT);
}

bool DeviceObject::canManageAudioIoLayout() const
{
    const DeviceType type = deviceType();
    return valid() && (type == DeviceType::VX604 || type == DeviceType::Ingest || type == DeviceType::VX607);
}

QVariantList DeviceObject::getAudioIoLayout() const
{
    QVariantList layout;
    if (!valid())
        return layout;
    std::vector<const AbonentEntry*> abonents;
    // Pointers are collected and sorted, so the entry's own list keeps its order and no abonent is
    // copied. They are used within this call only.
    for (const AbonentEntry& abonent : m_entry->abonents)
        abonents.push_back(&abonent);
    // The mode decides between abonents that share an audioIoNum. Those on number 0 therefore come
    // out next to each other, in the order of the mode enumeration, before those on number 1.
    std::sort(abonents.begin(), abonents.end(), [](const AbonentEntry* a, const AbonentEntry* b) {
        if (a->data.audioIoNum != b->data.audioIoNum)
            return a->data.audioIoNum < b->data.audioIoNum;
        return a->data.audioIoMode < b->data.audioIoMode;
    });
    for (const AbonentEntry* abonent : abonents)
    {
        // get_if gives null for an abonent without a VX604 block. Its board type is then reported
        // as None, so each item has the same keys.
        const auto* vx604 = std::get_if<AbonentVx604SpecificData>(&abonent->data.specific);
        QVariantMap item;
        item.insert(QStringLiteral("id"), abonent->data.abonentId);
        item.insert(QStringLiteral("title"), abonent->data.title);
        item.insert(QStringLiteral("ioNum"), abonent->data.audioIoNum);
        // The enumeration is wrapped with fromValue, so the variant keeps its type and does not
        // turn into a bare number.
        item.insert(QStringLiteral("ioMode"), QVariant::fromValue(abonent->data.audioIoMode));
        item.insert(QStringLiteral("hasConnections"), abonent->HasAnyConnections());
        item.insert(QStringLiteral("boardType"),
                    QVariant::fromValue(vx604 != nullptr ? vx604->boardType : UiEnums::Vx604BoardType::None));
        layout.push_back(item);
    }
    return layout;
}

// This goes past the buffer straight to the editor and leaves an unapplied edit of enabled() as it
// is.
int DeviceObject::enableDevice() const { return valid() ? editor().EnableDevice(*m_entry) : -1; }

int DeviceObject::disableDevice() const { return valid() ? editor().DisableDevice(*m_entry) : -1; }

OrvBaseObject* DeviceObject::AbonentObjectOf(AbonentEntry& abonent)
{
    // Through the entry even when it holds an object: one the engine has
    // condemned must be replaced, not handed out again.
    if (!m_makeAbonentObject)
        return abonent.object;
    // The factory call is wrapped in a function, which leaves it to the entry whether a new object
    // has to be made.
    return abonent.GetObject([this, &abonent] { return m_makeAbonentObject(editor(), abonent); });
}

OrvEditableObject* DeviceObject::getAbonentObject()
{
    // For a device type that can have several abonents the result is null even if it has just one
    // at the moment; getAbonentObjects serves those.
    if (!alwaysOneAbonent() || m_entry->abonents.empty())
        return nullptr;
    return dynamic_cast<OrvEditableObject*>(AbonentObjectOf(m_entry->abonents.front()));
}

QList<QObject*> DeviceObject::getAbonentObjects()
{
    QList<QObject*> objects;
    if (!valid())
        return objects;
    // An abonent for which no object can be had is left out, so the list can be shorter than
    // abonentsCount().
    for (AbonentEntry& abonent : m_entry->abonents)
        if (OrvBaseObject* object = AbonentObjectOf(abonent))
            objects.push_back(object);
    return objects;
}

// The abonent object's own list, whatever its element type: the call goes
// through the meta-object.
QVariant DeviceObject::getAllIcomAbonentObjects()
{
    // qobject_cast passes null on, so a missing object and one of another class both lead to the
    // empty list.
    auto* abonent = qobject_cast<AbonentObject*>(getAbonentObject());
    if (abonent == nullptr)
        return QVariant::fromValue(QList<QObject*>());
    return QVariant::fromValue(abonent->getAllIcomAbonentObjects());
}

void DeviceObject::resetSpecialAbilities()
{
    if (!valid())
        return;
    // A member on several slots (copies) is rebuilt once.
    std::set<IcomAbonentObject*> rebuilt;
    // The objects to rebuild hang on the connections in the abonents' slots, so the walk goes
    // through all three levels of entries.
    for (const AbonentEntry& abonent : m_entry->abonents)
        for (const SlotEntry& slot : abonent.channelSlots)
            slot.EnumerateConnections([&rebuilt](const IcomAbonentEntry& member) {
                // A connection without an object gives null and is skipped before it can enter the
                // set; insert then tells through second whether the object is met for the first
                // time.
                auto* object = qobject_cast<IcomAbonentObject*>(member.object);
                if (object != nullptr && rebuilt.insert(object).second)
                    object->refreshMenuValues();
            });
}

int DeviceObject::resetAllAbonentsTitles()
{
    if (!valid())
        return -1;
    // The request is built here and sent past the editor, so other edits of the device stay
    // pending. The buffer's title goes along because the new abonent titles are made from it,
    // applied or not.
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = QtCommon::ToStdWString(m_entry->data.deviceId);
    request->title = QtCommon::ToStdWString(m_buffer.title);
    // A device without a title lends its id: with d12, the abonent on audioIoNum 0 and a mode
    // without a suffix becomes d12.01.
    const QString deviceTitle = m_buffer.title.isEmpty() ? m_entry->data.deviceId : m_buffer.title;
    for (const AbonentEntry& abonent : m_entry->abonents)
    {
        const QString title = DefaultAbonentTitle(deviceTitle, abonent.data.audioIoNum, abonent.data.audioIoMode);
        // Abonents that already bear the default title are left out. If none remains nothing is
        // sent and the result is -1, even when the device title itself has been edited.
        if (title == abonent.data.title)
            continue;
        RestApi::Abonent item;
        item.id = QtCommon::ToStdWString(abonent.data.abonentId);
        item.deviceId = request->id;
        item.title = QtCommon::ToStdWString(title);
        request->abonents.push_back(std::move(item));
    }
    if (request->abonents.empty())
        return -1;
    return m_restClient->ChangeDevice(request);
}

void DeviceObject::RecomputeUptime()
{
    // The text is a snapshot taken at the time m_clock gives and does not advance by itself;
    // resetDeviceUptime lets a caller work it out again.
    m_buffer.deviceUptime =
        FormatDeviceUptime(m_buffer.deviceConnectionTime, m_buffer.deviceDisconnectTime, m_clock());
    Q_EMIT deviceUptimeChanged();
}

void DeviceObject::resetDeviceUptime()
{
    if (valid())
        RecomputeUptime();
}

void DeviceObject::offAllAbonentsTestModes()
{
    if (!valid())
        return;
    // Each abonent in a test mode gets a call of its own, and those already Off are skipped, so a
    // second run after the entries have been updated sends nothing.
    for (const AbonentEntry& abonent : m_entry->abonents)
        if (abonent.data.testMode != UiEnums::ETestMode::Off)
            (void)editor().SetApplyTestMode(abonent, static_cast<int>(UiEnums::ETestMode::Off)); // ids not returned
}

bool DeviceObject::checkAbonentsInTestModes() const
{
    if (!valid())
        return false;
    // This looks at the entries' test modes, the same values that offAllAbonentsTestModes goes by.
    return std::any_of(m_entry->abonents.begin(), m_entry->abonents.end(), [](const AbonentEntry& abonent) {
        return abonent.data.testMode != UiEnums::ETestMode::Off;
    });
}

void DeviceObject::generateDefaultAudioCodecParameters(AudioCodecType codec)
{
    if (!valid())
        return;
    // The defaults are built before the buffer is touched. For a codec that has none the method
    // then returns with the old parameters in place and without a signal.
    CodecParamsData defaults = DefaultCodecParams(*m_entry, codec);
    if (std::holds_alternative<OpusCodecParamsData>(defaults))
    {
        // The buffer is filled first because the new object reaches its values through a callback
        // into it, and views may read them as soon as the object is announced.
        m_buffer.codecParameters = std::move(defaults);
        RebuildOpusObject();
    }
    else if (std::holds_alternative<CompressedPcmCodecParamsData>(defaults))
    {
        m_buffer.codecParameters = std::move(defaults);
        RebuildCompressedPcmObject();
    }
    else
        return;
    checkModified();
    Q_EMIT rtpAudioCodecPresetChanged();
}

bool DeviceObject::checkDefaultAudioCodecParameters(AudioCodecType codec) const
{
    if (!valid() || (codec != AudioCodecType::OPUS && codec != AudioCodecType::CompressedPCM))
        return false;
    const CodecParamsData defaults = DefaultCodecParams(*m_entry, codec);
    // Without this test, an empty default set and an empty buffer would compare equal and pass for
    // default parameters.
    if (std::holds_alternative<std::monostate>(defaults))
        return false;
    return defaults.index() == m_buffer.codecParameters.index() && defaults == m_buffer.codecParameters;
}

// Codec parameter objects

UnsignedValuesCheck DeviceObject::UnsignedCheck() const
{
    // The objects that hold it are this device's children: they never
    // outlive it, nor it the editor.
    return [this](std::initializer_list<UnsignedValue> values)
    { return editor().GetQmlBridge().RefusedValues(values); };
}

void DeviceObject::RebuildOpusObject()
{
    // The old object goes in any case, so on an invalid device the result is no object at all.
    DropOpusObject();
    if (!valid())
        return;
    // The object gets callbacks and no values, so each access sees the current entry and buffer.
    // The stored side answers null once the device is invalid, which keeps the child from
    // following the entry pointer after that.
    m_opusObject = new OpusAudioParametersObject(
        [this]() -> const CodecParamsData* { return valid() ? &StoredSettings().codecParameters : nullptr; },
        [this]() -> CodecParamsData* { return &m_buffer.codecParameters; }, UnsignedCheck(), this);
    QJSEngine::setObjectOwnership(m_opusObject, QJSEngine::CppOwnership);
    // Edits made through the child land in this device's buffer, and without this connection the
    // device's modified flag would not follow them.
    connect(m_opusObject, &OpusAudioParametersObject::shouldCheckModified, this, &DeviceObject::checkModified);
    Q_EMIT opusAudioCodecParametersChanged();
}

void DeviceObject::RebuildCompressedPcmObject()
{
    DropCompressedPcmObject();
    if (!valid())
        return;
    // Built in the same way as the OPUS object, with the same two callbacks and the same value
    // check; a change to how one is wired belongs in the other too.
    m_compressedPcmObject = new CompressedPcmAudioParametersObject(
        [this]() -> const CodecParamsData* { return valid() ? &StoredSettings().codecParameters : nullptr; },
        [this]() -> CodecParamsData* { return &m_buffer.codecParameters; }, UnsignedCheck(), this);
    QJSEngine::setObjectOwnership(m_compressedPcmObject, QJSEngine::CppOwnership);
    connect(m_compressedPcmObject, &CompressedPcmAudioParametersObject::shouldCheckModified, this,
            &DeviceObject::checkModified);
    Q_EMIT compressedPcmParamsChanged();
}

void DeviceObject::DropOpusObject()
{
    if (m_opusObject == nullptr)
        return;
    // Disconnecting first keeps signals sent during destruction from reaching this device.
    // std::exchange clears the member before delete runs, so the getter cannot hand out the dying
    // object. No change signal is emitted here; that is left to the callers.
    m_opusObject->disconnect(this);
    delete std::exchange(m_opusObject, nullptr);
}

void DeviceObject::DropCompressedPcmObject()
{
    if (m_compressedPcmObject == nullptr)
        return;
    m_compressedPcmObject->disconnect(this);
    delete std::exchange(m_compressedPcmObject, nullptr);
}

void DeviceObject::ResetCodecParameters()
{
    const DeviceSettingsData& stored = StoredSettings();
    // The stored parameters enter the buffer before anything else, as the branches below go by
    // what it then holds.
    m_buffer.codecParameters = stored.codecParameters;
    if (stored.audioCodecType == AudioCodecType::OPUS)
    {
        // Where OPUS is stored without OPUS parameters, defaults are tried in their place, so that
        // the views can still get an object to bind to.
        if (std::holds_alternative<OpusCodecParamsData>(m_buffer.codecParameters))
            RebuildOpusObject();
        else
            generateDefaultAudioCodecParameters(AudioCodecType::OPUS);
    }
    else if (m_opusObject != nullptr)
    {
        // With another codec stored, an OPUS object would stand for parameters that the buffer no
        // longer holds. The signal after the drop makes the views read the now empty pointer.
        DropOpusObject();
        Q_EMIT opusAudioCodecParametersChanged();
    }
    if (stored.audioCodecType == AudioCodecType::CompressedPCM)
    {
        if (std::holds_alternative<CompressedPcmCodecParamsData>(m_buffer.codecParameters))
            RebuildCompressedPcmObject();
        else
            generateDefaultAudioCodecParameters(AudioCodecType::CompressedPCM);
    }
    else if (m_compressedPcmObject != nullptr)
    {
        DropCompressedPcmObject();
        Q_EMIT compressedPcmParamsChanged();
    }
    // The preset depends on the buffer's parameters, which were replaced above whichever branches
    // ran, so this signal is not tied to any of them.
    Q_EMIT rtpAudioCodecPresetChanged();
}

void DeviceObject::OnInvalidated()
{
    // The signal says that validity changed but not in which direction, so this is tested here.
    if (valid())
        return;
    // The children are marked invalid and not deleted, so QML bindings that hold them keep their
    // target.
    if (m_opusObject != nullptr)
        m_opusObject->setValid(false);
    if (m_compressedPcmObject != nullptr)
        m_compressedPcmObject->setValid(false);
}

// Refreshes

void DeviceObject::refreshTitle()
{
    // Like the refreshes below, this takes a single setting back from the entry together with its
    // signal, and an unapplied edit of that setting is lost.
    if (valid())
        CopyFromEntry(m_buffer.title, StoredSettings().title, &DeviceObject::titleChanged);
}

void DeviceObject::refreshComment()
{
    if (valid())
        CopyFromEntry(m_buffer.comment, StoredSettings().comment, &DeviceObject::commentChanged);
}

void DeviceObject::refreshEnabled()
{
    if (!valid())
        return;
    CopyFromEntry(m_buffer.enabled, StoredSettings().enabled, &DeviceObject::enabledChanged);
    // enabledOnServer reads the entry, so it can have changed even where the buffer already held
    // the new value, as it does after an applied edit. The signal is therefore sent without regard
    // to the copy above.
    Q_EMIT enabledOnServerChanged();
}

// The delays follow the server also while the device uses the default
// queue parameters: they cannot be edited then, and a stale copy would read
// as an edit and go back to the server with the next applied change.
void DeviceObject::refreshRecvDelay()
{
    if (valid())
        CopyFromEntry(m_buffer.rtpQueueParams.recvDelay,
                      static_cast<std::uint32_t>(ClampRecvDelay(StoredSettings().rtpQueueParams.recvDelay)),
                      &DeviceObject::recvDelayChanged);
}

void DeviceObject::refreshRecvDelayMax()
{
    if (valid())
        CopyFromEntry(m_buffer.rtpQueueParams.recvDelayMax,
                      static_cast<std::uint32_t>(ClampRecvDelay(StoredSettings().rtpQueueParams.recvDelayMax)),
                      &DeviceObject::recvDelayMaxChanged);
}

void DeviceObject::refreshRtpAudioDataLength()
{
    if (valid())
        CopyFromEntry(m_buffer.rtpAudioDataLength, StoredSettings().rtpAudioDataLength,
                      &DeviceObject::rtpAudioDataLengthChanged);
}

void DeviceObject::refreshSignalDeactivationCount()
{
    if (valid())
        CopyFromEntry(m_buffer.signalDeactivationCount, StoredSettings().signalDeactivationCount,
                      &DeviceObject::signalDeactivationCountChanged);
}

void DeviceObject::refreshSignalActivationLevel()
{
    if (valid())
        CopyFromEntry(m_buffer.signalActivationLevel, StoredSettings().signalActivationLevel,
                      &DeviceObject::signalActivationLevelChanged);
}

void DeviceObject::refreshSignalDeactivationLevel()
{
    if (valid())
        CopyFromEntry(m_buffer.signalDeactivationLevel, StoredSettings().signalDeactivationLevel,
                      &DeviceObject::signalDeactivationLevelChanged);
}

void DeviceObject::refreshUseOwnRtpQueueParams()
{
    if (valid())
        CopyFromEntry(m_buffer.useOwnRtpQueueParams, StoredSettings().useOwnRtpQueueParams,
                      &DeviceObject::useOwnRtpQueueParamsChanged);
}

void DeviceObject::refreshStreamingProtocol()
{
    if (valid())
        CopyFromEntry(m_buffer.streamingProtocol, StoredSettings().streamingProtocol,
                      &DeviceObject::streamingProtocolChanged);
}

// Both ways through the table: a number without a pair settles as Default.
void DeviceObject::refreshStretchBufferType()
{
    if (!valid())
        return;
    const auto& table = UiEnums::StretchBufferTypeTable();
    const auto stored = table.Find(table.Convert(StoredSettings().rtpQueueParams.stretchBufferParams.type));
    CopyFromEntry(m_buffer.rtpQueueParams.stretchBufferParams.type, stored, &DeviceObject::stretchBufferTypeChanged);
}

void DeviceObject::refreshProtocolVersion()
{
    if (!valid())
        return;
    m_buffer.protocolVersion = StoredSettings().protocolVersion;
    Q_EMIT protocolVersionChanged();
}

void DeviceObject::refreshRtpSyncProtocolVersion()
{
    if (valid())
        CopyFromEntry(m_buffer.rtpSyncProtocolVersion, StoredSettings().rtpSyncProtocolVersion,
                      &DeviceObject::rtpSyncProtocolVersionChanged);
}

void DeviceObject::refreshSyncEnabled()
{
    if (valid())
        CopyFromEntry(m_buffer.syncEnabled, StoredSettings().syncEnabled, &DeviceObject::syncEnabledChanged);
}

void DeviceObject::refreshSyncPtpEnabled()
{
    if (valid())
        CopyFromEntry(m_buffer.syncPtpEnabled, StoredSettings().syncPtpEnabled, &DeviceObject::syncPtpEnabledChanged);
}

void DeviceObject::refreshSyncResamplerType()
{
    if (valid())
        CopyFromEntry(m_buffer.syncResamplerType, StoredSettings().syncResamplerType,
                      &DeviceObject::syncResamplerTypeChanged);
}

void DeviceObject::refreshAudioCodecType()
{
    if (valid())
        CopyFromEntry(m_buffer.audioCodecType, StoredSettings().audioCodecType, &DeviceObject::audioCodecTypeChanged);
}

void DeviceObject::refreshAudioCodecParameters()
{
    // Parameters and object are both replaced, so a reference to the former object must not be
    // kept; the change signal leads the views to the new one.
    if (valid())
        ResetCodecParameters();
}

void DeviceObject::refreshCustomAttributes()
{
    if (!valid())
        return;
    // The definitions may have changed since the rows were built, so the current keys are fetched
    // again and passed along with the remembered ones. The answer decides whether the modified
    // flag is worked out anew.
    const QStringList current = CustomAttributeKeys(editor().GetDeviceValueCustomAttributes());
    if (RefreshCustomAttributeRows(m_customAttributeKeys, current, *m_customAttributesModel,
                                   m_entry->customAttributeValues))
        checkModified();
}

void DeviceObject::refreshEnableDBLoggingGpio()
{
    if (valid())
        CopyFromEntry(m_buffer.enableDBLoggingGpio, StoredSettings().enableDBLoggingGpio,
                      &DeviceObject::enableDBLoggingGpioChanged);
}

void DeviceObject::refreshDeviceConnectionTime()
{
    if (!valid())
        return;
    m_buffer.deviceConnectionTime = StoredSettings().deviceConnectionTime;
    Q_EMIT deviceConnectionTimeChanged();
    // The uptime text is derived from this time stamp and would go stale without the call.
    RecomputeUptime();
}

void DeviceObject::refreshDeviceDisconnectTime()
{
    if (!valid())
        return;
    m_buffer.deviceDisconnectTime = StoredSettings().deviceDisconnectTime;
    Q_EMIT deviceDisconnectTimeChanged();
    RecomputeUptime();
}

void DeviceObject::updateAbonentsModified()
{
    if (!valid())
        return;
    // The flag is worked out from all abonents and not counted up and down, so it does not matter
    // which of them changed or how often this runs. An abonent without an object, or with an
    // invalid one, counts as unmodified.
    const bool modified =
        std::any_of(m_entry->abonents.begin(), m_entry->abonents.end(), [](const AbonentEntry& abonent) {
            auto* object = dynamic_cast<OrvEditableObject*>(abonent.object);
            return object != nullptr && object->valid() && object->modified();
        });
    // The signal marks a change of the overall answer: when a second abonent is edited after a
    // first, the flag is already true and nothing is emitted.
    if (modified == m_abonentsModified)
        return;
    m_abonentsModified = modified;
    Q_EMIT abonentsModifiedChanged();
}

} // namespace OrvAdmin::Ui

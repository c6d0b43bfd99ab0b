// The server's abonent changes: a changed abonent record compared field by
// field with its entry, the abonents a device gains or loses, and how a
// list of changed roles of one abonent reaches every row and object that
// shows it.

#include "datamanager/IntercomDataManager.h"

#include "bridge/QmlBridge.h"
#include "entries/DesktopGrid.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "entries/SlotRoles.h"
#include "entryobjects/AbonentDectSpecificObject.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentSipProxySpecificObject.h"
#include "entryobjects/AbonentTrunkObject.h"
#include "entryobjects/AbonentVirtualSpecificObject.h"
#include "entryobjects/AbonentVx604SpecificObject.h"
#include "entryobjects/DeviceObject.h"
#include "entryobjects/IcomAbonentObject.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/NameRule.h"
#include "qtsupport/QtText.h"
#include "rest_api/Abonent.h"
#include "rest_api/DeviceInfo.h"
#include "rest_api/PflParams.h"
#include "rest_client/IRestClient.h"

#include <cmath>
#include <map>
#include <utility>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
using OrvanelCommon::Ui::DeviceType;

// The alternatives of the server record's kind-specific section that carry
// an abonent's block.
constexpr std::size_t kAbonentsRestSipProxy = 1;
constexpr std::size_t kAbonentsRestVx604 = 2;
constexpr std::size_t kAbonentsRestDect = 19;
constexpr std::size_t kAbonentsRestVirtual = 20;
constexpr std::size_t kAbonentsRestTrunk = 21;

// The matrix button table's roles an abonent's change reaches, and the
// control list's.
constexpr int kButtonAbonentTitleOrId = 5;
constexpr int kButtonAbonentAliasOrTitleOrId = 6;
constexpr int kButtonAbonentTestMode = 7;
constexpr int kButtonMatrixGroupTitle = 12;
constexpr int kButtonMatrixGroupColor = 13;
constexpr int kButtonVuIndicator = 15;
constexpr int kControlMatrixGroupTitle = Qt::UserRole + 5;
constexpr int kControlMatrixGroupColor = Qt::UserRole + 6;

constexpr int R(Role role) { return static_cast<int>(role); }

// Stores `value` when it differs; whether it did.
template <class T> bool Take(T& stored, const T& value)
{
    if (stored == value)
        return false;
    stored = value;
    return true;
}

// The vox levels differ only beyond this distance.
constexpr double kVoxLevelTolerance = 1e-9;

bool TakeVoxLevel(float& stored, float value)
{
    if (std::fabs(static_cast<double>(stored) - static_cast<double>(value)) <= kVoxLevelTolerance)
        return false;
    stored = value;
    return true;
}

QStringList SipNumberTexts(const std::vector<SipNumberData>& numbers)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(numbers.size()));
    for (const SipNumberData& number : numbers)
        texts.append(number.number);
    return texts;
}

// The entry's object when it has one of that class.
template <class Object> Object* ObjectAs(const ObjectEntry& entry)
{
    return qobject_cast<Object*>(entry.object);
}
} // namespace

// What one abonent record changed: the flag and the roles of the abonent's
// and of its device's row, in the order the fields were compared.
struct IntercomDataManager::AbonentChange
{
    bool changed = false;
    QList<int> abonentRoles;
    QList<int> deviceRoles;
};

// ---------------------------------------------------------------------------
// A changed abonent record

void IntercomDataManager::OnAbonentChanged(const RestApi::Abonent& record)
{
    const QString id = QtCommon::ToQString(record.id);
    AbonentEntry* found = KnownOrWarn(FindAbonent(id), id, QT_TR_NOOP("Unknown abonent changed, ignoring: %1"));
    if (found == nullptr)
        return;
    AbonentEntry& abonent = *found;
    DeviceEntry& device = *abonent.device;
    AbonentData& data = abonent.data;
    // The record converted as a load converts it; only the fields the
    // record carries are compared.
    const AbonentData incoming(record, device.data.deviceType);
    AbonentChange change;
    const auto object = [&abonent] { return ObjectAs<AbonentObject>(abonent); };
    const auto roles = [&change](std::initializer_list<Role> list) {
        for (const Role role : list)
            change.abonentRoles.append(R(role));
    };
    // A plain field: stored and refreshed in the object when it differs.
    const auto field = [&](bool present, auto member, void (AbonentObject::*refresh)(),
                           std::initializer_list<Role> list) {
        if (!present || !Take(data.*member, incoming.*member))
            return false;
        change.changed = true;
        if (AbonentObject* target = object(); target != nullptr && refresh != nullptr)
            (target->*refresh)();
        roles(list);
        return true;
    };

    if (field(record.title.has_value(), &AbonentData::title, &AbonentObject::refreshTitle,
              {Role::AbonentTitle, Role::TreeTitleOrId}))
    {
        if (device.isVx6xx)
            change.deviceRoles.append(R(Role::TreeTitleOrId));
        if (device.data.deviceType == DeviceType::Virtual)
            RefreshVirtualAbonentObjects(device);
    }
    if (field(record.inGain.has_value(), &AbonentData::inGain, &AbonentObject::refreshInGain, {Role::AbonentInGain}))
        if (AbonentObject* target = object())
            Q_EMIT target->gainApplied();
    if (field(record.outGain.has_value(), &AbonentData::outGain, &AbonentObject::refreshOutGain,
              {Role::AbonentOutGain}))
        if (AbonentObject* target = object())
            Q_EMIT target->gainApplied();
    field(record.enabled.has_value(), &AbonentData::enabled, &AbonentObject::refreshEnabled,
          {Role::AbonentEnabled, Role::Enabled});
    if (record.audioIoMode && Take(data.audioIoMode, incoming.audioIoMode))
    {
        change.changed = true;
        if (AbonentObject* target = object())
            Q_EMIT target->audioIoModeChanged();
        abonent.EnumerateConnections([](const IcomAbonentEntry& member) {
            if (auto* own = ObjectAs<IcomAbonentObject>(member))
                own->refreshAllowedOperationAndVoxModes();
            if (const IcomAbonentEntry* partner = member.GetPartner())
                if (auto* other = ObjectAs<IcomAbonentObject>(*partner))
                    other->refreshAllowedOperationModes();
        });
        (void)abonent.UpdateVuIcon(); // the row hears VuIndicator anyway
        if (AbonentObject* target = object())
            Q_EMIT target->availableLogServiceTapModesChanged();
        // The channel mode is part of the row's place among its device's
        // abonents: announced with the title the views sort by, the sorted
        // views place the row again.
        roles({Role::VuIndicator, Role::TreeTitleOrId});
    }
    if (record.audioIoNum && Take(data.audioIoNum, incoming.audioIoNum))
    {
        change.changed = true;
        if (AbonentObject* target = object())
            Q_EMIT target->audioIoNumChanged();
        // So is the channel.
        roles({Role::TreeTitleOrId});
    }
    field(record.alias.has_value(), &AbonentData::alias, &AbonentObject::refreshAlias, {Role::AbonentAlias});
    field(record.comment.has_value(), &AbonentData::comment, &AbonentObject::refreshComment, {Role::Comment});
    if (field(record.groupId.has_value(), &AbonentData::matrixGroupId, &AbonentObject::refreshMatrixGroupId,
              {Role::AbonentMatrixGroupName, Role::AbonentMatrixGroupColor}))
    {
        abonent.LeaveMatrixGroup();
        if (AbonentObject* target = object())
            Q_EMIT target->matrixGroupNameChanged();
        if (const auto group = m_matrixGroups.find(data.matrixGroupId); group != m_matrixGroups.end())
            group->second.AddMember(abonent);
        if (AbonentObject* target = object())
            Q_EMIT target->matrixGroupNameChanged();
    }
    if (record.testMode)
    {
        if (Take(data.testMode, incoming.testMode))
        {
            change.changed = true;
            if (AbonentObject* target = object())
                target->refreshTestMode();
        }
        roles({Role::TestMode});
        if (data.testMode != OrvanelCommon::Ui::ETestMode::Off)
        {
            // Kept as a load would find it, so that a reset of the test
            // modes reaches the abonent.
            SetAbonentTestMode(data.abonentId, static_cast<int>(data.testMode));
            Q_EMIT showStatusColumn();
        }
        else
        {
            SetAbonentTestMode(data.abonentId, 0);
            if (m_testModesResetPending && m_testToneAbonents.empty())
                Q_EMIT testModesReseted();
        }
        if (device.UpdateTestModeAggregated())
            NotifyDeviceChanged(device, {R(Role::TestMode)}, false);
    }
    if (record.available && Take(data.available, incoming.available))
    {
        change.changed = true;
        if (AbonentObject* target = object())
            Q_EMIT target->availableChanged();
        roles({Role::AbonentAvailable});
    }
    field(record.showGroup.has_value(), &AbonentData::showGroup, &AbonentObject::refreshShowGroup, {});
    field(record.showAlias.has_value(), &AbonentData::showAlias, &AbonentObject::refreshShowAlias,
          {Role::AbonentAlias});
    field(record.enableLogging.has_value(), &AbonentData::enableLogging, &AbonentObject::refreshEnableLogging, {});
    field(record.writeAudioLogsToRootFolder.has_value(), &AbonentData::writeAudioLogsToRootFolder,
          &AbonentObject::refreshWriteAudioLogsToRootFolder, {});
    // Without the tap service the mode is Disabled, as a load reads it.
    field(record.enableLogTapService.has_value(), &AbonentData::logServiceTapMode,
          &AbonentObject::refreshLogServiceTapMode, {});
    field(record.enableEchoCanceller.has_value(), &AbonentData::enableEchoCanceller,
          &AbonentObject::refreshEnableEchoCanceller, {});
    field(record.enableNoiseSuppression.has_value(), &AbonentData::enableNoiseSuppression,
          &AbonentObject::refreshEnableNoiseSuppression, {});
    field(record.nsLevel.has_value(), &AbonentData::nsLevel, &AbonentObject::refreshNsLevel, {});
    field(record.enableGainControl.has_value(), &AbonentData::enableGainController,
          &AbonentObject::refreshEnableGainController, {});
    field(record.enableTransientSuppression.has_value(), &AbonentData::enableTransientSuppression,
          &AbonentObject::refreshEnableTransientSuppression, {});
    field(record.audioProcessorResetIntervalSeconds.has_value(), &AbonentData::audioProcessorResetIntervalSeconds,
          &AbonentObject::refreshAudioProcessorResetIntervalSeconds, {});
    const QVariant volumeOffBefore = abonent.GetData(R(Role::VolumeOffStateIcon), 0, false);
    field(record.muteIn.has_value(), &AbonentData::muteIn, &AbonentObject::refreshMuteIn, {});
    field(record.muteOut.has_value(), &AbonentData::muteOut, &AbonentObject::refreshMuteOut, {});
    if (abonent.GetData(R(Role::VolumeOffStateIcon), 0, false) != volumeOffBefore)
    {
        roles({Role::VolumeOffStateIcon});
        if (!device.alwaysOneAbonent)
            change.deviceRoles.append(R(Role::VolumeOffStateIcon));
    }
    field(record.globalAutoMuteEnabled.has_value(), &AbonentData::globalAutoMuteEnabled,
          &AbonentObject::refreshGlobalAutoMuteEnabled, {Role::AbonentGlobalAutoMuteEnabled});
    field(record.globalAutoMuteLevelDb.has_value(), &AbonentData::globalAutoMuteLevelDb,
          &AbonentObject::refreshGlobalAutoMuteLevelDb, {});
    const QList<int> customRoles = UpdateAbonentCustomAttributes(abonent, record.customAttributeValues);
    if (!customRoles.isEmpty())
    {
        change.changed = true;
        if (AbonentObject* target = object())
            target->refreshCustomAttributes();
        change.abonentRoles.append(customRoles);
    }
    const bool gate = record.noiseGateParams.has_value();
    field(gate, &AbonentData::noiseGateEnabled, &AbonentObject::refreshNoiseGateEnabled, {Role::NoiseGateEnabled});
    field(gate, &AbonentData::noiseGateThresholdDb, &AbonentObject::refreshNoiseGateThresholdDb,
          {Role::NoiseGateThresholdDb});
    field(gate, &AbonentData::noiseGateDelayMs, &AbonentObject::refreshNoiseGateDelayMs, {});
    field(record.useOwnVoxThresholds.has_value(), &AbonentData::useOwnVoxThresholds,
          &AbonentObject::refreshUseOwnVoxThresholds, {});
    if (record.voxThresholds)
    {
        const RestApi::VoxThresholds& vox = *record.voxThresholds;
        field(vox.SignalDeactivationCount.has_value(), &AbonentData::signalDeactivationCount,
              &AbonentObject::refreshSignalDeactivationCount, {});
        if (vox.SignalActivationLevel && TakeVoxLevel(data.signalActivationLevel, incoming.signalActivationLevel))
        {
            change.changed = true;
            if (AbonentObject* target = object())
                target->refreshSignalActivationLevel();
        }
        if (vox.SignalDeactivationLevel &&
            TakeVoxLevel(data.signalDeactivationLevel, incoming.signalDeactivationLevel))
        {
            change.changed = true;
            if (AbonentObject* target = object())
                target->refreshSignalDeactivationLevel();
        }
    }
    if (record.matrices && Take(data.matrices, incoming.matrices))
    {
        change.changed = true;
        if (AbonentObject* target = object())
        {
            target->refreshIsIfbSource();
            target->refreshIsIfbDestination();
        }
    }
    field(record.canManageDynamicConnections.has_value(), &AbonentData::canManageDynamicConnections,
          &AbonentObject::refreshCanManageDynamicConnections, {});
    field(record.dynamicPartners.has_value(), &AbonentData::dynamicPartners, &AbonentObject::refreshDynamicPartners,
          {});
    field(record.enableDbLogging.has_value(), &AbonentData::enableDBLogging, &AbonentObject::refreshEnableDBLogging,
          {});
    if (!ApplyAbonentSpecific(abonent, record, incoming, change))
        return;

    if (abonent.UpdateWorkError())
    {
        roles({Role::WorkError, Role::WorkErrorDesc});
        if (device.MergeAbonentWorkErrors())
            change.deviceRoles.append({R(Role::WorkError), R(Role::WorkErrorDesc)});
        change.changed = true;
    }
    if (!change.changed)
        return;
    if (AbonentObject* target = object())
        target->checkModified();
    if (!change.deviceRoles.isEmpty())
        NotifyDeviceChanged(device, change.deviceRoles, true);
    if (!change.abonentRoles.isEmpty())
        OnAbonentChanged(abonent, change.abonentRoles, true);
}

bool IntercomDataManager::ApplyAbonentSpecific(AbonentEntry& abonent, const RestApi::Abonent& record,
                                               const AbonentData& incoming, AbonentChange& change)
{
    DeviceEntry& device = *abonent.device;
    const DeviceType deviceType = device.data.deviceType;
    AbonentSpecificData& specific = abonent.data.specific;
    const std::size_t kind = AbonentSpecificIndexFor(deviceType);
    if (kind == kAbonentNoSpecific)
        return true;
    if (specific.index() != kind)
        specific = MakeAbonentSpecificData(RestApi::Abonent{}, deviceType);
    if (specific.index() != kind || incoming.specific.index() != kind)
        return true; // a valueless block was logged by the conversion
    const RestApi::AbonentSpecific& section = record.specific;
    const auto assign = [&change](auto& stored, const auto& value) {
        if (!Take(stored, value))
            return false;
        change.changed = true;
        return true;
    };

    switch (kind)
    {
    case kAbonentVx604Specific:
    {
        const auto* rest = std::get_if<kAbonentsRestVx604>(&section);
        if (rest == nullptr)
            return true;
        auto& stored = std::get<kAbonentVx604Specific>(specific);
        const auto& value = std::get<kAbonentVx604Specific>(incoming.specific);
        auto* target = ObjectAs<AbonentVx604SpecificObject>(abonent);
        if (rest->boardType && assign(stored.boardType, value.boardType) && target != nullptr)
            target->refreshBoardType();
        // Only the changed members of the microphone block reach the
        // object: an edit of another member stays.
        if (rest->vx604MicBoardSpecific && stored.micBoard != value.micBoard)
        {
            const std::optional<AbonentVx604MicBoardData> previous = std::move(stored.micBoard);
            stored.micBoard = value.micBoard;
            change.changed = true;
            if (target != nullptr)
                target->refreshMicBoard(previous);
        }
        return true;
    }
    case kAbonentSipProxySpecific:
    {
        const auto* rest = std::get_if<kAbonentsRestSipProxy>(&section);
        if (rest == nullptr)
            return true;
        auto& stored = std::get<kAbonentSipProxySpecific>(specific);
        const auto& value = std::get<kAbonentSipProxySpecific>(incoming.specific);
        auto* target = ObjectAs<AbonentSipProxySpecificObject>(abonent);
        using Sip = AbonentSipProxySpecificObject;
        const auto text = [&](bool present, QString AbonentSipProxySpecificData::*member, void (Sip::*refresh)()) {
            if (present && assign(stored.*member, value.*member) && target != nullptr)
                (target->*refresh)();
        };
        text(rest->domain.has_value(), &AbonentSipProxySpecificData::domain, &Sip::refreshDomain);
        text(rest->login.has_value(), &AbonentSipProxySpecificData::login, &Sip::refreshLogin);
        text(rest->userName.has_value(), &AbonentSipProxySpecificData::userName, &Sip::refreshUserName);
        text(rest->password.has_value(), &AbonentSipProxySpecificData::password, &Sip::refreshPassword);
        text(rest->transportKey.has_value(), &AbonentSipProxySpecificData::transportKey, &Sip::refreshTransportKey);
        if (rest->assistNumbers && SipNumberTexts(stored.sipNumbers) != SipNumberTexts(value.sipNumbers))
        {
            stored.sipNumbers = value.sipNumbers;
            change.changed = true;
            if (target != nullptr)
                target->refreshSipNumbers();
        }
        if (rest->assistAbonentIds && assign(stored.assistAbonentIds, value.assistAbonentIds) && target != nullptr)
            target->refreshAssistAbonentIds();
        if (rest->proxiesList && assign(stored.sipProxies, value.sipProxies) && target != nullptr)
            target->refreshSipProxies();
        if (rest->status && assign(stored.sipStatus, value.sipStatus))
        {
            if (target != nullptr)
                target->refreshSipStatus();
            if (abonent.data.UpdateSpecificIcon(deviceType))
                change.abonentRoles.append(R(Role::SpecificIcon));
        }
        if (rest->callActionOnBusy && assign(stored.callActionOnBusy, value.callActionOnBusy) && target != nullptr)
            target->refreshCallActionOnBusy();
        return true;
    }
    case kAbonentLinkedAbonentId:
    {
        const auto* rest = std::get_if<kAbonentsRestTrunk>(&section);
        if (rest == nullptr || !rest->linkedAbonentRef)
            return true;
        if (!assign(std::get<kAbonentLinkedAbonentId>(specific), std::get<kAbonentLinkedAbonentId>(incoming.specific)))
            return true;
        if (auto* target = ObjectAs<AbonentTrunkObject>(abonent))
            target->refreshLinkedAbonentId();
        const auto* trunk = std::get_if<TrunkDeviceData>(&device.data.specific);
        if (trunk == nullptr || trunk->trunkRole != OrvanelCommon::Ui::TrunkRole::Partner)
            LinkTrunkAbonent(abonent);
        return true;
    }
    case kAbonentMappedAbonentId:
    {
        const auto* rest = std::get_if<kAbonentsRestVirtual>(&section);
        if (rest == nullptr || !rest->mappedAboId)
            return true;
        if (!assign(std::get<kAbonentMappedAbonentId>(specific), std::get<kAbonentMappedAbonentId>(incoming.specific)))
            return true;
        if (auto* target = ObjectAs<AbonentVirtualSpecificObject>(abonent))
            target->refreshMappedAboId();
        RefreshVirtualAbonentObjects(device);
        return true;
    }
    case kAbonentDectSpecific:
    {
        const auto* rest = std::get_if<kAbonentsRestDect>(&section);
        if (rest == nullptr)
            return true;
        auto& stored = std::get<kAbonentDectSpecific>(specific);
        const auto& value = std::get<kAbonentDectSpecific>(incoming.specific);
        // A handset does not turn into a router, nor change its unit type:
        // the model cannot follow such a change, a reload can.
        if (rest->abonentType && value.dectAbonentType != stored.dectAbonentType)
        {
            ReportDataInconsistency(tr("Abonent %1 DECT type changed from %2 to %3")
                                        .arg(abonent.data.abonentId,
                                             OrvanelCommon::Ui::EnumConvert::DectAbonentTypeToStr(stored.dectAbonentType),
                                             OrvanelCommon::Ui::EnumConvert::DectAbonentTypeToStr(value.dectAbonentType)));
            return false;
        }
        if (rest->dectUnitType && value.dectUnitType != stored.dectUnitType)
        {
            ReportDataInconsistency(tr("Abonent %1 DECT control type changed from %2 to %3")
                                        .arg(abonent.data.abonentId,
                                             OrvanelCommon::Ui::EnumConvert::DectCtrlTypeToStr(stored.dectUnitType),
                                             OrvanelCommon::Ui::EnumConvert::DectCtrlTypeToStr(value.dectUnitType)));
            return false;
        }
        auto* target = ObjectAs<AbonentDectSpecificObject>(abonent);
        using Dect = AbonentDectSpecificObject;
        const auto text = [&](bool present, QString AbonentDectSpecificData::*member, void (Dect::*refresh)()) {
            if (present && assign(stored.*member, value.*member) && target != nullptr)
                (target->*refresh)();
        };
        text(rest->dectUnitId.has_value(), &AbonentDectSpecificData::dectUnitId, &Dect::refreshDectUnitId);
        text(rest->deviceChannelId.has_value(), &AbonentDectSpecificData::connectedDeviceChannelId,
             &Dect::refreshConnectedDeviceChannelId);
        text(rest->deviceId.has_value(), &AbonentDectSpecificData::connectedDeviceId, &Dect::refreshConnectedDeviceId);
        if (rest->connectionState && assign(stored.connectionState, value.connectionState) && target != nullptr)
            target->refreshConnectionState();
        if (abonent.data.UpdateSpecificIcon(deviceType))
            change.abonentRoles.append({R(Role::SpecificIcon), R(Role::SpecificIconDectConnectedDeviceId)});
        if (rest->isolatedChannelModeEnabled &&
            assign(stored.isolatedChannelModeEnabled, value.isolatedChannelModeEnabled) && target != nullptr)
            target->refreshIsolatedChannelModeEnabled();
        return true;
    }
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------
// Changed roles to the views

void IntercomDataManager::OnAbonentChanged(const AbonentEntry& entry, const QList<int>& roles, bool withSlots)
{
    // The manager owns every entry; the models take them to read.
    AbonentEntry& abonent = const_cast<AbonentEntry&>(entry);
    m_devAboSlotTreeModel.OnAbonentEntryChanged(abonent, roles);

    QList<int> icomRoles;
    for (const int role : roles)
        if (IcomAbonentForwardingRoles().contains(role))
            icomRoles.append(role);
    const bool title = roles.contains(R(Role::AbonentTitle));
    const bool enabled = roles.contains(R(Role::AbonentEnabled));
    const bool available = roles.contains(R(Role::AbonentAvailable));
    const bool deviceState = roles.contains(R(Role::DeviceConnectionState));
    const bool deviceEnabled = roles.contains(R(Role::DeviceEnabled));

    // Each row once, with all its roles.
    std::map<const IcomConnectionEntry*, QList<int>> connectionRows;
    std::map<const IcomAbonentEntry*, QList<int>> memberRows;
    std::map<const SlotInConnectionEntry*, QList<int>> placeRows;
    if (title || enabled || available || deviceState || deviceEnabled)
    {
        if (title)
            icomRoles.append(R(Role::TreeTitleOrId));
        const auto partnerRoles = [&](QList<int>& list) {
            if (enabled)
                list.append(R(Role::IcomPartnerAbonentEnabled));
            if (available)
                list.append(R(Role::IcomPartnerAbonentAvailable));
            if (deviceState)
                list.append(R(Role::IcomPartnerDeviceConnectionState));
            if (deviceEnabled)
                list.append(R(Role::IcomPartnerDeviceEnabled));
        };
        abonent.EnumerateConnections([&](const IcomAbonentEntry& member) {
            if (title && member.connection->GetReplicationMasterAbonentId() == abonent.data.abonentId)
                connectionRows[member.connection].append(R(Role::IcomConnectionReplicationMasterName));
            const IcomAbonentEntry* partner = member.GetPartner();
            if (partner == nullptr)
                return;
            QList<int>& partnerRow = memberRows[partner];
            if (title)
                partnerRow.append(R(Role::IcomOppositeTitle));
            partnerRoles(partnerRow);
            partner->EnumerateSlotsInConnections([&](const SlotInConnectionEntry& place) {
                QList<int>& placeRow = placeRows[&place];
                if (title)
                {
                    placeRow.append({R(Role::IcomOppositeTitle), R(Role::TreeTitleOrId)});
                    (void)place.ioNode->GetSlot()->UpdateName(); // the slot's text names the partner
                }
                partnerRoles(placeRow);
            });
        });
    }
    if (!icomRoles.isEmpty())
        abonent.EnumerateConnections([&](const IcomAbonentEntry& member) {
            m_icomConnectionsTreeModel.OnIcomAbonentEntryChanged(member, icomRoles);
        });
    for (const auto& [place, list] : placeRows)
        m_devAboSlotTreeModel.OnSlotInConnectionEntryChanged(const_cast<SlotInConnectionEntry&>(*place), list);
    for (const auto& [member, list] : memberRows)
        m_icomConnectionsTreeModel.OnIcomAbonentEntryChanged(*member, list);
    for (const auto& [connection, list] : connectionRows)
        m_icomConnectionsTreeModel.OnConnectionEntryChanged(*connection, list);

    if (!abonent.matrixButtons.empty())
    {
        QList<int> buttonRoles;
        const auto button = [&](Role role, int buttonRole) {
            if (roles.contains(R(role)))
                buttonRoles.append(buttonRole);
        };
        button(Role::TreeTitleOrId, kButtonAbonentTitleOrId);
        button(Role::AbonentAlias, kButtonAbonentAliasOrTitleOrId);
        button(Role::TestMode, kButtonAbonentTestMode);
        button(Role::AbonentMatrixGroupName, kButtonMatrixGroupTitle);
        button(Role::AbonentMatrixGroupColor, kButtonMatrixGroupColor);
        button(Role::VuIndicator, kButtonVuIndicator);
        if (!buttonRoles.isEmpty())
            Q_EMIT matrixAbonentDataChanged(abonent.data.abonentId, buttonRoles);
    }
    if (abonent.inControlCell)
    {
        QList<int> cellRoles;
        if (roles.contains(R(Role::AbonentMatrixGroupName)))
            cellRoles.append(kControlMatrixGroupTitle);
        if (roles.contains(R(Role::AbonentMatrixGroupColor)))
            cellRoles.append(kControlMatrixGroupColor);
        if (!cellRoles.isEmpty())
            Q_EMIT controlModelDataChanged(abonent.data.abonentId, cellRoles);
    }
    if (withSlots)
    {
        QList<int> slotRoles;
        for (const int role : roles)
            if (!IsSlotExcludedRole(static_cast<unsigned int>(role)))
                slotRoles.append(role);
        if (!slotRoles.isEmpty())
            m_devAboSlotTreeModel.OnAbonentSlotsChanged(abonent, slotRoles);
    }
}

void IntercomDataManager::NotifyDeviceChanged(const DeviceEntry& entry, const QList<int>& roles, bool withAbonents)
{
    DeviceEntry& device = const_cast<DeviceEntry&>(entry);
    m_devAboSlotTreeModel.OnDeviceEntryChanged(device, roles);
    if (withAbonents)
        for (const AbonentEntry& abonent : device.abonents)
            OnAbonentChanged(abonent, roles, true);
}

// ---------------------------------------------------------------------------
// Abonents a device gains or loses

void IntercomDataManager::OnAbonentsAdded(const RestApi::DeviceInfo& record, const std::vector<RestApi::Abonent>& added)
{
    if (added.empty())
        return;
    const QString deviceId = QtCommon::ToQString(record.id);
    DeviceEntry* found =
        KnownOrWarn(FindDevice(deviceId), deviceId, QT_TR_NOOP("Abonents added to unknown device, ignoring: %1"));
    if (found == nullptr)
        return;
    DeviceEntry& device = *found;
    for (const RestApi::Abonent& abonent : added)
    {
        const QString id = QtCommon::ToQString(abonent.id);
        if (!OrvanelCommon::Ui::IsValidName(id))
            LogError(tr("Invalid abonent id: %1").arg(id));
    }
    const std::size_t before = device.abonents.size();
    // A device shown as one row has rows only for its first abonent's
    // slots: a first abonent changes what the row holds, later ones add no
    // row.
    const bool merged = device.alwaysOneAbonent;
    if (merged && before == 0)
        m_devAboSlotTreeModel.beginResetModel();
    else if (!merged)
        m_devAboSlotTreeModel.BeginInsertAbonents(device, static_cast<int>(before), static_cast<int>(added.size()));
    AddAbonentEntries(device, added, false);
    if (merged && before == 0)
        m_devAboSlotTreeModel.endResetModel();
    else if (!merged)
        m_devAboSlotTreeModel.endInsertRows();

    QList<int> deviceRoles;
    if (device.abonents.size() != before)
    {
        if (auto* object = ObjectAs<DeviceObject>(device))
            Q_EMIT object->abonentsCountChanged();
        deviceRoles.append(R(Role::DeviceAbonentsCount));
    }
    // The device's shown work error lists its abonents' lines.
    if (device.MergeAbonentWorkErrors())
        deviceRoles.append({R(Role::WorkError), R(Role::WorkErrorDesc)});
    if (!deviceRoles.isEmpty())
        m_devAboSlotTreeModel.OnDeviceEntryChanged(device, deviceRoles);
}

void IntercomDataManager::AddAbonentEntries(DeviceEntry& device, const std::vector<RestApi::Abonent>& abonents,
                                            bool loading)
{
    const std::size_t before = device.abonents.size();
    device.abonents.reserve(before + abonents.size());
    const std::wstring deviceId = QtCommon::ToStdWString(device.data.deviceId);
    const bool showDevice = m_qmlBridge.treeViewShowDeviceName();
    const bool showAbonent = m_qmlBridge.treeViewShowAbonentName();
    for (const RestApi::Abonent& record : abonents)
    {
        AbonentEntry& abonent = device.AppendAbonent(record, deviceId);
        // The first abonent of an id is the one found by it.
        (void)m_abonents.try_emplace(abonent.data.abonentId, &abonent);
        (void)UpdateAbonentCustomAttributes(abonent, record.customAttributeValues);
        if (abonent.data.testMode != OrvanelCommon::Ui::ETestMode::Off)
        {
            // A load collects the test modes once every device is in.
            if (!loading)
                SetAbonentTestMode(abonent.data.abonentId, static_cast<int>(abonent.data.testMode));
            Q_EMIT showStatusColumn();
        }
        (void)abonent.UpdateWorkError(); // a new row reads it
        abonent.SetPanelTitleMode(showDevice, showAbonent);
        if (!loading && device.data.deviceType == DeviceType::Trunk)
            LinkTrunkAbonent(abonent);
    }
    (void)device.UpdateTestModeAggregated(); // the device's row is read anew
    if (device.data.deviceType == DeviceType::Virtual)
        RefreshVirtualAbonentObjects(device);
    // The abonents of a desktop client whose grid is past the limits got no
    // channel slots.
    if (const auto* desktop = std::get_if<DesktopDeviceData>(&device.data.specific);
        desktop != nullptr && device.abonents.size() != before &&
        !DesktopGridSlots(desktop->layoutColumns, desktop->layoutRows))
        LogWarning(tr("Desktop client %1: a channel grid of %2 columns by %3 rows is past the limit of %4 by %5, "
                      "its abonent gets no channel slots")
                       .arg(device.data.deviceId)
                       .arg(desktop->layoutColumns)
                       .arg(desktop->layoutRows)
                       .arg(kMaxDesktopGridColumns)
                       .arg(kMaxDesktopGridRows));
}

void IntercomDataManager::OnAbonentsRemoved(const RestApi::DeviceInfo& record,
                                            const std::vector<std::wstring>& removed)
{
    if (removed.empty())
        return;
    const QString deviceId = QtCommon::ToQString(record.id);
    DeviceEntry* found =
        KnownOrWarn(FindDevice(deviceId), deviceId, QT_TR_NOOP("Abonents removed from unknown device, ignoring: %1"));
    if (found == nullptr)
        return;
    DeviceEntry& device = *found;
    const std::size_t before = device.abonents.size();
    // What follows the removals, also when one of them stops the list.
    const auto finish = [&] {
        QList<int> deviceRoles;
        if (device.UpdateTestModeAggregated())
            deviceRoles.append(R(Role::TestMode));
        if (device.abonents.size() != before)
        {
            if (auto* object = ObjectAs<DeviceObject>(device))
            {
                Q_EMIT object->abonentsCountChanged();
                object->UpdateAbonentsModified();
            }
            deviceRoles.append(R(Role::DeviceAbonentsCount));
        }
        if (device.MergeAbonentWorkErrors())
            deviceRoles.append({R(Role::WorkError), R(Role::WorkErrorDesc)});
        if (!deviceRoles.isEmpty())
            m_devAboSlotTreeModel.OnDeviceEntryChanged(device, deviceRoles);
        if (device.abonents.size() != before && device.data.deviceType == DeviceType::Virtual)
            RefreshVirtualAbonentObjects(device);
    };
    for (const std::wstring& wideId : removed)
    {
        const QString id = QtCommon::ToQString(wideId);
        AbonentEntry* abonent = FindAbonent(id);
        if (abonent == nullptr)
        {
            finish();
            ReportDataInconsistency(tr("Abonent %1 is not found in index").arg(id));
            return;
        }
        if (m_pflParams.abonentId() == id)
            SendPflOff();
        SetAbonentTestMode(id, 0);
        if (abonent->device != &device)
        {
            finish();
            ReportDataInconsistency(tr("Device %1 is not parent for abonent %2").arg(deviceId, id));
            return;
        }
        const std::uint64_t index = abonent->index;
        if (index >= device.abonents.size())
        {
            finish();
            ReportDataInconsistency(tr("Device %1 abonent %2 parent list index (%3) is more than abonents count (%4)")
                                        .arg(deviceId, id)
                                        .arg(index)
                                        .arg(device.abonents.size()));
            return;
        }
        // A device shown as one row shows its first abonent's slots: they
        // go with it, and the next abonent's come.
        const bool merged = device.alwaysOneAbonent;
        if (merged && index == 0)
            m_devAboSlotTreeModel.beginResetModel();
        else if (!merged)
            m_devAboSlotTreeModel.BeginRemoveAbonent(device, static_cast<int>(index));
        m_abonents.erase(id);
        device.abonents.erase(device.abonents.begin() + static_cast<std::ptrdiff_t>(index));
        for (std::size_t i = index; i < device.abonents.size(); ++i)
            device.abonents[i].index = i;
        if (merged && index == 0)
            m_devAboSlotTreeModel.endResetModel();
        else if (!merged)
            m_devAboSlotTreeModel.endRemoveRows();
    }
    finish();
}

void IntercomDataManager::RefreshVirtualAbonentObjects(const DeviceEntry& device)
{
    for (const AbonentEntry& abonent : device.abonents)
        if (auto* object = ObjectAs<AbonentVirtualSpecificObject>(abonent))
            object->refreshOtherAboIdForMapping();
}

void IntercomDataManager::SendPflOff()
{
    auto params = std::make_shared<RestApi::PflParams>();
    params->AbonentId.clear();
    params->PflType = OrvanelCommon::PflType::Off;
    (void)m_restClient.SetPflParams(std::move(params)); // the server announces the new parameters
}
} // namespace OrvAdmin::Ui

// The server's device notifications applied to the device entries: a
// device created, changed (its settings, then those of its model), its
// state, its deletion, and the server's error messages. Each handler
// compares what the notification carries with the entry, stores each
// difference, lets the device's object refresh that property and tells the
// device's rows once which roles changed.

#include "datamanager/IntercomDataManager.h"
#include "datamanager/IntercomDataManagerListedRows.h"

#include "bridge/QmlBridge.h"
#include "core/IDebugLog.h"
#include "entryobjects/DeviceObject.h"
#include "intercom/DeviceCapabilities.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/NameRule.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/Device.h"
#include "rest_api/ErrorNotify.h"
#include "uirecords/ServerConfigData.h"

#include <QtCore/QModelIndex>

#include <algorithm>
#include <set>
#include <cmath>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;


// Stores a different value; whether it did.
template <class T> bool DevicesStore(T& stored, const T& value)
{
    // Equality is tested before the store, so a notification that repeats a known value returns
    // false. Callers then add no role and send no signal for it.
    if (stored == value)
        return false;
    stored = value;
    return true;
}

// The levels are compared as doubles with a tolerance of 1e-9. From 0.5 to 0.6 differs by about
// 0.1 and counts, while 0.5 against 0.5 does not. A NaN on either side makes the comparison false,
// so such a level is not taken as a change.
bool DevicesLevelDiffers(float stored, float value)
{
    return std::fabs(static_cast<double>(stored) - static_cast<double>(value)) > 1e-9;
}

// Keeps the list free of duplicates: a role that two properties share is appended by the first and
// skipped by the second. The rows are therefore told about a role once, however many values behind
// it changed.
void DevicesAddRoles(QList<int>& roles, std::initializer_list<Role> added)
{
    for (const Role role : added)
        if (!roles.contains(static_cast<int>(role)))
            roles.append(static_cast<int>(role));
}

QString DevicesTypeText(UiEnums::DeviceType type)
{
    return UiEnums::EnumConvert::DeviceTypeToStr(type);
}

// Turns the flag and the session id of a record into one state, seen from this client. With our
// session "A", a record in diagnostics started by "A" gives 1 and one started by "B" gives 2. A
// missing or false flag, or a missing session id, gives NotStarted.
Diagnostic::EDeviceDiagnosticState DevicesDiagnosticState(const RestApi::DeviceConfig& record,
                                                          const QString& ownSessionId)
{
    if (!record.inDiagnostics.value_or(false) || !record.startDiagnosticsSessionId)
        return Diagnostic::EDeviceDiagnosticState::NotStarted;
    return QtCommon::ToQString(*record.startDiagnosticsSessionId) == ownSessionId
               ? static_cast<Diagnostic::EDeviceDiagnosticState>(1)
               : static_cast<Diagnostic::EDeviceDiagnosticState>(2);
}
} // namespace

// ---------------------------------------------------------------------------
// A device changed

void IntercomDataManager::OnDeviceChanged(const RestApi::DeviceInfo& record)
{
    // Applies a partial record: optional fields that are absent leave the entry as it is.
    // Differences are stored one by one and gathered in `change`, and the rows are told at the
    // end, so that a record with ten new values causes one row update instead of ten.
    const QString id = QtCommon::ToQString(record.id);
    DeviceEntry* found = KnownOrWarn(FindDevice(id), id, QT_TR_NOOP("Unknown device changed, ignoring: %1"));
    if (found == nullptr)
        return;
    DeviceEntry& device = *found;
    DeviceData& data = device.data;
    // A type the entry cannot take is checked before anything is stored:
    // the manager keeps what it had until the reload rebuilds it.
    if (record.type)
    {
        const auto type = UiEnums::DeviceTypeTable().Convert(*record.type);
        if (type != data.deviceType)
        {
            ReportDataInconsistency(tr("Device %1 type changed from %2 to %3")
                                        .arg(data.deviceId, DevicesTypeText(data.deviceType), DevicesTypeText(type)));
            // Leaving here drops the whole record, not just its type. The other settings may
            // belong to the new model and must not be mixed into an entry of the old one.
            return;
        }
    }

    // Null when the entry has no object of this class. The entry is still updated then; the steps
    // that call the object test the pointer first.
    auto* object = qobject_cast<DeviceObject*>(device.object);
    DeviceChange change{device, device.object, false, {}, {}};
    // The record read as the loader reads a device, so that a notified
    // device equals a loaded one.
    const DeviceSettingsData fresh(record, RestApi::DeviceState(), data.deviceType, CurrentTimeMs());
    // The value is stored before the refresh runs, because the object is asked to take over what
    // the entry now holds. Passing no roles is valid and means that no row shows the property,
    // only the object.
    const auto apply = [&](auto& stored, const auto& value, void (DeviceObject::*refresh)(),
                           std::initializer_list<Role> roles) {
        if (!DevicesStore(stored, value))
            return;
        change.changed = true;
        DevicesAddRoles(change.roles, roles);
        if (object != nullptr && refresh != nullptr)
            (object->*refresh)();
    };
    // The counterpart of `apply` for properties that are announced by the name of a signal instead
    // of a refresh method. The signature is plain text here, so it must match the signal's
    // declaration; the compiler does not check it.
    const auto signal = [&](auto& stored, const auto& value, const char* signature, std::initializer_list<Role> roles) {
        if (!DevicesStore(stored, value))
            return;
        change.changed = true;
        DevicesAddRoles(change.roles, roles);
        EmitObjectSignal(device.object, signature);
    };

    // The test is on the record and the value comes from `fresh`. Without the test, a title the
    // record leaves out would be replaced by whatever `fresh` holds for a missing one. The guarded
    // fields below follow the same pattern.
    if (record.title)
    {
        apply(data.title, fresh.title, &DeviceObject::refreshTitle, {Role::DeviceTitle, Role::TreeTitleOrId});
        // The GPIO table shows the device's title too.
        if (GPIOInfoEntry* entry = m_gpioByDevice.value(data.deviceId); entry && entry->data.deviceTitle != data.title)
        {
            // The GPIO entry keeps its own copy of the title, and that copy is compared on its
            // own. It is therefore brought into line even when the device's title was already
            // equal and `apply` did nothing.
            entry->data.deviceTitle = data.title;
            m_gpioModel.OnDeviceTitleChanged(*entry);
        }
    }
    if (record.comment)
        apply(data.comment, fresh.comment, &DeviceObject::refreshComment, {Role::Comment});
    if (record.rtpQueueParams)
    {
        apply(data.rtpQueueParams.recvDelay, fresh.rtpQueueParams.recvDelay, &DeviceObject::refreshRecvDelay, {});
        apply(data.rtpQueueParams.recvDelayMax, fresh.rtpQueueParams.recvDelayMax,
              &DeviceObject::refreshRecvDelayMax, {});
    }
    if (record.rtpAudioDataLength)
        apply(data.rtpAudioDataLength, fresh.rtpAudioDataLength, &DeviceObject::refreshRtpAudioDataLength, {});
    // The record carries this type as a field of its own, while the entry keeps it inside the
    // queue parameters. That is why it has a separate test and does not depend on `rtpQueueParams`
    // being present.
    if (record.stretchBufferType)
        apply(data.rtpQueueParams.stretchBufferParams.type, fresh.rtpQueueParams.stretchBufferParams.type,
              &DeviceObject::refreshStretchBufferType, {});
    if (record.rtpSyncProtocolVersion)
        apply(data.rtpSyncProtocolVersion, fresh.rtpSyncProtocolVersion, &DeviceObject::refreshRtpSyncProtocolVersion,
              {});
    if (record.voxThresholds)
    {
        // The three thresholds are optional one by one inside the optional group, so a record may
        // change a single one. The two levels must also pass the tolerance test before `apply`
        // makes its exact comparison.
        const RestApi::VoxThresholds& vox = *record.voxThresholds;
        if (vox.SignalDeactivationCount)
            apply(data.signalDeactivationCount, fresh.signalDeactivationCount,
                  &DeviceObject::refreshSignalDeactivationCount, {});
        if (vox.SignalActivationLevel && DevicesLevelDiffers(data.signalActivationLevel, fresh.signalActivationLevel))
            apply(data.signalActivationLevel, fresh.signalActivationLevel, &DeviceObject::refreshSignalActivationLevel,
                  {});
        if (vox.SignalDeactivationLevel &&
            DevicesLevelDiffers(data.signalDeactivationLevel, fresh.signalDeactivationLevel))
            apply(data.signalDeactivationLevel, fresh.signalDeactivationLevel,
                  &DeviceObject::refreshSignalDeactivationLevel, {});
    }
    if (record.useOwnRtpQueueParams)
        apply(data.useOwnRtpQueueParams, fresh.useOwnRtpQueueParams, &DeviceObject::refreshUseOwnRtpQueueParams,
              {Role::DeviceUseOwnRtpQueueParams});
    if (record.streamingProtocol)
        apply(data.streamingProtocol, fresh.streamingProtocol, &DeviceObject::refreshStreamingProtocol, {});
    if (record.rtpProtocolVersion)
        apply(data.protocolVersion, fresh.protocolVersion, &DeviceObject::refreshProtocolVersion, {});
    if (record.enabled)
        apply(data.enabled, fresh.enabled, &DeviceObject::refreshEnabled, {Role::DeviceEnabled, Role::Enabled});
    if (record.rtpAudioCodec)
        apply(data.audioCodecType, fresh.audioCodecType, &DeviceObject::refreshAudioCodecType, {});
    // Takes the same `change` as the steps around it, so that the codec's differences are part of
    // the one announcement at the end.
    ApplyCodecParameters(record, change);
    // The synchronisation as the loader reads it: a missing flag is on, the
    // PTP flag and the resampler as the record has them.
    apply(data.syncEnabled, fresh.syncEnabled, &DeviceObject::refreshSyncEnabled, {});
    // With synchronisation on, a missing PTP flag keeps the stored one. With it off, the value in
    // `fresh` is taken even if the record has no flag: stored true, record with sync off and no
    // flag, and the entry ends with what the loader would have read. The resampler below follows
    // the same rule.
    if (record.syncPtpEnabled || !fresh.syncEnabled)
        apply(data.syncPtpEnabled, fresh.syncPtpEnabled, &DeviceObject::refreshSyncPtpEnabled, {});
    if (record.syncResamplerType || !fresh.syncEnabled)
        apply(data.syncResamplerType, fresh.syncResamplerType, &DeviceObject::refreshSyncResamplerType, {});
    // The version texts are taken from each record without a presence test, unlike the settings
    // above. An empty text in the record therefore replaces a stored one.
    signal(data.buildVersion, QtCommon::ToQString(record.buildVersion), "buildVersionChanged()",
           {Role::DeviceSoftVersion});
    signal(data.buildDate, QtCommon::ToQString(record.buildDate), "buildDateChanged()", {});
    signal(data.hardwareFirmware, QtCommon::ToQString(record.hardwareFirmware), "hardwareFirmwareChanged()",
           {Role::DeviceVersion});
    signal(data.frontPanelFirmware, QtCommon::ToQString(record.frontPanelFirmware), "frontPanelFirmwareChanged()",
           {Role::DeviceFPVersion});
    if (const QList<int> attributeRoles = UpdateDeviceCustomAttributes(device, record.customAttributeValues);
        !attributeRoles.isEmpty())
    {
        change.changed = true;
        // These roles arrive as plain numbers, not as `Role` values, so they are merged here by
        // hand with the same no-duplicates rule as in DevicesAddRoles.
        for (const int role : attributeRoles)
            if (!change.roles.contains(role))
                change.roles.append(role);
        if (object != nullptr)
            object->refreshCustomAttributes();
    }

    // The part that belongs to the model is read only when the record names its type. The check at
    // the top has already made sure that this type is the entry's own.
    if (record.type)
        ApplyDeviceSpecific(record, change);
    // Announced once the model's own part (a VX-604's boards) is in place:
    // an audio layout editor reloads on the count and reads the boards then.
    signal(data.audioIoCount, record.audioIoCount, "audioIoCountChanged()", {});
    // Runs after the settings and the model's part are stored, so that the work error is worked
    // out from the new values and its roles still join this announcement.
    UpdateDeviceWorkError(change);
    // The order of the conditions matters: the store happens only if the record has the flag, and
    // the signal goes out only if the store changed something. The state does not count towards
    // `change`, so on its own it leads to no row update.
    if (record.inDiagnostics &&
        DevicesStore(data.diagnosticState, DevicesDiagnosticState(record, m_qmlBridge.sessionId())) &&
        object != nullptr)
        object->emitDiagnosticStateChanged();
    if (record.enableDBLoggingGpio)
        apply(data.enableDBLoggingGpio, fresh.enableDBLoggingGpio, &DeviceObject::refreshEnableDBLoggingGpio, {});
    // A device without a GPIO entry gets one when a record first brings outputs. The test for an
    // existing entry prevents a second row for the same device; later changes of single outputs
    // come through OnGpoChanged.
    if (!record.gpo.empty() && !HasGpioEntry(data.deviceId))
        AddDeviceGpioEntry(device, true, &record.gpo, nullptr);

    if (!change.changed)
        return;
    // Called once after the last refresh, so that the object judges its modified state against the
    // complete new data and not against a half-applied record.
    if (object != nullptr)
        object->checkModified();
    // A change may have no roles. A new receive delay, for example, sets `changed` and refreshes
    // the object, but there is no row to tell.
    if (!change.roles.isEmpty())
        NotifyDeviceChanged(device, change.roles, true);
    for (const auto& [slot, roles] : change.slotRoles)
        m_devAboSlotTreeModel.OnSlotEntryChanged(*slot, roles);
}

// ---------------------------------------------------------------------------
// A device's state

void IntercomDataManager::OnDeviceState(const std::wstring& deviceId, const RestApi::DeviceState& state)
{
    // The warning names the id that was looked up: a state record need not carry one of its own.
    const QString id = QtCommon::ToQString(deviceId);
    DeviceEntry* found = KnownOrWarn(FindDevice(id), id, QT_TR_NOOP("Unknown device changed, ignoring: %1"));
    if (found == nullptr)
        return;
    DeviceEntry& device = *found;
    DeviceData& data = device.data;
    DeviceStateData& stored = device.networkState;
    const DeviceStateData fresh(state);
    auto* object = qobject_cast<DeviceObject*>(device.object);
    DeviceChange change{device, device.object, false, {}, {}};
    // Returns whether the value differed, which lets the callers below attach further steps to a
    // real change. A value may name several signals, or none when the caller refreshes the object
    // itself.
    const auto signal = [&](auto& value, const auto& newValue, std::initializer_list<const char*> signatures,
                            std::initializer_list<Role> roles) {
        if (!DevicesStore(value, newValue))
            return false;
        change.changed = true;
        DevicesAddRoles(change.roles, roles);
        for (const char* signature : signatures)
            EmitObjectSignal(device.object, signature);
        return true;
    };

    // The chain logs a message once: it must be present, differ from the stored one and not be
    // empty. A repeated "No link" stays quiet, and an empty text clears the stored message and
    // updates the rows without a log line.
    if (state.errorMsg && signal(data.errorMsg, QtCommon::ToQString(*state.errorMsg), {"errorMsgChanged()"},
                                 {Role::DeviceError}) &&
        !data.errorMsg.isEmpty())
        LogError(device.GetTitleOrId() + QLatin1Char(' ') + data.errorMsg);
    signal(stored.connectionState, fresh.connectionState, {"connectionStateChanged()", "deviceDisconnectTimeChanged()"},
           {Role::DeviceConnectionState});
    signal(stored.connectionStateA1, fresh.connectionStateA1, {"connectionStateA1Changed()"},
           {Role::DeviceConnectionStateA1});
    signal(stored.connectionStateA2, fresh.connectionStateA2, {"connectionStateA2Changed()"},
           {Role::DeviceConnectionStateA2});
    signal(stored.connectionStateB1, fresh.connectionStateB1, {"connectionStateB1Changed()"},
           {Role::DeviceConnectionStateB1});
    signal(stored.connectionStateB2, fresh.connectionStateB2, {"connectionStateB2Changed()"},
           {Role::DeviceConnectionStateB2});
    signal(stored.ipAddr, fresh.ipAddr, {"ipAddrChanged()"}, {Role::DeviceLAN1});
    signal(stored.ipAddr2, fresh.ipAddr2, {"ipAddr2Changed()"}, {Role::DeviceLAN2});
    // The client's RTP addresses have neither a signal nor a role. They are stored for later use,
    // and a record that changes nothing else ends without a row update.
    signal(stored.clientRtpAddr, fresh.clientRtpAddr, {}, {});
    signal(stored.clientRtpAddr2, fresh.clientRtpAddr2, {}, {});
    signal(stored.serverRtpPort, fresh.serverRtpPort, {"serverRtpPortChanged()"}, {Role::DeviceServerRtpPort});
    // The MAC addresses are taken only when the record has them, so a state without one keeps the
    // address already known. The IP addresses above have no such test and follow each record.
    if (state.macAddr)
        signal(stored.macAddr, fresh.macAddr, {"macAddrChanged()"}, {Role::DeviceMacAddr});
    if (state.macAddr2)
        signal(stored.macAddr2, fresh.macAddr2, {"macAddr2Changed()"}, {Role::DeviceMacAddr2});
    // Remembers whether either time changed, because the uptime depends on both. Computing it
    // after the two blocks means that a record with both times formats it once, from two new
    // values rather than a new and an old one.
    bool timesChanged = false;
    if (state.deviceConnectionTime &&
        signal(data.deviceConnectionTime, static_cast<std::int64_t>(*state.deviceConnectionTime), {}, {}))
    {
        timesChanged = true;
        if (object != nullptr)
            object->refreshDeviceConnectionTime();
    }
    if (state.deviceDisconnectTime &&
        signal(data.deviceDisconnectTime, static_cast<std::int64_t>(*state.deviceDisconnectTime), {}, {}))
    {
        timesChanged = true;
        if (object != nullptr)
            object->refreshDeviceDisconnectTime();
    }
    if (timesChanged)
        data.deviceUptime = FormatDeviceUptime(data.deviceConnectionTime, data.deviceDisconnectTime, CurrentTimeMs());
    UpdateDeviceWorkError(change);
    // The mirror of the step in OnDeviceChanged: here the first inputs create the entry, without
    // outputs. Both paths test HasGpioEntry, so whichever record comes first makes the row.
    if (state.gpi && !HasGpioEntry(data.deviceId))
        AddDeviceGpioEntry(device, true, nullptr, &*state.gpi);
    // A side the record leaves out reads as the table's default.
    signal(stored.clientRtpStreamState, fresh.clientRtpStreamState, {}, {Role::DeviceClientRtpStreamState});
    signal(stored.serverRtpStreamState, fresh.serverRtpStreamState, {}, {Role::DeviceServerRtpStreamState});

    // Unlike OnDeviceChanged, this does not call checkModified on the object.
    if (change.changed && !change.roles.isEmpty())
        NotifyDeviceChanged(device, change.roles, true);
}

// ---------------------------------------------------------------------------
// A device created

void IntercomDataManager::OnDeviceCreated(const RestApi::Device& record, bool loading)
{
    const QString id = QtCommon::ToQString(record.id);
    // Such ids are the configuration's own (the device and its abonents are
    // kept all the same); the debug log names the first of each kind a load
    // meets.
    if (!m_unnamedDeviceIdSaid && !UiEnums::IsValidName(id))
    {
        m_unnamedDeviceIdSaid = true;
        LogDebugOnly(tr("Device id is not supported in automation: %1").arg(id), 4);
    }
    // The loop stops at the first unsupported id, and the flag makes later devices skip the search
    // altogether.
    for (const RestApi::Abonent& abonent : record.abonents)
    {
        if (m_unnamedAbonentIdSaid)
            break;
        if (const QString abonentId = QtCommon::ToQString(abonent.id); !UiEnums::IsValidName(abonentId))
        {
            m_unnamedAbonentIdSaid = true;
            LogDebugOnly(tr("Abonent id is not supported in automation: %1").arg(abonentId), 4);
        }
    }

    // The data is built before the map is touched, so a device of unrecognized type is turned away
    // with nothing to undo.
    DeviceData data(record);
    if (data.deviceType == UiEnums::DeviceType::None)
    {
        LogWarning(tr("Ignoring device with unrecognized type: %1").arg(id));
        return;
    }
    // The row is the current length of the list, which is the place the push_back below fills:
    // with three devices listed, the new one stores row 3. Nothing may be added to the list in
    // between.
    const std::size_t row = m_deviceList.size();
    const auto [at, added] = m_devices.try_emplace(id, std::move(data), DeviceStateData(record), row);
    if (!added)
    {
        // A load that lists the id twice is the server's fault to show; a
        // creation announced for a device the client has (one the load
        // already brought) is not the user's.
        const QString text = tr("Created device already exists, ignoring: %1").arg(id);
        if (loading)
            LogError(text);
        else
            LogDebugOnly(text, 0);
        return;
    }
    DeviceEntry& device = at->second;
    (void)UpdateDeviceCustomAttributes(device, record.customAttributeValues); // a new entry: nothing to announce
    // The abonents are in place before the device's row is announced, so a view that reads the
    // children on insertion finds them all.
    AddAbonentEntries(device, record.abonents, loading);
    (void)device.UpdateWorkError(WorkErrorServerState()); // a new entry: nothing to announce
    (void)device.MergeAbonentWorkErrors();
    if (!device.data.errorMsg.isEmpty())
        LogError(device.GetTitleOrId() + QLatin1Char(' ') + device.data.errorMsg);

    // Qt requires beginInsertRows before the data changes and endInsertRows after it, hence the
    // push_back between the two. A load adds its devices without row signals.
    if (!loading)
        m_devAboSlotTreeModel.beginInsertRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    m_deviceList.push_back(&device);
    if (!loading)
        m_devAboSlotTreeModel.endInsertRows();
    AddDeviceGpioEntry(device, !loading, &record.gpo, record.gpi ? &*record.gpi : nullptr);
    if (record.inDiagnostics && record.startDiagnosticsSessionId)
        device.data.diagnosticState = DevicesDiagnosticState(record, m_qmlBridge.sessionId());
    if (!loading)
        UpdateAvailabilityServiceDevices();
}

// ---------------------------------------------------------------------------
// A device deleted

void IntercomDataManager::OnDeviceDeleted(const std::wstring& deviceId)
{
    const QString id = QtCommon::ToQString(deviceId);
    // The lookup covers both the map and the entry's place in the list. The end iterator stands
    // for either failure, and nothing has been changed at that point.
    const auto at =
        FindEntryToDelete(m_devices, m_deviceList, id, QT_TR_NOOP("Unknown device deleted, ignoring: %1"),
                          QT_TR_NOOP("Internal model error: device %1 index is greater than devices count"));
    if (at == m_devices.end())
        return;
    DeviceEntry& device = at->second;
    // The server removes a device's connections by their own notifications
    // first; connections left behind mean the model missed some, and the
    // reload brings what the server holds. The device is gone on the server
    // all the same: its connections go with it here, so that none of its
    // objects stays usable and nothing is sent for it until then.
    const auto connected = [](const AbonentEntry& abonent) { return abonent.HasAnyConnections(); };
    if (std::any_of(device.abonents.begin(), device.abonents.end(), connected))
    {
        ReportDataInconsistency(tr("Deleted device has connections: %1").arg(id));
        // The ids are collected first because deleting a connection changes the very lists being
        // walked. The set also removes repeats: two abonents of this device in the same connection
        // yield its id twice, and it is deleted once.
        std::set<QString> left;
        for (const AbonentEntry& abonent : device.abonents)
            for (const QString& connection : abonent.GetAllIcomConnectionIds(false))
                left.insert(connection);
        for (const QString& connection : left)
            OnConnectionDeleted(QtCommon::ToStdWString(connection));
        // A place no connection of the list holds stays: the device with it.
        if (std::any_of(device.abonents.begin(), device.abonents.end(), connected))
            return;
    }
    // Emitted while the entry still exists, so that a directly connected receiver can still look
    // the device up.
    Q_EMIT deviceRemoved(id);

    // The removal works on a copy, which is handed over in one piece afterwards. A device with
    // several sounding abonents thus leads to one call of SetTestToneAbonents.
    std::map<QString, int> testTones = m_testToneAbonents;
    RemoveListedEntry(m_devAboSlotTreeModel, m_deviceList, m_devices, at, [&] {
        for (const AbonentEntry& abonent : device.abonents)
        {
            const QString& abonentId = abonent.data.abonentId;
            // The index may hold another device's abonent under the same id. Only an index entry
            // that points at this very abonent is removed; otherwise the other device would lose
            // its own.
            const auto indexed = m_abonents.find(abonentId);
            if (indexed == m_abonents.end() || indexed->second != &abonent)
                continue;
            if (m_pflParams.abonentId() == abonentId && m_pflParams.pflType() != UiEnums::PflType::Off)
            {
                // Both values are set before either signal goes out, so that a receiver of the
                // first one already reads the matching pair: no abonent, PFL off.
                m_pflParams.Set(QString(), UiEnums::PflType::Off);
                Q_EMIT m_pflParams.abonentIdChanged();
                Q_EMIT m_pflParams.pflTypeChanged();
            }
            testTones.erase(abonentId);
            m_abonents.erase(indexed);
        }
    });
    SetTestToneAbonents(std::move(testTones));
    RemoveDeviceGpioEntry(id);
    // Worked out again from the remaining devices, since the one deleted may have been the last
    // service device.
    UpdateAvailabilityServiceDevices();
}

// ---------------------------------------------------------------------------
// The server's error messages

void IntercomDataManager::OnServerError(const RestApi::ErrorNotify& error)
{
    const QString text = QtCommon::ToQString(m_qmlBridge.uiLanguage() == UiEnums::UiLanguage::ru_RU
                                                 ? error.descriptionRus
                                                 : error.description);
    switch (error.severity)
    {
    case RestApi::ErrorSeverity::Error:
        LogError(text);
        break;
    case RestApi::ErrorSeverity::Warning:
        LogWarning(text);
        break;
    case RestApi::ErrorSeverity::Info:
        // An informational message goes to the debug log, if there is one, and to the user as a
        // notification. It does not pass through LogError or LogWarning.
        if (m_debugLog)
            m_debugLog->Log(L"IntercomDataManager: " + QtCommon::ToStdWString(text), 4);
        m_qmlBridge.logError(text, ErrorType::Notification);
        break;
    }
}

// ---------------------------------------------------------------------------
// Helpers

void IntercomDataManager::AddDeviceGpioEntry(const DeviceEntry& device, bool notify,
                                             const std::vector<RestApi::GPOData>* gpo,
                                             const std::vector<RestApi::GPIData>* gpi)
{
    const UiEnums::DeviceType type = device.data.deviceType;
    // The early boards of these panels have no GPIO.
    if ((type == UiEnums::DeviceType::VX608 || type == UiEnums::DeviceType::VX612) &&
        device.data.vx6xxBoardRevision <= 2)
        return;
    // A model counts as having GPIO if it has inputs or outputs; both counts must be zero for it
    // to be left out.
    if (OrvanelCommon::GetDeviceGpiCount(device.serverType) == 0 &&
        OrvanelCommon::GetDeviceGpoCount(device.serverType) == 0)
        return;
    // A null pointer and an empty list mean the same here: the caller has nothing for that side.
    // One filled side is enough for an entry.
    const bool hasGpo = gpo != nullptr && !gpo->empty();
    const bool hasGpi = gpi != nullptr && !gpi->empty();
    if (!hasGpo && !hasGpi)
        return;
    const std::size_t row = m_gpioInfoEntryList.size();
    if (notify)
        m_gpioModel.BeginInsertOneRow(static_cast<int>(row));
    GPIOInfoEntry& entry = m_gpioInfoEntries.emplace_back(row, device.data, gpi, gpo);
    m_gpioInfoEntryList.push_back(&entry);
    m_gpioByDevice.insert(entry.data.deviceId, &entry);
    m_gpioModel.SyncEntries();
    if (notify)
        m_gpioModel.EndInsertOneRow();
}

bool IntercomDataManager::HasGpioEntry(const QString& deviceId) const
{
    return m_gpioByDevice.contains(deviceId);
}

void IntercomDataManager::RemoveDeviceGpioEntry(const QString& deviceId)
{
    // Takes the entry out of the index and returns it in one step. A null result means the device
    // never had a GPIO row, which is normal for models without inputs and outputs, so nothing is
    // logged.
    GPIOInfoEntry* const entry = m_gpioByDevice.take(deviceId);
    if (entry == nullptr)
        return;
    const std::size_t row = entry->index;
    m_gpioModel.BeginRemoveOneRow(static_cast<int>(row));
    m_gpioInfoEntryList.erase(m_gpioInfoEntryList.begin() + static_cast<std::ptrdiff_t>(row));
    m_gpioInfoEntries.erase(m_gpioInfoEntries.begin() + static_cast<std::ptrdiff_t>(row));
    for (std::size_t i = row; i < m_gpioInfoEntryList.size(); ++i)
        m_gpioInfoEntryList[i]->index = i;
    m_gpioModel.EndRemoveOneRow();
}

DeviceEntry::ServerState IntercomDataManager::WorkErrorServerState() const
{
    DeviceEntry::ServerState state;
    state.redundancyMode = static_cast<int>(m_qmlBridge.getCurrentServerStateRecord().operationMode);
    state.connectedRole = static_cast<int>(m_qmlBridge.currentServer());
    return state;
}

void IntercomDataManager::UpdateDeviceWorkError(DeviceChange& change)
{
    // A work error that stays the same leaves the change untouched, so this alone never causes a
    // row update.
    if (!change.device.UpdateWorkError(WorkErrorServerState()))
        return;
    change.changed = true;
    DevicesAddRoles(change.roles, {Role::WorkError, Role::WorkErrorDesc});
}

void IntercomDataManager::UpdateAvailabilityServiceDevices()
{
    // Searches the list anew instead of keeping a count, so creations and deletions need not be
    // balanced against each other.
    SetAvailabilityServiceDevices(std::any_of(m_deviceList.begin(), m_deviceList.end(),
                                              [](const DeviceEntry* device) { return device->IsServiceDevice(); }));
}

void IntercomDataManager::OnDevicesDiagnosticModeChanged()
{
    const bool mode = m_qmlBridge.devicesDiagnosticMode();
    // Updating the columns resets the trees, so a call that brings no new mode must stop here.
    if (mode == m_devicesDiagnosticMode)
        return;
    m_devicesDiagnosticMode = mode;
    // One reset of each tree, with the diagnostic column installed or gone.
    UpdateColumns();
}
} // namespace OrvAdmin::Ui

/*
 * Holds the core of the manager: construction, the full reset, look-ups, a few direct requests,
 * the test-mode record and logging. ResetData empties the containers inside model resets and
 * rebuilds devices from a loaded list; LoadDevices and ClearAllData both go through it. Entries
 * live by value in maps, while lists and the abonent index hold plain pointers into them, so the
 * pointers are cleared before their owners. Requests go to the REST client without touching the
 * entries, which follow the server's notifications. Property setters compare first and signal only
 * a real change.
 */
#include "datamanager/IntercomDataManager.h"

#include "bridge/QmlBridge.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "qtsupport/QtText.h"
#include "rest_api/Device.h"
#include "rest_api/GpioData.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/UserFilters.h"
#include "rest_client/IRestClient.h"
#include "uirecords/MatrixLayoutData.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
const wchar_t kLogPrefix[] = L"IntercomDataManager: ";
} // namespace

IntercomDataManager::IntercomDataManager(RestApi::IRestClient& restClient, QmlBridge& qmlBridge)
    : m_debugLog(GetProcessDebugLog()), m_restClient(restClient), m_qmlBridge(qmlBridge),
      m_devAboSlotTreeModel(*this), m_icomConnectionsTreeModel(*this), m_gpioModel(*this),
      m_matrixGroupListModel(*this), m_matrixLayoutsListModel(*this)
{
    UpdateColumns();
    QObject::connect(&m_qmlBridge, &QmlBridge::uiLanguageChanged, this, &IntercomDataManager::OnUiLanguageChanged);
    QObject::connect(&m_qmlBridge, &QmlBridge::devicesDiagnosticModeChanged, this,
                     &IntercomDataManager::OnDevicesDiagnosticModeChanged);
    // Success and failure lead to the same handler, since either one means the request is no
    // longer waiting for an answer.
    QObject::connect(&m_qmlBridge, &QmlBridge::requestCompleted, this,
                     [this](int requestId) { OnRequestAnswered(requestId); });
    QObject::connect(&m_qmlBridge, &QmlBridge::requestFailed, this,
                     [this](int requestId, const QString&, const QString&) { OnRequestAnswered(requestId); });
    StartSignalLevelMeters();
    InstallEditHandlers();
}

IntercomDataManager::~IntercomDataManager()
{
    // The buttons report to the models while they leave their abonents:
    // they go while the models still exist, and no model reset is signalled.
    m_matrixLayoutList.clear();
    m_matrixLayouts.clear();
}

// ---------------------------------------------------------------------------
// The full reset

void IntercomDataManager::ResetData(const std::vector<RestApi::Device>* devices)
{
    // The per-load flags start over: a pending test-mode reset is dropped, and ids that automation
    // cannot name are reported once more for this load.
    m_testModesResetPending = false;
    m_unnamedDeviceIdSaid = false;
    m_unnamedAbonentIdSaid = false;
    // The device tree's reset opens before anything is freed and closes after the devices are
    // rebuilt, so its views see neither the removal of the connections nor a half-built device
    // list.
    m_devAboSlotTreeModel.beginResetModel();
    m_icomConnectionsTreeModel.beginResetModel();
    // The pointer list goes before the map that owns the entries, so it never points at freed
    // ones; the other containers below follow the same order.
    m_connectionList.clear();
    m_connections.clear();
    m_icomConnectionsTreeModel.endResetModel();

    // The GPIO reset also spans the device rebuild, because loading a device may add its GPIO
    // entry.
    m_gpioModel.BeginReset();
    m_gpioInfoEntryList.clear();
    m_gpioByDevice.clear();
    m_gpioInfoEntries.clear();

    // Both the list and the abonent index point into the devices, where the abonents are stored,
    // so the device map is cleared last.
    m_deviceList.clear();
    m_abonents.clear();
    m_devices.clear();
    // Null means reset only: everything stays empty, as at the end of a session.
    if (devices != nullptr)
    {
        for (const RestApi::Device& record : *devices)
            AddLoadedDevice(record);
        // Trunks are linked in a second pass because a trunk abonent may name an abonent of a
        // device that comes later in the list.
        for (auto& [id, device] : m_devices)
            if (device.IsMasterProxyTrunk())
                for (AbonentEntry& abonent : device.abonents)
                    LinkTrunkAbonent(abonent);
    }
    m_devAboSlotTreeModel.endResetModel();
    m_gpioModel.EndResetAndRefresh();

    // The layouts go inside a reset of their list, and the views that show
    // one (the buttons editor among them) learn of each once the list reads
    // empty.
    QStringList removedLayouts;
    // The ids are copied out now, since the entries that hold them are gone by the time the
    // signals are sent.
    removedLayouts.reserve(static_cast<qsizetype>(m_matrixLayoutList.size()));
    for (const MatrixLayoutEntry* layout : m_matrixLayoutList)
        removedLayouts.append(layout->id);
    m_matrixLayoutsListModel.beginResetModel();
    m_matrixLayoutList.clear();
    m_matrixLayouts.clear();
    m_matrixLayoutsListModel.endResetModel();
    for (const QString& id : removedLayouts)
        Q_EMIT matrixLayoutDeleted(id);

    // Recomputed from the new device list, so after a reset without devices it turns false.
    UpdateAvailabilityServiceDevices();
    // The abonents that are in a test mode by the server's records, not
    // only by this client's edits: a reload keeps them resettable.
    CollectTestModes();
}

void IntercomDataManager::AddLoadedDevice(const RestApi::Device& record)
{
    // A loaded device takes the same path as one announced by a notification, so both build their
    // entries alike.
    OnDeviceCreated(record, true);
}

void IntercomDataManager::CollectTestModes()
{
    // Built aside and swapped in whole, so listeners hear at most one signal however many abonents
    // are in a test mode.
    std::map<QString, int> inTestMode;
    for (const DeviceEntry* device : m_deviceList)
        for (const AbonentEntry& abonent : device->abonents)
            if (abonent.data.testMode != OrvanelCommon::Ui::ETestMode::Off)
                inTestMode.emplace(abonent.data.abonentId, static_cast<int>(abonent.data.testMode));
    SetTestToneAbonents(std::move(inTestMode));
}

void IntercomDataManager::SetTestToneAbonents(std::map<QString, int> abonents)
{
    // The property only says whether the record is empty: going from no abonents to two signals,
    // going from two to three does not.
    const bool before = enabledTestTones();
    m_testToneAbonents = std::move(abonents);
    if (enabledTestTones() != before)
        Q_EMIT enabledTestTonesChanged();
}

void IntercomDataManager::OnRequestAnswered(int requestId)
{
    // The bridge reports every request here. An id that is not a test-mode reset erases nothing
    // and is ignored, and a second report of the same id does not count twice.
    if (m_testModeResetRequests.erase(requestId) != 0)
        Q_EMIT unansweredTestModeResetsChanged();
}

void IntercomDataManager::ForgetTestModeResetRequests()
{
    // Without this check, ending a session with no open requests would signal a count that stayed
    // at 0.
    if (m_testModeResetRequests.empty())
        return;
    m_testModeResetRequests.clear();
    Q_EMIT unansweredTestModeResetsChanged();
}

void IntercomDataManager::SetAvailabilityServiceDevices(bool available)
{
    if (available == m_availabilityServiceDevices)
        return;
    m_availabilityServiceDevices = available;
    Q_EMIT availabilityServiceDevicesChanged();
}

// Ends a session by dropping the data, then the open reset requests, then the PFL parameters.
// Matrix groups and the automation lists are not touched by the reset it uses.
void IntercomDataManager::ClearAllData()
{
    ResetData(nullptr);
    ForgetTestModeResetRequests();
    // The views' bindings rest on the manager's signal: without it they
    // would go on showing the ended session's PFL.
    if (m_pflParams.abonentId().isEmpty() && m_pflParams.pflType() == OrvanelCommon::Ui::PflType::Off)
        return;
    m_pflParams.Set(QString(), OrvanelCommon::Ui::PflType::Off);
    Q_EMIT pflParamsChanged();
}

void IntercomDataManager::LoadDevices(SharedRecords<RestApi::Device> devices)
{
    // A null list is accepted and leaves the manager without devices.
    ResetData(devices.get());
}

// ---------------------------------------------------------------------------
// Matrix layouts

void IntercomDataManager::AbonentRowChanged(const AbonentEntry& abonent)
{
    m_devAboSlotTreeModel.RefreshAbonentRow(abonent);
}

void IntercomDataManager::SlotRowChanged(const SlotEntry& slot)
{
    m_devAboSlotTreeModel.RefreshSlotRow(slot);
}

MatrixLayoutEntry* IntercomDataManager::FindMatrixLayout(const QString& id) const
{
    // The map is const inside this const method, so the cast gives callers an entry they can edit.
    // The pointer holds until that entry is erased, since a std::map does not move its nodes.
    const auto at = m_matrixLayouts.find(id);
    return at != m_matrixLayouts.end() ? const_cast<MatrixLayoutEntry*>(&at->second) : nullptr;
}

// ---------------------------------------------------------------------------
// Look-ups and requests of the data sources

DeviceEntry* IntercomDataManager::FindDevice(const QString& id) const
{
    const auto at = m_devices.find(id);
    return at != m_devices.end() ? const_cast<DeviceEntry*>(&at->second) : nullptr;
}

// Needs no cast, unlike the other look-ups: the index stores pointers to abonents that their
// devices own. An unknown id gives null.
AbonentEntry* IntercomDataManager::FindAbonent(const QString& id) const
{
    const auto at = m_abonents.find(id);
    return at != m_abonents.end() ? at->second : nullptr;
}

std::vector<AbonentEntry*> IntercomDataManager::AbonentsById(const std::function<bool(const AbonentEntry&)>& keep) const
{
    std::vector<AbonentEntry*> kept;
    for (const auto& [id, abonent] : m_abonents)
        if (keep(*abonent))
            kept.push_back(abonent);
    // The index is hashed and has no useful order. Sorting after the filter orders just the kept
    // abonents and makes the result the same on each run.
    std::sort(kept.begin(), kept.end(), [](const AbonentEntry* left, const AbonentEntry* right) {
        return left->data.abonentId < right->data.abonentId;
    });
    return kept;
}

// Sends the complete set of ids as the new filter, not a difference, so an empty set sends an
// empty list. Returns the REST client's request id.
int IntercomDataManager::ChangeUserFilters(const QSet<QString>& filters)
{
    auto record = std::make_shared<RestApi::UserFilters>();
    std::vector<std::wstring> ids;
    ids.reserve(static_cast<std::size_t>(filters.size()));
    for (const QString& id : filters)
        ids.push_back(QtCommon::ToStdWString(id));
    record->automationDevicesFilter = std::move(ids);
    return m_restClient.SetUserFilters(std::move(record));
}

void IntercomDataManager::SendGpi(const QString& deviceId, const GpioValueItem& item)
{
    // The request takes a list, so a single input travels as a list of one, filled in place.
    auto inputs = std::make_shared<std::vector<RestApi::GPIData>>(1);
    item.ToRest(inputs->front());
    (void)m_restClient.ChangeGpi(QtCommon::ToStdWString(deviceId), std::move(inputs)); // the outcome is notified
}

void IntercomDataManager::SendGpo(const QString& deviceId, const GpioValueItem& item)
{
    SendGpoList(deviceId, {item});
}

void IntercomDataManager::SendGpoList(const QString& deviceId, const std::vector<GpioValueItem>& items)
{
    // Sized up front so that each item fills the record at its own index. An empty list is not
    // filtered out and still sends a request.
    auto outputs = std::make_shared<std::vector<RestApi::GPOData>>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].ToRest((*outputs)[i]);
    (void)m_restClient.ChangeGpo(QtCommon::ToStdWString(deviceId), std::move(outputs)); // the outcome is notified
}

void IntercomDataManager::CreateMatrixGroup(std::shared_ptr<RestApi::Group> group)
{
    // A null group is dropped silently. The new group is not added here, so the list changes when
    // the server confirms it.
    if (group)
        (void)m_restClient.CreateMatrixGroup(std::move(group)); // the group arrives as a notification
}

void IntercomDataManager::DeleteMatrixGroup(const QString& id)
{
    (void)m_restClient.DeleteMatrixGroup(QtCommon::ToStdWString(id)); // the removal arrives as a notification
}

// ---------------------------------------------------------------------------
// Properties and the editor's test-mode record

void IntercomDataManager::SetAbonentTestMode(const QString& abonentId, int testMode)
{
    // In place: every whole abonent record passes here.
    const bool before = enabledTestTones();
    // Mode 0 removes the abonent instead of storing a 0, because enabledTestTones counts any entry
    // as an active test. With one abonent at mode 2, a change to 3 signals nothing, and a change
    // to 0 empties the record and signals.
    if (testMode == 0)
        m_testToneAbonents.erase(abonentId);
    else
        m_testToneAbonents.insert_or_assign(abonentId, testMode);
    if (enabledTestTones() != before)
        Q_EMIT enabledTestTonesChanged();
}

// Shared by the four column setters: `stored` is the member to replace and `changed` its notify
// signal. The two must belong together, or the wrong property's bindings are refreshed.
void IntercomDataManager::SetColumnSet(QSet<int>& stored, const QSet<int>& roles,
                                       void (IntercomDataManager::*changed)())
{
    // Setting an equal set stays silent, which also keeps a view that writes the value back from
    // looping.
    if (stored == roles)
        return;
    stored = roles;
    Q_EMIT(this->*changed)();
}

void IntercomDataManager::setAbonentsAvailableColumns(const QSet<int>& roles)
{
    SetColumnSet(m_abonentsAvailableColumns, roles, &IntercomDataManager::abonentsAvailableColumnsChanged);
}

void IntercomDataManager::setDevicesAvailableColumns(const QSet<int>& roles)
{
    SetColumnSet(m_devicesAvailableColumns, roles, &IntercomDataManager::devicesAvailableColumnsChanged);
}

void IntercomDataManager::setSelectorAvailableColumns(const QSet<int>& roles)
{
    SetColumnSet(m_selectorAvailableColumns, roles, &IntercomDataManager::selectorAvailableColumnsChanged);
}

void IntercomDataManager::setSelectorDevicesAvailableColumns(const QSet<int>& roles)
{
    SetColumnSet(m_selectorDevicesAvailableColumns, roles,
                 &IntercomDataManager::selectorDevicesAvailableColumnsChanged);
}

void IntercomDataManager::SetSignalLevelFade(std::int32_t fadePerSecond)
{
    // An atomic store, because this call may come from another thread while the GUI thread reads
    // the rate.
    m_signalLevelFadePerSecond.store(fadePerSecond);
}

// ---------------------------------------------------------------------------
// Logging

void IntercomDataManager::LogError(const QString& text) const
{
    // The debug log may be absent; the message still reaches the user's error list below.
    if (m_debugLog)
        m_debugLog->Log(kLogPrefix + QtCommon::ToStdWString(text), 0);
    m_qmlBridge.logError(text, ErrorType::Error);
}

void IntercomDataManager::LogWarning(const QString& text) const
{
    // Warnings go to the debug log at level 4, errors at level 0.
    if (m_debugLog)
        m_debugLog->Log(kLogPrefix + QtCommon::ToStdWString(text), 4);
    m_qmlBridge.logError(text, ErrorType::Warning);
}

// Leaves the bridge out, so without a debug log the text goes nowhere.
void IntercomDataManager::LogDebugOnly(const QString& text, int level) const
{
    if (m_debugLog)
        m_debugLog->Log(kLogPrefix + QtCommon::ToStdWString(text), level);
}
} // namespace OrvAdmin::Ui

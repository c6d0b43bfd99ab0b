/*
 * Holds what the tests view works with in diagnostic mode: the tests configuration, stored
 * results, local test points and the test objects. Entering the mode reads the storage and asks
 * the server for configuration and state, which arrive later through ApplyTestsConfig,
 * ApplyTestsState and TakeStoredValues. Edits stay in the manager's members and in the test
 * objects until applyTestsConfig gathers them into m_appliedConfig and sends it. Results and test
 * points change in memory first, then on the brain thread in whatever the storage holds by that
 * time.
 */
#include "diagnostics/DeviceDiagnosticManager.h"

#include "brain/BaseBrain.h"
#include "bridge/QmlBridge.h"
#include "config/AdminConfig.h"
#include "controller/UiPoster.h"
#include "datamanager/IntercomDataManager.h"
#include "diagnostics/CommutationInOutTestObject.h"
#include "diagnostics/DectTestObject.h"
#include "diagnostics/DiagnosticTestCatalogue.h"
#include "diagnostics/ExternalGenThdNTestObject.h"
#include "diagnostics/FilePlayTestObject.h"
#include "diagnostics/FrequencyResponseTestObject.h"
#include "diagnostics/GPIOTestObject.h"
#include "diagnostics/SelfGenThdNTestObject.h"
#include "diagnostics/TruePeakAndThdNForAbonentsTestObject.h"
#include "diagnostics/TruePeakAndThdNLeftRightTestObject.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "qtsupport/QtText.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/ServerConfig.h"
#include "rest_client/IRestClient.h"
#include "storage/StorageOperationInfo.h"
#include "storage/TypedValueHelpers.h"

#include <QtCore/QMetaObject>
#include <QtCore/QVariantMap>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <mutex>

namespace OrvAdmin::Ui::Diagnostic
{
namespace
{
using QtCommon::ToQString;
using QtCommon::ToStdWString;

// The levels the abonent entries hold are dB relative to the level
// indicators' reference; the quality meter judges against full scale, 12 dB
// above it.
constexpr float kIndicatorToFullScaleDb = 12.0f;
// What a report for an abonent this client does not know shows.
constexpr float kUnknownAbonentLevelDb = -100.0f;

// Each storage call runs on the brain thread, where the storage lives.
void OnBrainThread(Core::BaseBrain* brain, std::function<void(Storage::IKeyStorage&)> work)
{
    // Without a brain the work is dropped silently, so callers must not count on it having run.
    if (brain == nullptr)
        return;
    brain->DoVoidFunc([storage = brain->GetStorage(), work = std::move(work)] {
        if (storage)
            work(*storage);
    });
}
} // namespace

// The way back from the brain thread to the manager. Work in the storage queue holds this object
// by shared pointer instead of the manager, so it may finish after the manager is gone and then
// finds the pointers null. One lock covers both the check and the post, so Forget waits for a post
// under way and none can begin after it.
class DeviceDiagnosticManager::Handback
{
public:
    Handback(DeviceDiagnosticManager& manager, const UiPoster& poster) : m_manager(&manager), m_poster(&poster) {}

    // On the manager's thread, as the manager goes.
    void Forget()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_manager = nullptr;
        m_poster = nullptr;
    }

    // Any other thread: `work` runs on the manager's thread unless the
    // manager is gone by then (its pending calls go with its poster). The
    // poster's own queue orders what the posting thread made before the
    // manager's thread uses it.
    void Post(std::function<void(DeviceDiagnosticManager&)> work)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_manager == nullptr)
            return;
        m_poster->Post([manager = m_manager, work = std::move(work)] { work(*manager); });
    }

private:
    std::mutex m_lock;
    DeviceDiagnosticManager* m_manager;
    const UiPoster* m_poster;
};

DeviceDiagnosticManager::DeviceDiagnosticManager(Core::BaseBrain* brain, RestApi::IRestClient& restClient,
                                                 IntercomDataManager& dataManager, QmlBridge& bridge)
    : m_brain(brain), m_restClient(restClient), m_dataManager(dataManager), m_bridge(bridge),
      m_poster(std::make_unique<UiPoster>()),
      m_handback(std::make_shared<Handback>(*this, *m_poster))
{
    connect(&m_bridge, &QmlBridge::loggedOut, this, &DeviceDiagnosticManager::OnLoggedOut);
}

DeviceDiagnosticManager::~DeviceDiagnosticManager()
{
    // Comes first, so that storage work finishing during the destruction can no longer post to
    // this manager.
    m_handback->Forget();
    // The engine deletes the objects it holds before the manager goes (the
    // GUI controller ends it first), but one it let go of waits for a
    // deferred deletion that may come after the manager, or never once the
    // event loop has ended. Such objects go now, sending nothing: the
    // services they would undo their set-up through are going.
    const std::vector<CommonTestObject*> made = m_madeTestObjects;
    // The loop walks a copy because each deleted object calls RemoveTestObject, which erases it
    // from m_madeTestObjects. All objects are told before the first is deleted.
    for (CommonTestObject* object : made)
        object->OnManagerGoing();
    for (CommonTestObject* object : made)
        delete object;
}

void DeviceDiagnosticManager::AddTestObject(CommonTestObject& object)
{
    // Called from the base constructor, while the derived part of the object does not exist yet:
    // keep the address here and call nothing on it.
    m_testObjects.push_back(&object);
}

void DeviceDiagnosticManager::RemoveTestObject(CommonTestObject& object)
{
    // Called from the base destructor, so LiveTestObjects never offers a destroyed object to
    // RunningTwin. An object missing from m_madeTestObjects is no error, as std::erase then
    // removes nothing.
    std::erase(m_testObjects, &object);
    std::erase(m_madeTestObjects, &object);
}

void DeviceDiagnosticManager::ApplyServerConfig(SharedRecord<RestApi::ServerConfig> config)
{
    // Only a change of the mode goes further. A server configuration that repeats the current mode
    // neither drops the held tests configuration nor asks for it again.
    if (!config || config->devicesDiagnosticMode == m_inDiagnosticMode)
        return;
    m_inDiagnosticMode = config->devicesDiagnosticMode;
    // A configuration held from before (received outside the mode, or kept
    // across a log-out) may be stale: every entry asks anew, so that Apply
    // is never refused for want of one.
    m_appliedConfig.reset();
    if (m_inDiagnosticMode)
    {
        ReadStorage();
        (void)m_restClient.GetDeviceDiagnosticTestsConfig(); // failures reach the error list through the controller
        (void)m_restClient.GetDeviceDiagnosticTestsState();
    }
    Q_EMIT inDiagnosticModeChanged();
}

void DeviceDiagnosticManager::OnLoggedOut()
{
    // The next server configuration with the mode on then counts as a change, so ApplyServerConfig
    // enters the mode anew and reads everything again after a new log-in.
    m_inDiagnosticMode = false;
    Q_EMIT inDiagnosticModeChanged();
}

void DeviceDiagnosticManager::ApplyTestsConfig(SharedRecord<RestApi::DeviceDiagnosticTestsConfig> config)
{
    if (!config)
        return;
    m_appliedConfig.emplace(*config);
    // Outside the mode the configuration is held but not shown, and the next entry into the mode
    // drops it and asks for a new one.
    if (m_inDiagnosticMode)
        ShowHeldConfig();
}

void DeviceDiagnosticManager::ShowHeldConfig()
{
    // Needs a held configuration, which both callers make sure of. Everything the view edited
    // since the last apply is overwritten, which is how resetTestsConfig discards edits.
    const DiagnosticTestsConfigData& config = *m_appliedConfig;
    m_parallelQualityMetersAmount = config.parallelQualityMetersAmount;
    m_checkNetErrorsAmount = config.checkNetErrorsAmount;
    m_sinusGeneratorFreq = config.sinusGeneratorFreq;
    m_testRestartAmount = config.testRestartAmount;
    // An existing settings object is filled in place, so references the view holds to it stay
    // valid.
    if (m_qualityMeterConfig)
        m_qualityMeterConfig->Assign(config.qualityMeter);
    else
    {
        m_qualityMeterConfig = std::make_unique<QualityMeterConfig>(config.qualityMeter);
        // The manager owns it; a QML reference must never delete it.
        QQmlEngine::setObjectOwnership(m_qualityMeterConfig.get(), QQmlEngine::CppOwnership);
    }
    Q_EMIT qualityMeterConfigChanged();
    Q_EMIT parallelQualityMetersAmountChanged();
    Q_EMIT checkNetErrorsAmountChanged();
    Q_EMIT sinusGeneratorFreqChanged();
    Q_EMIT testRestartAmountChanged();
    // Sent after the manager's own values are in place; each test object then takes its part back
    // from the held configuration.
    Q_EMIT resetTestConfigsInObjects();
}

void DeviceDiagnosticManager::ApplyTestsState(SharedRecord<RestApi::DeviceDiagnosticTestsState> state)
{
    // A missing list leaves the known files as they are, while a list that is present but empty
    // clears them.
    if (!state || !state->OpenedWaveFiles)
        return;
    QStringList files;
    files.reserve(static_cast<qsizetype>(state->OpenedWaveFiles->size()));
    for (const std::wstring& file : *state->OpenedWaveFiles)
        files.append(ToQString(file));
    if (files != m_openedWaveFiles)
        m_openedWaveFiles = std::move(files);
}

void DeviceDiagnosticManager::OnConnectionCreated(const RestApi::OrvIntercomConnection& connection)
{
    // Connections that others make arrive here too, so only a partner connection that matches the
    // pending pair goes on. Without a pending pair nothing is matched.
    if (!m_pendingTestConnection ||
        connection.connectionType != OrvanelCommon::IntercomConnectionType::PartnerConnection)
        return;
    const auto holds = [&connection](const QString& abonentId) {
        const std::wstring id = ToStdWString(abonentId);
        return std::any_of(connection.abonents.begin(), connection.abonents.end(),
                           [&id](const RestApi::OrvIntercomConnection::AbonentInfo& member) {
                               return member.abonentId == id;
                           });
    };
    // Both abonents must be members, in any order; further members do not prevent a match.
    if (!holds(m_pendingTestConnection->first) || !holds(m_pendingTestConnection->second))
        return;
    // Cleared before the signal, so that a pair noted by a slot during the signal is not wiped
    // afterwards, and a second matching connection is not reported for the same request.
    m_pendingTestConnection.reset();
    Q_EMIT connectionCreated(ToQString(connection.id));
}

void DeviceDiagnosticManager::OnConnectionDeleted(const std::wstring&)
{
}

void DeviceDiagnosticManager::OnTestsStateChanged(const RestApi::DeviceDiagnosticTestsState& state)
{
    // No results in the report means no signal at all; a running measurement simply receives
    // nothing from it.
    if (!state.QualityMeterResults)
        return;
    for (const RestApi::QualityMeterResult& result : *state.QualityMeterResults)
    {
        const QString abonentId = ToQString(result.AbonentId);
        float in = kUnknownAbonentLevelDb;
        float out = kUnknownAbonentLevelDb;
        // An indicator level of -6 dB is reported as -18 dB against full scale. An abonent not
        // found still gets its signal, with both levels at -100 dB, so its distortion and network
        // error values are not lost.
        if (const AbonentEntry* abonent = m_dataManager.FindAbonent(abonentId))
        {
            in = abonent->data.inVu - kIndicatorToFullScaleDb;
            out = abonent->data.outVu - kIndicatorToFullScaleDb;
        }
        Q_EMIT qualityMetersReceived(ToQString(result.OrvDeviceId), abonentId, result.Thdn.ValueAvg, in, out,
                                     result.NetWorkError);
    }
}

QVariantList DeviceDiagnosticManager::getTestTypesForDevice(const QString& device_id) const
{
    QVariantList types;
    // A device that is not found is handed on as null, so TestTypesOfDevice has to accept that.
    // The types go out as plain numbers under the key "type".
    for (const ETestType type : TestTypesOfDevice(m_dataManager.FindDevice(device_id)))
        types.append(QVariantMap{{QStringLiteral("type"), static_cast<int>(type)}});
    return types;
}

CommonTestObject* DeviceDiagnosticManager::getTestObject(const QString& device_id, ETestType test_type)
{
    // A type without a recipe gives the view null.
    const std::optional<TestObjectRecipe> recipe = TestObjectRecipeOf(test_type);
    if (!recipe)
        return nullptr;
    // Without a held configuration the object starts empty and takes the
    // configured values when one arrives.
    const TestEntry* entry = m_appliedConfig ? m_appliedConfig->Entry(test_type) : nullptr;
    std::unique_ptr<CommonTestObject> object;
    // A new TestObjectKind needs its own case: without one the object stays null and the calls
    // after the switch would dereference it.
    switch (recipe->kind)
    {
    case TestObjectKind::Common:
        // The plain kind is not made as CommonTestObject, because that class leaves the end state
        // of a stopped run to its caller and undoes nothing when it is destroyed.
        object = std::make_unique<DectTestObject>(*this, device_id, test_type, entry);
        break;
    case TestObjectKind::ExternalGenThdN:
        object = std::make_unique<ExternalGenThdNTestObject>(*this, device_id, test_type, entry,
                                                             recipe->headsetSwitching);
        break;
    case TestObjectKind::SelfGenThdN:
        object = std::make_unique<SelfGenThdNTestObject>(*this, device_id, test_type, entry);
        break;
    case TestObjectKind::TruePeakAndThdNLeftRight:
        object = std::make_unique<TruePeakAndThdNLeftRightTestObject>(
            *this, device_id, test_type, entry, QString::fromWCharArray(recipe->firstAbonentKey),
            QString::fromWCharArray(recipe->secondAbonentKey), recipe->headsetSwitching);
        break;
    case TestObjectKind::TruePeakAndThdNForAbonents:
        // The recipe carries the mode as a bare value, so those in the catalogue must agree with
        // StubMode.
        object = std::make_unique<TruePeakAndThdNForAbonentsTestObject>(
            *this, device_id, test_type, entry,
            static_cast<TruePeakAndThdNForAbonentsTestObject::StubMode>(recipe->mode));
        break;
    case TestObjectKind::FilePlay:
        object = std::make_unique<FilePlayTestObject>(*this, device_id, test_type, entry);
        break;
    case TestObjectKind::CommutationInOut:
        object = std::make_unique<CommutationInOutTestObject>(*this, device_id, test_type, entry,
                                                              QString::fromWCharArray(recipe->firstAbonentKey));
        break;
    case TestObjectKind::FrequencyResponse:
        object = std::make_unique<FrequencyResponseTestObject>(*this, device_id, test_type, entry);
        break;
    case TestObjectKind::Gpio:
        object = std::make_unique<GPIOTestObject>(*this, device_id, test_type, entry);
        break;
    }
    // Not stored, since the state was just read from the results. Storing would also make the
    // override of a measured test, such as CommutationInOutTestObject, release its set-up and take
    // the device out of diagnostics.
    object->setTestState(GetTestState(device_id, test_type), false);
    // The view shows this object from now on; one it let go of (its engine
    // has not collected it yet) may be running the test.
    object->TakeOverRunningTwin();
    // The engine may delete the object from here on, once the view no longer refers to it.
    QJSEngine::setObjectOwnership(object.get(), QJSEngine::JavaScriptOwnership);
    // Listed so that the manager's destructor can delete what the engine left behind. An object
    // the engine collects takes itself off the list through RemoveTestObject.
    m_madeTestObjects.push_back(object.get());
    return object.release();
}

void DeviceDiagnosticManager::applyTestsConfig()
{
    if (!m_inDiagnosticMode || !m_appliedConfig)
        return;
    const std::optional<QualityMeterSettings> qualityMeter =
        m_qualityMeterConfig ? m_qualityMeterConfig->Settings() : std::nullopt;
    // Checked before the test objects write anything, so a refused apply leaves the held
    // configuration exactly as it was and resetTestsConfig can still return to it.
    if (!qualityMeter)
    {
        // A count the server's field cannot hold would be sent wrapped.
        m_bridge.logError(tr("The quality meter settings hold a value out of range: the tests configuration was "
                             "not applied"),
                          ErrorType::Warning);
        return;
    }
    // The objects' slots run within this signal, on the same thread, so their values are in the
    // held configuration before ToRecord builds the record to send. Sending first would leave out
    // their edits.
    Q_EMIT applyTestConfigsInObjects();
    DiagnosticTestsConfigData& config = *m_appliedConfig;
    config.qualityMeter = *qualityMeter;
    config.parallelQualityMetersAmount = m_parallelQualityMetersAmount;
    config.checkNetErrorsAmount = m_checkNetErrorsAmount;
    config.sinusGeneratorFreq = m_sinusGeneratorFreq;
    config.testRestartAmount = m_testRestartAmount;
    // Not awaited: the held configuration is the edited one already.
    (void)m_restClient.SetDeviceDiagnosticTestsConfig(
        std::make_shared<RestApi::DeviceDiagnosticTestsConfig>(config.ToRecord()));
}

void DeviceDiagnosticManager::resetTestsConfig()
{
    // Without a configuration there is nothing to go back to.
    if (m_inDiagnosticMode && m_appliedConfig)
        ShowHeldConfig();
}

int DeviceDiagnosticManager::getAbonentsAmountForTest(const QString& device_id, ETestType test_type) const
{
    return static_cast<int>(GetTestAbonentIds(device_id, test_type).size());
}

ETestState DeviceDiagnosticManager::getTestStateForDevice(const QString& device_id, ETestType test_type) const
{
    return GetTestState(device_id, test_type);
}

void DeviceDiagnosticManager::forceStopTestOnAnotherAdmin(const QString& device_id)
{
    (void)SetDeviceInDiagnostics(device_id, false); // the device's state shows the outcome
}

void DeviceDiagnosticManager::setParallelQualityMetersAmount(uint amount)
{
    // The same number again sends no signal, which also keeps a two-way binding from looping. The
    // new one stays in this member until applyTestsConfig copies it into the held configuration,
    // or ShowHeldConfig overwrites it; the next three setters work alike.
    if (amount == m_parallelQualityMetersAmount)
        return;
    m_parallelQualityMetersAmount = amount;
    Q_EMIT parallelQualityMetersAmountChanged();
}

void DeviceDiagnosticManager::setCheckNetErrorsAmount(uint amount)
{
    if (amount == m_checkNetErrorsAmount)
        return;
    m_checkNetErrorsAmount = amount;
    Q_EMIT checkNetErrorsAmountChanged();
}

void DeviceDiagnosticManager::setSinusGeneratorFreq(uint freq)
{
    if (freq == m_sinusGeneratorFreq)
        return;
    m_sinusGeneratorFreq = freq;
    Q_EMIT sinusGeneratorFreqChanged();
}

void DeviceDiagnosticManager::setTestRestartAmount(uint amount)
{
    if (amount == m_testRestartAmount)
        return;
    m_testRestartAmount = amount;
    Q_EMIT testRestartAmountChanged();
}

// Reached from BeginRun for a first start and for each restart. The slots of the test objects run
// within the signal, so their requests to leave diagnostics are made before the request to enter
// it.
void DeviceDiagnosticManager::startNewTest(const QString& device_id, ETestType test_type)
{
    // The tests of other types stop first: a running one of the same device
    // takes it out of diagnostics, which would otherwise undo this start.
    Q_EMIT testStarting(test_type);
    (void)SetDeviceInDiagnostics(device_id, true); // the device's state shows the outcome
}

// Stored results and local test settings.

void DeviceDiagnosticManager::ReadStorage()
{
    // The work captures the handback and not the manager, which may be gone by the time the brain
    // thread gets to it.
    OnBrainThread(m_brain, [handback = m_handback](Storage::IKeyStorage& storage) {
        StoredValues stored;
        // Without a stored admin configuration there is no server connection id to build the
        // results key from, so nothing else is read and configured stays false.
        if (const auto config = Storage::GetTypedValue<AdminConfigValue>(storage, kAdminConfigKey))
        {
            stored.configured = true;
            // Results are kept apart by server connection, whereas the local test settings have
            // one key for all connections. CurrentResultsKey must build the same key, or states
            // would be stored where this read does not look.
            stored.resultsKey = DiagnosticResultsKey(config->Payload().ServerConnectionId);
            if (const auto results = Storage::GetTypedValue<DiagnosticResultsValue>(storage, stored.resultsKey))
                stored.results = results->Payload();
            if (const auto settings = Storage::GetTypedValue<LocalTestSettingsValue>(storage, kLocalTestSettingsKey))
                stored.settings = settings->Payload();
        }
        handback->Post([stored = std::move(stored)](DeviceDiagnosticManager& manager) mutable {
            manager.TakeStoredValues(std::move(stored));
        });
    });
}

void DeviceDiagnosticManager::TakeStoredValues(StoredValues stored)
{
    // Emptied first, so that results of a connection used before do not remain when the current
    // one has none stored.
    m_results = DiagnosticResults();
    if (!stored.configured)
        return;

    // Results of devices deleted on the server go, here and in the storage.
    if (stored.results)
    {
        std::vector<std::wstring> gone;
        // An id the data manager does not know counts as deleted, so the device list must be
        // loaded by the time this runs.
        for (const DeviceTestsInfo& info : stored.results->results)
            if (m_dataManager.FindDevice(ToQString(info.deviceId)) == nullptr)
                gone.push_back(info.deviceId);
        if (!gone.empty())
        {
            // The ids are captured by value, because the same predicate runs again on the brain
            // thread after this method has returned.
            const auto isGone = [gone](const DeviceTestsInfo& info) {
                return std::find(gone.begin(), gone.end(), info.deviceId) != gone.end();
            };
            std::erase_if(stored.results->results, isGone);
            // Removed from what is stored by then, so that a state stored
            // since the read stays.
            OnBrainThread(m_brain, [key = stored.resultsKey, isGone](Storage::IKeyStorage& storage) {
                const std::shared_ptr<DiagnosticResultsValue> value = ReadDiagnosticResults(storage, key);
                std::erase_if(value->Payload().results, isGone);
                Storage::StoreValue(storage, key, value, Storage::MakeOperationInfo());
            });
        }
    }
    // A test point whose abonent is gone is emptied.
    if (stored.settings)
    {
        std::vector<std::pair<const wchar_t*, std::wstring>> gone;
        for (const LocalTestSettings::AbonentIdField& field : LocalTestSettings::AbonentIdFields())
        {
            // The field names the member through a pointer to member, so one loop serves every
            // test point, and the reference lets the id be cleared in place.
            std::wstring& id = (*stored.settings).*field.id;
            // An empty id is a test point nobody has chosen, which needs no clearing.
            if (!id.empty() && m_dataManager.FindAbonent(ToQString(id)) == nullptr)
            {
                // The old id goes along with the key for the later comparison. The key is kept as
                // a bare pointer that the brain thread reads afterwards, so the field table's keys
                // must outlive this call.
                gone.emplace_back(field.key, id);
                id.clear();
            }
        }
        if (!gone.empty())
            OnBrainThread(m_brain, [gone](Storage::IKeyStorage& storage) {
                const std::shared_ptr<LocalTestSettingsValue> value = ReadLocalTestSettings(storage);
                // Cleared only while the storage still holds the id found missing. If A was
                // missing and B has been stored under that key since, B differs from A and stays.
                for (const auto& [key, id] : gone)
                    if (value->Payload().AbonentId(key) == id)
                        value->Payload().SetAbonentId(key, std::wstring());
                Storage::StoreValue(storage, std::wstring(kLocalTestSettingsKey), value, Storage::MakeOperationInfo());
            });
    }

    // Taken over only after the clean-up, and before the device rows are updated, as those are
    // computed from m_results.
    if (stored.results)
        m_results = std::move(*stored.results);
    UpdateDevicesDiagnosticState();
    if (stored.settings)
        m_localTestSettings = std::move(*stored.settings);
}

void DeviceDiagnosticManager::UpdateDevicesDiagnosticState()
{
    if (!m_inDiagnosticMode)
        return;
    for (DeviceEntry* device : m_dataManager.GetDevices())
    {
        // A device without stored results is set to NotStarted, which also replaces a state its
        // row showed before.
        const DeviceTestsInfo* info = m_results.FindDevice(ToStdWString(device->data.deviceId));
        SetOverallState(*device, info ? info->OverallState() : ETestState::NotStarted);
    }
}

void DeviceDiagnosticManager::SetOverallState(DeviceEntry& device, ETestState state)
{
    device.diagTestState = static_cast<int>(state);
    // Naming the one role that changed tells the views to refresh just that value of the row.
    m_dataManager.NotifyDeviceChanged(device, {static_cast<int>(Role::DeviceDiagTestState)}, true);
}

std::optional<std::wstring> DeviceDiagnosticManager::CurrentResultsKey() const
{
    // Reads through the storage proxy on the calling thread, because StoreTestState needs the key
    // at once. No brain, no proxy or no stored admin configuration gives nullopt, and the caller
    // then stores nothing.
    if (m_brain == nullptr || !m_brain->GetStorageProxy())
        return std::nullopt;
    const auto config = Storage::GetTypedValue<AdminConfigValue>(*m_brain->GetStorageProxy(), kAdminConfigKey);
    if (!config)
        return std::nullopt;
    return DiagnosticResultsKey(config->Payload().ServerConnectionId);
}

void DeviceDiagnosticManager::StoreTestState(const QString& deviceId, ETestType testType, ETestState state)
{
    // Outside the mode a state is neither remembered nor stored, so a test object that goes after
    // a log-out leaves the stored results alone.
    if (!m_inDiagnosticMode)
        return;
    const std::optional<std::wstring> key = CurrentResultsKey();
    if (!key)
        return;
    DeviceEntry* device = m_dataManager.FindDevice(deviceId);
    // Counted here and passed on by value, so that the work on the brain thread needs neither the
    // device entry nor the data manager.
    const auto testsAmount = static_cast<std::uint32_t>(TestTypesOfDevice(device).size());
    const std::wstring id = ToStdWString(deviceId);
    // The memory copy changes at once, so the view and GetTestState see the new state without
    // waiting for the storage. For a device that is not found the state is kept as well, and only
    // its row is left out.
    const ETestState overall = m_results.StoreTestState(id, testType, state, testsAmount);
    if (device != nullptr)
        SetOverallState(*device, overall);
    // The same change is made again on a fresh read rather than by writing m_results, so that
    // whatever else the storage holds under this key by then is kept.
    OnBrainThread(m_brain, [key = *key, id, testType, state, testsAmount](Storage::IKeyStorage& storage) {
        const std::shared_ptr<DiagnosticResultsValue> value = ReadDiagnosticResults(storage, key);
        (void)value->Payload().StoreTestState(id, testType, state, testsAmount); // the overall state is shown already
        Storage::StoreValue(storage, key, value, Storage::MakeOperationInfo());
    });
    Q_EMIT testStateChanged();
}

ETestState DeviceDiagnosticManager::GetTestState(const QString& deviceId, ETestType testType) const
{
    // Answers from memory, so it reflects stored results only after TakeStoredValues has run.
    return m_results.StoredState(ToStdWString(deviceId), testType);
}

QString DeviceDiagnosticManager::GetLocalAbonentId(const QString& key) const
{
    return ToQString(m_localTestSettings.AbonentId(ToStdWString(key)));
}

void DeviceDiagnosticManager::StoreLocalAbonentId(const QString& key, const QString& abonentId)
{
    const std::wstring wideKey = ToStdWString(key);
    const std::wstring id = ToStdWString(abonentId);
    // Set in memory first, so that a test object made right afterwards starts with the new
    // abonent. Unlike StoreTestState this does not depend on the diagnostic mode.
    m_localTestSettings.SetAbonentId(wideKey, id);
    OnBrainThread(m_brain, [wideKey, id](Storage::IKeyStorage& storage) {
        // Read again and changed under one key, so the other test points in the storage keep their
        // values.
        const std::shared_ptr<LocalTestSettingsValue> value = ReadLocalTestSettings(storage);
        value->Payload().SetAbonentId(wideKey, id);
        Storage::StoreValue(storage, std::wstring(kLocalTestSettingsKey), value, Storage::MakeOperationInfo());
    });
}
} // namespace OrvAdmin::Ui::Diagnostic

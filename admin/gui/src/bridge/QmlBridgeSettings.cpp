// The administrator's own settings through the bridge: the properties the
// settings views edit, their way into the stored "AdminConfig" on the brain
// thread, the reset to the defaults, the selected saved connection and the
// audio devices offered.

#include "bridge/QmlBridge.h"

#include <utility>

#include "audiodevs/IAudioSystem.h"
#include "brain/AdminBrain.h"
#include "config/AdminConfig.h"
#include "config/ServerConnection.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "storage/StorageOperationInfo.h"
#include "storage/TypedValueHelpers.h"

namespace OrvAdmin::Ui
{
namespace
{
// Each driver's devices as the settings view lists them.
QVariantList DeviceNames(const std::vector<media::AudioDeviceRef>& devices)
{
    QVariantList names;
    for (const media::AudioDeviceRef& device : devices)
        names.append(QVariantMap{{QStringLiteral("string"), QtCommon::ToQString(device.Name)}});
    return names;
}

const std::vector<media::AudioDriverType>& PlatformDriver()
{
    static const std::vector<media::AudioDriverType> kDrivers{media::AudioDriverType::Platform};
    return kDrivers;
}
} // namespace

void QmlBridge::doInBrainThread(std::function<void()> work)
{
    m_brain.DoVoidFunc(std::move(work));
}

void QmlBridge::changeStorageSettings(const wchar_t* caller, std::function<void(AdminConfig&)> change)
{
    std::wstring name = caller ? caller : L"";
    if (!change)
    {
        // The brain thread must never meet an empty change: it would throw
        // there, where nobody can catch it.
        if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
            log->Log(L"QmlBridge: " + name + L": empty settings change refused", 0);
        return;
    }
    // Only the brain (which outlives the bridge) and copies travel: the
    // bridge may be gone when this runs.
    doInBrainThread([&brain = m_brain, name = std::move(name), change = std::move(change)] {
        const std::shared_ptr<Storage::IKeyStorage>& storage = brain.GetStorage();
        if (!storage)
            return;
        const std::shared_ptr<AdminConfigValue> stored =
            Storage::GetTypedValue<AdminConfigValue>(*storage, kAdminConfigKey);
        const std::shared_ptr<AdminConfigValue> copy =
            stored ? Storage::CloneValue(*stored) : Storage::CreateTypedValue<AdminConfigValue>();
        change(copy->Payload());
        if (stored && copy->Payload() == stored->Payload())
            return;
        std::shared_ptr<Storage::OperationInfo> info = Storage::MakeOperationInfo();
        info->sourceName = name;
        Storage::StoreValue(*storage, kAdminConfigKey, copy, std::move(info));
    });
}

template <class T>
bool QmlBridge::DoSetSetting(T& stored, const T& value, bool store, void (QmlBridge::*changed)(),
                             const wchar_t* caller, std::function<void(AdminConfig&)> change)
{
    if (stored == value)
        return false;
    stored = value;
    Q_EMIT(this->*changed)();
    if (store)
        changeStorageSettings(caller, std::move(change));
    return true;
}

bool QmlBridge::doSetServerConnectionId(const QString& id, bool store)
{
    if (id == m_serverConnectionId)
        return false;
    m_serverConnectionId = id;
    Q_EMIT serverConnectionIdChanged(id);
    const std::wstring wide = QtCommon::ToStdWString(id);
    if (store)
        changeStorageSettings(L"QmlBridge::setServerConnectionId",
                              [wide](AdminConfig& config) { config.ServerConnectionId = wide; });
    // Through the proxy: it queues behind the writes posted before, and a
    // wait that gives up leaves the late read nothing of ours to touch.
    std::shared_ptr<const ServerConnectionValue> connection;
    if (const std::shared_ptr<Storage::IKeyStorage>& proxy = m_brain.GetStorageProxy())
        connection = Storage::GetTypedValue<ServerConnectionValue>(*proxy, wide);
    setServerConnection(std::move(connection));
    return true;
}

bool QmlBridge::doSetOutputDeviceName(const QString& name, bool store)
{
    // Only the name: the stored device keeps its type and driver.
    return DoSetSetting(m_outputDeviceName, name, store, &QmlBridge::outputDeviceNameChanged,
                        L"QmlBridge::setOutputDeviceName",
                        [wide = QtCommon::ToStdWString(name)](AdminConfig& config)
                        { config.OutputAudioDevice.Name = wide; });
}

bool QmlBridge::doSetInputDeviceName(const QString& name, bool store)
{
    return DoSetSetting(m_inputDeviceName, name, store, &QmlBridge::inputDeviceNameChanged,
                        L"QmlBridge::setInputDeviceName",
                        [wide = QtCommon::ToStdWString(name)](AdminConfig& config)
                        { config.InputAudioDevice.Name = wide; });
}

bool QmlBridge::doSetPlaybackQueueSizeMs(qint64 ms, bool store)
{
    // Stored, the size goes to the audio client, which cannot work with one
    // out of range (0 opens no device at all); the stored record's own
    // value is shown as it is.
    if (store ? RefusedQueueSize("playbackQueueSizeMs", ms) : RefusedValues({{"playbackQueueSizeMs", ms}}))
        return false;
    return DoSetSetting(m_playbackQueueSizeMs, ms, store, &QmlBridge::playbackQueueSizeMsChanged,
                        L"QmlBridge::setPlaybackQueueSizeMs",
                        [ms](AdminConfig& config) { config.PlaybackQueueSizeMs = static_cast<std::uint32_t>(ms); });
}

bool QmlBridge::doSetRecordQueueSizeMs(qint64 ms, bool store)
{
    if (store ? RefusedQueueSize("recordQueueSizeMs", ms) : RefusedValues({{"recordQueueSizeMs", ms}}))
        return false;
    return DoSetSetting(m_recordQueueSizeMs, ms, store, &QmlBridge::recordQueueSizeMsChanged,
                        L"QmlBridge::setRecordQueueSizeMs",
                        [ms](AdminConfig& config) { config.RecordQueueSizeMs = static_cast<std::uint32_t>(ms); });
}

bool QmlBridge::doSetTreeViewShowDeviceName(bool show, bool store)
{
    return DoSetSetting(m_treeViewShowDeviceName, show, store, &QmlBridge::treeViewShowDeviceNameChanged,
                        L"QmlBridge::setTreeViewShowDeviceName",
                        [show](AdminConfig& config) { config.TreeViewShowDeviceName = show; });
}

bool QmlBridge::doSetTreeViewShowAbonentName(bool show, bool store)
{
    return DoSetSetting(m_treeViewShowAbonentName, show, store, &QmlBridge::treeViewShowAbonentNameChanged,
                        L"QmlBridge::setTreeViewShowAbonentName",
                        [show](AdminConfig& config) { config.TreeViewShowAbonentName = show; });
}

void QmlBridge::applyAdminConfig(const std::shared_ptr<const AdminConfigValue>& config, bool store)
{
    if (!config)
        return;
    const AdminConfig& stored = config->Payload();
    (void)doSetServerConnectionId(QtCommon::ToQString(stored.ServerConnectionId), store);
    (void)doSetUiLanguage(OrvanelCommon::Ui::UiLanguageTable().Convert(stored.Language), store);
    (void)doSetOutputDeviceName(QtCommon::ToQString(stored.OutputAudioDevice.Name), store);
    (void)doSetInputDeviceName(QtCommon::ToQString(stored.InputAudioDevice.Name), store);
    (void)doSetRecordQueueSizeMs(qint64{stored.RecordQueueSizeMs}, store);
    (void)doSetPlaybackQueueSizeMs(qint64{stored.PlaybackQueueSizeMs}, store);
    (void)doSetTreeViewShowDeviceName(stored.TreeViewShowDeviceName, store);
    (void)doSetTreeViewShowAbonentName(stored.TreeViewShowAbonentName, store);
}

void QmlBridge::resetDefaultStorageSettings()
{
    const std::shared_ptr<AdminConfigValue> defaults = Storage::CreateTypedValue<AdminConfigValue>();
    defaults->Payload().ServerConnectionId = QtCommon::ToStdWString(m_serverConnectionId);
    defaults->Payload().Language = OrvanelCommon::Ui::UiLanguageTable().Find(m_uiLanguage);
    applyAdminConfig(defaults, true);
    Q_EMIT storageSettingsResetToDefault();
}

QVariantList QmlBridge::getInputAudioDevices() const
{
    std::vector<media::AudioDeviceRef> devices;
    media::IAudioSystem::GetInstance()->GetCaptureDevices(devices, PlatformDriver(), true);
    return DeviceNames(devices);
}

QVariantList QmlBridge::getOutputAudioDevices() const
{
    std::vector<media::AudioDeviceRef> devices;
    media::IAudioSystem::GetInstance()->GetPlaybackDevices(devices, PlatformDriver(), true);
    return DeviceNames(devices);
}
} // namespace OrvAdmin::Ui

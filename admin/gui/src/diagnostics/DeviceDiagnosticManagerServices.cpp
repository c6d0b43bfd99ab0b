// The device and abonent changes, readings and configuration entries the
// test objects work through.

#include "diagnostics/DeviceDiagnosticManager.h"

#include "datamanager/IntercomDataManager.h"
#include "diagnostics/DiagnosticTestCatalogue.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "records/AudioQualityMeterInfo.h"
#include "rest_api/Abonent.h"
#include "rest_api/AbonentDiagnosticsState.h"
#include "rest_api/DeviceChangeRequest.h"
#include "rest_client/IRestClient.h"
#include "uirecords/DeviceSpecificData.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <variant>

namespace OrvAdmin::Ui::Diagnostic
{
namespace
{
using QtCommon::ToQString;
using QtCommon::ToStdWString;

// The levels the abonent entries hold are dB relative to the level
// indicators' reference; the tests judge against full scale, 12 dB above.
constexpr float kIndicatorToFullScaleDb = 12.0f;
// A level of 1 dBFS cannot be asked for: it stands for "no level given".
constexpr int kNoLevel = 1;
constexpr std::uint32_t kGpoOn = 2;
constexpr std::uint32_t kGpoOff = 1;

OrvanelCommon::ETestMode WireTestMode(OrvanelCommon::Ui::ETestMode mode)
{
    constexpr auto kLast = static_cast<std::uint32_t>(OrvanelCommon::Ui::ETestMode::PlayAudioFile);
    if (static_cast<std::uint32_t>(mode) > kLast)
        return OrvanelCommon::ETestMode::Off;
    return OrvanelCommon::Ui::TestModeTable().Find(mode);
}

RestApi::Abonent AbonentRecord(const AbonentEntry& abonent)
{
    RestApi::Abonent record;
    record.id = ToStdWString(abonent.data.abonentId);
    record.deviceId = ToStdWString(abonent.device->data.deviceId);
    return record;
}

RestApi::AbonentDiagnosticsState TestModeState(OrvanelCommon::Ui::ETestMode mode, std::uint32_t freq,
                                               std::uint32_t editedFreq, std::optional<float> dbfs)
{
    RestApi::AbonentDiagnosticsState state;
    state.DiagnosticsTestMode = WireTestMode(mode);
    state.SineFreq = freq == 0 ? editedFreq : freq;
    state.SinedBFS = dbfs;
    return state;
}

GpioValueItem GpoItem(std::uint32_t index, bool on)
{
    GpioValueItem item;
    item.index = index;
    item.value = on;
    item.userValue = static_cast<OrvanelCommon::Ui::UserValue>(on ? kGpoOn : kGpoOff);
    return item;
}

// Whether a gain needs zeroing: any value but 0, NaN included.
bool NotZero(float gain)
{
    return !(gain == 0.0f);
}
} // namespace

bool DeviceDiagnosticManager::Refuse(QString why)
{
    m_refusal = std::move(why);
    return false;
}

bool DeviceDiagnosticManager::Sent(bool started)
{
    return started || Refuse(tr("The request could not be sent to the server"));
}

bool DeviceDiagnosticManager::RefuseTestAbonent(const QString& deviceId)
{
    if (m_dataManager.FindDevice(deviceId) == nullptr)
        return Refuse(tr("The device %1 is not in the server's configuration").arg(deviceId));
    return Refuse(tr("The device %1 has no abonent this test uses").arg(deviceId));
}

bool DeviceDiagnosticManager::RefuseAbonent(const QString& abonentId)
{
    return Refuse(tr("The abonent %1 is not in the server's configuration").arg(abonentId));
}

QString DeviceDiagnosticManager::NoConfigurationText()
{
    return tr("The server has not sent the tests configuration yet");
}

bool DeviceDiagnosticManager::SetDeviceInDiagnostics(const QString& deviceId, bool on)
{
    const DeviceEntry* device = m_dataManager.FindDevice(deviceId);
    if (device == nullptr)
        return RefuseTestAbonent(deviceId);
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = ToStdWString(device->data.deviceId);
    request->inDiagnostics = on;
    return Sent(m_restClient.ChangeDevice(std::move(request)) >= 0);
}

bool DeviceDiagnosticManager::PrepareDeviceForMeasurement(const QString& deviceId, bool on)
{
    const DeviceEntry* device = m_dataManager.FindDevice(deviceId);
    if (device == nullptr)
        return RefuseTestAbonent(deviceId);
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = ToStdWString(deviceId);
    bool changed = false;
    if (!device->isVx6xx)
    {
        // The measurement wants the device's own clock and unconverted
        // float samples.
        request->syncEnabled = !on;
        request->rtpAudioCodec = on ? media::CodecType::PCM32Float : media::CodecType::PCM16Fixed;
        changed = true;
    }
    if (on)
    {
        for (const AbonentEntry& abonent : device->abonents)
        {
            RestApi::Abonent& record = request->abonents.emplace_back(AbonentRecord(abonent));
            if (NotZero(abonent.data.inGain))
            {
                record.inGain = 0.0f;
                changed = true;
            }
            if (NotZero(abonent.data.outGain))
            {
                record.outGain = 0.0f;
                changed = true;
            }
        }
    }
    if (!changed)
        return true;
    return Sent(m_restClient.ChangeDevice(std::move(request)) >= 0);
}

bool DeviceDiagnosticManager::SetDeviceSyncEnabled(const QString& deviceId, bool on)
{
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = ToStdWString(deviceId);
    request->syncEnabled = on;
    return Sent(m_restClient.ChangeDevice(std::move(request)) >= 0);
}

bool DeviceDiagnosticManager::SetDeviceUseHeadset(const QString& deviceId, bool on)
{
    const DeviceEntry* device = m_dataManager.FindDevice(deviceId);
    if (device == nullptr)
        return RefuseTestAbonent(deviceId);
    const QString noHeadset = tr("The device %1 has no headset switch").arg(deviceId);
    if (!device->isVx612Like)
        return Refuse(noHeadset);
    DeviceSpecificData specific = device->data.specific;
    Vx612Data* panel = std::get_if<kDeviceVx612>(&specific);
    if (panel == nullptr)
        panel = std::get_if<kDeviceVx616S>(&specific);
    if (panel == nullptr)
        panel = std::get_if<kDeviceVx632>(&specific);
    if (panel == nullptr)
        return Refuse(noHeadset);
    panel->useHeadset = on;
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = ToStdWString(device->data.deviceId);
    if (!FillRestDeviceSpecific(specific, device->data.deviceType, *request))
        return Refuse(noHeadset);
    (void)m_restClient.ChangeDevice(std::move(request)); // a refusal shows in the error list
    return true;
}

bool DeviceDiagnosticManager::SendAbonentChange(const AbonentEntry& abonent,
                                                const std::function<void(RestApi::Abonent&)>& fill)
{
    auto record = std::make_shared<RestApi::Abonent>(AbonentRecord(abonent));
    fill(*record);
    return Sent(m_restClient.ChangeAbonent(std::move(record)) >= 0);
}

bool DeviceDiagnosticManager::SetInputRtpStreamTest(const QString& deviceId, bool on)
{
    const AbonentEntry* first = FirstTestAbonent(m_dataManager.FindDevice(deviceId));
    if (first == nullptr)
        return RefuseTestAbonent(deviceId);
    return SendAbonentChange(*first, [on](RestApi::Abonent& record) {
        record.diagnosticsState.emplace().InputRtpStreamTest = on;
    });
}

bool DeviceDiagnosticManager::SetAbonentQualityMeter(const QString& abonentId, bool on)
{
    const AbonentEntry* abonent = m_dataManager.FindAbonent(abonentId);
    if (abonent == nullptr)
        return RefuseAbonent(abonentId);
    if (!m_appliedConfig)
        return Refuse(NoConfigurationText());
    const QualityMeterSettings settings = m_appliedConfig->qualityMeter;
    return SendAbonentChange(*abonent, [on, &settings](RestApi::Abonent& record) {
        record.diagnosticsState.emplace().EnableQualityMeter = on;
        if (on)
            record.qualityMeterInfo = settings.ToRecord();
    });
}

bool DeviceDiagnosticManager::SetDeviceQualityMeter(const QString& deviceId, bool on)
{
    const AbonentEntry* measuring = MeasuringTestAbonent(m_dataManager.FindDevice(deviceId));
    if (measuring == nullptr)
        return RefuseTestAbonent(deviceId);
    return SetAbonentQualityMeter(measuring->data.abonentId, on);
}

QString DeviceDiagnosticManager::GetMeasuringAbonentId(const QString& deviceId) const
{
    const AbonentEntry* measuring = MeasuringTestAbonent(m_dataManager.FindDevice(deviceId));
    return measuring != nullptr ? measuring->data.abonentId : QString();
}

bool DeviceDiagnosticManager::AllOfDevice(const QString& deviceId, const std::vector<QString>& abonentIds)
{
    if (abonentIds.empty() || m_dataManager.FindDevice(deviceId) == nullptr)
        return RefuseTestAbonent(deviceId);
    for (const QString& id : abonentIds)
    {
        const AbonentEntry* abonent = m_dataManager.FindAbonent(id);
        if (abonent == nullptr)
            return RefuseAbonent(id);
        if (abonent->device->data.deviceId != deviceId)
            return Refuse(tr("The abonent %1 is not one of the device %2").arg(id, deviceId));
    }
    return true;
}

bool DeviceDiagnosticManager::SetAbonentsQualityMeters(const QString& deviceId, const std::vector<QString>& abonentIds,
                                                       bool on)
{
    // Switching on takes the quality meter settings of the configuration,
    // so without one nothing is sent, as for a single abonent.
    if (!AllOfDevice(deviceId, abonentIds))
        return false;
    if (on && !m_appliedConfig)
        return Refuse(NoConfigurationText());
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = ToStdWString(deviceId);
    for (const QString& id : abonentIds)
    {
        RestApi::Abonent& record = request->abonents.emplace_back(AbonentRecord(*m_dataManager.FindAbonent(id)));
        record.diagnosticsState.emplace().EnableQualityMeter = on;
        if (on)
            record.qualityMeterInfo = m_appliedConfig->qualityMeter.ToRecord();
    }
    return Sent(m_restClient.ChangeDevice(std::move(request)) != -1);
}

bool DeviceDiagnosticManager::SetAbonentTestMode(const QString& abonentId, OrvanelCommon::Ui::ETestMode mode, int dbfs,
                                                 std::uint32_t freq)
{
    const AbonentEntry* abonent = m_dataManager.FindAbonent(abonentId);
    if (abonent == nullptr)
        return RefuseAbonent(abonentId);
    const std::optional<float> level =
        dbfs == kNoLevel ? std::nullopt : std::optional<float>(static_cast<float>(dbfs));
    const RestApi::AbonentDiagnosticsState state = TestModeState(mode, freq, m_sinusGeneratorFreq, level);
    // The answer is that it was sent: a refusal shows in the error list.
    (void)SendAbonentChange(*abonent, [&state](RestApi::Abonent& record) { record.diagnosticsState = state; });
    return true;
}

bool DeviceDiagnosticManager::SetDeviceTestMode(const QString& deviceId, OrvanelCommon::Ui::ETestMode mode, int dbfs,
                                                std::uint32_t freq)
{
    const AbonentEntry* measuring = MeasuringTestAbonent(m_dataManager.FindDevice(deviceId));
    if (measuring == nullptr)
        return RefuseTestAbonent(deviceId);
    return SetAbonentTestMode(measuring->data.abonentId, mode, dbfs, freq);
}

bool DeviceDiagnosticManager::SetAbonentsTestMode(const QString& deviceId, const std::vector<QString>& abonentIds,
                                                  OrvanelCommon::Ui::ETestMode mode, float dbfs, std::uint32_t freq)
{
    if (!AllOfDevice(deviceId, abonentIds))
        return false;
    // A NaN differs from 1 and goes out as it is.
    const std::optional<float> level = dbfs == static_cast<float>(kNoLevel) ? std::nullopt : std::optional<float>(dbfs);
    const RestApi::AbonentDiagnosticsState state = TestModeState(mode, freq, m_sinusGeneratorFreq, level);
    auto request = std::make_shared<RestApi::DeviceChangeRequest>();
    request->id = ToStdWString(deviceId);
    for (const QString& id : abonentIds)
        request->abonents.emplace_back(AbonentRecord(*m_dataManager.FindAbonent(id))).diagnosticsState = state;
    return Sent(m_restClient.ChangeDevice(std::move(request)) != -1);
}

void DeviceDiagnosticManager::PlayFileOnDevice(const QString& deviceId, const QString& fileName)
{
    const AbonentEntry* playing = PlayingTestAbonent(m_dataManager.FindDevice(deviceId));
    if (playing == nullptr)
        return;
    (void)SendAbonentChange(*playing, [&fileName](RestApi::Abonent& record) {
        if (fileName.isEmpty())
        {
            record.testMode = OrvanelCommon::ETestMode::Off;
            return;
        }
        record.testMode = OrvanelCommon::ETestMode::PlayAudioFile;
        record.testAudioFileName = ToStdWString(fileName);
    });
}

bool DeviceDiagnosticManager::SetGpo(const QString& deviceId, std::uint32_t index, bool on)
{
    m_dataManager.SendGpo(deviceId, GpoItem(index, on));
    return true;
}

bool DeviceDiagnosticManager::SetAllGpos(const QString& deviceId, bool on, std::uint32_t count)
{
    std::vector<GpioValueItem> items;
    items.reserve(count);
    for (std::uint32_t index = 0; index < count; ++index)
        items.push_back(GpoItem(index, on));
    m_dataManager.SendGpoList(deviceId, items);
    return true;
}

std::vector<GpioValueItem> DeviceDiagnosticManager::GetGpioValues(const QString& deviceId) const
{
    return m_dataManager.Gpio().GetDeviceGpiItems(deviceId);
}

std::map<QString, std::pair<float, float>> DeviceDiagnosticManager::GetAbonentLevels(
    const std::vector<QString>& abonentIds) const
{
    std::map<QString, std::pair<float, float>> levels;
    for (const QString& id : abonentIds)
        if (const AbonentEntry* abonent = m_dataManager.FindAbonent(id))
            levels[id] = {abonent->data.inVu - kIndicatorToFullScaleDb, abonent->data.outVu - kIndicatorToFullScaleDb};
    return levels;
}

std::vector<QString> DeviceDiagnosticManager::GetTestAbonentIds(const QString& deviceId, ETestType testType) const
{
    return TestAbonentIds(m_dataManager.FindDevice(deviceId), testType);
}

bool DeviceDiagnosticManager::CreateTestConnection(const QString& deviceId, const QString& abonentId)
{
    const AbonentEntry* first = FirstTestAbonent(m_dataManager.FindDevice(deviceId));
    // The connection needs both abonents' entries: an unknown one gets no
    // request and no pending pair.
    const AbonentEntry* other = m_dataManager.FindAbonent(abonentId);
    if (first == nullptr)
        return RefuseTestAbonent(deviceId);
    if (other == nullptr)
        return RefuseAbonent(abonentId);
    m_pendingTestConnection.emplace(first->data.abonentId, abonentId);
    return m_dataManager.CreateDiagnosticPartnerConnection(*first, *other) ||
           Refuse(tr("The test connection could not be asked for"));
}

int DeviceDiagnosticManager::RemoveConnection(const QString& connectionId)
{
    // An empty id names no connection; the server would be asked to remove
    // nothing.
    if (connectionId.isEmpty())
        return -1;
    return m_dataManager.removeConnection(connectionId);
}

std::uint32_t DeviceDiagnosticManager::GetAppliedTestRestartAmount() const
{
    return m_appliedConfig ? m_appliedConfig->testRestartAmount : 0;
}

template <class E> E* DeviceDiagnosticManager::MutableEntry(ETestType testType)
{
    return m_appliedConfig ? const_cast<E*>(m_appliedConfig->EntryAs<E>(testType)) : nullptr;
}

const QString* DeviceDiagnosticManager::GetConfigDescription(ETestType testType) const
{
    const CommonTestEntry* entry = m_appliedConfig ? m_appliedConfig->EntryAs<CommonTestEntry>(testType) : nullptr;
    return entry ? &entry->description : nullptr;
}

void DeviceDiagnosticManager::SetConfigDescription(const QString& description, ETestType testType)
{
    if (CommonTestEntry* entry = MutableEntry<CommonTestEntry>(testType))
        entry->description = description;
}

const ThdNTestEntry* DeviceDiagnosticManager::GetThdNConfig(ETestType testType) const
{
    return m_appliedConfig ? m_appliedConfig->EntryAs<ThdNTestEntry>(testType) : nullptr;
}

void DeviceDiagnosticManager::SetThdNConfig(const ThdNTestEntry& entry, ETestType testType)
{
    if (ThdNTestEntry* held = MutableEntry<ThdNTestEntry>(testType))
        *held = entry;
}

const FrequencyResponseTestEntry* DeviceDiagnosticManager::GetFrequencyResponseConfig(ETestType testType) const
{
    return m_appliedConfig ? m_appliedConfig->EntryAs<FrequencyResponseTestEntry>(testType) : nullptr;
}

void DeviceDiagnosticManager::SetFrequencyResponseConfig(const FrequencyResponseTestEntry& entry, ETestType testType)
{
    if (FrequencyResponseTestEntry* held = MutableEntry<FrequencyResponseTestEntry>(testType))
        *held = entry;
}
} // namespace OrvAdmin::Ui::Diagnostic

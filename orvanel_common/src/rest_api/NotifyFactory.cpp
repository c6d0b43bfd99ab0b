#include "rest_api/NotifyFactory.h"

#include <string>

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "rest_api/AbonentNotify.h"
#include "rest_api/AutomationStateMachineNotify.h"
#include "rest_api/ConnectionNotify.h"
#include "rest_api/CustomAttributesConfigChangeNotify.h"
#include "rest_api/DectConfigChangeNotify.h"
#include "rest_api/DeviceChangeNotify.h"
#include "rest_api/DeviceCreateNotify.h"
#include "rest_api/DeviceDeletedNotify.h"
#include "rest_api/DeviceStateNotify.h"
#include "rest_api/ErrorNotify.h"
#include "rest_api/EventLogQueryServicesChangeNotify.h"
#include "rest_api/GpioNotify.h"
#include "rest_api/GroupDeleteNotify.h"
#include "rest_api/GroupNotify.h"
#include "rest_api/InterchannelEchoCancellerConfigChangeNotify.h"
#include "rest_api/LayoutDeleteNotify.h"
#include "rest_api/LayoutNotify.h"
#include "rest_api/MailConfigChangeNotify.h"
#include "rest_api/MailServerNotify.h"
#include "rest_api/MediaServicesChangeNotify.h"
#include "rest_api/MixerConfigChangeNotify.h"
#include "rest_api/MonitorDeviceChangeNotify.h"
#include "rest_api/OrvIntercomConnectionNotify.h"
#include "rest_api/ServerIntercomConfigChangeNotify.h"
#include "rest_api/ServerSharedConfigChangedNotify.h"
#include "rest_api/SessionDataNotify.h"
#include "rest_api/ShowModalWindowNotify.h"
#include "rest_api/TrunkNotify.h"
#include "rest_api/UserFiltersChangeNotify.h"
#include "rest_api/UserNotify.h"
#include "rest_api/DeviceDiagnosticTestsStateChangeNotify.h"
#include "rest_api/MatrixConfigChangeNotify.h"
#include "rest_api/SinusDetectorNotify.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace RestApi
{
namespace
{
template <class T> NotifyFactory FactoryOf()
{
    return []() -> Notify* { return new T(); };
}

NotifyFactoryTable BuildFactoryTable()
{
    // Filled in catalogue order; emplace keeps the first factory of a name
    // given twice.
    NotifyFactoryTable table;
    table.emplace(L"SessionDataNotify", FactoryOf<SessionDataNotify>());
    table.emplace(L"AbonentNotify", FactoryOf<AbonentNotify>());
    table.emplace(L"GPICreateNotify", FactoryOf<GPICreateNotify>());
    table.emplace(L"GPIChangeNotify", FactoryOf<GPIChangeNotify>());
    table.emplace(L"GPIDeleteNotify", FactoryOf<GPIDeleteNotify>());
    table.emplace(L"GPOCreateNotify", FactoryOf<GPOCreateNotify>());
    table.emplace(L"GPOChangeNotify", FactoryOf<GPOChangeNotify>());
    table.emplace(L"GPODeleteNotify", FactoryOf<GPODeleteNotify>());
    table.emplace(L"DeviceCreateNotify", FactoryOf<DeviceCreateNotify>());
    table.emplace(L"DeviceChangeNotify", FactoryOf<DeviceChangeNotify>());
    table.emplace(L"DeviceDeletedNotify", FactoryOf<DeviceDeletedNotify>());
    table.emplace(L"DeviceStateNotify", FactoryOf<DeviceStateNotify>());
    table.emplace(L"ConnectionCreateNotify", FactoryOf<ConnectionCreateNotify>());
    table.emplace(L"ConnectionChangeNotify", FactoryOf<ConnectionChangeNotify>());
    table.emplace(L"ConnectionDeleteNotify", FactoryOf<ConnectionDeleteNotify>());
    table.emplace(L"ErrorNotify", FactoryOf<ErrorNotify>());
    table.emplace(L"GroupCreateNotify", FactoryOf<GroupCreateNotify>());
    table.emplace(L"GroupChangeNotify", FactoryOf<GroupChangeNotify>());
    table.emplace(L"GroupDeleteNotify", FactoryOf<GroupDeleteNotify>());
    table.emplace(L"UserCreateNotify", FactoryOf<UserCreateNotify>());
    table.emplace(L"UserChangeNotify", FactoryOf<UserChangeNotify>());
    table.emplace(L"UserDeleteNotify", FactoryOf<UserDeleteNotify>());
    table.emplace(L"LayoutCreateNotify", FactoryOf<LayoutCreateNotify>());
    table.emplace(L"LayoutChangeNotify", FactoryOf<LayoutChangeNotify>());
    table.emplace(L"LayoutDeleteNotify", FactoryOf<LayoutDeleteNotify>());
    table.emplace(L"MixerConfigChangeNotify", FactoryOf<MixerConfigChangeNotify>());
    table.emplace(L"DectConfigChangeNotify", FactoryOf<DectConfigChangeNotify>());
    table.emplace(L"OrvIntercomConnectionCreateNotify", FactoryOf<OrvIntercomConnectionCreateNotify>());
    table.emplace(L"OrvIntercomConnectionChangeNotify", FactoryOf<OrvIntercomConnectionChangeNotify>());
    table.emplace(L"OrvIntercomConnectionDeleteNotify", FactoryOf<OrvIntercomConnectionDeleteNotify>());
    table.emplace(L"AutomationStateMachineCreateNotify", FactoryOf<AutomationStateMachineCreateNotify>());
    table.emplace(L"AutomationStateMachineChangeNotify", FactoryOf<AutomationStateMachineChangeNotify>());
    table.emplace(L"AutomationStateMachineDeleteNotify", FactoryOf<AutomationStateMachineDeleteNotify>());
    table.emplace(L"ServerIntercomConfigChangeNotify", FactoryOf<ServerIntercomConfigChangeNotify>());
    table.emplace(L"TrunkCreateNotify", FactoryOf<TrunkCreateNotify>());
    table.emplace(L"TrunkChangeNotify", FactoryOf<TrunkChangeNotify>());
    table.emplace(L"TrunkDeleteNotify", FactoryOf<TrunkDeleteNotify>());
    table.emplace(L"MailConfigChangeNotify", FactoryOf<MailConfigChangeNotify>());
    table.emplace(L"MailServerCreateNotify", FactoryOf<MailServerCreateNotify>());
    table.emplace(L"MailServerChangeNotify", FactoryOf<MailServerChangeNotify>());
    table.emplace(L"MailServerDeleteNotify", FactoryOf<MailServerDeleteNotify>());
    table.emplace(L"ShowModalWindowNotify", FactoryOf<ShowModalWindowNotify>());
    table.emplace(L"EventLogQueryServicesChangeNotify", FactoryOf<EventLogQueryServicesChangeNotify>());
    table.emplace(L"MatrixConfigChangeNotify", FactoryOf<MatrixConfigChangeNotify>());
    table.emplace(L"InterchannelEchoCancellerConfigChangeNotify",
                  FactoryOf<InterchannelEchoCancellerConfigChangeNotify>());
    table.emplace(L"CustomAttributesConfigChangeNotify", FactoryOf<CustomAttributesConfigChangeNotify>());
    table.emplace(L"DeviceDiagnosticTestsStateChangeNotify", FactoryOf<DeviceDiagnosticTestsStateChangeNotify>());
    table.emplace(L"SinusDetectorAbonentStateCreateNotify", FactoryOf<SinusDetectorAbonentStateCreateNotify>());
    table.emplace(L"SinusDetectorAbonentStateChangeNotify", FactoryOf<SinusDetectorAbonentStateChangeNotify>());
    table.emplace(L"SinusDetectorAbonentStateDeletedNotify", FactoryOf<SinusDetectorAbonentStateDeletedNotify>());
    table.emplace(L"MonitorDeviceChangeNotify", FactoryOf<MonitorDeviceChangeNotify>());
    table.emplace(L"MediaServicesChangeNotify", FactoryOf<MediaServicesChangeNotify>());
    table.emplace(L"ServerSharedConfigChangedNotify", FactoryOf<ServerSharedConfigChangedNotify>());
    table.emplace(L"UserFiltersChangeNotify", FactoryOf<UserFiltersChangeNotify>());
    return table;
}

// Names the element by its place and, when it has one, by its known type
// name; the content may hold anything (passwords of mail servers or event-log
// services among them) and is never logged.
void LogUnreadable(std::size_t position, std::size_t count, const std::wstring* typeName)
{
    const std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    if (!log)
        return;
    std::wstring text = L"RestClient: notification " + std::to_wstring(position + 1) + L" of " + std::to_wstring(count);
    text +=
        typeName != nullptr ? L" (" + *typeName + L") has an unreadable payload" : std::wstring(L" is not an object");
    text += L"; dropped, the data must be reloaded";
    log->Log(std::move(text), 0);
}
} // namespace

const NotifyFactoryTable& NotifyFactoryMap()
{
    static const NotifyFactoryTable table = BuildFactoryTable();
    return table;
}

NotifyBatchReader::NotifyBatchReader(std::size_t expected)
{
    m_batch.notifications.reserve(expected);
}

NotifyBatch ReadNotifications(const JSON::Value& answer)
{
    if (answer.GetType() != JSON::Value::kArray)
        return NotifyBatch();
    const std::size_t count = answer.GetArraySize();
    NotifyBatchReader reader(count);
    for (std::size_t i = 0; i < count; ++i)
        reader.Read(answer.GetElement(i));
    return reader.Take();
}

void NotifyBatchReader::Read(const JSON::Value& element)
{
    const std::size_t position = m_count++;
    const auto dropped = [&](const std::wstring* typeName) {
        ++m_batch.unreadable;
        m_dropped.emplace_back(position, typeName);
    };
    if (element.GetType() != JSON::Value::kObject)
    {
        dropped(nullptr);
        return;
    }
    const JSON::Value* type = element.FindItem(L"Type");
    if (type == nullptr || type->GetType() != JSON::Value::kString)
        return;
    const NotifyFactoryTable& factories = NotifyFactoryMap();
    const auto found = factories.find(type->GetString());
    if (found == factories.end() || !found->second)
        return;
    std::unique_ptr<Notify> notify(found->second());
    if (!notify)
        return;
    try
    {
        (void)notify->FromJson(element); // only a throw makes the element unusable
    }
    catch (const JSON::Exception&)
    {
        dropped(&found->first);
        return;
    }
    m_batch.notifications.push_back(std::move(notify));
}

void NotifyBatchReader::OnElement(JSON::Value& element)
{
    // The parser builds the next elements from this one's storage.
    Read(element);
}

void NotifyBatchReader::OnRestart()
{
    m_batch = NotifyBatch();
    m_dropped.clear();
    m_count = 0;
}

NotifyBatch NotifyBatchReader::Take()
{
    for (const auto& [position, typeName] : m_dropped)
        LogUnreadable(position, m_count, typeName);
    NotifyBatch batch = std::move(m_batch);
    OnRestart();
    return batch;
}
} // namespace RestApi

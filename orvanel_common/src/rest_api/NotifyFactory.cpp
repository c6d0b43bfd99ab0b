#include "rest_api/NotifyFactory.h"

#include "rest_api/ErrorNotify.h"
#include "rest_api/MailServerNotify.h"
#include "rest_api/MonitorDeviceChangeNotify.h"
#include "rest_api/UserNotify.h"
#include "rest_api/DeviceDiagnosticTestsStateChangeNotify.h"
#include "rest_api/MatrixConfigChangeNotify.h"
#include "rest_api/SinusDetectorNotify.h"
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
    table.emplace(L"ErrorNotify", FactoryOf<ErrorNotify>());
    table.emplace(L"UserCreateNotify", FactoryOf<UserCreateNotify>());
    table.emplace(L"UserChangeNotify", FactoryOf<UserChangeNotify>());
    table.emplace(L"MailServerCreateNotify", FactoryOf<MailServerCreateNotify>());
    table.emplace(L"MailServerChangeNotify", FactoryOf<MailServerChangeNotify>());
    table.emplace(L"MonitorDeviceChangeNotify", FactoryOf<MonitorDeviceChangeNotify>());
    table.emplace(L"MatrixConfigChangeNotify", FactoryOf<MatrixConfigChangeNotify>());
    table.emplace(L"SinusDetectorAbonentStateCreateNotify", FactoryOf<SinusDetectorAbonentStateCreateNotify>());
    table.emplace(L"SinusDetectorAbonentStateChangeNotify", FactoryOf<SinusDetectorAbonentStateChangeNotify>());
    table.emplace(L"SinusDetectorAbonentStateDeletedNotify", FactoryOf<SinusDetectorAbonentStateDeletedNotify>());
    table.emplace(L"DeviceDiagnosticTestsStateChangeNotify", FactoryOf<DeviceDiagnosticTestsStateChangeNotify>());
    return table;
}
} // namespace

const NotifyFactoryTable& NotifyFactoryMap()
{
    static const NotifyFactoryTable table = BuildFactoryTable();
    return table;
}

NotifyList ReadNotifications(const JSON::Value& answer)
{
    NotifyList list;
    if (answer.GetType() != JSON::Value::kArray)
        return list;
    const NotifyFactoryTable& factories = NotifyFactoryMap();
    const std::size_t count = answer.GetArraySize();
    for (std::size_t i = 0; i < count; ++i)
    {
        const JSON::Value& element = answer.GetElement(i);
        // Throws for an element that is not an object: the whole answer fails.
        const JSON::Value* type = element.FindItem(L"Type");
        if (type == nullptr || type->GetType() != JSON::Value::kString)
            continue;
        const auto found = factories.find(type->GetString());
        if (found == factories.end() || !found->second)
            continue;
        std::unique_ptr<Notify> notify(found->second());
        if (!notify)
            continue;
        notify->FromJson(element);
        list.push_back(std::move(notify));
    }
    return list;
}
} // namespace RestApi

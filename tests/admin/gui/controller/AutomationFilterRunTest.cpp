// The user's automation device filter across the program's own main window,
// run by the GUI controller against the loopback test server, which holds no
// filter, a filter of two devices with GPIOs or one of every such device.
// After the login, F4 shows the Automation tab with the held devices ticked;
// a reload of all data (the server hands over a notification the client
// cannot read) empties the device list before it fills it again, and the
// tab ticks the held devices once more. Only then does the user tick or
// untick a device in the filter, and that choice is the one filter the
// server receives: the requests that write the filter run one after another,
// so one the program had started by itself would have come first.

#include "MainWindowRunFixture.h"
#include "brain/ControllerId.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

using AutomationFilterIds = std::vector<std::string>;

struct AutomationFilterCase
{
    const char* name;
    // The server's filter: the first `held` devices with GPIOs, or all of
    // them.
    std::size_t held;
    bool heldAll;
};

void PrintTo(const AutomationFilterCase& c, std::ostream* out)
{
    *out << c.name;
}

AutomationFilterIds AutomationFilterSorted(AutomationFilterIds ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

class AutomationFilterRunTest : public MainWindowRunFixture, public ::testing::WithParamInterface<AutomationFilterCase>
{
protected:
    // The ids of the devices the configuration gives GPIOs (outputs in the
    // device record, inputs in its state), in the configuration's order.
    static AutomationFilterIds GpioDevices(testserver::gen::Configuration& config)
    {
        AutomationFilterIds ids;
        const auto add = [&](const std::string& id) {
            if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        };
        if (const testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices))
            for (const json& device : devices->records)
                if (device.contains("GPO") && device["GPO"].is_array() && !device["GPO"].empty())
                    add(device.value("Id", ""));
        if (const testserver::gen::Collection* states = config.Find(testserver::gen::names::kDeviceStates))
            for (const json& state : states->records)
                if (state.contains("GPI") && state["GPI"].is_array())
                    add(state.value("DeviceId", ""));
        return ids;
    }

    // The filter the server holds for the user now.
    json StoredFilter()
    {
        const json config = m_server.Control({{"cmd", "configuration"}}).value("configuration", json());
        for (const json& collection : config.value("collections", json::array()))
            if (collection.value("name", "") == testserver::gen::names::kUserFilters)
                return collection.value("records", json()).value("AutomationDevicesFilter", json());
        return json();
    }

    // The device ids of every filter the server took, in order.
    std::vector<AutomationFilterIds> FiltersWritten()
    {
        std::vector<AutomationFilterIds> filters;
        for (const json& body : RestWrites({"PUT", "POST"}, "/api/ui_filters"))
        {
            AutomationFilterIds ids;
            for (const json& id : body.value("AutomationDevicesFilter", json::array()))
                ids.push_back(id.is_string() ? id.get<std::string>() : id.dump());
            filters.push_back(AutomationFilterSorted(std::move(ids)));
        }
        return filters;
    }

    // Whether the REST log shows the program asking for notifications again
    // after it asked for the user's filters: the load has ended.
    bool LoadEndedSinceTheLogWasCleared()
    {
        bool filters = false;
        for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
        {
            if (entry.value("source", "") != "rest" || entry.value("method", "") != "GET")
                continue;
            const std::string target = entry.value("target", "");
            if (target == "/api/ui_filters")
                filters = true;
            else if (filters && target == "/api/notify")
                return true;
        }
        return false;
    }

    static AutomationFilterIds Ticked(QQuickItem* filter)
    {
        AutomationFilterIds ids;
        for (const QString& id : filter->property("selectedValues").toStringList())
            ids.push_back(id.toStdString());
        return AutomationFilterSorted(std::move(ids));
    }

    // The number of devices the filter offers.
    static int Offered(QQuickItem* filter) { return static_cast<int>(filter->property("allItems").toList().size()); }

    // A click on the device's row of the filter's list, opened first.
    static void ClickDevice(QQuickWindow& window, QQuickItem* filter, const std::string& id)
    {
        auto* popup = qvariant_cast<QObject*>(filter->property("popup"));
        ASSERT_NE(popup, nullptr);
        if (!popup->property("opened").toBool())
            Click(window, filter);
        ASSERT_TRUE(PumpUntil([&] { return popup->property("opened").toBool(); })) << "the filter's list did not open";
        QQuickItem* list = qobject_cast<QQuickItem*>(
            MainWindowRunFind(popup, [](QObject* o) { return o->objectName() == QLatin1String("itemSelectList"); }));
        ASSERT_NE(list, nullptr);
        int row = -1;
        const QVariantList items = filter->property("allItems").toList();
        for (int i = 0; i < items.size(); ++i)
            if (items[i].toMap().value(QStringLiteral("id")).toString().toStdString() == id)
                row = i;
        ASSERT_GE(row, 0) << "the filter does not offer " << id;
        QQuickItem* delegate = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            Qml(window, list, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(row));
            delegate = qvariant_cast<QQuickItem*>(Qml(window, list, QStringLiteral("itemAtIndex(%1)").arg(row)));
            return delegate && delegate->isVisible() && delegate->height() > 0;
        })) << "the list shows no row of " << id;
        ASSERT_EQ(delegate->property("value").toString().toStdString(), id);
        Click(window, delegate);
    }
};

TEST_P(AutomationFilterRunTest, TheServersFilterIsTickedKeptOverAReloadAndOnlyTheUsersChoiceIsWritten)
{
    const AutomationFilterCase& c = GetParam();
    AutomationFilterIds gpio;
    AutomationFilterIds held;
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
        gpio = GpioDevices(config);
        if (gpio.size() < 3)
            return;
        held.assign(gpio.begin(), gpio.begin() + static_cast<std::ptrdiff_t>(c.heldAll ? gpio.size() : c.held));
        if (testserver::gen::Collection* filters = config.Find(testserver::gen::names::kUserFilters))
            filters->records["AutomationDevicesFilter"] = held;
    }));
    ASSERT_GE(gpio.size(), 3u) << "the configuration needs three devices with GPIOs";
    ASSERT_EQ(StoredFilter(), json(held));
    // The user's choice: the third device ticked, or unticked where every
    // device is.
    const std::string toggled = gpio[2];
    AutomationFilterIds chosen = held;
    if (c.heldAll)
        chosen.erase(std::find(chosen.begin(), chosen.end(), toggled));
    else
        chosen.push_back(toggled);
    chosen = AutomationFilterSorted(chosen);
    // The server's filter, ticked.
    const AutomationFilterIds ticked = AutomationFilterSorted(held);

    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        QTest::keyClick(&window, Qt::Key_F4);
        QQuickItem* filter = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            QQuickItem* tab = Named(window, "automationTabArea");
            filter = Named(window, "automationDeviceFilter");
            return tab && tab->isVisible() && filter && Offered(filter) == static_cast<int>(gpio.size()) &&
                   Ticked(filter) == ticked;
        })) << "the tab's filter does not tick the server's filter";

        // The whole configuration loaded again.
        m_server.Control({{"cmd", "clear_log"}});
        const json queued = m_server.Control(
            {{"cmd", "queue_notifications"},
             {"notifications", json::array({{{"Type", "DeviceChangeNotify"}, {"Info", 5}}})}});
        ASSERT_TRUE(queued.value("ok", false)) << queued.dump();
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return LoadEndedSinceTheLogWasCleared() && Offered(filter) == static_cast<int>(gpio.size()) &&
                   Ticked(filter) == ticked;
        })) << "after the reload the filter ticks " << json(Ticked(filter)).dump() << " of " << Offered(filter)
            << " devices";

        ASSERT_NO_FATAL_FAILURE(ClickDevice(window, filter, toggled));
        std::vector<AutomationFilterIds> written;
        ASSERT_TRUE(PumpUntil([&] { return !(written = FiltersWritten()).empty(); }))
            << "the user's choice did not reach the server";
        EXPECT_EQ(written, std::vector<AutomationFilterIds>{chosen})
            << "the server took other filters than the user's choice";
        EXPECT_EQ(Ticked(filter), chosen);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(HeldFilters, AutomationFilterRunTest,
                         ::testing::Values(AutomationFilterCase{"NoFilter", 0, false},
                                           AutomationFilterCase{"TwoDevices", 2, false},
                                           AutomationFilterCase{"EveryDevice", 0, true}),
                         [](const ::testing::TestParamInfo<AutomationFilterCase>& info) { return info.param.name; });
} // namespace
} // namespace OrvAdmin::testdouble

#pragma once
// What the run tests of the emulated front panels share: the program started
// on a generated configuration that holds every device type, its saved
// profile holding the panel of the first device of each model asked for, in
// that order; the panels and their parts found in the main window; the
// server's "screen" message that lights a corner of a screen; and what the
// server took from the panels: their "btn" messages and the monitoring
// requests.

#include "MainWindowRunFixture.h"

#include <QtCore/QUrl>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <cstddef>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
class PanelRunFixture : public MainWindowRunFixture
{
protected:
    // Starts the program; `types` are device types ("VX604"), one panel each.
    void StartWithPanelsOf(const std::vector<std::string>& types)
    {
        testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
        options.devices = testserver::gen::kDeviceTypeCount;
        ASSERT_TRUE(StartAs(
            Chief(), kChiefPassword,
            [&](testserver::gen::Configuration& config)
            {
                const testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
                ASSERT_NE(devices, nullptr);
                for (const std::string& type : types)
                {
                    const std::size_t before = m_deviceIds.size();
                    for (const nlohmann::json& device : devices->records)
                        if (device.value("Type", "") == type)
                        {
                            m_deviceIds.push_back(device.value("Id", ""));
                            break;
                        }
                    ASSERT_EQ(m_deviceIds.size(), before + 1) << "the generated configuration holds no " << type;
                }
            },
            false, options));
    }

    void SetUp() override
    {
        MainWindowRunFixture::SetUp();
        profileEdit = [this](ServerConnection& profile)
        {
            for (const std::string& id : m_deviceIds)
                profile.RemoteVx6xxPanels.push_back({Utf8ToWide(id), false});
        };
    }

    // The panel of type `component` in the row of `deviceId`; null while it
    // is not made.
    static QQuickItem* PanelOf(QQuickWindow& window, const char* component, const std::string& deviceId)
    {
        QQuickItem* row = Named(window, ("remotePanel:" + deviceId).c_str());
        return row ? qobject_cast<QQuickItem*>(
                         MainWindowRunFind(row, [&](QObject* o) { return MainWindowRunIsOfType(o, component); }))
                   : nullptr;
    }

    // Brings the `index`-th panel row to the top of the panels list.
    static void ShowPanelRow(QQuickWindow& window, int index)
    {
        QObject* list =
            MainWindowRunFind(&window, [](QObject* o) { return MainWindowRunIsOfType(o, "RemoteVx6xxPanelsView"); });
        ASSERT_NE(list, nullptr);
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index),
                                  Q_ARG(int, 1 /* ListView.Beginning */));
    }

    // The server's message that lights the top left 8 x 8 pixels of a
    // device's screen.
    static nlohmann::json CornerRegion(const std::string& deviceId, int screen)
    {
        return {{"cmd", "tcp.send"},
                {"message",
                 {{"msg", "screen"},
                  {"screen_id", screen},
                  {"x", 0},
                  {"y", 0},
                  {"width", 8},
                  {"height", 8},
                  {"device_id", deviceId}}},
                {"attachment_hex", "ffffffffffffffff"}};
    }

    // The "btn" messages of a device that the server took since its log was
    // last cleared, as "id direction action" each, in order.
    std::vector<std::string> ButtonsTaken(const std::string& deviceId)
    {
        std::vector<std::string> taken;
        for (const nlohmann::json& entry : m_server.Control({{"cmd", "log"}}).value("entries", nlohmann::json::array()))
        {
            if (entry.value("msg", "") != "btn")
                continue;
            const nlohmann::json& message = entry["message"];
            if (message.value("device_id", "") != deviceId)
                continue;
            taken.push_back(std::to_string(message.value("btn_id", -1)) + " " +
                            std::to_string(message.value("direction_id", -1)) + " " +
                            std::to_string(message.value("action", -1)));
        }
        return taken;
    }

    void ClearServerLog() { (void)m_server.Control({{"cmd", "log"}, {"clear", true}}); }

    // A device's monitoring requests of that state ("Monitored",
    // "NotMonitored") that the server took. The id goes percent-encoded into
    // the request's path (generated ids hold characters such as '?').
    std::size_t MonitoringWrites(const std::string& deviceId, const char* state)
    {
        const std::string encoded = QUrl::toPercentEncoding(QString::fromStdString(deviceId)).toStdString();
        std::size_t count = 0;
        for (const nlohmann::json& body : RestWrites({"PUT"}, "/api/device_monitored/" + encoded + "/"))
            count += body.is_object() && body.value("MonitoredState", "") == state;
        return count;
    }

    // A left press and release at `at` (the item's own coordinates) of
    // `item`, the pointer moved there first as a person's is.
    static void PressAndRelease(QQuickWindow& window, QQuickItem* item, QPointF at)
    {
        const QPoint point = item->mapToScene(at).toPoint();
        QTest::mouseMove(&window, point);
        QTest::mousePress(&window, Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
        QTest::mouseRelease(&window, Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    }

    // The devices of the panels, in the order of the types asked for.
    std::vector<std::string> m_deviceIds;
};
} // namespace OrvAdmin::testdouble

// The multiple-device panel in the GUI controller's run against the
// loopback test server: after a login has loaded a generated configuration,
// a probe main view places an object selection and the panel over the
// loaded device objects. Three VX-612 panels selected show the "VX-612-like"
// group with their common menu display time; a new value typed and applied
// reaches the server as one change per device, and once the server's
// notifications are back the panel shows the value, no longer modified.

#include "OperatorRunFixture.h"

#include "brain/ControllerId.h"
#include "brain/ProgramRestClient.h"
#include "datamanager/IntercomDataManager.h"
#include "entries/DeviceEntry.h"
#include "entryobjects/DeviceObject.h"
#include "rest_api/LoginParams.h"
#include "rest_client/IRestClient.h"
#include "rest_client/ServerPoller.h"

#include "support/LoopbackSetup.h"
#include "support/TempAppSettings.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The probe's window stands in for the main window (`appWindow`) the
// selection and the panel ask.
const char* const kMultiDeviceWindow = R"(
import QtQuick
import admin.gui

Window {
    id: appWindow
    objectName: "probeWindow"
    width: 640
    height: 1400
    visible: true
    property alias selection: probe_selection
    readonly property QtObject generalSettings: QtObject {
        property bool autoApplyChanges: false
    }
    function canDisconnectObject(object) { return false }
    function selectDevices(pointers) {
        probe_selection.selectedObjects = pointers.map(pointer => _icom_data_manager.getObject(pointer))
    }
    ObjectSelection {
        id: probe_selection
    }
    MultiDevicePropertiesArea {
        objectName: "multiDeviceArea"
        width: 600
        aggrObject: probe_selection.multiDeviceObject
    }
}
)";

class MultiDevicePanelRunTest : public OperatorRunFixture
{
protected:
    void SetUp() override
    {
        // Enough devices that the generated configuration holds several
        // VX-612 panels.
        ASSERT_NO_FATAL_FAILURE(
            StartOperatorRun({{"devices", 60}, {"abonents", 200}, {"slots", 200}, {"connections", 20}, {"seed", 7}},
                             kMultiDeviceWindow));
    }

    // The device changes the server received since the last call: the ids
    // of the devices they name.
    std::vector<std::string> TakeDeviceChanges()
    {
        std::vector<std::string> ids;
        for (const json& request : m_server.TakeRequests())
        {
            const std::string method = request.value("method", "");
            if (method == "GET" || request.value("target", "").find("evice") == std::string::npos)
                continue;
            const json body = json::parse(request.value("body", "{}"), nullptr, false);
            if (body.is_object() && body.contains("Id") && body["Id"].is_string())
                ids.push_back(body["Id"].get<std::string>());
        }
        return ids;
    }

    guitest::TempAppSettings m_settings;
};

TEST_F(MultiDevicePanelRunTest, AnEditOfThreePanelsReachesTheServerAndComesBackUnmodified)
{
    ASSERT_NO_FATAL_FAILURE(LogInAndLoad());
    Ui::IntercomDataManager& manager = *controller->DataManager();
    QVariantList pointers;
    std::vector<Ui::DeviceEntry*> panels;
    for (Ui::DeviceEntry* device : manager.GetDevices())
        if (device->data.deviceType == OrvanelCommon::Ui::DeviceType::VX612 && panels.size() < 3)
            panels.push_back(device);
    ASSERT_EQ(panels.size(), 3u) << "the generated configuration has fewer than three VX-612 panels";
    std::vector<std::string> ids;
    for (Ui::DeviceEntry* device : panels)
    {
        pointers.push_back(manager.getDeviceEntryPtrById(device->data.deviceId));
        ids.push_back(device->data.deviceId.toStdString());
    }
    // A value none of them holds.
    const QString typed = QStringLiteral("2345");

    const int result = RunAndInspect([&](QQuickWindow& window) {
        QObject* selection = window.property("selection").value<QObject*>();
        ASSERT_NE(selection, nullptr);
        QMetaObject::invokeMethod(&window, "selectDevices", Q_ARG(QVariant, QVariant(pointers)));
        QQuickItem* area = FindNamed(window.contentItem(), QStringLiteral("multiDeviceArea"));
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return area->property("specificTitle").toString() == QStringLiteral("VX-612-like"); },
                              kWait))
            << area->property("specificTitle").toString().toStdString();
        QQuickItem* group = FindNamed(window.contentItem(), QStringLiteral("specificGroup"));
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->isVisible());
        group->setProperty("expanded", true);
        QQuickItem* field = FindNamed(window.contentItem(), QStringLiteral("channelMenuInactivityTime"));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return field->isVisible() && window.isExposed(); }, kWait));
        QObject* aggregate = selection->property("multiDeviceObject").value<QObject*>();
        ASSERT_NE(aggregate, nullptr);
        const QString before = aggregate->property("channelMenuInactivityTimeSec").toString();
        ASSERT_NE(before, typed);
        (void)m_server.TakeRequests();

        field->forceActiveFocus();
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        for (const QChar character : typed)
            QTest::keyClick(&window, character.toLatin1());
        QTest::keyClick(&window, Qt::Key_Return);
        ASSERT_TRUE(aggregate->property("modified").toBool());
        QMetaObject::invokeMethod(aggregate, "apply");

        std::vector<std::string> changed;
        ASSERT_TRUE(PumpUntil(
            [&] {
                for (const std::string& id : TakeDeviceChanges())
                    changed.push_back(id);
                return changed.size() >= ids.size();
            },
            kWait))
            << "device changes received: " << changed.size();
        std::sort(changed.begin(), changed.end());
        std::vector<std::string> expected = ids;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(changed, expected);

        // Until the server confirms it, each device holds the value as its
        // own edit, sent but not yet stored.
        const auto storedMs = [](const Ui::DeviceEntry& device) -> std::optional<std::uint64_t> {
            const auto* block = Ui::DeviceObject::BlockIn<const Ui::Vx612Data>(device.data.specific);
            if (block == nullptr)
                return std::nullopt;
            return block->channelMenuInactivityTimeMs;
        };
        const std::uint64_t typedMs = typed.toULongLong() * 1000;
        for (Ui::DeviceEntry* device : panels)
        {
            ASSERT_NE(device->object, nullptr);
            EXPECT_EQ(device->object->property("channelMenuInactivityTimeSec").toString(), typed);
            EXPECT_NE(storedMs(*device), typedMs);
            EXPECT_TRUE(device->object->property("modified").toBool());
        }

        // The server stored each change and queued its device change
        // notification in the step that logged the request. It announces
        // them over its JSON-over-TCP channel, which this run has not
        // opened: the test brings the announcement.
        brain->PostEvent(kNotificationsReadyEventId);
        ASSERT_TRUE(PumpUntil(
            [&] {
                return std::all_of(panels.begin(), panels.end(),
                                   [&](const Ui::DeviceEntry* device) { return storedMs(*device) == typedMs; });
            },
            kWait))
            << "the devices did not take the server's notifications";

        // The stored value is the edit: nothing is left modified, and the
        // panel shows the value as the devices' common one.
        for (Ui::DeviceEntry* device : panels)
        {
            EXPECT_EQ(device->object->property("channelMenuInactivityTimeSec").toString(), typed);
            EXPECT_TRUE(PumpUntil([&] { return !device->object->property("modified").toBool(); }, kWait))
                << device->data.deviceId.toStdString();
        }
        EXPECT_TRUE(PumpUntil([&] { return !aggregate->property("modified").toBool(); }, kWait));
        EXPECT_EQ(aggregate->property("channelMenuInactivityTimeSec").toString(), typed);
        EXPECT_FALSE(aggregate->property("channelMenuInactivityTimeSecDifferent").toBool());
        EXPECT_EQ(field->property("text").toString(), typed);
    });
    EXPECT_EQ(result, 0);
}
} // namespace
} // namespace OrvAdmin::testdouble

// The multiple-device panel in the GUI controller's run against the
// loopback test server: after a login has loaded a generated configuration,
// a probe main view places an object selection and the panel over the
// loaded device objects. Three VX-612 panels selected show the "VX-612-like"
// group with their common menu display time; a new value typed and applied
// reaches the server as one change per device, and once the server's
// notifications are back the panel shows the value, no longer modified.

#include "GuiRunProbeFixture.h"

#include "QmlWarningRecorder.h"

#include "brain/ProgramRestClient.h"
#include "datamanager/IntercomDataManager.h"
#include "entries/DeviceEntry.h"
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
#include <filesystem>
#include <fstream>
#include <functional>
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

QQuickItem* MultiDeviceRunFind(QQuickItem* under, const QString& name)
{
    for (QQuickItem* child : under->childItems())
    {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = MultiDeviceRunFind(child, name))
            return found;
    }
    return nullptr;
}

class MultiDevicePanelRunTest : public GuiRunProbeFixture
{
protected:
    static constexpr std::chrono::seconds kWait{90};

    void SetUp() override
    {
        recording.receivers.dataManager = nullptr;
        recording.receivers.gpio = nullptr;
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_server.Control({{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", "op1"}, {"Password", "pw1"}}})}});
        // Enough devices that the generated configuration holds several
        // VX-612 panels.
        m_server.Control({{"cmd", "load"}, {"devices", 60}, {"abonents", 200}, {"slots", 200}, {"connections", 20},
                          {"seed", 7}});
        auto profile = std::make_shared<ServerConnectionValue>();
        profile->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"Title of C1", L"");
        StartBrain({{L"C1", profile}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                   MakeRestClientFactory(guitest::LoopbackPollerOptions(m_server)));
        ASSERT_NE(controller->DataManager(), nullptr);
        WriteProbe(kMultiDeviceWindow);
    }
    // The brain ends before the server goes.
    void TearDown() override { EndBrain(); }

    void LogInAndLoad() { GuiRunProbeFixture::LogInAndLoad(L"op1", L"pw1", kWait); }

    using GuiRunProbeFixture::RunAndInspect;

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
    qttest::QmlWarningRecorder m_warnings;
    resttest::LoopbackServer m_server;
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
        QQuickItem* area = MultiDeviceRunFind(window.contentItem(), QStringLiteral("multiDeviceArea"));
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return area->property("specificTitle").toString() == QStringLiteral("VX-612-like"); },
                              kWait))
            << area->property("specificTitle").toString().toStdString();
        QQuickItem* group = MultiDeviceRunFind(window.contentItem(), QStringLiteral("specificGroup"));
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->isVisible());
        group->setProperty("expanded", true);
        QQuickItem* field = MultiDeviceRunFind(window.contentItem(), QStringLiteral("channelMenuInactivityTime"));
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

        // The devices hold the value as their edit, sent; the panel shows
        // it as the common value.
        for (Ui::DeviceEntry* device : panels)
        {
            ASSERT_NE(device->object, nullptr);
            EXPECT_EQ(device->object->property("channelMenuInactivityTimeSec").toString(), typed);
        }
        EXPECT_EQ(field->property("text").toString(), typed);
        EXPECT_FALSE(aggregate->property("channelMenuInactivityTimeSecDifferent").toBool());
    });
    EXPECT_EQ(result, 0);
}
} // namespace
} // namespace OrvAdmin::testdouble

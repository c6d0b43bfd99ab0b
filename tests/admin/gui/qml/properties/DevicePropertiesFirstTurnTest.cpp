// The device and abonent properties panels hosted as the compact area's
// pages host them (in a scroll flickable in a column layout) and given what
// they show in the turn they are made in: bound at creation, or set in the
// same turn right after it. The device panel gets one device of each type of
// a generated configuration (with its one abonent where it always has
// exactly one), the abonent panel the first abonent of each type's device;
// each is rendered a few frames, switched to the next one in the same turn,
// and emptied and given its first object again in one turn. Such a first
// turn once left a freed Repeater delegate in a grid layout, which a layout
// pass of the same polish read and crashed on; every case must render, show
// its object's facts and warn of nothing.

#include "AbonentPanelFixture.h"
#include "support/TempAppSettings.h"

#include "rest_api/CustomAttribute.h"
#include "uirecords/DeviceData.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace abonentpaneltest;
using OrvAdmin::Ui::DeviceData;

// `%1`: the panel's type; `%2`: its bindings of `device` and `abonent`;
// `%3`: what the host does once it is complete; `%4`: the first object's id.
const char* const kPageHost = R"(
import QtQuick
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: host
    width: 560
    height: 900

    // The device panel shows a device (with its one abonent), the abonent
    // panel an abonent alone.
    readonly property bool devicePanel: "%1" === "DevicePropertiesArea"
    readonly property string firstId: "%4"
    property alias area: area

    function deviceOf(id: string): var {
        return !host.devicePanel || id === ""
                ? null : _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id))
    }
    function abonentOf(id: string): var {
        if (id === "")
            return null
        if (!host.devicePanel)
            return _icom_data_manager.getObject(_icom_data_manager.getAbonentEntryPtrById(id))
        const device = host.deviceOf(id)
        return device && device.alwaysOneAbonent === true ? device.getAbonentObject() : null
    }
    // Shows the object of `id` in this turn.
    function give(id: string) {
        area.device = host.deviceOf(id)
        area.abonent = host.abonentOf(id)
    }

    Component.onCompleted: { %3 }

    CommonScrollFlickable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 500
        Layout.maximumWidth: 500

        %1 {
            id: area
            objectName: "area"
            %2
        }
    }
}
)";

// How the panel gets its first object.
enum class FirstTurn
{
    BoundAtCreation,
    SetAfterCreation,
};

struct PanelCase
{
    const char* what;
    const char* panel;
    bool devicePanel;
    FirstTurn firstTurn;
};

class DevicePropertiesFirstTurnTest : public AbonentPanelFixture
{
protected:
    DevicePropertiesFirstTurnTest()
    {
        // The custom attributes first, as a load hands them over: the
        // objects' attribute rows follow them.
        manager->LoadCustomAttributes(std::make_shared<const std::vector<OrvanelCommon::CustomAttribute>>(
            datamanagertest::GeneratedRecords().customAttributes));
        LoadGenerated();
        client.Clear();
        // The first device of each type in the list, and its first abonent.
        std::map<int, const RestApi::Device*> byType;
        for (const RestApi::Device* record : datamanagertest::KnownGeneratedDevices())
            byType.try_emplace(static_cast<int>(DeviceData(*record).deviceType), record);
        for (const auto& [type, record] : byType)
        {
            devices.push_back(DeviceData(*record).deviceId);
            if (!record->abonents.empty())
                abonents.push_back(QString::fromStdWString(record->abonents.front().id));
        }
    }

    // Makes the page with the object of `id` given in its first turn.
    void MakePage(const PanelCase& c, const QString& id)
    {
        const bool bound = c.firstTurn == FirstTurn::BoundAtCreation;
        const QString bindings = bound ? QStringLiteral("device: host.deviceOf(host.firstId); "
                                                        "abonent: host.abonentOf(host.firstId)")
                                       : QString();
        const QString completion = bound ? QString() : QStringLiteral("host.give(host.firstId)");
        ASSERT_NE(Show(QString::fromUtf8(kPageHost)
                           .arg(QLatin1String(c.panel), bindings, completion, JsText(id))),
                  nullptr);
    }
    // `text` for the inside of a double-quoted QML string.
    static QString JsText(QString text)
    {
        return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    }
    void Give(const QString& id) { Run(QStringLiteral("host.give(\"%1\")").arg(JsText(id))); }

    // A few frames painted, with whatever layout passes they bring.
    void Render()
    {
        for (int frame = 0; frame < 3; ++frame)
        {
            EXPECT_FALSE(harness->Grab().isNull());
            harness->Settle();
        }
    }
    // That the panel shows the object of `id`: the device's build version
    // among its facts, or the abonent's id in the abonent group; and the
    // device's one abonent beside it where it has one.
    void ExpectShows(const PanelCase& c, const QString& id)
    {
        if (c.devicePanel)
        {
            EXPECT_EQ(Eval(QStringLiteral("area.device ? area.device.deviceId : ''")).toString(), id);
            QQuickItem* version = Find("buildVersion");
            ASSERT_NE(version, nullptr);
            EXPECT_EQ(version->property("text").toString(),
                      Eval(QStringLiteral("String(area.device.buildVersion)")).toString());
            const bool withAbonent = Flag(QStringLiteral("area.device.alwaysOneAbonent === true "
                                                         "&& !!area.device.getAbonentObject()"));
            EXPECT_EQ(Shown("abonentGroup"), withAbonent);
            withAbonents += withAbonent ? 1 : 0;
        }
        else
        {
            EXPECT_EQ(Eval(QStringLiteral("area.abonent ? area.abonent.abonentId : ''")).toString(), id);
            EXPECT_TRUE(Shown("abonentGroup"));
            EXPECT_FALSE(Shown("deviceGroup"));
        }
        EXPECT_EQ(harness->Warnings(), QStringList());
    }

    guitest::TempAppSettings settings;
    std::vector<QString> devices;
    std::vector<QString> abonents;
    // The device panel's checks that showed a device with its one abonent.
    int withAbonents = 0;
};

TEST_F(DevicePropertiesFirstTurnTest, APanelGivenItsObjectInItsFirstTurnRendersAndSwitchesObjects)
{
    const PanelCase cases[] = {
        {"the device panel bound at creation", "DevicePropertiesArea", true, FirstTurn::BoundAtCreation},
        {"the device panel set after creation", "DevicePropertiesArea", true, FirstTurn::SetAfterCreation},
        {"the abonent panel bound at creation", "AbonentPropertiesArea", false, FirstTurn::BoundAtCreation},
        {"the abonent panel set after creation", "AbonentPropertiesArea", false, FirstTurn::SetAfterCreation},
    };
    ASSERT_GE(devices.size(), 3U) << "the generated configuration has few device types";
    ASSERT_GE(abonents.size(), 3U) << "the generated configuration has few abonents";
    for (const PanelCase& c : cases)
    {
        const std::vector<QString>& ids = c.devicePanel ? devices : abonents;
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            const QString& first = ids[i];
            const QString& next = ids[(i + 1) % ids.size()];
            SCOPED_TRACE(std::string(c.what) + ": " + first.toStdString() + ", then " + next.toStdString());
            ASSERT_NO_FATAL_FAILURE(MakePage(c, first));
            Render();
            ExpectShows(c, first);
            Give(next);
            Render();
            ExpectShows(c, next);
            // Nothing, then the first object again, in one turn.
            Run(QStringLiteral("host.give(''); host.give(host.firstId)"));
            Render();
            ExpectShows(c, first);
        }
    }
    EXPECT_GT(withAbonents, 0) << "no device with its one abonent was shown";
}
} // namespace

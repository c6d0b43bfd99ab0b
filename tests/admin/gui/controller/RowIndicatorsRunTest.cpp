// The row indicators in the GUI controller's run against the loopback test
// server: after a login has loaded a generated configuration, a probe main
// view lays a row of cells over the published device tree
// (`_dev_abo_slot_tree_model`): the RTP lamps and the status column of each
// top-level row. What is painted is read back from the window: the lamps in
// their states' colours where the device reports its streams, and the
// 210-pixel status column drawn exactly in the slots whose role values show
// an icon (pixels sampled around the slot centres, no picture compared).

#include "GuiRunProbeFixture.h"

#include "QmlWarningRecorder.h"

#include "brain/ProgramRestClient.h"
#include "datamanager/IntercomDataManager.h"
#include "rest_api/LoginParams.h"
#include "rest_client/IRestClient.h"
#include "rest_client/ServerPoller.h"

#include "support/LoopbackSetup.h"

#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The probe's window: one row per top-level row of the device tree, its
// RTP lamps and its status column (ten slots of a 21-pixel row height).
const char* const kRowIndicatorsWindow = R"(
import QtQuick
import admin.gui

Window {
    id: probe
    objectName: "probeWindow"
    width: 400
    height: 900
    visible: true
    color: "#ffffff"
    readonly property int rowHeight: 21
    property alias rows: rows

    Column {
        Repeater {
            id: rows
            model: _dev_abo_slot_tree_model
            delegate: Row {
                id: cell
                required property var model
                required property int index
                objectName: "probeRow" + cell.index
                height: probe.rowHeight
                Item {
                    width: 50
                    height: probe.rowHeight
                    Common.RtpStateRow {
                        objectName: "rtpRow"
                        anchors.verticalCenter: parent.verticalCenter
                        labelParent: probe.contentItem
                        tv_model: cell.model
                    }
                }
                Item {
                    objectName: "statusColumn"
                    width: probe.rowHeight * 10
                    height: probe.rowHeight
                    Common.StatusRow {
                        objectName: "statusRow"
                        isWhite: false
                        row: cell.index
                        column: 1
                        rowHeight: probe.rowHeight
                        workError: cell.model.workError === true
                        workErrorDesc: cell.model.workErrorDesc
                        pflType: cell.model.pflType || 0
                        testMode: cell.model.testMode || 0
                        controlled: cell.model.controlled === true
                        specificIcon: cell.model.specificIcon || 0
                        specificIconDectConnectedDeviceId: cell.model.specificIconDectConnectedDeviceId || ""
                        remoteControlled: cell.model.deviceVx6xxRemoteControlled === true
                        volumeOffState: cell.model.volumeOffStateIcon || 0
                        useHeadset: cell.model.deviceVx612UseHeadset === true
                        inAutomation: cell.model.icomSelfUsedInAutomation === true
                        icomSelfUsedInAutomationSmNames: cell.model.icomSelfUsedInAutomationSmNames || ""
                    }
                }
            }
        }
    }
}
)";

// Depth-first search through the visual children, which is where a Repeater's delegates are found.
// The starting item itself is not compared and must not be null; the result is the first match, or
// null when there is none.
QQuickItem* RowIndicatorsFind(QQuickItem* under, const QString& name)
{
    for (QQuickItem* child : under->childItems())
    {
        // A child is compared before its own children, so of two nested items with the same name
        // the outer one is returned.
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = RowIndicatorsFind(child, name))
            return found;
    }
    return nullptr;
}

class RowIndicatorsRunTest : public GuiRunProbeFixture
{
protected:
    static constexpr std::chrono::seconds kWait{90};

    // The server has to be running and the probe view written before a test starts the run. The
    // macro is needed because a fatal failure inside a helper only leaves that helper; without it
    // the set-up would carry on.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartOnGeneratedServer(m_server));
        WriteProbe(kRowIndicatorsWindow);
    }
    // The brain ends before the server goes.
    void TearDown() override { EndBrain(); }

    // Hides the fixture's function of the same name, so the call has to name the base class.
    void LogInAndLoad() { GuiRunProbeFixture::LogInAndLoad(L"op1", L"pw1", kWait); }

    using GuiRunProbeFixture::RunAndInspect;

    qttest::QmlWarningRecorder m_warnings;
    // As a member of the derived class it is destroyed before the members of the base fixture,
    // which is why the brain is ended explicitly in TearDown and not left to the destructors.
    resttest::LoopbackServer m_server;
};

// The light scheme's lamp colour of a stream state.
QString RowIndicatorsLamp(int state)
{
    // The texts are compared with QColor::name(), which gives lower-case "#rrggbb", so they must
    // be kept in that form.
    switch (state)
    {
    case -1:
        return QStringLiteral("#b6b6b6");
    case 0:
        return QStringLiteral("#ff5d5d");
    case 1:
        return QStringLiteral("#3ab500");
    case 2:
        return QStringLiteral("#f4dc00");
    // A null string matches no colour name, so a state outside -1 to 2 fails the comparison at a
    // lamp that is shown.
    default:
        return QString();
    }
}

TEST_F(RowIndicatorsRunTest, DeviceRowsShowTheirLampsAndTheirStatusColumnOverTheServersConfiguration)
{
    ASSERT_NO_FATAL_FAILURE(LogInAndLoad());
    Ui::DevAboSlotTreeModel& tree = controller->DataManager()->DevAboSlotTree();
    ASSERT_GT(tree.rowCount(), 0);
    const QHash<int, QByteArray> names = tree.roleNames();
    // Reverse lookup from role name to role number, with -1 for a name the model does not have.
    const auto role = [&](const char* name) { return names.key(QByteArray(name), -1); };
    // Checked up front because an unknown role would yield an invalid QVariant, which converts to
    // 0 or false and could pass for "no icon".
    for (const char* name : {"type", "deviceHasRtpStreamInfo", "deviceClientRtpStreamState",
                             "deviceServerRtpStreamState", "workError", "pflType", "testMode", "controlled",
                             "specificIcon", "deviceAlwaysOneAbonent", "deviceVx6xxRemoteControlled", "volumeOffStateIcon",
                             "deviceVx612UseHeadset", "icomSelfUsedInAutomation"})
        ASSERT_NE(role(name), -1) << name;

    int lampsSeen = 0;
    int devicesSeen = 0;
    // Assertions in this lambda return only from the lambda, not from the test. The counters live
    // outside it so that they can be checked after the run.
    const int result = RunAndInspect([&](QQuickWindow& window) {
        QObject* rows = window.property("rows").value<QObject*>();
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->property("count").toInt(), tree.rowCount());
        // The picture is grabbed only once the window is exposed, so that there is a rendered
        // scene to read. One grab then serves all rows.
        ASSERT_TRUE(PumpUntil([&] { return window.isExposed(); }, kWait));
        const QImage image = window.grabWindow();
        ASSERT_FALSE(image.isNull());
        const qreal ratio = image.devicePixelRatio();
        // Scene coordinates are scaled to image pixels: at a ratio of 2, scene point (10, 10) is
        // read at pixel (20, 20).
        const auto pixel = [&](QPointF scene) { return image.pixelColor((scene * ratio).toPoint()); };
        const QColor background(QStringLiteral("#ffffff"));
        for (int r = 0; r < tree.rowCount(); ++r)
        {
            SCOPED_TRACE("row " + std::to_string(r));
            const QModelIndex index = tree.index(r, 0);
            // The expectations come from the same model the view shows, since the configuration is
            // generated and its values are not known beforehand.
            const auto value = [&](const char* name) { return tree.data(index, role(name)); };
            QQuickItem* rowItem = RowIndicatorsFind(window.contentItem(), QStringLiteral("probeRow%1").arg(r));
            ASSERT_NE(rowItem, nullptr);
            // A device, or the abonent that stands for a one-abonent device.
            const int type = value("type").toInt();
            const bool deviceRow = type == 0 || (type == 1 && value("deviceAlwaysOneAbonent").toBool());
            EXPECT_TRUE(type == 0 || type == 1) << type;
            devicesSeen += type == 0 ? 1 : 0;

            // The lamps the device reports, in their states' colours.
            const int info = value("deviceHasRtpStreamInfo").toInt();
            QQuickItem* rtp = RowIndicatorsFind(rowItem, QStringLiteral("rtpRow"));
            ASSERT_NE(rtp, nullptr);
            EXPECT_EQ(rtp->isVisible(), deviceRow && info != 3);
            // Value 0 shows both lamps, 1 the client's alone, 2 the server's alone and 3 neither.
            // Rows that do not stand for a device show none, whatever the value.
            const struct
            {
                const char* bulb;
                bool shown;
                const char* state;
            } bulbs[] = {{"clientBulb", deviceRow && (info == 0 || info == 1), "deviceClientRtpStreamState"},
                         {"serverBulb", deviceRow && (info == 0 || info == 2), "deviceServerRtpStreamState"}};
            for (const auto& b : bulbs)
            {
                SCOPED_TRACE(b.bulb);
                QQuickItem* bulb = RowIndicatorsFind(rtp, QString::fromLatin1(b.bulb));
                ASSERT_NE(bulb, nullptr);
                EXPECT_EQ(bulb->isVisible(), b.shown);
                // The point is given in the bulb's own coordinates. It is read for hidden bulbs as
                // well, where the background has to show through.
                const QColor centre = pixel(bulb->mapToScene(QPointF(8, 8)));
                if (b.shown)
                {
                    EXPECT_EQ(centre.name(), RowIndicatorsLamp(value(b.state).toInt()));
                    ++lampsSeen;
                }
                else
                {
                    EXPECT_EQ(centre.name(), background.name());
                }
            }

            // The status column: 210 pixels; a slot is painted exactly when
            // its role value shows an icon.
            QQuickItem* column = RowIndicatorsFind(rowItem, QStringLiteral("statusColumn"));
            ASSERT_NE(column, nullptr);
            EXPECT_EQ(column->width(), 210);
            const int pfl = value("pflType").toInt();
            const int test = value("testMode").toInt();
            const int specific = value("specificIcon").toInt();
            const int volume = value("volumeOffStateIcon").toInt();
            // The position in the array is the slot number from the left. One value can fill two
            // slots: test mode 3 or 6 shows an icon in slots 2 and 3, while 1 or 5 fills only slot
            // 2 and 4 only slot 3.
            const bool iconIn[10] = {
                value("workError").toBool(),
                pfl == 1 || pfl == 2 || pfl == 4 || pfl == 7 || pfl == 8,
                test == 1 || test == 3 || test == 5 || test == 6,
                test == 2 || test == 3 || test == 4 || test == 6,
                value("controlled").toBool(),
                specific >= 1 && specific <= 7,
                value("deviceVx6xxRemoteControlled").toBool(),
                volume >= 1 && volume <= 3,
                value("deviceVx612UseHeadset").toBool(),
                value("icomSelfUsedInAutomation").toBool(),
            };
            for (int slot = 0; slot < 10; ++slot)
            {
                SCOPED_TRACE("slot " + std::to_string(slot));
                bool painted = false;
                // Slot centres are 20 pixels apart and the samples reach 6 to each side. Slot 3 is
                // read from x 64 to 76 and slot 4 from 84, so neither counts the other's samples.
                // One pixel that differs from the background is enough, and both loops then stop.
                for (int dy = -6; dy <= 6 && !painted; ++dy)
                    for (int dx = -6; dx <= 6 && !painted; ++dx)
                        painted = pixel(column->mapToScene(QPointF(20 * slot + 10 + dx, 10 + dy))) != background;
                // Equality checks both directions: a missing icon fails, and so does paint in a
                // slot that should be empty.
                EXPECT_EQ(painted, iconIn[slot]);
            }
        }
    });
    EXPECT_EQ(result, 0);
    // Without these counts the test could pass on a configuration with no device, or with no lamp
    // shown, having compared no lamp colour at all.
    EXPECT_GT(devicesSeen, 0);
    EXPECT_GT(lampsSeen, 0) << "no device reported a stream";
}
} // namespace
} // namespace OrvAdmin::testdouble

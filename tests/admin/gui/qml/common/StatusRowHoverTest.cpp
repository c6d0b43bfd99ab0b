// The status row's hover texts in the label a view shares between its
// cells: the state machines of slot 9 and the DECT handset's device of
// slot 5 (over the real data manager with a generated configuration), the
// label's place one row above the pointer, the hand-off between two rows in
// either order of the leave and the enter, a device removed while its label
// is shown, and a view that gives no label.

#include "../../datamanager/DataManagerFixture.h"
#include "../../support/QmlViewHarness.h"

#include "qtsupport/QtText.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WaitFor.h"

namespace statusrowhovertest
{
using namespace datamanagertest;

class StatusRowHoverTest : public DataManagerFixture
{
protected:
    StatusRowHoverTest()
    {
        // The generated devices; the second loses its title.
        std::vector<RestApi::Device> devices = GeneratedRecords().devices;
        std::vector<RestApi::Device*> known;
        for (RestApi::Device& device : devices)
            if (DeviceData(device).deviceType != OrvanelCommon::Ui::DeviceType::None && device.title &&
                !device.title->empty())
                known.push_back(&device);
        EXPECT_GE(known.size(), 2u);
        if (known.size() >= 2)
        {
            titledId = QtCommon::ToQString(known[0]->id);
            title = QtCommon::ToQString(*known[0]->title);
            untitledId = QtCommon::ToQString(known[1]->id);
            known[1]->title = std::wstring();
        }
        manager->LoadDevices(SharedDevices(std::move(devices)));
    }
    // The view goes before the manager whose objects it holds.
    ~StatusRowHoverTest() override { harness.reset(); }

    // Two status rows of one column, rows 1 and 2, one above the other at
    // (100, 100) and (100, 120), in a stand-in view that remembers the last
    // hovered cell and holds the shared label (`withView` false: neither is
    // given to the rows); `rowLines` go into both rows.
    void Load(const QString& rowLines, bool withView = true)
    {
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        const QString shared = withView ? QStringLiteral("rootItem: host; parentTreeView: host; tooltipLabel: label")
                                        : QStringLiteral("rootItem: host");
        root = harness->Load(QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    property int tooltipLastHoveredRow: -1
    property int tooltipLastHoveredCol: -1
    property string dectDevice1: ""
    property string dectDevice2: ""
    Common.StatusRow {
        id: row1
        objectName: "row1"
        x: 100; y: 100
        isWhite: false; row: 1; column: 4; rowHeight: 20
        specificIconDectConnectedDeviceId: host.dectDevice1
        icomSelfUsedInAutomationSmNames: "Machine one"
        %1
        %2
    }
    Common.StatusRow {
        id: row2
        objectName: "row2"
        x: 100; y: 120
        isWhite: false; row: 2; column: 4; rowHeight: 20
        specificIconDectConnectedDeviceId: host.dectDevice2
        icomSelfUsedInAutomationSmNames: "Machine two"
        %1
        %2
    }
    Label {
        id: label
        objectName: "label"
        property var hoverHandler: null
        visible: false
        x: label.hoverHandler ? label.hoverHandler.rootX : 0
        y: label.hoverHandler ? label.hoverHandler.rootY : 0
    }
    Item { objectName: "away"; x: 600; y: 500; width: 10; height: 10 }
}
)")
                                 .arg(shared, rowLines));
        ASSERT_NE(root, nullptr);
        label = harness->Find(QStringLiteral("label"));
        ASSERT_NE(label, nullptr);
    }
    // The scene point over slot `slot` of row 1 or 2, `dx`, `dy` into it.
    static QPoint Over(int row, int slot, int dx = 10, int dy = 10)
    {
        return QPoint(100 + 20 * slot + dx, 100 + 20 * (row - 1) + dy);
    }
    void MoveTo(QPoint scene)
    {
        QTest::mouseMove(&harness->View(), scene);
        harness->Settle();
    }
    void MoveAway() { MoveTo(QPoint(605, 505)); }
    void Run(const QString& statement)
    {
        harness->Eval(root, statement);
        harness->Settle();
    }
    std::string LabelText() const { return label->property("text").toString().toStdString(); }
    bool LabelShown() const { return label->property("visible").toBool(); }

    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    QQuickItem* root = nullptr;
    QQuickItem* label = nullptr;
    QString titledId, title, untitledId;
};

TEST_F(StatusRowHoverTest, TheStateMachinesShowOneRowAboveThePointerShiftedByTheSlotAndHideOnLeave)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("inAutomation: true")));
    MoveAway();
    EXPECT_FALSE(LabelShown());
    const QPoint at = Over(1, 9, 7, 5);
    MoveTo(at);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(LabelText(), "Machine one");
    EXPECT_EQ(harness->Eval(root, QStringLiteral("host.tooltipLastHoveredRow")).toInt(), 1);
    EXPECT_EQ(harness->Eval(root, QStringLiteral("host.tooltipLastHoveredCol")).toInt(), 4);
    // The pointer, 7 and 5 pixels into the image, read as a place in the
    // row and moved on by nine row heights; one row height higher.
    EXPECT_EQ(label->x(), 100 + 7 + 20 * 9);
    EXPECT_EQ(label->y(), 100 + 5 - 20);
    MoveTo(at + QPoint(2, 3));
    EXPECT_EQ(label->x(), 100 + 9 + 20 * 9) << "the label follows the pointer";
    EXPECT_EQ(label->y(), 100 + 8 - 20);
    MoveAway();
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(LabelText(), "");
    EXPECT_EQ(harness->Eval(root, QStringLiteral("label.hoverHandler === null")).toBool(), true);
}

TEST_F(StatusRowHoverTest, MovingFromOneRowToTheNextKeepsTheNextRowsTextWhicheverComesFirst)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("inAutomation: true")));
    // The pointer itself: straight from one row's slot 9 to the next one's.
    MoveTo(Over(1, 9));
    EXPECT_EQ(LabelText(), "Machine one");
    MoveTo(Over(2, 9));
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(LabelText(), "Machine two");
    MoveAway();
    EXPECT_FALSE(LabelShown());

    // The leave and the enter in both orders, as the handlers report them.
    const struct
    {
        const char* name;
        std::vector<const char*> steps;
    } orders[] = {
        {"the leave of row 1 after the enter of row 2",
         {"row1.hoverProcess({ hovered: true, rootX: 0, rootY: 0 }, 'one')", "row2.hoverProcess({ hovered: true, rootX: 0, rootY: 0 }, 'two')",
          "row1.hoverProcess({ hovered: false, rootX: 0, rootY: 0 }, '')"}},
        {"the leave of row 1 before the enter of row 2",
         {"row1.hoverProcess({ hovered: true, rootX: 0, rootY: 0 }, 'one')", "row1.hoverProcess({ hovered: false, rootX: 0, rootY: 0 }, '')",
          "row2.hoverProcess({ hovered: true, rootX: 0, rootY: 0 }, 'two')"}},
    };
    for (const auto& order : orders)
    {
        SCOPED_TRACE(order.name);
        for (const char* step : order.steps)
            Run(QString::fromLatin1(step));
        EXPECT_TRUE(LabelShown());
        EXPECT_EQ(LabelText(), "two");
        EXPECT_EQ(harness->Eval(root, QStringLiteral("host.tooltipLastHoveredRow")).toInt(), 2);
        Run(QStringLiteral("row2.hoverProcess({ hovered: false, rootX: 0, rootY: 0 }, '')"));
        EXPECT_FALSE(LabelShown()) << "the leave of the last hovered row hides the label";
    }
}

TEST_F(StatusRowHoverTest, TheDectHandsetsDeviceIsNamedByItsTitleOrItsIdAndAnUnknownDeviceShowsNothing)
{
    const struct
    {
        const char* name;
        QString device;
        bool shown;
        QString text;
    } cases[] = {
        {"a titled device", titledId, true, title},
        {"a device without a title", untitledId, true, untitledId},
        {"an unknown device", QStringLiteral("no-such-device"), false, QString()},
        {"no device", QString(), false, QString()},
    };
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("specificIcon: OrvCommonUi.Enums.SpecificIcon.DectOn")));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        root->setProperty("dectDevice1", c.device);
        MoveAway();
        MoveTo(Over(1, 5, 4, 6));
        EXPECT_EQ(LabelShown(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(LabelText(), c.text.toStdString());
            EXPECT_EQ(label->x(), 100 + 4 + 20 * 5);
            EXPECT_EQ(label->y(), 100 + 6 - 20);
        }
        MoveAway();
        EXPECT_FALSE(LabelShown());
    }
}

// A handset's device removed while its label is shown: the leave still
// hides the label, though the device is no longer found.
TEST_F(StatusRowHoverTest, TheLeaveHidesTheLabelOfADeviceRemovedWhileHovered)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("specificIcon: OrvCommonUi.Enums.SpecificIcon.DectOn")));
    root->setProperty("dectDevice1", titledId);
    MoveTo(Over(1, 5));
    ASSERT_TRUE(LabelShown());
    ASSERT_EQ(LabelText(), title.toStdString());
    manager->OnDeviceDeleted(QtCommon::ToStdWString(titledId));
    harness->Settle();
    ASSERT_EQ(manager->getDeviceEntryPtrById(titledId), 0u) << "the device is gone";
    MoveAway();
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(LabelText(), "");
}

TEST_F(StatusRowHoverTest, WithoutTheViewAndItsLabelHoveringShowsNothingButTheWorkErrorTipStays)
{
    // The work error's tooltip without its delay, for the test.
    struct NoDelay
    {
        int interval = QGuiApplication::styleHints()->mousePressAndHoldInterval();
        NoDelay() { QGuiApplication::styleHints()->setMousePressAndHoldInterval(0); }
        ~NoDelay() { QGuiApplication::styleHints()->setMousePressAndHoldInterval(interval); }
    } noDelay;
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("specificIcon: OrvCommonUi.Enums.SpecificIcon.DectOn; "
                                                "inAutomation: true; workError: true; workErrorDesc: \"Broken\""),
                                 false));
    root->setProperty("dectDevice1", titledId);
    for (const int slot : {5, 9})
    {
        SCOPED_TRACE(slot);
        MoveTo(Over(1, slot));
        EXPECT_FALSE(LabelShown());
        EXPECT_EQ(LabelText(), "");
        EXPECT_EQ(harness->Eval(root, QStringLiteral("host.tooltipLastHoveredRow")).toInt(), -1);
        QQuickItem* image = root->findChild<QQuickItem*>(QStringLiteral("row1"))
                                ->findChild<QQuickItem*>(QStringLiteral("workErrorStatusImage"));
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->property("cellHovered").toBool());
        EXPECT_TRUE(testsupport::WaitFor([&] {
            QCoreApplication::processEvents();
            return harness->Eval(root, QStringLiteral("ToolTip.toolTip.visible")).toBool();
        })) << "the work error's tooltip";
        MoveAway();
    }
}
} // namespace statusrowhovertest

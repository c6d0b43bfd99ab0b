// The diagnostic tab over the real managers: both panes show the tab's
// device (the properties on the left, the tests on the right), the left
// pane takes its natural width and the divider, dragged as a user does,
// stops where either pane would be narrower than its least width.

#include "TestsAreaFixture.h"

#include <QtCore/QPoint>
#include <QtTest/QTest>

#include <algorithm>
#include <string>

namespace diagnosticuitest
{
namespace
{
constexpr char kDiagnosticTabHost[] = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1400
    height: 900
    property var shown: null

    function showDevice(id: string) {
        host.shown = id === "" ? null
                               : _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id))
    }

    DiagnosticTabArea {
        objectName: "tab"
        anchors.fill: parent
        device: host.shown
    }
}
)";

class DiagnosticTabAreaTest : public TestsAreaFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TestsAreaFixture::SetUp());
        LoadDevices({DeviceMembers("vx640", "VX640", 4), DeviceMembers("p601", "VX601", 1)});
        ASSERT_NO_FATAL_FAILURE(Load(kDiagnosticTabHost, 1400, 900));
    }
    std::string DeviceIdOf(const char* name)
    {
        return Eval(Named(name), QStringLiteral("device ? device.deviceId : ''")).toString().toStdString();
    }
    // Drags the divider from its place to `x` in the view.
    void DragDivider(int x)
    {
        QQuickItem* left = Named("diagnosticPropertiesPane");
        QQuickItem* right = Named("diagnosticTestsPane");
        const QPointF leftEnd = left->mapToScene(QPointF(left->width(), left->height() / 2));
        const QPointF rightStart = right->mapToScene(QPointF(0, right->height() / 2));
        const QPoint from(static_cast<int>((leftEnd.x() + rightStart.x()) / 2), static_cast<int>(leftEnd.y()));
        const QPoint to(x, from.y());
        (void)harness->Grab();
        QTest::mousePress(&harness->View(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&harness->View(), from + (to - from) * step / 10);
        QTest::mouseRelease(&harness->View(), Qt::LeftButton, {}, to);
        Settle();
    }
};

TEST_F(DiagnosticTabAreaTest, BothPanesShowTheTabsDevice)
{
    const struct
    {
        const char* shown;
        std::size_t rows;
    } cases[] = {{"vx640", 10}, {"p601", 2}, {"", 0}, {"vx640", 10}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        Show(c.shown);
        EXPECT_EQ(DeviceIdOf("diagnosticDeviceProperties"), c.shown);
        EXPECT_EQ(DeviceIdOf("diagnosticTestsArea"), c.shown);
        EXPECT_EQ(AllNamed(Named("diagnosticTestsArea"), "testRow").size(), c.rows);
    }
}

TEST_F(DiagnosticTabAreaTest, TheDividerKeepsBothPanesAtTheirLeastWidths)
{
    Show("vx640");
    (void)harness->Grab();
    QQuickItem* left = Named("diagnosticPropertiesPane");
    QQuickItem* right = Named("diagnosticTestsPane");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->width(), std::max(200.0, left->implicitWidth())) << "the left pane's natural width";
    const double handle = right->mapToScene(QPointF()).x() - left->width();
    EXPECT_EQ(right->width(), 1400 - left->width() - handle) << "the right pane takes the rest";

    const struct
    {
        int to;
        double leftWidth;
    } cases[] = {{20, 200}, {300, 300}, {1380, 1400 - 860 - handle}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.to);
        DragDivider(c.to);
        EXPECT_NEAR(left->width(), c.leftWidth, 3);
        EXPECT_GE(left->width(), 200);
        EXPECT_GE(right->width(), 860);
    }
}
} // namespace
} // namespace diagnosticuitest

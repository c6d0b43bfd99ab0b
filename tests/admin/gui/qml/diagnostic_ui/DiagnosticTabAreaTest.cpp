// The diagnostic tab over the real managers: both panes show the tab's
// device (the properties on the left, the tests on the right), the left
// pane takes its natural width and the divider, dragged as a user does,
// stops where either pane would be narrower than its least width; a page
// narrower than both least widths scrolls sideways to the tests' far side.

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
TEST_F(DiagnosticTabAreaTest, ANarrowPageScrollsSidewaysToTheTestsFarSide)
{
    Show("vx640");
    QQuickItem* tab = Named("tab");
    ASSERT_NE(tab, nullptr);
    Eval(tab, QStringLiteral("anchors.fill = undefined; width = 600"));
    Settle();
    (void)harness->Grab();
    QQuickItem* right = Named("diagnosticTestsPane");
    ASSERT_NE(right, nullptr);
    EXPECT_GE(right->width(), 860) << "the tests pane keeps its least width";
    const double content = tab->property("contentWidth").toDouble();
    EXPECT_GE(content, Named("diagnosticPropertiesPane")->width() + 860);

    // The scroll bar dragged to its end shows the tests pane's right edge.
    QQuickItem* bar = nullptr;
    for (QQuickItem* child : tab->childItems())
        if (child->inherits("QQuickScrollBar"))
            bar = child;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const QPointF start = bar->mapToScene(QPointF(5, bar->height() / 2));
    const QPoint from = start.toPoint();
    const QPoint to(static_cast<int>(bar->mapToScene(QPointF(bar->width() + 50, 0)).x()), from.y());
    QTest::mousePress(&harness->View(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&harness->View(), from + (to - from) * step / 10);
    QTest::mouseRelease(&harness->View(), Qt::LeftButton, {}, to);
    Settle();
    const double rightEdge = right->mapToItem(tab, QPointF(right->width(), 0)).x();
    EXPECT_NEAR(rightEdge, tab->width(), 2) << "the tests' far side is in sight";
}
} // namespace
} // namespace diagnosticuitest

// A highlighted tab bar whose tabs are wider together than the bar, used as
// a person uses it: arrows at both ends that step towards the tabs beyond
// the edge, the mouse wheel over the tabs, the checked tab brought whole
// into view (chosen from code, or the bar narrowed), and no arrows where the
// tabs fit.

#include "support/QmlViewHarness.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QWheelEvent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <vector>

namespace highlightedtabscrolltest
{
// Eight tabs of 90 px in a bar of `barWidth`.
QString TabScrollHost(int barWidth)
{
    return QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 800
    height: 200
    HighlightedTabBar {
        id: bar
        objectName: "bar"
        width: %1
        Repeater {
            model: 8
            HighlightedTabButton {
                required property int index
                objectName: "tab" + index
                text: "Tab " + index
                width: 90
            }
        }
    }
}
)")
        .arg(barWidth);
}

class HighlightedTabScrollTest : public ::testing::Test
{
protected:
    void Load(int barWidth)
    {
        root = harness.Load(TabScrollHost(barWidth));
        ASSERT_NE(root, nullptr);
        Show();
    }
    // The queued work done and a frame laid out.
    void Show()
    {
        harness.Settle();
        harness.Grab();
    }
    QVariant Run(const QString& expression) { return harness.Eval(root, expression); }
    bool Bool(const char* expression) { return Run(QString::fromUtf8(expression)).toBool(); }
    double ContentX() { return Run(QStringLiteral("bar.contentItem.contentX - bar.contentItem.originX")).toDouble(); }
    // The arrows are a repeater's, which gives them no object parent.
    QQuickItem* Named(const char* name)
    {
        const std::vector<QQuickItem*> found = guitest::ItemsNamed(root, QString::fromUtf8(name));
        return found.size() == 1 ? found.front() : nullptr;
    }
    // Whether tab `index` lies whole inside the bar's visible tabs.
    bool TabWhollyShown(int index)
    {
        return Run(QStringLiteral("(function() { const tab = bar.itemAt(%1); const view = bar.contentItem;"
                                  " const at = tab.mapToItem(view, 0, 0).x;"
                                  " return at >= -0.5 && at + tab.width <= view.width + 0.5 })()")
                       .arg(index))
            .toBool();
    }
    void WheelOverBar(int notches)
    {
        QQuickItem* bar = Named("bar");
        ASSERT_NE(bar, nullptr);
        const QPointF at = bar->mapToScene(QPointF(bar->width() / 2, bar->height() / 2));
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&harness.View(), &wheel);
        Show();
    }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};

TEST_F(HighlightedTabScrollTest, TabsThatDoNotFitScrollByTheArrowsAndTheWheelAndTheCheckedTabComesIntoView)
{
    ASSERT_NO_FATAL_FAILURE(Load(300));
    QQuickItem* back = Named("tabBarBackArrow");
    QQuickItem* forward = Named("tabBarForwardArrow");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(forward, nullptr);
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(forward->isVisible());
    EXPECT_DOUBLE_EQ(ContentX(), 0.0);
    EXPECT_FALSE(Bool("bar.canScrollBack"));
    EXPECT_TRUE(Bool("bar.canScrollForward"));
    // The arrows take their room beside the tabs: the first tab is not
    // under the back arrow.
    EXPECT_TRUE(TabWhollyShown(0));
    EXPECT_GE(Run(QStringLiteral("bar.itemAt(0).mapToItem(bar, 0, 0).x")).toDouble(), back->width() - 0.5);

    // The forward arrow steps until the last tab is shown, then stops.
    double last = ContentX();
    for (int step = 0; step < 20 && Bool("bar.canScrollForward"); ++step)
    {
        harness.Click(forward);
        Show();
        ASSERT_GT(ContentX(), last) << "step " << step;
        last = ContentX();
    }
    EXPECT_FALSE(Bool("bar.canScrollForward"));
    EXPECT_TRUE(TabWhollyShown(7));
    harness.Click(forward);
    EXPECT_DOUBLE_EQ(ContentX(), last);

    // The back arrow goes back to the start.
    for (int step = 0; step < 20 && Bool("bar.canScrollBack"); ++step)
    {
        harness.Click(back);
        Show();
    }
    EXPECT_DOUBLE_EQ(ContentX(), 0.0);

    // The wheel turned down moves the tabs on, up moves them back.
    ASSERT_NO_FATAL_FAILURE(WheelOverBar(1));
    const double wheeled = ContentX();
    EXPECT_GT(wheeled, 0.0);
    ASSERT_NO_FATAL_FAILURE(WheelOverBar(-1));
    EXPECT_LT(ContentX(), wheeled);

    // The checked tab comes whole into view, chosen from code or after the
    // bar narrows.
    Run(QStringLiteral("bar.currentIndex = 6"));
    Show();
    EXPECT_TRUE(TabWhollyShown(6));
    Run(QStringLiteral("bar.currentIndex = 1"));
    Show();
    EXPECT_TRUE(TabWhollyShown(1));
    Run(QStringLiteral("bar.currentIndex = 7; bar.width = 800"));
    Show();
    Run(QStringLiteral("bar.width = 200"));
    Show();
    EXPECT_TRUE(TabWhollyShown(7));
}

TEST_F(HighlightedTabScrollTest, TabsThatFitShowNoArrowsAndTheWheelLeavesThemInPlace)
{
    ASSERT_NO_FATAL_FAILURE(Load(760));
    QQuickItem* back = Named("tabBarBackArrow");
    QQuickItem* forward = Named("tabBarForwardArrow");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(forward, nullptr);
    EXPECT_FALSE(back->isVisible());
    EXPECT_FALSE(forward->isVisible());
    EXPECT_FALSE(Bool("bar.overflows"));
    EXPECT_DOUBLE_EQ(Run(QStringLiteral("bar.itemAt(0).mapToItem(bar, 0, 0).x")).toDouble(), 0.0);
    ASSERT_NO_FATAL_FAILURE(WheelOverBar(1));
    EXPECT_DOUBLE_EQ(ContentX(), 0.0);
    EXPECT_TRUE(TabWhollyShown(7));
}
} // namespace highlightedtabscrolltest

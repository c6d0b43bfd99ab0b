// The GPIO value selector over the real user values: a click on its check
// box opens and closes the list and never toggles the check mark; the three
// entries show partial, unchecked and checked; each pick moves the current
// index and is reported, the same value twice too, while the owner's own
// index changes report nothing; the triangle's paint follows the press on
// the check box; the tool tip's text and times.

#include "support/QmlViewHarness.h"

#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace gpiocomboboxtest
{
// The selector over the user values the program offers; the host keeps
// every reported pick.
const char kHost[] = R"(
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: host
    width: 400
    height: 300
    property var picks: []
    GpioComboBox {
        id: combo
        objectName: "combo"
        x: 40
        y: 40
        model: OrvCommonUi.EnumConvert.getAllUserValues()
        onPicked: index => host.picks = host.picks.concat([index])
    }
}
)";

class GpioComboBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = harness.Load(QString::fromLatin1(kHost));
        ASSERT_NE(host, nullptr);
        combo = harness.Find(QStringLiteral("combo"));
        box = harness.Find(QStringLiteral("gpioComboCheckBox"));
        ASSERT_NE(combo, nullptr);
        ASSERT_NE(box, nullptr);
    }

    QVariant In(QObject* scope, const char* expression)
    {
        return harness.Eval(scope, QString::fromLatin1(expression));
    }
    bool Open() { return combo->property("expanded").toBool() && In(combo, "popup.visible").toBool(); }
    // The entries of the open list, in order (the closed list makes none).
    // The list's own, by index (an entry of the list that closed before may
    // still wait for its deletion).
    std::vector<QQuickItem*> Entries()
    {
        (void)harness.Grab();
        std::vector<QQuickItem*> entries;
        for (QQuickItem* entry : guitest::ItemsNamed(harness.View().contentItem(), QStringLiteral("gpioComboEntry")))
            if (entry->isVisible())
                entries.push_back(entry);
        std::sort(entries.begin(), entries.end(), [](QQuickItem* a, QQuickItem* b)
                  { return a->property("index").toInt() < b->property("index").toInt(); });
        return entries;
    }
    std::vector<int> Picks()
    {
        std::vector<int> picks;
        for (const QVariant& pick : host->property("picks").toList())
            picks.push_back(pick.toInt());
        return picks;
    }
    // Opens the list by its check box and clicks the entry.
    void Pick(int index)
    {
        harness.Click(box);
        ASSERT_TRUE(Open());
        const std::vector<QQuickItem*> entries = Entries();
        ASSERT_EQ(entries.size(), 3u);
        harness.Click(entries[static_cast<std::size_t>(index)]);
    }
    // The colour at the middle of the triangle's upper half, where every
    // pixel lies inside it.
    QColor TriangleColour()
    {
        auto* triangle = qobject_cast<QQuickItem*>(In(combo, "indicator").value<QObject*>());
        EXPECT_NE(triangle, nullptr);
        if (triangle == nullptr)
            return {};
        // The canvas paints on the frame after its request.
        (void)harness.Grab();
        const QImage picture = harness.Grab();
        const QPointF at = triangle->mapToScene(QPointF(triangle->width() / 2, triangle->height() / 3));
        return picture.pixelColor((at * picture.devicePixelRatio()).toPoint());
    }
    static bool Near(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
               std::abs(a.blue() - b.blue()) <= 8;
    }

    guitest::QmlViewHarness harness;
    QQuickItem* host = nullptr;
    QQuickItem* combo = nullptr;
    QQuickItem* box = nullptr;
};

TEST_F(GpioComboBoxTest, AClickOnTheCheckBoxOpensAndClosesTheListAndNeverTogglesIt)
{
    EXPECT_EQ(combo->property("currentIndex").toInt(), 0);
    EXPECT_EQ(combo->property("gpioValue").toInt(), -1);
    EXPECT_EQ(box->property("checkState").toInt(), Qt::PartiallyChecked);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Entries().empty()) << "a closed list makes no entries";

    harness.Click(box);
    EXPECT_TRUE(Open());
    EXPECT_EQ(box->property("checkState").toInt(), Qt::PartiallyChecked);
    harness.Click(box);
    EXPECT_FALSE(Open());
    EXPECT_EQ(box->property("checkState").toInt(), Qt::PartiallyChecked);

    // Closed by its own rule: `expanded` follows.
    harness.Click(box);
    ASSERT_TRUE(Open());
    harness.Key(Qt::Key_Escape);
    EXPECT_FALSE(combo->property("expanded").toBool());
    EXPECT_FALSE(In(combo, "popup.visible").toBool());
    harness.Click(box);
    EXPECT_TRUE(Open()) << "one click opens it again";
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(combo->property("gpioValue").toInt(), -1);
}

TEST_F(GpioComboBoxTest, TheEntriesShowPartialUncheckedAndChecked)
{
    struct EntryCase
    {
        const char* text;
        int checkState;
    };
    const EntryCase cases[] = {
        {"Without fixation", Qt::PartiallyChecked},
        {"Fixation OFF", Qt::Unchecked},
        {"Fixation ON", Qt::Checked},
    };
    harness.Click(box);
    ASSERT_TRUE(Open());
    const std::vector<QQuickItem*> entries = Entries();
    ASSERT_EQ(entries.size(), std::size(cases));
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(entries[i]->property("index").toInt(), static_cast<int>(i));
        EXPECT_EQ(In(entries[i], "modelData.string").toString().toStdString(), cases[i].text);
        const std::vector<QQuickItem*> boxes =
            guitest::ItemsNamed(entries[i], QStringLiteral("gpioComboEntryCheckBox"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->property("checkState").toInt(), cases[i].checkState);
    }
    // The closed combo box's check box shows the current entry the same way.
    harness.Key(Qt::Key_Escape);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        combo->setProperty("currentIndex", static_cast<int>(i));
        harness.Settle();
        EXPECT_EQ(box->property("checkState").toInt(), cases[i].checkState) << cases[i].text;
    }
}

TEST_F(GpioComboBoxTest, EveryPickMovesTheIndexAndIsReportedTheOwnersIndexNot)
{
    // Each pick, the same value again too, and a pick equal to what the
    // owner's data shows.
    const int sequence[] = {2, 2, 0, 1, 1};
    std::vector<int> reported;
    for (const int index : sequence)
    {
        SCOPED_TRACE(index);
        ASSERT_NO_FATAL_FAILURE(Pick(index));
        reported.push_back(index);
        EXPECT_EQ(combo->property("currentIndex").toInt(), index);
        EXPECT_EQ(combo->property("gpioValue").toInt(), index);
        EXPECT_EQ(Picks(), reported);
        EXPECT_FALSE(Open()) << "a pick closes the list";
    }
    // The owner's own index moves the check box and reports nothing.
    combo->setProperty("currentIndex", 2);
    harness.Settle();
    EXPECT_EQ(box->property("checkState").toInt(), Qt::Checked);
    EXPECT_EQ(combo->property("gpioValue").toInt(), 1);
    EXPECT_EQ(Picks(), reported);
    // The first pick equal to the owner's value is still one.
    ASSERT_NO_FATAL_FAILURE(Pick(2));
    reported.push_back(2);
    EXPECT_EQ(Picks(), reported);
}

TEST_F(GpioComboBoxTest, TheTriangleFollowsThePressOnTheCheckBox)
{
    const QColor dark = In(combo, "palette.dark").value<QColor>();
    const QColor mid = In(combo, "palette.mid").value<QColor>();
    ASSERT_FALSE(Near(dark, mid)) << "the style's two colours must differ for this test";
    EXPECT_TRUE(Near(TriangleColour(), dark)) << TriangleColour().name().toStdString();

    const QPoint at = box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint();
    QTest::mousePress(&harness.View(), Qt::LeftButton, {}, at);
    harness.Settle();
    EXPECT_TRUE(combo->property("customPressed").toBool());
    EXPECT_TRUE(Near(TriangleColour(), mid)) << TriangleColour().name().toStdString();

    QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, at);
    harness.Settle();
    EXPECT_FALSE(combo->property("customPressed").toBool());
    EXPECT_TRUE(Near(TriangleColour(), dark)) << TriangleColour().name().toStdString();
    EXPECT_TRUE(Open()) << "the press and release were a click";
}

TEST_F(GpioComboBoxTest, TheToolTipSaysUserValueWithADelayOfASecondForThreeSeconds)
{
    EXPECT_EQ(In(combo, "ToolTip.text").toString().toStdString(), "User value");
    EXPECT_EQ(In(combo, "ToolTip.delay").toInt(), 1000);
    EXPECT_EQ(In(combo, "ToolTip.timeout").toInt(), 3000);
}
} // namespace gpiocomboboxtest

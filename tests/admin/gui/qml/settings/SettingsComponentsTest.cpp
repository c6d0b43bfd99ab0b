// The pieces every settings page builds on: the pane background, the two
// title labels and the setting label with its visibility switch and its
// "invalid" state.

#include "support/QmlViewHarness.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

namespace
{
const char* const kSettingsComponentsHost = R"(
import QtQuick
import QtQuick.Layouts
import admin.gui

Item {
    width: 800
    height: 600
    property color pageBackground: Style.pageBackgroundColor
    property color pageBorder: Style.pageBorderColor
    property color red: Style.redText
    ColumnLayout {
        SettingsCommon.SettingsBackgroundRectangle { objectName: "pane"; width: 50; height: 20 }
        SettingsCommon.TitleLabel { objectName: "title"; text: "Title" }
        SettingsCommon.EditTitleLabel { objectName: "editTitle"; text: "Edit" }
        SettingsLabel { objectName: "label"; text: "A setting whose name is long enough to wrap" }
    }
}
)";

TEST(SettingsComponentsTest, PanesTitlesAndSettingLabelsTakeTheStylesLooks)
{
    guitest::QmlViewHarness harness;
    QQuickItem* host = harness.Load(QString::fromUtf8(kSettingsComponentsHost));
    ASSERT_NE(host, nullptr);
    QQuickItem* pane = harness.Find(QStringLiteral("pane"));
    EXPECT_EQ(pane->property("color").value<QColor>(), host->property("pageBackground").value<QColor>());
    EXPECT_EQ(harness.Eval(pane, QStringLiteral("border.width")).toInt(), 1);
    EXPECT_EQ(harness.Eval(pane, QStringLiteral("border.color")).value<QColor>(),
              host->property("pageBorder").value<QColor>());

    QQuickItem* title = harness.Find(QStringLiteral("title"));
    EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 14);
    EXPECT_EQ(title->property("topPadding").toReal(), 0);
    EXPECT_EQ(title->property("bottomPadding").toReal(), 3);
    EXPECT_EQ(harness.Find(QStringLiteral("editTitle"))->property("font").value<QFont>().pixelSize(), 14);

    QQuickItem* label = harness.Find(QStringLiteral("label"));
    EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), 12);
    EXPECT_EQ(harness.Eval(label, QStringLiteral("Layout.preferredWidth")).toReal(), 200);
    EXPECT_EQ(label->property("wrapMode").toInt(), 1) << "Text.WordWrap";
    const QColor normal = label->property("color").value<QColor>();
    EXPECT_NE(normal, host->property("red").value<QColor>());
    label->setProperty("state", QStringLiteral("invalid"));
    EXPECT_EQ(label->property("color").value<QColor>(), host->property("red").value<QColor>());
    label->setProperty("state", QString());
    EXPECT_EQ(label->property("color").value<QColor>(), normal);

    EXPECT_TRUE(label->isVisible());
    label->setProperty("externalVisible", false);
    EXPECT_FALSE(label->isVisible());
}
} // namespace

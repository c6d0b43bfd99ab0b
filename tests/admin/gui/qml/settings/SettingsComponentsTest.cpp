// The pieces every settings page builds on: the pane background, the two
// title labels, the title row with the page's buttons, and the setting
// label with its visibility switch and its "invalid" state.

#include "support/QmlViewHarness.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>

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

// A page's title row over a pane: the title reads whole whatever the
// buttons' texts, and the row is as wide as the pane while all of it fits.
TEST(SettingsComponentsTest, ATitleRowKeepsItsTitleWholeBesideItsButtons)
{
    const struct
    {
        const char* name;
        const char* title;
        const char* buttons[2];
        int paneWidth;
    } cases[] = {
        {"English in a wide pane", "General", {"Apply", "Reset"}, 450},
        {"Russian in a wide pane", "Комплексные параметры", {"Применить", "Сбросить"}, 450},
        {"Russian in a narrow pane", "Столбцы таблиц", {"Применить", "Сбросить"}, 200},
        {"long buttons, no pane", "Общие", {"Применить", "Восстановить значения по умолчанию"}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        guitest::QmlViewHarness harness;
        QQuickItem* host = harness.Load(QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    width: 900
    height: 200
    ColumnLayout {
        SettingsTitleRow {
            objectName: "row"
            text: "%1"
            paneWidth: %4
            Button { objectName: "first"; text: "%2" }
            Button { objectName: "second"; text: "%3" }
        }
    }
}
)")
                                            .arg(QString::fromUtf8(c.title), QString::fromUtf8(c.buttons[0]),
                                                 QString::fromUtf8(c.buttons[1]))
                                            .arg(c.paneWidth));
        ASSERT_NE(host, nullptr);
        harness.Settle();
        QQuickItem* row = harness.Find(QStringLiteral("row"));
        QQuickItem* title = harness.Find(QStringLiteral("pageTitle"));
        ASSERT_NE(row, nullptr);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), QString::fromUtf8(c.title));
        EXPECT_GE(title->width(), title->implicitWidth());
        const QRectF text = title->mapRectToScene(QRectF(0, 0, title->implicitWidth(), title->height()));
        for (const char* name : {"first", "second"})
        {
            QQuickItem* button = harness.Find(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(text.intersects(button->mapRectToScene(QRectF(0, 0, button->width(), button->height()))))
                << name << " covers the title";
        }
        EXPECT_EQ(row->width(), std::max<qreal>(c.paneWidth, row->implicitWidth()));
    }
}
} // namespace

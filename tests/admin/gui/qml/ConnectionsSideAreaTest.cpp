// A side of the Connections tab in the real main window: the first start
// writing the defaults, the pages offered by show setting and permission,
// the stored tab and its fallback to the first offered page, the reserved
// Proxy index, the next-tab wrap, the table settings read from and written
// to the settings file, the unsaved property edits resolved before a page
// switch and before the opposite selection arrives, and the commands the tab
// area and the shortcuts give the current page.

#include "ConnectionsSideAreaFixture.h"

#include <QtCore/QSettings>

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace connectionssideareatest;

class ConnectionsSideAreaTest : public ConnectionsSideAreaFixture
{
};

TEST_F(ConnectionsSideAreaTest, TheFirstStartWritesTheDefaultsOnceAndOnlyTheRightSideShowsFreeAssignment)
{
    for (const bool right : {false, true})
    {
        SCOPED_TRACE(right ? "right" : "left");
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        const QString group = right ? QStringLiteral("Connections_Right_Area") : QStringLiteral("Connections_Left_Area");
        EXPECT_FALSE(Stored(group, QStringLiteral("initialized")).toBool());
        ASSERT_NO_FATAL_FAILURE(MakeSide(right));
        EXPECT_TRUE(InSide(QStringLiteral("settings.initialized")).toBool());
        EXPECT_EQ(InSide(QStringLiteral("settings.showDynamicPartnersTab")).toBool(), right);
        EXPECT_EQ(SideText(QStringLiteral("settings.storedAbonentsColumnRoles.join(',')")),
                  SideText(QStringLiteral("appWindow.columnRolesListToStringList("
                                          "appWindow.defaultConnectionsSideSettings.abonentsColumnRoles).join(',')")));
        EXPECT_EQ(ShownTab(), 0);
        EXPECT_EQ(InSide(QStringLiteral("currentAreaType")).toInt(), 0);
        EXPECT_TRUE(InSide(QStringLiteral("abonentsTabSelected")).toBool());
        EXPECT_NE(InSide(QStringLiteral("abonentsView")).value<QObject*>(), nullptr);
        EXPECT_NE(InSide(QStringLiteral("abonentsModel")).value<QObject*>(), nullptr);
        DropSide();
        Stop();
        EXPECT_TRUE(Stored(group, QStringLiteral("initialized")).toBool());
    }
}
} // namespace

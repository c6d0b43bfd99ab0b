#include "entries/RoleNames.h"

#include <QtCore/QVariantMap>

#include <gtest/gtest.h>

namespace
{
using namespace OrvAdmin::Ui;

TEST(RoleNamesTest, NameToRole)
{
    struct Case
    {
        const char* name;
        int role;
    };
    const Case cases[] = {
        {"custom0", 1376},
        {"custom5", 1381},
        {"custom12", 1388},
        {"custom999999999", 1376 + 999999999},
        {"custom9999999999", -1},            // more digits than a role holds
        {"custom99999999999999999999", -1},
        {"custom-5", -1},                    // a sign is not a digit
        {"custom+5", -1},
        {"custom 5", -1},
        {"custom5a", -1},
        {"customa", -1},
        {"custom", -1},                      // the bare prefix names nothing
        {"Custom5", -1},                     // case-sensitive, and in no table
        {"", -1},
        {"custom\xd9\xa5", -1},               // a non-ASCII digit
        {"treeViewAbonentTestMode", 283},
        {"treeViewTitle", 277},
        {"matrixGroupName", 335},
        {"icomConnectionMultiabonentType", 347},
        {"entryPtr", 257},
        {"deviceIsVx6xx", 299},
        {"treeTitleOrId", 277},
        {"EntryPtr", -1},
        {"firstDevice", -1},                 // markers are not data roles
    };
    for (const auto& row : cases)
        EXPECT_EQ(RoleFromName(QString::fromUtf8(row.name)), row.role) << row.name;
}

TEST(RoleNamesTest, RoleToNameAndBack)
{
    EXPECT_EQ(RoleToName(1376), "custom0");
    EXPECT_EQ(RoleToName(1385), "custom9");
    EXPECT_EQ(RoleToName(257), "entryPtr");
    EXPECT_EQ(RoleToName(259), "id");
    // Answered by the entries, never reached by name.
    for (const int unnamed : {317, 369, 370, 371, 372})
        EXPECT_EQ(RoleToName(unnamed), "") << unnamed;
    EXPECT_EQ(RoleToName(1400), "custom24");
    EXPECT_EQ(RoleToName(256), "");
    EXPECT_EQ(RoleToName(377), "");
    EXPECT_EQ(RoleToName(0), "");
    for (int role = 257; role < 376; ++role)
    {
        const QString name = RoleToName(role);
        if (role == 286 || role == 324 || role == 317 || (role >= 369 && role <= 372))
            EXPECT_TRUE(name.isEmpty()) << role;
        else
            EXPECT_EQ(RoleFromName(name), role) << name.toStdString();
    }
}

TEST(RoleNamesTest, RoleListBetweenMarkers)
{
    const QVariantList devices = RoleList(286, 324);
    ASSERT_EQ(devices.size(), 37);
    // The forced-screensaver role is listed, without a name.
    EXPECT_EQ(devices.at(317 - 287).toMap().value("name").toString(), "");
    EXPECT_EQ(devices.front().toMap().value("role").toInt(), 287);
    EXPECT_EQ(devices.front().toMap().value("name").toString(), "deviceId");
    EXPECT_EQ(devices.back().toMap().value("role").toInt(), 323);
    EXPECT_TRUE(RoleList(256, 300).isEmpty());
    EXPECT_TRUE(RoleList(300, 300).isEmpty());
    EXPECT_TRUE(RoleList(300, 376).isEmpty());
    EXPECT_TRUE(RoleList(310, 300).isEmpty());
}
} // namespace

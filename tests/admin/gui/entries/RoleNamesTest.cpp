/*
 * Pins the mapping between role numbers and role names in both directions, and the listing of the
 * roles between two markers. Fixed names belong to numbers from 257 to 375, while from 1376 on a
 * rule takes over: "custom" plus N stands for 1376 + N. A name that is not known gives -1 and a
 * number without a name gives an empty string. Aliases lead to the same number as the main name,
 * so going from name to number and back may return another spelling. The expected numbers are
 * written as literals, so inserting or reordering a role shows up as a failure here.
 */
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
    // For the custom names the digits are added to 1376, so "custom12" gives 1388. Nine nines give
    // 1000001375, which still fits a 32-bit int; ten nines do not, and the answer has to be -1,
    // not a wrapped number. Aliases are listed beside main names: "treeViewTitle" and
    // "treeTitleOrId" both give 277.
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
        {"custom7", 1383},
        {"Custom7", -1},
        {"treeViewEnabled", 273},            // an alias and the name it stands for
        {"enabled", 273},
        {"abonentMatrixGroupName", 335},
        {"treeViewId", 276},
        {"treeViewType", 278},
        {"treeViewVuIndicator", 262},
        {"treeViewVuText", 263},
        {"treeViewAbonentPflType", 265},
        {"treeViewSpecificIcon", 266},
        {"treeViewWorkError", 269},
        {"treeViewWorkErrorDesc", 270},
        {"treeViewComment", 271},
        {"treeViewControlled", 272},
        {"icomConnectionSubtype", 347},
        {"noSuchRoleName", -1},
        {"firstCustom", -1},
        {"lastPredefined", -1},
        {"deviceVx6xxForcedScreensaver", -1}, // answered by the entries, never named
        {"icomSelfMissiedCallIndicationEnabled", -1},
    };
    // The names are decoded as UTF-8 so that the two bytes of the non-ASCII digit arrive as one
    // character. QChar::isDigit would accept that character, so the parser has to test for 0 to 9
    // itself.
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
    // The custom rule run backwards: 1400 - 1376 = 24. It has no table behind it, so a number well
    // past the first few custom roles still gets a name.
    EXPECT_EQ(RoleToName(1400), "custom24");
    EXPECT_EQ(RoleToName(256), "");
    // Falls in the gap between the end of the fixed roles and the first custom one, where no name
    // may be made up.
    EXPECT_EQ(RoleToName(377), "");
    EXPECT_EQ(RoleToName(0), "");
    // Covers 257 to 375. A role either has no name or has one that leads back to the same number,
    // so RoleToName must return the main name and two roles cannot share one.
    for (int role = 257; role < 376; ++role)
    {
        const QString name = RoleToName(role);
        // 286 and 324 are the markers around the device roles; the other five are real roles that
        // are deliberately left without a name.
        if (role == 286 || role == 324 || role == 317 || (role >= 369 && role <= 372))
            EXPECT_TRUE(name.isEmpty()) << role;
        else
            EXPECT_EQ(RoleFromName(name), role) << name.toStdString();
    }
}

// Every role of the trees by number with its name (none for the markers,
// the forced screensaver and the four indication roles).
TEST(RoleNamesTest, MainRoleTable)
{
    struct Row
    {
        int role;
        // Null means that the role has no name, which RoleToName reports as an empty string.
        const char* name;
    };
    // The rows run without a gap from 256 to 376 and then jump to 1376. A new role needs a row
    // here, and the counts of 112 below have to change with it.
    const Row rows[] = {
        {256, nullptr}, {257, "entryPtr"}, {258, "abonentEntryPtr"}, {259, "id"}, {260, "channelInGain"},
        {261, "channelOutGain"}, {262, "vuIndicator"}, {263, "vuText"}, {264, "testMode"}, {265, "pflType"},
        {266, "specificIcon"}, {267, "specificIconDectConnectedDeviceId"}, {268, "volumeOffStateIcon"},
        {269, "workError"}, {270, "workErrorDesc"}, {271, "comment"}, {272, "controlled"}, {273, "enabled"},
        {274, "noiseGateEnabled"}, {275, "noiseGateThresholdDb"}, {276, "treeId"}, {277, "treeTitleOrId"},
        {278, "treeType"}, {279, "type"}, {280, "editable"}, {281, "visualType"}, {282, "selectorVisualType"},
        {283, "status"}, {284, "noiseGate"}, {285, "rtpState"}, {286, nullptr}, {287, "deviceId"},
        {288, "deviceAbonentsCount"}, {289, "deviceTitle"}, {290, "deviceEnabled"}, {291, "deviceType"},
        {292, "deviceError"}, {293, "deviceSoftVersion"}, {294, "deviceVersion"}, {295, "deviceFPVersion"},
        {296, "deviceUseOwnRtpQueueParams"}, {297, "deviceAlwaysOneAbonent"}, {298, "deviceIsGateway"},
        {299, "deviceIsVx6xx"}, {300, "deviceIsVx612Like"}, {301, "deviceSlotsPerPage"},
        {302, "deviceConnectionState"}, {303, "deviceConnectionStateA1"}, {304, "deviceConnectionStateA2"},
        {305, "deviceConnectionStateB1"}, {306, "deviceConnectionStateB2"}, {307, "deviceLAN1"}, {308, "deviceLAN2"},
        {309, "deviceServerRtpPort"}, {310, "deviceMacAddr"}, {311, "deviceMacAddr2"},
        {312, "deviceClientRtpStreamState"}, {313, "deviceServerRtpStreamState"}, {314, "deviceHasRtpStreamInfo"},
        {315, "deviceVx6xxCurrentPage"}, {316, "deviceVx6xxUseScreensaver"}, {317, nullptr},
        {318, "deviceVx6xxRemoteControlled"}, {319, "deviceVx612UseHeadset"}, {320, "deviceVx612HideMissedCallTime"},
        {321, "deviceVx612AllowChangeIoDevice"}, {322, "deviceVx612SpeakerVolume"}, {323, "deviceVx612MicVolume"},
        {324, nullptr}, {325, "abonentId"}, {326, "abonentInGain"}, {327, "abonentOutGain"}, {328, "abonentEnabled"},
        {329, "abonentAvailable"}, {330, "abonentTitle"}, {331, "abonentTitleOrId"}, {332, "abonentAlias"},
        {333, "abonentChannelScreensPerPage"}, {334, "abonentGlobalAutoMuteEnabled"},
        {335, "abonentMatrixGroupName"}, {336, "abonentMatrixGroupColor"}, {337, "abonentInLevel"},
        {338, "abonentHasChannelSlots"}, {339, "slotPrefix"}, {340, "slotType"}, {341, "slotName"},
        {342, "freeSlotType"}, {343, "slotGroupDescription"}, {344, "selectorLayoutSlotWithoutConnection"},
        {345, "icomConnectionType"}, {346, "icomConnectionDescription"}, {347, "icomConnectionSubtype"},
        {348, "icomConnectionReplicationMasterName"}, {349, "icomConnectionBlocked"},
        {350, "icomConnectionAutoMuteEnabled"}, {351, "icomConnectionIsDynamic"}, {352, "icomPartnerEntryPtr"},
        {353, "icomPartnerAbonentEnabled"}, {354, "icomPartnerAbonentAvailable"},
        {355, "icomPartnerDeviceConnectionState"}, {356, "icomPartnerDeviceEnabled"}, {357, "icomOppositeTitle"},
        {358, "icomSelfConnectState"}, {359, "icomOppositeConnectState"}, {360, "icomSelfRole"},
        {361, "icomSelfOperationMode"}, {362, "icomSelfSpeakControlMode"}, {363, "icomSelfStateControlMode"},
        {364, "icomSelfTapMode"}, {365, "icomSelfVoxMode"}, {366, "icomSelfInGain"}, {367, "icomSelfOutGain"},
        {368, "icomSelfSpecialAbilities"}, {369, nullptr}, {370, nullptr}, {371, nullptr}, {372, nullptr},
        {373, "icomSelfUsedInAutomation"}, {374, "icomSelfUsedInAutomationSmNames"}, {375, "deviceDiagTestState"},
        {376, nullptr}, {1376, nullptr},
    };
    int named = 0;
    for (const Row& row : rows)
    {
        // RoleToName answers "custom0" for 1376, so comparing it with this row's null name would
        // fail.
        if (row.role >= 1376)
            continue; // the custom attributes' rule names it
        EXPECT_EQ(RoleToName(row.role).toStdString(), row.name ? row.name : "") << row.role;
        if (row.name == nullptr)
            continue;
        ++named;
        EXPECT_EQ(RoleFromName(QString::fromLatin1(row.name)), row.role) << row.name;
    }
    // The 121 rows from 256 to 376 less the nine without a name leave 112. The count catches a row
    // that was dropped or lost its name.
    EXPECT_EQ(named, 112);
    // No other number below the custom attributes has a name.
    int names = 0;
    // Starts below zero so that -1, the answer for an unknown name, is itself shown to have no
    // name. The rows above already account for 112 names, so an equal total here means that no
    // number outside the table has one.
    for (int role = -2; role < 1376; ++role)
        names += RoleToName(role).isEmpty() ? 0 : 1;
    EXPECT_EQ(names, 112);
}

TEST(RoleNamesTest, RoleListBetweenMarkers)
{
    // Both markers are left out of the result: 287 to 323 gives 37 roles. They come in numeric
    // order without gaps, so role 317 sits at position 317 - 287 = 30.
    const QVariantList devices = RoleList(286, 324);
    // Ends the test on a wrong size, since the element reads below need a filled list.
    ASSERT_EQ(devices.size(), 37);
    // The forced-screensaver role is listed, without a name.
    EXPECT_EQ(devices.at(317 - 287).toMap().value("name").toString(), "");
    EXPECT_EQ(devices.front().toMap().value("role").toInt(), 287);
    EXPECT_EQ(devices.front().toMap().value("name").toString(), "deviceId");
    EXPECT_EQ(devices.back().toMap().value("role").toInt(), 323);
    // A list is given only when both ends are markers. These four ranges have a marker at one end
    // at most, and the last also runs backwards; each must give an empty list, not a partial one.
    EXPECT_TRUE(RoleList(256, 300).isEmpty());
    EXPECT_TRUE(RoleList(300, 300).isEmpty());
    EXPECT_TRUE(RoleList(300, 376).isEmpty());
    EXPECT_TRUE(RoleList(310, 300).isEmpty());
}
} // namespace

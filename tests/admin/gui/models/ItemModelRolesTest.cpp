// The role names of every item model, each model's role list (the keys of
// its table), the columns of the device tree's spreadsheet exports, and the
// fixed role sets the change notifications use, against the tables the
// models and views were designed with.

#include "models/ItemModelRoles.h"

#include "models/ServerConnectionsListModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace itemmodelrolestest
{
using namespace OrvAdmin::Ui;

using RolePairs = std::vector<std::pair<int, const char*>>;

struct ModelRoleCase
{
    const char* model;
    const RoleNameTable& (*table)();
    RolePairs pairs;
    // The model's role list, for the models that keep one.
    const QList<int>& (*roles)();
};

const std::vector<ModelRoleCase>& ModelRoleCases()
{
    static const std::vector<ModelRoleCase> cases = {
        {"ServerConnectionsListModel", &ServerConnectionsRoleNames,
         {{256, "id"}, {257, "serverTitle"}, {258, "serverIpAddrA1"}, {259, "serverIpAddrA2"},
          {260, "serverRestPortA"}, {261, "serverIpAddrB1"}, {262, "serverIpAddrB2"}, {263, "serverRestPortB"},
          {264, "overrideServerRecvDelay"}, {265, "overriddenRecvDelay"}, {266, "overriddenRecvDelayMax"},
          {267, "controllerModeEnabled"}, {268, "controllerModeDeviceId"}},
         &ServerConnectionsRoles},
        // 259 (the permissions) has no name.
        {"UsersModel", &UsersModelRoleNames,
         {{0, "display"}, {256, "id"}, {257, "usrName"}, {258, "usrRole"}, {260, "usrVisibleTabs"},
          {261, "usrBloked"}, {262, "usrBlockReason"}, {263, "usrPasswordExpirationTime"}},
         nullptr},
        {"MailServersModel", &MailServersModelRoleNames,
         {{256, "mailSrvId"}, {257, "mailSrvUserAssignedName"}, {258, "mailSrvAddress"}, {259, "mailSrvPort"},
          {260, "mailSrvLogin"}, {261, "mailSrvPwd"}, {262, "mailSslTlsVersion"}},
         nullptr},
        {"GPIOModel", &GpioModelRoleNames,
         {{0, "display"}, {256, "visualType"}, {257, "type"}, {258, "name"}, {259, "id"}, {260, "gpi"}, {261, "gpo"}},
         nullptr},
        // 257 (the entry) and 258 (the id) have no name.
        {"AutomationStateMachineModel", &AutomationStateMachineModelRoleNames,
         {{0, "display"}, {256, "visualType"}, {259, "state"}, {260, "name"}, {261, "type"}, {262, "comment"},
          {263, "errorValidation"}, {264, "errorRuntime"}, {265, "triggerCounter"}},
         nullptr},
        {"InterchannelEchoCancellerConfigModel", &InterchannelEchoCancellerConfigModelRoleNames,
         {{0, "display"}, {2, "edit"}, {256, "abonentTitle"}, {257, "abonentId"}, {258, "abonentIn"},
          {259, "refAbonentTitle"}, {260, "refAbonentId"}, {261, "refAbonentIn"}, {262, "echoDelayMs"},
          {263, "enabled"}},
         nullptr},
        {"ControlListModel", &ControlListModelRoleNames,
         {{256, "abonentId"}, {257, "abonentObject"}, {258, "highlighted"}, {259, "selected"},
          {260, "rightAdjacentSameGroupCount"}, {261, "matrixGroupTitle"}, {262, "matrixGroupColor"}},
         &ControlListModelRoles},
        {"RemoteVx6xxModel", &RemoteVx6xxModelRoleNames,
         {{256, "deviceId"}, {257, "deviceObject"}, {258, "deviceType"}, {259, "managed"}},
         &RemoteVx6xxModelRoles},
        // 256 (the id) and 257 (the entry) have no name.
        {"TrunksModel", &TrunksModelRoleNames,
         {{0, "display"}, {2, "edit"}, {258, "uniqueId"}, {259, "title"}, {260, "comment"}, {261, "numOfChannels"},
          {262, "enabled"}, {263, "operationMode"}},
         nullptr},
        {"StatisticsModel", &StatisticsModelRoleNames,
         {{0, "display"}, {2, "edit"}, {267, "abonents"}, {258, "commutationType"}, {259, "replicationMasters"},
          {260, "creationTimestamp"}, {261, "creationAuthor"}, {262, "deletionTimestamp"}, {263, "deletionAuthor"},
          {264, "existenceTimeS"}, {265, "intervalExistenceTimeS"}, {266, "activeTimeS"}, {268, "isBlocked"},
          {257, "connectionId"}, {269, "visualType"}},
         &StatisticsModelRoles},
        {"LogsModel", &LogsModelRoleNames,
         {{0, "display"}, {2, "edit"}, {257, "eventTimestamp"}, {258, "eventAbonent"}, {259, "connectionInfo"},
          {260, "connectButton"}, {261, "variableType"}, {262, "variableValue"}, {263, "eventAuthor"},
          {264, "partnerName"}, {265, "visualType"}, {266, "eventId"}},
         &LogsModelRoles},
        {"AuditModel", &AuditModelRoleNames,
         {{0, "display"}, {2, "edit"}, {257, "eventTimestamp"}, {258, "userName"}, {259, "eventDescription"},
          {260, "details"}, {261, "visualType"}},
         nullptr},
        // 259 (the server's role) has no name.
        {"SystemLogModel", &SystemLogModelRoleNames,
         {{0, "display"}, {2, "edit"}, {257, "eventTimestamp"}, {258, "threadId"}, {260, "message"},
          {261, "levelDisplay"}, {262, "level"}, {263, "visualType"}},
         nullptr},
        {"SinusDetectorModel", &SinusDetectorModelRoleNames,
         {{0, "display"}, {2, "edit"}, {256, "visualType"}, {258, "time"}, {259, "state"}, {260, "enabled"},
          {257, "abonentId"}, {261, "boardType"}, {262, "errors"}, {263, "textLog"}, {264, "testMode"}},
         &SinusDetectorModelRoles},
        {"MetricsModel", &MetricsModelRoleNames,
         {{0, "display"}, {2, "edit"}, {258, "validationField"}, {259, "name"}, {260, "avg"}, {261, "min"},
          {262, "max"}, {263, "steps"}, {264, "value"}, {265, "visualType"}},
         nullptr},
        {"MatrixGroupListModel", &MatrixGroupListModelRoleNames,
         {{257, "entryPtr"}, {258, "id"}, {259, "name"}, {260, "color"}},
         nullptr},
        // From 0: role 0 is the layout's id, not the display text.
        {"MatrixLayoutsListModel", &MatrixLayoutsListModelRoleNames,
         {{0, "id"}, {1, "name"}, {2, "buttonFieldRows"}, {3, "buttonFieldColumns"}},
         nullptr},
        // From 0; 2 and 3 have no name.
        {"MatrixButtonsTableModel", &MatrixButtonsTableModelRoleNames,
         {{0, "entryPtr"}, {1, "deviceConnectionState"}, {4, "abonentId"}, {5, "abonentTitleOrId"},
          {6, "abonentAliasOrTitleOrId"}, {7, "abonentTestMode"}, {8, "freeSlotType"}, {9, "channelSlotOccupied"},
          {10, "channelSlotIdx"}, {11, "channelSlotPrefix"}, {12, "matrixGroupTitle"}, {13, "matrixGroupColor"},
          {14, "rightAdjacentSameGroupCount"}, {15, "vuIndicator"}, {16, "matrixConnectionId"},
          {17, "matrixConnectionType"}, {18, "matrixConnectionRole"}, {19, "matrixConnectionOperationMode"},
          {20, "matrixConnectionState"}, {21, "matrixConnectionBlocked"},
          {22, "matrixConnectionHasReplicationMaster"}},
         &MatrixButtonsTableModelRoles},
    };
    return cases;
}

std::set<int> RoleSetOf(const QList<int>& roles)
{
    return std::set<int>(roles.cbegin(), roles.cend());
}

TEST(ItemModelRolesTest, EveryModelsRoleNamesAndRoleList)
{
    for (const ModelRoleCase& c : ModelRoleCases())
    {
        SCOPED_TRACE(c.model);
        const RoleNameTable& table = c.table();
        // One table for the program: every call hands out the same one.
        EXPECT_EQ(&table, &c.table());
        EXPECT_EQ(table.size(), static_cast<qsizetype>(c.pairs.size()));
        std::set<int> keys;
        for (const auto& [role, name] : c.pairs)
        {
            keys.insert(role);
            EXPECT_EQ(table.value(role, "(none)").toStdString(), name) << role;
        }
        if (c.roles == nullptr)
            continue;
        // The list holds each key of the table once, in any order.
        const QList<int>& roles = c.roles();
        EXPECT_EQ(&roles, &c.roles());
        EXPECT_EQ(roles.size(), table.size());
        EXPECT_EQ(RoleSetOf(roles), keys);
    }
}

TEST(ItemModelRolesTest, RolesLeftWithoutANameAreNotReachedByName)
{
    const struct
    {
        const char* model;
        const RoleNameTable& (*table)();
        std::vector<int> unnamed;
    } cases[] = {
        {"UsersModel", &UsersModelRoleNames, {259}},
        {"TrunksModel", &TrunksModelRoleNames, {256, 257}},
        {"AutomationStateMachineModel", &AutomationStateMachineModelRoleNames, {257, 258}},
        {"SystemLogModel", &SystemLogModelRoleNames, {256, 259}},
        {"StatisticsModel", &StatisticsModelRoleNames, {256}},
        {"MetricsModel", &MetricsModelRoleNames, {256, 257}},
        {"MatrixButtonsTableModel", &MatrixButtonsTableModelRoleNames, {2, 3}},
        {"MatrixLayoutsListModel", &MatrixLayoutsListModelRoleNames, {256}},
    };
    for (const auto& c : cases)
        for (const int role : c.unnamed)
            EXPECT_FALSE(c.table().contains(role)) << c.model << " " << role;
    // A delegate's `id` of a layout is the layout's id.
    EXPECT_EQ(MatrixLayoutsListModelRoleNames().value(Qt::DisplayRole), QByteArray("id"));
}

TEST(ItemModelRolesTest, TheServerConnectionsListAnswersItsTableShared)
{
    ServerConnectionsListModel model(nullptr);
    const QHash<int, QByteArray> names = model.roleNames();
    EXPECT_EQ(names, ServerConnectionsRoleNames());
    // A shared copy, not one built per call.
    EXPECT_TRUE(names.isSharedWith(ServerConnectionsRoleNames()));
}

TEST(ItemModelRolesTest, ExportColumnsInTheirOrder)
{
    const std::vector<int> abonents = {291, 325, 330, 326, 327, 333, 335, 334, 269, 270, 271, 272, 328, 274, 275};
    const std::vector<int> devices = {287, 288, 289, 290, 291, 302, 303, 304, 305, 306, 292, 307, 308,
                                      293, 294, 295, 296, 297, 310, 311, 315, 316, 317, 319, 320, 321};
    const std::vector<int> slots = {259, 340, 341, 342, 343, 345, 346, 347, 348, 357,
                                    358, 359, 360, 361, 362, 363, 364, 365, 366, 367};
    const struct
    {
        const char* sheet;
        const QList<int>& list;
        const std::vector<int>& expected;
    } cases[] = {
        {"Abonents and slots", AbonentsSlotsExportRoles(), abonents},
        {"Abonents", AbonentsExportRoles(), abonents},
        {"Devices", DevicesExportRoles(), devices},
        {"Slots", SlotsExportRoles(), slots},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::vector<int>(c.list.cbegin(), c.list.cend()), c.expected) << c.sheet;
    // Two lists, though alike.
    EXPECT_NE(&AbonentsSlotsExportRoles(), &AbonentsExportRoles());
}

TEST(ItemModelRolesTest, FixedRoleSetsOfTheChangeNotifications)
{
    const QSet<int>& forwarding = IcomAbonentForwardingRoles();
    EXPECT_EQ(forwarding, (QSet<int>{326, 327, 274, 275, 269, 270, 266, 267, 318, 268, 319, 373}));
    EXPECT_EQ(forwarding.size(), 12);
    EXPECT_EQ(DisplayOnlyRoles(), QList<int>{Qt::DisplayRole});
    EXPECT_EQ(MatrixButtonConnectionRoles(), (QList<int>{3, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 22}));
}
} // namespace itemmodelrolestest

#pragma once
// The role names of every item model of the administrator, and the fixed
// role lists and sets the exports and change notifications use. Built once,
// on first use, and never changed; GUI thread only.
//
// A model's `roleNames()` returns its table (a shared copy); a role the
// table leaves out is used by the model itself and cannot be reached by
// name from QML. A model's role list holds the keys of its table, in no
// particular order: models that report a whole row as changed pass it to
// `dataChanged`.

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

namespace OrvAdmin::Ui
{
using RoleNameTable = QHash<int, QByteArray>;

// The list and table models.
const RoleNameTable& ServerConnectionsRoleNames();
const QList<int>& ServerConnectionsRoles();
const RoleNameTable& UsersModelRoleNames();
const RoleNameTable& MailServersModelRoleNames();
const RoleNameTable& GpioModelRoleNames();
const RoleNameTable& AutomationStateMachineModelRoleNames();
const RoleNameTable& InterchannelEchoCancellerConfigModelRoleNames();
const RoleNameTable& ControlListModelRoleNames();
const QList<int>& ControlListModelRoles();
const RoleNameTable& RemoteVx6xxModelRoleNames();
const QList<int>& RemoteVx6xxModelRoles();
const RoleNameTable& TrunksModelRoleNames();
const RoleNameTable& StatisticsModelRoleNames();
const QList<int>& StatisticsModelRoles();
const RoleNameTable& LogsModelRoleNames();
const QList<int>& LogsModelRoles();
const RoleNameTable& AuditModelRoleNames();
const RoleNameTable& SystemLogModelRoleNames();
const RoleNameTable& SinusDetectorModelRoleNames();
const QList<int>& SinusDetectorModelRoles();
const RoleNameTable& MetricsModelRoleNames();
const RoleNameTable& MatrixGroupListModelRoleNames();
// Its roles start at 0: role 0 is named "id", not "display".
const RoleNameTable& MatrixLayoutsListModelRoleNames();
// Roles start at 0 as well; 2 and 3 have no name.
const RoleNameTable& MatrixButtonsTableModelRoleNames();
const QList<int>& MatrixButtonsTableModelRoles();

// The columns of the device tree's spreadsheet exports, in column order.
// Abonents and slots, and abonents alone, export the same columns, each
// export from a list of its own.
const QList<int>& AbonentsSlotsExportRoles();
const QList<int>& AbonentsExportRoles();
const QList<int>& DevicesExportRoles();
const QList<int>& SlotsExportRoles();

// The fixed columns of the device/abonent/slot tree and of the connections
// tree, in column order (custom attribute columns follow them).
const QList<int>& DevAboSlotTreeColumnRoles();
const QList<int>& IcomConnectionsTreeColumnRoles();
// The roles of a connection member's row that follow its abonent; the
// connections tree names them, then the further roles of its own.
const QList<int>& IcomAbonentRowRoles();
const QList<int>& IcomConnectionsTreeNamedRoles();

// The abonent roles the connections tree shows on the rows of members: an
// edit of one of them on a member row goes to the abonent, and an abonent's
// change of one of them is reported for its member rows.
const QSet<int>& IcomAbonentForwardingRoles();
// The display role alone: a row refreshed only for what it shows.
const QList<int>& DisplayOnlyRoles();
// The matrix button roles (of the button table) that follow the button's
// connection; a changed, created or deleted connection reports them.
const QList<int>& MatrixButtonConnectionRoles();
} // namespace OrvAdmin::Ui

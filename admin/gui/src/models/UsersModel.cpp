#include "models/UsersModel.h"

#include "models/ItemModelRoles.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/User.h"
#include "rest_client/IRestClient.h"
#include "uirecords/UserData.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
using URole = UsersModelRole;
using OrvanelCommon::Ui::UserRole;

constexpr int UsersRoleValue(URole role) { return static_cast<int>(role); }
constexpr int kUsersCoordinatorRole = static_cast<int>(UserRole::Coordinator);

QString UsersColumnTitle(URole role)
{
    switch (role)
    {
    case URole::Id:
        return UsersModel::tr("Id");
    case URole::UserName:
        return UsersModel::tr("Name");
    case URole::UserRole:
        return UsersModel::tr("Role");
    case URole::UserBloked:
        return UsersModel::tr("Blocked");
    case URole::UserBlockReason:
        return UsersModel::tr("Block reason");
    case URole::UserPasswordExpirationTime:
        return UsersModel::tr("Password expiration time");
    case URole::UserPermissions:
    case URole::UserVisibleTabs:
        break;
    }
    return {};
}

QString WireText(OrvanelCommon::UiPermission area)
{
    return QtCommon::ToQString(OrvanelCommon::UiPermissionToStr(area));
}
} // namespace

UsersModel::UsersModel(RestApi::IRestClient& restClient, QObject* parent)
    : QAbstractTableModel(parent), m_restClient(restClient)
{
    const auto build = []
    {
        return TitledColumns(std::initializer_list<URole>{URole::UserName, URole::UserRole, URole::UserBloked,
                                                          URole::UserBlockReason, URole::UserPasswordExpirationTime},
                             UsersRoleValue, UsersColumnTitle);
    };
    m_columnTexts = std::make_unique<ColumnTextsFollower>(
        *this, m_columns, build, [this] { m_availableColumns.setValue(AvailableColumnsOf(m_columns)); });
    m_coordinatorAreas = OrvanelCommon::GetUserRolePermissions(OrvanelCommon::UserRole::Coordinator);
    for (const OrvanelCommon::UiPermission area : m_coordinatorAreas)
        m_coordinatorTabs.insert(WireText(area), true);
}

UsersModel::~UsersModel() = default;

// ---------------------------------------------------------------------------
// What the server reports

void UsersModel::AddUser(const RestApi::User& user)
{
    if (FindRowById(QtCommon::ToQString(user.id)) >= 0)
    {
        OnUserChanged(user);
        return;
    }
    const int row = static_cast<int>(m_entries.size());
    beginInsertRows(QModelIndex(), row, row);
    m_entries.push_back(std::make_unique<UserEntry>(UserData(user), static_cast<std::uint64_t>(row)));
    endInsertRows();
}

void UsersModel::OnUserChanged(const RestApi::User& user)
{
    const int row = FindRowById(QtCommon::ToQString(user.id));
    if (row < 0)
        return;
    UserEntry& entry = *m_entries[static_cast<std::size_t>(row)];
    UserData& stored = entry.data;
    // The record's values as the entry holds them; only the fields it
    // carries count.
    const UserData incoming(user);
    QList<int> roles;
    const auto field = [&roles](auto& member, const auto& value, bool present, URole role) {
        if (!present || member == value)
            return;
        member = value;
        roles.append(UsersRoleValue(role));
    };
    field(stored.name, incoming.name, user.name.has_value(), URole::UserName);
    field(stored.role, incoming.role, user.role.has_value(), URole::UserRole);
    field(stored.permissions, incoming.permissions, user.permissions.has_value(), URole::UserVisibleTabs);
    field(stored.blocked, incoming.blocked, user.blocked.has_value(), URole::UserBloked);
    field(stored.blockReason, incoming.blockReason, user.blockReason.has_value(), URole::UserBlockReason);
    field(stored.passwordExpirationTime, incoming.passwordExpirationTime, user.passwordExpirationTime.has_value(),
          URole::UserPasswordExpirationTime);
    if (roles.isEmpty())
        return;
    for (int column = 0; column < static_cast<int>(m_columns.size()); ++column)
    {
        const QModelIndex cell = index(row, column);
        if (roles.contains(m_columns[static_cast<std::size_t>(column)].role))
            Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
    }
    for (int column = 0; column < static_cast<int>(m_columns.size()); ++column)
    {
        const QModelIndex cell = index(row, column);
        Q_EMIT dataChanged(cell, cell, roles);
    }
}

void UsersModel::OnUserDeleted(const std::wstring& userId)
{
    const int row = FindRowById(QtCommon::ToQString(userId));
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.erase(m_entries.begin() + row);
    // The rows behind move up: their entries say so, so that the views
    // still find them.
    for (std::size_t later = static_cast<std::size_t>(row); later < m_entries.size(); ++later)
        m_entries[later]->index = later;
    endRemoveRows();
}

void UsersModel::Clear()
{
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

int UsersModel::FindRowById(const QString& id) const
{
    for (std::size_t row = 0; row < m_entries.size(); ++row)
        if (m_entries[row]->data.id == id)
            return static_cast<int>(row);
    return -1;
}

// ---------------------------------------------------------------------------
// The table

QModelIndex UsersModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    return createIndex(row, column, m_entries[static_cast<std::size_t>(row)].get());
}

int UsersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int UsersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant UsersModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
    {
        role = ColumnRoleAt(m_columns, index.column());
        if (role < 0)
            return {};
        // The cell reads in the user's language; the role itself keeps the
        // key ("blocked", "unblocked") the views compare.
        if (role == UsersRoleValue(URole::UserBloked))
            return m_entries[static_cast<std::size_t>(index.row())]->data.blocked ? tr("blocked") : tr("unblocked");
    }
    return RoleData(index.row(), role);
}

QVariant UsersModel::RoleData(int row, int role) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const UserData& user = m_entries[static_cast<std::size_t>(row)]->data;
    switch (static_cast<URole>(role))
    {
    case URole::Id:
        return user.id;
    case URole::UserName:
        return user.name;
    case URole::UserRole:
        return OrvanelCommon::Ui::EnumConvert::UserRoleToStr(user.role);
    case URole::UserPermissions:
        // The permissions reach the views only as visible tabs.
        return {};
    case URole::UserVisibleTabs:
        return VisibleTabs(user);
    case URole::UserBloked:
        return user.blocked ? QStringLiteral("blocked") : QStringLiteral("unblocked");
    case URole::UserBlockReason:
        return user.blockReason;
    case URole::UserPasswordExpirationTime:
        if (user.passwordExpirationTime == 0)
            return QStringLiteral("-");
        return QDateTime::fromMSecsSinceEpoch(user.passwordExpirationTime).toString(Qt::TextDate);
    }
    return {};
}

QVariantMap UsersModel::VisibleTabs(const UserData& user) const
{
    QVariantMap tabs;
    if (user.role != UserRole::Coordinator)
        return tabs;
    for (const OrvanelCommon::UiPermission area : m_coordinatorAreas)
    {
        const bool granted = std::find(user.permissions.begin(), user.permissions.end(), static_cast<int>(area)) !=
                             user.permissions.end();
        tabs.insert(WireText(area), granted);
    }
    return tabs;
}

QVariant UsersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeaderData(m_columns, section, orientation, role);
}

QHash<int, QByteArray> UsersModel::roleNames() const
{
    return UsersModelRoleNames();
}

const ColumnDescriptors& UsersModel::getColumnDescriptors() const
{
    return m_columns;
}

QBindable<QVariantList> UsersModel::bindableAvailableColumns()
{
    return QBindable<QVariantList>(&m_availableColumns);
}

QAbstractItemModel* UsersModel::getItemModel()
{
    return this;
}

QPersistentModelIndex UsersModel::persistentIndexOfEntry(const EntryBase* entry) const
{
    if (entry == nullptr || entry->type != EntryType::UserInfo)
        return {};
    // The entry's own row, kept current as rows go: a number read from the
    // id would name another account's row, or none.
    const auto* user = static_cast<const UserEntry*>(entry);
    if (user->index >= m_entries.size() || m_entries[user->index].get() != user)
        return {};
    return QPersistentModelIndex(index(static_cast<int>(user->index), 0));
}

// ---------------------------------------------------------------------------
// The page's calls

QVariantMap UsersModel::get(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= rowCount())
        return map;
    const RoleNameTable& names = UsersModelRoleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        map.insert(QString::fromUtf8(it.value()), RoleData(row, it.key()));
    return map;
}

int UsersModel::findRowByName(const QString& name) const
{
    for (std::size_t row = 0; row < m_entries.size(); ++row)
        if (m_entries[row]->data.name == name)
            return static_cast<int>(row);
    return -1;
}

bool UsersModel::canBeRemoved(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    if (m_entries[static_cast<std::size_t>(row)]->data.role != UserRole::Admin)
        return true;
    const auto admins = std::count_if(m_entries.begin(), m_entries.end(), [](const std::unique_ptr<UserEntry>& e) {
        return e->data.role == UserRole::Admin;
    });
    return admins != 1;
}

bool UsersModel::canBeAdded(const QString& name) const
{
    return findRowByName(name) < 0;
}

std::vector<OrvanelCommon::UiPermission> UsersModel::PermissionsOf(int role, const QVariantMap& visibleTabs) const
{
    std::vector<OrvanelCommon::UiPermission> permissions;
    if (visibleTabs.isEmpty() || role != kUsersCoordinatorRole)
        return permissions;
    for (const OrvanelCommon::UiPermission area : m_coordinatorAreas)
        if (visibleTabs.value(WireText(area)).toBool())
            permissions.push_back(area);
    return permissions;
}

void UsersModel::SendUser(bool create, const QString& id, const QString& name, int role, const QString& pwd,
                          const QVariantMap& visibleTabs)
{
    auto user = std::make_shared<RestApi::User>();
    user->id = create ? std::wstring() : QtCommon::ToStdWString(id);
    user->name = QtCommon::ToStdWString(name);
    // An empty password leaves the server's as it is.
    if (!pwd.isEmpty())
        user->password = QtCommon::ToStdWString(pwd);
    user->role = static_cast<OrvanelCommon::UserRole>(role);
    user->permissions = PermissionsOf(role, visibleTabs);
    (void)(create ? m_restClient.CreateUser(std::move(user)) : m_restClient.ChangeUser(std::move(user)));
}

void UsersModel::createUser(const QString& name, int role, const QString& pwd, const QVariantMap& visible_tabs)
{
    SendUser(true, QString(), name, role, pwd, visible_tabs);
}

void UsersModel::changeUser(const QString& id, const QString& name, int role, const QString& pwd,
                            const QVariantMap& visible_tabs)
{
    SendUser(false, id, name, role, pwd, visible_tabs);
}

void UsersModel::deleteUser(const QString& id)
{
    // The request's outcome reaches the views through the bridge.
    (void)m_restClient.DeleteUser(QtCommon::ToStdWString(id));
}

void UsersModel::unlockUser(const QString& id)
{
    for (const std::unique_ptr<UserEntry>& entry : m_entries)
    {
        if (entry->data.id != id || !entry->data.blocked)
            continue;
        auto user = std::make_shared<RestApi::User>();
        user->id = QtCommon::ToStdWString(id);
        user->blocked = false;
        (void)m_restClient.ChangeUser(std::move(user));
    }
}

QVariant UsersModel::getUserRole(const QString& name) const
{
    const int row = findRowByName(name);
    if (row < 0)
        return {};
    return QVariant::fromValue(m_entries[static_cast<std::size_t>(row)]->data.role);
}

QPersistentModelIndex UsersModel::getPersistentModelIndexById(const QString& id) const
{
    const int row = FindRowById(id);
    return row < 0 ? QPersistentModelIndex() : QPersistentModelIndex(index(row, 0));
}

QVariantMap UsersModel::getAllUserVisibleTabs(int role) const
{
    return role == kUsersCoordinatorRole ? m_coordinatorTabs : QVariantMap();
}
} // namespace OrvAdmin::Ui

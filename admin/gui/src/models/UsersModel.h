#pragma once
// The server's user accounts as the users settings page shows them: one row
// per account, five columns (name, role, blocked, block reason, password
// expiration time), and the page's create, change, delete and unlock
// requests. The rows change only with the server's user notifications (and
// the loaded list), never with the model's own requests.
//
// The model also knows the areas (visible tabs) a coordinator account may
// be given, and turns the user form's tab map into the permission list the
// server keeps.
//
// The GUI controller makes the one instance and publishes it as
// "_users_model". GUI thread only.

#include "controller/IUsersModelCalls.h"
#include "entries/UserEntry.h"
#include "intercom/UserRoleTexts.h"
#include "models/IBaseItemModel.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QProperty>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <memory>
#include <string>
#include <vector>

namespace RestApi
{
class IRestClient;
}

namespace OrvAdmin::Ui
{
class UsersModel : public QAbstractTableModel, public IBaseItemModel, public IUsersModelCalls
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IBaseItemModel)

public:
    // `restClient` outlives the model.
    explicit UsersModel(RestApi::IRestClient& restClient, QObject* parent = nullptr);
    ~UsersModel() override;

    // IUsersModelCalls. A record whose id a row has already changes that
    // row; a change or delete of an id no row has is ignored.
    void AddUser(const RestApi::User& user) override;
    // Only the fields the record carries are compared and stored; the
    // changed roles are reported once for the row.
    void OnUserChanged(const RestApi::User& user) override;
    void OnUserDeleted(const std::wstring& userId) override;
    void Clear() override;

    // The entries in row order.
    const std::vector<std::unique_ptr<UserEntry>>& Rows() const { return m_entries; }

    // Every index carries its row's entry: indexes made here and those the
    // change reports carry compare equal.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display role reads the column's role (the blocked state as a
    // translated text); other roles their value in every column.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // IBaseItemModel: the five columns, fixed at construction; the row of a
    // user entry of this model.
    const ColumnDescriptors& getColumnDescriptors() const override;
    QBindable<QVariantList> bindableAvailableColumns() override;
    QAbstractItemModel* getItemModel() override;
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;

    // Every named role of the row by its name; empty outside the rows.
    Q_INVOKABLE QVariantMap get(int row) const;
    // The first row whose name is exactly `name`; -1 when none.
    Q_INVOKABLE int findRowByName(const QString& name) const;
    // False outside the rows and for the only administrator.
    Q_INVOKABLE bool canBeRemoved(int row) const;
    // Whether no account has exactly this name.
    Q_INVOKABLE bool canBeAdded(const QString& name) const;
    // Send the account with its permissions (a coordinator's from the tab
    // map, none for any other role) and the password when one is given.
    Q_INVOKABLE void createUser(const QString& name, int role, const QString& pwd,
                                const QVariantMap& visible_tabs = QVariantMap());
    Q_INVOKABLE void changeUser(const QString& id, const QString& name, int role, const QString& pwd,
                                const QVariantMap& visible_tabs = QVariantMap());
    Q_INVOKABLE void deleteUser(const QString& id);
    // A blocked account: a change with only the id and "Blocked" false.
    // Anything else sends nothing.
    Q_INVOKABLE void unlockUser(const QString& id);
    // The role of the first account named `name`; invalid when none.
    Q_INVOKABLE QVariant getUserRole(const QString& name) const;
    // Column 0 of the account's row; invalid when no row has the id.
    Q_INVOKABLE QPersistentModelIndex getPersistentModelIndexById(const QString& id) const;
    // For a coordinator (2) every area it may be shown, each true; an empty
    // map for any other role.
    Q_INVOKABLE QVariantMap getAllUserVisibleTabs(int role) const;

private:
    // The value of a role for a row, without the display role's mapping.
    QVariant RoleData(int row, int role) const;
    QVariantMap VisibleTabs(const UserData& user) const;
    // The coordinator areas the map sets true, in their order; none for
    // another role or an empty map.
    std::vector<OrvanelCommon::UiPermission> PermissionsOf(int role, const QVariantMap& visibleTabs) const;
    void SendUser(bool create, const QString& id, const QString& name, int role, const QString& pwd,
                  const QVariantMap& visibleTabs);
    int FindRowById(const QString& id) const;

    RestApi::IRestClient& m_restClient;
    // Row r is element r; each entry's `index` is its row.
    std::vector<std::unique_ptr<UserEntry>> m_entries;
    ColumnDescriptors m_columns;
    QProperty<QVariantList> m_availableColumns;
    std::vector<OrvanelCommon::UiPermission> m_coordinatorAreas;
    QVariantMap m_coordinatorTabs;
    std::unique_ptr<ColumnTextsFollower> m_columnTexts;
};
} // namespace OrvAdmin::Ui

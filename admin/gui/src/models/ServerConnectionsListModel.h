#pragma once
// The saved server connections (connection profiles) as the login form lists
// and edits them: one row per profile, in the order they came. Every change
// goes to the storage interface as it happens; the storage does the write on
// the brain thread, so the model never waits for it. GUI thread only.

#include <memory>
#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include "config/ServerConnection.h"
#include "controller/IServerConnectionsModelCalls.h"
#include "controller/IServerConnectionsStorage.h"
#include "controller/ServerConnection.h"

namespace OrvAdmin::Ui
{
class ServerConnectionsListModel : public QAbstractListModel, public IServerConnectionsModelCalls
{
    Q_OBJECT

public:
    // The roles and their names ("id", "serverTitle", ...); the JSON-over-TCP
    // ports have none.
    enum ServerConnectionRole
    {
        IdRole = Qt::UserRole,
        TitleRole,
        IpAddrA1Role,
        IpAddrA2Role,
        RestPortARole,
        IpAddrB1Role,
        IpAddrB2Role,
        RestPortBRole,
        OverrideRecvDelayRole,
        OverriddenRecvDelayRole,
        OverriddenRecvDelayMaxRole,
        ControllerModeEnabledRole,
        ControllerModeDeviceIdRole,
    };

    // `storage` (not owned, not null) outlives the model.
    explicit ServerConnectionsListModel(IServerConnectionsStorage* storage);

    // The number of profiles; a list has no rows under a row.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The role's value of a row; invalid for a row or role it does not have.
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A row at the end for a stored connection read at start-up; nothing is
    // written back.
    void AppendConnection(std::shared_ptr<const ServerConnectionValue> connection) override;

    // The row's value of every named role, keyed by role name; empty for a
    // row it does not have.
    Q_INVOKABLE QVariantMap get(int row) const;
    // A new profile from `conn_qvm` (keys as `set` reads them) under a new
    // id, with the JSON-over-TCP ports 15352 and one empty control cell,
    // stored; returns its id, or an empty text when no stored connection
    // could be made (then nothing is added).
    Q_INVOKABLE QString append(const QVariantMap& conn_qvm);
    // Applies the keys `conn_qvm` holds ("title", "serverIpAddrA1", ...,
    // "controllerModeDeviceId") to the row's profile, stores it and signals
    // the row; "id" is never applied. Nothing for a row it does not have.
    Q_INVOKABLE void set(int row, const QVariantMap& conn_qvm);
    // Removes the stored connection, then the row. Nothing for a row it does
    // not have.
    Q_INVOKABLE void remove(int row);
    // The first row with exactly this id; -1 when none.
    Q_INVOKABLE int findRowById(const QString& id) const;
    // A new row with the default connection ("localhost", ...), stored.
    Q_INVOKABLE void createDefaultConnection();

private:
    void AppendRow(ServerConnection profile);

    IServerConnectionsStorage* m_storage;
    std::vector<ServerConnection> m_connections;
};
} // namespace OrvAdmin::Ui

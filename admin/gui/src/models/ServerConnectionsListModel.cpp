#include "models/ServerConnectionsListModel.h"

#include <algorithm>
#include <utility>

#include "models/ItemModelRoles.h"
#include "qtsupport/QtText.h"
#include "storage/TypedValueHelpers.h"

namespace OrvAdmin::Ui
{
namespace
{
// New connections talk JSON over TCP on the server's usual port, whatever
// the form sent.
constexpr int kJsonTcpPort = 15352;

// The keys of the form's edit map that the map holds. The title comes as
// "title" (the role gives it as "serverTitle"). "id" is never taken: a
// profile keeps the id it is stored under, and an edit that changed it
// would store a second connection beside the first.
void ApplyEdits(ServerConnection& profile, const QVariantMap& edits)
{
    const auto text = [&](const char* key, QString& member) {
        const auto found = edits.constFind(QString::fromLatin1(key));
        if (found != edits.constEnd())
            member = found->toString();
    };
    const auto number = [&](const char* key, int& member) {
        const auto found = edits.constFind(QString::fromLatin1(key));
        if (found != edits.constEnd())
            member = found->toInt();
    };
    const auto flag = [&](const char* key, bool& member) {
        const auto found = edits.constFind(QString::fromLatin1(key));
        if (found != edits.constEnd())
            member = found->toBool();
    };
    text("title", profile.title);
    text("serverIpAddrA1", profile.serverIpAddrA1);
    text("serverIpAddrA2", profile.serverIpAddrA2);
    number("serverRestPortA", profile.serverRestPortA);
    text("serverIpAddrB1", profile.serverIpAddrB1);
    text("serverIpAddrB2", profile.serverIpAddrB2);
    number("serverRestPortB", profile.serverRestPortB);
    flag("overrideServerRecvDelay", profile.overrideServerRecvDelay);
    number("overriddenRecvDelay", profile.overriddenRecvDelay);
    number("overriddenRecvDelayMax", profile.overriddenRecvDelayMax);
    flag("controllerModeEnabled", profile.controllerModeEnabled);
    text("controllerModeDeviceId", profile.controllerModeDeviceId);
}

// A new stored connection from the storage's type registry; null when the
// registry makes none.
std::shared_ptr<ServerConnectionValue> NewStoredConnection()
{
    const std::shared_ptr<Storage::ValueBase> created(Storage::CreateValue(ServerConnectionTypeId));
    return Storage::CastValue<ServerConnectionValue>(created);
}
} // namespace

ServerConnectionsListModel::ServerConnectionsListModel(IServerConnectionsStorage* storage) : m_storage(storage)
{
}

int ServerConnectionsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_connections.size());
}

QVariant ServerConnectionsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const ServerConnection& profile = m_connections[static_cast<std::size_t>(index.row())];
    switch (role)
    {
    case IdRole:
        return profile.id;
    case TitleRole:
        return profile.title;
    case IpAddrA1Role:
        return profile.serverIpAddrA1;
    case IpAddrA2Role:
        return profile.serverIpAddrA2;
    case RestPortARole:
        return profile.serverRestPortA;
    case IpAddrB1Role:
        return profile.serverIpAddrB1;
    case IpAddrB2Role:
        return profile.serverIpAddrB2;
    case RestPortBRole:
        return profile.serverRestPortB;
    case OverrideRecvDelayRole:
        return profile.overrideServerRecvDelay;
    case OverriddenRecvDelayRole:
        return static_cast<uint>(profile.overriddenRecvDelay);
    case OverriddenRecvDelayMaxRole:
        return static_cast<uint>(profile.overriddenRecvDelayMax);
    case ControllerModeEnabledRole:
        return profile.controllerModeEnabled;
    case ControllerModeDeviceIdRole:
        return profile.controllerModeDeviceId;
    default:
        return {};
    }
}

QHash<int, QByteArray> ServerConnectionsListModel::roleNames() const
{
    return ServerConnectionsRoleNames();
}

void ServerConnectionsListModel::AppendRow(ServerConnection profile)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_connections.push_back(std::move(profile));
    endInsertRows();
}

void ServerConnectionsListModel::AppendConnection(std::shared_ptr<const ServerConnectionValue> connection)
{
    if (connection)
        AppendRow(ServerConnection::FromStored(connection->Payload()));
}

QVariantMap ServerConnectionsListModel::get(int row) const
{
    QVariantMap values;
    if (row < 0 || row >= rowCount())
        return values;
    const QModelIndex at = index(row, 0);
    for (auto it = ServerConnectionsRoleNames().cbegin(); it != ServerConnectionsRoleNames().cend(); ++it)
        values.insert(QString::fromLatin1(it.value()), data(at, it.key()));
    return values;
}

QString ServerConnectionsListModel::append(const QVariantMap& conn_qvm)
{
    // The stored connection first: a row that nothing stores would be gone
    // at the next start, with the user believing it saved.
    const std::shared_ptr<ServerConnectionValue> value = NewStoredConnection();
    if (!value)
        return QString();
    ServerConnection profile;
    ApplyEdits(profile, conn_qvm);
    profile.serverJsonTcpPortA = kJsonTcpPort;
    profile.serverJsonTcpPortB = kJsonTcpPort;
    OrvAdmin::ServerConnection& stored = value->Payload();
    profile.FillStored(stored);
    NewConnectionId(stored.Id);
    stored.ControlAreaCells.assign(1, std::wstring());
    profile.id = QtCommon::ToQString(stored.Id);
    const QString id = profile.id;
    AppendRow(std::move(profile));
    m_storage->StoreServerConnection(value);
    return id;
}

void ServerConnectionsListModel::set(int row, const QVariantMap& conn_qvm)
{
    if (row < 0 || row >= rowCount())
        return;
    ServerConnection& profile = m_connections[static_cast<std::size_t>(row)];
    ApplyEdits(profile, conn_qvm);
    m_storage->StoreServerConnection(std::make_shared<ServerConnection>(profile));
    const QModelIndex at = index(row, 0);
    // A replaced row changes every named role.
    Q_EMIT dataChanged(at, at, ServerConnectionsRoles());
}

void ServerConnectionsListModel::remove(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_storage->RemoveServerConnection(m_connections[static_cast<std::size_t>(row)].id);
    beginRemoveRows(QModelIndex(), row, row);
    m_connections.erase(m_connections.begin() + row);
    endRemoveRows();
}

int ServerConnectionsListModel::findRowById(const QString& id) const
{
    const auto found = std::find_if(m_connections.begin(), m_connections.end(),
                                    [&](const ServerConnection& profile) { return profile.id == id; });
    return found == m_connections.end() ? -1 : static_cast<int>(found - m_connections.begin());
}

void ServerConnectionsListModel::createDefaultConnection()
{
    const std::shared_ptr<ServerConnectionValue> value = NewStoredConnection();
    if (value)
    {
        value->Payload().SetDefaults();
        NewConnectionId(value->Payload().Id);
        AppendRow(ServerConnection::FromStored(value->Payload()));
    }
    // The storage ignores an empty value.
    m_storage->StoreServerConnection(value);
}
} // namespace OrvAdmin::Ui

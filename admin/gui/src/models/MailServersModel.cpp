/*
 * Keeps the mail servers as a flat list of rows and turns the page's actions into REST requests.
 * Records from the server are laid over their rows field by field, and a changed record signals
 * only the roles that differ. Requests go out the other way and leave the rows alone: a create,
 * change or delete shows once the server's notification comes in. Rows are found by id, and the
 * default server is an id kept beside them, not a flag in a row. Test mails are tracked by request
 * id until their outcome arrives.
 */
#include "models/MailServersModel.h"

#include "core/Cypher.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/QtText.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/MailServerData.h"
#include "rest_api/MailServerPasswordKey.h"
#include "rest_client/IRestClient.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
// The values run without gaps from Qt::UserRole in the order of the constructor's titles.
// MailServersSortModel reads the name and the address as Qt::UserRole + 1 and + 2, so renumbering
// here would change what it sorts by.
enum MailRole : int
{
    kMailId = Qt::UserRole,
    kMailName = Qt::UserRole + 1,
    kMailAddress = Qt::UserRole + 2,
    kMailPort = Qt::UserRole + 3,
    kMailLogin = Qt::UserRole + 4,
    kMailPassword = Qt::UserRole + 5,
    kMailSslTls = Qt::UserRole + 6,
};

// Lays the fields the record carries over the row; the roles of those that
// changed, in the order the views expect them.
QList<int> LayMailServerOver(MailServerRow& row, const RestApi::MailServerData& record)
{
    QList<int> roles;
    // An absent field leaves the row's value alone, while a present but empty one overwrites it.
    // An equal value adds no role, so a record that repeats the row yields an empty list and no
    // signal.
    const auto text = [&roles](QString& member, const std::optional<std::wstring>& value, int role) {
        if (!value)
            return;
        const QString incoming = QtCommon::ToQString(*value);
        if (member == incoming)
            return;
        member = incoming;
        roles.append(role);
    };
    text(row.userAssignedName, record.userAssignedName, kMailName);
    text(row.address, record.mailServerAddress, kMailAddress);
    text(row.login, record.username, kMailLogin);
    text(row.password, record.password, kMailPassword);
    // The port is read only once the field is known to be there. With 25 in the row, a record
    // carrying 587 stores it and reports the port role; a record without a port keeps 25.
    if (record.port && row.port != static_cast<int>(*record.port))
    {
        row.port = static_cast<int>(*record.port);
        roles.append(kMailPort);
    }
    text(row.sslTlsVersion, record.sslTlsVersion, kMailSslTls);
    return roles;
}

// Fills in every field, unlike the server's own records, which may carry only some of them: an
// empty argument goes out as a present, empty value and not as "unchanged". The password is taken
// as it is, so the caller scrambles it first where that is needed.
std::shared_ptr<RestApi::MailServerData> MailServerRecord(const QString& id, const QString& name,
                                                          const QString& address, const QString& login, int port,
                                                          const QString& password, const QString& sslTlsVersion)
{
    auto record = std::make_shared<RestApi::MailServerData>();
    record->id = QtCommon::ToStdWString(id);
    record->userAssignedName = QtCommon::ToStdWString(name);
    record->mailServerAddress = QtCommon::ToStdWString(address);
    record->username = QtCommon::ToStdWString(login);
    record->password = QtCommon::ToStdWString(password);
    record->port = static_cast<std::uint32_t>(port);
    record->sslTlsVersion = QtCommon::ToStdWString(sslTlsVersion);
    record->withTls = true;
    return record;
}
} // namespace

QString ScrambledMailPassword(const QString& password)
{
    // toUtf8 gives a buffer of its own, which is scrambled in place; the caller's string is not
    // altered. The digits count bytes, not characters: "ä" is two bytes in UTF-8 and gives four
    // digits.
    QByteArray bytes = password.toUtf8();
    CYPHER cypher(MailServerPasswordKey().c_str());
    cypher.Process(reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::int32_t>(bytes.size()), false);
    const std::string hex = BytesToLowerHex(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                            static_cast<std::size_t>(bytes.size()));
    // The plain bytes are gone already; the scrambled ones go too.
    bytes.fill('\0');
    return QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size()));
}

MailServersModel::MailServersModel(RestApi::IRestClient& restClient, QObject* parent)
    : QAbstractListModel(parent), m_restClient(restClient)
{
    beginResetModel();
    const char* const titles[] = {QT_TR_NOOP("ID"),       QT_TR_NOOP("UserAssignedName"), QT_TR_NOOP("Address"),
                                  QT_TR_NOOP("Port"),     QT_TR_NOOP("Login"),            QT_TR_NOOP("Password"),
                                  QT_TR_NOOP("SslTlsVersion")};
    // Roles are handed out by position, so the titles must stay in the order of MailRole. The
    // titles are only marked for translation above; tr() looks them up here.
    int role = Qt::UserRole;
    for (const char* title : titles)
        m_columns.emplace_back(role++, tr(title));
    endResetModel();
}

MailServersModel::~MailServersModel() = default;

// ---------------------------------------------------------------------------
// What the server reports

void MailServersModel::AddMailServer(const RestApi::MailServerData& server)
{
    // A server can be announced more than once, for instance by its own notification and again by
    // a configuration. The second time changes the row and does not add a twin, which keeps the
    // ids unique.
    if (findRowById(QtCommon::ToQString(server.id)) >= 0)
    {
        OnMailServerChanged(server);
        return;
    }
    // The row is filled before it is inserted, so a view that reads it on the insertion finds all
    // its values. The changed roles are of no use here: the insertion itself makes the views read
    // the row.
    MailServerRow row;
    row.id = QtCommon::ToQString(server.id);
    (void)LayMailServerOver(row, server);
    const int n = rowCount();
    beginInsertRows(QModelIndex(), n, n);
    m_rows.push_back(std::move(row));
    endInsertRows();
}

void MailServersModel::OnMailServerChanged(const RestApi::MailServerData& server)
{
    const int row = findRowById(QtCommon::ToQString(server.id));
    if (row < 0)
        return;
    // The record is stored first and signalled after, so a view that reacts to dataChanged already
    // reads the new values.
    const QList<int> roles = LayMailServerOver(m_rows[static_cast<std::size_t>(row)], server);
    if (roles.isEmpty())
        return;
    const QModelIndex cell = index(row, 0);
    Q_EMIT dataChanged(cell, cell, roles);
}

void MailServersModel::OnMailServerDeleted(const std::wstring& serverId)
{
    const QString id = QtCommon::ToQString(serverId);
    const int row = findRowById(id);
    if (row < 0)
        return;
    // The row goes before the default is cleared, so whoever reacts to defaultChanged no longer
    // finds the deleted server among the rows.
    Remove(row);
    if (id == m_defaultId)
    {
        m_defaultId.clear();
        Q_EMIT defaultChanged(m_defaultId);
    }
}

// The row must exist; the caller has looked it up just before.
void MailServersModel::Remove(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void MailServersModel::OnMailConfigChanged(const RestApi::MailConfigData& config)
{
    if (config.mailServers)
    {
        // The ids are copied because the loops below add and remove rows. What is still in the
        // list at the end was not named by the record. With rows A, B, C and a record listing B
        // and D, B is updated, D is appended, and A and C are removed. An empty list removes every
        // row; an absent one leaves them as they are.
        std::vector<QString> unlisted;
        unlisted.reserve(m_rows.size());
        for (const MailServerRow& row : m_rows)
            unlisted.push_back(row.id);
        for (const RestApi::MailServerData& server : *config.mailServers)
        {
            // A server listed twice is found here only once, as its id is erased after the first
            // time. The second goes to AddMailServer, which finds the row and updates it.
            const auto known = std::find(unlisted.begin(), unlisted.end(), QtCommon::ToQString(server.id));
            if (known == unlisted.end())
            {
                AddMailServer(server);
                continue;
            }
            OnMailServerChanged(server);
            unlisted.erase(known);
        }
        for (const QString& id : unlisted)
            OnMailServerDeleted(QtCommon::ToStdWString(id));
    }
    // The default comes after the rows: removing the old default server above clears the default,
    // and the new id must be stored after that to last.
    if (config.defaultSrvId)
        SetDefaultServer(*config.defaultSrvId);
}

void MailServersModel::SetDefaultServer(const std::wstring& serverId)
{
    // The id is stored without looking for its row, so the default may arrive before its server
    // does.
    m_defaultId = QtCommon::ToQString(serverId);
    Q_EMIT defaultChanged(m_defaultId);
    // The list delegates mark the default server.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {});
}

// The default is announced after the reset has ended and even when it was empty before, so
// listeners always read the emptied model.
void MailServersModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_defaultId.clear();
    endResetModel();
    Q_EMIT defaultChanged(m_defaultId);
}

// ---------------------------------------------------------------------------
// The list

int MailServersModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MailServersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant MailServersModel::data(const QModelIndex& index, int role) const
{
    // Only the row is checked. The column plays no part, so each column of a row answers a role
    // with the same value. An invalid index has row -1 and gets an empty value.
    if (index.row() < 0 || index.row() >= rowCount())
        return {};
    const MailServerRow& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role)
    {
    case kMailId:
        return row.id;
    case kMailName:
        return row.userAssignedName;
    case kMailAddress:
        return row.address;
    case kMailPort:
        return static_cast<quint32>(row.port);
    case kMailLogin:
        return row.login;
    case kMailPassword:
        return row.password;
    case kMailSslTls:
        return row.sslTlsVersion;
    default:
        return {};
    }
}

QHash<int, QByteArray> MailServersModel::roleNames() const
{
    return MailServersModelRoleNames();
}

// ---------------------------------------------------------------------------
// The page's calls

QVariantMap MailServersModel::get(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= rowCount())
        return map;
    // The map is built from the role name table, so a role added there and in data() appears here
    // without further work.
    const QModelIndex cell = index(row, 0);
    const RoleNameTable& names = MailServersModelRoleNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        map.insert(QString::fromUtf8(it.value()), data(cell, it.key()));
    return map;
}

int MailServersModel::findRowById(const QString& id) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].id == id)
            return static_cast<int>(row);
    return -1;
}

int MailServersModel::findRowByName(const QString& name) const
{
    // Nothing here keeps names unique; of several equal names the first row is found. The
    // comparison is case-sensitive.
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].userAssignedName == name)
            return static_cast<int>(row);
    return -1;
}

bool MailServersModel::canBeRemoved(int row) const
{
    if (row < 0 || row >= rowCount())
        return false;
    // With three servers the default one is refused and the other two are allowed; once the
    // default is the only row left, it may go too.
    return m_rows[static_cast<std::size_t>(row)].id != m_defaultId || rowCount() < 2;
}

// The request id is dropped, so the outcome finds no entry in m_testMails and is not announced.
void MailServersModel::createMailServer(const QString& srv_id, const QString& user_assigned_name,
                                        const QString& address, const QString& login, int port, const QString& pwd,
                                        const QString& ssl_tls_version)
{
    (void)m_restClient.CreateMailServer(MailServerRecord(srv_id, user_assigned_name, address, login, port,
                                                         ScrambledMailPassword(pwd), ssl_tls_version));
}

// get() hands the page the row's password in scrambled form. Sent back untouched it must not be
// scrambled a second time, which is what a false need_encrypt is for.
void MailServersModel::changeMailServer(const QString& srv_id, const QString& user_assigned_name,
                                        const QString& address, const QString& login, int port, const QString& pwd,
                                        const QString& ssl_tls_version, bool need_encrypt)
{
    (void)m_restClient.ChangeMailServer(MailServerRecord(srv_id, user_assigned_name, address, login, port,
                                                         need_encrypt ? ScrambledMailPassword(pwd) : pwd,
                                                         ssl_tls_version));
}

void MailServersModel::deleteMailServer(const QString& srv_id)
{
    (void)m_restClient.DeleteMailServer(QtCommon::ToStdWString(srv_id));
}

void MailServersModel::sendTestMail(const QString& srv_id, const QString& address, const QString& login, int port,
                                    const QString& pwd, const QString& ssl_tls_version, bool need_encrypt)
{
    // The id is entered only after the client has returned it, so an outcome has to be delivered
    // after this call; one delivered during it would find no entry and be ignored.
    const int requestId = m_restClient.SendTestMail(MailServerRecord(
        srv_id, QString(), address, login, port, need_encrypt ? ScrambledMailPassword(pwd) : pwd, ssl_tls_version));
    // Refused before sending (the client stops): no outcome will come.
    if (requestId >= 0)
        m_testMails[requestId] = srv_id.isEmpty() ? address : srv_id;
}

void MailServersModel::OnRequestSucceeded(int requestId)
{
    const auto found = m_testMails.find(requestId);
    if (found == m_testMails.end())
        return;
    // The name is copied and the entry erased before the signal: erasing ends the iterator, and a
    // listener may send another test mail and so change the map.
    const QString server = found->second;
    m_testMails.erase(found);
    Q_EMIT testMailSent(server);
}

void MailServersModel::OnRequestFailed(int requestId, const QString& message)
{
    const auto found = m_testMails.find(requestId);
    if (found == m_testMails.end())
        return;
    // As for a success, the entry is gone before the listeners run, so each outcome is announced
    // once.
    const QString server = found->second;
    m_testMails.erase(found);
    Q_EMIT testMailFailed(server, message);
}

void MailServersModel::setDefault(const QString& default_guid)
{
    // Only the default id is set. The list of servers stays absent, which in a configuration
    // record is not the same as an empty list.
    auto config = std::make_shared<RestApi::MailConfigData>();
    config->defaultSrvId = QtCommon::ToStdWString(default_guid);
    (void)m_restClient.ChangeMailConfig(std::move(config));
}

QString MailServersModel::getDefaultMailServerGUID() const
{
    return m_defaultId;
}

bool MailServersModel::doesIdExist(const QString& id) const
{
    return findRowById(id) >= 0;
}

bool MailServersModel::isNotDefault(const QString& id) const
{
    // An empty id counts as the default while none is set. MailServersSortModel::hasDefault()
    // relies on this.
    return id != m_defaultId;
}
} // namespace OrvAdmin::Ui

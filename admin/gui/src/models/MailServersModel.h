#pragma once
// The outgoing mail servers the server sends its mail through, one row per
// server, and the id of the default one; the page's create, change,
// delete, test-mail and default requests. Rows and default change only with
// the server's mail notifications (and the loaded configuration). A test
// mail changes nothing on the server, so its outcome is announced instead
// (`testMailSent`, `testMailFailed`): no notification would ever tell.
//
// Passwords the administrator types leave the client scrambled with the
// mail-server key; the rows keep them as the server reports them.
//
// The views reach it through its sort model ("_mail_server_model"). GUI
// thread only.

#include "controller/IMailServersModelCalls.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace RestApi
{
class IRestClient;
}

namespace OrvAdmin::Ui
{
// One mail server as its row shows it.
struct MailServerRow
{
    QString id;
    QString userAssignedName;
    QString address;
    QString login;
    // As the server reports it (scrambled).
    QString password;
    int port = 0;
    QString sslTlsVersion;

    bool operator==(const MailServerRow& other) const = default;
};

// The mail password as the server unscrambles it: the UTF-8 bytes scrambled
// with the mail-server key, as lower-case hexadecimal digits.
QString ScrambledMailPassword(const QString& password);

class MailServersModel : public QAbstractListModel, public IMailServersModelCalls
{
    Q_OBJECT

public:
    // `restClient` outlives the model.
    explicit MailServersModel(RestApi::IRestClient& restClient, QObject* parent = nullptr);
    ~MailServersModel() override;

    // IMailServersModelCalls. A server whose id a row has changes that row.
    void AddMailServer(const RestApi::MailServerData& server) override;
    // The listed servers become the rows (known ones changed in place, the
    // others added, the unlisted removed), when the record lists them; the
    // default follows when the record names one.
    void OnMailConfigChanged(const RestApi::MailConfigData& config) override;
    // Only the fields the record carries are compared and stored.
    void OnMailServerChanged(const RestApi::MailServerData& server) override;
    // Removing the default server clears the default.
    void OnMailServerDeleted(const std::wstring& serverId) override;
    // Stores the default and announces it, also when it stays the same.
    void SetDefaultServer(const std::wstring& serverId) override;
    void Clear() override;

    const std::vector<MailServerRow>& Rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The named roles only; the display role has no value.
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Every named role of the row by its name; empty outside the rows.
    Q_INVOKABLE QVariantMap get(int row) const;
    Q_INVOKABLE int findRowById(const QString& id) const;
    // By the user-assigned name.
    Q_INVOKABLE int findRowByName(const QString& name) const;
    // False outside the rows; the default server only when it is the last.
    Q_INVOKABLE bool canBeRemoved(int row) const;
    // The password is always scrambled here.
    Q_INVOKABLE void createMailServer(const QString& srv_id, const QString& user_assigned_name,
                                      const QString& address, const QString& login, int port, const QString& pwd,
                                      const QString& ssl_tls_version);
    // `need_encrypt` false: the password is the row's, already scrambled.
    Q_INVOKABLE void changeMailServer(const QString& srv_id, const QString& user_assigned_name,
                                      const QString& address, const QString& login, int port, const QString& pwd,
                                      const QString& ssl_tls_version, bool need_encrypt);
    Q_INVOKABLE void deleteMailServer(const QString& srv_id);
    // As a change, without the name; the rows stay. Its outcome comes as
    // `testMailSent` or `testMailFailed`.
    Q_INVOKABLE void sendTestMail(const QString& srv_id, const QString& address, const QString& login, int port,
                                  const QString& pwd, const QString& ssl_tls_version, bool need_encrypt);
    // Asks the server; the default changes with its notification.
    Q_INVOKABLE void setDefault(const QString& default_guid);
    Q_INVOKABLE QString getDefaultMailServerGUID() const;

    // Whether a row has exactly this id.
    bool doesIdExist(const QString& id) const;
    bool isNotDefault(const QString& id) const;

    // The outcome of a request (GUI thread): a test mail's is announced,
    // any other request's ignored. `message` tells why it failed.
    void OnRequestSucceeded(int requestId);
    void OnRequestFailed(int requestId, const QString& message);

Q_SIGNALS:
    // The stored default id, each time one is stored.
    void defaultChanged(QString default_guid);
    // A test mail the server has sent, or refused (or that got no answer).
    // `server` names the mail server it went through: its id, or its address
    // while it has none (a server not yet created).
    void testMailSent(QString server);
    void testMailFailed(QString server, QString message);

private:
    void Remove(int row);

    std::vector<MailServerRow> m_rows;
    QString m_defaultId;
    // Role and title per column, only counted.
    std::vector<std::pair<int, QString>> m_columns;
    // The test mails awaiting their outcome: request id and `server`.
    std::map<int, QString> m_testMails;
    RestApi::IRestClient& m_restClient;
};
} // namespace OrvAdmin::Ui

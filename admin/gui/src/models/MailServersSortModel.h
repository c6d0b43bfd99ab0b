#pragma once
// The mail servers ordered by user-assigned name and address, as the mail
// page sees them ("_mail_server_model"). Its calls are the source model's,
// with rows of this model: a row it does not have is passed on as -1 (the
// source then answers as for no row), and the rows the source finds come
// back as rows of this model. GUI thread only.

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace OrvAdmin::Ui
{
class MailServersModel;

class MailServersSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // `source` (not owned, not null) outlives this model.
    explicit MailServersSortModel(MailServersModel* source);
    ~MailServersSortModel() override;

    Q_INVOKABLE QVariantMap get(int row) const;
    Q_INVOKABLE int findRowById(const QString& id) const;
    Q_INVOKABLE int findRowByName(const QString& name) const;
    Q_INVOKABLE bool canBeRemoved(int row) const;
    Q_INVOKABLE void createMailServer(const QString& srv_id, const QString& user_assigned_name,
                                      const QString& address, const QString& login, int port, const QString& pwd,
                                      const QString& ssl_tls_version) const;
    Q_INVOKABLE void changeMailServer(const QString& srv_id, const QString& user_assigned_name,
                                      const QString& address, const QString& login, int port, const QString& pwd,
                                      const QString& ssl_tls_version, bool need_encrypt) const;
    Q_INVOKABLE void deleteMailServer(const QString& srv_id) const;
    // Whether a default server is set.
    Q_INVOKABLE bool hasDefault() const;
    Q_INVOKABLE void setDefault(const QString& default_guid) const;
    Q_INVOKABLE QString getDefaultMailServerGUID() const;
    Q_INVOKABLE bool doesIdExist(const QString& srv_id) const;
    Q_INVOKABLE void sendTestMail(const QString& srv_id, const QString& address, const QString& login, int port,
                                  const QString& pwd, const QString& ssl_tls_version, bool need_encrypt) const;

Q_SIGNALS:
    void defaultChanged(QString default_guid);
    // The source's announcements of a test mail's outcome, passed on.
    void testMailSent(QString server);
    void testMailFailed(QString server, QString message);

public Q_SLOTS:
    // Passes the source's announcement on.
    void onDefaultChanged(QString default_guid);

protected:
    // The name followed directly by the address, compared without regard
    // to case.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // The source row of a row of this model; -1 when it has none.
    int SourceRow(int row) const;
    // The row of this model of a source row; -1 for none.
    int ProxyRow(int sourceRow) const;

    MailServersModel* m_source;
};
} // namespace OrvAdmin::Ui

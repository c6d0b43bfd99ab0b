/*
 * Puts a sorted face on MailServersModel for the mail page. Calls that take a row translate it to
 * a source row first, calls that find a row translate the result back, and the requests go to the
 * source unchanged. The source's signals are repeated, so the page needs to know only this model.
 */
#include "models/MailServersSortModel.h"

#include "models/MailServersModel.h"

namespace OrvAdmin::Ui
{
MailServersSortModel::MailServersSortModel(MailServersModel* source) : m_source(source)
{
    setSourceModel(source);
    // The name role is the nominal sort role, but lessThan() decides the order and reads the
    // address too. The numbers are those of the source's name and address roles.
    setSortRole(Qt::UserRole + 1);
    sort(0, Qt::AscendingOrder);
    connect(source, &MailServersModel::defaultChanged, this, &MailServersSortModel::onDefaultChanged);
    connect(source, &MailServersModel::testMailSent, this, &MailServersSortModel::testMailSent);
    connect(source, &MailServersModel::testMailFailed, this, &MailServersSortModel::testMailFailed);
}

MailServersSortModel::~MailServersSortModel() = default;

bool MailServersSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Equal names fall back to the address, and a server without a name sorts by its address
    // alone. "Office" with "b.example" comes after "office" with "a.example", since case does not
    // count.
    const auto key = [this](const QModelIndex& index) {
        return m_source->data(index, Qt::UserRole + 1).toString() + m_source->data(index, Qt::UserRole + 2).toString();
    };
    return key(left).compare(key(right), Qt::CaseInsensitive) < 0;
}

void MailServersSortModel::onDefaultChanged(QString default_guid)
{
    Q_EMIT defaultChanged(default_guid);
}

int MailServersSortModel::SourceRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    // Rows differ between the two models as soon as the order does, so a row of the page must pass
    // through here before it reaches the source.
    return mapToSource(index(row, 0)).row();
}

int MailServersSortModel::ProxyRow(int sourceRow) const
{
    if (sourceRow < 0)
        return -1;
    // The source's "not found" is caught above; an index the proxy cannot map is invalid, and its
    // row is -1 as well.
    return mapFromSource(m_source->index(sourceRow, 0)).row();
}

QVariantMap MailServersSortModel::get(int row) const
{
    // A row outside this model becomes -1, for which the source returns an empty map.
    return m_source->get(SourceRow(row));
}

int MailServersSortModel::findRowById(const QString& id) const
{
    return ProxyRow(m_source->findRowById(id));
}

int MailServersSortModel::findRowByName(const QString& name) const
{
    return ProxyRow(m_source->findRowByName(name));
}

bool MailServersSortModel::canBeRemoved(int row) const
{
    const int sourceRow = SourceRow(row);
    // The test for -1 comes first, so the source is asked only about a row that exists.
    return sourceRow >= 0 && m_source->canBeRemoved(sourceRow);
}

void MailServersSortModel::createMailServer(const QString& srv_id, const QString& user_assigned_name,
                                            const QString& address, const QString& login, int port,
                                            const QString& pwd, const QString& ssl_tls_version) const
{
    m_source->createMailServer(srv_id, user_assigned_name, address, login, port, pwd, ssl_tls_version);
}

void MailServersSortModel::changeMailServer(const QString& srv_id, const QString& user_assigned_name,
                                            const QString& address, const QString& login, int port,
                                            const QString& pwd, const QString& ssl_tls_version,
                                            bool need_encrypt) const
{
    m_source->changeMailServer(srv_id, user_assigned_name, address, login, port, pwd, ssl_tls_version,
                               need_encrypt);
}

void MailServersSortModel::deleteMailServer(const QString& srv_id) const
{
    m_source->deleteMailServer(srv_id);
}

bool MailServersSortModel::hasDefault() const
{
    // True when a default is set, as the name says.
    return m_source->isNotDefault(QString());
}

void MailServersSortModel::setDefault(const QString& default_guid) const
{
    m_source->setDefault(default_guid);
}

QString MailServersSortModel::getDefaultMailServerGUID() const
{
    return m_source->getDefaultMailServerGUID();
}

bool MailServersSortModel::doesIdExist(const QString& srv_id) const
{
    return m_source->doesIdExist(srv_id);
}

void MailServersSortModel::sendTestMail(const QString& srv_id, const QString& address, const QString& login,
                                        int port, const QString& pwd, const QString& ssl_tls_version,
                                        bool need_encrypt) const
{
    m_source->sendTestMail(srv_id, address, login, port, pwd, ssl_tls_version, need_encrypt);
}
} // namespace OrvAdmin::Ui

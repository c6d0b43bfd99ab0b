#include "models/ServerConnectionsSortModel.h"

#include "models/ServerConnectionsListModel.h"

namespace OrvAdmin::Ui
{
ServerConnectionsSortModel::ServerConnectionsSortModel(ServerConnectionsListModel* source) : m_source(source)
{
    setSourceModel(source);
    setSortRole(ServerConnectionsListModel::TitleRole);
    sort(0, Qt::AscendingOrder);
}

int ServerConnectionsSortModel::SourceRow(int row) const
{
    return mapToSource(index(row, 0)).row();
}

QVariantMap ServerConnectionsSortModel::get(int row) const
{
    return m_source->get(SourceRow(row));
}

QString ServerConnectionsSortModel::append(const QVariantMap& conn_qvm)
{
    return m_source->append(conn_qvm);
}

void ServerConnectionsSortModel::set(int row, const QVariantMap& conn_qvm)
{
    m_source->set(SourceRow(row), conn_qvm);
}

void ServerConnectionsSortModel::remove(int row)
{
    m_source->remove(SourceRow(row));
}

int ServerConnectionsSortModel::findRowById(const QString& id) const
{
    const int row = m_source->findRowById(id);
    if (row < 0)
        return -1;
    return mapFromSource(m_source->index(row, 0)).row();
}

void ServerConnectionsSortModel::createDefaultConnection()
{
    m_source->createDefaultConnection();
}
} // namespace OrvAdmin::Ui

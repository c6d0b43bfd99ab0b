#pragma once
// The saved server connections sorted by title (as plain strings,
// case-sensitive), as the views see them ("_server_conn_model"). Its calls
// are the list model's, with rows of this model: a row it does not have is
// passed on as -1, which the list model ignores. GUI thread only.

#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace OrvAdmin::Ui
{
class ServerConnectionsListModel;

class ServerConnectionsSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // `source` (not owned, not null) outlives this model.
    explicit ServerConnectionsSortModel(ServerConnectionsListModel* source);

    Q_INVOKABLE QVariantMap get(int row) const;
    Q_INVOKABLE QString append(const QVariantMap& conn_qvm);
    Q_INVOKABLE void set(int row, const QVariantMap& conn_qvm);
    Q_INVOKABLE void remove(int row);
    // The sorted row of the profile with this id; -1 when none.
    Q_INVOKABLE int findRowById(const QString& id) const;
    Q_INVOKABLE void createDefaultConnection();

private:
    // The list model's row of a row of this model; -1 when it has none.
    int SourceRow(int row) const;

    ServerConnectionsListModel* m_source;
};
} // namespace OrvAdmin::Ui

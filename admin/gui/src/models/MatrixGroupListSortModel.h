#pragma once
// The matrix groups sorted by name, as the group list, the abonent
// properties and the layout button editor show them. It follows its list
// as the list changes (a renamed group moves). GUI thread only.

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QSortFilterProxyModel>

namespace OrvAdmin::Ui
{
class MatrixGroupListModel;

class MatrixGroupListSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // `source` outlives this model.
    explicit MatrixGroupListSortModel(MatrixGroupListModel& source, QObject* parent = nullptr);

    // The row here of the group the server announced as created last;
    // invalid when the list has no group with that id.
    Q_INVOKABLE QPersistentModelIndex getSwitchToCreatedPersistentModelIndex() const;

Q_SIGNALS:
    // Views connect to it; the groups are never filtered, so it never comes.
    void columnsFilterChanged();

private:
    MatrixGroupListModel& m_source;
};
} // namespace OrvAdmin::Ui

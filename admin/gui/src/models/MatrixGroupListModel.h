#pragma once
// The matrix groups as a flat list, in the data manager's order, with the
// calls the group views make: create and delete a group on the server, find
// a group by id. The data manager builds it over its group source, drives
// every row change (a reset when the groups are loaded or cleared, one row
// inserted or removed when the server announces a created or deleted group)
// and tells it which group was created last. GUI thread only.

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QString>

#include "entryobjects/MatrixGroupObject.h"
#include "models/EntryListModel.h"
#include "objects/IMatrixGroupSource.h"

namespace OrvAdmin::Ui
{
class MatrixGroupListModel : public EntryListModel
{
    Q_OBJECT

public:
    enum MatrixGroupRole
    {
        EntryPtrRole = Qt::UserRole + 1,
        IdRole,
        NameRole,
        ColorRole,
    };

    // `source` outlives the model; its group list is read from here on.
    explicit MatrixGroupListModel(IMatrixGroupSource& source);

    // The id of the group the server announced as created last.
    void SetSwitchToCreatedId(const QString& id);
    // The group's row changed in `roles`.
    void OnGroupEntryChanged(const MatrixGroupEntry& group, const QList<int>& roles);

    // The number of groups; none under a row.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The role's value of the row; invalid for a row or role it does not have.
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The address of the first group with this id; 0 for an empty id or an
    // id no group has.
    Q_INVOKABLE qulonglong getEntryPtrById(const QString& id) const;
    // Sends the creation of a group with the object's name and colour; the
    // group joins the list once the server announces it. Nothing for a null
    // object, or one whose values cannot be sent.
    Q_INVOKABLE void createMatrixGroup(OrvAdmin::Ui::MatrixGroupObject* matrix_group_obj) const;
    Q_INVOKABLE void deleteMatrixGroup(const QString& id) const;
    // The row of the first group with this id; invalid when none has it.
    Q_INVOKABLE QPersistentModelIndex getPersistentModelIndexById(const QString& id) const;
    Q_INVOKABLE QString getSwitchToCreatedId() const { return m_switchToCreatedId; }

private:
    const MatrixGroupEntry* FindById(const QString& id) const;

    IMatrixGroupSource& m_source;
    const IMatrixGroupSource::Groups& m_groups;
    QString m_switchToCreatedId;
};
} // namespace OrvAdmin::Ui

#pragma once
// The matrix layouts as a flat list, in the data manager's order, with a
// row lookup by id and a whole row for QML. Its roles are the small numbers
// from 0, so role 0 is the layout's id, also where a view asks for
// "display". The data manager builds it over its layout source and drives
// every row change. GUI thread only.

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include "models/EntryListModel.h"
#include "objects/IMatrixLayoutsSource.h"

namespace OrvAdmin::Ui
{
class MatrixLayoutsListModel : public EntryListModel
{
    Q_OBJECT

public:
    enum MatrixLayoutRole
    {
        IdRole = 0,
        NameRole,
        ButtonFieldRowsRole,
        ButtonFieldColumnsRole,
    };

    // `source` outlives the model; its layout list is read from here on.
    explicit MatrixLayoutsListModel(IMatrixLayoutsSource& source);

    // The layout's row changed in `roles`.
    void OnLayoutEntryChanged(const MatrixLayoutEntry& layout, const QList<int>& roles);

    // The number of layouts; none under a row.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The role's value of the row; invalid for a row or role it does not have.
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Every named role's value of the row, keyed by the role's name; empty
    // for a row the list does not have.
    Q_INVOKABLE QVariantMap get(int row) const;
    // The first row with exactly this id; -1 when none.
    Q_INVOKABLE int findRowById(const QString& id) const;

private:
    const IMatrixLayoutsSource::Layouts& m_layouts;
};
} // namespace OrvAdmin::Ui

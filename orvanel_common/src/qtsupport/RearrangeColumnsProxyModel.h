#pragma once
// Shows chosen columns of its source, in a chosen order: proxy column k is
// source column `sourceColumns()[k]`; rows and the tree are the source's.
// A column may be shown more than once; a source column not listed has no
// proxy index. Only column 0 has children, and a proxy parent always sits
// in column 0.
//
// The source's internal pointers must be the same for every column of a row,
// and every parent must have the same columns (both true of the item models
// here): the proxy keeps the source's pointer in its indexes and rebuilds a
// source index of any column from it.
//
// Source rows inserted, removed and moved arrive as the same changes here;
// source columns inserted, removed or moved at the top level keep the listed
// columns on the same source columns and arrive as a reset. A change of the
// listed columns is a reset.

#include <QtCore/QAbstractProxyModel>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPersistentModelIndex>

#include <functional>
#include <utility>
#include <vector>

namespace QtCommon
{
class RearrangeColumnsProxyModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit RearrangeColumnsProxyModel(QObject* parent = nullptr);
    ~RearrangeColumnsProxyModel() override;

    void setSourceColumns(const QList<int>& columns);
    const QList<int>& sourceColumns() const { return m_columns; }
    // -1 for a column outside the proxy.
    int sourceColumnForProxyColumn(int proxyColumn) const;
    // The first proxy column that shows the source column; -1 for none.
    int proxyColumnForSourceColumn(int sourceColumn) const;

    // While at least one holder keeps them, the rows of the parent last asked
    // for keep their source pointers: a sort asks for the same rows of one
    // parent again and again. Any change of the source's rows drops them.
    void keepRowPointers(bool keep);
    // Given a change of the source's data as this proxy would report it
    // (its own indexes), the handler returns true when it has told the
    // change itself: this proxy then does not report it.
    using DataChangeHandler = std::function<bool(const QModelIndex&, const QModelIndex&, const QList<int>&)>;
    void setDataChangeHandler(DataChangeHandler handler) { m_dataChangeHandler = std::move(handler); }

    void setSourceModel(QAbstractItemModel* sourceModel) override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& proxyIndex, int role = Qt::DisplayRole) const override;

private:
    // The source index under which the children of a proxy parent lie, and
    // the proxy parent of a source parent (column 0).
    QModelIndex SourceParent(const QModelIndex& proxyParent) const;
    QModelIndex ProxyParent(const QModelIndex& sourceParent) const;
    bool Shows() const { return m_source != nullptr && !m_columns.isEmpty(); }
    // The source's index of a cell from its parts, as the base's
    // `createSourceIndex` makes it, from the kept source.
    QModelIndex SourceIndex(int row, int column, void* pointer) const;

    void ConnectSource(QAbstractItemModel* source);
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void OnHeaderDataChanged(Qt::Orientation orientation, int first, int last);
    void OnLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                  QAbstractItemModel::LayoutChangeHint hint);
    void OnLayoutChanged(const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint);
    // Source columns moved from [first, last] to before `destination` (all
    // on the top level) keep each listed column on its source column.
    void RemapColumns(int first, int last, int destination, bool inserted, bool removed);

    // Stores the listed source columns and their lowest and highest.
    void SetColumns(QList<int> columns);

    QList<int> m_columns;
    // A change of a source row over every listed column is a change of the
    // whole proxy row, found without a pass over the columns.
    int m_lowestColumn = 0;
    int m_highestColumn = -1;
    // The source model, kept beside the base's: reading the base's source
    // (a bindable property) on every index and every cell costs more than
    // the rest of the mapping.
    QAbstractItemModel* m_source = nullptr;
    QList<QMetaObject::Connection> m_sourceConnections;
    // A row move the proxy could not begin is shown as a reset.
    bool m_moveAsReset = false;
    // The kept rows: their parent and, by row, whether known and the pointer.
    int m_rowKeepers = 0;
    mutable bool m_keptAny = false;
    mutable QModelIndex m_keptParent;
    mutable std::vector<std::pair<bool, void*>> m_keptRows;
    void DropKeptRows() const;
    // The persistent indexes across a source layout change: each proxy
    // index with the source index of its cell and its own column.
    QList<QPersistentModelIndex> m_layoutProxy;
    QList<std::pair<QPersistentModelIndex, int>> m_layoutSource;
    // Asked before each data change is reported.
    DataChangeHandler m_dataChangeHandler;
};
} // namespace QtCommon

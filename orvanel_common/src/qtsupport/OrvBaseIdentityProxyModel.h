#pragma once
// A proxy that shows its source one to one (same row, column and internal
// pointer), the base of the root-index proxy. It forwards only the source's
// reset and header notifications: a derived class connects the structural
// ones itself and maps them. Every mapping goes through the virtual
// mapToSource/mapFromSource and SourceParent. As a bare object it would change its row counts
// without telling its views, so only derived classes can make one.

#include <QtCore/QAbstractProxyModel>
#include <QtCore/QList>
#include <QtCore/QMetaObject>

#include <optional>

namespace QtCommon
{
class OrvBaseIdentityProxyModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    ~OrvBaseIdentityProxyModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;
    bool moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                     const QModelIndex& destinationParent, int destinationChild) override;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QItemSelection mapSelectionToSource(const QItemSelection& selection) const override;
    QItemSelection mapSelectionFromSource(const QItemSelection& selection) const override;

protected:
    explicit OrvBaseIdentityProxyModel(QObject* parent = nullptr);

    // The source index under which the proxy's children of `proxyParent`
    // lie: every operation that takes a parent goes through it, so a derived
    // class that places the proxy's top level elsewhere changes them all.
    // None where the proxy has no children at all: there it has no rows or
    // columns, and the source is neither asked nor changed.
    virtual std::optional<QModelIndex> SourceParent(const QModelIndex& proxyParent) const;

private:
    // The source, with the source parent of `proxyParent` in `under`; null
    // without a source or where the proxy has no children.
    QAbstractItemModel* SourceUnder(const QModelIndex& proxyParent, QModelIndex& under) const;

    QItemSelection MapSelection(const QItemSelection& selection,
                                QModelIndex (OrvBaseIdentityProxyModel::*map)(const QModelIndex&) const) const;

    // The reset and header connections to the current source.
    QList<QMetaObject::Connection> m_sourceConnections;
};
} // namespace QtCommon

#pragma once
// Shows one subtree of a tree model as a model of its own: the children of
// `rootIndex` are the top-level rows, their children the next level, and so
// on; nothing outside the subtree (the root item included) is visible. With
// no root it shows the whole source. The source's structural notifications
// are mapped into the subtree or dropped; rows or columns moved between the
// subtree and any outside branch arrive as insertions or leave as removals.
// Removing the root (or an ancestor) from the source, a reset of the source
// and a change of source all clear the root, each with `rootIndexChanged`.

#include "qtsupport/OrvBaseIdentityProxyModel.h"

#include <QtCore/QPersistentModelIndex>

#include <vector>

namespace QtCommon
{
class OrvRootIndexProxyModel : public OrvBaseIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QModelIndex rootIndex READ rootIndex WRITE setRootIndex NOTIFY rootIndexChanged)

public:
    explicit OrvRootIndexProxyModel(QObject* parent = nullptr);
    ~OrvRootIndexProxyModel() override;

    QModelIndex rootIndex() const;
    // An index of another model is refused (and logged): its internal
    // pointer would be handed to this source as one of its own.
    void setRootIndex(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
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
    void fetchMore(const QModelIndex& parent) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

signals:
    void rootIndexChanged();

private:
    // How a begun change of the source is shown, decided when it begins and
    // kept for its end (the end may no longer see the same ancestry).
    enum class Pending
    {
        Nothing,
        Forward,     // the same change under the mapped parents
        Insert,      // a move into the subtree
        Remove,      // a move out of the subtree
        RootRemoved, // a removal that takes the root: a reset
    };
    enum class Kind
    {
        Rows,
        Columns
    };

    bool IsInside(const QModelIndex& source) const;
    bool IsAboveRoot(const QModelIndex& source) const;
    QModelIndex SourceParent(const QModelIndex& proxyParent) const;
    QModelIndexList MapLayoutParents(const QList<QPersistentModelIndex>& parents) const;
    void ClearRoot();

    void OnAboutToBeRemoved(Kind kind, const QModelIndex& parent, int first, int last);
    void OnRemoved(Kind kind);
    void OnAboutToBeInserted(Kind kind, const QModelIndex& parent, int first, int last);
    void OnInserted(Kind kind);
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void OnAboutToBeMoved(Kind kind, const QModelIndex& from, int first, int last, const QModelIndex& to, int dest);
    void OnMoved(Kind kind);
    void OnLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                  QAbstractItemModel::LayoutChangeHint hint);
    void OnLayoutChanged(const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint);

    QList<QMetaObject::Connection> m_connections;
    QPersistentModelIndex m_root;
    std::vector<Pending> m_pendingRemovals[2];
    std::vector<Pending> m_pendingInsertions[2];
    std::vector<Pending> m_pendingMoves[2];
    bool m_rootClearedByReset = false;
    QList<QPersistentModelIndex> m_layoutChangePersistentIndexes;
    QModelIndexList m_proxyIndexes;
};
} // namespace QtCommon

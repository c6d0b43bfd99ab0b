#pragma once
// Shows one subtree of a tree model as a model of its own: the children of
// `rootIndex` are the top-level rows, their children the next level, and so
// on; nothing outside the subtree (the root item included) is visible. With
// no root it shows nothing (no rows, no columns): a table of one device's
// abonents or one connection's members whose row went away, or was lost in
// a reset of the tree, must not list the tree's top level instead. The
// source's structural notifications are mapped into the subtree or dropped;
// rows or columns moved between the subtree and any outside branch arrive as
// insertions or leave as removals. Removing the root (or an ancestor) from
// the source, a reset of the source and a change of source all clear the
// root, each with `rootIndexChanged`.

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

    void setSourceModel(QAbstractItemModel* sourceModel) override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

Q_SIGNALS:
    void rootIndexChanged();

protected:
    // The proxy's top level lies under the root; without one there is none.
    std::optional<QModelIndex> SourceParent(const QModelIndex& proxyParent) const override;

private:
    // How a begun change of the source is shown, decided when it begins and
    // kept for its end (the end may no longer see the same ancestry).
    enum class Pending
    {
        Nothing,
        Insert,
        Remove,
        Move,
        RootRemoved, // a removal that takes the root: a reset
    };
    enum class Kind
    {
        Rows,
        Columns
    };

    bool IsInside(const QModelIndex& source) const;
    bool IsAboveRoot(const QModelIndex& source) const;
    QModelIndexList MapLayoutParents(const QList<QPersistentModelIndex>& parents) const;

    void OnAboutToBeRemoved(Kind kind, const QModelIndex& parent, int first, int last);
    void OnAboutToBeInserted(Kind kind, const QModelIndex& parent, int first, int last);
    // Ends the change begun last on `stack`.
    void Finish(Kind kind, std::vector<Pending>& stack);
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void OnAboutToBeMoved(Kind kind, const QModelIndex& from, int first, int last, const QModelIndex& to, int dest);
    void OnLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                  QAbstractItemModel::LayoutChangeHint hint);
    void OnLayoutChanged(const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint);

    QList<QMetaObject::Connection> m_connections;
    QPersistentModelIndex m_root;
    // Begun changes by kind (rows, columns) and by notification pair.
    std::vector<Pending> m_pendingRemovals[2];
    std::vector<Pending> m_pendingInsertions[2];
    std::vector<Pending> m_pendingMoves[2];
    bool m_rootClearedByReset = false;
    QList<QPersistentModelIndex> m_layoutChangePersistentIndexes;
    QModelIndexList m_proxyIndexes;
};
} // namespace QtCommon

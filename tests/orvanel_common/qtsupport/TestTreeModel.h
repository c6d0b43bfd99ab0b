#pragma once
// A small editable tree model for the proxy tests: unlike QStandardItemModel
// it moves rows (within a parent and between parents) and columns (within a
// parent) with Qt's move notifications. Every cell holds a text; only column
// 0 has children and is never removed; each parent keeps its own column
// count.

#include <QtCore/QAbstractItemModel>

#include <memory>
#include <string>
#include <vector>

namespace qttest
{
class TestTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // `topRows` rows, each with `childRows` children with `grandchildRows`
    // children each; `columns` columns at every level.
    TestTreeModel(int topRows, int childRows, int grandchildRows, int columns);
    ~TestTreeModel() override;

    // Rebuilds the tree with new texts, announced as a reset.
    void Rebuild(int topRows, int childRows, int grandchildRows, int columns);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;
    bool insertColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, const QModelIndex& parent = QModelIndex()) override;
    bool moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                     const QModelIndex& destinationParent, int destinationChild) override;
    // Sorts the children of every item by the texts of `column`.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Node;
    Node* NodeOf(const QModelIndex& index) const;
    static int RowOf(const Node* node);
    std::unique_ptr<Node> MakeNode(int columns);
    void Fill(Node& parent, int rows, int columns, const std::vector<int>& below);

    std::unique_ptr<Node> m_root;
    int m_nextText = 0;
};
// True when `a` under `pa` and `b` under `pb` hold the same texts in the
// same shape; `why` names the first difference. A model built from another's
// notifications alone (a view's stand-in) is checked against it this way.
bool SameTree(const QAbstractItemModel& a, const QModelIndex& pa, const QAbstractItemModel& b, const QModelIndex& pb,
              std::string& why);
// What a root-index proxy (or a model built from its notifications) shows
// with `root`: the source's subtree below a valid root, nothing at all (no
// rows, no columns) without one.
bool ShowsRootSubtree(const QAbstractItemModel& shown, const QAbstractItemModel& source, const QModelIndex& root,
                      std::string& why);
} // namespace qttest

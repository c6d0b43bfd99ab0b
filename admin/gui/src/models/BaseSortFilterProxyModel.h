#pragma once
// The proxy every table and tree view puts between QML and an item model
// that shows one role per column (`IBaseItemModel`): which columns show (by
// role), in which order (by role), a free-text row filter and sorting by
// the column of a role, with ties ordered by title.
//
// Two layers: an inner column layer on the source's own model shows every
// known column in the wanted order; this proxy, over that layer, hides the
// columns the column filter leaves out, filters rows and sorts. Every index
// QML sees is this proxy's; `mapToSourceDataModel` and
// `mapFromSourceDataModel` map through both layers.
//
// Derived filters call `filterAcceptsRow` and `lessThan` of this class as
// their fall-back. GUI thread only.

#include "models/IBaseItemModel.h"
#include "qtsupport/RearrangeColumnsProxyModel.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QProperty>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QString>
#include <QtCore/QStringMatcher>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <optional>
#include <utility>

namespace OrvAdmin::Ui
{
class BaseSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(OrvAdmin::Ui::IBaseItemModel* sourceBaseItemModel READ sourceBaseItemModel WRITE
                   setSourceBaseItemModel NOTIFY sourceBaseItemModelChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QSet<int> columnsFilter READ columnsFilter WRITE setColumnsFilter NOTIFY columnsFilterChanged)
    Q_PROPERTY(QList<int> columnsOrder READ columnsOrder WRITE setColumnsOrder NOTIFY columnsOrderChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
    Q_PROPERTY(int roleForSortColumn READ roleForSortColumn NOTIFY roleForSortColumnChanged)
    Q_PROPERTY(bool allRowsHidden READ allRowsHidden WRITE setAllRowsHidden NOTIFY allRowsHiddenChanged)

public:
    // A column number of this proxy.
    using SortFilterModelColumnIdx = int;

    explicit BaseSortFilterProxyModel(QObject* parent = nullptr);
    ~BaseSortFilterProxyModel() override;

    IBaseItemModel* sourceBaseItemModel() const { return m_source; }
    // Wires both layers to the source, every time it is called; a null
    // source is refused (the wiring stays as it was).
    void setSourceBaseItemModel(IBaseItemModel* source);
    int count() const { return rowCount(); }
    const QSet<int>& columnsFilter() const { return m_columnsFilter; }
    void setColumnsFilter(const QSet<int>& roles);
    const QList<int>& columnsOrder() const { return m_columnsOrder; }
    // The source's roles it lacks are appended in the source's order.
    void setColumnsOrder(const QList<int>& roles);
    const QString& filterText() const { return m_filterText; }
    // Matched case-insensitively in the display text of every column; a
    // text with ';' or ' ' is a set of alternatives (regular expressions).
    void setFilterText(const QString& text);
    int roleForSortColumn() const { return m_roleForSortColumn; }
    bool allRowsHidden() const { return m_allRowsHidden; }
    void setAllRowsHidden(bool hidden);

    // Through both layers, to the source's own model and back; invalid for a
    // row filtered out, a row under one, or a column hidden.
    Q_INVOKABLE QModelIndex mapToSourceDataModel(const QModelIndex& proxy_index) const;
    Q_INVOKABLE QModelIndex mapFromSourceDataModel(const QModelIndex& source_index) const;
    // The role of a column of this proxy; -1 without one.
    Q_INVOKABLE int getColumnRole(int column) const;
    // Moves one top-level column before `destination_column` (the column
    // count: behind the last); false for a move that changes nothing.
    Q_INVOKABLE bool moveRootColumn(int source_column, int destination_column);
    // The row that shows the entry at a QML entry address; invalid for 0, a
    // dead address or a row filtered out.
    Q_INVOKABLE QPersistentModelIndex getPersistentModelIndex(qulonglong entry_base_ptr) const;
    // Sorts by the column of `sort_role` in `order` (nothing while that
    // column is hidden; the role is kept for later).
    Q_INVOKABLE void setSortParams(int sort_role, Qt::SortOrder order);

    bool moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                     const QModelIndex& destinationParent, int destinationChild) override;
    // The base's sort, with each row's sort value and title read once.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    void sourceBaseItemModelChanged();
    void countChanged();
    void columnsFilterChanged();
    void columnsOrderChanged();
    void filterTextChanged();
    void roleForSortColumnChanged();
    void allRowsHiddenChanged();

protected:
    // The base row test of the derived filters: false while all rows are
    // hidden, else the text filter over every column of the column layer
    // (a list cell matches when one of its texts does).
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
    bool filterAcceptsColumn(int source_column, const QModelIndex& source_parent) const override;
    // By the sort values; ties by title ascending and empty texts last, in
    // either order.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    // The title tie-break alone (role TreeTitleOrId, case-insensitive).
    bool lessThanByTitle(const QModelIndex& left, const QModelIndex& right) const;

    // The inner column layer (the source model of this proxy).
    const QtCommon::RearrangeColumnsProxyModel& columnLayer() const { return m_columnLayer; }
    // Lets go of the source for a derived proxy whose own source the view
    // cleared: both layers show nothing and follow no model until a source
    // is set again (the column filter and order are kept for it).
    void ClearSourceBaseItemModel();
    // Tests one row of the data model again, its place in the sort kept
    // (the base class offers no call for a single row): the layer reports a
    // change of the row's first cell under the filter role, which the base
    // answers by testing that row alone. Nothing for a row the layer lacks.
    void RetestSourceDataRow(const QModelIndex& sourceDataIndex);
    // Whether a change of these roles (neither empty nor the display text's)
    // leaves every row's filter test and the derived class's own order as
    // they were: such a change of one row is passed on to the views without
    // the base's re-test and sort check of the row, which the base makes
    // for any change, whatever roles it names. False unless a derived class
    // knows what its tests read.
    virtual bool RowTestsIgnore(const QList<int>& roles) const;
    // The level and state roles the views show and neither tree proxy's
    // own filter or order reads (they change many times a second).
    static bool LiveStateRolesOnly(const QList<int>& roles);

private:
    // A cell of the column layer: its row, column and internal id (as an
    // index of the layer is told apart from the others).
    struct SortKeyId
    {
        quintptr id = 0;
        int row = 0;
        int column = 0;

        friend bool operator==(const SortKeyId&, const SortKeyId&) = default;
        friend size_t qHash(const SortKeyId& key, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, key.id, key.row, key.column);
        }
    };
    // A row's sort value (with its text when it is one) and title, each
    // read when first asked.
    struct RowSortKeys
    {
        QVariant value;
        QString text;
        QString title;
        bool isText = false;
        bool valueRead = false;
        bool titleRead = false;
    };
    // Keeps the rows' sort keys, and the column layer's rows of the level
    // being sorted, from its start to its end: the model's operations that
    // sort rows run inside one, and no data changes while they run. The
    // keys are dropped when the outermost one ends.
    class SortKeysScope
    {
    public:
        explicit SortKeysScope(BaseSortFilterProxyModel& model);
        ~SortKeysScope();
        SortKeysScope(const SortKeysScope&) = delete;
        SortKeysScope& operator=(const SortKeysScope&) = delete;

    private:
        BaseSortFilterProxyModel& m_model;
    };
    // The text filter as the base holds it, prepared for matching: a fixed
    // text is matched by a string matcher, anything else by the expression.
    struct PreparedTextFilter
    {
        QRegularExpression expression;
        QStringMatcher fixed;
        bool isFixed = false;
    };

    // The keys of a row: kept ones inside a scope, else `scratch`.
    RowSortKeys& KeysOf(const QModelIndex& index, RowSortKeys& scratch) const;
    const RowSortKeys& ValueRead(RowSortKeys& keys, const QModelIndex& index) const;
    const RowSortKeys& TitleRead(RowSortKeys& keys, const QModelIndex& index) const;
    bool TitleLess(RowSortKeys& left, const QModelIndex& leftIndex, RowSortKeys& right,
                   const QModelIndex& rightIndex) const;
    void DropSortKeys() const;
    // The column layer's data change handler: passes on a one-row change
    // that no test of the row reads (see `RowTestsIgnore`).
    bool PassOnUntested(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    // Whether a cell's text matches the filter the base holds.
    bool TextMatches(const QString& text, const QRegularExpression& expression) const;
    // Whether a cell matches: its text, or for a list of texts (the log
    // tables' abonents, masters and buttons) any one of them.
    bool CellMatches(const QVariant& value, const QRegularExpression& expression) const;

    void RebuildColumnOrder();
    void RebuildVisibleColumns();
    // Gives the column layer the columns of `m_layerOrder` (a reset of both
    // layers) when they differ from its own.
    void ApplyLayerColumns();
    // Sorts by the column of `roleForSortColumn`; nothing while that column
    // is hidden or unknown (the sort stays as it was).
    void SortByRoleColumn(Qt::SortOrder order);
    // After the columns changed: by the role's column again, or unsorted
    // while it does not show.
    void ResortAfterColumnChange();
    // The position in `columnsOrder` of the role of a column of this proxy.
    int OrderPositionOfColumn(int column) const;

    IBaseItemModel* m_source = nullptr;
    QPropertyNotifier m_columnsNotifier;
    QSet<int> m_columnsFilter;
    QList<int> m_columnsOrder;
    // (source column, role) per known role of the order: the column layer's
    // columns.
    QList<std::pair<int, int>> m_orderedColumns;
    // The column layer's columns as positions in `m_orderedColumns`: the
    // visible ones first, then the hidden ones.
    QList<int> m_layerOrder;
    // Column layer columns that pass the column filter: this proxy's columns.
    QList<int> m_visibleColumns;
    QString m_filterText;
    QtCommon::RearrangeColumnsProxyModel m_columnLayer;
    int m_roleForSortColumn;
    bool m_allRowsHidden = false;
    // Sort keys of the rows compared inside the open scopes.
    mutable int m_sortKeysScopes = 0;
    mutable QHash<SortKeyId, RowSortKeys*> m_sortKeyOf;
    mutable std::deque<RowSortKeys> m_sortKeys;
    // Prepared again whenever the base's expression differs from it.
    mutable PreparedTextFilter m_textFilter;
};
} // namespace OrvAdmin::Ui

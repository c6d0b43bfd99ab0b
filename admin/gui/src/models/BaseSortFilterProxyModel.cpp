#include "models/BaseSortFilterProxyModel.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

#include <algorithm>

namespace OrvAdmin::Ui
{
namespace
{
constexpr int kTitleRole = static_cast<int>(Role::TreeTitleOrId);

} // namespace

BaseSortFilterProxyModel::SortKeysScope::SortKeysScope(BaseSortFilterProxyModel& model) : m_model(model)
{
    ++m_model.m_sortKeysScopes;
    m_model.m_columnLayer.keepRowPointers(true);
}

BaseSortFilterProxyModel::SortKeysScope::~SortKeysScope()
{
    m_model.m_columnLayer.keepRowPointers(false);
    if (--m_model.m_sortKeysScopes == 0)
        m_model.DropSortKeys();
}

BaseSortFilterProxyModel::BaseSortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent),
      m_roleForSortColumn(kTitleRole)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setFilterKeyColumn(-1);
    // Any change of the layer's rows or data drops the kept sort keys, before
    // the base re-sorts for it (these run first, connected first).
    using M = QAbstractItemModel;
    const auto drop = [this] { DropSortKeys(); };
    connect(&m_columnLayer, &M::modelAboutToBeReset, this, drop);
    connect(&m_columnLayer, &M::layoutAboutToBeChanged, this, drop);
    connect(&m_columnLayer, &M::dataChanged, this, drop);
    for (auto signal : {&M::rowsInserted, &M::rowsRemoved, &M::columnsInserted, &M::columnsRemoved})
        connect(&m_columnLayer, signal, this, drop);
    for (auto signal : {&M::rowsMoved, &M::columnsMoved})
        connect(&m_columnLayer, signal, this, drop);
    setSourceModel(&m_columnLayer);
    m_columnLayer.setDataChangeHandler([this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                              const QList<int>& roles) {
        return PassOnUntested(topLeft, bottomRight, roles);
    });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &BaseSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &BaseSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &BaseSortFilterProxyModel::countChanged);
    // The column layer shows the ordered columns, reset on every change.
    connect(this, &BaseSortFilterProxyModel::columnsOrderChanged, &m_columnLayer, [this] { ApplyLayerColumns(); });
}

BaseSortFilterProxyModel::~BaseSortFilterProxyModel() = default;

void BaseSortFilterProxyModel::setSourceBaseItemModel(IBaseItemModel* source)
{
    // A null source would leave the layers wired to a model that may be
    // gone; the views always give one.
    if (source == nullptr)
        return;
    m_source = source;
    m_columnLayer.setSourceModel(source->getItemModel());
    RebuildColumnOrder();
    SortByRoleColumn(sortOrder());
    m_columnsNotifier = source->bindableAvailableColumns().addNotifier([this] {
        RebuildColumnOrder();
        ResortAfterColumnChange();
    });
    setSortRole(Qt::DisplayRole);
    Q_EMIT sourceBaseItemModelChanged();
}

void BaseSortFilterProxyModel::ClearSourceBaseItemModel()
{
    if (m_source == nullptr)
        return;
    m_source = nullptr;
    m_columnsNotifier = {};
    m_orderedColumns.clear();
    m_layerOrder.clear();
    m_visibleColumns.clear();
    // A reset of both layers: no rows and no columns.
    m_columnLayer.setSourceModel(nullptr);
    Q_EMIT sourceBaseItemModelChanged();
}

void BaseSortFilterProxyModel::RebuildColumnOrder()
{
    if (m_source == nullptr)
        return;
    const ColumnDescriptors& descriptors = m_source->getColumnDescriptors();
    const QSet<int> known(m_columnsOrder.cbegin(), m_columnsOrder.cend());
    bool appended = false;
    QMap<int, int> positionOfRole;
    for (std::size_t i = 0; i < descriptors.size(); ++i)
    {
        const int role = descriptors[i].role;
        if (!known.contains(role) && !m_columnsOrder.contains(role))
        {
            m_columnsOrder.append(role);
            appended = true;
        }
        positionOfRole.insert(role, static_cast<int>(i));
    }
    // A role named twice in the order (a stored layout gone wrong) shows
    // once, at its first place: two columns of one role could not be told
    // apart when mapped back.
    QList<std::pair<int, int>> ordered;
    ordered.reserve(m_columnsOrder.size());
    QSet<int> placed;
    for (const int role : std::as_const(m_columnsOrder))
        if (const auto at = positionOfRole.constFind(role); at != positionOfRole.cend() && !placed.contains(role))
        {
            ordered.append({*at, role});
            placed.insert(role);
        }
    if (ordered != m_orderedColumns)
        m_orderedColumns = std::move(ordered);
    else if (!appended)
        return;
    RebuildVisibleColumns();
    Q_EMIT columnsOrderChanged();
}

void BaseSortFilterProxyModel::RebuildVisibleColumns()
{
    if (m_source == nullptr)
        return;
    // The column layer lists the visible columns first, in order, and the
    // hidden ones behind them: a tree's children hang under the layer's
    // column 0, and this proxy asks for them under its own first column,
    // which must therefore be the layer's column 0 too.
    QList<int> hidden;
    m_layerOrder.clear();
    m_visibleColumns.clear();
    for (int i = 0; i < m_orderedColumns.size(); ++i)
    {
        if (m_columnsFilter.isEmpty() || m_columnsFilter.contains(m_orderedColumns[i].second))
        {
            m_visibleColumns.append(static_cast<int>(m_layerOrder.size()));
            m_layerOrder.append(i);
        }
        else
            hidden.append(i);
    }
    m_layerOrder.append(hidden);
}

void BaseSortFilterProxyModel::ApplyLayerColumns()
{
    QList<int> columns;
    columns.reserve(m_layerOrder.size());
    for (const int position : std::as_const(m_layerOrder))
        columns.append(m_orderedColumns[position].first);
    if (columns != m_columnLayer.sourceColumns())
        m_columnLayer.setSourceColumns(columns);
}

void BaseSortFilterProxyModel::setColumnsFilter(const QSet<int>& roles)
{
    if (roles == m_columnsFilter)
        return;
    const SortKeysScope keys(*this);
    m_columnsFilter = roles;
    RebuildVisibleColumns();
    Q_EMIT columnsFilterChanged();
    if (m_source != nullptr)
    {
        const QList<int> before = m_columnLayer.sourceColumns();
        ApplyLayerColumns();
        // A new layer resets this proxy; the same layer needs its columns
        // tested again.
        if (m_columnLayer.sourceColumns() == before)
            invalidateFilter();
        ResortAfterColumnChange();
    }
}

void BaseSortFilterProxyModel::setColumnsOrder(const QList<int>& roles)
{
    if (roles == m_columnsOrder)
        return;
    m_columnsOrder = roles;
    RebuildColumnOrder();
    ResortAfterColumnChange();
}

void BaseSortFilterProxyModel::setFilterText(const QString& text)
{
    if (text == m_filterText)
        return;
    m_filterText = text;
    Q_EMIT filterTextChanged();
    // Rows shown again are sorted into place.
    const SortKeysScope keys(*this);
    static const QRegularExpression kSeparators(QStringLiteral("[; ]"));
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char(' ')))
    {
        // Alternatives; an empty one (a leading, trailing or doubled
        // separator) would match every row and is dropped.
        const QStringList parts = text.split(kSeparators, Qt::SkipEmptyParts);
        const QRegularExpression expression(parts.join(QLatin1Char('|')),
                                            QRegularExpression::CaseInsensitiveOption);
        if (!expression.isValid())
            if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
                log->Log(QtCommon::ToStdWString(QStringLiteral("BaseSortFilterProxyModel: invalid filter expression: ") +
                                                expression.errorString()),
                         7);
        setFilterRegularExpression(expression);
    }
    else
        setFilterFixedString(text);
}

void BaseSortFilterProxyModel::setAllRowsHidden(bool hidden)
{
    if (hidden == m_allRowsHidden)
        return;
    m_allRowsHidden = hidden;
    if (m_source != nullptr)
    {
        const SortKeysScope keys(*this);
        invalidateFilter();
    }
    Q_EMIT allRowsHiddenChanged();
}

bool BaseSortFilterProxyModel::filterAcceptsColumn(int source_column, const QModelIndex&) const
{
    if (m_columnsFilter.isEmpty())
        return true;
    if (m_source == nullptr)
        return false;
    const int role = m_source->getColumnRole(m_columnLayer.sourceColumnForProxyColumn(source_column));
    return role >= 0 && m_columnsFilter.contains(role);
}

bool BaseSortFilterProxyModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    if (m_allRowsHidden)
        return false;
    const QRegularExpression expression = filterRegularExpression();
    if (expression.pattern().isEmpty())
        return true;
    if (filterKeyColumn() != -1)
        return QSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
    // The base's test over every column, without its index look-up per
    // column and with a fixed text matched as a string.
    const int columns = m_columnLayer.columnCount(source_parent);
    const QModelIndex first = m_columnLayer.index(source_row, 0, source_parent);
    const int role = filterRole();
    for (int column = 0; column < columns; ++column)
    {
        const QModelIndex cell = column == 0 ? first : first.siblingAtColumn(column);
        if (CellMatches(m_columnLayer.data(cell, role), expression))
            return true;
    }
    return false;
}

bool BaseSortFilterProxyModel::CellMatches(const QVariant& value, const QRegularExpression& expression) const
{
    // A list's own text is empty unless it holds exactly one element, so
    // each of its texts is tried instead.
    if (value.metaType().id() == QMetaType::QStringList)
    {
        const QStringList texts = value.toStringList();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const QString& text) { return TextMatches(text, expression); });
    }
    return TextMatches(value.toString(), expression);
}

bool BaseSortFilterProxyModel::TextMatches(const QString& text, const QRegularExpression& expression) const
{
    PreparedTextFilter& filter = m_textFilter;
    if (!(filter.expression == expression))
    {
        // A fixed text set through the base is its escaped pattern with at
        // most the case option.
        const QRegularExpression::PatternOptions options = expression.patternOptions();
        filter.expression = expression;
        filter.isFixed = (options & ~QRegularExpression::CaseInsensitiveOption) == 0 &&
                         expression.pattern() == QRegularExpression::escape(m_filterText);
        filter.fixed = QStringMatcher(m_filterText, options.testFlag(QRegularExpression::CaseInsensitiveOption)
                                                        ? Qt::CaseInsensitive
                                                        : Qt::CaseSensitive);
    }
    return filter.isFixed ? filter.fixed.indexIn(text) >= 0 : text.contains(filter.expression);
}

void BaseSortFilterProxyModel::setSortParams(int sort_role, Qt::SortOrder order)
{
    if (sort_role == m_roleForSortColumn && order == sortOrder())
        return;
    m_roleForSortColumn = sort_role;
    SortByRoleColumn(order);
    Q_EMIT roleForSortColumnChanged();
}

void BaseSortFilterProxyModel::SortByRoleColumn(Qt::SortOrder order)
{
    if (m_source == nullptr || m_roleForSortColumn == -1)
        return;
    const ColumnDescriptors& descriptors = m_source->getColumnDescriptors();
    int sourceColumn = -1;
    for (std::size_t i = 0; i < descriptors.size() && sourceColumn < 0; ++i)
        if (descriptors[i].role == m_roleForSortColumn)
            sourceColumn = static_cast<int>(i);
    if (sourceColumn < 0)
        return;
    const int layerColumn = m_columnLayer.proxyColumnForSourceColumn(sourceColumn);
    const int column = layerColumn < 0 ? -1 : static_cast<int>(m_visibleColumns.indexOf(layerColumn));
    if (column >= 0)
        sort(column, order);
}

void BaseSortFilterProxyModel::ResortAfterColumnChange()
{
    SortByRoleColumn(sortOrder());
    // A sort column that no longer shows the sort role would sort by
    // whatever role came to its place: the rows keep their source order
    // until the role shows again.
    if (sortColumn() >= 0 && getColumnRole(sortColumn()) != m_roleForSortColumn)
        sort(-1, sortOrder());
}

QModelIndex BaseSortFilterProxyModel::mapToSourceDataModel(const QModelIndex& proxy_index) const
{
    return m_columnLayer.mapToSource(mapToSource(proxy_index));
}

QModelIndex BaseSortFilterProxyModel::mapFromSourceDataModel(const QModelIndex& source_index) const
{
    const QModelIndex layerIndex = m_columnLayer.mapFromSource(source_index);
    if (!layerIndex.isValid())
        return {};
    // From the top down, stopping at the first row filtered out. The base
    // maps a row by mapping all its parent's children, even under a parent
    // it does not show: no view reaches such a mapping, and a persistent
    // index into it slips out of the base's bookkeeping at a later filter
    // change, so that it outlives this model and is let go into freed memory.
    QVarLengthArray<QModelIndex, 4> ancestors;
    for (QModelIndex parent = layerIndex.parent(); parent.isValid(); parent = parent.parent())
        ancestors.append(parent.siblingAtColumn(layerIndex.column()));
    for (auto ancestor = ancestors.crbegin(); ancestor != ancestors.crend(); ++ancestor)
        if (!mapFromSource(*ancestor).isValid())
            return {};
    return mapFromSource(layerIndex);
}

int BaseSortFilterProxyModel::getColumnRole(int column) const
{
    if (m_source == nullptr || column < 0 || column >= m_visibleColumns.size())
        return -1;
    const int layerColumn = m_visibleColumns[column];
    if (layerColumn < 0 || static_cast<std::size_t>(layerColumn) >= m_source->getColumnDescriptors().size())
        return -1;
    return m_source->getColumnRole(m_columnLayer.sourceColumnForProxyColumn(layerColumn));
}

int BaseSortFilterProxyModel::OrderPositionOfColumn(int column) const
{
    const int role = getColumnRole(column);
    return role < 0 ? -1 : static_cast<int>(m_columnsOrder.indexOf(role));
}

bool BaseSortFilterProxyModel::moveRootColumn(int source_column, int destination_column)
{
    if (source_column < 0 || destination_column < 0)
        return false;
    return moveColumn(QModelIndex(), source_column, QModelIndex(), destination_column);
}

bool BaseSortFilterProxyModel::moveColumns(const QModelIndex& sourceParent, int sourceColumn, int count,
                                           const QModelIndex& destinationParent, int destinationChild)
{
    if (count < 1 || destinationChild == sourceColumn || sourceParent.isValid() || destinationParent.isValid())
        return false;
    const int from = OrderPositionOfColumn(sourceColumn);
    if (from < 0 || from >= m_columnsOrder.size())
        return false;
    int to = -1;
    if (destinationChild == m_visibleColumns.size())
    {
        // Behind the last visible column.
        const int last = OrderPositionOfColumn(static_cast<int>(m_visibleColumns.size()) - 1);
        to = last < 0 ? -1 : last + 1;
    }
    else
        to = OrderPositionOfColumn(destinationChild);
    if (to < 0 || to == from || (from < to && from + count - 1 >= to))
        return false;
    QList<int> order = m_columnsOrder;
    const QList<int> block = order.mid(from, count);
    order.remove(from, block.size());
    const int at = to < from ? to : to - static_cast<int>(block.size());
    for (int i = 0; i < block.size(); ++i)
        order.insert(at + i, block[i]);
    m_columnsOrder = std::move(order);
    RebuildColumnOrder();
    ResortAfterColumnChange();
    return true;
}

void BaseSortFilterProxyModel::sort(int column, Qt::SortOrder order)
{
    const SortKeysScope keys(*this);
    QSortFilterProxyModel::sort(column, order);
}

void BaseSortFilterProxyModel::DropSortKeys() const
{
    m_sortKeyOf.clear();
    m_sortKeys.clear();
}

BaseSortFilterProxyModel::RowSortKeys& BaseSortFilterProxyModel::KeysOf(const QModelIndex& index,
                                                                        RowSortKeys& scratch) const
{
    if (m_sortKeysScopes == 0)
        return scratch;
    RowSortKeys*& keys = m_sortKeyOf[SortKeyId{index.internalId(), index.row(), index.column()}];
    if (keys == nullptr)
        keys = &m_sortKeys.emplace_back();
    return *keys;
}

const BaseSortFilterProxyModel::RowSortKeys& BaseSortFilterProxyModel::ValueRead(RowSortKeys& keys,
                                                                                 const QModelIndex& index) const
{
    if (!keys.valueRead)
    {
        keys.value = index.data(sortRole());
        keys.isText = keys.value.metaType().id() == QMetaType::QString;
        if (keys.isText)
            keys.text = keys.value.toString();
        keys.valueRead = true;
    }
    return keys;
}

const BaseSortFilterProxyModel::RowSortKeys& BaseSortFilterProxyModel::TitleRead(RowSortKeys& keys,
                                                                                 const QModelIndex& index) const
{
    if (!keys.titleRead)
    {
        keys.title = index.data(kTitleRole).toString();
        keys.titleRead = true;
    }
    return keys;
}

QPersistentModelIndex BaseSortFilterProxyModel::getPersistentModelIndex(qulonglong entry_base_ptr) const
{
    if (m_source == nullptr)
        return {};
    const QModelIndex source = m_source->getPersistentModelIndex(entry_base_ptr);
    const QModelIndex found = mapFromSourceDataModel(source);
    if (found.isValid() || !source.isValid() || m_visibleColumns.isEmpty())
        return QPersistentModelIndex(found);
    // The entry's own index sits in the source's first column, which the
    // column filter may hide: the row is then found through its first
    // shown column.
    const QModelIndex layerIndex = m_columnLayer.mapFromSource(source);
    if (!layerIndex.isValid())
        return {};
    const QModelIndex shown = m_columnLayer.mapToSource(layerIndex.siblingAtColumn(m_visibleColumns.front()));
    return QPersistentModelIndex(mapFromSourceDataModel(shown));
}

bool BaseSortFilterProxyModel::TitleLess(RowSortKeys& left, const QModelIndex& leftIndex, RowSortKeys& right,
                                         const QModelIndex& rightIndex) const
{
    const QString& leftTitle = TitleRead(left, leftIndex).title;
    const QString& rightTitle = TitleRead(right, rightIndex).title;
    // Called with the sides swapped for the descending order: ties end up
    // ordered by title ascending either way.
    return sortOrder() == Qt::AscendingOrder ? QString::compare(leftTitle, rightTitle, Qt::CaseInsensitive) < 0
                                             : QString::compare(rightTitle, leftTitle, Qt::CaseInsensitive) < 0;
}

bool BaseSortFilterProxyModel::lessThanByTitle(const QModelIndex& left, const QModelIndex& right) const
{
    RowSortKeys leftScratch;
    RowSortKeys rightScratch;
    return TitleLess(KeysOf(left, leftScratch), left, KeysOf(right, rightScratch), right);
}

bool BaseSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    RowSortKeys leftScratch;
    RowSortKeys rightScratch;
    RowSortKeys& leftKeys = KeysOf(left, leftScratch);
    RowSortKeys& rightKeys = KeysOf(right, rightScratch);
    const RowSortKeys& l = ValueRead(leftKeys, left);
    const RowSortKeys& r = ValueRead(rightKeys, right);
    if (l.value.metaType() == r.value.metaType() && (l.isText ? l.text == r.text : l.value == r.value))
        return TitleLess(leftKeys, left, rightKeys, right);
    const bool leftEmpty = l.isText && l.text.isEmpty();
    const bool rightEmpty = r.isText && r.text.isEmpty();
    if (leftEmpty != rightEmpty)
        // Empty cells last in either order.
        return sortOrder() == Qt::AscendingOrder ? rightEmpty : leftEmpty;
    // Two texts as the base compares them; any other pair by the base.
    if (l.isText && r.isText)
        return isSortLocaleAware() ? l.text.localeAwareCompare(r.text) < 0
                                   : l.text.compare(r.text, sortCaseSensitivity()) < 0;
    return QSortFilterProxyModel::lessThan(left, right);
}

void BaseSortFilterProxyModel::RetestSourceDataRow(const QModelIndex& sourceDataIndex)
{
    const QModelIndex layerIndex = m_columnLayer.mapFromSource(sourceDataIndex);
    if (!layerIndex.isValid())
        return;
    // Column 0 alone: a report of the sort column would move the row.
    const QModelIndex cell = layerIndex.siblingAtColumn(0);
    Q_EMIT m_columnLayer.dataChanged(cell, cell, {filterRole()});
}

bool BaseSortFilterProxyModel::RowTestsIgnore(const QList<int>&) const
{
    return false;
}

bool BaseSortFilterProxyModel::LiveStateRolesOnly(const QList<int>& roles)
{
    static constexpr Role kLive[] = {
        Role::AbonentInGain,         Role::AbonentOutGain,         Role::ChannelInGain,
        Role::ChannelOutGain,        Role::VuIndicator,            Role::VolumeOffStateIcon,
        Role::IcomSelfConnectState,  Role::IcomOppositeConnectState, Role::IcomSelfInGain,
        Role::IcomSelfOutGain,       Role::DeviceConnectionStateA1, Role::DeviceConnectionStateA2,
        Role::DeviceConnectionStateB1, Role::DeviceConnectionStateB2,
    };
    const auto live = [](int role) {
        return std::find(std::begin(kLive), std::end(kLive), static_cast<Role>(role)) != std::end(kLive);
    };
    // The display texts alone say nothing of what changed.
    return std::any_of(roles.cbegin(), roles.cend(), live) &&
           std::all_of(roles.cbegin(), roles.cend(), [&live](int role) {
               return role == Qt::DisplayRole || role == Qt::EditRole || live(role);
           });
}

bool BaseSortFilterProxyModel::PassOnUntested(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                              const QList<int>& roles)
{
    if (roles.isEmpty() || topLeft.row() != bottomRight.row() || !dynamicSortFilter() || m_sortKeysScopes > 0)
        return false;
    // The sort value, its title tie-break and a sort role QML chose.
    const int sortBy = sortRole();
    for (const int role : {m_roleForSortColumn, kTitleRole})
        if (roles.contains(role))
            return false;
    if (sortBy != Qt::DisplayRole && sortBy != Qt::EditRole && roles.contains(sortBy))
        return false;
    // The text filter reads every column's text (or the filter role).
    if (!filterRegularExpression().pattern().isEmpty() &&
        (roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole) || roles.contains(filterRole())))
        return false;
    if (!RowTestsIgnore(roles))
        return false;
    // The row keeps its place and its test: the base would only pass the
    // change on, over the columns it shows.
    int first = -1;
    int last = -1;
    const QModelIndex parent = topLeft.parent();
    // A row the tree names but does not show (a one-row device's hidden
    // slots, say) is left to the base, which ignores it.
    if (topLeft.row() >= m_columnLayer.rowCount(parent))
        return false;
    for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
        if (filterAcceptsColumn(column, parent))
        {
            first = first < 0 ? column : first;
            last = column;
        }
    if (first >= 0)
    {
        const QModelIndex from = mapFromSource(topLeft.siblingAtColumn(first));
        const QModelIndex to = mapFromSource(topLeft.siblingAtColumn(last));
        if (from.isValid() && to.isValid())
            Q_EMIT dataChanged(from, to, roles);
    }
    return true;
}
} // namespace OrvAdmin::Ui

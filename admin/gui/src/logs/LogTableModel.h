#pragma once
// The base of the four log table models (connection statistics, event log,
// audit, system log): a list of page rows whose columns each show one role.
// It holds the shown columns and the column properties the views bind
// (`allColumns`, `availableColumns`, `defaultRowHeight`), answers the item
// model's header, column and cell questions from the derived model's cell
// values, and offers the sort proxies the row access they pass on (cells,
// records, row heights). Each model keeps its own rows and export; the
// export holds the model's export lock. GUI thread only.

#include "logs/LogTableSupport.h"
#include "models/IBaseItemModel.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QProperty>
#include <QtCore/QReadWriteLock>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

#include <memory>
#include <optional>
#include <utility>

namespace OrvAdmin::Ui
{
class LogTableModel : public QAbstractListModel, public IBaseItemModel
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IBaseItemModel)
    Q_PROPERTY(QVariantList allColumns READ allColumns BINDABLE bindableAllColumns)
    Q_PROPERTY(
        QSet<int> availableColumns READ availableColumns WRITE setAvailableColumns NOTIFY availableColumnsChanged)
    Q_PROPERTY(int defaultRowHeight READ defaultRowHeight CONSTANT)

public:
    ~LogTableModel() override;

    // {"name", "role", "title"} per shown column.
    QVariantList allColumns() const;
    QBindable<QVariantList> bindableAllColumns() { return &m_allColumns; }
    // The roles the views may offer as columns; the model does not use it.
    QSet<int> availableColumns() const { return m_availableColumns; }
    void setAvailableColumns(const QSet<int>& roles);
    int defaultRowHeight() const { return m_defaultRowHeight; }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // An invalid value outside the rows; a cell without value is "".
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const ColumnDescriptors& getColumnDescriptors() const override { return m_columns; }
    QBindable<QVariantList> bindableAvailableColumns() override { return &m_allColumns; }
    QAbstractItemModel* getItemModel() override { return this; }
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase*) const override { return {}; }

    // A cell as the views copy it: list cells joined with "; ", the others
    // as the row gives them; an invalid value outside the rows and columns.
    QVariant CellAt(int row, int column) const;
    // The texts of the shown columns joined by tabs; an empty string list
    // outside the rows.
    QVariant RecordAt(int row) const;
    // The row's height in the view; -1 stands for the default.
    virtual int RowHeightAt(int row) const;
    // The entries of the row's longest list cell (the lines the view draws
    // in it), over every list column; 0 outside the rows.
    int RowLinesAt(int row) const;
    // Whether the cells of a role sort by a number (`SortKeyAt`) instead of
    // their texts, in the order of the values they show: a time's text costs
    // a conversion to local time and a format for every row sorted.
    virtual bool SortsByKey(int role) const;
    // The number a row's cell of such a role sorts by; none for an empty
    // cell (which sorts as an empty text).
    virtual std::optional<qint64> SortKeyAt(int row, int role) const;

Q_SIGNALS:
    void availableColumnsChanged();

protected:
    // `buildColumns` gives the shown columns, in order, in the current
    // language.
    LogTableModel(ColumnTextsFollower::Builder buildColumns, int defaultRowHeight, QObject* parent);

    // The value of a role for a row in range; invalid for a role without
    // one.
    virtual QVariant CellValue(int row, int role) const = 0;
    // Whether the role's value is a list of texts.
    virtual bool IsListRole(int role) const;
    // The role of the model's visual type and the type of a column's role.
    virtual int VisualTypeRole() const = 0;
    virtual int VisualTypeOf(int columnRole) const;
    // The role of a column as `getColumnRole` and `CellAt` see it.
    virtual int RoleOfColumn(int column) const;

    QReadWriteLock& ExportLock() { return m_exportLock; }

    // A fetched page's text replaces the rows with those `read` makes of
    // the page, inside one model reset; false, with nothing changed, when
    // the text is no JSON object.
    template <class Rows, class Read> bool ReplaceRowsWithPage(const QString& content, Rows& rows, Read&& read)
    {
        const std::optional<JSON::Value> page = ParseLogPage(content);
        if (!page)
            return false;
        beginResetModel();
        rows = std::forward<Read>(read)(*page);
        endResetModel();
        return true;
    }

private:
    ColumnDescriptors m_columns;
    int m_defaultRowHeight;
    QSet<int> m_availableColumns;
    mutable QProperty<QVariantList> m_allColumns;
    QReadWriteLock m_exportLock;
    std::unique_ptr<ColumnTextsFollower> m_columnTexts;
};
} // namespace OrvAdmin::Ui

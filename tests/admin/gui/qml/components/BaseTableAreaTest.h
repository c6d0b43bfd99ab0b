#pragma once
// The small table model of the base table area's tests.

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QVariantMap>

#include <cstddef>
#include <utility>
#include <vector>

namespace basetableareatest
{
// Columns by role (-1: a column without one), rows of texts and entry
// addresses. Changing the roles resets the model and reports a change of the
// shown columns, as the proxies do.
class RoleTable final : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(int roleForSortColumn READ roleForSortColumn CONSTANT)

public:
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_texts.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_roles.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const auto row = static_cast<std::size_t>(index.row());
        if (role == Qt::DisplayRole)
        {
            const std::vector<QString>& texts = m_texts[row];
            const auto column = static_cast<std::size_t>(index.column());
            return column < texts.size() ? texts[column] : QStringLiteral("r%1").arg(index.row());
        }
        // The entry address, whatever the role asked: the table asks only
        // for that one.
        return row < m_entries.size() ? QVariant::fromValue<qulonglong>(m_entries[row]) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        const QString text = QStringLiteral("c%1").arg(section);
        return QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("shortText"), text}};
    }
    Q_INVOKABLE int getColumnRole(int column) const
    {
        return column >= 0 && column < m_roles.size() ? m_roles[column] : -1;
    }
    int roleForSortColumn() const { return -2; }

    void SetRoles(const QList<int>& roles)
    {
        beginResetModel();
        m_roles = roles;
        endResetModel();
        Q_EMIT columnsFilterChanged();
    }
    // `rows` rows of default texts, `texts` over the first ones.
    void SetRows(int rows, std::vector<std::vector<QString>> texts = {}, std::vector<qulonglong> entries = {})
    {
        beginResetModel();
        texts.resize(static_cast<std::size_t>(rows));
        m_texts = std::move(texts);
        m_entries = std::move(entries);
        endResetModel();
    }

Q_SIGNALS:
    void columnsFilterChanged();

private:
    QList<int> m_roles;
    std::vector<std::vector<QString>> m_texts;
    std::vector<qulonglong> m_entries;
};

} // namespace basetableareatest

#include "models/IBaseItemModel.h"

#include "entries/EntryBase.h"

#include <QtCore/QVariantMap>

namespace OrvAdmin::Ui
{
QPersistentModelIndex IBaseItemModel::getPersistentModelIndex(std::uint64_t entryAddress) const
{
    if (entryAddress == 0)
        return {};
    const EntryBase* entry = EntryFromAddress(entryAddress);
    return entry != nullptr ? persistentIndexOfEntry(entry) : QPersistentModelIndex();
}

int IBaseItemModel::getColumnRole(int column) const
{
    return ColumnRoleAt(getColumnDescriptors(), column);
}

int ColumnRoleAt(const ColumnDescriptors& columns, int column)
{
    if (column < 0 || static_cast<std::size_t>(column) >= columns.size())
        return -1;
    return columns[static_cast<std::size_t>(column)].role;
}

QVariant ColumnHeaderData(const ColumnDescriptors& columns, int section, Qt::Orientation orientation, int role,
                          HeaderKeys keys)
{
    // Compared unsigned: a negative section is out of range too.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole ||
        static_cast<std::size_t>(static_cast<unsigned int>(section)) >= columns.size())
        return {};
    const ColumnDescriptor& column = columns[static_cast<std::size_t>(section)];
    QVariantMap header{
        {QStringLiteral("text"), column.name},
        {QStringLiteral("shortText"), column.title},
        {QStringLiteral("value"), column.role},
    };
    if (keys == HeaderKeys::TextRoleAndIndex)
        header.insert(QStringLiteral("index"), QVariant::fromValue<qulonglong>(static_cast<qulonglong>(section)));
    return header;
}

QVariantList AvailableColumnsOf(const ColumnDescriptors& columns)
{
    QVariantList available;
    available.reserve(static_cast<qsizetype>(columns.size()));
    for (const ColumnDescriptor& column : columns)
        available.append(QVariantMap{{QStringLiteral("name"), column.name}, {QStringLiteral("role"), column.role}});
    return available;
}
} // namespace OrvAdmin::Ui

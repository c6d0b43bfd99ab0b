/*
 * Holds the column rules the table models share and keeps their translated texts current. Roles,
 * header cells and the list of available columns are all derived from one descriptor list. The
 * follower replaces that list when the interface language changes, lets the model update what
 * depends on it, and only then has the views read again.
 */
#include "models/IBaseItemModel.h"

#include "entries/EntryBase.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QVariantMap>

#include <utility>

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

// With five columns, sections 0 to 4 get a map; section -1 turns into a huge unsigned number and
// gets an invalid value like section 5.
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

ColumnTextsFollower::ColumnTextsFollower(QAbstractItemModel& model, ColumnDescriptors& columns, Builder build,
                                         std::function<void()> rebuilt)
    : m_model(model), m_columns(columns), m_build(std::move(build)), m_rebuilt(std::move(rebuilt))
{
    // Only the building step runs here, without signals, as the model may still be under
    // construction. Without an application object the texts are built this once and not followed.
    Build();
    // Installing or removing a translator sends the application itself a
    // language-change event; no other object is told.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

// Qt drops an event filter by itself when the filtering object is destroyed, so nothing has to be
// removed here.
ColumnTextsFollower::~ColumnTextsFollower() = default;

void ColumnTextsFollower::Build()
{
    // The new columns must be in place before the callback runs, because it derives its data from
    // them.
    m_columns = m_build();
    if (m_rebuilt)
        m_rebuilt();
}

void ColumnTextsFollower::Rebuild()
{
    Build();
    const int columns = m_model.columnCount();
    if (columns <= 0)
        return;
    Q_EMIT m_model.headerDataChanged(Qt::Horizontal, 0, columns - 1);
    // Cells translated when asked (states, directions, yes and no) are
    // asked again only after a change of data.
    const int rows = m_model.rowCount();
    // An empty table has no last row, and `rows - 1` would make an invalid corner index.
    if (rows > 0)
        Q_EMIT m_model.dataChanged(m_model.index(0, 0), m_model.index(rows - 1, columns - 1));
}

bool ColumnTextsFollower::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object sees the events of other objects too. Without the test of
    // `watched`, each object that gets its own language-change event would set off another
    // rebuild.
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        Rebuild();
    return QObject::eventFilter(watched, event);
}
} // namespace OrvAdmin::Ui

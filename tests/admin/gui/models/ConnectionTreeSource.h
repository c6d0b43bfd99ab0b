#pragma once
// The connection list and group attributes the connections tree reads, over
// entries the test owns, and the row changes the data manager drives: a
// connection appended or removed (the rows behind it renumbered), members
// appended at the end or removed from anywhere (renumbered likewise), the
// group attribute values reloaded and the whole list reloaded, each inside
// the model's matching row operations.
//
// The entries come from a configuration (`ConfigEntries`) or are made in the
// test; connections the source appends live in its own map.

#include "../entries/ConfigEntries.h"
#include "../entries/EntryHarness.h"
#include "../entries/GeneratedConfig.h"

#include "entries/DeviceEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "models/IBaseItemModel.h"
#include "models/IcomConnectionsTreeModel.h"
#include "objects/IIcomConnDataSource.h"
#include "qtsupport/UiEnums.h"
#include "uirecords/CustomAttributeItem.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <algorithm>
#include <vector>

namespace conntreetest
{
using namespace OrvAdmin::Ui;

// The model with the protected row operations the data manager reaches.
class DrivenConnectionsTree : public IcomConnectionsTreeModel
{
public:
    using IcomConnectionsTreeModel::beginInsertRows;
    using IcomConnectionsTreeModel::beginRemoveRows;
    using IcomConnectionsTreeModel::beginResetModel;
    using IcomConnectionsTreeModel::endInsertRows;
    using IcomConnectionsTreeModel::endRemoveRows;
    using IcomConnectionsTreeModel::endResetModel;
    using IcomConnectionsTreeModel::IcomConnectionsTreeModel;
};

// The tree's columns as the data manager installs them, in column order:
// role, header text, compact header text; the attributes' columns follow.
inline ColumnDescriptors ConnectionTreeColumns(const std::vector<QString>& attributeTitles = {})
{
    ColumnDescriptors columns{
        {static_cast<int>(Role::TreeTitleOrId), QStringLiteral("Title"), QStringLiteral("Title")},
        {static_cast<int>(Role::TreeId), QStringLiteral("Identifier"), QStringLiteral("ID")},
        {static_cast<int>(Role::TreeType), QStringLiteral("Type"), QStringLiteral("Type")},
        {static_cast<int>(Role::IcomSelfRole), QStringLiteral("Role"), QStringLiteral("Role")},
        {static_cast<int>(Role::IcomSelfOperationMode), QStringLiteral("Mode"), QStringLiteral("Mode")},
        {static_cast<int>(Role::IcomSelfConnectState), QStringLiteral("Abonent state"), QStringLiteral("State")},
        {static_cast<int>(Role::IcomSelfSpeakControlMode), QStringLiteral("Speak"), QStringLiteral("Speak")},
        {static_cast<int>(Role::IcomSelfStateControlMode), QStringLiteral("Switch state"),
         QStringLiteral("Switch state")},
        {static_cast<int>(Role::IcomSelfTapMode), QStringLiteral("Tap"), QStringLiteral("Tap")},
        {static_cast<int>(Role::IcomSelfVoxMode), QStringLiteral("VOX"), QStringLiteral("VOX")},
        {static_cast<int>(Role::ChannelInGain), QStringLiteral("Connection In Lvl"), QStringLiteral("Conn. In Lvl")},
        {static_cast<int>(Role::ChannelOutGain), QStringLiteral("Connection Out Lvl"), QStringLiteral("Conn. Out Lvl")},
        {static_cast<int>(Role::IcomConnectionDescription), QStringLiteral("Description"),
         QStringLiteral("Description")},
        {static_cast<int>(Role::IcomConnectionSubtype), QStringLiteral("Subtype"), QStringLiteral("Subtype")},
        {static_cast<int>(Role::IcomConnectionReplicationMasterName), QStringLiteral("RM Name"),
         QStringLiteral("RM Name")},
        {static_cast<int>(Role::IcomConnectionBlocked), QStringLiteral("Blocked"), QStringLiteral("Blocked")},
        {static_cast<int>(Role::IcomConnectionAutoMuteEnabled), QStringLiteral("Auto mute"),
         QStringLiteral("Auto mute")},
        {static_cast<int>(Role::Status), QStringLiteral("Status"), QStringLiteral("Status")},
        {static_cast<int>(Role::NoiseGate), QStringLiteral("Noise Gate"), QStringLiteral("Noise Gate")},
        {static_cast<int>(Role::AbonentInLevel), QStringLiteral("Input level"), QStringLiteral("Input level")},
        {static_cast<int>(Role::AbonentInGain), QStringLiteral("In"), QStringLiteral("In")},
    };
    for (std::size_t i = 0; i < attributeTitles.size(); ++i)
        columns.push_back(
            {static_cast<int>(Role::FirstCustom) + static_cast<int>(i), attributeTitles[i], attributeTitles[i]});
    return columns;
}

// The roles the data manager names, the attributes' roles after them.
inline QList<int> ConnectionTreeNamedRoles(std::size_t attributes = 0)
{
    QList<int> roles;
    for (const Role role : {Role::EntryPtr, Role::AbonentEntryPtr, Role::Id, Role::Type, Role::IcomConnectionType,
                            Role::TreeId, Role::TreeTitleOrId, Role::TreeType})
        roles.append(static_cast<int>(role));
    for (int role = static_cast<int>(Role::IcomConnectionIsDynamic); role <= static_cast<int>(Role::IcomSelfVoxMode);
         ++role)
        roles.append(role);
    for (const Role role : {Role::Status, Role::NoiseGate, Role::AbonentInLevel})
        roles.append(static_cast<int>(role));
    for (std::size_t i = 0; i < attributes; ++i)
        roles.append(static_cast<int>(Role::FirstCustom) + static_cast<int>(i));
    return roles;
}

// The delegate kind a column asks for (role SelectorVisualType): these
// columns their own, every other one text. The gain's is carried as a
// number.
inline QVariant ConnectionTreeSelectorKind(int columnRole)
{
    const std::vector<std::pair<Role, QVariant>> kinds{
        {Role::Status, QVariant::fromValue(VisualType::StatusIcons)},
        {Role::NoiseGate, QVariant::fromValue(VisualType::NoiseGateCheckBoxWithSpinBox)},
        {Role::AbonentInGain, QVariant(8.0)},
        {Role::AbonentInLevel, QVariant::fromValue(VisualType::AbonentInLevelIndicator)},
        {Role::IcomSelfConnectState, QVariant::fromValue(VisualType::IcomSelfConnectState)},
        {Role::IcomSelfRole, QVariant::fromValue(VisualType::IcomSelfRoleSelectorCombo)},
        {Role::IcomSelfOperationMode, QVariant::fromValue(VisualType::IcomSelfOperationModeSelectorComboWithButton)},
    };
    for (const auto& [role, kind] : kinds)
        if (static_cast<int>(role) == columnRole)
            return kind;
    return QVariant::fromValue(VisualType::Text);
}

class ConnectionTreeSource : public IIcomConnDataSource
{
public:
    // Connections of `entries` (when given) in id order, rows numbered.
    explicit ConnectionTreeSource(std::unique_ptr<entrytest::ConfigEntries> entries = nullptr)
        : m_entries(std::move(entries))
    {
        if (m_entries)
            for (auto& [id, connection] : m_entries->connections)
                Push(connection);
    }

    const Connections& GetIcomConnectionsList() const override { return m_list; }
    const CustomAttributes& GetGroupColumnCustomAttributes() const override { return m_columns; }
    const CustomAttributes& GetGroupFilterCustomAttributes() const override { return m_filters; }

    entrytest::ConfigEntries* Entries() const { return m_entries.get(); }
    Connections& List() { return m_list; }

    // A group attribute whose values sit at `valueIndex` of a group's list
    // (-1: it has none); its column is the next one. A filter attribute is
    // also the next among the group filters.
    void AddAttribute(const QString& title, int valueIndex, bool filter = false)
    {
        auto item = std::make_unique<CustomAttributeItem>();
        item->id = title;
        item->titles[0] = title;
        item->groupIndex = static_cast<int>(m_columns.size());
        item->groupValueIndex = valueIndex;
        m_columns.push_back(item.get());
        if (filter)
        {
            item->groupFilterIndex = static_cast<int>(m_filters.size());
            m_filters.push_back(item.get());
        }
        m_items.push_back(std::move(item));
    }
    std::vector<QString> AttributeTitles() const
    {
        std::vector<QString> titles;
        for (const CustomAttributeItem* item : m_columns)
            titles.push_back(item->titles.at(0));
        return titles;
    }

    // Installs the columns and role names as the data manager does.
    void InstallColumns(DrivenConnectionsTree& model) const
    {
        model.SetColumns(ConnectionTreeColumns(AttributeTitles()));
        model.SetRoleNames(ConnectionTreeNamedRoles(m_columns.size()));
    }

    // A new connection entry kept by the source, not yet in the list.
    IcomConnectionEntry& MakeConnection(const QString& id, OrvanelCommon::Ui::IntercomConnectionType type)
    {
        auto [it, added] = m_own.try_emplace(id, entrytest::MakeConnection(id, type));
        return it->second;
    }

    // The data manager's append of a new connection row.
    void AppendConnection(DrivenConnectionsTree& model, IcomConnectionEntry& connection)
    {
        const int row = static_cast<int>(m_list.size());
        model.beginInsertRows(QModelIndex(), row, row);
        Push(connection);
        model.endInsertRows();
    }

    // The data manager's removal of connection row `row`: the rows behind
    // it move up one; the entry dies after the rows are gone.
    void RemoveConnection(DrivenConnectionsTree& model, std::size_t row)
    {
        IcomConnectionEntry* connection = m_list[row];
        model.beginRemoveRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
        m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(row));
        for (std::size_t i = row; i < m_list.size(); ++i)
            m_list[i]->index = i;
        model.endRemoveRows();
        Destroy(*connection);
    }

    // Members for `abonents`, appended at the end of the connection's list.
    void AppendMembers(DrivenConnectionsTree& model, IcomConnectionEntry& connection,
                       const std::vector<AbonentEntry*>& abonents)
    {
        model.BeginInsertIcomAbonents(connection, static_cast<int>(connection.members.size()),
                                      static_cast<int>(abonents.size()));
        for (AbonentEntry* abonent : abonents)
            entrytest::AddMember(connection, *abonent);
        model.EndInsertIcomAbonents();
    }

    // Member `row` erased from the connection; the members behind it move up.
    void RemoveMember(DrivenConnectionsTree& model, IcomConnectionEntry& connection, std::size_t row)
    {
        model.BeginRemoveIcomAbonent(connection, static_cast<int>(row));
        connection.members.erase(connection.members.begin() + static_cast<std::ptrdiff_t>(row));
        for (std::size_t i = row; i < connection.members.size(); ++i)
            connection.members[i].index = i;
        model.endRemoveRows();
    }

    // The group attribute values reloaded: one reset, the columns installed
    // inside it, then `customAttributesReset`.
    void ReloadAttributeValues(DrivenConnectionsTree& model, IcomConnectionEntry& connection, QList<QString> values)
    {
        model.beginResetModel();
        connection.customAttributeValues = std::move(values);
        model.SetColumnsInReset(ConnectionTreeColumns(AttributeTitles()));
        model.SetRoleNamesInReset(ConnectionTreeNamedRoles(m_columns.size()));
        model.endResetModel();
        Q_EMIT model.customAttributesReset();
    }

    // The whole list reloaded in the order `order` gives (indexes into the
    // current list; a connection left out dies).
    void ReloadList(DrivenConnectionsTree& model, const std::vector<std::size_t>& order)
    {
        model.beginResetModel();
        Connections old = std::move(m_list);
        m_list.clear();
        std::vector<bool> kept(old.size(), false);
        for (const std::size_t at : order)
        {
            kept[at] = true;
            Push(*old[at]);
        }
        model.endResetModel();
        for (std::size_t i = 0; i < old.size(); ++i)
            if (!kept[i])
                Destroy(*old[i]);
    }

private:
    void Push(IcomConnectionEntry& connection)
    {
        connection.index = m_list.size();
        m_list.push_back(&connection);
    }
    void Destroy(const IcomConnectionEntry& connection)
    {
        const QString id = connection.data.connectionId;
        if (auto own = m_own.find(id); own != m_own.end() && &own->second == &connection)
            m_own.erase(own);
        else if (m_entries)
            m_entries->connections.erase(id);
    }

    std::unique_ptr<entrytest::ConfigEntries> m_entries;
    std::map<QString, IcomConnectionEntry> m_own;
    Connections m_list;
    std::vector<std::unique_ptr<CustomAttributeItem>> m_items;
    CustomAttributes m_columns;
    CustomAttributes m_filters;
};
// A device with abonents and an empty connections tree over a source of its
// own: the ground of the hand-made cases.
struct HandMadeConnections
{
    explicit HandMadeConnections(const std::vector<const char*>& abonentIds)
    {
        for (const char* id : abonentIds)
            connAbonents.push_back(&entrytest::AddAbonent(connDevice, QString::fromUtf8(id)));
    }

    DeviceEntry connDevice{entrytest::MakeDevice(QStringLiteral("dev"), OrvanelCommon::Ui::DeviceType::VX604),
                           DeviceStateData{}, 0};
    std::vector<AbonentEntry*> connAbonents;
    ConnectionTreeSource connSource;
    DrivenConnectionsTree connTree{connSource};
};

// The connections of a generated configuration (the generator's default
// sizes: 60 connections of 200 abonents), its abonents appended to
// `abonents` for members to join.
inline std::unique_ptr<ConnectionTreeSource> GeneratedConnectionSource(std::uint64_t seed,
                                                                       std::vector<AbonentEntry*>& abonents)
{
    testserver::gen::GeneratorOptions options;
    options.seed = seed;
    auto entries = entrytest::LoadConfigEntries(entrytest::GeneratedConfigJson(options).dump());
    for (auto& [id, device] : entries->devices)
        for (AbonentEntry& abonent : device.abonents)
            abonents.push_back(&abonent);
    return std::make_unique<ConnectionTreeSource>(std::move(entries));
}

// The seeded random changes of a connections tree, as the data manager
// makes them: connections appended and removed, members appended and
// removed from anywhere, attribute values reloaded, the whole list reloaded
// in another order, values changed. The abonents joining come from
// `abonents`; `random` is the run's generator.
class ConnectionTreeChanges
{
public:
    ConnectionTreeChanges(ConnectionTreeSource& source, DrivenConnectionsTree& model,
                          const std::vector<AbonentEntry*>& abonents, std::mt19937& random)
        : m_source(source), m_model(model), m_abonents(abonents), m_random(random)
    {
    }

    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random); }

    // One change of the connections, named in `step`.
    void Step(std::string& step)
    {
        auto& list = m_source.List();
        step += ": ";
        switch (Pick(9))
        {
        case 0:
        case 1:
        {
            const QString id = QStringLiteral("new%1").arg(m_made++);
            const auto type = Pick(2) ? OrvanelCommon::Ui::IntercomConnectionType::GroupConnection
                                      : OrvanelCommon::Ui::IntercomConnectionType::PartnerConnection;
            step += "append connection " + id.toStdString();
            IcomConnectionEntry& connection = m_source.MakeConnection(id, type);
            connection.data.name = Pick(2) ? QStringLiteral("Named %1").arg(m_made) : QString();
            m_source.AppendConnection(m_model, connection);
            break;
        }
        case 2:
            if (!list.empty())
            {
                const std::size_t row = Pick(list.size());
                step += "remove connection row " + std::to_string(row);
                m_source.RemoveConnection(m_model, row);
            }
            break;
        case 3:
        case 4:
            if (!list.empty())
            {
                IcomConnectionEntry& connection = *list[Pick(list.size())];
                std::vector<AbonentEntry*> joining(Pick(4));
                for (AbonentEntry*& abonent : joining)
                    abonent = m_abonents[Pick(m_abonents.size())];
                step +=
                    "append " + std::to_string(joining.size()) + " members to row " + std::to_string(connection.index);
                m_source.AppendMembers(m_model, connection, joining);
            }
            break;
        case 5:
            if (!list.empty())
            {
                IcomConnectionEntry& connection = *list[Pick(list.size())];
                if (connection.members.empty())
                    break;
                const std::size_t row = Pick(connection.members.size());
                step += "remove member " + std::to_string(row) + " of row " + std::to_string(connection.index);
                m_source.RemoveMember(m_model, connection, row);
            }
            break;
        case 6:
            if (!list.empty())
            {
                IcomConnectionEntry& connection = *list[Pick(list.size())];
                QList<QString> values;
                for (std::size_t i = Pick(4); i > 0; --i)
                    values.append(QStringLiteral("value %1").arg(Pick(100)));
                step += "reload " + std::to_string(values.size()) + " attribute values of row " +
                        std::to_string(connection.index);
                m_source.ReloadAttributeValues(m_model, connection, std::move(values));
            }
            break;
        case 7:
        {
            std::vector<std::size_t> order;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (Pick(8) != 0)
                    order.push_back(i);
            std::shuffle(order.begin(), order.end(), m_random);
            step += "reload the list keeping " + std::to_string(order.size()) + " of " + std::to_string(list.size());
            m_source.ReloadList(m_model, order);
            break;
        }
        default:
            if (!list.empty())
            {
                IcomConnectionEntry& connection = *list[Pick(list.size())];
                step += "rename row " + std::to_string(connection.index);
                connection.data.name = QStringLiteral("Renamed %1").arg(Pick(1000));
                m_model.OnConnectionEntryChanged(connection, {static_cast<int>(Role::TreeTitleOrId)});
                if (!connection.members.empty())
                {
                    IcomAbonentEntry& member = connection.members[Pick(connection.members.size())];
                    member.data.role = Pick(2) ? OrvanelCommon::Ui::IntercomRole::Default : OrvanelCommon::Ui::IntercomRole::Master;
                    m_model.OnIcomAbonentEntryChanged(member, {static_cast<int>(Role::IcomSelfRole)});
                }
            }
            break;
        }
    }

private:
    ConnectionTreeSource& m_source;
    DrivenConnectionsTree& m_model;
    const std::vector<AbonentEntry*>& m_abonents;
    std::mt19937& m_random;
    int m_made = 0;
};
// The random runs' ground: a generated configuration's connections with two
// filter attributes, "First" (value 0) and "Third" (value 2), their tree with
// the columns installed, and the random changes of both drawn from `random`.
struct GeneratedConnectionsRun
{
    GeneratedConnectionsRun(std::uint64_t seed, std::mt19937& random) : source(GeneratedConnectionSource(seed, abonents))
    {
        source->AddAttribute(QStringLiteral("First"), 0, true);
        source->AddAttribute(QStringLiteral("Third"), 2, true);
        tree = std::make_unique<DrivenConnectionsTree>(*source);
        source->InstallColumns(*tree);
        changes = std::make_unique<ConnectionTreeChanges>(*source, *tree, abonents, random);
    }

    std::vector<AbonentEntry*> abonents;
    std::unique_ptr<ConnectionTreeSource> source;
    std::unique_ptr<DrivenConnectionsTree> tree;
    std::unique_ptr<ConnectionTreeChanges> changes;
};
} // namespace conntreetest

#pragma once
// Compares two data managers as the views see them: the device list with
// every device's and abonent's records, flags and custom values (by
// attribute id), the values the rows aggregate, the rows of both trees
// (their shape and every named role's value), the matrix layouts, the
// custom-attribute definitions, the PFL parameters and the manager's own
// flags. The answer lists the differences, the first few of
// each kind, as texts; empty when the managers are equal.

#include "datamanager/IntercomDataManager.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/MatrixLayoutEntry.h"
#include "uirecords/CustomAttributeData.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace datamanagertest
{
class ManagerDifferences
{
public:
    // Each difference once in the texts up to a bound; `Count` counts all.
    void Add(const std::string& text)
    {
        ++m_count;
        if (m_texts.size() < 20)
            m_texts.push_back(text);
    }
    bool Empty() const { return m_count == 0; }
    std::size_t Count() const { return m_count; }
    std::string Text() const
    {
        std::string all = std::to_string(m_count) + " differences:";
        for (const std::string& text : m_texts)
            all += "\n  " + text;
        return all;
    }

private:
    std::vector<std::string> m_texts;
    std::size_t m_count = 0;
};

namespace comparedetail
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;

inline std::string S(const QString& text) { return text.toStdString(); }

inline std::string ValueText(const QVariant& value)
{
    return value.isValid() ? S(value.typeName() + QStringLiteral(":") + value.toString()) : "<none>";
}

// Attribute id to value, for the entry's values in the manager's value order.
inline std::map<QString, QString> ValuesById(const IUiDataEditor::CustomAttributeList& attributes,
                                             const QList<QString>& values)
{
    std::map<QString, QString> byId;
    for (qsizetype i = 0; i < values.size(); ++i)
        byId[static_cast<std::size_t>(i) < attributes.size() && attributes[static_cast<std::size_t>(i)] != nullptr
                 ? attributes[static_cast<std::size_t>(i)]->id
                 : QStringLiteral("#%1").arg(i)] = values[i];
    return byId;
}

// The values a row shows for the roles that aggregate its children.
inline const std::vector<int>& AggregateRoles()
{
    static const std::vector<int> roles = {static_cast<int>(Role::ChannelInGain),
                                           static_cast<int>(Role::ChannelOutGain)};
    return roles;
}

inline void CompareEntryValues(const IntercomBaseEntry& live, const IntercomBaseEntry& fresh, const std::string& where,
                               ManagerDifferences& out)
{
    for (const int role : AggregateRoles())
    {
        const QVariant a = live.GetData(static_cast<unsigned>(role), 0, false);
        const QVariant b = fresh.GetData(static_cast<unsigned>(role), 0, false);
        if (a != b)
            out.Add(where + " role " + std::to_string(role) + ": " + ValueText(a) + " != " + ValueText(b));
    }
}

inline void CompareAbonent(const AbonentEntry& live, const AbonentEntry& fresh, IntercomDataManager& liveManager,
                           IntercomDataManager& freshManager, ManagerDifferences& out)
{
    const std::string where = "abonent " + S(live.data.abonentId);
    if (!(live.data == fresh.data))
        out.Add(where + ": records differ");
    if (live.data.testMode != fresh.data.testMode)
        out.Add(where + ": test modes differ");
    if (ValuesById(liveManager.GetAbonentValueCustomAttributes(), live.customAttributeValues) !=
        ValuesById(freshManager.GetAbonentValueCustomAttributes(), fresh.customAttributeValues))
        out.Add(where + ": custom values differ");
    const bool liveLinked = LinkedEntry(live.linkedAbonent) != nullptr;
    const bool freshLinked = LinkedEntry(fresh.linkedAbonent) != nullptr;
    if (liveLinked != freshLinked ||
        (liveLinked && LinkedEntry(live.linkedAbonent)->data.abonentId !=
                           LinkedEntry(fresh.linkedAbonent)->data.abonentId))
        out.Add(where + ": trunk links differ");
    CompareEntryValues(live, fresh, where, out);
}

inline void CompareDevices(IntercomDataManager& live, IntercomDataManager& fresh, ManagerDifferences& out)
{
    const auto& a = live.GetDevices();
    const auto& b = fresh.GetDevices();
    if (a.size() != b.size())
        out.Add("device count " + std::to_string(a.size()) + " != " + std::to_string(b.size()));
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        const DeviceEntry& x = *a[i];
        const DeviceEntry& y = *b[i];
        const std::string where = "device " + S(x.data.deviceId);
        if (x.data.deviceId != y.data.deviceId)
        {
            out.Add(where + " at " + std::to_string(i) + " where " + S(y.data.deviceId) + " stands");
            continue;
        }
        if (!(x.data == y.data))
            out.Add(where + ": records differ");
        if (!(x.networkState == y.networkState))
            out.Add(where + ": states differ");
        if (x.index != y.index)
            out.Add(where + ": list positions differ");
        const bool flags[] = {x.isVx6xx == y.isVx6xx, x.isVx612Like == y.isVx612Like,
                              x.isGatewayDevice == y.isGatewayDevice, x.alwaysOneAbonent == y.alwaysOneAbonent,
                              x.headsetCapable == y.headsetCapable, x.isVx616S == y.isVx616S,
                              x.usedInAutomation == y.usedInAutomation, x.diagTestState == y.diagTestState};
        for (std::size_t f = 0; f < std::size(flags); ++f)
            if (!flags[f])
                out.Add(where + ": flag " + std::to_string(f) + " differs");
        if (ValuesById(live.GetDeviceValueCustomAttributes(), x.customAttributeValues) !=
            ValuesById(fresh.GetDeviceValueCustomAttributes(), y.customAttributeValues))
            out.Add(where + ": custom values differ");
        CompareEntryValues(x, y, where, out);
        if (x.abonents.size() != y.abonents.size())
        {
            out.Add(where + ": abonent count " + std::to_string(x.abonents.size()) + " != " +
                    std::to_string(y.abonents.size()));
            continue;
        }
        for (std::size_t n = 0; n < x.abonents.size(); ++n)
        {
            if (x.abonents[n].data.abonentId != y.abonents[n].data.abonentId)
                out.Add(where + ": abonent " + std::to_string(n) + " differs by id");
            else
                CompareAbonent(x.abonents[n], y.abonents[n], live, fresh, out);
        }
    }
}

// Every row under `parent`, depth first: the row counts, the column counts,
// each cell's text and each row's value for every role either model names,
// with the role values of the rows that aggregate their children.
inline void CompareRows(QAbstractItemModel& a, QAbstractItemModel& b, const QModelIndex& pa, const QModelIndex& pb,
                        const std::vector<int>& roles, const std::string& where, ManagerDifferences& out)
{
    const int rows = a.rowCount(pa);
    if (rows != b.rowCount(pb))
    {
        out.Add(where + ": " + std::to_string(rows) + " rows != " + std::to_string(b.rowCount(pb)));
        return;
    }
    const int columns = a.columnCount(pa);
    if (columns != b.columnCount(pb))
    {
        out.Add(where + ": column counts differ");
        return;
    }
    // Rows without cells (a tree before its columns are installed) are
    // compared by their count alone.
    if (columns == 0)
        return;
    for (int row = 0; row < rows; ++row)
    {
        const std::string here = where + "/" + std::to_string(row);
        for (int column = 0; column < columns; ++column)
        {
            const QModelIndex ia = a.index(row, column, pa);
            const QModelIndex ib = b.index(row, column, pb);
            // A row answers a named role alike in every column: the first
            // column is asked for all of them, the others for their text.
            for (const int role : column == 0 ? roles : std::vector<int>{Qt::DisplayRole})
            {
                const QVariant va = a.data(ia, role);
                const QVariant vb = b.data(ib, role);
                if (va != vb)
                    out.Add(here + " column " + std::to_string(column) + " role " + std::to_string(role) + ": " +
                            ValueText(va) + " != " + ValueText(vb));
            }
        }
        CompareRows(a, b, a.index(row, 0, pa), b.index(row, 0, pb), roles, here, out);
    }
}

// The named roles of both models, without the entry addresses (which
// differ between any two managers) and the text roles of the cells.
inline std::vector<int> ComparedRoles(const QAbstractItemModel& a, const QAbstractItemModel& b)
{
    std::set<int> roles = {Qt::DisplayRole};
    for (const QAbstractItemModel* model : {&a, &b})
        for (auto it = model->roleNames().cbegin(); it != model->roleNames().cend(); ++it)
            roles.insert(it.key());
    for (const Role address : {Role::EntryPtr, Role::AbonentEntryPtr, Role::IcomPartnerEntryPtr})
        roles.erase(static_cast<int>(address));
    for (const int role : AggregateRoles())
        roles.insert(role);
    roles.insert(static_cast<int>(Role::Id));
    return {roles.begin(), roles.end()};
}

inline void CompareTree(QAbstractItemModel& a, QAbstractItemModel& b, const std::string& name,
                        ManagerDifferences& out)
{
    if (a.roleNames() != b.roleNames())
        out.Add(name + ": role names differ");
    CompareRows(a, b, QModelIndex(), QModelIndex(), ComparedRoles(a, b), name, out);
}

// The custom-attribute definitions each list of the manager holds, in order.
inline void CompareDefinitions(IntercomDataManager& live, IntercomDataManager& fresh, ManagerDifferences& out)
{
    using List = IUiDataEditor::CustomAttributeList;
    const std::pair<const char*, const List& (IntercomDataManager::*)() const> lists[] = {
        {"device", &IntercomDataManager::GetDeviceValueCustomAttributes},
        {"abonent", &IntercomDataManager::GetAbonentValueCustomAttributes},
        {"group", &IntercomDataManager::GetGroupValueCustomAttributes},
    };
    for (const auto& [name, list] : lists)
    {
        const List& a = (live.*list)();
        const List& b = (fresh.*list)();
        if (a.size() != b.size())
        {
            out.Add(std::string(name) + " attribute count " + std::to_string(a.size()) + " != " +
                    std::to_string(b.size()));
            continue;
        }
        for (std::size_t i = 0; i < a.size(); ++i)
            if ((a[i] == nullptr) != (b[i] == nullptr) || (a[i] != nullptr && !(*a[i] == *b[i])))
                out.Add(std::string(name) + " attribute " + std::to_string(i) + " differs");
    }
}

inline void CompareLayouts(IntercomDataManager& live, IntercomDataManager& fresh, ManagerDifferences& out)
{
    const auto& a = live.GetMatrixLayouts();
    const auto& b = fresh.GetMatrixLayouts();
    if (a.size() != b.size())
    {
        out.Add("layout count " + std::to_string(a.size()) + " != " + std::to_string(b.size()));
        return;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const std::string where = "layout " + S(a[i]->id);
        if (a[i]->id != b[i]->id)
            out.Add(where + " where " + S(b[i]->id) + " stands");
        else if (a[i]->buttons.size() != b[i]->buttons.size())
            out.Add(where + ": button counts differ");
        else
            for (std::size_t n = 0; n < a[i]->buttons.size(); ++n)
                if (a[i]->buttons[n].data.abonentId != b[i]->buttons[n].data.abonentId ||
                    a[i]->buttons[n].GetAbonentId() != b[i]->buttons[n].GetAbonentId() ||
                    (a[i]->buttons[n].GetSlot() == nullptr) != (b[i]->buttons[n].GetSlot() == nullptr))
                    out.Add(where + ": button " + std::to_string(n) + " differs");
    }
}
} // namespace comparedetail

inline ManagerDifferences CompareManagers(OrvAdmin::Ui::IntercomDataManager& live,
                                          OrvAdmin::Ui::IntercomDataManager& fresh)
{
    ManagerDifferences out;
    comparedetail::CompareDefinitions(live, fresh, out);
    comparedetail::CompareDevices(live, fresh, out);
    comparedetail::CompareTree(live.DevAboSlotTree(), fresh.DevAboSlotTree(), "device tree", out);
    comparedetail::CompareTree(live.IcomConnectionsTree(), fresh.IcomConnectionsTree(), "connection tree", out);
    comparedetail::CompareLayouts(live, fresh, out);
    if (live.GetIcomConnectionsList().size() != fresh.GetIcomConnectionsList().size())
        out.Add("connection counts differ");
    if (live.enabledTestTones() != fresh.enabledTestTones())
        out.Add("enabledTestTones differs");
    if (live.availabilityServiceDevices() != fresh.availabilityServiceDevices())
        out.Add("availabilityServiceDevices differs");
    if (live.pflParams()->abonentId() != fresh.pflParams()->abonentId() ||
        live.pflParams()->pflType() != fresh.pflParams()->pflType())
        out.Add("PFL parameters differ: " + comparedetail::S(live.pflParams()->abonentId()) + " " +
                std::to_string(static_cast<int>(live.pflParams()->pflType())) + " != " +
                comparedetail::S(fresh.pflParams()->abonentId()) + " " +
                std::to_string(static_cast<int>(fresh.pflParams()->pflType())));
    return out;
}
} // namespace datamanagertest

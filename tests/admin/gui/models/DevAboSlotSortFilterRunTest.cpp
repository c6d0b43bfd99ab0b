// The device views' proxy under Qt's model tester while the seeded random
// changes of the device tree run, with filter settings, text filters, sort
// columns, column orders and column filters changed in between, and abonent
// values changing under rows the proxy may hide. After every step the
// proxy's rows equal the rows a reference computes from the entries by the
// filter's rules, in the comparators' order.
//
// The tester aborts the program on a fault it finds; the message handler
// then names the seed and the step (`LiveStepNote`).

#include "entries/MatrixButtonEntry.h"
#include "models/DevAboSlotSortFilterModel.h"
#include "models/DevAboTreeSource.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace
{
using namespace devabotest;
using Filter = DevAboSlotSortFilterModel;

// Takes an index of the tree, not one of the proxy: the internal pointer is read as an entry
// address without a check, so a proxy index has to be mapped to the tree first, as `Compare` does.
// An invalid index gives null.
const EntryBase* RowEntry(const QModelIndex& treeIndex)
{
    return static_cast<const EntryBase*>(treeIndex.internalPointer());
}

// The rows the proxy should show, computed from the entries and the
// proxy's settings; the tree gives the structure and the cell texts.
class FilterReference
{
public:
    // Compiles the filter text once. "a1;d3" becomes the pattern a1|d3, "A1  D4" becomes A1|D4
    // because empty parts are dropped, and "Trunk; ;" becomes Trunk. Text without a separator is
    // escaped and matched literally. An empty text gives an empty pattern, which matches any cell,
    // even an empty one.
    FilterReference(const DevAboTreeSource& source, const DevAboSlotTreeModel& tree, const Filter& filter)
        : m_source(source),
          m_tree(tree),
          m_filter(filter)
    {
        const QString text = filter.filterText();
        if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char(' ')))
            m_match = QRegularExpression(
                text.split(QRegularExpression(QStringLiteral("[; ]")), Qt::SkipEmptyParts).join(QLatin1Char('|')),
                QRegularExpression::CaseInsensitiveOption);
        else
            m_match = QRegularExpression(QRegularExpression::escape(text), QRegularExpression::CaseInsensitiveOption);
    }

    struct Row
    {
        // The address is the row's identity: `Compare` finds a proxy row's counterpart by it.
        const EntryBase* entry;
        // A plain tree index, valid until the tree next changes, so rows are computed anew for
        // each check and not kept.
        QModelIndex index;
        std::vector<Row> children;
    };

    // Recurses through accepted rows alone, so whatever lies under a rejected row is gone without
    // being tested. Rows come in the tree's order, not the sorted one; `Compare` looks them up and
    // checks the order separately through `Before`.
    std::vector<Row> Rows(const QModelIndex& parent) const
    {
        std::vector<QModelIndex> shown;
        for (int row = 0; row < m_tree.rowCount(parent); ++row)
        {
            const QModelIndex index = m_tree.index(row, 0, parent);
            if (Accepts(index))
                shown.push_back(index);
        }
        std::vector<Row> rows;
        for (const QModelIndex& index : shown)
            rows.push_back({RowEntry(index), index, Rows(index)});
        return rows;
    }

    // Whether `b` must come before `a` in the proxy; rows that compare
    // equal keep no defined order among themselves. Unsorted: the tree's
    // order.
    bool Before(const QModelIndex& b, const QModelIndex& a) const
    {
        // Row numbers can be compared directly because both indexes come from the same parent.
        if (m_filter.sortColumn() < 0)
            return b.row() < a.row();
        const int role = m_filter.getColumnRole(m_filter.sortColumn());
        // Descending is asked as ascending with the sides swapped. `Less` has to undo this swap
        // for each key that must not turn round with the sort order.
        return Ascending() ? Less(b, a, role) : Less(a, b, role);
    }

private:
    bool Ascending() const { return m_filter.sortOrder() == Qt::AscendingOrder; }

    // Finds the column by its role among the tree's own columns, so the proxy's column order and
    // column filter play no part here. A role that no column carries gives an empty text, which
    // `Less` sorts last.
    QString Cell(const QModelIndex& index, int role) const
    {
        for (int column = 0; column < m_tree.columnCount(); ++column)
            if (m_tree.getColumnRole(column) == role)
                return m_tree.index(index.row(), column, index.parent()).data().toString();
        return {};
    }

    // The free-text test of a row: any cell's text.
    bool TextHit(const QModelIndex& index) const
    {
        // Device and abonent rows both end in this test, so both vanish even when the filter text
        // is empty. Slot rows do not ask it; they go because their parents are no longer visited.
        if (m_filter.allRowsHidden())
            return false;
        // Searches the tree's columns, so a match counts even in a column the proxy's column
        // filter leaves out.
        for (int column = 0; column < m_tree.columnCount(); ++column)
            if (m_tree.index(index.row(), column, index.parent()).data().toString().contains(m_match))
                return true;
        return false;
    }

    // The live buttons of the filter's layout that list the abonent.
    std::vector<const MatrixButtonEntry*> LayoutButtons(const AbonentEntry& abonent) const
    {
        // Buttons are filed with the abonent under the layout's id. A link that no longer leads to
        // a button gives null and is passed over, so a button that has left does not count as a
        // placement. Callers make sure first that a layout is set.
        std::vector<const MatrixButtonEntry*> live;
        const auto at = abonent.matrixButtons.find(m_filter.layoutIdForCheckAlreadyAssignedToButton().toStdWString());
        if (at != abonent.matrixButtons.end())
            for (const auto& link : at->second)
                if (const MatrixButtonEntry* button = LinkedEntry(link))
                    live.push_back(button);
        return live;
    }

    // An entry without the attribute gives an invalid value and fails, even if the wanted values
    // include the empty string. A valid but empty value passes in that case.
    bool ValueIn(int attribute, const EntryBase* entry, const QSet<QString>& values) const
    {
        const QVariant value = m_tree.CustomAttributeValue(attribute, entry);
        return value.isValid() && values.contains(value.toString());
    }

    // Judges one row on its own, given that its parent is accepted; `Rows` sees to that. Types
    // without a case here show whenever their parent does.
    bool Accepts(const QModelIndex& index) const
    {
        const EntryBase* entry = RowEntry(index);
        switch (entry->type)
        {
        case EntryType::Device:
            return DeviceShows(*static_cast<const DeviceEntry*>(entry), index);
        case EntryType::Abonent:
        {
            const auto& abonent = *static_cast<const AbonentEntry*>(entry);
            // `DeviceShows` uses the same test to see whether a device has abonents left. The
            // placement and text tests below stay outside it, so an abonent hidden by those still
            // counts for its device.
            if (!AbonentPasses(abonent))
                return false;
            // On a button of the layout and without channel slots: placed.
            if (!m_filter.layoutIdForCheckAlreadyAssignedToButton().isEmpty() && !abonent.hasChannelSlots &&
                !LayoutButtons(abonent).empty())
                return false;
            // A hit in the parent's cells shows every abonent under it that passed the tests
            // above: with the text "D2", the abonents of a device whose cells contain D2 show
            // although their own cells may not contain it.
            return TextHit(index.parent()) || TextHit(index);
        }
        case EntryType::Slot:
            return SlotShows(*static_cast<const SlotEntry*>(entry));
        default:
            return true;
        }
    }

    // The device must pass each restriction in turn. Empty inclusion sets restrict nothing, and
    // exclusion wins: a type that is both included and excluded is hidden.
    bool DeviceShows(const DeviceEntry& device, const QModelIndex& index) const
    {
        const UiEnums::DeviceType type = device.data.deviceType;
        const auto& included = m_filter.includedDeviceTypes();
        if (!included.isEmpty() && !included.contains(type))
            return false;
        if (m_filter.excludedDeviceTypes().contains(type) || m_filter.excludedDeviceIds().contains(device.data.deviceId))
            return false;
        if (m_filter.selectorDeviceView() && !device.isVx616S)
            return false;
        const auto& states = m_filter.includedDeviceConnectionStates();
        // DECT devices are exempt because their connection state is judged for each abonent, in
        // `AbonentPasses`.
        if (type != UiEnums::DeviceType::DECT && !states.isEmpty() && !states.contains(device.networkState.connectionState))
            return false;
        // 0 restricts nothing, 1 hides service devices, 2 hides all but service devices, and a
        // value above 2 hides every device. `ChangeSettings` passes 5 now and then to reach that
        // last case.
        const int condition = m_filter.conditionFilter();
        if (condition > 2 || (condition == 1 && device.IsServiceDevice()) ||
            (condition == 2 && !device.IsServiceDevice()))
            return false;
        // Set once the device itself has a wanted value for some attribute. Such a device stays
        // even if none of its abonents passes, so the test after the loop is skipped for it.
        bool ownMatch = false;
        for (const auto& [attribute, values] : m_filter.customAttributeFilters())
        {
            const bool forDevices = attribute->deviceIndex >= 0;
            const bool forAbonents = attribute->abonentIndex >= 0;
            if (forDevices && !values.isEmpty())
            {
                // A device without a wanted value is not lost at once if the attribute also
                // applies to abonents, since one of them may have the value. Under condition 1, or
                // when the attribute is for devices alone, the miss is final.
                if (ValueIn(attribute->devAboIndex, &device, values))
                    ownMatch = true;
                else if (!forAbonents || condition == 1)
                    return false;
            }
            // With condition 1, a filter on an attribute that abonents alone have hides the device
            // outright. Its presence in the map is enough; the values are not looked at.
            if (!forDevices && forAbonents && condition == 1)
                return false;
        }
        // A device with an empty abonent list fails here too, as `any` then stays false.
        if (!ownMatch && m_filter.excludeDevicesWithoutAbonents())
        {
            bool any = false;
            for (const AbonentEntry& abonent : device.abonents)
                any = any || AbonentPasses(abonent);
            if (!any)
                return false;
        }
        // Looks at all child rows in the tree, including ones the other filters hide, so a device
        // can show because of the text of a child that does not. For a device with
        // `alwaysOneAbonent` set, its own cells alone decide.
        if (!device.alwaysOneAbonent)
            for (int row = 0; row < m_tree.rowCount(index); ++row)
                if (TextHit(m_tree.index(row, 0, index)))
                    return true;
        return TextHit(index);
    }

    // The part of an abonent's fate that does not depend on text or on buttons. It is asked for
    // the abonent's own row and for its device, so a rule added here can hide devices as well.
    bool AbonentPasses(const AbonentEntry& abonent) const
    {
        const auto& states = m_filter.includedDeviceConnectionStates();
        // Counterpart of the DECT exemption in `DeviceShows`. An abonent whose specific data is of
        // another kind gives a null pointer and passes this step.
        if (abonent.device->data.deviceType == UiEnums::DeviceType::DECT)
            if (const auto* dect = std::get_if<AbonentDectSpecificData>(&abonent.data.specific))
                if ((m_filter.excludeDectRouterAbonents() && dect->dectAbonentType == UiEnums::DectAbonentType::Router) ||
                    (!states.isEmpty() && !states.contains(dect->connectionState)))
                    return false;
        if (m_filter.excludeUnavailableAbonents() && !abonent.data.available)
            return false;
        // Each filter with values must be met, while the values within one filter are
        // alternatives. Attributes that apply to devices alone are skipped.
        for (const auto& [attribute, values] : m_filter.customAttributeFilters())
            if (attribute->abonentIndex >= 0 && !values.isEmpty() && !ValueIn(attribute->devAboIndex, &abonent, values))
                return false;
        const QPersistentModelIndex& target = m_filter.sourceModelIdxForCheckCanConnect();
        // With a connect target set, the rule has the last word and the id and type filters below
        // are not consulted. The index is persistent, so it turns invalid when its row is removed,
        // and those filters then apply again.
        if (target.isValid())
            return m_source.connectRule({EntryAddress(&abonent)}, EntryAddress(RowEntry(target)));
        const QString& id = abonent.data.abonentId;
        if (!m_filter.includedAbonentIds().isEmpty() && !m_filter.includedAbonentIds().contains(id))
            return false;
        if (!m_filter.includedDeviceTypes().isEmpty() &&
            !m_filter.includedDeviceTypes().contains(abonent.device->data.deviceType))
            return false;
        return !m_filter.excludedAbonentIds().contains(id);
    }

    // For slots under an abonent that shows. The order matters: free slots are settled before the
    // channel slot filter, which therefore sees none of them.
    bool SlotShows(const SlotEntry& slot) const
    {
        if (!m_filter.showSlots())
            return false;
        const bool free = slot.slotType == SlotType::Free;
        if (!m_filter.layoutIdForCheckAlreadyAssignedToButton().isEmpty())
        {
            if (free)
                return false;
            // Compares slot addresses, so a button hides the one slot it sits on and leaves the
            // abonent's other slots visible. A button without a slot gives null and matches none.
            for (const MatrixButtonEntry* button : LayoutButtons(*slot.abonent))
                if (button->GetSlot() == &slot)
                    return false;
        }
        if (m_filter.selectorDeviceView() && free)
            return false;
        // Outside the selector view, slots of `isVx616S` devices are hidden; inside it,
        // `DeviceShows` lets only those devices through. Their slots thus appear in the selector
        // view alone.
        if (!m_filter.selectorDeviceView() && slot.abonent->device->isVx616S)
            return false;
        if (free)
            return true;
        const AbonentEntry& abonent = *slot.abonent;
        switch (m_filter.channelSlotsFilter())
        {
        case ChannelSlotsFilterType::OccupiedSlotsOnly:
        {
            bool occupied = false;
            for (const SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
                occupied = occupied || !node->slotsInConnection.empty();
            return occupied;
        }
        case ChannelSlotsFilterType::NoEmptyPage:
            if (!abonent.hasChannelSlots)
                return false;
            // The first page shows whatever it holds. The test for 0 also protects the divisions
            // below.
            if (abonent.slotsPerPage == 0 || slot.number < abonent.slotsPerPage)
                return true;
            // Integer division gives the page. With 8 slots per page and 32 slots there are 4
            // pages: slot 16 gives 2 + 1 < 4 and shows, slot 24 gives 3 + 1 < 4 and is hidden. So
            // the last page is left out, unless it is the first. With 16 slots, slot 8 gives 1 + 1
            // < 2 and is hidden.
            return slot.number / abonent.slotsPerPage + 1 < abonent.channelSlots.size() / abonent.slotsPerPage;
        default:
            return true;
        }
    }

    // Negative when `a` comes first. Ignores case, unlike the comparison of the sort column's
    // texts at the end of `Less`.
    int TitleOrder(const QModelIndex& a, const QModelIndex& b) const
    {
        return QString::compare(a.data(static_cast<int>(Role::TreeTitleOrId)).toString(),
                                b.data(static_cast<int>(Role::TreeTitleOrId)).toString(), Qt::CaseInsensitive);
    }

    // Less as the proxy is asked (sides swapped for the descending order).
    bool Less(const QModelIndex& a, const QModelIndex& b, int role) const
    {
        const EntryBase* left = RowEntry(a);
        const EntryBase* right = RowEntry(b);
        // Ascending whatever the order: undo the swap.
        const auto fixed = [this](bool aFirst, bool bFirst) { return Ascending() ? aFirst : bFirst; };
        const auto byTitle = [&] { return Ascending() ? TitleOrder(a, b) < 0 : TitleOrder(b, a) < 0; };
        // Abonents ignore the sort column: audio I/O number first, then mode, then title. Number 1
        // stands before number 3 in ascending and descending order alike.
        if (left->type == right->type && left->type == EntryType::Abonent)
        {
            const AbonentData& l = static_cast<const AbonentEntry*>(left)->data;
            const AbonentData& r = static_cast<const AbonentEntry*>(right)->data;
            const auto lk = std::make_pair(l.audioIoNum, static_cast<int>(l.audioIoMode));
            const auto rk = std::make_pair(r.audioIoNum, static_cast<int>(r.audioIoMode));
            return lk == rk ? byTitle() : fixed(lk < rk, rk < lk);
        }
        if (left->type == right->type && left->type == EntryType::Slot)
        {
            const auto* l = static_cast<const SlotEntry*>(left);
            const auto* r = static_cast<const SlotEntry*>(right);
            // Channel slots come before free ones. Free slots are then ordered by title, and
            // channel slots keep the tree's order.
            if (l->slotType != r->slotType)
                return fixed(l->slotType == SlotType::Channel, r->slotType == SlotType::Channel);
            if (l->slotType == SlotType::Free)
                return byTitle();
            return fixed(a.row() < b.row(), b.row() < a.row());
        }
        if (left->type == right->type && left->type == EntryType::SlotIoNode)
        {
            const auto rank = [](const EntryBase* node) {
                const auto direction = static_cast<const SlotIoNodeEntry*>(node)->direction;
                // Input first, then output, then any other direction, in both sort orders.
                return direction == UiEnums::IntercomIoMode::In ? 0 : direction == UiEnums::IntercomIoMode::Out ? 1 : 2;
            };
            return fixed(rank(left) < rank(right), rank(right) < rank(left));
        }
        const QString l = Cell(a, role);
        const QString r = Cell(b, role);
        // Two empty texts are equal too, so rows without a value in the sort column are ordered by
        // title among themselves.
        if (l == r)
            return byTitle();
        // Empty texts go last in both orders. Descending, `Before(x, y)` has y's text in `l`, so
        // an empty `l` means that x comes first.
        if (l.isEmpty() != r.isEmpty())
            return Ascending() ? r.isEmpty() : l.isEmpty();
        // The one comparison in `Less` that really turns round with the sort order, as the swapped
        // sides are not undone here.
        return QString::compare(l, r) < 0;
    }

    const DevAboTreeSource& m_source;
    const DevAboSlotTreeModel& m_tree;
    const Filter& m_filter;
    // Fixed at construction, whereas the other settings are read from the filter when needed. A
    // reference must therefore be made after the last change of the text.
    QRegularExpression m_match;
};

class DevAboFilterRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpRunTree(source, tree);
        // Connectable: abonents whose audio I/O number is even.
        source.connectRule = [](const QList<quint64>& sources, quint64) {
            // `value(0)` gives 0 for an empty list instead of failing, and a null entry is refused
            // below. The target is ignored, so the outcome hangs on the abonent alone.
            const EntryBase* entry = EntryFromAddress(sources.value(0));
            return entry != nullptr && entry->type == EntryType::Abonent &&
                   static_cast<const AbonentEntry*>(entry)->data.audioIoNum % 2 == 0;
        };
        changes.varyDevice = [this](DeviceData& data) {
            // Now and then a service in place of a trunk.
            if (data.deviceType == UiEnums::DeviceType::Trunk && changes.Random(2) == 0)
                data.deviceType = UiEnums::DeviceType::Merivo;
        };
        changes.varyAbonent = [this](AbonentData& data) { Vary(data); };
    }

    // Draws from small ranges on purpose of collisions: with four audio I/O numbers, abonents of a
    // device often tie and fall through to mode and title, and about half of them are connectable
    // by the fixture's rule.
    void Vary(AbonentData& data)
    {
        data.available = changes.Random(3) != 0;
        data.audioIoNum = static_cast<std::uint32_t>(changes.Random(4));
        if (auto* dect = std::get_if<AbonentDectSpecificData>(&data.specific))
        {
            dect->dectAbonentType =
                changes.Random(3) == 0 ? UiEnums::DectAbonentType::Router : UiEnums::DectAbonentType::Unit;
            dect->connectionState = changes.Random(2) == 0 ? UiEnums::DeviceConnectionState::Connected
                                                           : UiEnums::DeviceConnectionState::Disconnected;
        }
    }

    // Collected anew for each use, because a change of the tree may add or remove abonents. The
    // pointers are meant for the current step.
    std::vector<AbonentEntry*> Abonents()
    {
        std::vector<AbonentEntry*> abonents;
        for (DeviceEntry* device : source.GetDevices())
            for (AbonentEntry& abonent : device->abonents)
                abonents.push_back(&abonent);
        return abonents;
    }

    // An abonent's values change and the tree reports it, as the data
    // manager does: rows that depend on the abonent may change.
    bool ChangeAbonentValues()
    {
        // Returning false tells the test loop that nothing happened, so it goes on without a
        // check. The other change methods that return bool follow the same rule.
        const std::vector<AbonentEntry*> abonents = Abonents();
        if (abonents.empty())
            return false;
        AbonentEntry& abonent = *abonents[changes.Below(abonents.size())];
        step += "values of " + abonent.data.abonentId.toStdString() + " change";
        Vary(abonent.data);
        changes.GiveValues(abonent.customAttributeValues);
        // Comes after the new values are written, so that whoever reads the entry while the report
        // runs finds them in place.
        tree.OnAbonentEntryChanged(abonent, {static_cast<int>(Role::AbonentAvailable),
                                             static_cast<int>(Role::FirstCustom)});
        return true;
    }

    // A device's connection state changes and the tree reports it.
    bool ChangeDeviceState()
    {
        const auto& devices = source.GetDevices();
        if (devices.empty())
            return false;
        DeviceEntry& device = *devices[changes.Below(devices.size())];
        step += "state of " + device.data.deviceId.toStdString() + " changes";
        // May draw the state the device already has, so a report without a real change is covered
        // too.
        device.networkState.connectionState = changes.Random(2) == 0 ? UiEnums::DeviceConnectionState::Connected
                                                                     : UiEnums::DeviceConnectionState::Disconnected;
        tree.OnDeviceEntryChanged(device, {static_cast<int>(Role::DeviceConnectionState)});
        return true;
    }

    // A button of layout L1 or L2 is given an abonent (on one of its channel
    // slots, one past them, or a free slot), or one leaves; the tree reports
    // the rows the button names, as the layout's owner does.
    bool ChangeButtons()
    {
        const std::vector<AbonentEntry*> abonents = Abonents();
        if (!buttons.empty() && (abonents.empty() || changes.Random(3) == 0))
        {
            const std::size_t at = changes.Below(buttons.size());
            // Owner and slot must be read before the erase, which destroys the button. Either may
            // be null by now, which `Report` accepts.
            AbonentEntry* owner = LinkedEntry(buttons[at]->abonent);
            SlotEntry* slot = buttons[at]->GetSlot();
            step += "button " + std::to_string(at) + " leaves";
            buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(at));
            Report(owner, slot);
            return true;
        }
        if (abonents.empty())
            return false;
        AbonentEntry& owner = *abonents[changes.Below(abonents.size())];
        // With 4 channel slots, `Random(6) - 1` gives -1 to 4: -1 stands for a free slot, 0 to 3
        // are existing slots, and 4 is one past the end.
        const int number = changes.Random(static_cast<int>(owner.channelSlots.size()) + 2) - 1;
        const MatrixButtonData::Slot slot =
            number < 0 ? MatrixButtonData::Slot(UiEnums::EFreeChannelSlotType::Permanent) : MatrixButtonData::Slot(number);
        const std::wstring layout = changes.Random(2) == 0 ? L"L1" : L"L2";
        step += "a button of " + QString::fromStdWString(layout).toStdString() + " for " +
                owner.data.abonentId.toStdString() + " slot " + std::to_string(number);
        buttons.push_back(std::make_unique<MatrixButtonEntry>(layout, MatrixButtonData(owner.data.abonentId, slot)));
        // Must precede the report: assigning files the button with the abonent, where the
        // reference looks for it, and `GetSlot` is asked afterwards.
        buttons.back()->AssignAbonent(owner);
        Report(&owner, buttons.back()->GetSlot());
        return true;
    }

    // Both rows need a new test, since a placement can hide the abonent's row as well as the
    // slot's.
    void Report(AbonentEntry* owner, SlotEntry* slot)
    {
        if (owner != nullptr)
            tree.RefreshAbonentRow(*owner);
        if (slot != nullptr)
            tree.RefreshSlotRow(*slot);
    }

    // Gives up to two ids such as "A7", fewer when a number is drawn twice. They may name entries
    // that do not exist. An empty set restricts nothing, whether used for inclusion or exclusion.
    QSet<QString> SomeIds(QChar kind)
    {
        QSet<QString> ids;
        for (int i = changes.Random(3); i > 0; --i)
            ids.insert(QStringLiteral("%1%2").arg(kind).arg(changes.Random(changes.made + 1)));
        return ids;
    }

    void ClearSettings()
    {
        filter.setIncludedDeviceTypes({});
        filter.setExcludedDeviceTypes({});
        filter.setIncludedDeviceConnectionStates({});
        filter.setExcludedDeviceIds({});
        filter.setIncludedAbonentIds({});
        filter.setExcludedAbonentIds({});
        filter.setExcludeDevicesWithoutAbonents(false);
        filter.setExcludeUnavailableAbonents(false);
        filter.setChannelSlotsFilter(ChannelSlotsFilterType::All);
        filter.setShowSlots(true);
        filter.setSelectorDeviceView(false);
        // The same three roles that the "custom attributes" setting draws from; widening one range
        // means widening the other.
        for (int role = static_cast<int>(Role::FirstCustom); role < static_cast<int>(Role::FirstCustom) + 3; ++role)
            filter.setCustomAttributeIncludeAll(role);
        filter.setConditionFilter(Filter::None);
        filter.setSourceModelIdxForCheckCanConnect({});
        filter.setLayoutIdForCheckAlreadyAssignedToButton({});
        filter.setAllRowsHidden(false);
        filter.setFilterText({});
    }

    // One change of the proxy's settings, from a table of kinds.
    void ChangeSettings()
    {
        using Apply = std::function<void()>;
        // The whole table is built on each call, but one entry runs. Adding or removing an entry
        // changes the range of the draw below, and with it the course of every seed.
        const std::pair<const char*, Apply> kSettings[] = {
            {"device types", [this] {
                 static const QSet<UiEnums::DeviceType> kSets[] = {
                     {}, {UiEnums::DeviceType::VX612, UiEnums::DeviceType::DECT}, {UiEnums::DeviceType::Trunk}};
                 filter.setIncludedDeviceTypes(kSets[changes.Random(3)]);
                 filter.setExcludedDeviceTypes(changes.Random(3) == 0 ? QSet<UiEnums::DeviceType>{UiEnums::DeviceType::VX601}
                                                                      : QSet<UiEnums::DeviceType>{});
             }},
            {"connection states", [this] {
                 filter.setIncludedDeviceConnectionStates(
                     changes.Random(2) == 0 ? QSet<UiEnums::DeviceConnectionState>{}
                                            : QSet<UiEnums::DeviceConnectionState>{UiEnums::DeviceConnectionState::Connected});
             }},
            {"ids", [this] {
                 filter.setExcludedDeviceIds(SomeIds(QLatin1Char('D')));
                 filter.setIncludedAbonentIds(SomeIds(QLatin1Char('A')));
                 filter.setExcludedAbonentIds(SomeIds(QLatin1Char('A')));
             }},
            {"DECT routers and unavailable abonents", [this] {
                 filter.setExcludeDectRouterAbonents(changes.Random(2) == 0);
                 filter.setExcludeUnavailableAbonents(changes.Random(2) == 0);
                 filter.setExcludeDevicesWithoutAbonents(changes.Random(2) == 0);
             }},
            {"channel slots", [this] {
                 filter.setChannelSlotsFilter(static_cast<ChannelSlotsFilterType>(changes.Random(3)));
                 filter.setShowSlots(changes.Random(4) != 0);
                 filter.setSelectorDeviceView(changes.Random(4) == 0);
             }},
            {"custom attributes", [this] {
                 const int role = static_cast<int>(Role::FirstCustom) + changes.Random(3);
                 if (changes.Random(3) == 0)
                 {
                     filter.setCustomAttributeIncludeAll(role);
                     return;
                 }
                 // Draws 0 to 39 values out of v0 to v99, with repeats possible and about one in
                 // ten empty, so the case of an empty wanted value comes up.
                 std::vector<QString> values;
                 for (int i = changes.Random(40); i > 0; --i)
                     values.push_back(changes.Random(10) == 0 ? QString() : QStringLiteral("v%1").arg(changes.Random(100)));
                 filter.setCustomAttributeIncludedValues(role, values);
             }},
            {"condition", [this] {
                 filter.setConditionFilter(static_cast<Filter::DevConditionFilter>(changes.Random(4) == 3 ? 5 : changes.Random(3)));
             }},
            {"connect target", [this] {
                 const std::vector<AbonentEntry*> abonents = Abonents();
                 if (abonents.empty() || changes.Random(2) == 0)
                     filter.setSourceModelIdxForCheckCanConnect({});
                 else
                     filter.setSourceModelIdxForCheckCanConnect(
                         tree.IndexOfEntry(abonents[changes.Below(abonents.size())]));
             }},
            {"layout buttons", [this] {
                 static const char* const kLayouts[] = {"", "L1", "L2"};
                 filter.setLayoutIdForCheckAlreadyAssignedToButton(QString::fromUtf8(kLayouts[changes.Random(3)]));
             }},
            {"all rows hidden", [this] { filter.setAllRowsHidden(changes.Random(5) == 0); }},
            {"text", [this] {
                 // Covers no text, a literal, alternatives, a leading separator, a doubled one and
                 // trailing ones. The draw below must match the number of texts.
                 static const char* const kTexts[] = {"", "a1", "D2", "a1;d3", ";A2", "A1  D4", "v4", "Trunk; ;"};
                 filter.setFilterText(QString::fromUtf8(kTexts[changes.Random(8)]));
             }},
            {"sort", [this] {
                 static const Role kRoles[] = {Role::TreeTitleOrId, Role::TreeId, Role::DeviceConnectionState,
                                               Role::FirstCustom};
                 filter.setSortParams(static_cast<int>(kRoles[changes.Random(4)]),
                                      changes.Random(2) == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
             }},
            {"column order", [this] {
                 QList<int> order = filter.columnsOrder();
                 // Shuffles with the run's own generator, so the order follows from the seed like
                 // every other draw.
                 std::shuffle(order.begin(), order.end(), changes.rng);
                 filter.setColumnsOrder(order);
             }},
            {"column filter", [this] {
                 QSet<int> shown;
                 if (changes.Random(2) == 0)
                     for (const int role : filter.columnsOrder())
                         if (changes.Random(2) == 0)
                             shown.insert(role);
                 filter.setColumnsFilter(shown);
             }},
        };
        if (changes.Random(4) == 0)
        {
            // Back to showing everything now and then: restrictions pile up.
            step += "settings: none";
            ClearSettings();
            return;
        }
        const auto& [name, apply] = kSettings[changes.Random(static_cast<int>(std::size(kSettings)))];
        // Noted before the setting is applied, because the model tester may abort inside `apply`
        // and the message must already name it.
        step += std::string("settings: ") + name;
        apply();
    }

    // The proxy's rows under `parent` are the expected ones, each once,
    // in an order the comparators allow.
    void Compare(const FilterReference& reference, const QModelIndex& parent,
                 const std::vector<FilterReference::Row>& expected)
    {
        // Equal counts, together with the lookups below that allow no stranger and no repeat,
        // prove that no expected row is missing.
        ASSERT_EQ(filter.rowCount(parent), static_cast<int>(expected.size()));
        std::vector<bool> seen(expected.size(), false);
        const FilterReference::Row* previous = nullptr;
        for (int r = 0; r < static_cast<int>(expected.size()); ++r)
        {
            const QModelIndex index = filter.index(r, 0, parent);
            const EntryBase* entry = RowEntry(filter.mapToSourceDataModel(index));
            const auto at = std::find_if(expected.begin(), expected.end(),
                                         [entry](const FilterReference::Row& row) { return row.entry == entry; });
            ASSERT_NE(at, expected.end()) << "row " << r << " should not show";
            const auto position = static_cast<std::size_t>(at - expected.begin());
            ASSERT_FALSE(seen[position]) << "row " << r << " shows twice";
            seen[position] = true;
            if (previous != nullptr)
            {
                // Checking neighbours is enough for the whole order. It asks that the later row
                // need not come first, rather than that the earlier one does, so ties pass in
                // either order.
                ASSERT_FALSE(reference.Before(at->index, previous->index))
                    << "row " << r << " out of order, type " << static_cast<int>(entry->type) << " sort role "
                    << filter.getColumnRole(filter.sortColumn()) << " order " << filter.sortOrder() << " texts "
                    << at->index.data().toString().toStdString() << " / " << previous->index.data().toString().toStdString();
            }
            previous = &*at;
            // A failed assertion leaves just the call it occurs in, so the levels above go on with
            // their next rows. The macro in `Check` then ends that step.
            Compare(reference, index, at->children);
        }
    }

    void Check()
    {
        // The re-tests the changes asked for run first.
        QCoreApplication::sendPostedEvents(&filter, QEvent::MetaCall);
        // Made after the posted re-tests and used up before anything else changes, so its pattern
        // and tree indexes match what the proxy shows.
        const FilterReference reference(source, tree, filter);
        ASSERT_NO_FATAL_FAILURE(Compare(reference, QModelIndex(), reference.Rows(QModelIndex())));
    }

    // The order of these members matters. They are built from top to bottom, each from those above
    // it, and destroyed in reverse: the filter goes before the tree it points to, and the buttons
    // go while the abonents they are filed with still exist.
    DevAboTreeSource source;
    DevAboSlotTreeModel tree{source};
    std::string step;
    LiveStepNote note{"device filter run", step};
    DevAboRandomChanges changes{source, tree, step};
    Filter filter;
    // Buttons outside any layout entry, filed with their abonents.
    std::vector<std::unique_ptr<MatrixButtonEntry>> buttons;
};

TEST_F(DevAboFilterRun, ShowsTheRowsTheRulesGiveThroughEveryChange)
{
    filter.setSourceDevAboSlotTreeModel(&tree);
    // Attached once the filter has its source model, and destroyed before the fixture's filter, as
    // it is local to the test.
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The seeds share one fixture: tree, settings and buttons left by one are the start of the
    // next. A failure under seed 3 is therefore reached by running seeds 1 and 2 first.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u})
    {
        changes.rng.seed(seed);
        for (int n = 0; n < 500; ++n)
        {
            step = "seed " + std::to_string(seed) + " step " + std::to_string(n) + ": ";
            // Of ten kinds, 0 to 2 change settings, 3 to 5 change abonent values, a device state
            // or a button, and 6 to 9 change the tree itself.
            const int kind = changes.Random(10);
            if (kind < 3)
                ChangeSettings();
            else if (kind == 3 ? !ChangeAbonentValues()
                     : kind == 4 ? !ChangeDeviceState()
                     : kind == 5 ? !ChangeButtons()
                                 : !changes.Change())
                continue;
            SCOPED_TRACE(step);
            // Ends the test at the first step that fails, since later steps would start from a
            // state already known to differ.
            ASSERT_NO_FATAL_FAILURE(Check());
        }
    }
}
} // namespace

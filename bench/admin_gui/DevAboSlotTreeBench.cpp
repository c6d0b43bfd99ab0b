// A full walk of the device tree over the largest generated configuration
// (2,000 devices, 20,000 abonents, 663,612 slots): every row's `index`,
// `parent`, `rowCount` and the title column's display text, as a view that
// shows the whole tree asks for them. Reference in the same run: a plain
// walk over the same entries that visits the same rows by the same folding
// rules and reads the same titles from the entries. The figure that matters
// is the ratio of the two (target: at most 2). A second benchmark states the
// heap the model holds beside the heap the entries hold.
//
// Run: admin_gui_bench --benchmark_filter=DevAboSlotTree --benchmark_repetitions=3
//
// The latest figures and the machine they were taken on: bench/RESULTS.md.

#include "HeapInUse.h"
#include "ConfigDevicesSource.h"
#include "LargestDevAboEntries.h"

#include "models/DevAboSlotSortFilterModel.h"
#include "models/DevAboSlotTreeModel.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace entrytest;

using DevAboLoaded = benchsupport::LargestDevAboEntries;

DevAboLoaded& DevAboConfig()
{
    return benchsupport::LargestDevAboConfig();
}

ColumnDescriptors DevAboTitleColumns()
{
    return {{static_cast<int>(Role::TreeTitleOrId), QStringLiteral("Title"), QStringLiteral("Title")},
            {static_cast<int>(Role::TreeId), QStringLiteral("Identifier"), QStringLiteral("ID")}};
}

struct DevAboWalked
{
    std::size_t rows = 0;
    std::size_t titleUnits = 0;
};

// The entry that answers for a row of the tree and how many levels up it may
// pass a role on, by the tree's folding rules.
struct DevAboRowSource
{
    const IntercomBaseEntry* entry = nullptr;
    unsigned int levels = 0;
};

DevAboRowSource DevAboTopRow(const DeviceEntry& device)
{
    if (device.alwaysOneAbonent && !device.abonents.empty())
        return {&device.abonents.front(), 1};
    return {&device, 0};
}

DevAboRowSource DevAboSlotRow(const SlotEntry& slot)
{
    const SlotIoNodeEntry* merged = slot.GetMainIoNode();
    if (slot.abonent->device->isVx616S && slot.selectorLayout)
        return {slot.selectorLayout.get(), 0};
    if (merged == nullptr)
        return {&slot, 0};
    if (const SlotInConnectionEntry* single = merged->GetSingleSlotInConnection())
        return {single, 2};
    return {merged, 1};
}

// The model as a view walks it.
void DevAboModelWalk(const QAbstractItemModel& model, const QModelIndex& parent, DevAboWalked& walked)
{
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows; ++row)
    {
        const QModelIndex index = model.index(row, 0, parent);
        benchmark::DoNotOptimize(model.parent(index));
        walked.titleUnits += static_cast<std::size_t>(model.data(index, Qt::DisplayRole).toString().size());
        ++walked.rows;
        DevAboModelWalk(model, index, walked);
    }
}

// The same rows straight from the entries.
void DevAboTitle(const IntercomBaseEntry& entry, unsigned int levels, DevAboWalked& walked)
{
    walked.titleUnits += static_cast<std::size_t>(
        entry.GetData(static_cast<unsigned int>(Role::TreeTitleOrId), levels, true).toString().size());
    ++walked.rows;
}

void DevAboPlainPlaces(const SlotIoNodeEntry& node, DevAboWalked& walked)
{
    if (node.slotsInConnection.size() < 2)
        return;
    for (const SlotInConnectionEntry& place : node.slotsInConnection)
        DevAboTitle(place, 2, walked);
}

void DevAboPlainNodeRow(const SlotIoNodeEntry& node, DevAboWalked& walked)
{
    if (const SlotInConnectionEntry* single = node.GetSingleSlotInConnection())
        DevAboTitle(*single, 2, walked);
    else
        DevAboTitle(node, 0, walked);
    DevAboPlainPlaces(node, walked);
}

void DevAboPlainSlot(const SlotEntry& slot, DevAboWalked& walked)
{
    const DevAboRowSource row = DevAboSlotRow(slot);
    DevAboTitle(*row.entry, row.levels, walked);
    const SlotIoNodeEntry* merged = slot.GetMainIoNode();
    if (merged != nullptr)
    {
        DevAboPlainPlaces(*merged, walked);
        return;
    }
    for (const SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
        if (!slot.collapsed || node->HasConnections())
            DevAboPlainNodeRow(*node, walked);
}

void DevAboPlainSlots(const AbonentEntry& abonent, DevAboWalked& walked)
{
    for (const SlotEntry& slot : abonent.freeSlots)
        DevAboPlainSlot(slot, walked);
    for (const SlotEntry& slot : abonent.channelSlots)
        DevAboPlainSlot(slot, walked);
}

void DevAboPlainWalk(const IDeviceDataSource& source, DevAboWalked& walked)
{
    for (const DeviceEntry* device : source.GetDevices())
    {
        const DevAboRowSource top = DevAboTopRow(*device);
        DevAboTitle(*top.entry, top.levels, walked);
        if (device->alwaysOneAbonent)
        {
            if (!device->abonents.empty())
                DevAboPlainSlots(device->abonents.front(), walked);
            continue;
        }
        for (const AbonentEntry& abonent : device->abonents)
        {
            DevAboTitle(abonent, 0, walked);
            DevAboPlainSlots(abonent, walked);
        }
    }
}

// Both walks in each round, so that the ratio compares times taken under
// the same load; the reported time is the two together.
void DevAboSlotTreeWalkSideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    ConfigDevicesSource source(*DevAboConfig().entries);
    DevAboSlotTreeModel model(source);
    model.SetColumns(DevAboTitleColumns());
    double modelTime = 0;
    double plainTime = 0;
    DevAboWalked byModel;
    DevAboWalked plain;
    for (auto _ : state)
    {
        byModel = {};
        plain = {};
        const Clock::time_point start = Clock::now();
        DevAboModelWalk(model, QModelIndex(), byModel);
        const Clock::time_point modelDone = Clock::now();
        DevAboPlainWalk(source, plain);
        const Clock::time_point plainDone = Clock::now();
        modelTime += seconds(start, modelDone);
        plainTime += seconds(modelDone, plainDone);
        state.SetIterationTime(seconds(start, plainDone));
    }
    if (byModel.rows != plain.rows || byModel.titleUnits != plain.titleUnits)
        state.SkipWithError("the walks saw different rows");
    const double rounds = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(byModel.rows);
    // Rows the tree shows beside the configuration's slots: a panel shows
    // only its first abonent, however many the generator gave it.
    std::size_t slotCount = 0;
    std::size_t foldedAway = 0;
    for (const DeviceEntry* device : source.GetDevices())
        for (const AbonentEntry& abonent : device->abonents)
        {
            slotCount += abonent.GetSlotsCount();
            if (device->alwaysOneAbonent && &abonent != &device->abonents.front())
                foldedAway += abonent.GetSlotsCount();
        }
    state.counters["slots"] = static_cast<double>(slotCount);
    state.counters["slots_of_hidden_abonents"] = static_cast<double>(foldedAway);
    state.counters["model_ms"] = modelTime * 1000.0 / rounds;
    state.counters["plain_ms"] = plainTime * 1000.0 / rounds;
    state.counters["model_per_plain"] = plainTime > 0 ? modelTime / plainTime : 0.0;
}
BENCHMARK(DevAboSlotTreeWalkSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime();

// The heap the model holds with the data manager's columns and role names,
// beside the entries' heap (devices, abonents, slots, connections).
void DevAboSlotTreeMemory(benchmark::State& state)
{
    DevAboLoaded& loaded = DevAboConfig();
    ConfigDevicesSource source(*loaded.entries);
    for (auto _ : state)
    {
        const double before = benchsupport::HeapInUse();
        auto model = std::make_unique<DevAboSlotTreeModel>(source);
        model->SetColumns(DevAboTitleColumns());
        QList<int> roles;
        for (int role = static_cast<int>(Role::EntryPtr); role <= static_cast<int>(Role::DeviceDiagTestState); ++role)
            roles.append(role);
        model->SetRoleNames(roles);
        DevAboWalked walked;
        DevAboModelWalk(*model, QModelIndex(), walked);
        state.counters["model_bytes"] = benchsupport::HeapInUse() - before;
        state.counters["entries_mb"] = loaded.entriesBytes / (1024.0 * 1024.0);
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DevAboSlotTreeMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

QString DevAboRowText(const DevAboRowSource& row, Role role)
{
    return row.entry->GetData(static_cast<unsigned int>(role), row.levels, true).toString();
}

// The rows the device views' proxy shows on each level it has mapped: the
// top rows, and the rows under each of them, as entries.
struct DevAboShownRow
{
    const EntryBase* entry = nullptr;
    std::vector<const EntryBase*> children;

    bool operator==(const DevAboShownRow&) const = default;
};

struct DevAboShownRows
{
    std::vector<DevAboShownRow> tops;
    std::size_t count = 0;
};

DevAboShownRows DevAboRowsOf(const DevAboSlotSortFilterModel& proxy)
{
    const auto entryOf = [&proxy](const QModelIndex& index)
    { return static_cast<const EntryBase*>(proxy.mapToSourceDataModel(index).internalPointer()); };
    DevAboShownRows rows;
    for (int row = 0; row < proxy.rowCount(); ++row)
    {
        const QModelIndex top = proxy.index(row, 0);
        DevAboShownRow shown{entryOf(top), {}};
        for (int child = 0; child < proxy.rowCount(top); ++child)
            shown.children.push_back(entryOf(proxy.index(child, 0, top)));
        rows.count += 1 + shown.children.size();
        rows.tops.push_back(std::move(shown));
    }
    return rows;
}

// The base order of the proxy for texts: equal values by title without
// case, empty texts last, else by value with case (ascending).
bool DevAboTextLess(const DevAboRowSource& a, const DevAboRowSource& b, Role role)
{
    const QString left = DevAboRowText(a, role);
    const QString right = DevAboRowText(b, role);
    if (left == right)
        return QString::compare(DevAboRowText(a, Role::TreeTitleOrId), DevAboRowText(b, Role::TreeTitleOrId),
                                Qt::CaseInsensitive) < 0;
    if (left.isEmpty() != right.isEmpty())
        return right.isEmpty();
    return QString::compare(left, right) < 0;
}

void DevAboSortTops(std::vector<DevAboShownRow>& tops, Role role)
{
    std::sort(tops.begin(), tops.end(),
              [role](const DevAboShownRow& a, const DevAboShownRow& b)
              {
                  return DevAboTextLess(DevAboTopRow(*static_cast<const DeviceEntry*>(a.entry)),
                                        DevAboTopRow(*static_cast<const DeviceEntry*>(b.entry)), role);
              });
}

// The fixed orders of the device views: abonents by audio I/O number, mode
// and title without case; channel slots before free ones, free slots by
// title, channel slots by their row.
bool DevAboChildLess(const EntryBase* a, const EntryBase* b)
{
    if (a->type == EntryType::Abonent)
    {
        const auto* left = static_cast<const AbonentEntry*>(a);
        const auto* right = static_cast<const AbonentEntry*>(b);
        if (left->data.audioIoNum != right->data.audioIoNum)
            return left->data.audioIoNum < right->data.audioIoNum;
        if (left->data.audioIoMode != right->data.audioIoMode)
            return left->data.audioIoMode < right->data.audioIoMode;
        return QString::compare(left->GetTreeTitle(), right->GetTreeTitle(), Qt::CaseInsensitive) < 0;
    }
    const auto* left = static_cast<const SlotEntry*>(a);
    const auto* right = static_cast<const SlotEntry*>(b);
    const bool leftFree = left->slotType == SlotType::Free;
    const bool rightFree = right->slotType == SlotType::Free;
    if (leftFree != rightFree)
        return rightFree;
    if (leftFree)
        return QString::compare(DevAboRowText(DevAboSlotRow(*left), Role::TreeTitleOrId),
                                DevAboRowText(DevAboSlotRow(*right), Role::TreeTitleOrId), Qt::CaseInsensitive) < 0;
    return left->number < right->number;
}

// Whether the text is in the display text of the title or the identifier
// of the row: the proxy's row test over the tree's two columns.
bool DevAboRowMatches(const DevAboRowSource& row, const QString& text)
{
    return DevAboRowText(row, Role::TreeTitleOrId).contains(text, Qt::CaseInsensitive) ||
           DevAboRowText(row, Role::TreeId).contains(text, Qt::CaseInsensitive);
}

// The device views' proxy over the same tree with every top row's children
// mapped. A change of the sort column re-sorts every mapped level: the top
// rows by the sort column's text, the abonents and slots below them by
// their fixed orders. A text filter that matches nothing re-tests every top
// row (a device row with each of its abonents' rows, both columns) and
// hides them, dropping the levels below; the empty text shows the top rows
// again and sorts them by the title column. The reference, in the same
// round: a plain std::sort of the same rows (collected once from the proxy)
// by the same orders, reading the keys from the entries, and a plain loop
// of the same match over the same rows. Counters: "referenceMs", "rows"
// (the rows sorted or matched), "mappedBytes" (the heap the proxy's
// mappings hold).
void DevAboFilterSideBySide(benchmark::State& state)
{
    DevAboLoaded& loaded = DevAboConfig();
    ConfigDevicesSource source(*loaded.entries);
    DevAboSlotTreeModel tree(source);
    tree.SetColumns(DevAboTitleColumns());
    const double before = benchsupport::HeapInUse();
    DevAboSlotSortFilterModel proxy;
    proxy.setSourceDevAboSlotTreeModel(&tree);
    for (int row = 0; row < proxy.rowCount(); ++row)
        (void)proxy.rowCount(proxy.index(row, 0));
    const double mapped = benchsupport::HeapInUse() - before;
    DevAboShownRows shown = DevAboRowsOf(proxy);
    const bool sort = state.range(0) == 0;
    int flip = 0;
    std::size_t rows = 0;
    for (auto _ : state)
    {
        const bool first = flip++ % 2 == 0;
        const Role sortRole = first ? Role::TreeId : Role::TreeTitleOrId;
        const QString text = first ? QStringLiteral("zz-no-match") : QString();
        const auto start = std::chrono::steady_clock::now();
        if (sort)
            proxy.setSortParams(static_cast<int>(sortRole), Qt::AscendingOrder);
        else
            proxy.setFilterText(text);
        const auto middle = std::chrono::steady_clock::now();
        std::size_t work = 0;
        if (sort)
        {
            DevAboSortTops(shown.tops, sortRole);
            for (DevAboShownRow& top : shown.tops)
                std::sort(top.children.begin(), top.children.end(), DevAboChildLess);
            work = shown.count;
        }
        else if (text.isEmpty())
        {
            DevAboSortTops(shown.tops, Role::TreeTitleOrId);
            work = shown.tops.size();
        }
        else
            for (const DevAboShownRow& top : shown.tops)
            {
                const auto& device = *static_cast<const DeviceEntry*>(top.entry);
                bool matched = false;
                if (!device.alwaysOneAbonent)
                    for (const AbonentEntry& abonent : device.abonents)
                    {
                        matched = DevAboRowMatches({&abonent, 0}, text) || matched;
                        ++work;
                    }
                matched = DevAboRowMatches(DevAboTopRow(device), text) || matched;
                benchmark::DoNotOptimize(matched);
                ++work;
            }
        benchmark::DoNotOptimize(work);
        const auto end = std::chrono::steady_clock::now();
        rows = std::max(rows, work);
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
        state.counters["referenceMs"] += std::chrono::duration<double, std::milli>(end - middle).count();
    }
    if (sort)
    {
        const DevAboShownRows after = DevAboRowsOf(proxy);
        if (after.tops != shown.tops)
            state.SkipWithError("the proxy and the reference sorted differently");
    }
    state.counters["referenceMs"] /= static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["mappedBytes"] = mapped;
}
BENCHMARK(DevAboFilterSideBySide)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The device views' proxy over the same tree with every device's abonents
// mapped: the tree reports a change of one abonent and the proxy handles it,
// its re-tests included (the abonents in turn); Arg 0 a level meter, Arg 1
// the abonent's availability. Reference in the same run: a re-test of every
// mapped row, which every change of the tree asked for before.
class DevAboRetestProxy final : public DevAboSlotSortFilterModel
{
public:
    void RetestEveryRow() { invalidateRowsFilter(); }
};

void DevAboFilterRetestSideBySide(benchmark::State& state)
{
    DevAboLoaded& loaded = DevAboConfig();
    ConfigDevicesSource source(*loaded.entries);
    DevAboSlotTreeModel tree(source);
    ColumnDescriptors columns = DevAboTitleColumns();
    columns.push_back({static_cast<int>(Role::VuIndicator), QStringLiteral("Volume indicator"), QStringLiteral("Vol")});
    tree.SetColumns(columns);
    DevAboRetestProxy proxy;
    proxy.setSourceDevAboSlotTreeModel(&tree);
    for (int row = 0; row < proxy.rowCount(); ++row)
        (void)proxy.rowCount(proxy.index(row, 0));
    std::vector<AbonentEntry*> abonents;
    for (auto& [id, device] : loaded.entries->devices)
        for (AbonentEntry& abonent : device.abonents)
            abonents.push_back(&abonent);
    const QList<int> roles{static_cast<int>(state.range(0) == 0 ? Role::VuIndicator : Role::AbonentAvailable)};
    std::size_t next = 0;
    for (auto _ : state)
    {
        AbonentEntry& abonent = *abonents[next++ % abonents.size()];
        const auto start = std::chrono::steady_clock::now();
        tree.OnAbonentEntryChanged(abonent, roles);
        QCoreApplication::sendPostedEvents(&proxy, QEvent::MetaCall);
        const auto middle = std::chrono::steady_clock::now();
        proxy.RetestEveryRow();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
        state.counters["referenceMs"] += std::chrono::duration<double, std::milli>(end - middle).count();
    }
    state.counters["referenceMs"] /= static_cast<double>(state.iterations());
}
BENCHMARK(DevAboFilterRetestSideBySide)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace

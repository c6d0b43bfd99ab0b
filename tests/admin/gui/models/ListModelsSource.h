#pragma once
// A stand-in for the data manager's matrix group, matrix layout and GPIO
// sources: it owns entries in row order, drives the models' rows the way the
// data manager does (one row inserted at the end, one removed with the rows
// behind renumbered, a reset that rebuilds the list) and records every
// request the models send.

#include "../entries/EntryHarness.h"

#include "entries/GPIOInfoEntry.h"
#include "entries/MatrixGroupEntry.h"
#include "entries/MatrixLayoutEntry.h"
#include "models/GPIOModel.h"
#include "objects/IGPIOInfoSource.h"
#include "objects/IMatrixGroupSource.h"
#include "objects/IMatrixLayoutsSource.h"
#include "core/StringConvert.h"
#include "qtsupport/QtText.h"
#include "rest_api/Group.h"

#include <QtCore/QModelIndex>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace listmodelstest
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;

// Entries of one kind in row order; each entry's `index` is its row.
template <class Entry>
class RowList
{
public:
    std::vector<Entry*> rows;

    Entry& Append(std::unique_ptr<Entry> entry)
    {
        entry->index = rows.size();
        rows.push_back(entry.get());
        m_owned.push_back(std::move(entry));
        return *rows.back();
    }
    // The rows behind move up and are renumbered.
    void Erase(std::size_t row)
    {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
        m_owned.erase(m_owned.begin() + static_cast<std::ptrdiff_t>(row));
        for (std::size_t i = row; i < rows.size(); ++i)
            rows[i]->index = i;
    }
    void Clear()
    {
        rows.clear();
        m_owned.clear();
    }

private:
    std::vector<std::unique_ptr<Entry>> m_owned;
};

inline std::string ListU8(const QString& text)
{
    return text.toStdString();
}

class ListModelsSource final : public IMatrixGroupSource, public IMatrixLayoutsSource, public IGPIOInfoSource
{
public:
    RowList<MatrixGroupEntry> groups;
    RowList<MatrixLayoutEntry> layouts;
    RowList<GPIOInfoEntry> gpio;
    // Every request, in order: "CreateMatrixGroup(name,colour)",
    // "DeleteMatrixGroup(id)", "SendGpi(device,index,name,value,userValue)",
    // "SendGpo(...)", "SendGpoList(device,count)", "ChangeUserFilters(ids
    // sorted, comma-separated)".
    std::vector<std::string> calls;

    const Groups& GetMatrixGroups() const override { return groups.rows; }
    void CreateMatrixGroup(std::shared_ptr<RestApi::Group> group) override
    {
        calls.push_back(group ? "CreateMatrixGroup(" + WideToUtf8(group->Name) + "," +
                                    std::to_string(group->Color) + ")"
                              : std::string("CreateMatrixGroup(null)"));
    }
    void DeleteMatrixGroup(const QString& id) override { calls.push_back("DeleteMatrixGroup(" + ListU8(id) + ")"); }

    const Layouts& GetMatrixLayouts() const override { return layouts.rows; }
    MatrixLayoutEntry* FindMatrixLayout(const QString& id) const override
    {
        const auto found = std::find_if(layouts.rows.begin(), layouts.rows.end(),
                                        [&id](const MatrixLayoutEntry* layout) { return layout->id == id; });
        return found != layouts.rows.end() ? *found : nullptr;
    }

    const Entries& GetGPIOInfoEntries() const override { return gpio.rows; }
    void SendGpi(const QString& deviceId, const GpioValueItem& item) override { Record("SendGpi", deviceId, item); }
    void SendGpoList(const QString& deviceId, const std::vector<GpioValueItem>& items) override
    {
        calls.push_back("SendGpoList(" + ListU8(deviceId) + "," + std::to_string(items.size()) + ")");
    }
    void SendGpo(const QString& deviceId, const GpioValueItem& item) override { Record("SendGpo", deviceId, item); }
    int ChangeUserFilters(const QSet<QString>& filters) override
    {
        QStringList ids(filters.begin(), filters.end());
        ids.sort();
        calls.push_back("ChangeUserFilters(" + ListU8(ids.join(QLatin1Char(','))) + ")");
        return static_cast<int>(calls.size());
    }

private:
    void Record(const char* name, const QString& deviceId, const GpioValueItem& item)
    {
        calls.push_back(std::string(name) + "(" + ListU8(deviceId) + "," + std::to_string(item.index) + "," +
                        ListU8(item.name) + "," + (item.value ? "1" : "0") + "," +
                        std::to_string(static_cast<int>(item.userValue)) + ")");
    }
};

inline std::unique_ptr<MatrixGroupEntry> MakeGroupEntry(const QString& id, const QString& name, const QString& color)
{
    MatrixGroupData data;
    data.id = id;
    data.name = name;
    data.color = color;
    return std::make_unique<MatrixGroupEntry>(std::move(data), 0);
}

inline std::unique_ptr<MatrixLayoutEntry> MakeLayoutEntry(const QString& id, const QString& title,
                                                          std::uint64_t rows, std::uint64_t columns)
{
    auto layout = std::make_unique<MatrixLayoutEntry>(nullptr);
    layout->id = id;
    layout->title = title;
    layout->btnFieldRows = rows;
    layout->btnFieldColumns = columns;
    return layout;
}

// One input or output: its number, name, level and forced value.
struct GpioSpec
{
    std::uint32_t index;
    const char* name;
    bool value;
    UiEnums::UserValue userValue;
};

inline std::vector<GpioValueItem> MakeGpioItems(const std::vector<GpioSpec>& specs)
{
    std::vector<GpioValueItem> items;
    for (const GpioSpec& spec : specs)
        items.emplace_back(spec.index, QString::fromUtf8(spec.name), spec.value, spec.userValue);
    return items;
}

inline std::unique_ptr<GPIOInfoEntry> MakeGpioEntry(const QString& id, UiEnums::DeviceType type, const QString& title,
                                                    const std::vector<GpioSpec>& gpi,
                                                    const std::vector<GpioSpec>& gpo)
{
    DeviceData device = entrytest::MakeDevice(id, type);
    device.title = title;
    auto entry = std::make_unique<GPIOInfoEntry>(0, device, nullptr, nullptr);
    entry->data.gpi = MakeGpioItems(gpi);
    entry->data.gpo = MakeGpioItems(gpo);
    return entry;
}

// The data manager's row changes of the two matrix lists.
template <class Model, class Entry>
Entry& AppendRow(Model& model, RowList<Entry>& list, std::unique_ptr<Entry> entry)
{
    const int row = static_cast<int>(list.rows.size());
    model.beginInsertRows(QModelIndex(), row, row);
    Entry& added = list.Append(std::move(entry));
    model.endInsertRows();
    return added;
}

template <class Model, class Entry>
void RemoveRow(Model& model, RowList<Entry>& list, std::size_t row)
{
    model.beginRemoveRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    list.Erase(row);
    model.endRemoveRows();
}

template <class Model, class Entry>
void ResetRows(Model& model, RowList<Entry>& list, std::vector<std::unique_ptr<Entry>> entries)
{
    model.beginResetModel();
    list.Clear();
    for (std::unique_ptr<Entry>& entry : entries)
        list.Append(std::move(entry));
    model.endResetModel();
}

// The data manager's row changes of the GPIO table.
inline GPIOInfoEntry& AppendGpioRow(GPIOModel& model, RowList<GPIOInfoEntry>& list,
                                    std::unique_ptr<GPIOInfoEntry> entry, bool notified = true)
{
    const int row = static_cast<int>(list.rows.size());
    if (notified)
        model.BeginInsertOneRow(row);
    GPIOInfoEntry& added = list.Append(std::move(entry));
    model.SyncEntries();
    if (notified)
        model.EndInsertOneRow();
    return added;
}

inline void RemoveGpioRow(GPIOModel& model, RowList<GPIOInfoEntry>& list, std::size_t row)
{
    model.BeginRemoveOneRow(static_cast<int>(row));
    list.Erase(row);
    model.EndRemoveOneRow();
}

inline void ResetGpioRows(GPIOModel& model, RowList<GPIOInfoEntry>& list,
                          std::vector<std::unique_ptr<GPIOInfoEntry>> entries)
{
    model.BeginReset();
    list.Clear();
    for (std::unique_ptr<GPIOInfoEntry>& entry : entries)
        AppendGpioRow(model, list, std::move(entry), false);
    model.EndResetAndRefresh();
}

// The choices of a seeded run: pick(n) is one of 0 ... n - 1.
class SeededPick
{
public:
    explicit SeededPick(unsigned seed) : m_random(seed) {}
    std::size_t operator()(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

private:
    std::mt19937 m_random;
};

// Qt's model tester stops the program at a fault; this names the step it
// stopped at first (the seed and the change under way).
class FatalStepNote
{
public:
    FatalStepNote() : m_previous(qInstallMessageHandler(&Handler)) { Current() = this; }
    ~FatalStepNote()
    {
        Current() = nullptr;
        qInstallMessageHandler(m_previous);
    }
    FatalStepNote(const FatalStepNote&) = delete;
    FatalStepNote& operator=(const FatalStepNote&) = delete;

    void Step(std::string step) { m_step = std::move(step); }

private:
    static FatalStepNote*& Current()
    {
        static FatalStepNote* current = nullptr;
        return current;
    }
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        FatalStepNote* note = Current();
        if (type == QtFatalMsg && note != nullptr)
            std::fprintf(stderr, "model check failed at: %s\n", note->m_step.c_str());
        if (note != nullptr && note->m_previous != nullptr)
            note->m_previous(type, context, message);
    }

    QtMessageHandler m_previous;
    std::string m_step;
};
} // namespace listmodelstest

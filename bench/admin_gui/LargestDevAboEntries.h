#pragma once
// The largest generated configuration (2,000 devices, 20,000 abonents) as
// linked entries, built once per process and kept, with the heap its
// entries took.

#include "HeapInUse.h"
#include "ConfigEntries.h"
#include "GeneratedConfig.h"

#include <memory>
#include <string>

namespace benchsupport
{
struct LargestDevAboEntries
{
    std::unique_ptr<entrytest::ConfigEntries> entries;
    double entriesBytes = 0;
};

inline LargestDevAboEntries& LargestDevAboConfig()
{
    static LargestDevAboEntries* loaded = [] {
        auto* made = new LargestDevAboEntries;
        const std::string text = entrytest::GeneratedConfigJson(testserver::gen::LargestOptions(7)).dump();
        JSON::Value value;
        (void)entrytest::ParseConfigText(text, value);
        const entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
        const double before = HeapInUse();
        made->entries = std::make_unique<entrytest::ConfigEntries>();
        entrytest::BuildDevices(records, *made->entries);
        entrytest::BuildConnections(records, *made->entries);
        made->entriesBytes = HeapInUse() - before;
        return made;
    }();
    return *loaded;
}
} // namespace benchsupport

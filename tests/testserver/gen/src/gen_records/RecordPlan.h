#pragma once
// The ids of every record of a configuration, fixed before any record is
// built, so that records can point at records built after them (an abonent
// mapped onto a later abonent, a connection that follows a later one).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testserver::gen
{
enum AttributeUse : uint8_t
{
    kForDevices = 1,
    kForAbonents = 2,
    kForGroups = 4,
};

// The first records of every list carry most of their optional members;
// the records after them carry fewer, which keeps the largest
// configuration small and quick to make while the first records still
// show every member.
inline constexpr size_t kRichRecords = 300;

// Percent chance of an optional member of record `index`.
inline unsigned OptionalChance(size_t index, unsigned percent)
{
    return index < kRichRecords ? percent : percent / 4;
}

struct RecordPlan
{
    std::vector<std::string> deviceIds;
    std::vector<int> deviceTypes;          // wire number per device
    std::vector<size_t> firstAbonent;      // per device: index of its first abonent
    std::vector<size_t> abonentCount;      // per device
    std::vector<std::string> abonentIds;
    std::vector<size_t> abonentDevice;     // per abonent: index of its device
    std::vector<std::string> groupIds;
    std::vector<std::string> layoutIds;
    std::vector<std::string> matrixIds;
    std::vector<std::string> userIds;
    std::vector<std::string> trunkIds;
    std::vector<std::string> mailServerIds;
    std::vector<std::string> attributeIds;
    std::vector<uint8_t> attributeUse;     // AttributeUse bits per attribute
    std::vector<std::string> stateMachineIds;
    std::vector<std::string> connectionIds;
    std::vector<size_t> connectionSlots;   // slot numbers carried by each connection's members
};
} // namespace testserver::gen

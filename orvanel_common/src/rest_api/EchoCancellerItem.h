#pragma once
// One pair of abonents between which the server's interchannel echo
// canceller works: the signal of one abonent is cleaned of the echo of a
// reference abonent's signal.

#include <cstdint>
#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

// The echo canceller configuration; for now it only names its element
// record, the list itself is added with the configuration requests.
struct InterchannelEchoCancellerConfig
{
    struct EchoCancellerItem;
};

struct InterchannelEchoCancellerConfig::EchoCancellerItem
{
    // Abonent whose signal is cleaned; its input (true) or output (false).
    std::wstring abonentId;
    bool abonentIn = true;
    // Abonent whose signal is the echo reference; its input or output.
    std::wstring refAbonentId;
    bool refAbonentIn = false;
    std::int32_t echoDelayMs = 0;
    bool enabled = true;

    // Every key read leniently; a missing or unreadable key gives the value a
    // new item has (so a value that is not an object reads as a new item).
    // Returns true.
    bool FromJson(const JSON::Value& json);
    // All six keys, always.
    void ToJson(JSON::Value& json) const;

    bool operator==(const EchoCancellerItem& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi

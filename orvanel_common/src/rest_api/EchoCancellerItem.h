#pragma once
// The server's interchannel echo canceller configuration and its element,
// one pair of abonents between which it works: the signal of one abonent is
// cleaned of the echo of a reference abonent's signal.

#include <cstdint>
#include <string>
#include <vector>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

// The interchannel echo canceller's configuration: the abonent pairs it
// works on.
struct InterchannelEchoCancellerConfig
{
    struct EchoCancellerItem;

    std::vector<EchoCancellerItem> echoCancellerItems;

    // "EchoCancellerItems": emptied, then read from the array (missing: an
    // empty list; a member that is not an array ends it). Throws
    // JSON::Exception ("access object{} item for non-object object") when
    // `value` is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    // "EchoCancellerItems", always, [] for an empty list.
    void ToJson(JSON::Value& value) const;

    bool operator==(const InterchannelEchoCancellerConfig& other) const;

    static const RecordFields& Fields();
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

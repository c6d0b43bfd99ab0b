#pragma once
// Member readers and writers shared by the core connection protocol's
// messages and the device-specific set-up data that travels beside them:
// optional members, the per-channel keys and the channel count
// ("max-chans") that sizes their lists.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"

namespace Network::Orvanel::Core
{
// The most channels a message may announce in "max-chans". Every list of
// per-channel values is sized from it, so a count from outside input must be
// bounded before anything is allocated. No device type has anywhere near this
// many channels (panels have tens, SIP proxies and trunks a few hundred
// accounts at most); the bound keeps a message's lists well below a megabyte.
inline constexpr std::int32_t kMaxChannelCount = 1024;

// The key of a channel: the prefix followed by the channel number in decimal
// digits ("sip-pwd-" and 12 give "sip-pwd-12").
std::wstring ChannelKey(std::wstring_view prefix, std::size_t channel);

// "max-chans" of a received message: 0 when the key is missing or holds no
// integer. An integer outside 0 to kMaxChannelCount gives false and the text
// that says so in `error`; `count` is then 0.
[[nodiscard]] bool ReadChannelCount(const JSON::Value& object, std::size_t& count, std::wstring& error);

// Writes the key of every channel whose entry holds a value with
// write(item, value); `highest` ends at least one above the highest channel
// written.
template <class T, class Write>
void WritePresentChannels(JSON::Value& object, std::wstring_view prefix, const std::vector<std::optional<T>>& list,
                          std::size_t& highest, Write write)
{
    for (std::size_t channel = 0; channel < list.size(); ++channel)
    {
        if (!list[channel])
            continue;
        write(object.Item(ChannelKey(prefix, channel)), *list[channel]);
        highest = std::max(highest, channel + 1);
    }
}

// Sizes `list` to `count` channels and reads each channel's key afresh with
// read(object, key): a missing key gives what the reader gives for it,
// whatever the entry held before.
template <class List, class Read>
void ReadChannels(const JSON::Value& object, std::wstring_view prefix, List& list, std::size_t count, Read read)
{
    list.resize(count);
    for (std::size_t channel = 0; channel < count; ++channel)
        list[channel] = read(object, ChannelKey(prefix, channel));
}

// Optional members: empty when the key is missing or holds another type.
// A float takes a JSON integer or floating-point number within the float
// range; a bool a literal
// (true only for the true literal) or a number (true when not zero); an
// unsigned 32-bit number refuses negative values and values above
// 4294967295; an unsigned 64-bit number takes any JSON integer as its bit
// pattern.
std::optional<float> OptionalFloat(const JSON::Value& object, std::wstring_view key);
std::optional<bool> OptionalBool(const JSON::Value& object, std::wstring_view key);
std::optional<std::uint32_t> OptionalUInt32(const JSON::Value& object, std::wstring_view key);
std::optional<std::uint64_t> OptionalUInt64(const JSON::Value& object, std::wstring_view key);
std::optional<std::wstring> OptionalText(const JSON::Value& object, std::wstring_view key);

// Writers of optional members: the key only when the value is present.
// Floats are written widened to double.
void SetOptional(JSON::Value& object, std::wstring_view key, const std::optional<float>& value);
void SetOptional(JSON::Value& object, std::wstring_view key, const std::optional<bool>& value);
void SetOptional(JSON::Value& object, std::wstring_view key, const std::optional<std::uint32_t>& value);
void SetOptional(JSON::Value& object, std::wstring_view key, const std::optional<std::uint64_t>& value);
void SetOptional(JSON::Value& object, std::wstring_view key, const std::optional<std::wstring>& value);
} // namespace Network::Orvanel::Core

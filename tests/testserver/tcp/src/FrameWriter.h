#pragma once
// The byte forms the server writes on JSON over TCP: a JSON frame (the text,
// one NUL byte, the attachment), a binary frame (0xFF, 0x00, a 16-bit
// little-endian length, the payload) and the VU payload of the mixer channel
// levels.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace testserver::tcp
{
inline constexpr size_t kMaxBinaryPayload = 0xFFFF;

// The text of `message` as written (nlohmann's compact form, members in
// key order), a NUL byte, then `attachment`. "att" is left as the caller set it.
std::string JsonFrame(const nlohmann::json& message, std::string_view attachment = {});

// Empty when the payload holds more than kMaxBinaryPayload bytes.
std::optional<std::string> BinaryFrame(std::string_view payload);

// The VU payload of `records`, a JSON array of
//   {"name": text, "channels": [{"index": 0..254, "level1": tenths, "level2": tenths}, ...]}
// Each record is: name length (one byte), the UTF-8 name, the first channel's
// index or 255 when there is none, then per channel level 1 and level 2 as
// signed 16-bit little-endian tenths and the next channel's index or 255.
// Empty with `error` set when a record does not fit that form.
std::optional<std::string> VuPayload(const nlohmann::json& records, std::string& error);

// `size` bytes counting 0, 1, 2, ... 255, 0, ...: scripted payloads whose
// every byte can be checked.
std::string PatternBytes(size_t size);

// Bytes of a hexadecimal text (upper or lower case, no separators); empty
// when the text is not hexadecimal.
std::optional<std::string> FromHex(std::string_view hex);
} // namespace testserver::tcp

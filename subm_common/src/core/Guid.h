#pragma once
// The system's own 16-byte unique identifiers: operation ids of the settings
// storage, media stream ids, server identifiers and the short ids of saved
// server connections.
//
// A GUID holds the time (100-ns units since 1601 with the sub-second part
// taken from the performance counter), a process-wide sequence number and 48
// random bits. Its text form is 35 upper-case characters shaped 8-4-4-16; the
// first three groups show their bytes in reverse order, the last one in byte
// order.

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kGuidSize = 16;
// Characters of the text form, without the terminating NUL.
constexpr size_t kGuidTextLength = 35;

// Fills `guid` (kGuidSize bytes) with a new GUID. Any thread.
void GenerateGuid(uint8_t* guid);

// Writes the text form of `guid` and a NUL into `text`, which holds at least
// kGuidTextLength + 1 characters. Returns `text`.
wchar_t* GuidToText(const uint8_t* guid, wchar_t* text);

// kGuidTextLength, for callers that size their texts with it.
size_t GuidTextLength();

// A new GUID as text; `guid`, when given, receives its bytes.
std::wstring NewGuidText(uint8_t* guid = nullptr);

// A new GUID's short id: the four 32-bit words of the GUID (first byte most
// significant) added modulo 2^32, as 8 upper-case hexadecimal digits.
// `guid` receives the GUID's bytes and `sum` the sum, when given.
std::wstring NewShortId(uint8_t* guid = nullptr, uint32_t* sum = nullptr);

// The short id of a given GUID, as NewShortId forms it.
std::wstring GuidShortId(const uint8_t* guid, uint32_t* sum = nullptr);

// Reads a GUID from a NUL-terminated text: groups of hexadecimal digit pairs
// separated by '-', the fourth group stored as read, every other group
// byte-reversed. Both the 8-4-4-16 and the 8-4-4-4-12 shapes read. Returns
// true when 16 bytes were read; false for an empty group, a character that is
// no digit where one is due (also the second digit of a pair) or a text that
// ends too early, and then the bytes not read are zero. `stop`, when given,
// receives the position where reading stopped: after the last digit on
// success, at the offending character on failure. A null text reads nothing.
[[nodiscard]] bool GuidFromText(uint8_t* guid, const wchar_t* text, const wchar_t** stop = nullptr);

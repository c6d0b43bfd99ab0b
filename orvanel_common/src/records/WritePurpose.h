#pragma once
// What a record writer writes for. Kept apart from RecordFields.h so that the
// headers of hand-written record parts can name it cheaply.

#include <cstdint>

namespace RestApi
{
// The wire (request bodies, stored values) or the debug log, where every
// secret is replaced by kSecretMask.
enum class WritePurpose : std::uint8_t
{
    Wire,
    Log,
};

inline constexpr const wchar_t* kSecretMask = L"***";
} // namespace RestApi

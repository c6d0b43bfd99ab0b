#pragma once
// Number writers for hot paths (log lines, file names): digits into a
// caller's wide buffer, ended with a NUL. The buffer must hold the digits and
// the NUL: 11 characters for 32-bit, 21 for unsigned 64-bit, 21 for signed
// 64-bit (sign included), 9 for the hexadecimal form.

#include <cstdint>

// Decimal; returns the buffer.
wchar_t* UIntToWChars(uint32_t value, wchar_t* buffer);
wchar_t* UInt64ToWChars(uint64_t value, wchar_t* buffer);
// Decimal with a leading '-' for negative values (the whole range).
wchar_t* Int64ToWChars(int64_t value, wchar_t* buffer);
// Exactly eight upper-case hexadecimal digits; returns the buffer.
wchar_t* UIntToHexWChars(uint32_t value, wchar_t* buffer);

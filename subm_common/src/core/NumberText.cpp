/*
 * Writes integers as wide text into a caller's buffer with no allocation or length check. The
 * unsigned 64-bit writer does the decimal work for the other decimal forms, and the hexadecimal
 * form fills its eight places directly.
 */
#include "core/NumberText.h"

wchar_t* UInt64ToWChars(uint64_t value, wchar_t* buffer)
{
    // The largest value, 18446744073709551615, has exactly 20 digits.
    wchar_t digits[20];
    int count = 0;
    // Testing after the first pass lets 0 produce one digit.
    do
    {
        digits[count++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    wchar_t* out = buffer;
    while (count > 0)
        *out++ = digits[--count];
    *out = L'\0';
    return buffer;
}

wchar_t* UIntToWChars(uint32_t value, wchar_t* buffer)
{
    return UInt64ToWChars(value, buffer);
}

wchar_t* Int64ToWChars(int64_t value, wchar_t* buffer)
{
    if (value >= 0)
        return UInt64ToWChars(static_cast<uint64_t>(value), buffer);
    buffer[0] = L'-';
    // Negating in unsigned arithmetic keeps the most negative value exact.
    UInt64ToWChars(0 - static_cast<uint64_t>(value), buffer + 1);
    return buffer;
}

wchar_t* UIntToHexWChars(uint32_t value, wchar_t* buffer)
{
    static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
    // Lowest nibble goes last, so 0x1F gives "0000001F".
    for (int i = 7; i >= 0; --i)
    {
        buffer[i] = kHex[value & 0xF];
        value >>= 4;
    }
    buffer[8] = L'\0';
    return buffer;
}

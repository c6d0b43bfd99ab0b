#include "fs/FileTypes.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace fs
{

FileTime FileTimeFromRaw(uint64_t raw)
{
    const int64_t delta = static_cast<int64_t>(raw) - kRawTimeAt1970;
    FileTime time;
    time.seconds = static_cast<int32_t>(delta / 10000000);
    time.nanoseconds = static_cast<int32_t>((delta % 10000000) * 100);
    return time;
}

uint64_t RawTimeFromTimespec(const timespec& ts)
{
    const int64_t raw = static_cast<int64_t>(ts.tv_sec) * 10000000 + ts.tv_nsec / 100 + kRawTimeAt1970;
    return raw < 0 ? 0 : static_cast<uint64_t>(raw);
}

void SetFindDataName(FindData& data, std::wstring_view name)
{
    const size_t count = std::min(name.size(), kFindNameChars - 1);
    std::copy_n(name.data(), count, data.name);
    data.name[count] = L'\0';
}

void SetFindDataName(FindDataUtf8& data, std::string_view name)
{
    const size_t count = std::min(name.size(), kFindNameUtf8Bytes - 1);
    std::memcpy(data.name, name.data(), count);
    data.name[count] = '\0';
}

} // namespace fs

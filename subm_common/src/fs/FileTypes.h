#pragma once
// Values shared by the file-system layer: time stamps, file information and
// directory-search records, and the bit constants of attributes, open modes,
// move flags and listing flags.

#include <cstdint>
#include <string_view>

struct timespec;

namespace fs
{

// Seconds since 1970-01-01 00:00 UTC and nanoseconds.
struct FileTime
{
    int32_t seconds = 0;
    int32_t nanoseconds = 0;

    bool operator==(const FileTime&) const = default;
};

// Raw time stamps count 100 nanoseconds since 1601-01-01 00:00 UTC; this is
// that count at 1970-01-01.
inline constexpr int64_t kRawTimeAt1970 = 116444736000000000LL;

// A raw 100-nanosecond count since 1601 as a FileTime: the count less the
// count at 1970, divided by 10^7, gives the seconds; the remainder times 100
// the nanoseconds.
FileTime FileTimeFromRaw(uint64_t raw);

// A POSIX time stamp as a raw 100-nanosecond count since 1601; a time before
// 1601 becomes 0.
uint64_t RawTimeFromTimespec(const timespec& ts);

struct FileInfo
{
    uint64_t size = 0;
    FileTime creationTime;
    FileTime lastAccessTime;
    FileTime lastWriteTime;
    uint32_t attributes = 0; // kAttr* bits
};

inline constexpr size_t kFindNameChars = 260;
inline constexpr size_t kFindNameUtf8Bytes = 512;

// One directory entry with a wide name, always NUL-terminated.
struct FindData : FileInfo
{
    wchar_t name[kFindNameChars] = {};
};

// One directory entry with its name as UTF-8: at most 511 bytes and a NUL.
struct FindDataUtf8 : FileInfo
{
    char name[kFindNameUtf8Bytes] = {};
};

// Store `name` in a record: the wide record keeps at most 259 characters, the
// UTF-8 one the first 511 bytes; both end with a NUL.
void SetFindDataName(FindData& data, std::wstring_view name);
void SetFindDataName(FindDataUtf8& data, std::string_view name);

// Attribute bits.
inline constexpr uint32_t kAttrReadOnly = 0x1;
inline constexpr uint32_t kAttrSystem = 0x2;
inline constexpr uint32_t kAttrHidden = 0x4;
inline constexpr uint32_t kAttrArchive = 0x8;
inline constexpr uint32_t kAttrTemporary = 0x10;
inline constexpr uint32_t kAttrCompressed = 0x20;
inline constexpr uint32_t kAttrEncrypted = 0x40;
inline constexpr uint32_t kAttrSparseFile = 0x80;
inline constexpr uint32_t kAttrReparsePoint = 0x100;
inline constexpr uint32_t kAttrOffline = 0x200;
inline constexpr uint32_t kAttrNotContentIndexed = 0x400;
inline constexpr uint32_t kAttrDirectory = 0x800;
inline constexpr uint32_t kAttrDevice = 0x1000;
// Result of IFS::GetAttributes on failure.
inline constexpr uint32_t kInvalidAttributes = 0xFFFFFFFF;

// Open mode bits. The two low bits select the access; 0 is refused.
inline constexpr uint32_t kOpenAccessMask = 0x3;
inline constexpr uint32_t kOpenRead = 0x1;
inline constexpr uint32_t kOpenWrite = 0x2;
inline constexpr uint32_t kOpenReadWrite = 0x3;
// With write access: truncate (with kOpenExisting) or create always.
inline constexpr uint32_t kOpenTruncate = 0x4;
inline constexpr uint32_t kOpenCreateAlways = 0x4;
// With write access: open an existing file only.
inline constexpr uint32_t kOpenExisting = 0x8;
// With write access and without kOpenExisting: create a new file only.
inline constexpr uint32_t kOpenCreateNew = 0x10;
// Sharing requests. POSIX has no mandatory sharing modes, so they are accepted
// and have no effect.
inline constexpr uint32_t kOpenShareWrite = 0x100;
inline constexpr uint32_t kOpenDenyRead = 0x200;

// Seek methods.
inline constexpr uint32_t kSeekBegin = 0;
inline constexpr uint32_t kSeekCurrent = 1;
inline constexpr uint32_t kSeekEnd = 2;

// Move flags.
inline constexpr uint32_t kMoveCopyAllowed = 0x1;
inline constexpr uint32_t kMoveReplaceExisting = 0x2;
inline constexpr uint32_t kMoveWriteThrough = 0x4;
inline constexpr uint32_t kMoveDelayUntilReboot = 0x8;

// Listing flags.
inline constexpr uint32_t kListFiles = 0x1;
inline constexpr uint32_t kListDirectories = 0x2;
inline constexpr uint32_t kListDotEntries = 0x4;

} // namespace fs

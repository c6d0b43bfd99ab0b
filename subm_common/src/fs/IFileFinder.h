#pragma once
// A running directory search (fs::IFS::FindFirst).

#include "fs/FileTypes.h"

#include <cstdint>

namespace fs
{

class IFileFinder
{
public:
    // Ends the search if it still runs.
    virtual ~IFileFinder() = default;

    virtual uint32_t GetLastError() const = 0;
    // Ends the search; a second call does nothing.
    virtual void Close() = 0;
    // The next entry. False at the end of the folder with the last error
    // os::kErrNoMoreFiles, or on another error with that error. The wide
    // variant fails with os::kErrNoUnicodeTranslation for a name that is not
    // valid UTF-8 (the record then holds the name converted byte by byte);
    // the following call goes on with the next entry.
    [[nodiscard]] virtual bool FindNext(FindDataUtf8& data) = 0;
    [[nodiscard]] virtual bool FindNext(FindData& data) = 0;
};

} // namespace fs

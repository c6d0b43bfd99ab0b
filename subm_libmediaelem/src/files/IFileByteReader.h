#pragma once
// Byte access to the file a media file holds open, for the format classes
// and the MPEG stream parser. Users bracket every seek-and-read sequence
// with BeginRead and EndRead.

#include <cstdint>

namespace media
{
class IFileByteReader
{
public:
    virtual ~IFileByteReader() = default;
    virtual void BeginRead() = 0;
    virtual void EndRead() = 0;
    virtual bool IsOpen() const = 0;
    // Origin 0 seeks from the start of the file.
    [[nodiscard]] virtual bool Seek(int64_t offset, uint32_t origin, uint64_t& newPosition) = 0;
    // The current position; -1 without a file or when the file cannot tell.
    virtual int64_t GetPosition() = 0;
    // Up to `count` bytes (fewer only at the end of the file). A failed read
    // puts the position back where it was.
    [[nodiscard]] virtual bool Read(void* buffer, uint32_t count, uint32_t& bytesRead) = 0;
};
} // namespace media

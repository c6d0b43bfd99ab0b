#pragma once
// The byte sink of one recording file: plain files and WAVE writers both take
// the bytes the audio logger hands them. Deleting the object closes the file.

#include <cstdint>

namespace cmn
{

class IFileDestination
{
public:
    virtual ~IFileDestination() = default;
    // True when every byte the destination takes was written.
    virtual bool Write(const void* data, uint64_t size) = 0;
    // True when the destination's buffers reached the disk.
    virtual bool Flush() = 0;
};

} // namespace cmn

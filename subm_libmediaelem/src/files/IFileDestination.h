#pragma once
// The byte sink of one recording file: plain files (media::FileWriter) and
// WAVE writers both take the bytes the audio logger hands them. Deleting the
// object closes the file.

#include <cstddef>

namespace cmn
{

class IFileDestination
{
public:
    virtual ~IFileDestination() = default;
    // True when every byte was written.
    virtual bool Write(const void* data, size_t size) = 0;
    // True when the destination's buffers reached the disk.
    virtual bool Flush() = 0;
};

} // namespace cmn

#pragma once
// The process-wide audio system: device lists, lookup and the device factory.
// Its operations join as the audio devices are built; the singleton's
// lifetime is governed by the guard in AudioSystemGuard.h.

namespace media
{
class IAudioSystem
{
public:
    virtual ~IAudioSystem() = default;
};
} // namespace media

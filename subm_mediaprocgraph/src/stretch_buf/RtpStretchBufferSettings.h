#pragma once
// What a stretch buffer is built from: the stream's transport context (its
// RecvDelay is the target fill, RecvDelayMax the ring size, both in ms; the
// audio format gives rate and channels; the resampler type the engine) and
// the buffer's own settings.

#include <cstdint>
#include <string>

#include "rtp/RtpTransportContext.h"

namespace Network
{
class RtpStretchBufferSettings : public RtpTransportContext
{
public:
    // metrics::kStretchBufferKind...: which buffer the receiver builds.
    std::int32_t stretchBufferKind = 1;
    // The soxr buffer resamples on the pull side (true) or the push side.
    bool pullMode = true;
    // Log prefix of the soxr buffer: name + ".Soxr".
    std::wstring name;
    bool logEnabled = false;
    bool statisticsEnabled = false;
    bool ratioTraceEnabled = false;
    double initialIoRatio = 1.0;
    bool realIoRatioEnabled = false;
    // Ramp length when the ratio returns to its initial value.
    std::uint64_t ratioSlewMs = 32;
    std::uint64_t realIoRatioUpdatePeriod = 500;
    // The largest departure of the io ratio from 1, in percent.
    double maxIoRatioChange = 5.0;
};
} // namespace Network

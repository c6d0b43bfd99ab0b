#pragma once
// Makes the soxr stretch buffer that the settings ask for (resampling on the
// pull side when pullMode is set, else on the push side) and initialises it.
// The buffer is handed back even when Init failed (the error goes to the
// debug log): it then refuses every push and pull.

#include <memory>
#include <string>

#include "metrics/Labels.h"
#include "stretch_buf/RtpStretchBufferSettings.h"

namespace metrics
{
class Registry;
}

namespace media
{
class SoxrStretchBuffer;

std::shared_ptr<SoxrStretchBuffer> CreateSoxrStretchBuffer(metrics::Registry& registry, const metrics::Labels& labels,
                                                           const std::wstring& name,
                                                           const Network::RtpStretchBufferSettings& settings);
} // namespace media

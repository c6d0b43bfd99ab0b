#include "stretch_buf/CreateSoxrStretchBuffer.h"

#include "stretch_buf/SoxrStretchBufferOnPull.h"
#include "stretch_buf/SoxrStretchBufferOnPush.h"

namespace media
{
std::shared_ptr<SoxrStretchBuffer> CreateSoxrStretchBuffer(metrics::Registry& registry, const metrics::Labels& labels,
                                                           const std::wstring& name,
                                                           const Network::RtpStretchBufferSettings& settings)
{
    std::shared_ptr<SoxrStretchBuffer> buffer;
    if (settings.pullMode)
        buffer = std::make_shared<SoxrStretchBufferOnPull>(registry, labels, name);
    else
        buffer = std::make_shared<SoxrStretchBufferOnPush>(registry, labels, name);
    // A failed Init is not handled here: dropping the error writes it to
    // the debug log, and the buffer refuses its pushes and pulls.
    (void)buffer->Init(settings);
    return buffer;
}
} // namespace media

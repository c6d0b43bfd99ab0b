#pragma once
// What the audio system is configured with (SetSettings) and what its
// devices read back (GetSettings).

#include "audiodevs/SinGenInfo.h"

namespace media
{
struct AudioSystemSettings
{
    // The tone of emulated capture devices whose init settings name none.
    SinGenInfo SinGen;
};
} // namespace media

#include "codecs/Mpeg1Encoder.h"

#include <lame.h>
#include <twolame.h>

#include <cstdarg>

#include "core/RefCountedInit.h"
#include "codecs/Mpeg1EncoderLayer2.h"
#include "codecs/Mpeg1EncoderLayer3.h"

namespace MPEG
{
namespace
{
// Zero-initialised, so usable from static start-up code of any unit.
RefCountedInit g_layer2Tables;
RefCountedInit g_layer3Tables;

void Silent(const char* /*format*/, va_list /*args*/) {}

// The libraries fill some process-wide lookup tables on their first
// encoder set-up without a lock; one throwaway set-up under the reference
// lock fills them before any two encoders can race for it.
void BuildLayer2Tables()
{
    twolame_options* options = twolame_init();
    if (options == nullptr)
        return;
    twolame_set_verbosity(options, 0);
    twolame_set_in_samplerate(options, 48000);
    twolame_set_out_samplerate(options, 48000);
    twolame_set_num_channels(options, 2);
    twolame_init_params(options);
    twolame_close(&options);
}

void BuildLayer3Tables()
{
    lame_global_flags* flags = lame_init();
    if (flags == nullptr)
        return;
    lame_set_errorf(flags, &Silent);
    lame_set_debugf(flags, &Silent);
    lame_set_msgf(flags, &Silent);
    lame_init_params(flags);
    lame_close(flags);
}

// The tables stay as the libraries made them; there is nothing to tear down.
void KeepTables() {}

// The library's own reference for the whole run.
struct EncoderStaticInitHolder
{
    EncoderStaticInitHolder() { AcquireEncoderStaticInit(); }
    ~EncoderStaticInitHolder() { ReleaseEncoderStaticInit(); }
    EncoderStaticInitHolder(const EncoderStaticInitHolder&) = delete;
    EncoderStaticInitHolder& operator=(const EncoderStaticInitHolder&) = delete;
};
const EncoderStaticInitHolder g_staticInitHolder;
} // namespace

namespace impl
{
void AcquireLayer2Tables()
{
    g_layer2Tables.Acquire(&BuildLayer2Tables);
}

void ReleaseLayer2Tables()
{
    g_layer2Tables.Release(&KeepTables);
}

void AcquireLayer3Tables()
{
    g_layer3Tables.Acquire(&BuildLayer3Tables);
}

void ReleaseLayer3Tables()
{
    g_layer3Tables.Release(&KeepTables);
}
} // namespace impl

void AcquireEncoderStaticInit()
{
    impl::AcquireLayer2Tables();
    impl::AcquireLayer3Tables();
}

void ReleaseEncoderStaticInit()
{
    impl::ReleaseLayer3Tables();
    impl::ReleaseLayer2Tables();
}

std::unique_ptr<Encoder> Encoder::Create(const EncoderSettings& settings)
{
    std::unique_ptr<Encoder> encoder;
    if (settings.layer == 2)
    {
        if (!settings.IsStandardSampleRate() || settings.sampleRateIn < 16000)
            return nullptr;
        encoder = std::make_unique<implEncoderLayer2>(settings);
    }
    else if (settings.layer == 3)
    {
        encoder = std::make_unique<implEncoderLayer3>(settings);
    }
    else
    {
        return nullptr;
    }
    if (encoder->Init() != kEncOk)
        return nullptr;
    return encoder;
}
} // namespace MPEG

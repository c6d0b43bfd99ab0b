/*
 * Builds and clears the library's shared objects: the enum name maps, the buffer pools, the
 * preloader worker and the colour matrices. Users take and give back references through one
 * counter, which is handed the build function on acquire and the clear function on release. Each
 * object is published through an atomic pointer that the getters read without a lock. A caller
 * therefore has to hold a reference for as long as it uses a pointer from a getter.
 */
#include "formats/StaticTables.h"

#include <atomic>

#include "events/BackgroundWorker.h"
#include "core/EnumStringMap.h"
#include "core/RefCountedInit.h"
#include "buffers/BufferPools.h"
#include "buffers/MediaBufferLibrary.h"
#include "dsp/ColorMatrix.h"
#include "formats/StaticTableAccess.h"

namespace media
{
namespace
{
// Constant-initialised, so references taken during static initialisation of
// any unit find a valid counter and empty pointers.
constinit RefCountedInit s_tables;
// The release stores in the build function pair with the acquire loads in the getters: a thread
// that sees a non-null pointer also sees the finished object behind it.
constinit std::atomic<const EnumStringMap<MediaType>*> s_mediaTypeNames{nullptr};
constinit std::atomic<const EnumStringMap<CodecType>*> s_codecTypeNames{nullptr};
constinit std::atomic<const StandardColorMatrices*> s_colorMatrices{nullptr};

// --- Preloader worker: created with the tables, stopped and destroyed with
// them. Kept apart from the name tables above and below.
constinit std::atomic<os::BackgroundWorker*> s_preloadersWorker{nullptr};

void CreatePreloadersWorker()
{
    // An existing worker is kept, whereas the pool creators replace theirs. Check and store are
    // separate steps, so this relies on builds never overlapping.
    if (s_preloadersWorker.load(std::memory_order_acquire) == nullptr)
        s_preloadersWorker.store(new os::BackgroundWorker(L"PreloadersStaticBackgroundWorker"),
                                 std::memory_order_release);
}

void DestroyPreloadersWorker()
{
    // Taking the pointer out first makes the getter answer null before the worker is stopped and
    // deleted.
    os::BackgroundWorker* worker = s_preloadersWorker.exchange(nullptr, std::memory_order_acq_rel);
    if (worker == nullptr)
        return;
    // The worker is created without being started, so it may reach this point never having run;
    // Stop is called only on a started one.
    if (worker->IsStarted())
        worker->Stop();
    delete worker;
}
// --- End of the preloader worker.

void BuildTables()
{
    // A plain store, which does not free an earlier map: a build must be preceded by a clear, or
    // by nothing at all. The same holds for the codec names and the colour matrices below.
    s_mediaTypeNames.store(new EnumStringMap<MediaType>{
                               {MediaType::Undefined, L"Undefined"},
                               {MediaType::Audio, L"Audio"},
                               {MediaType::Video, L"Video"},
                           },
                           std::memory_order_release);
    // The names are listed by hand, so a codec type added to the enum needs its own entry here.
    s_codecTypeNames.store(new EnumStringMap<CodecType>{
                               {CodecType::Undefined, L"Undefined"},
                               {CodecType::PCM8FixedU, L"PCM8FixedU"},
                               {CodecType::PCM8FixedUP, L"PCM8FixedUP"},
                               {CodecType::PCM16Fixed, L"PCM16Fixed"},
                               {CodecType::PCM16FixedM, L"PCM16FixedM"},
                               {CodecType::PCM16FixedP, L"PCM16FixedP"},
                               {CodecType::PCM16FixedPM, L"PCM16FixedPM"},
                               {CodecType::PCM24Fixed, L"PCM24Fixed"},
                               {CodecType::PCM24FixedM, L"PCM24FixedM"},
                               {CodecType::PCM24FixedP, L"PCM24FixedP"},
                               {CodecType::PCM24FixedPM, L"PCM24FixedPM"},
                               {CodecType::PCM32Fixed, L"PCM32Fixed"},
                               {CodecType::PCM32FixedM, L"PCM32FixedM"},
                               {CodecType::PCM32FixedP, L"PCM32FixedP"},
                               {CodecType::PCM32FixedPM, L"PCM32FixedPM"},
                               {CodecType::PCM32Float, L"PCM32Float"},
                               {CodecType::PCM32FloatM, L"PCM32FloatM"},
                               {CodecType::PCM32FloatP, L"PCM32FloatP"},
                               {CodecType::PCM32FloatPM, L"PCM32FloatPM"},
                               {CodecType::PCM64Float, L"PCM64Float"},
                               {CodecType::PCM64FloatM, L"PCM64FloatM"},
                               {CodecType::PCM64FloatP, L"PCM64FloatP"},
                               {CodecType::PCM64FloatPM, L"PCM64FloatPM"},
                               {CodecType::MP2, L"MP2"},
                               {CodecType::MP3, L"MP3"},
                               {CodecType::AAC, L"AAC"},
                               {CodecType::AC3, L"AC3"},
                               {CodecType::OPUS, L"OPUS"},
                               {CodecType::CompressedPCM, L"CompressedPCM"},
                               {CodecType::G726, L"G726"},
                               {CodecType::AC_OTHER, L"AC_OTHER"},
                           },
                           std::memory_order_release);
    // The PCM sample-description table is constant data (PcmSampleInfo.cpp)
    // and needs no building.
    impl::CreateAudioBufferPool();
    impl::CreateVideoBufferPool();
    CreatePreloadersWorker();
    // The matrices come as an owned pointer, which the clear function deletes.
    s_colorMatrices.store(impl::CreateStandardColorMatrices(), std::memory_order_release);
}

// Reverse order of building.
void ClearTables()
{
    // Each pointer becomes null before its object is deleted, so a later getter call finds null
    // and not a stale address. The order also means that the worker is stopped while the pools and
    // name maps still exist.
    delete s_colorMatrices.exchange(nullptr, std::memory_order_acq_rel);
    DestroyPreloadersWorker();
    impl::DestroyVideoBufferPool();
    impl::DestroyAudioBufferPool();
    delete s_codecTypeNames.exchange(nullptr, std::memory_order_acq_rel);
    delete s_mediaTypeNames.exchange(nullptr, std::memory_order_acq_rel);
}
} // namespace

// The holder is neither stored nor examined, only returned. That lets the call stand inside an
// expression, such as a member initialiser, where the reference must be taken before later members
// are constructed.
const void* AcquireStaticTables(const void* holder)
{
    s_tables.AcquireWith(&BuildTables);
    return holder;
}

bool ReleaseStaticTables()
{
    // Each acquire needs exactly one matching release; one too many could clear the tables under
    // another user.
    return s_tables.ReleaseWith(&ClearTables);
}

bool AreStaticTablesBuilt()
{
    // A snapshot only: without a reference of its own, the caller may find the answer outdated
    // straight away.
    return s_tables.IsInitialized();
}

namespace impl
{
os::BackgroundWorker* GetPreloadersBackgroundWorker()
{
    return s_preloadersWorker.load(std::memory_order_acquire);
}

const EnumStringMap<MediaType>* GetMediaTypeNames()
{
    return s_mediaTypeNames.load(std::memory_order_acquire);
}

const EnumStringMap<CodecType>* GetCodecTypeNames()
{
    return s_codecTypeNames.load(std::memory_order_acquire);
}

const StandardColorMatrices* GetStandardColorMatrices()
{
    return s_colorMatrices.load(std::memory_order_acquire);
}
} // namespace impl
} // namespace media

// Buffer handles: every allocation function with good and bad arguments,
// shared ownership, the live-buffer usage counter returning to its baseline
// (also with handles copied and dropped on several threads), and the
// library tables held by every handle.

#include "buffers/AudioBufferHandle.h"

#include "buffers/BufferPools.h"
#include "formats/AudioFormat.h"
#include "formats/StaticTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace
{
using media::AudioBuffer;
using media::AudioBufferHandle;
using media::AudioFormat;
using media::CodecType;

// Channels come before the frequency here, the reverse of the AudioFormat constructor, so that
// most callers can leave the rate at its 48000 default: HandleFormat(PCM16Fixed, 2) builds
// AudioFormat(PCM16Fixed, 48000, 2).
std::shared_ptr<AudioFormat> HandleFormat(CodecType type, uint32_t channels, uint32_t freq = 48000)
{
    return std::make_shared<AudioFormat>(type, freq, channels);
}

TEST(AudioBufferHandle, AllocationFunctions)
{
    // Backs every external case. The largest wrap that is accepted covers 480 stereo float frames,
    // 480 * 8 = 3840 bytes, so 4096 bytes are enough. The 0x11 fill is what the loop at the end
    // compares against.
    static std::vector<uint8_t> device(4096, 0x11);
    uint8_t* const memory = device.data();
    // The same address as memory, seen as floats, so the float cases can name memory as the
    // address they expect.
    float* const floats = reinterpret_cast<float*>(device.data());
    const auto stereo16 = HandleFormat(CodecType::PCM16Fixed, 2);
    const auto float32 = HandleFormat(CodecType::PCM32Float, 2);
    const auto mp3 = HandleFormat(CodecType::MP3, 2);
    const auto opus = HandleFormat(CodecType::OPUS, 1);
    const auto noChannels = HandleFormat(CodecType::PCM16Fixed, 0);

    // One row of the table. A refused case gives only the first three members, since the loop
    // stops at hasBuffer for it; the zero defaults also serve accepted cases that hold no bytes.
    struct Case
    {
        std::string name;
        // Kept as a function so that the allocation runs inside the loop, after the baseline has
        // been read. Handles stored in the table itself would already be in the baseline and would
        // never be released between cases.
        std::function<AudioBufferHandle()> make;
        bool hasBuffer;
        uint64_t bytes = 0;
        uint64_t samples = 0;
        const uint8_t* data = nullptr; // external memory expected at this address
    };
    // Sizes follow from the bytes in a frame: stereo 16-bit has 2 * 2 = 4, stereo float 2 * 4 = 8.
    // So 480 frames of stereo16 give 1920 bytes, 4000 bytes give 1000 samples, and 6 or 402 bytes
    // are refused because they are not multiples of 4. Coded formats report 0 samples whatever
    // their byte size.
    const std::vector<Case> cases = {
        {"PCM with room for samples", [&] { return AudioBufferHandle::Allocate(stereo16, 480); }, true, 1920, 480},
        {"PCM with no samples", [&] { return AudioBufferHandle::Allocate(stereo16, 0); }, true, 0, 0},
        {"negative sample count", [&] { return AudioBufferHandle::Allocate(stereo16, -1); }, false},
        {"sample count beyond memory", [&] { return AudioBufferHandle::Allocate(stereo16, INT64_MAX / 2); }, false},
        {"coded MP3 cannot be sized in samples", [&] { return AudioBufferHandle::Allocate(mp3, 10); }, false},
        {"coded Opus cannot be sized in samples", [&] { return AudioBufferHandle::Allocate(opus, 10); }, false},
        {"null format", [&] { return AudioBufferHandle::Allocate(nullptr, 10); }, false},
        {"format without channels", [&] { return AudioBufferHandle::Allocate(noChannels, 10); }, false},
        {"copied format", [&] { return AudioBufferHandle::AllocateWithFormatCopy(*float32, 10); }, true, 80, 10},
        {"empty PCM", [&] { return AudioBufferHandle::AllocateEmpty(stereo16); }, true, 0, 0},
        {"empty coded", [&] { return AudioBufferHandle::AllocateEmpty(opus); }, true, 0, 0},
        {"empty with a bad format", [&] { return AudioBufferHandle::AllocateEmpty(noChannels); }, false},
        {"empty with a copied format", [&] { return AudioBufferHandle::AllocateEmptyWithFormatCopy(*mp3); }, true},
        {"coded bytes", [&] { return AudioBufferHandle::AllocateBytes(mp3, 417); }, true, 417, 0},
        {"whole PCM frames", [&] { return AudioBufferHandle::AllocateBytes(stereo16, 8); }, true, 8, 2},
        {"partial PCM frame", [&] { return AudioBufferHandle::AllocateBytes(stereo16, 6); }, false},
        {"bytes beyond memory", [&] { return AudioBufferHandle::AllocateBytes(mp3, UINT64_MAX); }, false},
        {"bytes with a copied format", [&] { return AudioBufferHandle::AllocateBytesWithFormatCopy(*stereo16, 4000); },
         true, 4000, 1000},
        {"external coded", [&] { return AudioBufferHandle::WrapExternal(mp3, memory, 1000, 417); }, true, 417, 0,
         memory},
        {"external with size 0 uses the capacity",
         [&] { return AudioBufferHandle::WrapExternal(stereo16, memory, 400, 0); }, true, 400, 100, memory},
        {"external of no bytes", [&] { return AudioBufferHandle::WrapExternal(mp3, memory, 0, 0); }, false},
        {"external size above capacity", [&] { return AudioBufferHandle::WrapExternal(mp3, memory, 10, 20); }, false},
        {"external null memory", [&] { return AudioBufferHandle::WrapExternal(mp3, nullptr, 10, 10); }, false},
        {"external PCM capacity not whole frames",
         [&] { return AudioBufferHandle::WrapExternal(stereo16, memory, 402, 400); }, false},
        {"external with a bad format", [&] { return AudioBufferHandle::WrapExternal(noChannels, memory, 8, 8); },
         false},
        {"external with a copied format",
         [&] { return AudioBufferHandle::WrapExternalWithFormatCopy(*stereo16, memory, 400, 40); }, true, 40, 10,
         memory},
        {"external PCM in samples",
         [&] { return AudioBufferHandle::WrapExternalPcm(float32, memory, 32, true, 480, 0); }, true, 3840, 480,
         memory},
        {"external PCM partly used",
         [&] { return AudioBufferHandle::WrapExternalPcm(stereo16, memory, 16, false, 480, 120); }, true, 480, 120,
         memory},
        {"external PCM of the wrong width",
         [&] { return AudioBufferHandle::WrapExternalPcm(float32, memory, 16, true, 480, 0); }, false},
        {"external PCM of the wrong kind",
         [&] { return AudioBufferHandle::WrapExternalPcm(float32, memory, 32, false, 480, 0); }, false},
        {"external PCM of a coded format",
         [&] { return AudioBufferHandle::WrapExternalPcm(mp3, memory, 16, false, 480, 0); }, false},
        {"external PCM used beyond capacity",
         [&] { return AudioBufferHandle::WrapExternalPcm(stereo16, memory, 16, false, 10, 11); }, false},
        {"external PCM negative capacity",
         [&] { return AudioBufferHandle::WrapExternalPcm(stereo16, memory, 16, false, -10, 0); }, false},
        {"external PCM capacity beyond 64 bits",
         [&] { return AudioBufferHandle::WrapExternalPcm(stereo16, memory, 16, false, INT64_MAX, 1); }, false},
        {"external 32-bit floats", [&] { return AudioBufferHandle::WrapExternalFloat32(float32, floats, 480, 240); },
         true, 1920, 240, memory},
        {"external 32-bit floats in a 16-bit format",
         [&] { return AudioBufferHandle::WrapExternalFloat32(stereo16, floats, 480, 240); }, false},
    };

    // The counter spans the whole process, so the checks are made relative to its value now
    // instead of to zero.
    const int32_t baseline = AudioBuffer::GetLiveCount();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            // Scoped to the inner block so that the handle is gone before the counter is compared
            // with the baseline again.
            const AudioBufferHandle handle = c.make();
            // Has to be an ASSERT: the lines below dereference the handle when the case expects a
            // buffer, so going on with an empty one would crash the test run.
            ASSERT_EQ(static_cast<bool>(handle), c.hasBuffer);
            // For a refused case this shows that the attempt left no buffer behind. It matters
            // here because the continue below skips the check after the block.
            EXPECT_EQ(AudioBuffer::GetLiveCount(), baseline + (c.hasBuffer ? 1 : 0));
            if (!c.hasBuffer)
                continue;
            EXPECT_TRUE(handle->IsValid());
            EXPECT_EQ(handle->GetSizeBytes(), c.bytes);
            EXPECT_EQ(handle->GetNumSamples(), c.samples);
            // Position 0 on the time line of the format's own rate, which is not the same as the
            // default position of a buffer without a format.
            EXPECT_EQ(handle->GetSamplePosition(), media::SamplePosition(0, handle->GetSampleFreq()));
            // External memory must be used in place, at exactly the address passed in. Memory the
            // library allocates itself is checked for 32-byte alignment instead, and an empty
            // buffer may have no data at all.
            if (c.data != nullptr)
            {
                EXPECT_EQ(handle->GetData(), c.data);
                EXPECT_TRUE(handle->GetMemory()->IsExternal());
            }
            else if (handle->GetData() != nullptr)
            {
                EXPECT_EQ(reinterpret_cast<uintptr_t>(handle->GetData()) % 32, 0u);
            }
        }
        EXPECT_EQ(AudioBuffer::GetLiveCount(), baseline);
    }
    // The caller's memory was neither freed nor written.
    for (const uint8_t byte : device)
        ASSERT_EQ(byte, 0x11);
}

TEST(AudioBufferHandle, FormatIsSharedOrCopied)
{
    const auto format = HandleFormat(CodecType::PCM16Fixed, 2);
    const AudioBufferHandle shared = AudioBufferHandle::Allocate(format, 10);
    ASSERT_TRUE(shared);
    // Comparing shared pointers compares addresses, so this proves that the buffer holds the
    // caller's own format object and not an equal one.
    EXPECT_EQ(shared->GetFormat(), format);

    const AudioBufferHandle copied = AudioBufferHandle::AllocateWithFormatCopy(*format, 10);
    ASSERT_TRUE(copied);
    // A different object with equal contents: the pointers differ while the values behind them
    // match.
    EXPECT_NE(copied->GetFormat(), format);
    EXPECT_EQ(*copied->GetFormat(), *format);
    // Changes the caller's object after the copy was made. The copy must stay at 48000, which it
    // could not do if it still referred to this object.
    format->SetSampleFreq(8000);
    EXPECT_EQ(copied->GetSampleFreq(), 48000u);
}

TEST(AudioBufferHandle, SharingAndTheUsageCounter)
{
    const int32_t baseline = AudioBuffer::GetLiveCount();
    {
        // The format is a temporary, so after this statement the buffer's own share is what keeps
        // it alive.
        AudioBufferHandle first = AudioBufferHandle::Allocate(HandleFormat(CodecType::PCM16Fixed, 1), 64);
        ASSERT_TRUE(first);
        EXPECT_EQ(AudioBuffer::GetLiveCount(), baseline + 1);
        AudioBufferHandle copy = first;
        EXPECT_EQ(copy.Get(), first.Get());
        EXPECT_EQ(first.UseCount(), 2);
        EXPECT_EQ(AudioBuffer::GetLiveCount(), baseline + 1); // copies share one buffer

        // Moving hands over the share instead of adding one, so the use count stays at 2: first
        // and moved.
        AudioBufferHandle moved = std::move(copy);
        EXPECT_FALSE(copy); // NOLINT(bugprone-use-after-move): moving transfers the buffer
        EXPECT_EQ(moved.Get(), first.Get());
        EXPECT_EQ(first.UseCount(), 2);

        // One of two holders lets go; the buffer must live on through moved.
        first.Reset();
        EXPECT_EQ(AudioBuffer::GetLiveCount(), baseline + 1);
        // Assigning an empty handle drops the last share, and the buffer is destroyed at this
        // point, not at the end of the scope.
        moved = AudioBufferHandle();
        EXPECT_EQ(AudioBuffer::GetLiveCount(), baseline);

        // An empty handle, copied and destroyed, changes no counter.
        AudioBufferHandle empty;
        {
            AudioBufferHandle emptyCopy = empty;
            EXPECT_FALSE(emptyCopy);
            EXPECT_EQ(emptyCopy.UseCount(), 0);
        }
        EXPECT_EQ(AudioBuffer::GetLiveCount(), baseline);
    }
    EXPECT_EQ(AudioBuffer::GetLiveCount(), baseline);
}

TEST(AudioBufferHandle, HandlesCopiedAndDroppedOnManyThreads)
{
    const int32_t baseline = AudioBuffer::GetLiveCount();
    {
        const AudioBufferHandle shared = AudioBufferHandle::Allocate(HandleFormat(CodecType::PCM32Float, 2), 256);
        ASSERT_TRUE(shared);
        std::vector<std::thread> threads;
        // Each thread gets t by value because the loop variable keeps changing, and shared by
        // reference so that every copy of the handle is made on the thread itself, where the
        // counts are contended.
        for (int t = 0; t < 4; ++t)
            threads.emplace_back(
                [&shared, t]
                {
                    // Local to the thread, so whatever is still held at the end is released before
                    // join returns. The exact counts checked after the joins rely on that.
                    std::vector<AudioBufferHandle> held;
                    for (int i = 0; i < 500; ++i)
                    {
                        held.push_back(shared);
                        // Sizes are multiples of 8, the bytes in a stereo float frame, because a
                        // partial frame would be refused. They run from 0 (t = 0, i % 16 = 0) to 8
                        // * (15 + 3) = 144. Each buffer also takes a share of the one format, so
                        // its count is contended too.
                        held.push_back(AudioBufferHandle::AllocateBytes(shared->GetFormat(), 8 * (i % 16 + t)));
                        // Mixes releases in with the copies. Two handles are added per pass, so
                        // the ninth pass reaches 18 and drops the oldest 8, leaving 10; from then
                        // on this happens every fourth pass.
                        if (held.size() > 16)
                            held.erase(held.begin(), held.begin() + 8);
                    }
                });
        // The counts below are exact only once every thread has finished, so all joins come first.
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(shared.UseCount(), 1);
        EXPECT_EQ(AudioBuffer::GetLiveCount(), baseline + 1);
    }
    EXPECT_EQ(AudioBuffer::GetLiveCount(), baseline);
}

TEST(AudioBufferHandle, HoldsTheLibraryTables)
{
    // Must stay in scope for the next two checks, which ask for the tables while no buffer has
    // been made by this test.
    AudioBufferHandle handle; // empty, but still a holder
    EXPECT_TRUE(media::AreStaticTablesBuilt());
    EXPECT_EQ(media::CodecTypeToString(CodecType::OPUS), L"OPUS");
    const AudioBufferHandle full = AudioBufferHandle::AllocateEmpty(HandleFormat(CodecType::OPUS, 1));
    ASSERT_TRUE(full);
    // Only the first four characters are compared, so the rest of the description can change
    // without touching this test.
    EXPECT_EQ(full->GetFormat()->ToString().substr(0, 4), L"OPUS");
}

TEST(AudioBufferHandle, PoolCreatesNewBuffersEveryTime)
{
    // Declared before the handles, so it is destroyed after them.
    media::ObjectPool<AudioBuffer> pool;
    const int32_t baseline = AudioBuffer::GetLiveCount();
    // The handle takes over what the pool returns; no allocation function of the handle is
    // involved, so nothing has set a format or memory yet.
    const AudioBufferHandle a(pool.Allocate(100));
    const AudioBufferHandle b(pool.Allocate(100));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(AudioBuffer::GetLiveCount(), baseline + 2);
    // A fresh buffer is empty.
    EXPECT_EQ(a->GetFormat(), nullptr);
    EXPECT_EQ(a->GetMemory(), nullptr);
    // The default position, with no rate taken from a format, unlike the buffers made by the
    // allocation functions.
    EXPECT_EQ(a->GetSamplePosition(), media::SamplePosition());
}
} // namespace

TEST(AudioBufferHandleTest, AllocateReusingTakesTheSpareOnlyWhenNoOneHoldsIt)
{
    auto format = std::make_shared<AudioFormat>(CodecType::PCM16Fixed, 48000, 2);
    // Starts empty, so the first call has nothing to reuse: it makes a buffer and leaves a share
    // of it here.
    AudioBufferHandle spare;
    AudioBufferHandle a = AudioBufferHandle::AllocateReusing(spare, format, 100);
    ASSERT_TRUE(a);
    EXPECT_EQ(spare.Get(), a.Get());
    // A mark that would be lost if the next call recycled this buffer while a still holds it.
    a->SetPosition(media::SampleCounter(77));

    // Held by its receiver: a new buffer, which becomes the spare.
    AudioBufferHandle b = AudioBufferHandle::AllocateReusing(spare, format, 50);
    ASSERT_TRUE(b);
    EXPECT_NE(b.Get(), a.Get());
    EXPECT_EQ(a->GetNumSamples(), 100u);
    EXPECT_EQ(a->GetPosition().Get(), 77);

    // Its memory kept apart from the buffer: not reused either.
    AudioBuffer* const bBuffer = b.Get();
    // A second holder of the memory alone. After b lets go, the spare is the buffer's only holder,
    // yet writing into that memory would still change what this pointer sees.
    std::shared_ptr<media::AlignedMemoryBuffer> memory = b->GetMemory();
    b.Reset();
    AudioBufferHandle c = AudioBufferHandle::AllocateReusing(spare, format, 50);
    ASSERT_TRUE(c);
    EXPECT_NE(c.Get(), bBuffer);
    memory.reset();

    // Let go entirely: reused with its capacity, reading as a new buffer of
    // the requested format and length.
    AudioBuffer* const cBuffer = c.Get();
    // Room for at least 50 frames * 4 = 200 bytes. The next request needs 20 * 4 = 80, so the
    // buffer can be kept without new memory even though the layout changes to planar.
    const uint64_t capacity = c->GetCapacityBytes();
    c->SetPosition(media::SampleCounter(5));
    c.Reset();
    auto planar = std::make_shared<AudioFormat>(CodecType::PCM16FixedP, 48000, 2);
    AudioBufferHandle d = AudioBufferHandle::AllocateReusing(spare, planar, 20);
    ASSERT_TRUE(d);
    EXPECT_EQ(d.Get(), cBuffer);
    EXPECT_EQ(d->GetCapacityBytes(), capacity);
    EXPECT_EQ(d->GetCodecType(), CodecType::PCM16FixedP);
    EXPECT_EQ(d->GetNumSamples(), 20u);
    EXPECT_EQ(d->GetPosition().Get(), 0);

    // Reused with the format it already has: it takes no further share of
    // the format and still reads as new, at position 0 on the format's
    // time line, also after its position was moved to another time line.
    const long formatShares = planar.use_count();
    const media::AudioBuffer* const dBuffer = d.Get();
    // The first pass leaves the position on the format's time line at 11; the second also takes it
    // off that time line. Both must come back as 0 at 48000.
    for (const bool otherTimeLine : {false, true})
    {
        SCOPED_TRACE(otherTimeLine);
        d->SetPosition(media::SampleCounter(11));
        if (otherTimeLine)
        {
            ASSERT_FALSE(d->SetFormat(nullptr)); // clears the position, keeps the format
        }
        // Needed before the call: the right side of the assignment runs while d still has its old
        // value, so without this the buffer would have two holders and a new one would be made.
        d.Reset();
        d = AudioBufferHandle::AllocateReusing(spare, planar, 30);
        ASSERT_TRUE(d);
        EXPECT_EQ(d.Get(), dBuffer);
        EXPECT_EQ(d->GetFormat(), planar);
        // Neither a share left over from the old use nor an extra one from the new request may
        // remain.
        EXPECT_EQ(planar.use_count(), formatShares);
        EXPECT_EQ(d->GetNumSamples(), 30u);
        EXPECT_EQ(d->GetSamplePosition().count.Get(), 0);
        EXPECT_EQ(d->GetSamplePosition().sampleFreq, 48000u);
    }

    // Refusals answer as Allocate does, with an empty handle.
    d.Reset();
    // The spare is free at this point, so the refusal comes from the arguments and not from the
    // lack of a buffer to reuse.
    EXPECT_FALSE(AudioBufferHandle::AllocateReusing(spare, nullptr, 10));
    EXPECT_FALSE(AudioBufferHandle::AllocateReusing(spare, format, -1));
}

// A spare of the format asked for is sized once when it fits and emptied
// first otherwise (planar layouts, growth): either way it reads as a new
// buffer of the requested length at position 0, in the memory it had while
// that is large enough.
TEST(AudioBufferHandleTest, ReusedSpareOfTheSameFormatReadsAsNewAtEveryLength)
{
    // Lengths are in samples per channel: first sizes the buffer to be let go of, second is the
    // request that reuses it.
    struct Case
    {
        const char* label;
        CodecType type;
        int64_t first;
        int64_t second;
    };
    // Each layout is run shorter, equal and longer. Going from 40 to 4000 frames of stereo 16-bit
    // raises the need from 160 to 16000 bytes, which forces larger memory; the zero lengths cover
    // a buffer that ends or begins with no samples.
    const Case cases[] = {
        {"interleaved, shorter", CodecType::PCM16Fixed, 100, 40},
        {"interleaved, same", CodecType::PCM16Fixed, 100, 100},
        {"interleaved, longer", CodecType::PCM16Fixed, 40, 4000},
        {"interleaved, to nothing", CodecType::PCM32Float, 40, 0},
        {"interleaved, nothing again", CodecType::PCM32Float, 0, 0},
        {"planar, shorter", CodecType::PCM16FixedP, 100, 40},
        {"planar, same", CodecType::PCM16FixedP, 100, 100},
        {"planar, longer", CodecType::PCM32FloatP, 40, 4000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const auto format = std::make_shared<AudioFormat>(c.type, 48000, 2);
        AudioBufferHandle spare;
        AudioBufferHandle block = AudioBufferHandle::AllocateReusing(spare, format, c.first);
        ASSERT_TRUE(block);
        AudioBuffer* const buffer = block.Get();
        const uint64_t capacity = block->GetCapacityBytes();
        const uint8_t* const data = block->GetData();
        // Leaves a position other than 0 behind, so the check after reuse cannot pass by accident.
        block->SetPosition(media::SampleCounter(9));
        block.Reset();

        block = AudioBufferHandle::AllocateReusing(spare, format, c.second);
        ASSERT_TRUE(block);
        // The buffer object is the same in every case, also when it has to take larger memory.
        EXPECT_EQ(block.Get(), buffer);
        EXPECT_EQ(block->GetNumSamples(), static_cast<uint64_t>(c.second));
        EXPECT_EQ(block->GetSizeBytes(), static_cast<uint64_t>(c.second) * format->GetBytesPerFrame());
        EXPECT_EQ(block->GetPosition().Get(), 0);
        const uint64_t needed = static_cast<uint64_t>(c.second) * format->GetBytesPerFrame();
        // Decided by the real capacity and not by the case's label, because an allocation may hold
        // more than was asked for.
        if (needed <= capacity)
        {
            EXPECT_EQ(block->GetCapacityBytes(), capacity);
            // With nothing needed the data address is left unchecked; in the case that goes from 0
            // to 0 there may never have been any.
            if (needed != 0)
            {
                EXPECT_EQ(block->GetData(), data);
            }
        }
        else
        {
            EXPECT_GE(block->GetCapacityBytes(), needed);
        }
    }
}

// Two spares: a receiver that keeps the newest block while the next is made
// leaves the one before free, so blocks alternate between two buffers.
TEST(AudioBufferHandleTest, AllocateReusingOverSparesTakesTheOldestLetGo)
{
    auto format = std::make_shared<AudioFormat>(CodecType::PCM32Float, 48000, 2);
    AudioBufferHandle spares[2];
    AudioBufferHandle held = AudioBufferHandle::AllocateReusing(spares, format, 100);
    ASSERT_TRUE(held);
    AudioBuffer* const first = held.Get();
    // Made while the first is still held: a second buffer.
    held = AudioBufferHandle::AllocateReusing(spares, format, 100);
    ASSERT_TRUE(held);
    AudioBuffer* const second = held.Get();
    EXPECT_NE(second, first);
    // The array is kept oldest first, so the result of each call is found in the last slot.
    EXPECT_EQ(spares[1].Get(), second); // the newest last

    // The receiver keeps the newest; the one before is free and reused.
    for (int i = 0; i < 6; ++i)
    {
        AudioBufferHandle next = AudioBufferHandle::AllocateReusing(spares, format, 50 + i);
        ASSERT_TRUE(next);
        EXPECT_NE(next.Get(), held.Get());
        // At i = 0 the receiver holds second, so first is free and is taken, which turns the
        // spares into {second, first}. At i = 1 second is the free one, and so on by turns.
        EXPECT_EQ(next.Get(), i % 2 == 0 ? first : second) << i;
        EXPECT_EQ(next->GetNumSamples(), static_cast<uint64_t>(50 + i));
        // Moves the new block in and drops the previous one, which makes that one the free spare
        // for the next pass.
        held = std::move(next);
    }

    // All held: a new buffer replaces the oldest spare; the held ones keep
    // their contents.
    AudioBufferHandle other = spares[0];
    // After the last pass, i = 5, held is second and the spares are {first, second}. The mark
    // shows later that this buffer was not recycled.
    held->SetPosition(media::SampleCounter(9));
    AudioBufferHandle fresh = AudioBufferHandle::AllocateReusing(spares, format, 10);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.Get(), held.Get());
    EXPECT_NE(fresh.Get(), other.Get());
    // The spares go from {first, second} to {second, fresh}: the oldest is dropped, the rest move
    // down and the new buffer goes last. first itself lives on through other.
    EXPECT_EQ(spares[1].Get(), fresh.Get());
    EXPECT_EQ(spares[0].Get(), held.Get());
    EXPECT_EQ(held->GetPosition().Get(), 9);

    // No spares at all: a plain allocation.
    EXPECT_TRUE(AudioBufferHandle::AllocateReusing(std::span<AudioBufferHandle>(), format, 10));
}

TEST(AudioBufferHandleTest, AllocateReusingMovesTheChosenSpareLastAndKeepsTheOthersInOrder)
{
    auto format = std::make_shared<AudioFormat>(CodecType::PCM16Fixed, 8000, 1);
    AudioBufferHandle spares[4];
    std::vector<AudioBufferHandle> held;
    for (int i = 0; i < 4; ++i)
        held.push_back(AudioBufferHandle::AllocateReusing(spares, format, 10));
    // Raw addresses, so that recording the order adds no holders and the use counts below stay
    // meaningful.
    const std::vector<AudioBuffer*> made = {held[0].Get(), held[1].Get(), held[2].Get(), held[3].Get()};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(spares[i].Get(), made[static_cast<size_t>(i)]) << i;
    // The second oldest let go of: it is taken and becomes the newest.
    held[1].Reset();
    const AudioBufferHandle reused = AudioBufferHandle::AllocateReusing(spares, format, 7);
    EXPECT_EQ(reused.Get(), made[1]);
    const std::vector<AudioBuffer*> order = {spares[0].Get(), spares[1].Get(), spares[2].Get(), spares[3].Get()};
    // Taking the spare at index 1 moves those after it down by one and puts it last: {0, 1, 2, 3}
    // becomes {0, 2, 3, 1}.
    EXPECT_EQ(order, (std::vector<AudioBuffer*>{made[0], made[2], made[3], made[1]}));
    // Each buffer is held by its spare and its receiver only.
    EXPECT_EQ(reused.UseCount(), 2);
    // A buffer that was only passed over keeps its two holders; reordering the spares must not
    // leave extra shares.
    EXPECT_EQ(held[0].UseCount(), 2);
}

// The form that leaves the result in the newest spare takes the same buffers
// as the one that returns a handle, and makes no other holder of them.
TEST(AudioBufferHandleTest, ReuseSparesLeavesTheResultInTheNewestSpareOnly)
{
    auto format = std::make_shared<AudioFormat>(CodecType::PCM32Float, 48000, 2);
    AudioBufferHandle spares[2];
    ASSERT_TRUE(AudioBufferHandle::ReuseSpares(spares, format, 100));
    ASSERT_TRUE(spares[1]);
    // The spare is the only holder, where the form that returns a handle would give 2.
    EXPECT_EQ(spares[1].UseCount(), 1);
    EXPECT_EQ(spares[1]->GetNumSamples(), 100u);
    AudioBufferHandle held = spares[1];
    AudioBuffer* const first = held.Get();
    // Held by its receiver: the next result is another buffer, then the two
    // alternate while the receiver keeps the newest.
    ASSERT_TRUE(AudioBufferHandle::ReuseSpares(spares, format, 60));
    AudioBuffer* const second = spares[1].Get();
    EXPECT_NE(second, first);
    // Lets go of first as it takes second, so the loop starts with one free spare.
    held = spares[1];
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_TRUE(AudioBufferHandle::ReuseSpares(spares, format, 10 + i));
        EXPECT_EQ(spares[1].Get(), i % 2 == 0 ? first : second) << i;
        // Read before held takes its copy, so any share kept by the call itself would show up here
        // as 2.
        EXPECT_EQ(spares[1].UseCount(), 1) << i;
        EXPECT_EQ(spares[1]->GetNumSamples(), static_cast<uint64_t>(10 + i));
        held = spares[1];
    }

    // A request that must be turned down. The span views the array and does not copy it, so a
    // change made by the call would be visible in one.
    struct Refusal
    {
        const char* label;
        std::span<AudioBufferHandle> spares;
        std::shared_ptr<AudioFormat> format;
        int64_t samples;
    };
    // Starts empty and is shared by the refusals below; each must leave it empty, so a refused
    // call may not put a buffer in the spare.
    AudioBufferHandle one[1];
    const Refusal refusals[] = {
        {"no spares", {}, format, 10},
        {"no format", one, nullptr, 10},
        {"coded format", one, HandleFormat(CodecType::OPUS, 2), 10},
        {"negative size", one, format, -1},
    };
    for (const Refusal& r : refusals)
    {
        SCOPED_TRACE(r.label);
        EXPECT_FALSE(AudioBufferHandle::ReuseSpares(r.spares, r.format, r.samples));
        EXPECT_FALSE(one[0]);
    }
}

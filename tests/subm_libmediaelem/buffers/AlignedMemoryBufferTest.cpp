// The aligned byte block: 32-byte alignment, capacities rounded to 32,
// zeroed guard areas that no operation writes into, growth and exact
// reservation keeping the contents, external memory that is never
// reallocated, and allocation failures logged once per run.

#include "buffers/AlignedMemoryBuffer.h"

#include "EnvTestDebugLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace
{
using media::AlignedMemoryBuffer;

// The tests drive a block through reserving, writing, resizing, dropping from the front and
// attaching foreign memory, and check its capacity, size and contents after the steps. Contents
// come from AlignedPattern, whose bytes depend on their position, so a shifted or partial copy
// shows up. ExpectGuardsZero follows steps that write or reallocate, and applies only to memory
// the block allocated itself. The two logging tests put a recording log in place of the process
// log for their own scope.
constexpr uint64_t kAlignedGuard = AlignedMemoryBuffer::kGuardBytes;

// The guard areas belong to the block's own allocation, so reading them is
// reading our own memory.
void ExpectGuardsZero(const AlignedMemoryBuffer& block)
{
    // A freed block has no data and attached memory has no guards of the block's making, so both
    // must be ruled out before reading around the data. A failed ASSERT leaves this helper only,
    // not the test that called it.
    ASSERT_NE(block.GetData(), nullptr);
    ASSERT_FALSE(block.IsExternal());
    const uint8_t* before = block.GetData() - kAlignedGuard;
    // The rear guard starts at the capacity and not at the size: bytes between the two are usable
    // and may hold anything.
    const uint8_t* after = block.GetData() + block.GetCapacity();
    for (uint64_t i = 0; i < kAlignedGuard; ++i)
    {
        EXPECT_EQ(before[i], 0) << "guard byte " << i << " before the data";
        EXPECT_EQ(after[i], 0) << "guard byte " << i << " after the data";
    }
}

std::vector<uint8_t> AlignedPattern(size_t length, uint8_t seed)
{
    std::vector<uint8_t> bytes(length);
    // 7 * i alone repeats every 256 bytes, so the i >> 8 term shifts each further run of 256: with
    // seed 3, byte 0 is 3 and byte 256 is 4. A copy that is off by 256 would otherwise go
    // unnoticed.
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
    return bytes;
}

TEST(AlignedMemoryBuffer, CapacityIsRoundedAndAlignedWithZeroGuards)
{
    // Pairs of request and resulting capacity, the next multiple of 32: 33 gives 64, 4097 gives
    // 129 * 32 = 4128, and exact multiples stay as they are.
    const std::vector<std::pair<uint64_t, uint64_t>> cases = {{1, 32},      {31, 32},     {32, 32},    {33, 64},
                                                              {1000, 1024}, {4096, 4096}, {4097, 4128}};
    for (const auto& [request, capacity] : cases)
    {
        SCOPED_TRACE(request);
        AlignedMemoryBuffer block;
        ASSERT_TRUE(block.Reserve(request, false));
        EXPECT_EQ(block.GetCapacity(), capacity);
        // Reserving makes room without adding contents, so the size stays 0.
        EXPECT_EQ(block.GetSize(), 0u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block.GetData()) % 32, 0u);
        // Fill every usable byte: the guards must stay as they were.
        std::memset(block.GetData(), 0xFF, capacity);
        ExpectGuardsZero(block);
    }
}

TEST(AlignedMemoryBuffer, ReserveGrowsKeepingContentsAndShrinksOnlyWhenExact)
{
    AlignedMemoryBuffer block;
    const std::vector<uint8_t> data = AlignedPattern(4096, 3);
    ASSERT_TRUE(block.PutDataToBuffer(0, data.data(), data.size()));
    // 4096 is already a multiple of 32, so the block is exactly full and the next larger request
    // has to move it.
    ASSERT_EQ(block.GetCapacity(), 4096u);

    // Not exact and large enough: nothing moves.
    const uint8_t* before = block.GetData();
    ASSERT_TRUE(block.Reserve(100, false));
    EXPECT_EQ(block.GetData(), before);
    EXPECT_EQ(block.GetCapacity(), 4096u);
    EXPECT_EQ(block.GetSize(), 4096u);

    // Growing keeps every byte.
    ASSERT_TRUE(block.Reserve(10000, false));
    // 10000 rounds up to 313 * 32 = 10016, while the size stays at the 4096 bytes written.
    EXPECT_EQ(block.GetCapacity(), 10016u);
    ASSERT_EQ(block.GetSize(), 4096u);
    EXPECT_EQ(std::memcmp(block.GetData(), data.data(), 4096), 0);
    ExpectGuardsZero(block);

    // Exact shrinking reallocates and keeps what fits.
    ASSERT_TRUE(block.Reserve(1000, true));
    EXPECT_EQ(block.GetCapacity(), 1024u);
    // What fits is measured by the rounded capacity: asking for exactly 1000 keeps 1024 of the
    // 4096 bytes.
    ASSERT_EQ(block.GetSize(), 1024u);
    EXPECT_EQ(std::memcmp(block.GetData(), data.data(), 1024), 0);
    ExpectGuardsZero(block);

    // A smaller size never reallocates.
    before = block.GetData();
    ASSERT_TRUE(block.SetSize(10));
    EXPECT_EQ(block.GetData(), before);
    EXPECT_EQ(block.GetCapacity(), 1024u);

    // Exact 0 frees the block.
    ASSERT_TRUE(block.Reserve(0, true));
    EXPECT_EQ(block.GetData(), nullptr);
    EXPECT_EQ(block.GetCapacity(), 0u);
    EXPECT_EQ(block.GetSize(), 0u);
}

TEST(AlignedMemoryBuffer, PutDataToBuffer)
{
    struct Case
    {
        std::string name;
        uint64_t offset;
        uint64_t length;
        bool nullSource;
        bool ok;
        uint64_t size; // afterwards; the block starts with 100 pattern bytes
    };
    // A write ends the contents at offset plus length, even in the middle of old data: 40 + 10
    // leaves 50 of 100 bytes. The two failing rows are also cut at the offset, to 20 and 10. In
    // the last row the sum wraps round to 4, so a plain comparison with the capacity would let it
    // through.
    const std::vector<Case> cases = {
        {"append at the end", 100, 50, false, true, 150},
        {"overwrite from the middle truncates", 40, 10, false, true, 50},
        {"offset beyond the capacity grows", 300, 20, false, true, 320},
        {"nothing to copy truncates", 60, 0, true, true, 60},
        {"missing source", 20, 5, true, false, 20},
        {"offset plus length overflows", 10, UINT64_MAX - 5, false, false, 10},
    };
    const std::vector<uint8_t> initial = AlignedPattern(100, 1);
    const std::vector<uint8_t> extra = AlignedPattern(64, 99);
    // The failing rows would log, and their messages are of no interest here.
    envtest::ScopedProcessDebugLog noLog(nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AlignedMemoryBuffer block;
        ASSERT_TRUE(block.PutDataToBuffer(0, initial.data(), initial.size()));
        EXPECT_EQ(block.PutDataToBuffer(c.offset, c.nullSource ? nullptr : extra.data(), c.length), c.ok);
        ASSERT_EQ(block.GetSize(), c.size);
        // Old bytes survive up to the offset, but there were only 100 of them: for offset 300 this
        // compares 100 bytes, not 300.
        const uint64_t kept = std::min<uint64_t>(c.offset, initial.size());
        EXPECT_EQ(std::memcmp(block.GetData(), initial.data(), kept), 0);
        if (c.ok && c.length != 0)
        {
            EXPECT_EQ(std::memcmp(block.GetData() + c.offset, extra.data(), c.length), 0);
        }
        ExpectGuardsZero(block);
    }
}

TEST(AlignedMemoryBuffer, MissingSourceIsLogged)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    AlignedMemoryBuffer block;
    EXPECT_FALSE(block.PutDataToBuffer(0, nullptr, 4));
    const auto records = log->Records();
    // One refused call gives one line; the null pointer is found with a length of 4, whereas a
    // length of 0 needs no source.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, L"AlignedMemoryBuffer::PutDataToBuffer(): !pt_data");
}

TEST(AlignedMemoryBuffer, DropFront)
{
    struct Case
    {
        uint64_t drop;
        bool ok;
        uint64_t size;
    };
    // Dropping exactly the size succeeds and leaves 0. Dropping more fails but empties the block
    // as well, so a false result does not mean that the contents are still there.
    const std::vector<Case> cases = {{0, true, 100}, {1, true, 99},   {37, true, 63},        {99, true, 1},
                                     {100, true, 0}, {101, false, 0}, {UINT64_MAX, false, 0}};
    const std::vector<uint8_t> data = AlignedPattern(100, 5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.drop);
        AlignedMemoryBuffer block;
        ASSERT_TRUE(block.PutDataToBuffer(0, data.data(), data.size()));
        EXPECT_EQ(block.DropFront(c.drop), c.ok);
        ASSERT_EQ(block.GetSize(), c.size);
        if (c.size != 0)
        {
            // The remaining bytes are found at the start of the data again: after dropping 37,
            // byte 0 is the old byte 37.
            EXPECT_EQ(std::memcmp(block.GetData(), data.data() + c.drop, c.size), 0);
        }
        ExpectGuardsZero(block);
    }
}

TEST(AlignedMemoryBuffer, ExternalMemoryIsNeverReallocated)
{
    // Declared before the block so that it outlives it, since the block only points into this
    // memory.
    std::vector<uint8_t> device(480, 0x5A);
    AlignedMemoryBuffer block;
    ASSERT_TRUE(block.Reserve(64, false)); // an own block, freed by the attach
    block.AttachExternal(device.data(), device.size(), 240);
    EXPECT_TRUE(block.IsExternal());
    EXPECT_EQ(block.GetData(), device.data());
    EXPECT_EQ(block.GetCapacity(), 480u);
    EXPECT_EQ(block.GetSize(), 240u);

    EXPECT_TRUE(block.Reserve(480, false));
    EXPECT_TRUE(block.Reserve(16, true)); // exact never shrinks foreign memory
    // One byte above the capacity is enough to fail, exact or not, because foreign memory cannot
    // be exchanged for a larger block.
    EXPECT_FALSE(block.Reserve(481, false));
    EXPECT_FALSE(block.Reserve(481, true));
    EXPECT_FALSE(block.SetSize(481));
    EXPECT_TRUE(block.SetSize(480));
    EXPECT_EQ(block.GetData(), device.data());
    EXPECT_EQ(block.GetCapacity(), 480u);

    // Appending inside the memory writes into it; beyond it fails.
    const std::vector<uint8_t> data = AlignedPattern(40, 9);
    // 440 + 40 ends exactly at the capacity of 480 and is accepted; 460 + 40 would end at 500.
    EXPECT_TRUE(block.PutDataToBuffer(440, data.data(), 40));
    // Compared through the vector itself, which shows that the write went into the attached memory
    // and not into a copy.
    EXPECT_EQ(std::memcmp(device.data() + 440, data.data(), 40), 0);
    EXPECT_FALSE(block.PutDataToBuffer(460, data.data(), 40));

    // A size above the capacity is cut; null memory has no room.
    block.AttachExternal(device.data(), 100, 1000);
    EXPECT_EQ(block.GetSize(), 100u);
    block.AttachExternal(nullptr, 100, 50);
    // The capacity passed along with a null pointer is ignored, so even a size of 1 is refused
    // afterwards.
    EXPECT_EQ(block.GetCapacity(), 0u);
    EXPECT_EQ(block.GetSize(), 0u);
    EXPECT_FALSE(block.SetSize(1));
}

TEST(AlignedMemoryBuffer, AllocationFailuresAreLoggedOncePerRun)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    // A success first, so that a failure of an earlier test does not hide the
    // first line.
    AlignedMemoryBuffer block;
    ASSERT_TRUE(block.Reserve(32, false));
    const std::vector<uint8_t> data = AlignedPattern(32, 2);
    ASSERT_TRUE(block.PutDataToBuffer(0, data.data(), 32));

    const uint64_t huge = uint64_t(1) << 63;
    const uint64_t largest = UINT64_MAX; // would wrap when rounded up to 32
    // The first failure of a run, and the one that is logged; the two that follow fail without a
    // line.
    EXPECT_FALSE(block.Reserve(huge, false));
    EXPECT_FALSE(block.Reserve(largest, true));
    // A size above the capacity has to allocate, so this goes down the same failing path as
    // Reserve.
    EXPECT_FALSE(block.SetSize(largest - 10));
    // Nothing changed.
    EXPECT_EQ(block.GetCapacity(), 32u);
    EXPECT_EQ(block.GetSize(), 32u);
    EXPECT_EQ(std::memcmp(block.GetData(), data.data(), 32), 0);

    ASSERT_TRUE(block.Reserve(64, false)); // re-arms the line
    EXPECT_FALSE(block.Reserve(largest, false));

    const auto records = log->Records();
    // Four failures, two lines: the successful Reserve(64) ends the first run, so the failure
    // after it is logged again.
    ASSERT_EQ(records.size(), 2u);
    // The text gives the number of bytes asked for, before rounding: 2 to the power of 63 here and
    // the unrounded UINT64_MAX in the second line.
    EXPECT_EQ(records[0].text, L"AlignedMemoryBuffer::_AllocateBufferMemory - aligned_malloc() has failed to "
                               L"allocate 9223372036854775808 (0x8000000000000000) bytes");
    EXPECT_EQ(records[1].text, L"AlignedMemoryBuffer::_AllocateBufferMemory - aligned_malloc() has failed to "
                               L"allocate 18446744073709551615 (0xFFFFFFFFFFFFFFFF) bytes");
}
} // namespace

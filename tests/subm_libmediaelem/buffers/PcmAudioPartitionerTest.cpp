// The PCM partitioner: whatever the sizes of the pushed blocks, the
// partitions it delivers, joined, are its input converted to the partition
// format, and the samples of an incomplete partition wait for the next push.
// Pushes from several threads are serialised, the callback included.

#include "buffers/AudioPartitionerPcm.h"

#include "buffers/AudioBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
using media::AudioBuffer;
using media::AudioBufferHandle;
using media::AudioFormat;
using media::AudioPartitionerPcm;
using media::CodecType;
using media::SampleCounter;

// Partitions as the callback saw them: interleaved float samples.
struct PartitionCollector
{
    // One entry per callback, holding samples times channels floats.
    std::vector<std::vector<float>> partitions;
    // The fill handed over with the partition of the same index.
    std::vector<int64_t> fills;

    // The callback keeps a pointer to this collector, so the collector must stay where it is and
    // outlive the last push.
    void Attach(AudioPartitionerPcm& partitioner)
    {
        partitioner.onPartition = [this](const AudioBuffer& partition, const SampleCounter& fill)
        {
            // The partition is lent by reference for the call, so its samples are copied out here.
            // The expected read count is in samples per channel, while the vector is sized for all
            // channels.
            std::vector<float> samples(partition.GetNumSamples() * partition.GetNumChans());
            EXPECT_EQ(partition.ReadToFloat(samples.data(), partition.GetNumChans(), false).Get(),
                      static_cast<int64_t>(partition.GetNumSamples()));
            partitions.push_back(std::move(samples));
            fills.push_back(fill.Get());
        };
    }
    std::vector<float> Joined() const
    {
        std::vector<float> all;
        for (const std::vector<float>& p : partitions)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }
};

// Interleaved 16-bit frames with a recognisable value per channel and frame.
std::vector<int16_t> PartitionSignal(uint32_t channels, uint64_t frames, std::mt19937& rng)
{
    std::vector<int16_t> samples(channels * frames);
    for (int16_t& s : samples)
        s = static_cast<int16_t>(rng());
    return samples;
}

// Cuts frames out of an interleaved signal into a new 48 kHz block. The planar flag changes the
// layout of the block, not of the signal. The caller must keep first plus frames within the
// signal.
AudioBufferHandle PartitionBlock(const std::vector<int16_t>& signal, uint32_t channels, uint64_t first, uint64_t frames,
                        bool planar)
{
    AudioBufferHandle block = AudioBufferHandle::AllocateEmpty(
        std::make_shared<AudioFormat>(planar ? CodecType::PCM16FixedP : CodecType::PCM16Fixed, 48000, channels));
    EXPECT_TRUE(block);
    // With no frames the block keeps its format but gets no samples, which is how the tests
    // produce a push of nothing.
    if (frames != 0)
    {
        // The offset is counted in single values, not frames: frame 100 of a stereo signal starts
        // at element 200.
        EXPECT_EQ(block
                      ->AssignFromArray(signal.data() + first * channels, 16, false,
                                        SampleCounter(static_cast<int64_t>(frames)), channels, false)
                      .Get(),
                  static_cast<int64_t>(frames));
    }
    return block;
}

float ToFloat(int16_t s)
{
    // Dividing by a power of two is exact for a 16-bit value in a float, so the tests can compare
    // with plain equality. The range runs from -1.0 for -32768 to just below 1.0 for 32767.
    return static_cast<float>(s) / 32768.0f;
}

// The partition format's channel c of the signal's frame f: the signal's
// channel c, or silence for channels the signal does not have.
float Expected(const std::vector<int16_t>& signal, uint32_t signalChannels, uint64_t f, uint32_t c)
{
    // The channel test also guards the index. For three channels, frame 2 and channel 1 read
    // element 7; for a mono signal, channel 1 gives 0 without touching the signal.
    return c < signalChannels ? ToFloat(signal[f * signalChannels + c]) : 0.0f;
}

TEST(PcmAudioPartitioner, JoinedPartitionsEqualTheInputWhateverTheBlockSizes)
{
    struct Case
    {
        uint32_t signalChannels;
        bool planarBlocks;
        uint32_t partitionChannels;
        int64_t length;
        // Inclusive upper limit for the random block size; the lower limit is 0.
        uint64_t maxBlock;
        unsigned seed;
    };
    // The cases mix equal, fewer and more channels with blocks below and above the partition
    // length. Blocks of at most 300 need several pushes to fill 960, while 2000 arriving on a fill
    // of 959 completes three partitions at once.
    const Case cases[] = {
        {2, false, 2, 960, 2000, 1}, {2, true, 2, 960, 300, 2}, {2, false, 1, 160, 1000, 3},
        {1, false, 2, 480, 481, 4},  {3, true, 2, 7, 20, 5},    {1, false, 1, 1, 5, 6},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE("seed " + std::to_string(tc.seed));
        std::mt19937 rng(tc.seed);
        const uint64_t total = 20000;
        const std::vector<int16_t> signal = PartitionSignal(tc.signalChannels, total, rng);
        AudioPartitionerPcm partitioner(AudioFormat(CodecType::PCM32Float, 48000, tc.partitionChannels), tc.length);
        PartitionCollector collector;
        collector.Attach(partitioner);

        uint64_t pushed = 0;
        // Standard libraries may turn the same seed into different sizes here. The checks below
        // are computed from the running total, so they hold for whatever sizes come out.
        std::uniform_int_distribution<uint64_t> size(0, tc.maxBlock);
        while (pushed < total)
        {
            // Clipping to the remainder makes the last push end exactly at the total, which both
            // ends the loop and keeps the block inside the signal.
            const uint64_t frames = std::min(size(rng), total - pushed);
            // The block is a temporary whose handle is gone after this statement, so what waits
            // for the next push must have been taken over by the partitioner.
            partitioner.PushBuffer(*PartitionBlock(signal, tc.signalChannels, pushed, frames, tc.planarBlocks));
            pushed += frames;
            const uint64_t length = static_cast<uint64_t>(tc.length);
            // The rule checked after each push: whole partitions are delivered at once and the
            // remainder is the fill. With a length of 960 and 3000 frames pushed, that is 3
            // partitions and a fill of 120.
            ASSERT_EQ(collector.partitions.size(), pushed / length);
            ASSERT_EQ(partitioner.GetFill().Get(), static_cast<int64_t>(pushed % length));
        }
        const std::vector<float> joined = collector.Joined();
        // The integer division leaves out the waiting tail. For 960 and two channels, 20000 frames
        // make 20 partitions, thus 38400 floats, and 800 frames stay behind.
        ASSERT_EQ(joined.size(), (total / tc.length) * tc.length * tc.partitionChannels);
        for (uint64_t f = 0; f < joined.size() / tc.partitionChannels; ++f)
            for (uint32_t c = 0; c < tc.partitionChannels; ++c)
                ASSERT_EQ(joined[f * tc.partitionChannels + c], Expected(signal, tc.signalChannels, f, c))
                    << "frame " << f << " channel " << c;
        // During the callback the reported fill is already 0, not the partition length.
        for (const int64_t fill : collector.fills)
            EXPECT_EQ(fill, 0);
    }
}

TEST(PcmAudioPartitioner, PushChannelsPartitionsFloatChannels)
{
    std::mt19937 rng(11);
    const uint32_t channels = 2;
    const uint64_t total = 5000;
    std::vector<std::vector<float>> planes(channels, std::vector<float>(total));
    for (std::vector<float>& plane : planes)
        for (float& s : plane)
            s = std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng);

    AudioPartitionerPcm partitioner(AudioFormat(CodecType::PCM32Float, 48000, channels), 480);
    PartitionCollector collector;
    collector.Attach(partitioner);
    uint64_t pushed = 0;
    while (pushed < total)
    {
        // The template argument is spelled out because the generator's result type need not be the
        // 64-bit type of the other operand. Sizes run from 0 to 1099, so a push can complete none
        // or several partitions.
        const uint64_t frames = std::min<uint64_t>(rng() % 1100, total - pushed);
        // In planar data the frame position is the offset in each plane, with no factor for the
        // channels as in PartitionBlock.
        const float* pointers[channels] = {planes[0].data() + pushed, planes[1].data() + pushed};
        partitioner.PushChannels(pointers, SampleCounter(static_cast<int64_t>(frames)));
        pushed += frames;
        ASSERT_EQ(collector.partitions.size(), pushed / 480);
    }
    const std::vector<float> joined = collector.Joined();
    // 5000 frames give 10 partitions of 480, so 9600 floats are compared and the last 200 frames
    // are still waiting.
    ASSERT_EQ(joined.size(), (total / 480) * 480 * channels);
    for (uint64_t f = 0; f < joined.size() / channels; ++f)
        for (uint32_t c = 0; c < channels; ++c)
            ASSERT_EQ(joined[f * channels + c], planes[c][f]) << "frame " << f << " channel " << c;
}

// The cases the compressed sender's framing depends on.
TEST(PcmAudioPartitioner, PartitionCountsAndTheTail)
{
    std::mt19937 rng(13);
    const std::vector<int16_t> signal = PartitionSignal(1, 4000, rng);
    const AudioFormat format(CodecType::PCM32Float, 48000, 1);

    // 480, 480, 480: one partition after the second push, 480 left.
    {
        AudioPartitionerPcm partitioner(format, 960);
        PartitionCollector collector;
        collector.Attach(partitioner);
        const int pushes[] = {480, 480, 480};
        const size_t expectedPartitions[] = {0, 1, 1};
        uint64_t at = 0;
        for (size_t i = 0; i < 3; ++i)
        {
            partitioner.PushBuffer(*PartitionBlock(signal, 1, at, static_cast<uint64_t>(pushes[i]), false));
            at += static_cast<uint64_t>(pushes[i]);
            EXPECT_EQ(collector.partitions.size(), expectedPartitions[i]) << "push " << i;
        }
        EXPECT_EQ(partitioner.GetFill().Get(), 480);
    }
    // One push of 2,500: two partitions, the last 580 samples waiting at the
    // start of the partition.
    {
        AudioPartitionerPcm partitioner(format, 960);
        PartitionCollector collector;
        collector.Attach(partitioner);
        partitioner.PushBuffer(*PartitionBlock(signal, 1, 0, 2500, false));
        EXPECT_EQ(collector.partitions.size(), 2u);
        EXPECT_EQ(partitioner.GetFill().Get(), 580);
        // Completing the partition shows where the tail went.
        partitioner.PushBuffer(*PartitionBlock(signal, 1, 2500, 380, false));
        ASSERT_EQ(collector.partitions.size(), 3u);
        // The third partition begins at frame 1920, after two of 960. Its first 580 samples come
        // from the big push and the rest from the second one, so index 580 must be frame 2500.
        for (uint64_t i = 0; i < 960; ++i)
            ASSERT_EQ(collector.partitions[2][i], ToFloat(signal[1920 + i])) << i;
    }
    // A push of nothing does nothing; without a callback partitions are
    // completed and dropped.
    {
        AudioPartitionerPcm partitioner(format, 960);
        partitioner.PushBuffer(*PartitionBlock(signal, 1, 0, 0, false));
        EXPECT_EQ(partitioner.GetFill().Get(), 0);
        partitioner.PushBuffer(*PartitionBlock(signal, 1, 0, 1000, false));
        // 1000 less one partition of 960 leaves 40, so the fill wraps even when nobody receives
        // the partition.
        EXPECT_EQ(partitioner.GetFill().Get(), 40);
    }
}

// Partitioners that cannot partition ignore every push.
TEST(PcmAudioPartitioner, UnusablePartitionersIgnorePushes)
{
    std::mt19937 rng(17);
    const std::vector<int16_t> signal = PartitionSignal(2, 100, rng);
    const std::vector<float> plane(100, 0.5f);
    const float* pointers[2] = {plane.data(), plane.data()};
    struct Case
    {
        const char* name;
        AudioFormat format;
        int64_t length;
    };
    // Each entry spoils one property and keeps the others usable, so a failure points at that
    // property.
    const Case cases[] = {
        {"coded format", AudioFormat(CodecType::OPUS, 48000, 2), 10},
        {"no channels", AudioFormat(CodecType::PCM32Float, 48000, 0), 10},
        {"no frequency", AudioFormat(CodecType::PCM32Float, 0, 2), 10},
        {"length 0", AudioFormat(CodecType::PCM32Float, 48000, 2), 0},
        {"negative length", AudioFormat(CodecType::PCM32Float, 48000, 2), -10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioPartitionerPcm partitioner(c.format, c.length);
        int calls = 0;
        // With usable settings and a length of 10, the first push of 100 samples alone would make
        // ten calls. Zero calls therefore shows that the data was ignored, not merely waiting.
        partitioner.onPartition = [&](const AudioBuffer&, const SampleCounter&) { ++calls; };
        partitioner.PushBuffer(*PartitionBlock(signal, 2, 0, 100, false));
        partitioner.PushChannels(pointers, 100);
        partitioner.PushChannels(nullptr, 100);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(partitioner.GetFill().Get(), 0);
    }
}

// Input the copy cannot use is dropped; the partition keeps what it had.
TEST(PcmAudioPartitioner, BadInputIsDropped)
{
    std::mt19937 rng(19);
    const std::vector<int16_t> signal = PartitionSignal(1, 200, rng);
    AudioPartitionerPcm partitioner(AudioFormat(CodecType::PCM32Float, 48000, 1), 100);
    PartitionCollector collector;
    collector.Attach(partitioner);
    // Thirty good samples go in first, so that a bad push which overwrites or shifts them shows up
    // in the final comparison.
    partitioner.PushBuffer(*PartitionBlock(signal, 1, 0, 30, false));
    ASSERT_EQ(partitioner.GetFill().Get(), 30);

    AudioBufferHandle coded =
        AudioBufferHandle::AllocateBytes(std::make_shared<AudioFormat>(CodecType::OPUS, 48000, 1), 80);
    AudioBuffer noFormat;
    partitioner.PushBuffer(*coded);
    partitioner.PushBuffer(noFormat);
    partitioner.PushChannels(nullptr, 50);
    partitioner.PushChannels(nullptr, -50);
    // Here the channel array exists but its one entry is null, unlike the calls above that pass no
    // array at all.
    const float* nullChannel[1] = {nullptr};
    partitioner.PushChannels(nullChannel, -1);
    // A negative count must not be taken off the fill: applying the -50 would have left it below
    // zero.
    EXPECT_EQ(partitioner.GetFill().Get(), 30);
    EXPECT_TRUE(collector.partitions.empty());

    // 30 and 70 complete the partition of 100. Comparing all of it with the unbroken signal shows
    // that the good samples join without a gap.
    partitioner.PushBuffer(*PartitionBlock(signal, 1, 30, 70, false));
    ASSERT_EQ(collector.partitions.size(), 1u);
    for (uint64_t i = 0; i < 100; ++i)
        ASSERT_EQ(collector.partitions[0][i], ToFloat(signal[i])) << i;
}

// A stereo 16-bit source into a mono float partitioner: channel 0 scaled.
TEST(PcmAudioPartitioner, StereoIntoMonoTakesTheFirstChannel)
{
    std::mt19937 rng(23);
    const std::vector<int16_t> signal = PartitionSignal(2, 320, rng);
    AudioPartitionerPcm partitioner(AudioFormat(CodecType::PCM32Float, 48000, 1), 320);
    PartitionCollector collector;
    collector.Attach(partitioner);
    partitioner.PushBuffer(*PartitionBlock(signal, 2, 0, 320, false));
    ASSERT_EQ(collector.partitions.size(), 1u);
    // The signal is interleaved stereo, so channel 0 of frame i is element 2 * i; the second
    // channel does not reach the output.
    for (uint64_t i = 0; i < 320; ++i)
        ASSERT_EQ(collector.partitions[0][i], ToFloat(signal[2 * i])) << i;
}

// Pushes from several threads: every pushed sample lands in exactly one
// partition, and no two callbacks overlap.
TEST(PcmAudioPartitioner, ConcurrentPushesAreSerialised)
{
    constexpr int kThreads = 4;
    constexpr int kPushesPerThread = 200;
    constexpr int64_t kLength = 96;
    AudioPartitionerPcm partitioner(AudioFormat(CodecType::PCM32Float, 48000, 1), kLength);
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    // Neither this sum nor the partition count is atomic. The callbacks change them one at a time,
    // and the main thread reads them after joining the workers.
    double sum = 0; // guarded by the partitioner's lock
    int partitions = 0;
    partitioner.onPartition = [&](const AudioBuffer& partition, const SampleCounter&)
    {
        // fetch_add returns the value before the increment, so anything but 0 means that another
        // callback is still running. The matching decrement comes last, so the whole body is
        // covered.
        if (inside.fetch_add(1) != 0)
            overlapped = true;
        std::vector<float> samples(partition.GetNumSamples());
        partition.ReadToFloat(samples.data(), 1, false);
        for (const float s : samples)
            sum += s;
        ++partitions;
        inside.fetch_sub(1);
    };
    // Every sample is 1/1024, so the partitions' sum counts the samples.
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop goes on changing it while the
    // threads run. The partitioner can be captured by reference, as it outlives the joined
    // threads.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&partitioner, t]
            {
                // 64 samples are enough for the largest push, as the size formula below gives 1 to
                // 64. For example, thread 1 at step 10 pushes 1 + 71 % 64 = 8.
                std::vector<float> plane(64, 1.0f / 1024);
                const float* pointers[1] = {plane.data()};
                for (int i = 0; i < kPushesPerThread; ++i)
                    partitioner.PushChannels(pointers, 1 + (i * 7 + t) % 64);
            });
    // All threads must be joined before the results are read, both for the final values and to
    // avoid a data race.
    for (std::thread& thread : threads)
        thread.join();

    // Repeats the size formula of the threads, so the two must be changed together. The sizes add
    // up to 25824, which is 269 partitions of 96 with nothing left over.
    int64_t pushed = 0;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPushesPerThread; ++i)
            pushed += 1 + (i * 7 + t) % 64;
    EXPECT_FALSE(overlapped.load());
    EXPECT_EQ(partitions, pushed / kLength);
    EXPECT_EQ(partitioner.GetFill().Get(), pushed % kLength);
    // 1/1024 is a power of two, so the additions are exact and the order in which the threads'
    // samples arrive does not change the sum.
    EXPECT_DOUBLE_EQ(sum, static_cast<double>(partitions * kLength) / 1024);
}

// Destruction releases the callback (and what it holds).
TEST(PcmAudioPartitioner, DestructionReleasesTheCallback)
{
    auto held = std::make_shared<int>(0);
    {
        AudioPartitionerPcm partitioner(AudioFormat(CodecType::PCM32Float, 48000, 1), 10);
        partitioner.onPartition = [held](const AudioBuffer&, const SampleCounter&) { ++*held; };
        // One reference is the local pointer and the other is the copy captured by the stored
        // callback; the temporary lambda is gone by the end of its statement.
        EXPECT_EQ(held.use_count(), 2);
    }
    EXPECT_EQ(held.use_count(), 1);
}
} // namespace

#include "audiodevs/AudioSystemGuard.h"
#include "audiodevs/IAudioSystem.h"
#include "media/StaticTables.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
TEST(MediaHolders, StaticTablesTearDownWithTheLastReference)
{
    int dummy = 0;
    EXPECT_EQ(media::AcquireStaticTables(&dummy), &dummy);
    media::AcquireStaticTables(&dummy);
    EXPECT_FALSE(media::ReleaseStaticTables());
    EXPECT_TRUE(media::ReleaseStaticTables());
}

struct CountingAudioSystem : media::IAudioSystem
{
    explicit CountingAudioSystem(int& destroyed) : m_destroyed(destroyed) {}
    ~CountingAudioSystem() override { ++m_destroyed; }
    int& m_destroyed;
};

TEST(MediaHolders, LastGuardReferenceDestroysTheAudioSystem)
{
    int destroyed = 0;
    {
        media::AudioSystemGuardRef outer;
        {
            media::AudioSystemGuardRef inner;
            std::lock_guard<std::mutex> lock(*media::GetAudioSystemGuardMutex());
            media::AudioSystemSlot() = new CountingAudioSystem(destroyed);
        }
        EXPECT_EQ(destroyed, 0);
        EXPECT_NE(media::AudioSystemSlot(), nullptr);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(media::AudioSystemSlot(), nullptr);
}
} // namespace

/*
 * Checks three reference-counted holders: the static tables, the library object that keeps them
 * built, and the guard that owns the audio system. What they share is process-wide, so the table
 * tests first note whether someone else holds a reference and expect that state again at the end.
 */
#include "audiodevs/AudioSystemGuard.h"
#include "audiodevs/IAudioSystem.h"
#include "audiodevs/system/AudioSystem.h"
#include "formats/LibraryInitTerm.h"
#include "formats/StaticTables.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
TEST(MediaHolders, StaticTablesTearDownWithTheLastReference)
{
    // A unit of the library may hold its own static reference; the last of
    // this test's references then leaves the tables built.
    const bool heldElsewhere = media::AreStaticTablesBuilt();
    int dummy = 0;
    EXPECT_EQ(media::AcquireStaticTables(&dummy), &dummy);
    EXPECT_TRUE(media::AreStaticTablesBuilt());
    media::AcquireStaticTables(&dummy);
    // Two references were taken above, so the first release reports false. The second reports true
    // only if nobody else holds the tables.
    EXPECT_FALSE(media::ReleaseStaticTables());
    EXPECT_EQ(media::ReleaseStaticTables(), !heldElsewhere);
    EXPECT_EQ(media::AreStaticTablesBuilt(), heldElsewhere);
}

TEST(MediaHolders, LibraryInitTermHoldsTheTablesForItsLifetime)
{
    const bool heldElsewhere = media::AreStaticTablesBuilt();
    {
        media::impl::LibraryInitTerm outer;
        EXPECT_TRUE(media::AreStaticTablesBuilt());
        {
            const media::impl::LibraryInitTerm copy(outer);
            media::impl::LibraryInitTerm assigned;
            assigned = copy;
        }
        // The copy and the assigned holder each dropped exactly their own.
        EXPECT_TRUE(media::AreStaticTablesBuilt());
    }
    EXPECT_EQ(media::AreStaticTablesBuilt(), heldElsewhere);
}

struct CountingAudioSystem : media::AudioSystem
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
            // Declared after `inner`, so the mutex is released before the guard's destructor runs.
            std::lock_guard<std::mutex> lock(*media::GetAudioSystemGuardMutex());
            // The slot takes over the raw pointer; the last guard deletes the object and clears
            // the slot.
            media::AudioSystemSlot() = new CountingAudioSystem(destroyed);
        }
        EXPECT_EQ(destroyed, 0);
        EXPECT_NE(media::AudioSystemSlot().load(), nullptr);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(media::AudioSystemSlot().load(), nullptr);
}
} // namespace

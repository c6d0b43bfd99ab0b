/*
 * Checks the thin operating-system layer by comparing what it returns with what Linux itself
 * reports through pthread, errno, getpid and the environment. Two tests change process or thread
 * state, so each confines the change: the priority test works on a thread of its own, and the
 * temp-folder fixture puts TMPDIR back afterwards. The work-item test hands a stack object to
 * another thread and must wait for it before returning.
 */
#include "core/OsUtils.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace
{
TEST(TextErrorText, SystemTextWithoutControlCharacters)
{
    EXPECT_EQ(GetWinErrorText(ENOENT), L"No such file or directory");
    // These include success, a positive number and a negative one that are not errno values; each
    // must still give printable, non-empty text.
    for (int code : {0, EACCES, EINVAL, ENOSPC, 123456, -7})
    {
        const std::wstring text = GetWinErrorText(code);
        EXPECT_FALSE(text.empty()) << code;
        for (wchar_t c : text)
            EXPECT_GE(c, 32) << code;
    }
}

TEST(TextOsHelpers, AlignedAllocation)
{
    for (size_t alignment : {size_t(1), size_t(2), size_t(8), size_t(64), size_t(4096)})
    {
        void* memory = os::AlignedAlloc(100, alignment);
        ASSERT_NE(memory, nullptr) << alignment;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % alignment, 0u) << alignment;
        std::memset(memory, 0xA5, 100);
        os::AlignedFree(memory);
    }
    EXPECT_EQ(os::AlignedAlloc(100, 0), nullptr);
    // 48 is not a power of two, so the request is refused with null, like the zero alignment
    // above; null can then be passed to AlignedFree.
    EXPECT_EQ(os::AlignedAlloc(100, 48), nullptr);
    os::AlignedFree(nullptr);
}

// Returns -1 when the query fails, which matches neither policy compared below, so a failed query
// cannot pass as a correct one.
int CurrentPolicy()
{
    int policy = -1;
    sched_param param{};
    pthread_getschedparam(pthread_self(), &policy, &param);
    return policy;
}

TEST(TextOsHelpers, ThreadPriority)
{
    // On a thread of its own, so the test runner keeps its scheduling.
    std::thread([] {
        ASSERT_EQ(CurrentPolicy(), SCHED_OTHER);
        for (int level : {5, -1, 3})
        {
            EXPECT_EQ(os::SetCurrentThreadPriority(level), EINVAL) << level;
            EXPECT_EQ(CurrentPolicy(), SCHED_OTHER) << level;
        }
        for (int level : {1, 2})
        {
            const int result = os::SetCurrentThreadPriority(level);
            if (result == 0)
                EXPECT_EQ(CurrentPolicy(), SCHED_RR) << level;
            else
                EXPECT_EQ(result, EPERM) << level;  // no privilege: nothing changed
            // Going back to level 0 must work even when raising was refused, and it gives the next
            // level the same SCHED_OTHER start.
            EXPECT_EQ(os::SetCurrentThreadPriority(0), 0) << level;
            EXPECT_EQ(CurrentPolicy(), SCHED_OTHER) << level;
        }
    }).join();
}

TEST(TextOsHelpers, ThreadIdAndLastError)
{
    const uint32_t mine = os::GetCurrentThreadId();
    EXPECT_EQ(mine, os::GetCurrentThreadId());
    EXPECT_EQ(mine, static_cast<uint32_t>(getpid()));  // tests run on the main thread
    uint32_t other = mine;
    // The join comes before the comparison, so the write to the captured variable is finished when
    // it is read.
    std::thread([&] { other = os::GetCurrentThreadId(); }).join();
    EXPECT_NE(other, mine);

    errno = EACCES;
    EXPECT_EQ(os::GetLastError(), EACCES);
    EXPECT_TRUE(os::Sleep(0));
}

class TextTempFolder : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* value = std::getenv("TMPDIR"))
            m_saved = value;
    }
    void TearDown() override
    {
        if (m_saved)
            setenv("TMPDIR", m_saved->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    // Empty optional means the variable was unset, which differs from set to an empty string:
    // TearDown then removes it instead of setting it to "".
    std::optional<std::string> m_saved;
};

TEST_F(TextTempFolder, FromEnvironment)
{
    const std::pair<const char*, std::wstring> cases[] = {
        {nullptr, L"/tmp/"},
        {"", L"/tmp/"},
        {"/var/x", L"/var/x/"},
        {"/var/x/", L"/var/x/"},
    };
    for (const auto& [value, expected] : cases)
    {
        if (value)
            setenv("TMPDIR", value, 1);
        else
            unsetenv("TMPDIR");
        EXPECT_EQ(os::GetTempFolder(), expected) << (value ? value : "(unset)");
    }
}

TEST(TextOsHelpers, LongWorkItemRunsWithContext)
{
    struct Context
    {
        std::atomic<bool> done{false};
        std::atomic<uint32_t> thread{0};
    } context;
    ASSERT_TRUE(os::QueueLongWorkItem(
        [](void* data) {
            auto* c = static_cast<Context*>(data);
            // The id is stored before the flag, so a waiter that sees done as true also reads the
            // finished id.
            c->thread = os::GetCurrentThreadId();
            c->done = true;
        },
        &context));
    // The context lives on this stack frame, so the test must not go on to its end before the work
    // item has set the flag.
    ASSERT_TRUE(testsupport::WaitFor([&] { return context.done.load(); }));
    EXPECT_NE(context.thread.load(), os::GetCurrentThreadId());
    EXPECT_FALSE(os::QueueLongWorkItem(nullptr, nullptr));
}
} // namespace

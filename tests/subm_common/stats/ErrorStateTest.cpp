#include "stats/ErrorState.h"

#include "EnvTestDebugLog.h"
#include "core/ErrInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int64_t kT0 = 29000000; // minutes since 1970

ErrInfo Failure()
{
    ErrInfo err(ERR_HERE);
    err.SetSysError(5, L"open failed");
    return err;
}

ErrInfo Success()
{
    return ErrInfo(ERR_HERE);
}

class StatsErrorState : public testing::Test
{
protected:
    StatsErrorState() : m_log(std::make_shared<envtest::RecordingDebugLog>()), m_attach(m_log) {}

    // Records the outcome of one failing try and hands the returned error
    // back as the caller would see it; it is then marked handled so that
    // only ErrorState's own records reach the log.
    struct Outcome
    {
        bool handled;
        std::wstring text;
    };
    Outcome Fail(int64_t nowMinutes)
    {
        ErrInfo result = m_state.SetState(Failure(), nowMinutes);
        Outcome outcome{result.IsHandled(), result.GetText()};
        result.SetHandled();
        return outcome;
    }

    std::vector<std::wstring> LoggedTexts() const
    {
        std::vector<std::wstring> texts;
        for (const auto& record : m_log->Records())
            texts.push_back(record.text);
        return texts;
    }

    std::shared_ptr<envtest::RecordingDebugLog> m_log;
    envtest::ScopedProcessDebugLog m_attach;
    ErrorState m_state{L"Open settings"};
};

TEST_F(StatsErrorState, ReportsFirstFailureOncePerMinuteAndRecovery)
{
    struct Step
    {
        int64_t nowMinutes;
        bool handled;
        const wchar_t* text;
    };
    const Step steps[] = {
        {kT0, false, L"open failed\r\nErrState: Ok->Error, Info='Open settings', ErrCount = 1"},
        {kT0, true, L"open failed"},
        {kT0, true, L"open failed"},
        {kT0 + 1, false, L"open failed\r\nErrState: Error->Error, Info='Open settings', ErrCount = 4"},
        {kT0 + 1, true, L"open failed"},
        {kT0 + 3, false, L"open failed\r\nErrState: Error->Error, Info='Open settings', ErrCount = 6"},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        SCOPED_TRACE(i);
        const Outcome outcome = Fail(steps[i].nowMinutes);
        EXPECT_EQ(outcome.handled, steps[i].handled);
        EXPECT_EQ(outcome.text, steps[i].text);
        EXPECT_FALSE(m_state.IsOk());
    }
    EXPECT_TRUE(LoggedTexts().empty());

    // The recovery reports itself with the number of failures.
    ErrInfo ok = m_state.SetState(Success(), kT0 + 3);
    EXPECT_TRUE(ok.IsOk());
    EXPECT_TRUE(m_state.IsOk());
    std::vector<std::wstring> texts = LoggedTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"ErrState: Error->OK, Info='Open settings', ErrCount = 6"), std::wstring::npos)
        << texts[0];
    EXPECT_NE(texts[0].find(L"ErrorState::SetState"), std::wstring::npos) << texts[0];

    // OK while OK writes nothing.
    m_state.SetState(Success(), kT0 + 4);
    m_state.SetState(Success());
    EXPECT_EQ(LoggedTexts().size(), 1u);

    // A new failure is a first failure again, even in the same minute.
    const Outcome again = Fail(kT0 + 4);
    EXPECT_FALSE(again.handled);
    EXPECT_EQ(again.text, L"open failed\r\nErrState: Ok->Error, Info='Open settings', ErrCount = 1");
}

TEST_F(StatsErrorState, FirstRepeatWaitsForTheNextBoundaryOnly)
{
    EXPECT_FALSE(Fail(kT0).handled);
    // Even a failure right after the first one reports when the minute
    // changed in between.
    const Outcome next = Fail(kT0 + 1);
    EXPECT_FALSE(next.handled);
    EXPECT_EQ(next.text, L"open failed\r\nErrState: Error->Error, Info='Open settings', ErrCount = 2");
}

TEST_F(StatsErrorState, DroppedFailureReportsItselfWithTheAddedLine)
{
    {
        m_state.SetState(Failure(), kT0);
    }
    {
        m_state.SetState(Failure(), kT0);
    } // suppressed
    const std::vector<std::wstring> texts = LoggedTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"open failed"), std::wstring::npos);
    EXPECT_NE(texts[0].find(L"ErrState: Ok->Error, Info='Open settings', ErrCount = 1"), std::wstring::npos);
    m_state.SetState(Success()).SetHandled();
}

TEST_F(StatsErrorState, CountsFailuresFromSeveralThreads)
{
    constexpr int kThreads = 4;
    constexpr int kTries = 500;
    std::vector<std::thread> threads;
    std::vector<int> unhandled(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [this, t, &unhandled]
            {
                for (int i = 0; i < kTries; ++i)
                {
                    ErrInfo result = m_state.SetState(Failure(), kT0);
                    if (!result.IsHandled())
                        ++unhandled[t];
                    result.SetHandled();
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    int reported = 0;
    for (int count : unhandled)
        reported += count;
    EXPECT_EQ(reported, 1); // only the first failure, all in one minute

    m_state.SetState(Success(), kT0);
    const std::vector<std::wstring> texts = LoggedTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"ErrCount = 2000"), std::wstring::npos) << texts[0];
}
} // namespace

namespace
{
// A renamed failing state keeps failing and reports its recovery, with the
// whole count, under the new name.
TEST_F(StatsErrorState, RenamedFailingStateRecoversUnderTheNewName)
{
    Fail(kT0);
    Fail(kT0);
    m_state.SetName(L"Open settings again");
    EXPECT_FALSE(m_state.IsOk());
    m_state.SetState(Success(), kT0).SetHandled();
    EXPECT_TRUE(m_state.IsOk());
    const std::vector<std::wstring> texts = LoggedTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find(L"ErrState: Error->OK, Info='Open settings again', ErrCount = 2"), std::wstring::npos)
        << texts.back();
}
} // namespace

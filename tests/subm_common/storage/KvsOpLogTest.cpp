// The storage operation log: one record per operation in a private log,
// written once the operation's first change is a second old.

#include "storage/KvsFilerTestSupport.h"
#include "core/StringConvert.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "storage/KeyStorageLogger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace
{
namespace stdfs = std::filesystem;
using kvsfilertest::MakeText;

constexpr int64_t kOpLogSecond = 10000000;

TEST(KvsOpLogFormat, RecordHoldsTimeInitiatorSourceAndComment)
{
    UnpackedValue time;
    time.year = 2025;
    time.month = 3;
    time.day = 4;
    time.hour = 5;
    time.minute = 6;
    time.second = 7;
    time.milliseconds = 89;
    Storage::OperationInfo info{L"id", L"System", L"AdminBrain::Init", L"a comment"};
    EXPECT_EQ(Storage::KeyStorageLogger::FormatRecord(time, info),
              L"2025/03/04 05:06:07.089 @ System @ AdminBrain::Init @ a comment");
    // An imported edit has no initiator.
    Storage::OperationInfo imported{L"id", L"", L"StorageEdit", L"Editing storage k from file: /x/k.json"};
    EXPECT_EQ(Storage::KeyStorageLogger::FormatRecord(time, imported),
              L"2025/03/04 05:06:07.089 @  @ StorageEdit @ Editing storage k from file: /x/k.json");
}

class KvsOpLogTest : public ::testing::Test
{
protected:
    Storage::OperationLogSettings Settings(const std::string& folder) const
    {
        return {(m_dir.Path() / folder).wstring(), L"operation_log", 365, 0};
    }

    // Everything the log wrote into `folder` so far.
    std::string LogText(const std::string& folder = "operation_log") const
    {
        std::string text;
        if (!stdfs::exists(m_dir.Path() / folder))
            return text;
        for (const auto& entry : stdfs::recursive_directory_iterator(m_dir.Path() / folder))
            if (entry.is_regular_file())
                text += kvsfilertest::ReadFileBytes(entry.path());
        return text;
    }

    static size_t Count(const std::string& text, const std::string& part)
    {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    static Storage::OperationInfoPtr Operation(const std::wstring& source)
    {
        auto info = Storage::MakeSystemOperationInfo(source);
        info->commentText = L"comment of " + source;
        return info;
    }

    testsupport::TempDir m_dir;
    std::atomic<int64_t> m_now{1000 * kOpLogSecond};
    std::shared_ptr<Storage::KeyStorage> m_storage = Storage::CreateKeyStorage();
};

TEST_F(KvsOpLogTest, OneRecordPerOperationAndNoneWithoutAnOperation)
{
    auto logger = std::make_shared<Storage::KeyStorageLogger>([this] { return m_now.load(); });
    logger->Start(m_storage, Settings("operation_log"));

    m_storage->SetValue(L"untracked", MakeText(L"u"), nullptr);
    m_storage->LoadValue(L"loaded", MakeText(L"l"));
    Storage::KeyValuePairs five;
    for (int i = 0; i < 5; ++i)
        five.emplace_back(L"key" + std::to_wstring(i), MakeText(L"v"));
    m_storage->SetValues(five, Operation(L"FiveKeys"));
    m_storage->SetValue(L"single", MakeText(L"s"), Operation(L"OneKey"));

    m_now += 2 * kOpLogSecond;
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            const std::string text = LogText();
            return Count(text, "@ comment of FiveKeys") == 1 && Count(text, "@ comment of OneKey") == 1;
        }));
    logger.reset(); // flushes the private log
    const std::string text = LogText();
    EXPECT_EQ(Count(text, " @ System @ FiveKeys @ comment of FiveKeys"), 1u);
    EXPECT_EQ(Count(text, " @ System @ OneKey @ comment of OneKey"), 1u);
    EXPECT_EQ(Count(text, " @ System @ "), 2u);
    // The record line starts with the operation's own time, no log columns.
    const size_t line = text.find(" @ System @ FiveKeys");
    const size_t lineStart = text.rfind('\n', line) + 1;
    EXPECT_EQ(line - lineStart, 23u) << text.substr(lineStart, line - lineStart);
}

TEST_F(KvsOpLogTest, OperationsPendingAtDestructionAreNotWritten)
{
    auto logger = std::make_shared<Storage::KeyStorageLogger>([this] { return m_now.load(); });
    logger->Start(m_storage, Settings("operation_log"));
    m_storage->SetValue(L"k", MakeText(L"v"), Operation(L"TooLate"));
    logger.reset();
    EXPECT_EQ(Count(LogText(), "TooLate"), 0u);
    // The storage no longer calls the destroyed logger.
    m_storage->SetValue(L"k", MakeText(L"w"), Operation(L"AfterDestruction"));
}

TEST_F(KvsOpLogTest, SecondStartKeepsTheFirstStorageAndLog)
{
    auto other = Storage::CreateKeyStorage();
    auto logger = std::make_shared<Storage::KeyStorageLogger>([this] { return m_now.load(); });
    logger->Start(m_storage, Settings("operation_log"));
    logger->Start(other, Settings("second_log"));

    other->SetValue(L"k", MakeText(L"v"), Operation(L"OnOther"));
    m_storage->SetValue(L"k", MakeText(L"v"), Operation(L"OnFirst"));
    m_now += 2 * kOpLogSecond;
    ASSERT_TRUE(testsupport::WaitFor([&] { return Count(LogText(), "OnFirst @") == 1; }));
    logger.reset();
    EXPECT_EQ(Count(LogText(), "OnOther"), 0u);
    EXPECT_FALSE(stdfs::exists(m_dir.Path() / "second_log"));
}

TEST_F(KvsOpLogTest, RealClockWritesWithinAboutTwoSeconds)
{
    auto logger = std::make_shared<Storage::KeyStorageLogger>();
    logger->Start(m_storage, Settings("operation_log"));
    m_storage->SetValue(L"k", MakeText(L"v"), Operation(L"RealClock"));
    EXPECT_TRUE(testsupport::WaitFor([&] { return Count(LogText(), "RealClock @") == 1; }));
}
} // namespace

#include "core/Utf8Locale.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <thread>

namespace
{
TEST(TextLocale, FindsUtf8LocaleWithoutInstallingIt)
{
    const std::string globalBefore = std::locale().name();

    std::string report;
    const bool ok = InitUtf8Locale(&report);
    const Utf8LocaleRecord& record = GetUtf8Locale();
    EXPECT_EQ(ok, record.success);
    EXPECT_EQ(report, record.report);
    EXPECT_TRUE(InitUtf8Locale(nullptr) == ok);

    // Every glibc system ships C.UTF-8, so the first try succeeds.
    ASSERT_TRUE(ok) << report;
    EXPECT_EQ(report, "Init UTF-8 locale OK : Selected Locale: " + record.locale.name());
    EXPECT_EQ(std::locale().name(), globalBefore);

    // The record's locale really converts UTF-8.
    const auto& facet = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(record.locale);
    const char utf8[] = "\xC3\xA9\xE2\x82\xAC";
    wchar_t wide[4] = {};
    std::mbstate_t state{};
    const char* fromNext = nullptr;
    wchar_t* toNext = nullptr;
    ASSERT_EQ(facet.in(state, utf8, utf8 + 5, fromNext, wide, wide + 4, toNext), std::codecvt_base::ok);
    EXPECT_EQ(std::wstring(wide, toNext), L"\u00E9\u20AC");
}

TEST(TextLocale, OneRecordForAllThreads)
{
    const Utf8LocaleRecord* fromThread = nullptr;
    std::thread([&] { fromThread = &GetUtf8Locale(); }).join();
    EXPECT_EQ(fromThread, &GetUtf8Locale());
}
} // namespace

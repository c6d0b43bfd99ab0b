#include "fs/FsTestUtil.h"
#include "core/PathUtils.h"
#include "TestTempDir.h"
#include "fs/FileInfoList.h"
#include "fs/FileList.h"
#include "fs/PatternFileInfoList.h"
#include "fs/PatternFileList.h"
#include "fs/PatternFileSet.h"
#include "os/OsErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
using fstest::WriteBytes;

std::vector<std::wstring> SortedNames(const fs::PathVector& paths)
{
    std::vector<std::wstring> names;
    for (const auto& path : paths)
        names.push_back(GetLastPathComponent(path));
    std::sort(names.begin(), names.end());
    return names;
}

using Names = std::vector<std::wstring>;

struct WildcardCase
{
    const wchar_t* name;
    const wchar_t* pattern;
    bool matches;
};

using FsWildcard = ::testing::Test;

TEST_F(FsWildcard, StarAndLiteralCharacters)
{
    const WildcardCase cases[] = {
        {L"a.json", L"*.json", true},
        {L"A.JSON", L"*.json", true},
        {L".json", L"*.json", true},
        {L"a.json.err", L"*.json", false},
        {L"json", L"*.json", false},
        {L"README", L"*.*", true},
        {L"", L"*.*", true},
        {L"README", L"*.", false},
        {L"", L"*", true},
        {L"abc", L"abc", true},
        {L"abc", L"ABC", true},
        {L"abc", L"ab", false},
        {L"ab", L"abc", false},
        {L"abc", L"a*c", true},
        {L"abd", L"a*c", false},
        {L"a?c", L"a?c", true},
        {L"abc", L"a?c", false},
        {L"mississippi", L"*sip*", true},
        {L"abcabd", L"*abd", true},
        {L"abcabc", L"a*b*c", true},
        {L"aXbXc", L"**X*X**", true},
        {L"aXb", L"*X*X*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fs::MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
}

class FsListing : public ::testing::Test
{
protected:
    testsupport::TempDir m_dir;
};

TEST_F(FsListing, MissingFolderGivesAnEmptyListWithTheError)
{
    const std::wstring missing = m_dir.Wide() + L"/missing";
    fs::FileInfoList infoList(missing, fs::kListFiles | fs::kListDirectories);
    EXPECT_TRUE(infoList.GetEntries()->empty());
    EXPECT_EQ(infoList.GetLastError(), static_cast<uint32_t>(os::kErrPathNotFound));

    fs::FileList list(missing, L"*.*", fs::kListFiles);
    EXPECT_TRUE(list.GetEntries()->empty());
    EXPECT_EQ(list.GetLastError(), static_cast<uint32_t>(os::kErrPathNotFound));
}

TEST_F(FsListing, FlagsSelectFilesFoldersAndDotEntries)
{
    WriteBytes(m_dir / "f.txt", "x");
    std::filesystem::create_directory(m_dir / "sub");
    struct Case
    {
        uint32_t flags;
        Names names;
    };
    const Case cases[] = {
        {0, {}},
        {fs::kListFiles, {L"f.txt"}},
        {fs::kListDirectories, {L"sub"}},
        {fs::kListDotEntries, {L".", L".."}},
        {fs::kListDirectories | fs::kListDotEntries, {L".", L"..", L"sub"}},
        {fs::kListFiles | fs::kListDirectories, {L"f.txt", L"sub"}},
        {fs::kListFiles | fs::kListDirectories | fs::kListDotEntries, {L".", L"..", L"f.txt", L"sub"}},
    };
    for (const auto& c : cases)
    {
        fs::FileList list(m_dir.Wide(), L"*.*", c.flags);
        EXPECT_EQ(SortedNames(*list.GetEntries()), c.names) << c.flags;
        EXPECT_EQ(list.GetLastError(), static_cast<uint32_t>(os::kErrNoMoreFiles)) << c.flags;
        EXPECT_EQ(list.GetFlags(), c.flags);
    }
}

TEST_F(FsListing, WildcardPickstheJsonFilesOnly)
{
    for (const char* name : {"a.json", "A.JSON.err", "b.txt", "README"})
        WriteBytes(m_dir / name, "x");
    fs::FileList json(m_dir.Wide(), L"*.json", fs::kListFiles);
    EXPECT_EQ(SortedNames(*json.GetEntries()), (Names{L"a.json"}));
    fs::FileList all(m_dir.Wide(), L"*.*", fs::kListFiles);
    EXPECT_EQ(SortedNames(*all.GetEntries()), (Names{L"A.JSON.err", L"README", L"a.json", L"b.txt"}));
}

TEST_F(FsListing, FullPathsUseTheNormalisedFolder)
{
    std::filesystem::create_directory(m_dir / "sub");
    WriteBytes(m_dir / "sub" / "f", "x");
    fs::FileList list(m_dir.Wide() + L"/./other/../sub/", L"*.*", fs::kListFiles);
    EXPECT_EQ(list.GetFolder(), m_dir.Wide() + L"/sub");
    EXPECT_EQ(*list.GetEntries(), (Names{m_dir.Wide() + L"/sub/f"}));
    // GetEntries shares the scanned container.
    EXPECT_EQ(list.GetEntries(), list.GetEntries());

    fs::FileList root(L"/", L"*.*", fs::kListDirectories);
    const auto& entries = *root.GetEntries();
    EXPECT_NE(std::find(entries.begin(), entries.end(), L"/usr"), entries.end());
}

TEST_F(FsListing, InfoListIsUniqueWithoutRegardToCase)
{
    WriteBytes(m_dir / "Name.txt", "12");
    WriteBytes(m_dir / "NAME.TXT", "1234");
    WriteBytes(m_dir / "other", "123");
    std::filesystem::create_directory(m_dir / "sub");
    fs::FileInfoList list(m_dir.Wide(), fs::kListFiles | fs::kListDirectories);
    const auto& entries = *list.GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    const auto name = entries.find(m_dir.Wide() + L"/name.TXT");
    ASSERT_NE(name, entries.end());
    // Whichever was listed first is kept, with its own information.
    EXPECT_EQ(name->second.size, name->first.ends_with(L"Name.txt") ? 2u : 4u);
    EXPECT_EQ(entries.at(m_dir.Wide() + L"/other").size, 3u);
    EXPECT_EQ(entries.at(m_dir.Wide() + L"/sub").attributes, fs::kAttrDirectory);
}

TEST_F(FsListing, PatternListsMatchTheWholeNameWithoutRegardToCase)
{
    for (const char* name : {"b.json", "A.JSON", "c.json.err", "d.txt"})
        WriteBytes(m_dir / name, "x");
    const std::wstring pattern = L".*\\.json";

    fs::PatternFileSet set(m_dir.Wide(), pattern, fs::kListFiles);
    EXPECT_EQ(Names(set.GetEntries()->begin(), set.GetEntries()->end()),
              (Names{m_dir.Wide() + L"/A.JSON", m_dir.Wide() + L"/b.json"}));

    fs::PatternFileList list(m_dir.Wide(), pattern, fs::kListFiles);
    EXPECT_EQ(SortedNames(*list.GetEntries()), (Names{L"A.JSON", L"b.json"}));

    fs::PatternFileInfoList infoList(m_dir.Wide(), pattern, fs::kListFiles);
    ASSERT_EQ(infoList.GetEntries()->size(), 2u);
    EXPECT_EQ(infoList.GetEntries()->begin()->second.size, 1u);
    EXPECT_EQ(infoList.GetLastError(), static_cast<uint32_t>(os::kErrNoMoreFiles));
}

TEST_F(FsListing, InvalidPatternListsNothing)
{
    WriteBytes(m_dir / "a", "x");
    fs::PatternFileSet set(m_dir.Wide(), L"([", fs::kListFiles);
    EXPECT_TRUE(set.GetEntries()->empty());
    EXPECT_EQ(set.GetLastError(), static_cast<uint32_t>(os::kErrInvalidParameter));
}

TEST_F(FsListing, NameWithoutWideFormIsLeftOutAndTheScanGoesOn)
{
    for (const char* name : {"a.txt", "bad\xFF.txt", "c.txt"})
        WriteBytes(m_dir / name, "x");
    fs::FileList list(m_dir.Wide(), L"*.*", fs::kListFiles);
    EXPECT_EQ(SortedNames(*list.GetEntries()), (Names{L"a.txt", L"c.txt"}));
    EXPECT_EQ(list.GetLastError(), static_cast<uint32_t>(os::kErrNoMoreFiles));
}
} // namespace

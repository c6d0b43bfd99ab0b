#include "fs/FsTestUtil.h"
#include "TestTempDir.h"
#include "fs/BinaryFiles.h"
#include "fs/TextFiles.h"
#include "os/OsErrors.h"

#include <gtest/gtest.h>

namespace
{
using fstest::ReadBytes;
using fstest::WriteBytes;

class FsWholeFile : public ::testing::Test
{
protected:
    std::wstring PathOf(const std::wstring& name) const { return m_dir.Wide() + L"/" + name; }

    // Checks an expected failure and marks it handled.
    static void ExpectSysError(ErrInfo& err, const std::wstring& text, int code)
    {
        EXPECT_FALSE(err.IsOk());
        EXPECT_EQ(err.GetType(), ErrType::System);
        EXPECT_EQ(err.GetText(), text);
        EXPECT_EQ(err.GetCode(), static_cast<uint32_t>(code));
        err.SetHandled();
    }

    testsupport::TempDir m_dir;
};

TEST_F(FsWholeFile, BytesRoundTrip)
{
    const std::string bytes("bin\0ary\xFF\x80", 9);
    ErrInfo written = fs::WriteToFile(PathOf(L"f"), bytes);
    ASSERT_TRUE(written.IsOk()) << written.ToString().size();
    EXPECT_EQ(ReadBytes(m_dir / "f"), bytes);

    std::string read = "stale";
    ErrInfo err = fs::ReadWholeFile(PathOf(L"f"), read);
    EXPECT_TRUE(err.IsOk());
    EXPECT_EQ(read, bytes);
}

TEST_F(FsWholeFile, EmptyFileReadsAsEmpty)
{
    WriteBytes(m_dir / "empty", "");
    std::string out = "stale";
    EXPECT_TRUE(fs::ReadWholeFile(PathOf(L"empty"), out).IsOk());
    EXPECT_TRUE(out.empty());
}

TEST_F(FsWholeFile, ReadFailuresNameTheStep)
{
    std::string out = "stale";
    ErrInfo missing = fs::ReadWholeFile(PathOf(L"missing"), out);
    ExpectSysError(missing, L"open error: file \"" + PathOf(L"missing") + L"\"", ENOENT);
    EXPECT_TRUE(out.empty());

    ErrInfo folder = fs::ReadWholeFile(m_dir.Wide(), out);
    ExpectSysError(folder, L"open error: file \"" + m_dir.Wide() + L"\"", EISDIR);
}

TEST_F(FsWholeFile, WriteIntoMissingFolderFailsAtOpen)
{
    const std::wstring path = PathOf(L"no-folder/f.json");
    ErrInfo err = fs::WriteToFile(path, "data");
    EXPECT_TRUE(err.GetText().starts_with(L"open error: file"));
    ExpectSysError(err, L"open error: file \"" + path + L"\"", os::kErrPathNotFound);
}

TEST_F(FsWholeFile, OverwriteReplacesAndAppendAppends)
{
    ASSERT_TRUE(fs::WriteToFile(PathOf(L"f"), "first", 5, true, false).IsOk());
    ASSERT_TRUE(fs::WriteToFile(PathOf(L"f"), "+more", 5, false, true).IsOk());
    EXPECT_EQ(ReadBytes(m_dir / "f"), "first+more");
    ASSERT_TRUE(fs::WriteToFile(PathOf(L"f"), "new", 3).IsOk());
    EXPECT_EQ(ReadBytes(m_dir / "f"), "new");
    // Appending creates a missing file.
    ASSERT_TRUE(fs::WriteToFile(PathOf(L"g"), "x", 1, false, false).IsOk());
    EXPECT_EQ(ReadBytes(m_dir / "g"), "x");
}

TEST_F(FsWholeFile, WideTextIsWrittenAsUtf8UpToTheFirstNul)
{
    ASSERT_TRUE(fs::WriteToFile(PathOf(L"a"), L"caf\u00E9 \u20AC").IsOk());
    EXPECT_EQ(ReadBytes(m_dir / "a"), "caf\xC3\xA9 \xE2\x82\xAC");
    ASSERT_TRUE(fs::WriteToFile(PathOf(L"b"), std::wstring(L"keep\0drop", 9)).IsOk());
    EXPECT_EQ(ReadBytes(m_dir / "b"), "keep");
    ASSERT_TRUE(fs::WriteToFile(PathOf(L"c"), "narrow").IsOk());
    EXPECT_EQ(ReadBytes(m_dir / "c"), "narrow");

    std::wstring wide;
    ASSERT_TRUE(fs::ReadWholeFile(PathOf(L"a"), wide).IsOk());
    EXPECT_EQ(wide, L"caf\u00E9 \u20AC");
}

TEST_F(FsWholeFile, InvalidUtf8ReadsByteByByte)
{
    WriteBytes(m_dir / "bad", "a\xFF" "b");
    std::wstring wide;
    ASSERT_TRUE(fs::ReadWholeFile(PathOf(L"bad"), wide).IsOk());
    EXPECT_EQ(wide, L"a?b");
}
} // namespace

namespace
{
// Text without a UTF-8 form must not replace a file's contents with nothing.
TEST_F(FsWholeFile, UnencodableWideTextLeavesTheFileAlone)
{
    WriteBytes(m_dir / "keep", "old");
    std::wstring bad = L"x";
    bad.push_back(static_cast<wchar_t>(0x110000));
    ErrInfo err = fs::WriteToFile(PathOf(L"keep"), bad);
    ExpectSysError(err, L"convert error: file \"" + PathOf(L"keep") + L"\"", os::kErrNoUnicodeTranslation);
    EXPECT_EQ(ReadBytes(m_dir / "keep"), "old");
}
} // namespace

/*
 * Pins down the path helpers through tables of input and expected text, then checks the module
 * lookup against the running test program and the C++ runtime library. The text helpers never need
 * the paths to exist: they work on separators, dot components and a trailing NUL. The module tests
 * go from an address to a module handle, and from the handle to a name or full path. They depend
 * on the test program being called subm_common_tests.
 */
#include "core/PathUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>

namespace
{
struct PathCase
{
    std::wstring input;
    std::wstring expected;
};

// Turns wide text into a narrow string that a failure message can stream. Its address also serves
// below as a sample of code inside the test program.
std::string Show(const std::wstring& text)
{
    return std::filesystem::path(text).string();
}

TEST(PathSeparator, RemoveTrailing)
{
    // The explicit lengths keep the NUL inside the string. For "/a/" plus NUL, four characters,
    // the NUL goes first and then the separator, leaving "/a"; without the NUL step the separator
    // would not be last and would stay.
    const PathCase cases[] = {
        {L"/a/", L"/a"},
        {L"/a", L"/a"},
        {std::wstring(L"/a/\0", 4), L"/a"},
        {std::wstring(L"/a\0", 3), L"/a"},
        {L"/a//", L"/a/"},  // only one separator goes
        {L"/", L""},
        {L"", L""},
        {L"a\\", L"a\\"},   // a backslash is a file-name character
    };
    for (const auto& c : cases)
    {
        std::wstring wide = c.input;
        RemoveTrailingPathSeparator(wide);
        EXPECT_EQ(wide, c.expected) << Show(c.input);

        // Copying character by character is a valid narrowing here because each input is plain
        // ASCII.
        std::string narrow(c.input.begin(), c.input.end());
        RemoveTrailingPathSeparator(narrow);
        EXPECT_EQ(narrow, std::string(c.expected.begin(), c.expected.end())) << Show(c.input);
    }
}

TEST(PathSeparator, AddTrailing)
{
    // A trailing NUL is dropped before the separator is judged: "/a/" plus NUL gives "/a/" and not
    // "/a//", and a lone NUL counts as empty text and gives "/".
    const PathCase cases[] = {
        {L"", L"/"},
        {L"/a", L"/a/"},
        {L"/a/", L"/a/"},
        {std::wstring(L"/a\0", 3), L"/a/"},
        {std::wstring(L"/a/\0", 4), L"/a/"},
        {std::wstring(L"\0", 1), L"/"},
    };
    for (const auto& c : cases)
    {
        std::wstring wide = c.input;
        AddTrailingPathSeparator(wide);
        EXPECT_EQ(wide, c.expected) << Show(c.input);
        EXPECT_EQ(WithTrailingPathSeparator(c.input), c.expected) << Show(c.input);
        std::string narrow(c.input.begin(), c.input.end());
        EXPECT_EQ(WithTrailingPathSeparator(narrow), std::string(c.expected.begin(), c.expected.end()))
            << Show(c.input);
    }
}

TEST(PathComponents, LastComponent)
{
    // One trailing separator is ignored, then the text after the last remaining separator is
    // returned. "/a/b/" gives "b", "a//" becomes "a/" and gives nothing, and "abc" has no
    // separator at all, so it gives nothing rather than itself.
    const PathCase cases[] = {
        {L"/a/b/", L"b"},
        {L"/a/b", L"b"},
        {L"/a", L"a"},
        {L"abc", L""},
        {L"abc/", L""},
        {L"/", L""},
        {L"", L""},
        {L"a//", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetLastPathComponent(c.input), c.expected) << Show(c.input);
}

TEST(PathComponents, ParentPath)
{
    // The cut is at the last separator, with no trailing one skipped first, so "/a/b/" gives
    // "/a/b" while GetLastPathComponent treats the same text as ending in "b". A child of the root
    // gives empty text, not "/".
    const PathCase cases[] = {
        {L"/a/b", L"/a"},
        {L"/a/b/", L"/a/b"},
        {L"a/b", L"a"},
        {L"abc", L""},
        {L"/a", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetParentPath(c.input), c.expected) << Show(c.input);

    // In UTF-8 the bytes of a multi-byte character are all 0x80 or above, so a search for the
    // separator byte cannot split one.
    EXPECT_EQ(GetParentPath(std::string("/d\xC3\xA9j\xC3\xA0/f\xC3\xBC.txt")), "/d\xC3\xA9j\xC3\xA0");
    EXPECT_EQ(GetParentPath(std::string("name")), "");
}

TEST(PathNormalize, ResolvesDotComponents)
{
    // A ".." cancels the component before it, and stays when there is none to cancel. In
    // "a/../../b" the first ".." removes "a", the second has nothing left, and the result is
    // "../b". An empty component counts as one, so in "a//../b" the ".." removes the empty part
    // and "a" survives.
    const PathCase cases[] = {
        {L"a/b/../c", L"a/c"},
        {L"./a", L"a"},
        {L"a/./b", L"a/b"},
        {L"../a", L"../a"},
        {L"/a/..", L"/"},
        {L"a/..", L""},
        {L"a/../b", L"b"},
        {L"a/../..", L".."},
        {L"../../a", L"../../a"},
        {L"a/../../b", L"../b"},
        {L"/a/b/./../c/", L"/a/c/"},
        {L"/./a", L"/a"},
        {L"/..", L"/.."},
        {L"/", L"/"},
        {L"", L""},
        {L".", L""},
        {L"./", L""},
        {L"a/.", L"a"},
        {L"a/", L"a/"},
        {L"a//b", L"a//b"},
        {L"a//../b", L"a/b"},
        // A leading "//" is the root followed by an empty component.
        {L"//a", L"//a"},
        {L"//a/..", L"/"},
        {L"//", L"//"},
        // Backslashes are ordinary characters.
        {L"a\\..\\b", L"a\\..\\b"},
        {L"a/..\\b", L"a/..\\b"},
        {L"a/.../b", L"a/.../b"},
        {L"/x/.hidden/../y", L"/x/y"},
    };
    for (const auto& c : cases)
    {
        std::wstring path = c.input;
        NormalizePath(path);
        EXPECT_EQ(path, c.expected) << Show(c.input);
    }
}

TEST(PathJoin, JoinsWithOneSeparator)
{
    struct JoinCase
    {
        std::wstring folder;
        std::wstring name;
        std::wstring expected;
    };
    // The folder gets a separator if it lacks one, even when empty, and the name loses a trailing
    // one: "/a" with "b/" gives "/a/b".
    const JoinCase cases[] = {
        {L"/a", L"b", L"/a/b"},
        {L"/a/", L"b", L"/a/b"},
        {L"/a", L"b/", L"/a/b"},
        {L"/a/", L"/b", L"/a//b"},  // a leading separator of the name stays
        {L"", L"b", L"/b"},
        {L"/a", L"", L"/a/"},
        {std::wstring(L"/a\0", 3), L"b", L"/a/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), c.expected) << Show(c.folder) << " + " << Show(c.name);

    EXPECT_EQ(JoinPath(L"/a/", L"b", L"c.txt"), L"/a/b/c.txt");
    EXPECT_EQ(JoinPath(L"/a", std::wstring(L"b/"), L"c/"), L"/a/b/c");
    // Both empty leading parts bring their own separator, hence two slashes before "c".
    EXPECT_EQ(JoinPath(L"", L"", L"c"), L"//c");
}

TEST(PathModule, ExecutableAndLibrary)
{
    // A null address stands for the running program itself.
    void* self = GetModuleOfAddress(nullptr);
    ASSERT_NE(self, nullptr);
    // This code is linked into the test program, so both name the same module.
    EXPECT_EQ(GetModuleOfAddress(reinterpret_cast<const void*>(&Show)), self);

    // The first flag chooses between full path and bare file name; the second keeps or drops what
    // follows the base library name. The program's name has no such ending, so both settings of
    // the second flag give the same text.
    const std::wstring full = GetModulePath(true, true);
    // This stops the test on empty text, because the next check reads the first character.
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full[0], kPathSeparator);
    EXPECT_TRUE(std::filesystem::exists(full));
    EXPECT_EQ(GetModulePath(false, true), L"subm_common_tests");
    EXPECT_EQ(GetModulePath(false, false), L"subm_common_tests");
    EXPECT_EQ(GetLastPathComponent(full), L"subm_common_tests");
    EXPECT_EQ(GetModulePathUtf8(true, true, self), std::filesystem::path(full).string());

    // A shared library: the C++ runtime ("libstdc++.so.6"). Its functions,
    // unlike the C runtime's, are not replaced by sanitizer interceptors.
    void* runtime = GetModuleOfAddress(reinterpret_cast<const void*>(&std::set_terminate));
    ASSERT_NE(runtime, nullptr);
    EXPECT_NE(runtime, self);
    const std::wstring runtimeName = GetModulePath(false, true, runtime);
    // Searching backwards from position 0 makes this a prefix test, so the version digits after
    // ".so" may vary between systems.
    EXPECT_EQ(runtimeName.rfind(L"libstdc++.so", 0), 0u) << Show(runtimeName);
    EXPECT_EQ(GetModulePath(false, false, runtime), L"libstdc++.so");
    const std::wstring runtimeFull = GetModulePath(true, false, runtime);
    EXPECT_EQ(GetLastPathComponent(runtimeFull), L"libstdc++.so") << Show(runtimeFull);
    EXPECT_EQ(runtimeFull[0], kPathSeparator);
}

TEST(PathModule, AddressOutsideAnyModule)
{
    // Heap memory belongs to no loaded module. The lookup reports this as null, and the path query
    // as empty text instead of falling back to the program's own path.
    auto heap = std::make_unique<char[]>(64);
    EXPECT_EQ(GetModuleOfAddress(heap.get()), nullptr);
    EXPECT_EQ(GetModulePath(true, true, heap.get()), L"");
}
} // namespace

/*
 * Checks the search for the REST CA file over real folders: they are tried in the given order, the
 * first one holding a regular file gives an absolute path, and everything else gives an empty
 * string. Each test lays out its folders through the fixture, below a temporary folder of its own.
 */
#include "brain/ProgramRestClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestTempDir.h"

namespace OrvAdmin
{
namespace
{
class FindRestCaFileTest : public ::testing::Test
{
protected:
    // `folder` under the temporary folder, with the CA file in it when
    // `withFile`; a folder named like the file when `fileIsFolder`.
    std::wstring Folder(const std::string& folder, bool withFile, bool fileIsFolder = false)
    {
        const std::filesystem::path path = m_dir / folder;
        // The subfolder is created in every case, so a failed search is due to the file itself and
        // not to a missing folder.
        std::filesystem::create_directories(path / "certs/rest");
        if (fileIsFolder)
            std::filesystem::create_directories(path / kRestCaFileName);
        else if (withFile)
            std::ofstream(path / kRestCaFileName) << "-----BEGIN CERTIFICATE-----\n";
        return path.wstring();
    }

    testsupport::TempDir m_dir;
};

TEST_F(FindRestCaFileTest, TheFirstFolderHoldingTheFileGivesItsAbsolutePath)
{
    const std::wstring settings = Folder("settings", false);
    const std::wstring program = Folder("program", true);
    const std::string found = FindRestCaFile({settings, program});
    EXPECT_EQ(found, (m_dir.Path() / "program" / kRestCaFileName).string());
    EXPECT_TRUE(std::filesystem::path(found).is_absolute());

    // Both folders hold the file here, so only their order decides.
    const std::wstring both = Folder("both", true);
    EXPECT_EQ(FindRestCaFile({both, program}), (m_dir.Path() / "both" / kRestCaFileName).string());
}

TEST_F(FindRestCaFileTest, NoUsableFileLeavesTheSystemStoreAlone)
{
    const std::wstring empty = Folder("empty", false);
    const std::wstring folderNamedLikeTheFile = Folder("odd", false, true);
    struct Case
    {
        const char* what;
        std::vector<std::wstring> folders;
    };
    const Case cases[] = {
        {"no folders", {}},
        {"an empty folder text", {L""}},
        {"no file", {empty}},
        {"a folder where the file belongs", {folderNamedLikeTheFile}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindRestCaFile(c.folders), "") << c.what;
}

TEST_F(FindRestCaFileTest, ARelativeFolderIsNotSearched)
{
    // The working directory holds a CA file, and "." names it.
    (void)Folder("cwd", true);
    // The working directory belongs to the whole process. It is put back before the check, so a
    // failure cannot leave later tests in the temporary folder. "certs/.." leads to the same place
    // as ".", because certs exists there.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.Path() / "cwd");
    const std::string found = FindRestCaFile({L".", L"certs/.."});
    std::filesystem::current_path(before);
    EXPECT_EQ(found, "");
}
} // namespace
} // namespace OrvAdmin

// The storage import folder: dropped records become ordinary storage changes
// and their files go; a file that cannot be imported stays, stops the step
// and is reported once.

#include "EnvTestDebugLog.h"
#include "storage/KvsFilerTestSupport.h"
#include "core/StringConvert.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "storage/KeyStorageFiler.h"
#include "storage/StorageImportFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace
{
namespace stdfs = std::filesystem;
using kvsfilertest::MakeText;
using kvsfilertest::StoredText;

std::string ImportRecord(const std::wstring& key, const std::wstring& text)
{
    return MakeText(text)->ToRecordText(key);
}

size_t CountImportLogged(const envtest::RecordingDebugLog& log, const std::wstring& part)
{
    size_t count = 0;
    for (const auto& record : log.Records())
        if (record.text.find(part) != std::wstring::npos)
            ++count;
    return count;
}

class KvsImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stdfs::create_directories(m_imports);
        m_storage->SubscribeAll([this](const std::vector<Storage::NotifyStruct>& changes)
                                { m_changes.insert(m_changes.end(), changes.begin(), changes.end()); });
    }

    Storage::StorageImportFolder MakeImporter(bool exists = true)
    {
        return Storage::StorageImportFolder(m_storage, m_imports.wstring() + L"/", exists);
    }

    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_logScope{m_log};
    testsupport::TempDir m_dir;
    stdfs::path m_imports = m_dir.Path() / "storage-edit";
    std::shared_ptr<Storage::KeyStorage> m_storage = Storage::CreateKeyStorage();
    std::vector<Storage::NotifyStruct> m_changes;
};

TEST_F(KvsImportTest, DroppedRecordBecomesAChangeAndItsFileGoes)
{
    kvsfilertest::WriteFileBytes(m_imports / "edit.json", ImportRecord(L"Config", L"edited"));
    auto importer = MakeImporter();
    EXPECT_EQ(importer.Import(), 1);

    EXPECT_EQ(StoredText(*m_storage, L"Config"), L"edited");
    EXPECT_FALSE(stdfs::exists(m_imports / "edit.json"));
    ASSERT_EQ(m_changes.size(), 1u);
    ASSERT_TRUE(m_changes[0].operationInfo);
    const Storage::OperationInfo& info = *m_changes[0].operationInfo;
    EXPECT_EQ(info.initiatorName, L"");
    EXPECT_EQ(info.sourceName, L"StorageEdit");
    EXPECT_EQ(info.commentText, L"Editing storage Config from file: " + (m_imports / "edit.json").wstring());
    EXPECT_EQ(info.operationId.size(), 35u);
}

TEST_F(KvsImportTest, OnlyJsonFilesAreImportedWhateverTheirCase)
{
    kvsfilertest::WriteFileBytes(m_imports / "upper.JSON", ImportRecord(L"upper", L"u"));
    kvsfilertest::WriteFileBytes(m_imports / "other.json.txt", ImportRecord(L"other", L"o"));
    stdfs::create_directories(m_imports / "folder.json");
    auto importer = MakeImporter();
    importer.Import();

    EXPECT_EQ(StoredText(*m_storage, L"upper"), L"u");
    EXPECT_EQ(StoredText(*m_storage, L"other"), L"<none>");
    EXPECT_FALSE(stdfs::exists(m_imports / "upper.JSON"));
    EXPECT_TRUE(stdfs::exists(m_imports / "other.json.txt"));
    EXPECT_TRUE(stdfs::is_directory(m_imports / "folder.json"));
}

TEST_F(KvsImportTest, WithoutTheFolderAtRegistrationNothingIsImported)
{
    kvsfilertest::WriteFileBytes(m_imports / "edit.json", ImportRecord(L"k", L"v"));
    auto importer = MakeImporter(false);
    EXPECT_EQ(importer.Import(), 0);
    Storage::StorageImportFolder noStorage(nullptr, m_imports.wstring() + L"/", true);
    EXPECT_EQ(noStorage.Import(), 0);
    EXPECT_TRUE(stdfs::exists(m_imports / "edit.json"));
    EXPECT_EQ(m_storage->GetCount(), 0u);
}

TEST_F(KvsImportTest, BadFileStaysStopsTheStepAndIsReportedOnce)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"invalid json", "{\"key\":\"k\",\"type\":"},
        {"truncated", ImportRecord(L"k", L"v").substr(0, 20)},
        {"binary", std::string("\x00\xff\x80{\x01\x02", 6)},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
        {"unknown type", "{\"key\":\"k\",\"type\":\"NoSuchType\",\"value\":{}}"},
        {"wrong payload", "{\"key\":\"k\",\"type\":\"KvsFilerText\",\"value\":{\"text\":1}}"},
        {"no value", "{\"key\":\"k\",\"type\":\"KvsFilerText\"}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t reportsBefore = CountImportLogged(*m_log, L"Error importing storage file");
        kvsfilertest::WriteFileBytes(m_imports / "bad.json", c.bytes);
        auto importer = MakeImporter();
        for (int step = 0; step < 3; ++step)
            EXPECT_EQ(importer.Import(), 1);

        EXPECT_TRUE(stdfs::exists(m_imports / "bad.json"));
        EXPECT_EQ(kvsfilertest::ReadFileBytes(m_imports / "bad.json"), c.bytes);
        EXPECT_EQ(m_storage->GetCount(), 0u);
        EXPECT_EQ(CountImportLogged(*m_log, L"Error importing storage file"), reportsBefore + 1);

        // Once the file is fixed it is imported like any other.
        kvsfilertest::WriteFileBytes(m_imports / "bad.json", ImportRecord(L"fixed", L"f"));
        importer.Import();
        EXPECT_EQ(StoredText(*m_storage, L"fixed"), L"f");
        EXPECT_FALSE(stdfs::exists(m_imports / "bad.json"));
        m_storage->Clear();
    }
}

TEST_F(KvsImportTest, FilesListedAfterABadOneWaitUntilItIsGone)
{
    kvsfilertest::WriteFileBytes(m_imports / "bad.json", "{");
    for (int i = 0; i < 5; ++i)
        kvsfilertest::WriteFileBytes(m_imports / ("good" + std::to_string(i) + ".json"),
                                     ImportRecord(L"good" + std::to_wstring(i), L"g"));
    auto importer = MakeImporter();
    importer.Import();
    // Whatever the listing order, the bad file stops the step there.
    const uint64_t importedFirst = m_storage->GetCount();
    EXPECT_LT(importedFirst, 5u);
    importer.Import();
    EXPECT_EQ(m_storage->GetCount(), importedFirst);
    EXPECT_TRUE(stdfs::exists(m_imports / "bad.json"));

    stdfs::remove(m_imports / "bad.json");
    importer.Import();
    EXPECT_EQ(m_storage->GetCount(), 5u);
    EXPECT_TRUE(stdfs::is_empty(m_imports));
}

// Through the filer: after a second without changes the writer imports the
// file, and the next batch writes the value to the storage folder.
TEST_F(KvsImportTest, FilerImportsWhenIdleAndWritesTheValue)
{
    const stdfs::path folder = m_dir.Path() / "store";
    stdfs::create_directories(folder);
    auto storage = std::make_shared<kvsfilertest::LockedStorage>();
    auto filer = Storage::CreateKeyStorageFiler();
    const int64_t handle =
        filer->AddStorage(storage, folder.wstring().c_str(), L"backup", m_imports.wstring().c_str(), storage);
    ASSERT_GE(handle, 0);
    kvsfilertest::WriteFileBytes(m_imports / "edit.json", ImportRecord(L"a/b", L"imported"));

    const stdfs::path written = folder / WideToUtf8(Storage::KeyStorageFiler::MakeFileName(L"KvsFilerText", L"a/b"));
    EXPECT_TRUE(testsupport::WaitFor([&] { return stdfs::exists(folder / "copy" / written.filename()); }));
    filer->RemoveStorage(handle);
    EXPECT_FALSE(stdfs::exists(m_imports / "edit.json"));
    EXPECT_EQ(StoredText(*storage, L"a/b"), L"imported");
    EXPECT_EQ(kvsfilertest::ReadFileBytes(written), ImportRecord(L"a/b", L"imported"));
}
} // namespace

// The key storage filer: file names, the write queue and its writer thread,
// the two-copy transaction and reading back after interrupted transactions
// and damaged files.

#include "EnvTestDebugLog.h"
#include "storage/KvsFilerTestSupport.h"
#include "core/StringConvert.h"
#include "TestTempDir.h"
#include "storage/KeyStorageFiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace
{
namespace stdfs = std::filesystem;
using kvsfilertest::MakeText;
using kvsfilertest::StoredText;

constexpr const char* kStateOn = "{ \"transaction\": true }";
constexpr const char* kStateOff = "{ \"transaction\": false }";

std::string FileName(const std::wstring& type, const std::wstring& key)
{
    return WideToUtf8(Storage::KeyStorageFiler::MakeFileName(type, key));
}

std::string Record(const std::wstring& key, const std::wstring& text)
{
    return MakeText(text)->ToRecordText(key);
}

// Regular file names of a folder.
std::set<std::string> FilesIn(const stdfs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

bool Logged(const envtest::RecordingDebugLog& log, const std::wstring& part)
{
    for (const auto& record : log.Records())
        if (record.text.find(part) != std::wstring::npos)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// File names

TEST(KvsFilerNames, EscapesEveryUnsafeCharacterAndKeepsTheRest)
{
    struct Case
    {
        std::wstring type;
        std::wstring key;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"T", L"a/b", L"T-a.Sb.json"},
        {L"T", L"a.b", L"T-a.b.json"},
        {L"T", L"\"%'*,/:;?\\^`~", L"T-.q.P.a.A.c.S.C.s.Q.B.u.b.T.json"},
        {L"Ty:pe", L"k", L"Ty.Cpe-k.json"},
        {L"T", L"", L"T-.json"},
        {L"T", L"..", L"T-...json"},
        {L"T", L"../../etc/passwd", L"T-...S...Setc.Spasswd.json"},
        {L"T", std::wstring(L"a\0b", 3), L"T-a.0b.json"},
        {L"T", L"Grüße €", L"T-Grüße €.json"},
    };
    for (const Case& c : cases)
    {
        const std::wstring name = Storage::KeyStorageFiler::MakeFileName(c.type, c.key);
        EXPECT_EQ(name, c.expected) << WideToUtf8(c.key);
        EXPECT_EQ(name.find(L'/'), std::wstring::npos);
        EXPECT_EQ(name.find(L'\0'), std::wstring::npos);
    }
}

// ---------------------------------------------------------------------------
// Writing

class KvsFilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stdfs::create_directories(m_folder);
        m_filer = Storage::CreateKeyStorageFiler();
        m_handle = Add(m_storage);
        ASSERT_GE(m_handle, 0);
    }

    void TearDown() override
    {
        if (m_handle >= 0)
            m_filer->RemoveStorage(m_handle);
    }

    int64_t Add(const std::shared_ptr<Storage::IKeyStorage>& storage)
    {
        return m_filer->AddStorage(storage, m_folder.wstring().c_str(), (m_folder / "backup").wstring().c_str(),
                                   (m_dir.Path() / "no-imports").wstring().c_str(), storage);
    }

    void Set(const std::wstring& key, std::shared_ptr<Storage::ValueBase> value)
    {
        m_storage->SetValue(key, std::move(value), Storage::MakeOperationInfo());
    }

    stdfs::path File(const std::wstring& key, const std::wstring& type = kvsfilertest::TextTypeId) const
    {
        return m_folder / FileName(type, key);
    }
    stdfs::path Copy(const std::wstring& key, const std::wstring& type = kvsfilertest::TextTypeId) const
    {
        return m_copy / FileName(type, key);
    }

    // Stops the writer (flushing the queue) and reads the folder into a
    // fresh storage through a fresh filer, as after a restart.
    bool Restart(std::shared_ptr<Storage::KeyStorage>& out)
    {
        m_filer->RemoveStorage(m_handle);
        m_filer = Storage::CreateKeyStorageFiler();
        m_storage = Storage::CreateKeyStorage();
        m_handle = Add(m_storage);
        const bool result = m_filer->ReadStorage(m_handle);
        out = m_storage;
        return result;
    }

    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_logScope{m_log};
    testsupport::TempDir m_dir;
    stdfs::path m_folder = m_dir.Path() / "store";
    stdfs::path m_copy = m_folder / "copy";
    std::shared_ptr<Storage::KeyStorage> m_storage = Storage::CreateKeyStorage();
    std::shared_ptr<Storage::IKeyStorageFiler> m_filer;
    int64_t m_handle = -1;
};

TEST_F(KvsFilerTest, WritesRecordToBothCopiesAndEndsTransaction)
{
    EXPECT_TRUE(stdfs::is_directory(m_copy));
    Set(L"a/b", MakeText(L"one"));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());

    EXPECT_EQ(kvsfilertest::ReadFileBytes(m_folder / "KvsFilerText-a.Sb.json"), Record(L"a/b", L"one"));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(m_copy / "KvsFilerText-a.Sb.json"), Record(L"a/b", L"one"));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(m_copy / "_transaction.state"), kStateOff);
}

TEST_F(KvsFilerTest, KeysNeverLeaveTheStorageFolder)
{
    const std::wstring keys[] = {L"../escaped", L"../../escaped", L"/tmp/escaped", L"..", L"."};
    for (const auto& key : keys)
        Set(key, MakeText(key));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());

    EXPECT_EQ(FilesIn(m_folder).size(), std::size(keys));
    EXPECT_FALSE(stdfs::exists(m_dir.Path() / "escaped"));
    EXPECT_FALSE(stdfs::exists(m_dir.Path() / "KvsFilerText-escaped.json"));
    std::shared_ptr<Storage::KeyStorage> restored;
    ASSERT_TRUE(Restart(restored));
    for (const auto& key : keys)
        EXPECT_EQ(StoredText(*restored, key), key);
}

TEST_F(KvsFilerTest, OnlyTheLastStateOfAKeyIsKeptAndDeletionRemovesBothFiles)
{
    Set(L"k", MakeText(L"1"));
    Set(L"k", MakeText(L"2"));
    Set(L"k", MakeText(L"3"));
    Set(L"gone", MakeText(L"x"));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
    EXPECT_EQ(kvsfilertest::ReadFileBytes(File(L"k")), Record(L"k", L"3"));
    ASSERT_TRUE(stdfs::exists(Copy(L"gone")));

    Set(L"gone", nullptr);
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
    EXPECT_FALSE(stdfs::exists(File(L"gone")));
    EXPECT_FALSE(stdfs::exists(Copy(L"gone")));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(Copy(L"k")), Record(L"k", L"3"));
}

TEST_F(KvsFilerTest, ValueWithoutJsonTextKeepsTheLastFileInsteadOfDeletingIt)
{
    Set(L"k", MakeText(L"good"));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
    Set(L"k", std::make_shared<kvsfilertest::UnwritableValue>());
    // The new value is not on disk, and the wait says so.
    EXPECT_FALSE(m_filer->WaitWriteQueueEmpty());
    EXPECT_EQ(kvsfilertest::ReadFileBytes(File(L"k")), Record(L"k", L"good"));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(Copy(L"k")), Record(L"k", L"good"));
    EXPECT_TRUE(Logged(*m_log, L"has no JSON form"));
}

TEST_F(KvsFilerTest, NonPersistentAndExcludedValuesAreNotWritten)
{
    m_filer->ExcludeType(m_handle, kvsfilertest::OtherTypeId);
    Set(L"volatile", std::make_shared<kvsfilertest::VolatileValue>(kvsfilertest::Text{L"v"}));
    Set(L"excluded", std::make_shared<kvsfilertest::OtherValue>(kvsfilertest::Text{L"o"}));
    Set(L"was-text", MakeText(L"t"));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
    ASSERT_TRUE(stdfs::exists(File(L"was-text")));
    // Replacing a persistent value by a volatile one touches no file either.
    Set(L"was-text", std::make_shared<kvsfilertest::VolatileValue>(kvsfilertest::Text{L"v"}));
    Set(L"marker", MakeText(L"m"));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());

    EXPECT_EQ(FilesIn(m_folder), (std::set<std::string>{FileName(kvsfilertest::TextTypeId, L"was-text"),
                                                        FileName(kvsfilertest::TextTypeId, L"marker")}));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(File(L"was-text")), Record(L"was-text", L"t"));
}

TEST_F(KvsFilerTest, RemovingTheLastStorageFlushesTheQueue)
{
    for (int i = 0; i < 20; ++i)
        Set(L"key" + std::to_wstring(i), MakeText(std::to_wstring(i)));
    m_filer->RemoveStorage(m_handle);
    m_handle = -1;

    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(kvsfilertest::ReadFileBytes(Copy(L"key" + std::to_wstring(i))),
                  Record(L"key" + std::to_wstring(i), std::to_wstring(i)));
    }
}

TEST_F(KvsFilerTest, ValuesSurviveARestartAndKeysDifferingInCaseStayApart)
{
    Set(L"a", MakeText(L"lower"));
    Set(L"A", MakeText(L"upper"));
    Set(L"x.y", MakeText(L"dot"));
    std::shared_ptr<Storage::KeyStorage> restored;
    ASSERT_TRUE(Restart(restored));
    EXPECT_EQ(restored->GetCount(), 3u);
    EXPECT_EQ(StoredText(*restored, L"a"), L"lower");
    EXPECT_EQ(StoredText(*restored, L"A"), L"upper");
    EXPECT_EQ(StoredText(*restored, L"x.y"), L"dot");
}

TEST_F(KvsFilerTest, WriteStorageQueuesLoadedValuesExceptExcludedOnes)
{
    m_storage->LoadValue(L"loaded", MakeText(L"l"));
    m_storage->LoadValue(L"other", std::make_shared<kvsfilertest::OtherValue>(kvsfilertest::Text{L"o"}));
    m_filer->ExcludeType(m_handle, kvsfilertest::OtherTypeId);
    EXPECT_TRUE(m_filer->WriteStorage(m_handle));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
    EXPECT_EQ(FilesIn(m_folder), (std::set<std::string>{FileName(kvsfilertest::TextTypeId, L"loaded")}));
}

TEST_F(KvsFilerTest, DeleteStorageDataRemovesEveryValueFileButKeepsErrFiles)
{
    Set(L"a", MakeText(L"1"));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
    kvsfilertest::WriteFileBytes(m_folder / "stray-file.JSON", Record(L"stray", L"s"));
    kvsfilertest::WriteFileBytes(m_folder / "bad.json.err", "x");

    EXPECT_TRUE(m_filer->DeleteStorageData(m_handle));
    EXPECT_EQ(m_storage->GetCount(), 0u);
    EXPECT_EQ(FilesIn(m_folder), (std::set<std::string>{"bad.json.err"}));
    EXPECT_FALSE(stdfs::exists(Copy(L"a")));
    EXPECT_TRUE(stdfs::is_directory(m_copy));
}

TEST_F(KvsFilerTest, InvalidArgumentsAndHandles)
{
    const std::wstring folder = m_folder.wstring();
    EXPECT_EQ(m_filer->AddStorage(nullptr, folder.c_str(), L"b", L"i", m_storage), -1);
    EXPECT_EQ(m_filer->AddStorage(m_storage, nullptr, L"b", L"i", m_storage), -1);
    EXPECT_EQ(m_filer->AddStorage(m_storage, L"", L"b", L"i", m_storage), -1);
    EXPECT_EQ(m_filer->AddStorage(m_storage, folder.c_str(), L"", L"i", m_storage), -1);
    EXPECT_EQ(m_filer->AddStorage(m_storage, folder.c_str(), L"b", nullptr, m_storage), -1);
    for (const int64_t handle : {int64_t{-1}, int64_t{1}, int64_t{1000}})
    {
        EXPECT_FALSE(m_filer->ReadStorage(handle));
        EXPECT_FALSE(m_filer->WriteStorage(handle));
        EXPECT_FALSE(m_filer->DeleteStorageData(handle));
        m_filer->ExcludeType(handle, L"x");
        m_filer->RemoveStorage(handle);
    }
    EXPECT_TRUE(m_filer->WaitWriteQueueEmpty()); // the writer still runs
}

TEST_F(KvsFilerTest, StoragesInTwoFoldersAreWrittenSeparatelyAndHandlesAreReused)
{
    const stdfs::path second = m_dir.Path() / "second";
    stdfs::create_directories(second);
    auto storage2 = Storage::CreateKeyStorage();
    const int64_t handle2 = m_filer->AddStorage(storage2, second.wstring().c_str(), L"b", L"i", storage2);
    EXPECT_EQ(handle2, 1);
    Set(L"a", MakeText(L"first"));
    storage2->SetValue(L"a", MakeText(L"second"), nullptr);
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
    EXPECT_EQ(kvsfilertest::ReadFileBytes(File(L"a")), Record(L"a", L"first"));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(second / FileName(kvsfilertest::TextTypeId, L"a")), Record(L"a", L"second"));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(second / "copy" / "_transaction.state"), kStateOff);

    // A removed storage is no longer written; its slot is used again.
    m_filer->RemoveStorage(handle2);
    storage2->SetValue(L"b", MakeText(L"late"), nullptr);
    auto storage3 = Storage::CreateKeyStorage();
    EXPECT_EQ(m_filer->AddStorage(storage3, second.wstring().c_str(), L"b", L"i", storage3), 1);
    Set(L"marker", MakeText(L"m"));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
    EXPECT_FALSE(stdfs::exists(second / FileName(kvsfilertest::TextTypeId, L"b")));
    m_filer->RemoveStorage(1);
}

// ---------------------------------------------------------------------------
// Storage folders that cannot be used, and writes that fail

TEST(KvsFilerFolders, StorageIsRegisteredOnlyInAFolderThatCanBeCreatedAndWritten)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog logScope(log);
    testsupport::TempDir dir;
    kvsfilertest::WriteFileBytes(dir.Path() / "file", "x");
    stdfs::create_directories(dir.Path() / "copy-is-file");
    kvsfilertest::WriteFileBytes(dir.Path() / "copy-is-file" / "copy", "x");

    struct Case
    {
        const char* name;
        stdfs::path folder;
        const wchar_t* report; // empty: registered
    };
    const Case cases[] = {
        {"missing", dir.Path() / "new-store", L""},
        {"existing", dir.Path(), L""},
        {"parent missing", dir.Path() / "no" / "store", L"Cannot create storage folder: "},
        {"parent is a file", dir.Path() / "file" / "store", L"Cannot create storage folder: "},
        {"folder is a file", dir.Path() / "file", L"Cannot create storage folder: "},
        {"copy is a file", dir.Path() / "copy-is-file", L"Cannot create storage folder: "},
        // Exists, but nobody (root neither) can create files in it.
        {"not writable", "/proc/self", L"Storage folder is not writable: "},
        {"not creatable", "/proc/kvs-filer-store", L"Cannot create storage folder: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t logged = log->Records().size();
        auto storage = Storage::CreateKeyStorage();
        auto filer = Storage::CreateKeyStorageFiler();
        const int64_t handle = filer->AddStorage(storage, c.folder.wstring().c_str(), L"backup",
                                                 (dir.Path() / "imports").wstring().c_str(), storage);
        if (*c.report == L'\0')
        {
            ASSERT_EQ(handle, 0);
            EXPECT_TRUE(stdfs::is_directory(c.folder / "copy"));
            EXPECT_FALSE(stdfs::exists(c.folder / "_write_check.tmp"));
            EXPECT_FALSE(stdfs::exists(c.folder / "copy" / "_write_check.tmp"));
            storage->SetValue(L"k", MakeText(L"v"), nullptr);
            EXPECT_TRUE(filer->WaitWriteQueueEmpty());
            EXPECT_EQ(kvsfilertest::ReadFileBytes(c.folder / "copy" / FileName(kvsfilertest::TextTypeId, L"k")),
                      Record(L"k", L"v"));
            filer->RemoveStorage(handle);
            continue;
        }
        EXPECT_EQ(handle, -1);
        const auto records = log->Records();
        bool reported = false;
        for (size_t i = logged; i < records.size(); ++i)
            reported = reported || records[i].text.find(c.report + c.folder.wstring()) != std::wstring::npos;
        EXPECT_TRUE(reported);
        // Nothing was registered: the storage is not subscribed to, and the
        // first good folder gets the first handle.
        storage->SetValue(L"k", MakeText(L"v"), nullptr);
        const stdfs::path good = dir.Path() / "good";
        EXPECT_EQ(filer->AddStorage(storage, good.wstring().c_str(), L"b", L"i", storage), 0);
        EXPECT_TRUE(filer->WaitWriteQueueEmpty());
        EXPECT_FALSE(stdfs::exists(good / FileName(kvsfilertest::TextTypeId, L"k")));
        filer->RemoveStorage(0);
    }
}

// How many records hold `part`.
size_t CountLogged(const envtest::RecordingDebugLog& log, const std::wstring& part)
{
    size_t count = 0;
    for (const auto& record : log.Records())
        if (record.text.find(part) != std::wstring::npos)
            ++count;
    return count;
}

TEST_F(KvsFilerTest, FolderRemovedAfterRegistrationFailsVisiblyUntilAWriteSucceeds)
{
    Set(L"before", MakeText(L"b"));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
    stdfs::remove_all(m_folder);

    // One change of two keys: one batch.
    m_storage->SetValues({{L"a", MakeText(L"1")}, {L"b", MakeText(L"2")}}, Storage::MakeOperationInfo());
    EXPECT_FALSE(m_filer->WaitWriteQueueEmpty());
    EXPECT_FALSE(m_filer->WaitWriteQueueEmpty()); // still not written: nothing retried them
    EXPECT_TRUE(Logged(*m_log, L"Error writing transaction state file (on)"));
    EXPECT_EQ(CountLogged(*m_log, L"ErrState: Ok->Error"), 1u);
    // One report for the batch: its first failure and the count of all
    // (the state file twice, each key in both places).
    EXPECT_EQ(CountLogged(*m_log, L"6 storage file operations failed in this batch"), 1u);

    // Once the folder is back, the next change of a key writes it again;
    // the wait is true only when both failed keys are on disk.
    stdfs::create_directories(m_copy);
    Set(L"a", MakeText(L"1"));
    EXPECT_FALSE(m_filer->WaitWriteQueueEmpty());
    EXPECT_EQ(CountLogged(*m_log, L"ErrState: Error->OK"), 1u);
    Set(L"b", MakeText(L"2"));
    EXPECT_TRUE(m_filer->WaitWriteQueueEmpty());
    EXPECT_EQ(kvsfilertest::ReadFileBytes(Copy(L"a")), Record(L"a", L"1"));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(Copy(L"b")), Record(L"b", L"2"));
}

TEST_F(KvsFilerTest, FileThatCannotBeWrittenKeepsOnlyItsOwnKeyUnwritten)
{
    // Every write of this key's file runs into a full device.
    stdfs::create_symlink("/dev/full", File(L"full"));
    Set(L"full", MakeText(L"f"));
    Set(L"fine", MakeText(L"ok"));
    EXPECT_FALSE(m_filer->WaitWriteQueueEmpty());
    EXPECT_TRUE(Logged(*m_log, L"Error writing Storage item"));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(File(L"fine")), Record(L"fine", L"ok"));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(Copy(L"fine")), Record(L"fine", L"ok"));

    stdfs::remove(File(L"full"));
    Set(L"other", MakeText(L"o"));
    EXPECT_FALSE(m_filer->WaitWriteQueueEmpty());
    Set(L"full", MakeText(L"f"));
    EXPECT_TRUE(m_filer->WaitWriteQueueEmpty());
    EXPECT_EQ(kvsfilertest::ReadFileBytes(File(L"full")), Record(L"full", L"f"));
}

TEST_F(KvsFilerTest, DeletingAFileThatIsAlreadyGoneIsReportedButCountsAsDone)
{
    m_storage->LoadValue(L"never-written", MakeText(L"x"));
    Set(L"never-written", nullptr);
    EXPECT_TRUE(m_filer->WaitWriteQueueEmpty());
    EXPECT_TRUE(Logged(*m_log, L"Error deleting Storage item: "));
    EXPECT_EQ(CountLogged(*m_log, L"ErrState: Ok->Error"), 0u);
}

// ---------------------------------------------------------------------------
// Reading after a crash: each case builds the files a crash at one step of a
// transaction leaves behind. The old state of every key is "old", the batch
// being written changes "a" to "new", creates "b" and deletes "c".

struct FilerCrashCase
{
    const char* name;
    std::optional<std::string> state;                // the state file; nullopt: missing
    std::map<std::wstring, std::string> folderFiles; // key -> bytes in F
    std::map<std::wstring, std::string> copyFiles;   // key -> bytes in F/copy
    std::map<std::wstring, std::wstring> expected;   // key -> text after reading
};

std::vector<FilerCrashCase> CrashCases()
{
    const std::string oldA = Record(L"a", L"old");
    const std::string newA = Record(L"a", L"new");
    const std::string newB = Record(L"b", L"new");
    const std::string oldC = Record(L"c", L"old");
    const std::string oldD = Record(L"d", L"old");
    return {
        // Step 1 not begun: the previous transaction is complete.
        {"before",
         kStateOff,
         {{L"a", oldA}, {L"c", oldC}, {L"d", oldD}},
         {{L"a", oldA}, {L"c", oldC}, {L"d", oldD}},
         {{L"a", L"old"}, {L"c", L"old"}, {L"d", L"old"}}},
        // During step 1: the state file is half-written; F is untouched.
        {"writing-state-on",
         std::string("{ \"transac"),
         {{L"a", oldA}, {L"c", oldC}, {L"d", oldD}},
         {{L"a", oldA}, {L"c", oldC}, {L"d", oldD}},
         {{L"a", L"old"}, {L"c", L"old"}, {L"d", L"old"}}},
        // During step 2: "a" is truncated, "b" is written, "c" is deleted.
        {"writing-files",
         kStateOn,
         {{L"a", newA.substr(0, newA.size() / 2)}, {L"b", newB}, {L"d", oldD}},
         {{L"a", oldA}, {L"c", oldC}, {L"d", oldD}},
         {{L"a", L"old"}, {L"c", L"old"}, {L"d", L"old"}}},
        // During step 2, the truncation of "a" just done (empty file).
        {"writing-files-empty",
         kStateOn,
         {{L"a", ""}, {L"c", oldC}, {L"d", oldD}},
         {{L"a", oldA}, {L"c", oldC}, {L"d", oldD}},
         {{L"a", L"old"}, {L"c", L"old"}, {L"d", L"old"}}},
        // After step 2, before step 3: F complete but the state still on.
        {"files-written",
         kStateOn,
         {{L"a", newA}, {L"b", newB}, {L"d", oldD}},
         {{L"a", oldA}, {L"c", oldC}, {L"d", oldD}},
         {{L"a", L"old"}, {L"c", L"old"}, {L"d", L"old"}}},
        // During step 3: the state file is empty; F is complete.
        {"writing-state-off",
         std::string(""),
         {{L"a", newA}, {L"b", newB}, {L"d", oldD}},
         {{L"a", oldA}, {L"c", oldC}, {L"d", oldD}},
         {{L"a", L"new"}, {L"b", L"new"}, {L"d", L"old"}}},
        // During step 4: the copy of "a" is truncated, "b" has none yet, "c"
        // is still there.
        {"writing-copies",
         kStateOff,
         {{L"a", newA}, {L"b", newB}, {L"d", oldD}},
         {{L"a", newA.substr(0, 5)}, {L"c", oldC}, {L"d", oldD}},
         {{L"a", L"new"}, {L"b", L"new"}, {L"d", L"old"}}},
        // The state file is missing altogether.
        {"no-state-file", std::nullopt, {{L"a", newA}, {L"d", oldD}}, {{L"a", oldA}}, {{L"a", L"new"}, {L"d", L"old"}}},
    };
}

class KvsFilerCrashTest : public KvsFilerTest, public ::testing::WithParamInterface<FilerCrashCase>
{
};

TEST_P(KvsFilerCrashTest, ReadingRecoversTheLastCompleteStateAndRepairsBothSets)
{
    const FilerCrashCase& c = GetParam();
    m_filer->RemoveStorage(m_handle); // the files are set up as if nothing ran
    m_handle = -1;
    stdfs::create_directories(m_copy);
    if (c.state)
        kvsfilertest::WriteFileBytes(m_copy / "_transaction.state", *c.state);
    for (const auto& [key, bytes] : c.folderFiles)
        kvsfilertest::WriteFileBytes(File(key), bytes);
    for (const auto& [key, bytes] : c.copyFiles)
        kvsfilertest::WriteFileBytes(Copy(key), bytes);
    kvsfilertest::WriteFileBytes(m_copy / "KvsFilerText-z.json.copy", "leftover");

    m_filer = Storage::CreateKeyStorageFiler();
    m_handle = Add(m_storage);
    EXPECT_TRUE(m_filer->ReadStorage(m_handle));

    EXPECT_EQ(m_storage->GetCount(), c.expected.size());
    std::set<std::string> expectedNames;
    for (const auto& [key, text] : c.expected)
    {
        EXPECT_EQ(StoredText(*m_storage, key), text) << WideToUtf8(key);
        // Both sets hold exactly the recovered records.
        EXPECT_EQ(kvsfilertest::ReadFileBytes(File(key)), Record(key, text)) << WideToUtf8(key);
        EXPECT_EQ(kvsfilertest::ReadFileBytes(Copy(key)), Record(key, text)) << WideToUtf8(key);
        expectedNames.insert(FileName(kvsfilertest::TextTypeId, key));
    }
    std::set<std::string> folderJson;
    for (const auto& name : FilesIn(m_folder))
        if (name.ends_with(".json"))
            folderJson.insert(name);
    EXPECT_EQ(folderJson, expectedNames);
    std::set<std::string> copyJson;
    for (const auto& name : FilesIn(m_copy))
        if (name.ends_with(".json"))
            copyJson.insert(name);
    EXPECT_EQ(copyJson, expectedNames);
    EXPECT_EQ(kvsfilertest::ReadFileBytes(m_copy / "_transaction.state"), kStateOff);
    // Leftover ".json.copy" files go only when the state file was unusable.
    const bool stateUsable = c.state && (*c.state == kStateOn || *c.state == kStateOff);
    EXPECT_EQ(stdfs::exists(m_copy / "KvsFilerText-z.json.copy"), stateUsable);
}

INSTANTIATE_TEST_SUITE_P(KvsFilerSteps, KvsFilerCrashTest, ::testing::ValuesIn(CrashCases()),
                         [](const ::testing::TestParamInfo<FilerCrashCase>& info)
                         {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// ---------------------------------------------------------------------------
// Damaged files

TEST_F(KvsFilerTest, DamagedFileIsSetAsideAndReplacedFromTheOtherCopy)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool damagedIsCopy;
        // Content of the ".err" file; none for a damaged copy beside a good
        // file, which is never parsed, only rewritten.
        std::optional<std::string> expectedErr;
    };
    const std::string good = Record(L"k", L"good");
    const std::string unknownType = "{\"key\":\"k\",\"type\":\"NoSuchType\",\"value\":{}}";
    const std::string wrongPayload = "{\"key\":\"k\",\"type\":\"KvsFilerText\",\"value\":{\"text\":5}}";
    const std::string binary("\x00\xff\xfe{\x01", 5);
    const Case cases[] = {
        {"empty", "", false, ""},
        {"invalid json", "{\"key\":\"k\",", false, "{\"key\":\"k\","},
        {"binary", binary, false, binary},
        {"unknown type", unknownType, false, unknownType},
        {"wrong payload", wrongPayload, false, wrongPayload},
        {"empty copy", "", true, ""},
        {"invalid copy", "nonsense", true, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        stdfs::remove_all(m_folder);
        stdfs::create_directories(m_copy);
        kvsfilertest::WriteFileBytes(m_copy / "_transaction.state", kStateOff);
        const stdfs::path damaged = c.damagedIsCopy ? Copy(L"k") : File(L"k");
        const stdfs::path intact = c.damagedIsCopy ? File(L"k") : Copy(L"k");
        kvsfilertest::WriteFileBytes(damaged, c.bytes);
        kvsfilertest::WriteFileBytes(intact, good);

        EXPECT_TRUE(m_filer->ReadStorage(m_handle));
        EXPECT_EQ(StoredText(*m_storage, L"k"), L"good");
        stdfs::path errFile = damaged;
        errFile += ".err";
        ASSERT_EQ(stdfs::exists(errFile), c.expectedErr.has_value());
        if (c.expectedErr)
        {
            EXPECT_EQ(kvsfilertest::ReadFileBytes(errFile), *c.expectedErr);
        }
        EXPECT_EQ(kvsfilertest::ReadFileBytes(damaged), good);
        EXPECT_EQ(kvsfilertest::ReadFileBytes(intact), good);
    }
    EXPECT_TRUE(Logged(*m_log, L"because its empty, removing it'"));
    EXPECT_TRUE(Logged(*m_log, L"because it contains syntax errors'"));
}

TEST_F(KvsFilerTest, KeyWithBothCopiesUnusableIsSkippedAndReported)
{
    stdfs::create_directories(m_copy);
    kvsfilertest::WriteFileBytes(m_copy / "_transaction.state", kStateOff);
    kvsfilertest::WriteFileBytes(File(L"bad"), "{not json");
    kvsfilertest::WriteFileBytes(Copy(L"bad"), "");
    kvsfilertest::WriteFileBytes(File(L"good"), Record(L"good", L"g"));
    kvsfilertest::WriteFileBytes(Copy(L"good"), Record(L"good", L"g"));

    EXPECT_FALSE(m_filer->ReadStorage(m_handle));
    EXPECT_EQ(m_storage->GetCount(), 1u);
    EXPECT_EQ(StoredText(*m_storage, L"good"), L"g");
    EXPECT_TRUE(Logged(*m_log, L"Error reading Storage file and file copy. file:" +
                                   Utf8ToWide(FileName(kvsfilertest::TextTypeId, L"bad"))));
    // The bad bytes are kept beside the file for inspection.
    EXPECT_EQ(kvsfilertest::ReadFileBytes(m_folder / (FileName(kvsfilertest::TextTypeId, L"bad") + ".err")),
              "{not json");
}

TEST_F(KvsFilerTest, ReadingAgainReplacesTheStorageAndKeepsTheFiles)
{
    Set(L"kept", MakeText(L"k"));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
    m_storage->LoadValue(L"memory-only", MakeText(L"m"));

    EXPECT_TRUE(m_filer->ReadStorage(m_handle));
    ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
    EXPECT_EQ(m_storage->GetCount(), 1u);
    EXPECT_EQ(StoredText(*m_storage, L"kept"), L"k");
    // Emptying the storage for reading deleted no file.
    EXPECT_EQ(kvsfilertest::ReadFileBytes(File(L"kept")), Record(L"kept", L"k"));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(Copy(L"kept")), Record(L"kept", L"k"));
    EXPECT_EQ(kvsfilertest::ReadFileBytes(m_copy / "_transaction.state"), kStateOff);
}
} // namespace

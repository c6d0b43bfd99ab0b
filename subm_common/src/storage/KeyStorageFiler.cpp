#include "storage/KeyStorageFiler.h"

#include "core/Environment.h"
#include "core/PathUtils.h"
#include "core/FormatWString.h"
#include "core/PerfCounter.h"
#include "storage/StorageValueRegistry.h"
#include "fs/BinaryFiles.h"
#include "fs/FileList.h"
#include "fs/FileSystem.h"
#include "fs/IFile.h"
#include "fs/PatternFileList.h"
#include "fs/TextFiles.h"
#include "json/JsonText.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <optional>
#include <utility>

namespace Storage
{
namespace
{
constexpr const char* kTransactionOn = "{ \"transaction\": true }";
constexpr const char* kTransactionOff = "{ \"transaction\": false }";
constexpr const wchar_t* kCopyFolder = L"copy";
constexpr const wchar_t* kStateFileName = L"_transaction.state";
constexpr const wchar_t* kValueFilePattern = L".*\\.json$";
constexpr const wchar_t* kLeftoverCopyPattern = L".*\\.json.copy$";
// Created and deleted again at registration to see that files can be made.
constexpr const wchar_t* kWriteCheckName = L"_write_check.tmp";

// Where the errors of the file operations say they come from.
constexpr const char* kSourceFile = "subm_common/src/storage/KeyStorageFiler";

int64_t PerfTick()
{
    return static_cast<int64_t>(GetPerfCounter());
}

// Names of the regular value files in `folder`, exactly as listed. Names are
// compared exactly: on this system two keys that differ only in case have
// two files, and both must be read.
std::vector<std::wstring> ListValueFileNames(const std::wstring& folder)
{
    const fs::PatternFileList listing(folder, kValueFilePattern, fs::kListFiles);
    std::vector<std::wstring> names;
    for (const std::wstring& path : *listing.GetEntries())
        names.push_back(GetLastPathComponent(path));
    std::sort(names.begin(), names.end());
    return names;
}

bool DeleteFile(const std::wstring& path)
{
    fs::FileSystemRef fileSystemRef;
    return fs::GetFileSystem()->Delete(path);
}

int LastFileSystemError()
{
    fs::FileSystemRef fileSystemRef;
    return static_cast<int>(fs::GetFileSystem()->GetLastError());
}

// Makes `folder` exist as a directory (its parent must exist) and checks that
// a file can be created in it. A storage in a folder that cannot be written
// would lose every change without a sign.
ErrInfo PrepareFolder(const std::wstring& folder)
{
    ErrInfo err(ERR_HERE);
    fs::FileSystemRef fileSystemRef;
    fs::IFS* fileSystem = fs::GetFileSystem();
    if (!fileSystem->CreateDir(folder))
    {
        const int createError = static_cast<int>(fileSystem->GetLastError());
        const uint32_t attributes = fileSystem->GetAttributes(folder);
        if (attributes == fs::kInvalidAttributes)
            return err.SetSysError(createError, L"Cannot create storage folder: " + folder);
        if ((attributes & fs::kAttrDirectory) == 0)
            return err.SetSysError(ENOTDIR, L"Cannot create storage folder: " + folder);
    }
    const std::wstring checkPath = folder + kPathSeparator + kWriteCheckName;
    std::unique_ptr<fs::IFile> file(fileSystem->Open(checkPath, fs::kOpenWrite | fs::kOpenCreateAlways, 0));
    if (!file)
        return err.SetSysError(static_cast<int>(fileSystem->GetLastError()),
                               L"Storage folder is not writable: " + folder);
    file.reset();
    if (!fileSystem->Delete(checkPath))
        return err.SetSysError(static_cast<int>(fileSystem->GetLastError()),
                               L"Storage folder is not writable: " + folder);
    return err;
}
} // namespace

// The first failure in full, the others only counted: a folder that has gone
// away fails every file of the batch, and one report says so.
class KeyStorageFiler::FolderErrors
{
public:
    // True when `err` is OK.
    bool Note(ErrInfo err)
    {
        if (err.IsOk())
            return true;
        if (m_count++ == 0)
            m_first.emplace(std::move(err));
        else
            err.SetHandled();
        return false;
    }

    // The first failure, with the count when there were more; OK when none.
    ErrInfo Take()
    {
        if (!m_first)
            return ErrInfo(ERR_HERE);
        ErrInfo err = std::move(*m_first);
        if (m_count > 1)
            err.AddText(FormatWString(L"%u storage file operations failed in this batch", m_count));
        m_first.reset();
        m_count = 0;
        return err;
    }

private:
    std::optional<ErrInfo> m_first;
    uint32_t m_count = 0;
};

bool KeyStorageFiler::WriteQueueKey::operator<(const WriteQueueKey& other) const
{
    const std::wstring& left = folder ? *folder : std::wstring();
    const std::wstring& right = other.folder ? *other.folder : std::wstring();
    if (const int c = left.compare(right); c != 0)
        return c < 0;
    if (const int c = typeName.compare(other.typeName); c != 0)
        return c < 0;
    return key < other.key;
}

std::shared_ptr<IKeyStorageFiler> CreateKeyStorageFiler()
{
    return std::make_shared<KeyStorageFiler>();
}

KeyStorageFiler::KeyStorageFiler()
    : m_writeQueue(std::make_unique<WriteQueue>()), m_debugLog(GetProcessDebugLog()), m_statistics(m_debugLog.get())
{
}

KeyStorageFiler::~KeyStorageFiler()
{
    if (m_writerThread.joinable())
    {
        LogText(L"ASSERT(!writerThread.joinable()) in KeyStorageFiler::~KeyStorageFiler: a storage is still "
                L"registered",
                0);
        std::terminate();
    }
}

std::wstring KeyStorageFiler::EscapeFileNamePart(const std::wstring& text)
{
    // Each character that cannot stand in a file name, and its letter. A NUL
    // would end the name at the system call: the file would lose its ".json"
    // and several keys would share it.
    static constexpr std::pair<wchar_t, wchar_t> kEscapes[] = {
        {L'"', L'q'}, {L'%', L'P'}, {L'\'', L'a'}, {L'*', L'A'}, {L',', L'c'}, {L'/', L'S'}, {L':', L'C'},
        {L';', L's'}, {L'?', L'Q'}, {L'\\', L'B'}, {L'^', L'u'}, {L'`', L'b'}, {L'~', L'T'}, {L'\0', L'0'},
    };
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t c : text)
    {
        const auto* escape =
            std::find_if(std::begin(kEscapes), std::end(kEscapes), [c](const auto& entry) { return entry.first == c; });
        if (escape != std::end(kEscapes))
        {
            out += L'.';
            out += escape->second;
        }
        else
        {
            out += c;
        }
    }
    return out;
}

std::wstring KeyStorageFiler::MakeFileName(const std::wstring& typeName, const std::wstring& key)
{
    return EscapeFileNamePart(typeName) + L"-" + EscapeFileNamePart(key) + L".json";
}

void KeyStorageFiler::LogText(std::wstring text, int level)
{
    if (m_debugLog)
        m_debugLog->Log(std::move(text), level);
}

bool KeyStorageFiler::IsValidHandle(int64_t handle) const
{
    return handle >= 0 && static_cast<uint64_t>(handle) < m_slots.size() &&
           m_slots[static_cast<size_t>(handle)].storage != nullptr;
}

int64_t KeyStorageFiler::AddStorage(std::shared_ptr<IKeyStorage> storage, const wchar_t* folder,
                                    const wchar_t* backupFolder, const wchar_t* importFolder,
                                    std::shared_ptr<IKeyStorage> storage2)
{
    if (!storage || folder == nullptr || *folder == L'\0' || backupFolder == nullptr || *backupFolder == L'\0' ||
        importFolder == nullptr || *importFolder == L'\0')
        return -1;

    std::wstring storageFolder(folder);
    NormalizePath(storageFolder);
    std::wstring plainFolder = storageFolder;
    RemoveTrailingPathSeparator(plainFolder);
    AddTrailingPathSeparator(storageFolder);
    for (const std::wstring& path : {plainFolder, storageFolder + kCopyFolder})
    {
        ErrInfo err = PrepareFolder(path);
        if (!err.IsOk())
            return -1; // the error reports itself
    }

    // The import folder is watched only when it exists now, as a directory
    // of exactly this name.
    std::wstring imports(importFolder);
    NormalizePath(imports);
    AddTrailingPathSeparator(imports);
    bool importFolderExists = false;
    {
        fs::FileSystemRef fileSystemRef;
        const uint32_t attributes = fs::GetFileSystem()->GetAttributes(imports);
        importFolderExists = attributes != fs::kInvalidAttributes && (attributes & fs::kAttrDirectory) != 0;
    }

    int64_t handle = -1;
    bool firstStorage = false;
    {
        std::lock_guard<std::mutex> lock(m_slotsLock);
        firstStorage = m_slots.empty();
        size_t index = 0;
        while (index < m_slots.size() && m_slots[index].storage)
            ++index;
        if (index == m_slots.size())
            m_slots.emplace_back();
        StorageSlot& slot = m_slots[index];
        slot.storage = storage;
        slot.storage2 = storage2;
        slot.folder = std::make_shared<const std::wstring>(storageFolder);
        slot.importFolder = std::make_shared<const std::wstring>(imports);
        slot.importFolderExists = importFolderExists;
        slot.excludedTypes.reset();
        slot.importer = std::make_shared<StorageImportFolder>(storage2, imports, importFolderExists);
        handle = static_cast<int64_t>(index);
    }
    // Subscribed without the slot lock: the change handler takes it, and a
    // storage that serialises its calls must not wait for it in reverse order.
    const SubscriptionId id = storage->SubscribeAll([this, handle](const std::vector<NotifyStruct>& changes)
                                                    { OnStorageChanged(handle, changes); });
    {
        std::lock_guard<std::mutex> lock(m_slotsLock);
        if (IsValidHandle(handle) && m_slots[static_cast<size_t>(handle)].storage == storage)
            m_slots[static_cast<size_t>(handle)].subscriptionId = id;
    }

    if (firstStorage)
    {
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            m_writerRunning = true;
        }
        m_writerThread = std::thread([this] { WriterThread(); });
    }
    return handle;
}

void KeyStorageFiler::RemoveStorage(int64_t handle)
{
    std::shared_ptr<IKeyStorage> storage;
    SubscriptionId id = ~SubscriptionId{0};
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(m_slotsLock);
        if (IsValidHandle(handle))
        {
            StorageSlot& slot = m_slots[static_cast<size_t>(handle)];
            storage = std::move(slot.storage);
            id = slot.subscriptionId;
            slot = StorageSlot();
        }
        while (!m_slots.empty() && !m_slots.back().storage)
            m_slots.pop_back();
        last = m_slots.empty();
    }
    if (storage && id != ~SubscriptionId{0})
        storage->Unsubscribe(id);

    if (last && m_writerThread.joinable())
    {
        if (m_writerThread.get_id() == std::this_thread::get_id())
        {
            LogText(L"ASSERT(writerThread != this thread) in KeyStorageFiler::RemoveStorage: the writer thread "
                    L"cannot join itself",
                    0);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            m_stopRequested = true;
        }
        m_queueChanged.notify_all();
        m_writerThread.join();
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_stopRequested = false;
    }
}

void KeyStorageFiler::ExcludeType(int64_t handle, const std::wstring& typeName)
{
    std::lock_guard<std::mutex> lock(m_slotsLock);
    if (!IsValidHandle(handle))
        return;
    StorageSlot& slot = m_slots[static_cast<size_t>(handle)];
    // Copied on change: change handlers may hold the previous set.
    auto types =
        slot.excludedTypes ? std::make_shared<ExcludedTypes>(*slot.excludedTypes) : std::make_shared<ExcludedTypes>();
    types->insert(typeName);
    slot.excludedTypes = std::move(types);
}

bool KeyStorageFiler::DeleteStorageData(int64_t handle)
{
    std::shared_ptr<IKeyStorage> storage;
    std::shared_ptr<const std::wstring> folder;
    {
        std::lock_guard<std::mutex> lock(m_slotsLock);
        if (!IsValidHandle(handle))
            return false;
        storage = m_slots[static_cast<size_t>(handle)].storage;
        folder = m_slots[static_cast<size_t>(handle)].folder;
    }
    storage->DeleteAllValues();
    // Deletions that failed are reported by the writer; the listing below
    // removes what is left.
    (void)WaitWriteQueueEmpty();
    if (folder)
    {
        const fs::FileList listing(*folder, L"*.json", fs::kListFiles);
        for (const std::wstring& path : *listing.GetEntries())
        {
            if (!DeleteFile(path))
            {
                ErrInfo err(ERR_HERE);
                err.SetSysError(LastFileSystemError(), L"Error deleting Storage item: " + path);
            }
        }
    }
    return true;
}

void KeyStorageFiler::DeleteAllStorageData()
{
    size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(m_slotsLock);
        count = m_slots.size();
    }
    for (size_t index = 0; index < count; ++index)
        (void)DeleteStorageData(static_cast<int64_t>(index)); // free slots answer false
}

bool KeyStorageFiler::ReadStorage(int64_t handle)
{
    std::shared_ptr<IKeyStorage> storage;
    std::shared_ptr<const std::wstring> folder;
    {
        std::lock_guard<std::mutex> lock(m_slotsLock);
        if (!IsValidHandle(handle))
            return false;
        StorageSlot& slot = m_slots[static_cast<size_t>(handle)];
        storage = slot.storage;
        folder = slot.folder;
        slot.reading = true;
    }
    // Emptying the storage before loading it must not delete the files about
    // to be read: its removals are not queued.
    storage->DeleteAllValues();
    {
        std::lock_guard<std::mutex> lock(m_slotsLock);
        if (IsValidHandle(handle))
            m_slots[static_cast<size_t>(handle)].reading = false;
    }
    if (!folder || folder->empty())
        return true;
    // No transaction may run in the folder while it is read; what failed
    // before has been reported by the writer.
    (void)WaitWriteQueueEmpty();
    return ReadFolder(*folder, *storage);
}

void KeyStorageFiler::ReadAllStorages()
{
    size_t count = 0;
    {
        std::lock_guard<std::mutex> lock(m_slotsLock);
        count = m_slots.size();
    }
    for (size_t index = 0; index < count; ++index)
    {
        bool used = false;
        {
            std::lock_guard<std::mutex> lock(m_slotsLock);
            used = IsValidHandle(static_cast<int64_t>(index));
        }
        if (used && !ReadStorage(static_cast<int64_t>(index)))
            return;
    }
}

bool KeyStorageFiler::WriteStorage(int64_t handle)
{
    std::shared_ptr<IKeyStorage> storage;
    std::shared_ptr<const std::wstring> folder;
    std::shared_ptr<ExcludedTypes> excluded;
    {
        std::lock_guard<std::mutex> lock(m_slotsLock);
        if (!IsValidHandle(handle))
            return false;
        const StorageSlot& slot = m_slots[static_cast<size_t>(handle)];
        storage = slot.storage;
        folder = slot.folder;
        excluded = slot.excludedTypes;
    }
    {
        // The queue lock is held while enumerating, so that no change
        // notified meanwhile can be overwritten by the older value.
        std::lock_guard<std::mutex> lock(m_queueLock);
        storage->ForEachValue(
            [&](const std::wstring& key, std::shared_ptr<const ValueBase> value)
            {
                if (value && value->IsPersistent() && !(excluded && excluded->count(value->GetType()) != 0))
                    (*m_writeQueue)[WriteQueueKey{folder, value->GetType(), key}] = std::move(value);
                return true;
            });
    }
    m_queueChanged.notify_all();
    return true;
}

void KeyStorageFiler::WriteAllStorages()
{
    for (int64_t handle = 0; WriteStorage(handle); ++handle)
    {
    }
}

bool KeyStorageFiler::WaitWriteQueueEmpty()
{
    std::unique_lock<std::mutex> lock(m_queueLock);
    for (;;)
    {
        // A file whose write failed is not on disk: the queue is empty, but
        // its value is not written.
        if (m_writeQueue->empty() && !m_batchInFlight)
            return m_unwritten.empty();
        if (!m_writerRunning)
            return false;
        m_queueDrained.wait(lock);
    }
}

void KeyStorageFiler::OnStorageChanged(int64_t handle, const std::vector<NotifyStruct>& changes)
{
    std::shared_ptr<const std::wstring> folder;
    std::shared_ptr<ExcludedTypes> excluded;
    {
        std::lock_guard<std::mutex> lock(m_slotsLock);
        if (!IsValidHandle(handle) || m_slots[static_cast<size_t>(handle)].reading)
            return;
        folder = m_slots[static_cast<size_t>(handle)].folder;
        excluded = m_slots[static_cast<size_t>(handle)].excludedTypes;
    }
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        for (const NotifyStruct& change : changes)
        {
            if ((change.newValue && !change.newValue->IsPersistent()) ||
                (change.oldValue && !change.oldValue->IsPersistent()) ||
                (excluded && excluded->count(change.typeName) != 0))
                continue;
            (*m_writeQueue)[WriteQueueKey{folder, change.typeName, change.storageKey}] = change.newValue;
            queued = true;
        }
    }
    if (queued)
        m_queueChanged.notify_all();
}

void KeyStorageFiler::WriterThread()
{
    std::unique_lock<std::mutex> lock(m_queueLock);
    m_writerRunning = true;
    for (;;)
    {
        m_statistics.LogIfDue(m_debugLog.get());
        if (m_writeQueue->empty())
        {
            if (m_stopRequested)
                break;
            const bool timedOut = m_queueChanged.wait_for(lock, std::chrono::seconds(1)) == std::cv_status::timeout;
            if (m_writeQueue->empty())
            {
                if (m_stopRequested)
                    break;
                if (timedOut)
                {
                    lock.unlock();
                    for (int64_t handle = 0; ImportStep(handle) >= 0; ++handle)
                    {
                    }
                    lock.lock();
                }
            }
            continue;
        }
        if (m_statistics.IsOn())
            m_statistics.AddQueueLength(m_writeQueue->size());
        std::unique_ptr<WriteQueue> taken = std::make_unique<WriteQueue>();
        taken.swap(m_writeQueue);
        m_batchInFlight = true;
        lock.unlock();
        const BatchResult result = WriteBatch(*taken);
        taken.reset();
        lock.lock();
        for (const WriteQueueKey& entry : result.written)
            m_unwritten.erase(entry);
        m_unwritten.insert(result.unwritten.begin(), result.unwritten.end());
        m_batchInFlight = false;
        m_queueDrained.notify_all();
    }
    m_writerRunning = false;
    lock.unlock();
    m_queueDrained.notify_all();
}

int KeyStorageFiler::ImportStep(int64_t handle)
{
    std::shared_ptr<StorageImportFolder> importer;
    {
        std::lock_guard<std::mutex> lock(m_slotsLock);
        if (!IsValidHandle(handle))
            return -1;
        importer = m_slots[static_cast<size_t>(handle)].importer;
    }
    return importer ? importer->Import() : 0;
}

KeyStorageFiler::BatchResult KeyStorageFiler::WriteBatch(const WriteQueue& queue)
{
    const bool statisticsOn = m_statistics.IsOn();
    if (statisticsOn)
        m_statistics.BeginWriteTotal(PerfTick());

    BatchResult result;
    std::wstring currentFolder;
    std::vector<WriteItem> items;
    FolderErrors errors;
    const auto endFolder = [&]
    {
        if (!items.empty())
            WriteTransaction(currentFolder, items, errors, result);
        if (!currentFolder.empty())
            ReportFolderState(currentFolder, errors);
        items.clear();
    };
    for (const auto& [entry, value] : queue)
    {
        const std::wstring& folder = entry.folder ? *entry.folder : std::wstring();
        if (folder != currentFolder)
        {
            endFolder();
            currentFolder = folder;
        }
        const std::wstring name = MakeFileName(entry.typeName, entry.key);
        WriteItem item{entry, folder + name, folder + kCopyFolder + kPathSeparator + name, {}};
        if (value)
        {
            const int64_t start = statisticsOn ? PerfTick() : 0;
            item.content = value->ToRecordText(entry.key);
            if (statisticsOn)
                m_statistics.AddSerialize(start, PerfTick());
            if (item.content.empty())
            {
                // Writing nothing would delete the file: keep what is there.
                // The new value is not on disk.
                ErrInfo err(ERR_HERE);
                err.SetError(L"Error writing Storage item: the value of key '" + entry.key + L"' of type '" +
                             entry.typeName + L"' has no JSON form");
                errors.Note(std::move(err));
                result.unwritten.push_back(entry);
                continue;
            }
        }
        items.push_back(std::move(item));
    }
    endFolder();

    if (statisticsOn)
        m_statistics.EndWriteTotal(PerfTick());
    return result;
}

void KeyStorageFiler::WriteTransaction(const std::wstring& folder, std::vector<WriteItem>& items, FolderErrors& errors,
                                       BatchResult& result)
{
    const std::wstring stateFile = folder + kCopyFolder + kPathSeparator + kStateFileName;
    {
        ErrInfo err = fs::WriteToFile(stateFile, kTransactionOn);
        if (!err.IsOk())
            err.AddText(L"Error writing transaction state file (on)");
        errors.Note(std::move(err));
    }
    std::vector<bool> written(items.size(), true);
    for (size_t i = 0; i < items.size(); ++i)
        written[i] = errors.Note(WriteValue(items[i].path, items[i].content));
    {
        ErrInfo err = fs::WriteToFile(stateFile, kTransactionOff);
        if (!err.IsOk())
            err.AddText(L"Error writing transaction state file (off)");
        errors.Note(std::move(err));
    }
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (!errors.Note(WriteValue(items[i].copyPath, items[i].content)))
            written[i] = false;
        (written[i] ? result.written : result.unwritten).push_back(std::move(items[i].entry));
    }
}

void KeyStorageFiler::ReportFolderState(const std::wstring& folder, FolderErrors& errors)
{
    ErrInfo outcome = errors.Take();
    std::unique_ptr<ErrorState>& state = m_folderStates[folder];
    if (!state)
    {
        if (outcome.IsOk())
            return; // never failed: nothing to recover from
        state = std::make_unique<ErrorState>(L"KvsFiler: writing " + folder);
    }
    // Dropped here: a failure reports itself unless the error state holds it
    // back as a repeat within the same minute.
    ErrInfo reported = state->SetState(std::move(outcome));
}

ErrInfo KeyStorageFiler::WriteValue(const std::wstring& path, const std::string& content)
{
    const bool statisticsOn = m_statistics.IsOn();
    const int64_t start = statisticsOn ? PerfTick() : 0;
    if (!content.empty())
    {
        ErrInfo err = fs::WriteToFile(path, content);
        if (!err.IsOk())
            err.AddText(L"Error writing Storage item");
        if (statisticsOn)
            m_statistics.AddWriteFile(start, PerfTick());
        return err;
    }
    ErrInfo err("Storage::KeyStorageFiler::_WriteValue", kSourceFile, 1009);
    if (!DeleteFile(path))
    {
        const int code = LastFileSystemError();
        err.SetSysError(code, L"Error deleting Storage item: " + path);
        if (code == ENOENT)
        {
            // Reported here; the file is gone either way, so what the batch
            // meant to do holds.
            ErrInfo missing = std::move(err);
            err = ErrInfo("Storage::KeyStorageFiler::_WriteValue", kSourceFile, 1009);
        }
    }
    if (statisticsOn)
        m_statistics.AddDeleteFile(start, PerfTick());
    return err;
}

bool KeyStorageFiler::ReadFolder(const std::wstring& folder, IKeyStorage& storage)
{
    std::wstring primary = folder;
    std::wstring secondary = folder + kCopyFolder + kPathSeparator;
    const std::wstring stateFile = secondary + kStateFileName;

    JSON::Value state;
    bool interrupted = false;
    if (JSON::ParseFile(stateFile, state))
    {
        try
        {
            if (const JSON::Value* member = state.GetType() == JSON::Value::kObject
                                                ? static_cast<const JSON::Value&>(state).FindItem(L"transaction")
                                                : nullptr)
                interrupted = member->GetBool();
        }
        catch (const std::exception&)
        {
            interrupted = false;
        }
        // The files of the folder may be half-written: the copies are the
        // last complete state. The state is reset only once the folder has
        // been repaired from them (below): a reading killed halfway must
        // leave the transaction marked, or the next reading would take the
        // half-written files as complete.
        if (interrupted)
            std::swap(primary, secondary);
    }
    else
    {
        ErrInfo err = fs::WriteToFile(stateFile, kTransactionOff);
        if (!err.IsOk())
            err.AddText(L"Error restoring transaction state file (off)");
        const fs::PatternFileList leftovers(secondary, kLeftoverCopyPattern, fs::kListFiles);
        for (const std::wstring& path : *leftovers.GetEntries())
            DeleteFile(path);
    }

    const std::vector<std::wstring> primaryNames = ListValueFileNames(primary);
    const std::vector<std::wstring> secondaryNames = ListValueFileNames(secondary);

    bool result = true;
    for (const std::wstring& name : primaryNames)
    {
        if (!ReadFileWithCopy(primary + name, secondary + name, storage))
            result = false;
    }
    for (const std::wstring& name : secondaryNames)
    {
        if (!std::binary_search(primaryNames.begin(), primaryNames.end(), name))
        {
            if (!DeleteFile(secondary + name))
            {
                ErrInfo err(ERR_HERE);
                err.SetSysError(LastFileSystemError(), L"Error deleting Storage item: " + secondary + name);
            }
        }
    }
    if (interrupted)
    {
        ErrInfo err = fs::WriteToFile(stateFile, kTransactionOff);
        if (!err.IsOk())
            err.AddText(L"Error restoring transaction state file (off)");
    }
    return result;
}

bool KeyStorageFiler::ReadFileWithCopy(const std::wstring& path, const std::wstring& copyPath, IKeyStorage& storage)
{
    std::string text;
    std::string copyText;
    const bool textRead = ReadTextFromFile(path, text);
    const bool copyRead = ReadTextFromFile(copyPath, copyText);
    const bool same = textRead && copyRead && text == copyText;

    if (textRead && ReadKeyValueFromStringToStorage(path, text, storage))
    {
        if (!same)
        {
            ErrInfo err = fs::WriteToFile(copyPath, text);
            if (!err.IsOk())
            {
                LogText(L"Error restoring Storage file copy. file:" + GetLastPathComponent(path) + L" err:" +
                            err.GetDescription(),
                        0);
                err.SetHandled();
            }
        }
        return true;
    }
    if (copyRead && ReadKeyValueFromStringToStorage(copyPath, copyText, storage))
    {
        if (!same)
        {
            ErrInfo err = fs::WriteToFile(path, copyText);
            if (!err.IsOk())
            {
                LogText(L"Error restoring Storage file from copy. file:" + GetLastPathComponent(path) + L" err:" +
                            err.GetDescription(),
                        0);
                err.SetHandled();
            }
        }
        return true;
    }
    LogText(L"Error reading Storage file and file copy. file:" + GetLastPathComponent(path), 0);
    return false;
}

bool KeyStorageFiler::ReadTextFromFile(const std::wstring& path, std::string& bytes)
{
    {
        ErrInfo readErr = fs::ReadWholeFile(path, bytes); // a failure reports itself
        if (!readErr.IsOk())
            return false;
    }
    if (!bytes.empty())
        return true;

    const std::wstring errPath = path + L".err";
    ErrInfo writeErr = fs::WriteToFile(errPath, "", 0);
    if (writeErr.IsOk())
    {
        DeleteFile(path);
    }
    else
    {
        LogText(L"Error writing empty storage error file. file:" + GetLastPathComponent(errPath) + L" err:" +
                    writeErr.GetDescription(),
                0);
        writeErr.SetHandled();
    }
    ErrInfo err("Storage::KeyStorageFiler::_ReadTextFromFromFile", kSourceFile, 555);
    err.SetError(L"Cannot parse JSON file '" + path + L"' because its empty, removing it'");
    return false;
}

bool KeyStorageFiler::ReadKeyValueFromStringToStorage(const std::wstring& path, const std::string& bytes,
                                                      IKeyStorage& storage)
{
    std::wstring key;
    std::unique_ptr<ValueBase> value = ValueFromJsonText(bytes, &key);
    if (value)
    {
        storage.LoadValue(key, std::shared_ptr<ValueBase>(std::move(value)));
        return true;
    }
    ErrInfo err("Storage::KeyStorageFiler::_ReadKeyValueFromStringToStorage", kSourceFile, 586);
    err.SetError(L"Cannot parse JSON file '" + path + L"' because it contains syntax errors'");
    const std::wstring errPath = path + L".err";
    ErrInfo writeErr = fs::WriteToFile(errPath, bytes);
    if (!writeErr.IsOk())
    {
        LogText(L"Error writing Storage error file. file:" + GetLastPathComponent(errPath) + L" err:" +
                    writeErr.GetDescription(),
                0);
        writeErr.SetHandled();
    }
    return false;
}
} // namespace Storage

#pragma once
// The key storage filer: subscribes to every change of its storages, queues
// the changed files (one entry per file, only its last state is written) and
// writes them on its writer thread, folder by folder, as two-copy
// transactions:
//   1. "{ "transaction": true }" to F/copy/_transaction.state,
//   2. every file of the batch in F,
//   3. "{ "transaction": false }" to the state file,
//   4. every file of the batch in F/copy.
// While the state says true the files in F may be half-written and the copies
// hold the last complete state; while it says false the files in F are
// complete. Reading a storage recovers from either, sets unreadable files
// aside as ".err" files and repairs the other copy.
//
// A storage is registered only when its folder and F/copy exist (or can be
// created) and files can be created in both. A file that cannot be written
// later is not retried (the next change of its key writes it again): it
// stays "unwritten", WaitWriteQueueEmpty answers false while any is left,
// and the failures of each folder are reported through an ErrorState.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/IDebugLog.h"
#include "storage/IKeyStorageFiler.h"
#include "storage/KeyStorageFilerStatistics.h"
#include "storage/StorageImportFolder.h"
#include "stats/ErrorState.h"

namespace Storage
{
class KeyStorageFiler : public IKeyStorageFiler
{
public:
    KeyStorageFiler();
    // All storages must have been removed (the writer thread ended).
    ~KeyStorageFiler() override;
    KeyStorageFiler(const KeyStorageFiler&) = delete;
    KeyStorageFiler& operator=(const KeyStorageFiler&) = delete;

    int64_t AddStorage(std::shared_ptr<IKeyStorage> storage, const wchar_t* folder, const wchar_t* backupFolder,
                       const wchar_t* importFolder, std::shared_ptr<IKeyStorage> storage2) override;
    void RemoveStorage(int64_t handle) override;
    void ExcludeType(int64_t handle, const std::wstring& typeName) override;
    void DeleteAllStorageData() override;
    [[nodiscard]] bool DeleteStorageData(int64_t handle) override;
    void ReadAllStorages() override;
    [[nodiscard]] bool ReadStorage(int64_t handle) override;
    void WriteAllStorages() override;
    [[nodiscard]] bool WriteStorage(int64_t handle) override;
    [[nodiscard]] bool WaitWriteQueueEmpty() override;

    // The file name of a value: escaped type name, "-", escaped key, ".json".
    static std::wstring MakeFileName(const std::wstring& typeName, const std::wstring& key);
    // Replaces the characters that cannot stand in a file name by a full stop
    // and a letter; every other character stays.
    static std::wstring EscapeFileNamePart(const std::wstring& text);

private:
    using ExcludedTypes = std::set<std::wstring>;

    struct StorageSlot
    {
        std::shared_ptr<IKeyStorage> storage;
        std::shared_ptr<IKeyStorage> storage2;
        std::shared_ptr<const std::wstring> folder;
        SubscriptionId subscriptionId = ~SubscriptionId{0};
        std::shared_ptr<const std::wstring> importFolder;
        bool importFolderExists = false;
        std::shared_ptr<ExcludedTypes> excludedTypes;
        // The import state of this storage (reports a failing file once).
        std::shared_ptr<StorageImportFolder> importer;
        // Set while ReadStorage empties the storage: those removals are no
        // changes of the files.
        bool reading = false;
    };

    struct WriteQueueKey
    {
        std::shared_ptr<const std::wstring> folder;
        std::wstring typeName;
        std::wstring key;

        bool operator<(const WriteQueueKey& other) const;
    };
    using WriteQueue = std::map<WriteQueueKey, std::shared_ptr<const ValueBase>>;

    // One file of a transaction; empty content deletes the file.
    struct WriteItem
    {
        WriteQueueKey entry;
        std::wstring path;
        std::wstring copyPath;
        std::string content;
    };

    // The outcome of a batch: the entries whose files were written (or
    // deleted) in both places, and those that were not.
    struct BatchResult
    {
        std::vector<WriteQueueKey> written;
        std::vector<WriteQueueKey> unwritten;
    };

    [[nodiscard]] bool IsValidHandle(int64_t handle) const; // under m_slotsLock
    void OnStorageChanged(int64_t handle, const std::vector<NotifyStruct>& changes);
    void WriterThread();
    int ImportStep(int64_t handle);
    // The failures of the writes to one folder.
    class FolderErrors;

    BatchResult WriteBatch(const WriteQueue& queue);
    void WriteTransaction(const std::wstring& folder, std::vector<WriteItem>& items, FolderErrors& errors,
                          BatchResult& result);
    ErrInfo WriteValue(const std::wstring& path, const std::string& content);
    // Reports the outcome of the writes to one folder through its error state.
    void ReportFolderState(const std::wstring& folder, FolderErrors& errors);
    [[nodiscard]] bool ReadFolder(const std::wstring& folder, IKeyStorage& storage);
    bool ReadFileWithCopy(const std::wstring& path, const std::wstring& copyPath, IKeyStorage& storage);
    [[nodiscard]] bool ReadTextFromFile(const std::wstring& path, std::string& bytes);
    bool ReadKeyValueFromStringToStorage(const std::wstring& path, const std::string& bytes, IKeyStorage& storage);
    void LogText(std::wstring text, int level);

    std::vector<StorageSlot> m_slots;
    mutable std::mutex m_slotsLock;

    std::thread m_writerThread;
    std::mutex m_queueLock;
    std::condition_variable m_queueChanged;
    // Signalled when a batch is written and when the writer ends.
    std::condition_variable m_queueDrained;
    std::unique_ptr<WriteQueue> m_writeQueue;
    bool m_writerRunning = true;
    bool m_stopRequested = false;
    // A batch taken from the queue is being written.
    bool m_batchInFlight = false;
    // Files whose latest write failed; cleared entry by entry when a later
    // write of the same file succeeds.
    std::set<WriteQueueKey> m_unwritten;

    std::shared_ptr<IDebugLog> m_debugLog;
    // Used by the writer thread only.
    KeyStorageFilerStatistics m_statistics;
    // One per folder written to; used by the writer thread only.
    std::map<std::wstring, std::unique_ptr<ErrorState>> m_folderStates;
};
} // namespace Storage

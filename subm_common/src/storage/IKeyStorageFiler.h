#pragma once
// Keeps key storages persistent on disk: one JSON file per stored value in
// the storage's folder, a second copy in its sub-folder "copy", written by a
// writer thread of the filer's own.

#include <cstdint>
#include <memory>
#include <string>

#include "storage/IKeyStorage.h"

namespace Storage
{
class IKeyStorageFiler
{
public:
    virtual ~IKeyStorageFiler() = default;

    // Registers a storage: `storage` is subscribed to and loaded, `storage2`
    // (a handle to the same storage that may be called from the writer
    // thread) receives the imported files. Returns the handle, or -1 when
    // `storage` is empty, a folder text is null or empty, or the storage
    // folder or its "copy" cannot be created or written (reported to the
    // debug log).
    virtual int64_t AddStorage(std::shared_ptr<IKeyStorage> storage, const wchar_t* folder, const wchar_t* backupFolder,
                               const wchar_t* importFolder, std::shared_ptr<IKeyStorage> storage2) = 0;
    // Unregisters; removing the last storage returns after every queued
    // change is on disk. Must not be called from a storage subscriber that
    // runs on the writer thread.
    virtual void RemoveStorage(int64_t handle) = 0;
    // Values of `typeName` are never written.
    virtual void ExcludeType(int64_t handle, const std::wstring& typeName) = 0;
    virtual void DeleteAllStorageData() = 0;
    // Deletes every value of the storage and every value file of its folder.
    [[nodiscard]] virtual bool DeleteStorageData(int64_t handle) = 0;
    virtual void ReadAllStorages() = 0;
    // Empties the storage and loads it from its folder; false when a value
    // could be read from neither of its two files.
    [[nodiscard]] virtual bool ReadStorage(int64_t handle) = 0;
    virtual void WriteAllStorages() = 0;
    // Queues every persistent value of the storage for writing.
    [[nodiscard]] virtual bool WriteStorage(int64_t handle) = 0;
    // Waits until nothing is queued or being written. False when the writer
    // thread does not run, or when a file could not be written (its value
    // is not on disk until a later change of its key is written).
    [[nodiscard]] virtual bool WaitWriteQueueEmpty() = 0;
};

std::shared_ptr<IKeyStorageFiler> CreateKeyStorageFiler();
} // namespace Storage

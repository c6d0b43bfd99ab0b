#pragma once
// Writes a value through a settings storage into a temporary folder and reads
// the folder back into a fresh storage, as a later run of the program would.

#include <filesystem>
#include <memory>
#include <string>

#include "storage/IKeyStorageFiler.h"
#include "storage/KeyStorage.h"
#include "storage/StorageValueBase.h"

namespace testsupport
{
inline std::shared_ptr<Storage::ValueBase> StoreAndReload(const std::filesystem::path& folder, const std::wstring& key,
                                                         std::shared_ptr<Storage::ValueBase> value)
{
    std::filesystem::create_directories(folder);
    const std::wstring storageFolder = (folder / "storage").wstring();
    const std::wstring backup = (folder / "backup").wstring();
    const std::wstring imports = (folder / "imports").wstring();
    {
        auto storage = Storage::CreateKeyStorage();
        auto filer = Storage::CreateKeyStorageFiler();
        const int64_t handle =
            filer->AddStorage(storage, storageFolder.c_str(), backup.c_str(), imports.c_str(), storage);
        if (handle < 0)
            return {};
        storage->SetValue(key, std::move(value), nullptr);
        const bool written = filer->WaitWriteQueueEmpty();
        filer->RemoveStorage(handle);
        if (!written)
            return {};
    }
    auto storage = Storage::CreateKeyStorage();
    auto filer = Storage::CreateKeyStorageFiler();
    const int64_t handle = filer->AddStorage(storage, storageFolder.c_str(), backup.c_str(), imports.c_str(), storage);
    if (handle < 0)
        return {};
    (void)filer->ReadStorage(handle); // a value that does not read is simply absent
    std::shared_ptr<Storage::ValueBase> read = storage->GetValue(key);
    filer->RemoveStorage(handle);
    return read;
}
} // namespace testsupport

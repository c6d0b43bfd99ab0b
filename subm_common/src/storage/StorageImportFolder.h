#pragma once
// The import folder of a registered storage: an administrator drops storage
// records {"key", "type", "value"} as "*.json" files there; each is stored as
// an ordinary change (so it is written to the storage folder and recorded by
// the operation log) and then deleted.
//
// Used by the key storage filer's writer thread only (no lock).

#include <memory>
#include <set>
#include <string>

#include "storage/IKeyStorage.h"

namespace Storage
{
class StorageImportFolder
{
public:
    // `folder` ends with a separator. `folderExists` is decided once by the
    // owner; without it, or without a storage, nothing is ever imported.
    StorageImportFolder(std::shared_ptr<IKeyStorage> storage, std::wstring folder, bool folderExists);

    // Imports the dropped files in listing order. A file that cannot be read,
    // parsed or made into a value stops the step and stays where it is (it is
    // reported once, not at every step). Returns 1 when the folder was
    // looked at, 0 when there is nothing to do.
    int Import();

    const std::wstring& GetFolder() const { return m_folder; }
    [[nodiscard]] bool FolderExists() const { return m_folderExists; }

private:
    // Logs `text` once per file path while that file keeps failing.
    void ReportOnce(const std::wstring& path, const std::wstring& text);
    // Deletes an imported file; a failure is reported once and the file is
    // remembered, so that it is not imported again.
    [[nodiscard]] bool DeleteImported(const std::wstring& path);

    std::shared_ptr<IKeyStorage> m_storage;
    std::wstring m_folder;
    bool m_folderExists;
    std::set<std::wstring> m_reported;
    std::set<std::wstring> m_undeletable;
};
} // namespace Storage

#include "storage/StorageImportFolder.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "storage/StorageValueRegistry.h"
#include "fs/FileSystem.h"
#include "fs/PatternFileList.h"
#include "fs/TextFiles.h"
#include "json/JsonText.h"

#include <iterator>
#include <utility>

namespace Storage
{
StorageImportFolder::StorageImportFolder(std::shared_ptr<IKeyStorage> storage, std::wstring folder, bool folderExists)
    : m_storage(std::move(storage)), m_folder(std::move(folder)), m_folderExists(folderExists)
{
}

void StorageImportFolder::ReportOnce(const std::wstring& path, const std::wstring& text)
{
    if (!m_reported.insert(path).second)
        return;
    if (std::shared_ptr<IDebugLog> debugLog = GetProcessDebugLog())
        debugLog->Log(std::wstring(text), 0);
}

bool StorageImportFolder::DeleteImported(const std::wstring& path)
{
    fs::FileSystemRef fileSystemRef;
    fs::IFS* fileSystem = fs::GetFileSystem();
    if (fileSystem->Delete(path))
    {
        m_undeletable.erase(path);
        return true;
    }
    const auto code = static_cast<int>(fileSystem->GetLastError());
    m_undeletable.insert(path);
    if (m_reported.insert(path).second)
    {
        ErrInfo err(ERR_HERE);
        err.SetSysError(code, L"Error deleting imported storage file: " + path);
    }
    return false;
}

int StorageImportFolder::Import()
{
    if (!m_folderExists || !m_storage)
        return 0;

    const fs::PatternFileList listing(m_folder, L".*\\.json$", fs::kListFiles);
    std::set<std::wstring> stillFailing;
    for (const std::wstring& path : *listing.GetEntries())
    {
        if (m_undeletable.count(path) != 0)
        {
            // Imported already; importing it again at every step would repeat
            // the change, so it only waits to be deleted.
            if (DeleteImported(path))
                continue;
            stillFailing.insert(path);
            break;
        }
        std::string bytes;
        ErrInfo readErr = fs::ReadWholeFile(path, bytes);
        if (!readErr.IsOk())
        {
            // The read error reports itself, once per file.
            if (!m_reported.insert(path).second)
                readErr.SetHandled();
            stillFailing.insert(path);
            break;
        }
        JSON::Value record;
        if (!JSON::ParseUtf8Text(bytes, record))
        {
            ReportOnce(path, L"Error importing storage file '" + path + L"': invalid JSON text");
            stillFailing.insert(path);
            break;
        }
        std::wstring key;
        std::unique_ptr<ValueBase> value = ValueFromJson(record, &key);
        if (!value)
        {
            ReportOnce(path, L"Error importing storage file '" + path + L"': not a storage record of a known type");
            stillFailing.insert(path);
            break;
        }
        std::shared_ptr<OperationInfo> info = MakeOperationInfo();
        info->sourceName = L"StorageEdit";
        info->commentText = FormatWString(L"Editing storage %ls from file: %ls", key.c_str(), path.c_str());
        m_storage->SetValue(key, std::shared_ptr<ValueBase>(std::move(value)), info);
        if (!DeleteImported(path))
        {
            stillFailing.insert(path);
            break;
        }
    }
    // Forget files that are gone; a failing file that was fixed or removed is
    // reported again should it fail anew.
    const std::set<std::wstring> listed(listing.GetEntries()->begin(), listing.GetEntries()->end());
    for (auto it = m_undeletable.begin(); it != m_undeletable.end();)
        it = listed.count(*it) != 0 ? std::next(it) : m_undeletable.erase(it);
    std::set<std::wstring> reported;
    for (const std::wstring& path : stillFailing)
        if (m_reported.count(path) != 0)
            reported.insert(path);
    m_reported = std::move(reported);
    return 1;
}
} // namespace Storage

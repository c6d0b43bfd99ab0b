#pragma once
// fs::IFS on POSIX, with the registry of every file and search object it
// handed out, so that destroying it closes what is still open.

#include "fs/IFS.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace fs
{

class OsFileHandle;

class implFS final : public IFS
{
public:
    implFS();
    ~implFS() override;
    implFS(const implFS&) = delete;
    implFS& operator=(const implFS&) = delete;

    [[nodiscard]] bool Delete(const std::string& path) override;
    [[nodiscard]] bool Delete(const std::wstring& path) override;
    [[nodiscard]] bool Copy(const std::wstring& source, const std::wstring& target, bool failIfExists) override;
    [[nodiscard]] bool Move(const std::string& source, const std::string& target, uint32_t flags) override;
    [[nodiscard]] bool Move(const std::wstring& source, const std::wstring& target, uint32_t flags) override;
    [[nodiscard]] bool CreateDir(const std::string& path) override;
    [[nodiscard]] bool CreateDir(const std::wstring& path) override;
    [[nodiscard]] bool RemoveDir(const std::string& path) override;
    [[nodiscard]] bool RemoveDir(const std::wstring& path) override;
    [[nodiscard]] bool SetAttributes(const std::string& path, uint32_t attributes) override;
    [[nodiscard]] bool SetAttributes(const std::wstring& path, uint32_t attributes) override;
    [[nodiscard]] uint32_t GetAttributes(const std::string& path) override;
    [[nodiscard]] uint32_t GetAttributes(const std::wstring& path) override;
    uint32_t GetLastError() const override;
    [[nodiscard]] std::unique_ptr<IFile> Open(const std::string& path, uint32_t mode, uint32_t attributes) override;
    [[nodiscard]] std::unique_ptr<IFile> Open(const std::wstring& path, uint32_t mode, uint32_t attributes) override;
    [[nodiscard]] std::unique_ptr<IFileFinder> FindFirst(const std::string& folder, FindDataUtf8& data) override;
    [[nodiscard]] std::unique_ptr<IFileFinder> FindFirst(const std::wstring& folder, FindData& data) override;

    // Registry of open handle objects. Register fails only when memory is
    // exhausted; Unregister is called by the handle's destructor.
    [[nodiscard]] bool Register(OsFileHandle& handle);
    void Unregister(OsFileHandle& handle);
    // Number of registered handles.
    size_t GetHandleCount() const;

private:
    bool Fail(int code);
    // Creates and registers the search object; null (last error set) when
    // the folder cannot be opened or memory is exhausted.
    std::unique_ptr<class implFileFinder> StartSearch(const std::string& folder);

    mutable std::mutex m_mutex;
    std::vector<OsFileHandle*> m_handles; // a free slot is null
    size_t m_hint = 0;
    size_t m_count = 0;
};

} // namespace fs

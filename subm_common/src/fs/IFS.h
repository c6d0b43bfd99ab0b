#pragma once
// The process-wide file-system object (fs::GetFileSystem).
//
// Operations return true on success; on failure they leave the errno of the
// failing call as the last error (0 after success). The last error is kept
// per thread, so it always belongs to the calling thread's latest operation.
// UTF-8 paths are passed to the system as they are; wide paths are converted
// to UTF-8 first.
// Results that tell of a failure are [[nodiscard]]: a caller that means to
// go on regardless says so with a (void) cast.

#include "fs/FileTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace fs
{

class IFile;
class IFileFinder;

class IFS
{
public:
    // Destroys every file and search object that is still open.
    virtual ~IFS() = default;

    // Deletes a file.
    [[nodiscard]] virtual bool Delete(const std::string& path) = 0;
    [[nodiscard]] virtual bool Delete(const std::wstring& path) = 0;
    // Copies a file; an existing target is overwritten unless `failIfExists`
    // (then the copy fails with os::kErrFileExists).
    [[nodiscard]] virtual bool Copy(const std::wstring& source, const std::wstring& target, bool failIfExists) = 0;
    // Moves or renames with the kMove* flags. Without kMoveReplaceExisting an
    // existing target makes it fail; kMoveCopyAllowed lets a file move to
    // another file system by copying; kMoveWriteThrough returns after the
    // result is on the disk; kMoveDelayUntilReboot is not supported (EINVAL).
    [[nodiscard]] virtual bool Move(const std::string& source, const std::string& target, uint32_t flags) = 0;
    [[nodiscard]] virtual bool Move(const std::wstring& source, const std::wstring& target, uint32_t flags) = 0;
    // Creates one directory (not its parents).
    [[nodiscard]] virtual bool CreateDir(const std::string& path) = 0;
    [[nodiscard]] virtual bool CreateDir(const std::wstring& path) = 0;
    // Removes an empty directory.
    [[nodiscard]] virtual bool RemoveDir(const std::string& path) = 0;
    [[nodiscard]] virtual bool RemoveDir(const std::wstring& path) = 0;
    // kAttrReadOnly set removes every write permission, clear gives the owner
    // write permission again; other bits have no meaning here and are ignored.
    [[nodiscard]] virtual bool SetAttributes(const std::string& path, uint32_t attributes) = 0;
    [[nodiscard]] virtual bool SetAttributes(const std::wstring& path, uint32_t attributes) = 0;
    // kAttr* bits of the path (a symbolic link itself gives kAttrReparsePoint
    // plus the directory bit of its target), or kInvalidAttributes.
    [[nodiscard]] virtual uint32_t GetAttributes(const std::string& path) = 0;
    [[nodiscard]] virtual uint32_t GetAttributes(const std::wstring& path) = 0;

    virtual uint32_t GetLastError() const = 0;

    // Opens a file with the kOpen* mode bits; `attributes` (kAttrReadOnly)
    // apply to a file that is created. Null on failure, and for mode 0 (then
    // the last error is unchanged). The file is closed when it is destroyed;
    // the file-system object must outlive it.
    [[nodiscard]] virtual std::unique_ptr<IFile> Open(const std::string& path, uint32_t mode, uint32_t attributes) = 0;
    [[nodiscard]] virtual std::unique_ptr<IFile> Open(const std::wstring& path, uint32_t mode, uint32_t attributes) = 0;
    // Starts listing a folder; the record receives the first entry ("." and
    // ".." are listed too). Null on failure. Like a file, the search must not
    // outlive the file-system object.
    [[nodiscard]] virtual std::unique_ptr<IFileFinder> FindFirst(const std::string& folder, FindDataUtf8& data) = 0;
    [[nodiscard]] virtual std::unique_ptr<IFileFinder> FindFirst(const std::wstring& folder, FindData& data) = 0;
};

} // namespace fs

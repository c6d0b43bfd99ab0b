#pragma once
// Process-wide access to the file-system object.
//
// Every translation unit that includes this header holds one reference on the
// file system for its lifetime (the static holder below, constructed during
// static initialisation and destroyed at exit). Functions that use the file
// system take one more around their work (FileSystemRef).

#include "fs/IFS.h"

namespace fs
{

// Take and drop a reference on the file system's holder. The first reference
// keeps an extra one, so the file-system object, once created, lives until
// the process ends.
void AcquireFileSystemRef();
void ReleaseFileSystemRef();

// The file-system object, created on first use. Call it while holding a
// reference.
IFS* GetFileSystem();

// A reference for the lifetime of the object.
class FileSystemRef
{
public:
    FileSystemRef() { AcquireFileSystemRef(); }
    ~FileSystemRef() { ReleaseFileSystemRef(); }
    FileSystemRef(const FileSystemRef&) = delete;
    FileSystemRef& operator=(const FileSystemRef&) = delete;
};

// The per-unit holder: one per including translation unit.
static const FileSystemRef s_fileSystemUnitHolder;

} // namespace fs

#pragma once
// Path helpers. Paths use the native '/' separator only: a backslash is an
// ordinary file-name character here and is never treated as a separator.

#include <string>

inline constexpr wchar_t kPathSeparator = L'/';
inline constexpr char kPathSeparatorA = '/';

// Drops one trailing NUL character (left by fixed-size system buffers), then
// one trailing separator.
void RemoveTrailingPathSeparator(std::wstring& path);
void RemoveTrailingPathSeparator(std::string& path);

// Drops one trailing NUL character, then appends a separator unless the text
// already ends with one; an empty text becomes "/".
void AddTrailingPathSeparator(std::wstring& path);

// The same as AddTrailingPathSeparator on a copy.
std::wstring WithTrailingPathSeparator(std::wstring path);
std::string WithTrailingPathSeparator(std::string path);

// The text after the last separator, one trailing separator ignored; empty
// when there is no separator other than a trailing one ("abc" gives "").
std::wstring GetLastPathComponent(const std::wstring& path);

// The text before the last separator (the separator excluded); empty when
// there is none. "/a" gives "" (the text before the root separator).
std::wstring GetParentPath(const std::wstring& path);
// The same on UTF-8 text.
std::string GetParentPath(const std::string& pathUtf8);

// Resolves "." and ".." components in place. A path beginning with '/' keeps
// that '/' as its root; everything else is relative. "." components go; ".."
// removes the last kept component, or is kept itself when there is nothing to
// remove (or only ".." components were kept, so "../../a" stays). Empty
// components between two separators are kept. A rooted path reduced to
// nothing becomes "/"; a relative one becomes empty.
void NormalizePath(std::wstring& path);

// Folder and name joined with one separator between them. Each part gets a
// trailing separator, the parts are concatenated and one trailing separator
// is removed; a leading separator of the name is not removed, so an empty
// folder yields a path beginning with '/'.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
std::wstring JoinPath(const std::wstring& folder, const std::wstring& part1, const std::wstring& part2);

// The start of the loaded module (executable or shared object) that holds
// `address`; with a null address the module that holds this code. Null when
// the address belongs to no loaded module.
void* GetModuleOfAddress(const void* address);

// The file name of a module (a value from GetModuleOfAddress, or null for the
// module that holds this code). Without `withFolder` only the last component
// is kept (otherwise the full path, normalized); without `withExtension` the
// text from the last '.' of the last component on is dropped. Empty when the
// module is unknown.
std::wstring GetModulePath(bool withFolder, bool withExtension, const void* module = nullptr);
// The same as UTF-8.
std::string GetModulePathUtf8(bool withFolder, bool withExtension, const void* module = nullptr);

#pragma once
// Windows paths on this file system: "\" becomes "/", a drive "X:" maps to
// a folder set for it (or to the root when none is set), and a component
// that does not exist with its exact case is taken from an existing entry
// that matches it without case, as on Windows. Texts are UTF-8 on disk.
#include <filesystem>
#include <string>
#include <string_view>

namespace wc {

// Maps drive letter `letter` to a native folder; an empty folder removes it.
void setDriveRoot(wchar_t letter, const std::wstring& nativeFolder);

// The native path for a Windows path, without looking at the disk.
std::filesystem::path mapPath(std::wstring_view windowsPath);
// The same, with each existing component found without regard to case.
std::filesystem::path resolvePath(std::wstring_view windowsPath);
// The wide text of a native path.
std::wstring pathText(const std::filesystem::path& p);

// Windows wildcard matching without case: "*" any run, "?" one character;
// "*.*" matches every name (also one without a dot).
bool matchesPattern(std::wstring_view name, std::wstring_view pattern);

}  // namespace wc

#pragma once
// The headless backend runs on POSIX file systems, where "/" separates folders;
// "\" and ":" keep their meaning for paths written the Windows way.
namespace platform {
inline constexpr char kPathDelimiters[] = "\\:/";
inline constexpr char kPathSeparator = '/';
// POSIX names take any byte but "/": names from archives are kept as they are.
inline constexpr bool kMendsWindowsNames = false;
}  // namespace platform

#pragma once
namespace platform {
inline constexpr char kPathDelimiters[] = "\\:";
inline constexpr char kPathSeparator = '\\';
inline constexpr bool kMendsWindowsNames = true;
}  // namespace platform

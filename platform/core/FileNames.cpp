// Names that come from elsewhere (archive entries), as the file system takes them.
#include <array>
#include <string>
#include <string_view>

#include "PathRules.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace platform {
namespace {

// Devices Windows opens in place of a file of the name, whatever its extension.
constexpr std::array<std::string_view, 6> kDevices = {"con", "prn", "aux", "nul", "conin$", "conout$"};

bool IsReservedName(std::string_view part) {
  // The device is the name up to its first dot, trailing spaces aside.
  std::string_view base = part.substr(0, part.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string lower = AsciiLower(base);
  for (std::string_view device : kDevices)
    if (lower == device) return true;
  return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '0' &&
         lower[3] <= '9';
}

}  // namespace

std::string WindowsFileName(std::string_view part) {
  std::string name(part);
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos) c = '_';
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  if (name.empty()) return "_";
  return IsReservedName(name) ? "_" + name : name;
}

std::string AcceptedFileName(std::string_view part) {
  return kMendsWindowsNames ? WindowsFileName(part) : std::string(part);
}

}  // namespace platform

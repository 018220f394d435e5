// Names from elsewhere (archive entries) as the file system takes them: the
// Windows rules on every backend, applied by the Win32 backend only, where
// each mended name is one the file system creates under that very name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

struct NameCase {
  const char* name;
  const char* windows;
};

const NameCase kNames[] = {
    {"plain.txt", "plain.txt"},
    {"aux.txt", "_aux.txt"},
    {"CON", "_CON"},
    {"COM1", "_COM1"},
    {"com0.log", "_com0.log"},
    {"lpt1.txt", "_lpt1.txt"},
    {"LPT9.tar.gz", "_LPT9.tar.gz"},
    {"Nul .txt", "_Nul .txt"},
    {"CONIN$", "_CONIN$"},
    {"conout$.txt", "_conout$.txt"},
    {"PRN.", "_PRN"},
    {"COM10", "COM10"},
    {"LPT", "LPT"},
    {"console.txt", "console.txt"},
    {"auxiliary", "auxiliary"},
    {"q<uote>.txt", "q_uote_.txt"},
    {"a.txt:stream", "a.txt_stream"},
    {"w|h*a?t\".txt", "w_h_a_t_.txt"},
    {"trailing. ", "trailing"},
    {"...", "_"},
    {"ctrl\x01\x1f.txt", "ctrl__.txt"},
    {".hidden", ".hidden"},
    {"运单 ö.txt", "运单 ö.txt"},
};

TEST(FileNames, WindowsRules) {
  for (const NameCase& c : kNames) EXPECT_EQ(platform::WindowsFileName(c.name), c.windows) << c.name;
}

TEST(FileNames, EachBackendTakesItsOwn) {
  testing_support::TempDir dir;
  for (const NameCase& c : kNames) {
    const std::string accepted = platform::AcceptedFileName(c.name);
#ifdef _WIN32
    EXPECT_EQ(accepted, c.windows) << c.name;
#else
    EXPECT_EQ(accepted, c.name);
#endif
    // The file arrives under the accepted name, and under no other.
    const std::string folder = dir.File(std::to_string(&c - kNames));
    ASSERT_TRUE(platform::ForceDirectories(folder));
    { platform::FileStream file(folder + platform::PathSeparator() + accepted, platform::kFmCreate); }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::u8string(folder.begin(), folder.end()))) {
      const std::u8string n = e.path().filename().u8string();
      names.emplace_back(n.begin(), n.end());
    }
    EXPECT_EQ(names, std::vector<std::string>{accepted}) << c.name;
  }
}

}  // namespace

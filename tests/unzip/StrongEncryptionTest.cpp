// PKWARE's strong encryption with AES. 7-Zip reads such entries but cannot
// write them: fixtures.py writes the archives to the application note's layout
// (the decryption header in front of the data, keys by SHA-1 and CryptoAPI's
// key derivation, AES in CBC mode), and 7-Zip must extract each, checking
// every CRC, before the engine is tried on it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TempDir.h"
#include "ZipTestSupport.h"
#include "unzip/UnZipper.h"

namespace unzip {
namespace {

constexpr char kPassword[] = "Tarn-wick 7";
// Where text.txt's decryption header starts: behind the first local header,
// its name and the Strong Encryption Header field.
constexpr std::size_t kTextData = 30 + 8 + 12;
// Offsets in a header with an IV and 32 bytes of random data (16 of them padding).
constexpr std::size_t kRestSize = 18, kRandomSize = 30, kRandom = 32, kCertificates = 64, kValidationSize = 68;
constexpr char kDamagedHeader[] = "text.txt: damaged decryption header: its fields do not fit the entry";
constexpr char kDamagedData[] = "text.txt: damaged encrypted data: not whole blocks, or its padding is wrong";

class StrongEncryption : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ziptest::HaveTool("7zz")) GTEST_SKIP() << "7zz is not installed";
  }

  // The fixture with `args` (key bits, IV, methods, random data size,
  // algorithm, bytes cut) and the files 7-Zip extracts from it, which must be
  // all four.
  fs::path Make(const std::string& args, std::map<std::string, std::string>* files = nullptr) {
    const fs::path zip = dir_.Path() / "s.zip", peer = dir_.Path() / "7zz";
    fs::remove(zip);
    fs::remove_all(peer);
    ziptest::MakeFixture("strong_aes", zip, args);
    if (files) {
      EXPECT_EQ(ziptest::Shell("7zz x -y -p'" + std::string(kPassword) + "' -o" + ziptest::Q(peer) + " " +
                               ziptest::Q(zip)),
                0);
      *files = ziptest::Tree(peer);
      EXPECT_EQ(files->size(), 4u);
    }
    return zip;
  }

  // What a run with the right password reports for text.txt in `zip`: its
  // failure as OnBadCRC gives it, or "password refused" when no password
  // opens it. The other entries must extract.
  std::string TextFailure(const fs::path& zip) {
    const fs::path out = dir_.Path() / "out";
    fs::remove_all(out);
    TUnZipper u;
    u.SetDoProcessMessages(false);
    u.SetZipName(zip.string());
    u.SetDestDir(out.string());
    u.SetRecreateDirs(true);
    u.SetPassword(kPassword);
    u.SetDoAll(true);
    std::string failure;
    u.OnBadCRC = [&](TUnZipper& s, std::uint32_t, std::uint32_t, int index) {
      failure += s.Entry(index).FileName + ": " + s.EntryError();
    };
    u.OnSkippingFile = [&](TUnZipper& s, TSkipReason reason, const std::string&, int index, bool&) {
      failure += s.Entry(index).FileName + (reason == TSkipReason::BadPassword ? ": password refused" : ": skipped");
    };
    EXPECT_EQ(u.UnZip(), 3);
    EXPECT_FALSE(fs::exists(out / "text.txt"));
    EXPECT_TRUE(fs::exists(out / "sub" / "noise.bin"));
    return failure;
  }

  TempDir dir_;
};

TEST_F(StrongEncryption, EveryKeyLengthAsSevenZipReadsIt) {
  for (const char* bits : {"128", "192", "256"}) {
    for (const char* iv : {"header", "made"}) {
      for (const char* methods : {"deflate", "stored"}) {
        for (const char* randomSize : {"16", "256"}) {
          const std::string args = std::string(bits) + " " + iv + " " + methods + " " + randomSize;
          SCOPED_TRACE(args);
          std::map<std::string, std::string> files;
          const fs::path zip = Make(args, &files);
          const fs::path ours = dir_.Path() / "ours";
          fs::remove_all(ours);
          EXPECT_EQ(ziptest::Shell(ziptest::Unzipper() + " extract " + ziptest::Q(zip) + " -d " + ziptest::Q(ours) +
                                   " -P '" + kPassword + "'"),
                    0);
          EXPECT_TRUE(ziptest::Tree(ours) == files);
        }
      }
    }
  }
}

// A wrong password goes through the password events as for any encrypted
// entry, once for the run.
TEST_F(StrongEncryption, WrongPassword) {
  std::map<std::string, std::string> files;
  const fs::path zip = Make("256 header mixed 32", &files);
  const fs::path out = dir_.Path() / "out";
  TUnZipper z;
  z.SetDoProcessMessages(false);
  z.SetZipName(zip.string());
  z.SetDestDir(out.string());
  z.SetRecreateDirs(true);
  z.SetDoAll(true);
  z.SetPassword("wrong");
  int asked = 0;
  z.OnBadPassword = [&](TUnZipper&, int, std::string& next) {
    ++asked;
    next = kPassword;
  };
  EXPECT_EQ(z.UnZip(), 4);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(ziptest::Tree(out) == files);
}

// A damaged decryption header fails its entry as damaged, without asking for
// another password; random data that no longer decrypts refuses the password.
TEST_F(StrongEncryption, DamagedHeader) {
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int width;  // 0: the byte there one higher; 1 with no value: a bit flipped
    const char* failure;
  } const cases[] = {
      {"an IV longer than the entry", 0, 0xFFFF, 2, kDamagedHeader},
      {"an IV of 12 bytes", 0, 12, 2, kDamagedHeader},
      {"the rest longer than the engine reads", kRestSize, 0x7FFFFFFF, 4, kDamagedHeader},
      {"the rest one byte longer", kRestSize, 0, 0, kDamagedHeader},
      {"random data not in blocks", kRandomSize, 24, 2, kDamagedHeader},
      {"validation data longer than the rest", kValidationSize, 17, 2, kDamagedHeader},
      {"a changed byte in the random data", kRandom + 3, 0, 1, "text.txt: password refused"},
  };
  const std::string bytes = ziptest::ReadFile(Make("192 header deflate 16", nullptr));
  ASSERT_EQ(bytes.substr(kTextData + kCertificates, 4), std::string(4, '\0'));  // the layout is as assumed
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = bytes;
    const std::size_t at = kTextData + c.at;
    if (c.width == 0) {
      damaged[at] = static_cast<char>(damaged[at] + 1);
    } else if (c.value == 0) {
      damaged[at] = static_cast<char>(damaged[at] ^ 0x40);
    } else {
      for (int i = 0; i < c.width; ++i) damaged[at + i] = static_cast<char>(c.value >> (8 * i));
    }
    const fs::path bad = dir_.Path() / "bad.zip";
    ziptest::WriteFile(bad, damaged);
    EXPECT_EQ(TextFailure(bad), c.failure);
  }
}

// A byte changed in the data or in its last block (the padding), and data cut
// short, by part of a block or by whole ones: the entry fails as damaged,
// the password is not asked again, and nothing of it is left.
TEST_F(StrongEncryption, DamagedAndCutData) {
  for (const std::string methods : {"deflate", "stored"}) {
    SCOPED_TRACE(methods);
    const fs::path zip = Make("256 header " + methods + " 32", nullptr);
    const std::string bytes = ziptest::ReadFile(zip);
    TUnZipper info;
    info.SetZipName(zip.string());
    info.ReadZip();
    ASSERT_EQ(info.Entry(0).FileName, "text.txt");
    const std::size_t end = kTextData + info.Entry(0).CompressedSize;
    for (const std::size_t fromEnd : {std::size_t{3000}, std::size_t{1}}) {
      SCOPED_TRACE(fromEnd);
      std::string damaged = bytes;
      damaged[end - fromEnd] = static_cast<char>(damaged[end - fromEnd] ^ 0x10);
      const fs::path bad = dir_.Path() / "bad.zip";
      ziptest::WriteFile(bad, damaged);
      const std::string failure = TextFailure(bad);
      EXPECT_EQ(failure.rfind("text.txt: ", 0), 0u) << failure;
      if (fromEnd == 1) {
        EXPECT_EQ(failure, kDamagedData);
      }
    }
    for (const char* cut : {"5", "16", "48"}) {
      SCOPED_TRACE(std::string("cut ") + cut);
      const std::string failure = TextFailure(Make("256 header " + methods + " 32 0 " + cut, nullptr));
      EXPECT_EQ(failure.rfind("text.txt: ", 0), 0u) << failure;
      if (std::string(cut) == "5") {
        EXPECT_EQ(failure, kDamagedData);
      }
    }
  }
}

// RC2 and 3DES are not read: such entries say so, and no password is asked.
TEST_F(StrongEncryption, OtherAlgorithmsAreUnsupported) {
  for (const char* algorithm : {"0x6603", "0x6702"}) {  // 3DES-168, RC2
    SCOPED_TRACE(algorithm);
    const fs::path zip = Make(std::string("128 header mixed 16 ") + algorithm, nullptr);
    TUnZipper z;
    z.SetDoProcessMessages(false);
    z.SetZipName(zip.string());
    z.SetTestOnly(true);
    z.SetPassword(kPassword);
    z.SetDoAll(true);
    std::vector<std::string> failures;
    z.OnSkippingFile = [&](TUnZipper& s, TSkipReason reason, const std::string&, int, bool&) {
      EXPECT_EQ(reason, TSkipReason::Unsupported);
      failures.push_back(s.LastError());
    };
    z.OnBadPassword = [&](TUnZipper&, int, std::string&) { ADD_FAILURE() << "asked for a password"; };
    EXPECT_EQ(z.UnZip(), 0);
    EXPECT_EQ(failures, std::vector<std::string>(4, "encrypted with a method this build does not support"));
  }
}

}  // namespace
}  // namespace unzip

// PKWARE's strong encryption in the driver: the input is one entry's method
// (a byte), declared CRC-32 and size (four bytes each) and its data (the
// decryption header and the encrypted data), wrapped in an archive and tested
// with the password "pw".
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ZipWriter.h"
#include "unzip/UnZipper.h"

namespace {

constexpr std::uint16_t kMethods[] = {0, 8, 12, 14, 93, 95, 98};
constexpr std::uint32_t kMaxSize = 1 << 20;
constexpr std::size_t kFixed = 9;

std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kFixed) return 0;
  static const std::string path = "/tmp/tw-fuzz-strong-" + std::to_string(getpid()) + ".zip";
  testing_support::ZipEntry e{"e", ""};
  e.method = kMethods[data[0] % std::size(kMethods)];
  e.flags = 0x41;  // encrypted, strong encryption
  // The Strong Encryption Header field naming AES-256 by password: a header
  // that does not read is then damage.
  e.extra = std::string("\x17\x00\x08\x00\x02\x00\x10\x66\x00\x01\x01\x00", 12);
  e.crc = Get32(data + 1);
  e.size = Get32(data + 5) % kMaxSize;
  e.packed = std::string(reinterpret_cast<const char*>(data + kFixed), size - kFixed);
  const std::string zip = testing_support::MakeZip({e});
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(zip.data(), 1, zip.size(), f);
  std::fclose(f);
  unzip::TUnZipper z;
  z.SetDoProcessMessages(false);
  z.SetTestOnly(true);
  z.SetDoAll(true);
  z.SetPassword("pw");
  try {
    z.SetZipName(path);
    z.UnZip();
  } catch (const platform::Exception&) {
    // Documented errors are the expected outcome for most inputs.
  }
  return 0;
}

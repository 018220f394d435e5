// PKWARE's strong encryption with AES (general purpose flag bit 6), through
// libgcrypt: the decryption header in front of an entry's data, the password
// check it makes possible, and the data in AES's CBC mode. Keys come from the
// password and the header's random data by SHA-1 and the key derivation of
// Microsoft's CryptoAPI. RC2, 3DES and certificate-only entries are left out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace unzip {

// The decryption header: the IV, then the size of the rest, which holds the
// algorithm, the random data encrypted with the password's key, and the
// password validation data (with its CRC-32) encrypted with the entry's key.
struct TStrongHeader {
  std::vector<std::uint8_t> iv;  // empty: made from the entry's CRC and size
  std::uint16_t algorithm = 0;
  std::uint16_t bitLength = 0;
  std::vector<std::uint8_t> randomData;
  std::vector<std::uint8_t> validation;
  // Bytes in front of the data.
  std::uint32_t size = 0;
};

// Bytes of the header in front of the size of the rest (the IV size), and
// the most its rest may hold when a password opens it.
inline constexpr std::uint32_t kStrongIvSizeField = 2;
inline constexpr std::uint32_t kStrongSizeField = 4;
inline constexpr std::uint32_t kStrongMaxRest = 10 + 0xFFFF + 4 + 2 + 0xFFFF;

// Whether this build reads entries of `algorithm` with keys of `bitLength`
// bits and processing `flags`: AES, opened by a password.
bool StrongAesByPassword(std::uint16_t algorithm, std::uint16_t bitLength, std::uint16_t flags);

// What a decryption header is to this build: one a password opens with AES,
// one of another algorithm or for certificates, or one whose fields do not fit.
enum class TStrongVerdict { Sound, Unsupported, Damaged };

// Reads the header in `p` (`n` bytes, the whole header) into `h`, which holds
// it when the verdict is Sound.
TStrongVerdict ParseStrongHeader(const std::uint8_t* p, std::size_t n, TStrongHeader& h);

class TStrongDecrypter {
 public:
  TStrongDecrypter();
  ~TStrongDecrypter();
  TStrongDecrypter(const TStrongDecrypter&) = delete;
  TStrongDecrypter& operator=(const TStrongDecrypter&) = delete;

  // True when `password` opens `header` of an entry with `crc` and `size`;
  // the entry's data is then decrypted from its start.
  bool Start(const std::string& password, const TStrongHeader& header, std::uint32_t crc, std::uint64_t size);
  // Decrypts `n` bytes of the data in place, `last` for its final piece,
  // whose padding is dropped; returns the plain bytes among them, or nothing
  // when the data is damaged (not whole blocks, or no sound padding).
  std::optional<std::size_t> Decrypt(std::uint8_t* data, std::size_t n, bool last);

 private:
  struct Cipher;
  std::unique_ptr<Cipher> cipher_;
};

}  // namespace unzip

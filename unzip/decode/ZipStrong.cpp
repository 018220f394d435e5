#include "decode/ZipStrong.h"

#include <gcrypt.h>

#include <array>
#include <cstring>

#include "core/Crc32.h"
#include "core/ZipBytes.h"
#include "decode/Gcrypt.h"

namespace unzip {
namespace {

constexpr std::size_t kBlockSize = 16;
constexpr std::size_t kSha1Size = 20;
// The key derivation hashes the digest in two 64-byte pads.
constexpr std::size_t kPadSize = 64;
constexpr std::uint8_t kInnerPad = 0x36, kOuterPad = 0x5C;
// Without an IV in the header, the entry's CRC-32 and 64-bit size stand for
// it, and only these 12 bytes count into the entry's key.
constexpr std::size_t kMadeIvSize = 12;
// Of the algorithms, the AES ones: their ids and key lengths in bits.
struct TAlgorithm {
  std::uint16_t id;
  std::uint16_t bits;
  int cipher;
};
constexpr TAlgorithm kAlgorithms[] = {
    {0x660E, 128, GCRY_CIPHER_AES128}, {0x660F, 192, GCRY_CIPHER_AES192}, {0x6610, 256, GCRY_CIPHER_AES256}};
// Processing flags: a password opens the entry. The certificate count after
// the random data is 0 then.
constexpr std::uint16_t kFlagPassword = 0x0001;

const TAlgorithm* FindAlgorithm(std::uint16_t id, std::uint16_t bits) {
  for (const TAlgorithm& a : kAlgorithms)
    if (a.id == id && a.bits == bits) return &a;
  return nullptr;
}

using TDigest = std::array<std::uint8_t, kSha1Size>;

TDigest Sha1(const std::uint8_t* a, std::size_t an, const std::uint8_t* b = nullptr, std::size_t bn = 0) {
  gcry_md_hd_t md;
  TDigest digest{};
  if (gcry_md_open(&md, GCRY_MD_SHA1, 0) != 0) return digest;
  gcry_md_write(md, a, an);
  if (bn) gcry_md_write(md, b, bn);
  std::memcpy(digest.data(), gcry_md_read(md, GCRY_MD_SHA1), kSha1Size);
  gcry_md_close(md);
  return digest;
}

// CryptoAPI's key from a SHA-1 digest for AES: the digest in an inner and an
// outer pad, each hashed, the key taken from the two hashes in a row.
std::array<std::uint8_t, 2 * kSha1Size> DeriveKey(const TDigest& digest) {
  std::array<std::uint8_t, 2 * kSha1Size> key{};
  std::uint8_t pad[kPadSize];
  for (const std::uint8_t fill : {kInnerPad, kOuterPad}) {
    std::memset(pad, fill, kPadSize);
    for (std::size_t i = 0; i < kSha1Size; ++i) pad[i] ^= digest[i];
    const TDigest half = Sha1(pad, kPadSize);
    std::memcpy(key.data() + (fill == kInnerPad ? 0 : kSha1Size), half.data(), kSha1Size);
  }
  return key;
}

// PKCS #7: the last block ends in n bytes of the value n, 1 to a whole block.
std::optional<std::size_t> Padding(const std::uint8_t* data, std::size_t n) {
  if (n < kBlockSize) return std::nullopt;
  const std::uint8_t pad = data[n - 1];
  if (pad == 0 || pad > kBlockSize) return std::nullopt;
  for (std::size_t i = n - pad; i < n; ++i)
    if (data[i] != pad) return std::nullopt;
  return pad;
}

}  // namespace

bool StrongAesByPassword(std::uint16_t algorithm, std::uint16_t bitLength, std::uint16_t flags) {
  return FindAlgorithm(algorithm, bitLength) && (flags & kFlagPassword);
}

TStrongVerdict ParseStrongHeader(const std::uint8_t* p, std::size_t n, TStrongHeader& h) {
  constexpr auto kDamaged = TStrongVerdict::Damaged;
  if (n < kStrongIvSizeField) return kDamaged;
  const std::uint16_t ivSize = Get16(p);
  if (n < kStrongIvSizeField + ivSize + kStrongSizeField) return kDamaged;
  h.iv.assign(p + kStrongIvSizeField, p + kStrongIvSizeField + ivSize);
  const std::size_t restAt = kStrongIvSizeField + ivSize + kStrongSizeField;
  const std::uint32_t rest = Get32(p + restAt - kStrongSizeField);
  // Format, algorithm, bit length, flags, random data size.
  constexpr std::size_t kFixed = 10;
  if (rest > kStrongMaxRest || n != restAt + rest || rest < kFixed) return kDamaged;
  TFieldReader f(p + restAt);
  f.U16();  // the format: 3
  h.algorithm = f.U16();
  h.bitLength = f.U16();
  const std::uint16_t flags = f.U16();
  const std::uint16_t randomSize = f.U16();
  const std::uint8_t* at = p + restAt + kFixed;
  const std::uint8_t* end = p + n;
  // The random data, the certificate count, the validation data's size.
  if (static_cast<std::size_t>(end - at) < std::size_t{randomSize} + 4 + 2) return kDamaged;
  h.randomData.assign(at, at + randomSize);
  at += randomSize;
  const std::uint32_t certificates = Get32(at);
  const std::uint16_t validationSize = Get16(at + 4);
  at += 6;
  if (static_cast<std::size_t>(end - at) != validationSize) return kDamaged;
  h.validation.assign(at, end);
  if (!StrongAesByPassword(h.algorithm, h.bitLength, flags) || certificates != 0)
    return TStrongVerdict::Unsupported;
  // AES's IV is a block; the random data ends in a block of padding; the
  // validation data ends in its CRC.
  const bool blocks = (ivSize == 0 || ivSize == kBlockSize) && randomSize >= 2 * kBlockSize &&
                      randomSize % kBlockSize == 0 && validationSize >= kBlockSize && validationSize % kBlockSize == 0;
  if (!blocks) return kDamaged;
  h.size = static_cast<std::uint32_t>(n);
  return TStrongVerdict::Sound;
}

struct TStrongDecrypter::Cipher {
  gcry_cipher_hd_t h = nullptr;
  ~Cipher() {
    if (h) gcry_cipher_close(h);
  }
};

TStrongDecrypter::TStrongDecrypter() { InitGcrypt(); }

TStrongDecrypter::~TStrongDecrypter() = default;

bool TStrongDecrypter::Start(const std::string& password, const TStrongHeader& header, std::uint32_t crc,
                             std::uint64_t size) {
  cipher_.reset();
  const TAlgorithm* algorithm = FindAlgorithm(header.algorithm, header.bitLength);
  if (!algorithm) return false;
  const std::size_t keySize = algorithm->bits / 8u;
  std::uint8_t iv[kBlockSize] = {};
  std::size_t ivHashed = kBlockSize;
  if (header.iv.empty()) {
    for (int i = 0; i < 4; ++i) iv[i] = static_cast<std::uint8_t>(crc >> (8 * i));
    for (int i = 0; i < 8; ++i) iv[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    ivHashed = kMadeIvSize;
  } else {
    std::memcpy(iv, header.iv.data(), kBlockSize);
  }
  auto cipher = std::make_unique<Cipher>();
  auto begin = [&](const std::uint8_t* key) {
    return (cipher->h || gcry_cipher_open(&cipher->h, algorithm->cipher, GCRY_CIPHER_MODE_CBC, 0) == 0) &&
           gcry_cipher_setkey(cipher->h, key, keySize) == 0 && gcry_cipher_setiv(cipher->h, iv, kBlockSize) == 0;
  };
  // The password's key opens the random data, which must end in a whole block of padding.
  const auto master = DeriveKey(Sha1(reinterpret_cast<const std::uint8_t*>(password.data()), password.size()));
  std::vector<std::uint8_t> random = header.randomData;
  if (!begin(master.data()) || gcry_cipher_decrypt(cipher->h, random.data(), random.size(), nullptr, 0) != 0 ||
      Padding(random.data(), random.size()) != kBlockSize)
    return false;
  // The entry's key, from the IV and the random data, opens the validation
  // data, whose CRC-32 must match; the data follows in the same chain.
  const auto key = DeriveKey(Sha1(iv, ivHashed, random.data(), random.size() - kBlockSize));
  std::vector<std::uint8_t> check = header.validation;
  if (!begin(key.data()) || gcry_cipher_decrypt(cipher->h, check.data(), check.size(), nullptr, 0) != 0) return false;
  const std::size_t checked = check.size() - 4;
  if (~UpdateCrc32(kCrcPreset, check.data(), checked) != Get32(check.data() + checked)) return false;
  cipher_ = std::move(cipher);
  return true;
}

std::optional<std::size_t> TStrongDecrypter::Decrypt(std::uint8_t* data, std::size_t n, bool last) {
  if (!cipher_ || n % kBlockSize != 0 || gcry_cipher_decrypt(cipher_->h, data, n, nullptr, 0) != 0)
    return std::nullopt;
  if (!last) return n;
  const std::optional<std::size_t> pad = Padding(data, n);
  if (!pad) return std::nullopt;
  return n - *pad;
}

}  // namespace unzip

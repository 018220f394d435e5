// libgcrypt, made ready once before the engine's first use of it.
#pragma once
#include <gcrypt.h>

namespace unzip {

inline void InitGcrypt() {
  static const bool ready = [] {
    gcry_check_version(nullptr);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    return true;
  }();
  (void)ready;
}

}  // namespace unzip

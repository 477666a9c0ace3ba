#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What a file held, kept small: its size and a hash of its bytes, enough to
// tell later whether it still holds exactly those bytes.
struct Fingerprint {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;

  bool operator==(const Fingerprint& other) const {
    return size == other.size && hash == other.hash;
  }
  bool operator!=(const Fingerprint& other) const { return !(*this == other); }
};

// Takes a file's bytes in blocks of any size; the fingerprint is the same
// however they were cut.
class Fingerprinting {
 public:
  void Add(std::string_view bytes);
  Fingerprint Done() const;

 private:
  static constexpr std::size_t kLanes = 4;
  static constexpr std::size_t kGroup = kLanes * sizeof(std::uint64_t);

  void MixGroup(const char* group);

  std::uint64_t size_ = 0;
  std::uint64_t lanes_[kLanes] = {0x9E3779B97F4A7C15u, 0xBF58476D1CE4E5B9u, 0x94D049BB133111EBu,
                                  0xD6E8FEB86659FD93u};
  char pending_[kGroup] = {};  // the bytes of a group not yet complete
  std::size_t held_ = 0;
};

// "<size> <hash in 16 hexadecimal digits>", and back; false for any other text.
std::string FingerprintText(const Fingerprint& print);
bool ParseFingerprint(std::string_view text, Fingerprint* print);

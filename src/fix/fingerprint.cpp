#include "fix/fingerprint.h"

#include <algorithm>
#include <cstring>

// The bytes are taken eight at a time, each word mixed into the hash by a
// multiplication and a shift: fast enough to go along with a copy of the
// file, and no accident of an editor's append leaves it as it was.
void Fingerprinting::Mix(std::uint64_t word) {
  hash_ = (hash_ ^ word) * 0xFF51AFD7ED558CCDu;
  hash_ ^= hash_ >> 32;
}

void Fingerprinting::Add(std::string_view bytes) {
  size_ += bytes.size();
  if (held_ > 0) {
    const std::size_t taken = std::min(bytes.size(), sizeof pending_ - held_);
    std::memcpy(pending_ + held_, bytes.data(), taken);
    held_ += taken;
    bytes.remove_prefix(taken);
    if (held_ < sizeof pending_) {
      return;
    }
    std::uint64_t word;
    std::memcpy(&word, pending_, sizeof word);
    Mix(word);
    held_ = 0;
  }
  for (; bytes.size() >= sizeof(std::uint64_t); bytes.remove_prefix(sizeof(std::uint64_t))) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data(), sizeof word);
    Mix(word);
  }
  std::memcpy(pending_ + held_, bytes.data(), bytes.size());
  held_ += bytes.size();
}

// The last bytes are mixed in with the size, so that files that differ only
// in trailing zero bytes differ.
Fingerprint Fingerprinting::Done() const {
  Fingerprinting last = *this;
  std::uint64_t word = 0;
  std::memcpy(&word, pending_, held_);
  last.Mix(word);
  last.Mix(size_);
  return {size_, last.hash_};
}

std::string FingerprintText(const Fingerprint& print) {
  static const char kHex[] = "0123456789abcdef";
  std::string text = std::to_string(print.size) + " ";
  for (int shift = 60; shift >= 0; shift -= 4) {
    text += kHex[(print.hash >> shift) & 15];
  }
  return text;
}

bool ParseFingerprint(std::string_view text, Fingerprint* print) {
  const std::size_t blank = text.find(' ');
  if (blank == 0 || blank == std::string_view::npos || text.size() - blank - 1 != 16) {
    return false;
  }
  Fingerprint read;
  for (char c : text.substr(0, blank)) {
    if (c < '0' || c > '9' || read.size > (UINT64_MAX - 9) / 10) {
      return false;
    }
    read.size = read.size * 10 + static_cast<std::uint64_t>(c - '0');
  }
  for (char c : text.substr(blank + 1)) {
    const char* digit = std::strchr("0123456789abcdef", c);
    if (c == '\0' || digit == nullptr) {
      return false;
    }
    read.hash = (read.hash << 4) | static_cast<std::uint64_t>(digit - "0123456789abcdef");
  }
  *print = read;
  return true;
}

#include "fix/fingerprint.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint64_t Mixed(std::uint64_t hash, std::uint64_t word) {
  hash = (hash ^ word) * 0xFF51AFD7ED558CCDu;
  return hash ^ (hash >> 32);
}

}  // namespace

// The bytes are taken 32 at a time, eight into each of four hashes, each word
// mixed in by a multiplication and a shift: the four go on side by side, fast
// enough to go along with a copy of the file, and no accident of an editor's
// append leaves them as they were.
void Fingerprinting::MixGroup(const char* group) {
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    std::uint64_t word;
    std::memcpy(&word, group + lane * sizeof word, sizeof word);
    lanes_[lane] = Mixed(lanes_[lane], word);
  }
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
    MixGroup(pending_);
    held_ = 0;
  }
  for (; bytes.size() >= kGroup; bytes.remove_prefix(kGroup)) {
    MixGroup(bytes.data());
  }
  std::memcpy(pending_ + held_, bytes.data(), bytes.size());
  held_ += bytes.size();
}

// The last bytes, zeros after them, are mixed in with the size, so that
// files that differ only in trailing zero bytes differ.
Fingerprint Fingerprinting::Done() const {
  Fingerprinting last = *this;
  std::memset(last.pending_ + held_, 0, sizeof pending_ - held_);
  last.MixGroup(last.pending_);
  std::uint64_t hash = Mixed(last.lanes_[0], size_);
  for (std::size_t lane = 1; lane < kLanes; ++lane) {
    hash = Mixed(hash, last.lanes_[lane]);
  }
  return {size_, hash};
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

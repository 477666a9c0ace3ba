#include "console/console_text.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The length of the sequence a lead byte begins; 0 for a byte that begins
// none.
std::size_t LengthOf(unsigned char lead) {
  return lead < 0x80   ? 1
         : lead < 0xC2 ? 0
         : lead < 0xE0 ? 2
         : lead < 0xF0 ? 3
         : lead < 0xF5 ? 4
                       : 0;
}

// The character at the start of `text`, of `length` bytes, or -1 where those
// do not form one.
long Decode(std::string_view text, std::size_t length) {
  static const long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  long code = static_cast<unsigned char>(text[0]) & (0x7F >> (length == 1 ? 0 : length));
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) {
      return -1;
    }
    code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  const bool valid = code >= kLeast[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  return valid ? code : -1;
}

void Append(long code, std::u16string* wide) {
  if (code < 0x10000) {
    wide->push_back(static_cast<char16_t>(code));
    return;
  }
  code -= 0x10000;
  wide->push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  wide->push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

// Whether `tail` could be the start of a character that goes on.
bool BeginsACharacter(std::string_view tail) {
  for (std::size_t i = 1; i < tail.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(tail[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::size_t AppendUtf16(std::string_view utf8, std::u16string* wide) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t length = LengthOf(static_cast<unsigned char>(utf8[at]));
    if (length > utf8.size() - at && BeginsACharacter(utf8.substr(at))) {
      break;
    }
    const long code =
        length == 0 || length > utf8.size() - at ? -1 : Decode(utf8.substr(at), length);
    Append(code < 0 ? kReplacement : code, wide);
    at += code < 0 ? 1 : length;
  }
  return at;
}

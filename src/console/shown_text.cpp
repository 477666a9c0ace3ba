#include "console/shown_text.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The code point of the sequence at `text`, or -1 when the bytes there do
// not form one: a stray byte, a sequence cut short, an overlong form, a
// surrogate or a value beyond U+10FFFF.
long Decode(std::string_view text, std::size_t* length) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t size = lead < 0xC2   ? 0
                           : lead < 0xE0 ? 2
                           : lead < 0xF0 ? 3
                           : lead < 0xF5 ? 4
                                         : 0;
  if (size == 0 || text.size() < size) {
    return -1;
  }
  long code = lead & (0x7F >> size);
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(next)) {
      return -1;
    }
    code = (code << 6) | (next & 0x3F);
  }
  static const long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool valid = code >= kLeast[size] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  *length = size;
  return valid ? code : -1;
}

// Characters that change how the text around them looks without being
// seen: zero-width ones, the marks and controls of writing direction, and
// the byte-order mark.
bool IsInvisible(long code) {
  return (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

void EscapeCode(std::string& out, long code) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) {
    out += kHex[(code >> shift) & 15];
  }
}

void Escape(std::string& out, unsigned char c) {
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// Adds the character at the start of `text` to `out`, made safe; returns how
// many bytes it took.
std::size_t AddOne(std::string& out, std::string_view text) {
  const auto c = static_cast<unsigned char>(text[0]);
  if (c < 0x80) {
    if (c == '\t') {
      out += ' ';
    } else if (c < 0x20 || c == 0x7F) {
      Escape(out, c);
    } else {
      out += static_cast<char>(c);
    }
    return 1;
  }
  std::size_t length = 1;
  const long code = Decode(text, &length);
  if (code < 0 || code <= 0x9F) {
    Escape(out, c);
    return 1;
  }
  if (IsInvisible(code)) {
    EscapeCode(out, code);
  } else {
    out.append(text.data(), length);
  }
  return length;
}

}  // namespace

std::string Shown(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    text.remove_prefix(AddOne(out, text));
  }
  return out;
}

std::string ShownShort(std::string_view text, bool more) {
  std::size_t end = text.size();
  if (end > kShownBytes) {
    end = kShownBytes;
    for (int back = 0; back < 3 && IsContinuation(static_cast<unsigned char>(text[end])); ++back) {
      --end;
    }
  }
  std::string out = Shown(text.substr(0, end));
  if (more || end < text.size()) {
    out += "...";
  }
  return out;
}

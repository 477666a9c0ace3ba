/*
 * Converts between UTF-8 and UTF-16 with the Win32 code page calls, each in two passes: one to
 * learn the output length, one to fill it.
 */
#include "files/utf16.h"

#include <windows.h>

bool Widen(std::string_view utf8, std::wstring* wide) {
  wide->clear();
  // Empty input returns early, since a zero input length makes the sizing call fail.
  if (utf8.empty()) {
    return true;
  }
  const int size = static_cast<int>(utf8.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length <= 0) {
    return false;
  }
  wide->resize(static_cast<std::size_t>(length));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide->data(),
                             length) == length;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) {
    return "";
  }
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  // A failed sizing pass yields an empty string rather than a negative size.
  std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

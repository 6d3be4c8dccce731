#include "base/Latin1.h"

#include <cstring>

namespace pelk {

wxString FromLatin1(const char* bytes, size_t maxLen) {
  if (!bytes) return wxString();
  size_t n = 0;
  while (n < maxLen && bytes[n] != '\0') ++n;
  // Every byte is a Latin-1 character, so build the string directly.
  wxString out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out += (wchar_t)(unsigned char)bytes[i];
  return out;
}

wxString FromLatin1(const std::string& bytes) { return FromLatin1(bytes.data(), bytes.size()); }

namespace {

// The Latin-1 stand-in of a character outside Latin-1.
char StandIn(unsigned long c) {
  switch (c) {
    case 0x150: return '\xd5';  // Ő as Õ
    case 0x151: return '\xf5';  // ő as õ
    case 0x170: return '\xdb';  // Ű as Û
    case 0x171: return '\xfb';  // ű as û
    default: return '?';
  }
}

}  // namespace

std::string ToLatin1(const wxString& text) {
  std::string out;
  out.reserve(text.length());
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    wxUniChar c = *it;
    unsigned long v = c.GetValue();
    out += v <= 0xFF ? (char)(unsigned char)v : StandIn(v);
  }
  return out;
}

void CopyField(char* field, size_t fieldSize, const char* text, bool terminate) {
  if (!field || fieldSize == 0) return;
  size_t room = terminate ? fieldSize - 1 : fieldSize;
  const size_t n = text ? strnlen(text, room) : 0;
  memcpy(field, text ? text : "", n);
  memset(field + n, 0, fieldSize - n);
}

void CopyField(char* field, size_t fieldSize, const wxString& text, bool terminate) {
  std::string bytes = ToLatin1(text);
  // An embedded NUL ends the text, as it would in the field.
  CopyField(field, fieldSize, bytes.c_str(), terminate);
}

std::string Latin1ToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    if (b < 0x80) {
      out += (char)b;
    } else {
      out += (char)(0xC0 | (b >> 6));
      out += (char)(0x80 | (b & 0x3F));
    }
  }
  return out;
}

bool IsValidUtf8(const char* bytes, size_t size) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
  size_t i = 0;
  while (i < size) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t more;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      more = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      more = 2;
      if (b == 0xE0) lo = 0xA0;  // overlong
      if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      more = 3;
      if (b == 0xF0) lo = 0x90;  // overlong
      if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      return false;  // a continuation byte, C0, C1 or F5 to FF
    }
    if (size - i - 1 < more) return false;
    if (p[i + 1] < lo || p[i + 1] > hi) return false;
    for (size_t k = 2; k <= more; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += more + 1;
  }
  return true;
}

size_t Utf8PrefixLength(const std::string& bytes, size_t maxBytes) {
  if (bytes.size() <= maxBytes) return bytes.size();
  size_t n = maxBytes;
  // Back over the continuation bytes of the character that does not fit.
  while (n > 0 && ((unsigned char)bytes[n] & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace pelk

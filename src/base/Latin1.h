// The one pair of conversions between wxString and the ISO-8859-1 bytes of
// record files, language files, validation files and report files, and the
// few UTF-8 helpers of the text table (which holds UTF-8, so that Hungarian
// can be spelled with ő and ű).
#pragma once

#include <cstddef>
#include <string>
#include <wx/string.h>

namespace pelk {

// Bytes up to the first NUL or `maxLen`, whichever comes first, so that a
// field without terminator is never read past its end.
wxString FromLatin1(const char* bytes, size_t maxLen);
wxString FromLatin1(const std::string& bytes);

// ő, ű, Ő and Ű become õ, û, Õ and Û, the letters that stood for them
// before Latin-1 files could be anything else; any other character outside
// Latin-1 becomes '?'. Nothing ever corrupts a record.
std::string ToLatin1(const wxString& text);

// Copies `text` into a fixed field of `fieldSize` bytes, cut to
// fieldSize - 1 bytes and always terminated; the rest of the field is
// zeroed. With `terminate` false the whole field may be filled (for the
// few fields that are stored without a terminator).
void CopyField(char* field, size_t fieldSize, const wxString& text, bool terminate = true);
void CopyField(char* field, size_t fieldSize, const char* text, bool terminate = true);

// Latin-1 bytes as UTF-8: every byte is the character of its code.
std::string Latin1ToUtf8(const std::string& bytes);
// Whether the bytes are well-formed UTF-8: no stray continuation byte, no
// truncated, overlong or surrogate sequence, nothing above U+10FFFF.
bool IsValidUtf8(const char* bytes, size_t size);
// The length of the longest start of `bytes` (valid UTF-8) that fits in
// `maxBytes` without cutting a character in two.
size_t Utf8PrefixLength(const std::string& bytes, size_t maxBytes);

}  // namespace pelk

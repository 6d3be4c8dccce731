// Keys for the part-by-part fields written as characters, so that a test
// case reads as what the observer types: digits, ' ' Space, '>' Right,
// '<' Left, 'H' Home, 'E' End, '^' Up, 'v' Down, '?' any other key.
#pragma once

#include <string>

#include "astro/PartField.h"

namespace pelk_test {

inline pelk::FieldKey ScriptKey(char k) {
  using pelk::FieldKey;
  switch (k) {
    case ' ': return FieldKey::Of(FieldKey::SPACE);
    case '>': return FieldKey::Of(FieldKey::RIGHT);
    case '<': return FieldKey::Of(FieldKey::LEFT);
    case 'H': return FieldKey::Of(FieldKey::HOME);
    case 'E': return FieldKey::Of(FieldKey::END);
    case '^': return FieldKey::Of(FieldKey::UP);
    case 'v': return FieldKey::Of(FieldKey::DOWN);
    case '?': return FieldKey::Of(FieldKey::OTHER);
    default: return FieldKey::Digit(k - '0');
  }
}

// What each key of a script did, one letter a key: n(othing), t(ext),
// p(art), c(alendar).
template <class Field>
std::string PressScript(Field& field, const char* keys) {
  std::string changes;
  for (const char* k = keys; *k; ++k) changes += "ntpc"[(int)field.Key(ScriptKey(*k))];
  return changes;
}

}  // namespace pelk_test

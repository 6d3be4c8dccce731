// A sorted index of the names in a block of records, for finding the first
// record (in stored order) whose name begins with some typed letters,
// compared without regard to the case of A to Z. The star field completes
// a name at every keystroke from the observer's file and from the star
// table, both of which can hold millions of records: walking them from
// the start would take longer than a keystroke may.
//
// The index holds each distinct name once, with the first record that
// carries it; the first record among all names with a prefix is then the
// smallest of a run of neighbours, which a table of minima over blocks of
// the run answers without looking at each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelk {

class PrefixIndex {
 public:
  // The longest name field it can index.
  enum { MAX_WIDTH = 12 };

  // Names of at most `width` bytes (a name that fills the field has no
  // terminator) at byte `offset` of each record.
  PrefixIndex(size_t offset, size_t width) : m_offset(offset), m_width(width) {}

  // Forgets everything; the next Build starts from nothing.
  void Clear();
  bool IsBuilt() const { return m_built; }
  // Number of records (from the first) that the index holds.
  int Covered() const { return m_covered; }

  // Indexes `count` records of `reclen` bytes at `block`. False when the
  // field does not fit the record or memory runs out (the index is then
  // left unbuilt).
  bool Build(const char* block, int count, int reclen);

  // The first covered record whose name begins with the first `length`
  // bytes of `prefix` (at most the field's width; a longer prefix is
  // compared as that many bytes), blind to the case of A to Z; -1 when
  // none does. A length of 0 finds the first record.
  int Find(const char* prefix, size_t length) const;

  // Whether the name at `name` (at most `width` bytes) begins with the
  // first `length` bytes of `prefix`, by the same comparison.
  static bool HasPrefix(const char* name, size_t width, const char* prefix, size_t length);

 private:
  // The name in small letters, zero after its end, as two numbers that
  // order like the bytes: the first eight and the last four.
  struct Entry {
    uint64_t high;
    uint32_t low;
    int32_t first;  // the first record that carries it
  };
  // The smallest `first` among entries [from, to), to > from.
  int32_t FirstIn(size_t from, size_t to) const;
  int32_t ScanMin(size_t from, size_t to) const;
  void BuildMinima();

  size_t m_offset;
  size_t m_width;
  std::vector<Entry> m_entries;  // sorted by key, one per distinct name
  // m_minima[level][b]: the smallest `first` in blocks b .. b + 2^level - 1.
  std::vector<std::vector<int32_t>> m_minima;
  int m_covered = 0;
  bool m_built = false;
};

}  // namespace pelk

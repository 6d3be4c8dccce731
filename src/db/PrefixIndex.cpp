#include "db/PrefixIndex.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace pelk {

namespace {

// Entries are looked at in blocks of this many: a run of neighbours
// shorter than two blocks is scanned, a longer one asks the minima.
const size_t kBlock = 64;

unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? (unsigned char)(c - 'A' + 'a') : c; }

// The first `length` bytes of a name, folded, zero after its end (or
// after `length`), as the two numbers of an entry.
void Key(const char* name, size_t width, size_t length, uint64_t* high, uint32_t* low) {
  unsigned char bytes[PrefixIndex::MAX_WIDTH] = {};
  for (size_t k = 0; k < width && k < length && name[k] != '\0'; ++k) bytes[k] = Fold((unsigned char)name[k]);
  uint64_t h = 0;
  for (int k = 0; k < 8; ++k) h = h << 8 | bytes[k];
  uint32_t l = 0;
  for (int k = 8; k < 12; ++k) l = l << 8 | bytes[k];
  *high = h;
  *low = l;
}

}  // namespace

void PrefixIndex::Clear() {
  // Freed, not only emptied: the index of a big table is big.
  std::vector<Entry>().swap(m_entries);
  std::vector<std::vector<int32_t>>().swap(m_minima);
  m_covered = 0;
  m_built = false;
}

bool PrefixIndex::HasPrefix(const char* name, size_t width, const char* prefix, size_t length) {
  if (length > width) length = width;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char a = Fold((unsigned char)name[i]);
    const unsigned char b = Fold((unsigned char)prefix[i]);
    if (a != b) return false;
  }
  return true;
}

bool PrefixIndex::Build(const char* block, int count, int reclen) {
  Clear();
  if (m_width > MAX_WIDTH || count < 0 || reclen <= 0 || m_offset + m_width > (size_t)reclen) return false;
  try {
    m_entries.resize((size_t)count);
    for (int i = 0; i < count; ++i) {
      Entry& e = m_entries[(size_t)i];
      Key(block + (size_t)i * (size_t)reclen + m_offset, m_width, m_width, &e.high, &e.low);
      e.first = i;
    }
    // Equal names fall together with their earliest record in front.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
      if (a.high != b.high) return a.high < b.high;
      if (a.low != b.low) return a.low < b.low;
      return a.first < b.first;
    });
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                [](const Entry& a, const Entry& b) { return a.high == b.high && a.low == b.low; }),
                    m_entries.end());
    // An observer's file holds few distinct names among many records.
    if (m_entries.size() < m_entries.capacity() / 2) std::vector<Entry>(m_entries).swap(m_entries);
    BuildMinima();
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  }
  m_covered = count;
  m_built = true;
  return true;
}

void PrefixIndex::BuildMinima() {
  const size_t blocks = (m_entries.size() + kBlock - 1) / kBlock;
  m_minima.assign(1, std::vector<int32_t>(blocks));
  for (size_t b = 0; b < blocks; ++b)
    m_minima[0][b] = ScanMin(b * kBlock, std::min(m_entries.size(), (b + 1) * kBlock));
  for (size_t span = 2; span <= blocks; span *= 2) {
    const std::vector<int32_t>& below = m_minima.back();
    std::vector<int32_t> level(blocks - span + 1);
    for (size_t b = 0; b + span <= blocks; ++b) level[b] = std::min(below[b], below[b + span / 2]);
    m_minima.push_back(std::move(level));
  }
}

int32_t PrefixIndex::ScanMin(size_t from, size_t to) const {
  int32_t best = m_entries[from].first;
  for (size_t i = from + 1; i < to; ++i) best = std::min(best, m_entries[i].first);
  return best;
}

int32_t PrefixIndex::FirstIn(size_t from, size_t to) const {
  const size_t firstBlock = from / kBlock, lastBlock = (to - 1) / kBlock;
  if (lastBlock - firstBlock < 2) return ScanMin(from, to);
  // The ragged ends by hand, the whole blocks between them from the
  // minima: two overlapping spans of a power of two cover them.
  int32_t best = std::min(ScanMin(from, (firstBlock + 1) * kBlock), ScanMin(lastBlock * kBlock, to));
  const size_t lo = firstBlock + 1, count = lastBlock - lo;
  size_t level = 0;
  while ((size_t)2 << level <= count) ++level;
  const std::vector<int32_t>& minima = m_minima[level];
  best = std::min(best, std::min(minima[lo], minima[lastBlock - ((size_t)1 << level)]));
  return best;
}

int PrefixIndex::Find(const char* prefix, size_t length) const {
  if (!m_built || m_entries.empty() || !prefix) return -1;
  if (length > m_width) length = m_width;
  // Only the prefix's bytes of each name count: the rest is masked off.
  Entry key{};
  Key(prefix, m_width, length, &key.high, &key.low);
  const uint64_t highMask = length >= 8 ? ~(uint64_t)0 : length == 0 ? 0 : ~(uint64_t)0 << (8 * (8 - length));
  const uint32_t lowMask = length <= 8 ? 0 : length >= 12 ? ~(uint32_t)0 : ~(uint32_t)0 << (8 * (12 - length));
  auto before = [&](const Entry& a, const Entry& b) {
    const uint64_t ha = a.high & highMask, hb = b.high & highMask;
    return ha != hb ? ha < hb : (a.low & lowMask) < (b.low & lowMask);
  };
  auto from = std::lower_bound(m_entries.begin(), m_entries.end(), key, before);
  auto to = std::upper_bound(from, m_entries.end(), key, before);
  if (from == to) return -1;
  return FirstIn((size_t)(from - m_entries.begin()), (size_t)(to - m_entries.begin()));
}

}  // namespace pelk

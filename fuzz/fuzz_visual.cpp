// The AAVSO Visual File Format: the checker reads any bytes, and estimates
// of arbitrary bytes always make a file that the checker takes whole.
// The input is laid out as:
//   1 byte      options: JD decimals (bits 0-2), automatic decimals (bit 3)
//   "\0"-ended  a piece added to the observer code, then a header line
//   the rest    estimates: 120 bytes of record and 12 of variability type
//               each (missing bytes count as zeros)
// The whole input is also handed to the checker as a file.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "base/Latin1.h"
#include "report/ReportFormat.h"
#include "report/VisualFormat.h"

namespace {

// Says which line was refused and why before the run stops.
void FailWith(const std::vector<pelk::VisualRefusal>& refusals, const std::string& bytes, const char* what) {
  for (const pelk::VisualRefusal& r : refusals)
    fprintf(stderr, "line %d: fault %d %s\n", r.line, (int)r.fault, r.detail.c_str());
  fprintf(stderr, "%s\n", bytes.c_str());
  pelk_fuzz::Fail(what);
}

// The next "\0"-ended piece from `pos`.
std::string Piece(const uint8_t* data, size_t size, size_t& pos) {
  std::string out;
  while (pos < size && data[pos] != 0) out += (char)data[pos++];
  ++pos;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pelk_fuzz::Setup();

  // 1. The checker on whatever comes.
  pelk::CheckVisualFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size == 0) return 0;

  // 2. Estimates of arbitrary bytes, one by one and as a file.
  pelk::ReportLineContext context;
  context.options.jdDecimals = data[0] & 7;
  context.options.autoJD = (data[0] & 8) != 0;
  size_t pos = 1;
  const std::string obscode = "ABC" + Piece(data, size, pos);
  const std::vector<std::string> comments = {Piece(data, size, pos)};
  const std::string commaHead = "#TYPE=Visual\n#OBSCODE=ABC\n#SOFTWARE=x\n#DELIM=,\n#DATE=JD\n#OBSTYPE=Visual\n";

  pelk::VisualFileBuilder file;
  const size_t kRecord = sizeof(TObs_data) + 12;
  while (pos < size) {
    TObs_data obs;
    char type[12];
    memset(&obs, 0, sizeof obs);
    memset(type, 0, sizeof type);
    const size_t take = std::min(kRecord, size - pos);
    memcpy(&obs, data + pos, std::min(take, sizeof obs));
    if (take > sizeof obs) memcpy(type, data + pos + sizeof obs, take - sizeof obs);
    pos += take;
    context.type = type;

    TObs_data scratch = obs;
    const std::string line = pelk::ToLatin1(pelk::FormatObs(pelk::REPORT_VISUAL, &scratch, context));
    const std::string one = commaHead + line + "\n";
    const auto refused = pelk::CheckVisualFile(one);
    if (!refused.empty()) FailWith(refused, one, "a report line the checker refuses");

    const std::string_view name(obs.variable, strnlen(obs.variable, sizeof obs.variable));
    file.Add(pelk::VisualLineOf(obs, name, pelk::JdDecimalsOf(type, sizeof type, context.options)));
  }
  std::string bytes = file.Parameters(obscode, pelk::VisualSoftwareName(), comments);
  while (file.TakeLines(bytes, 256)) {
  }
  const auto refused = pelk::CheckVisualFile(bytes);
  if (!refused.empty()) FailWith(refused, bytes, "a written file the checker refuses");
  return 0;
}

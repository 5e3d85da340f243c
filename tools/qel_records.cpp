// qel_records: reads a keyed record file (the player's data file) without
// changing it.
//
//   qel_records FILE               lists the index: one line per record with
//                                  its type, id, offset and size
//   qel_records FILE TYPE ID       prints that record as a hex dump
//   qel_records -p FILE TYPE ID    prints it as plain hex digits on one line
//
// TYPE is four characters ("pref") or a number in hex ("0x70726566").  The
// exit status is 0 on success, 1 when the file or record cannot be read and
// 2 for wrong arguments.
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/ErrorCode.h"
#include "framework/WIBKeyFile.h"

namespace {

const char* Explain(int32_t err) {
  switch (err) {
    case kKeyErrOpenFailed: return "cannot open the file";
    case kKeyErrBadVersion: return "not a record file (unknown version)";
    case kKeyErrNoMemory: return "out of memory";
    case kKeyErrNotFound: return "no such record";
    case kKeyErrRead: return "damaged or truncated file";
    case kKeyErrSeek: return "seek failed";
    case kErrNotOpen: return "file not open";
    case kErrOutOfMemory: return "out of memory";
    default: return "error";
  }
}

int Fail(const char* what, int32_t err) {
  std::fprintf(stderr, "qel_records: %s: %s (error %d)\n", what, Explain(err), int(err));
  return 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: qel_records FILE\n"
               "       qel_records [-p] FILE TYPE ID\n"
               "TYPE is four characters or a hex number such as 0x70726566.\n");
  return 2;
}

// Four printable characters in quotes, else the number in hex.
void FormatType(int32_t type, char out[16]) {
  uint32_t code = uint32_t(type);
  char chars[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
  bool printable = true;
  for (char c : chars) printable = printable && c >= 0x20 && c <= 0x7E;
  if (printable)
    std::snprintf(out, 16, "'%c%c%c%c'", chars[0], chars[1], chars[2], chars[3]);
  else
    std::snprintf(out, 16, "0x%08" PRIX32, code);
}

bool ParseType(const char* text, int32_t* type) {
  size_t length = std::strlen(text);
  if (length == 6 && text[0] == '\'' && text[5] == '\'') {
    text += 1;
    length = 4;
  }
  if (length == 4 && !(text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))) {
    *type = int32_t((uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
                    (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3])));
    return true;
  }
  if (length > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    char* end = nullptr;
    errno = 0;
    unsigned long value = std::strtoul(text + 2, &end, 16);
    if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFul) return false;
    *type = int32_t(uint32_t(value));
    return true;
  }
  return false;
}

bool ParseId(const char* text, int16_t* id) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < INT16_MIN || value > INT16_MAX) return false;
  *id = int16_t(value);
  return true;
}

int ListIndex(WIBKeyFile& file) {
  std::printf("version %u, %" PRIu32 " records, data start %" PRIu32 "\n", unsigned(file.Version()),
              file.Count(), file.DataStart());
  std::printf("%-10s %6s %10s %10s\n", "type", "id", "offset", "size");
  KeyFileCodec::Entry entry;
  for (uint32_t n = 0; file.GetIndEntry(n, &entry) == 0; ++n) {
    char type[16];
    FormatType(entry.type, type);
    std::printf("%-10s %6d %10" PRIu32 " %10" PRIu32 "\n", type, int(entry.id), entry.offset, entry.size);
  }
  return 0;
}

void HexDump(const uint8_t* data, int32_t size) {
  for (int32_t line = 0; line < size; line += 16) {
    std::printf("%08" PRIx32 " ", uint32_t(line));
    for (int32_t i = line; i < line + 16; ++i) {
      if (i < size) std::printf(" %02x", data[i]);
      else std::printf("   ");
    }
    std::printf("  |");
    for (int32_t i = line; i < line + 16 && i < size; ++i)
      std::putchar(data[i] >= 0x20 && data[i] <= 0x7E ? data[i] : '.');
    std::printf("|\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool plain = argc > 1 && std::strcmp(argv[1], "-p") == 0;
  int first = plain ? 2 : 1;
  int operands = argc - first;
  if (!(operands == 3 || (operands == 1 && !plain))) return Usage();

  const char* path = argv[first];
  int32_t type = 0;
  int16_t id = 0;
  if (operands == 3 && !ParseType(argv[first + 1], &type)) {
    std::fprintf(stderr, "qel_records: bad record type '%s'\n", argv[first + 1]);
    return Usage();
  }
  if (operands == 3 && !ParseId(argv[first + 2], &id)) {
    std::fprintf(stderr, "qel_records: bad record id '%s'\n", argv[first + 2]);
    return Usage();
  }

  WIBKeyFile file;
  int32_t err = file.Open(path, kKeyFileNoCreate, 0, 0);  // read-only, never created
  if (err != 0) return Fail(path, err);
  if (operands == 1) return ListIndex(file);

  void* block = nullptr;
  int32_t size = 0;
  err = file.GetSize(type, id, &size);
  if (err == 0) err = file.ReadAlloc(type, id, &block);
  if (err != 0) {
    char what[64];
    char typeText[16];
    FormatType(type, typeText);
    std::snprintf(what, sizeof what, "record %s %d", typeText, int(id));
    return Fail(what, err);
  }
  const uint8_t* bytes = static_cast<const uint8_t*>(block);
  if (plain) {
    for (int32_t i = 0; i < size; ++i) std::printf("%02x", bytes[i]);
    std::printf("\n");
  } else {
    HexDump(bytes, size);
  }
  std::free(block);
  return 0;
}

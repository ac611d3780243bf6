// A log damaged in its middle is kept aside before SQLite reads it. SQLite reads a log up
// to its first frame that does not check out and uses the frames before it; when the
// checkpoint thread had already folded frames after that point into the database, those
// earlier frames hold older pages than the database's, and reading them would roll the
// save back. Frames of the log's current round that check out after a broken one show the
// damage; a torn last frame (the game killed in the middle of a write) has none after it,
// and is left to SQLite, which drops it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/prefs/sqlite_prefs_store.h"
#include "engine/prefs/sqlite_util.h"

namespace engine {

using namespace sqlite_util;

namespace sqlite_util {

namespace {

constexpr size_t kLogHeader = 32, kFrameHeader = 24;

uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t littleEndian32(const unsigned char* p) {
  return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[0]};
}

// SQLite's log checksum: a running pair over 32-bit words, read in the order the log's
// magic number names.
struct Checksum {
  uint32_t a = 0, b = 0;
  bool bigEndian = false;
  void add(const unsigned char* p, size_t n) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
      a += (bigEndian ? bigEndian32(p + i) : littleEndian32(p + i)) + b;
      b += (bigEndian ? bigEndian32(p + i + 4) : littleEndian32(p + i + 4)) + a;
    }
  }
  bool matches(const unsigned char* stored) const { return a == bigEndian32(stored) && b == bigEndian32(stored + 4); }
};

}  // namespace

bool logDamagedInTheMiddle(const std::filesystem::path& log) {
  std::ifstream in(log, std::ios::binary);
  unsigned char header[kLogHeader];
  if (!in.read(reinterpret_cast<char*>(header), kLogHeader)) return false;
  uint32_t magic = bigEndian32(header), pageSize = bigEndian32(header + 8);
  if ((magic & ~1u) != 0x377f0682u || pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
    return false;  // not a log SQLite would read at all
  Checksum sum;
  sum.bigEndian = (magic & 1u) != 0;
  sum.add(header, kLogHeader - 8);
  if (!sum.matches(header + kLogHeader - 8)) return false;  // SQLite ignores the whole log

  std::vector<unsigned char> frame(kFrameHeader + pageSize);
  unsigned char previous[8];
  std::memcpy(previous, header + kLogHeader - 8, 8);
  bool broken = false;
  while (in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
    // Each frame's checksum runs on from the one stored in the frame before it, so a frame
    // can be checked whatever happened to the frames before that.
    Checksum check = sum;
    check.a = bigEndian32(previous);
    check.b = bigEndian32(previous + 4);
    check.add(frame.data(), 8);
    check.add(frame.data() + kFrameHeader, pageSize);
    bool thisRound = std::memcmp(frame.data() + 8, header + 16, 8) == 0 && bigEndian32(frame.data()) != 0;
    bool sound = thisRound && check.matches(frame.data() + 16);
    if (!sound) broken = true;
    if (sound && broken) return true;
    std::memcpy(previous, frame.data() + 16, 8);
  }
  return false;
}

}  // namespace sqlite_util

void SqlitePrefsStore::keepDamagedLogAside() {
  std::filesystem::path log = file_.string() + "-wal";
  if (!std::filesystem::exists(log) || !logDamagedInTheMiddle(log)) return;
  std::time_t t = options_.now ? options_.now() : std::time(nullptr);
  std::string base = log.filename().string() + ".damaged-" + stampOf(t);
  for (int n = 0;; ++n) {
    std::filesystem::path target = folder_ / (n == 0 ? base : base + "-" + std::to_string(n));
    // Never replaces a file that is already there.
    if (renameat2(AT_FDCWD, log.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno == EEXIST) continue;
      throw EngineError("the saved game's log " + log.string() +
                        " is damaged and could not be moved aside: " + std::strerror(errno));
    }
    damagedLog_ = target;
    break;
  }
  // The log's index describes the log that was moved; SQLite rebuilds it.
  std::error_code ec;
  std::filesystem::remove(file_.string() + "-shm", ec);
  logWarning("the saved game's log " + log.string() + " is damaged in its middle; it was kept as " +
             damagedLog_.filename().string() + " and the game goes on from " + file_.filename().string() +
             " alone, which may lack the last changes");
}

}  // namespace engine

// A small file system of its own (tmpfs) where the test may mount one, as root: a disk
// that runs full or turns read-only under the game. It is taken away by the destructor.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

struct SmallDisk {
  std::filesystem::path at;
  bool mounted = false;
  explicit SmallDisk(const std::filesystem::path& where, const char* size) : at(where) {
    std::filesystem::create_directories(at);
    std::string cmd = "mount -t tmpfs -o size=" + std::string(size) + " tmpfs '" + at.string() + "' 2>/dev/null";
    mounted = std::system(cmd.c_str()) == 0;
  }
  bool remount(const char* mode) {
    return std::system(("mount -o remount," + std::string(mode) + " '" + at.string() + "'").c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted) (void)!std::system(("umount -l '" + at.string() + "'").c_str());
  }
};

}  // namespace testing_support

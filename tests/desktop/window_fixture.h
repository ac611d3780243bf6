// The window tests' fixture: the real program run under the display (Xvfb in CI) with a
// data folder of its own, its screenshot and log read back, and the pixel checks the
// tests share. Waiting is done on events (a file written, a process ended), never on
// sleeps.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/png_file.h"
#include "engine/ui/rect_layout.h"

namespace window_testing {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;

// Starts `command` through the shell and returns its process id; a command that begins
// with "exec" keeps that id for the program itself, so a signal reaches it.
inline pid_t startCommand(const std::string& command) {
  pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// The exit status of a process started with startCommand, once it has ended.
inline int waitForExit(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Waits until `file` exists (its folder tells us when something is written there), or
// `seconds` have passed; true when it exists.
inline bool waitForFile(const fs::path& file, double seconds) {
  int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd < 0) return fs::exists(file);
  fs::create_directories(file.parent_path());
  inotify_add_watch(fd, file.parent_path().c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!fs::exists(file)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) > 0) {
      char buf[4096];
      while (read(fd, buf, sizeof buf) > 0) {
      }
    }
  }
  close(fd);
  return fs::exists(file);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
    dir_ = fs::temp_directory_path() / ("mp_window_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs the game and returns its screenshot, taken at the first frame of play: the
  // script, if any, has done by then what the test looks at (its frames and its clicks),
  // so nothing waits on the clock and the test waits only for the program to end.
  engine::PixelImage shoot(const std::string& name, const std::string& extra, const std::string& env = {},
                           double after = 0) {
    fs::path png = dir_ / (name + ".png");
    fs::path data = dir_ / ("data_" + name);
    std::ostringstream cmd;
    cmd << "SDL_AUDIODRIVER=dummy " << env << " '" << MP_BINARY_DIR << "/meadowpurrs' --data-dir '" << data.string()
        << "' --size " << kW << "x" << kH << " --screenshot '" << png.string() << "' --after " << after << " " << extra
        << " > '" << (dir_ / (name + ".log")).string() << "' 2>&1";
    int status = std::system(cmd.str().c_str());
    EXPECT_EQ(status, 0) << cmd.str() << "\n" << log(name);
    if (!fs::exists(png)) return {};
    return engine::readPng(png);
  }
  // The same with an English window driven by a script of its own.
  engine::PixelImage shootScript(const std::string& name, const std::string& script) {
    return shoot(name, "--lang en --script '" + writeScript(script, name).string() + "'");
  }
  std::string log(const std::string& name) {
    std::ifstream in(dir_ / (name + ".log"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path writeScript(const std::string& text, const std::string& name = "script") {
    fs::path f = dir_ / (name + ".txt");
    std::ofstream(f) << text;
    return f;
  }

  fs::path dir_;
};

inline glm::u8vec4 at(const engine::PixelImage& img, int x, int yFromBottom) {
  int y = img.height - 1 - yFromBottom;
  const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// Pixels of the dark ink colour of the texts inside a screen rectangle.
inline int inkPixels(const engine::PixelImage& img, const engine::ScreenRect& r) {
  int n = 0;
  for (int y = std::max(0, int(r.min.y)); y < std::min(img.height, int(r.max.y)); ++y)
    for (int x = std::max(0, int(r.min.x)); x < std::min(img.width, int(r.max.x)); ++x) {
      auto c = at(img, x, y);
      if (c.r < 140 && c.g < 110 && c.b < 100) ++n;
    }
  return n;
}

inline int differingPixels(const engine::PixelImage& a, const engine::PixelImage& b, const engine::ScreenRect& r) {
  int n = 0;
  for (int y = int(r.min.y); y < int(r.max.y); ++y)
    for (int x = int(r.min.x); x < int(r.max.x); ++x) {
      auto p = at(a, x, y), q = at(b, x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++n;
    }
  return n;
}

}  // namespace window_testing

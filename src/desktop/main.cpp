// The program's entry: the window by default, the headless runner with --headless.
#include <cstdio>
#include <cstring>

#include "engine/script/headless_runner.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) return engine::runHeadless(argc, argv);
  std::fprintf(stderr, "meadowpurrs: the window is not built yet; run with --headless --script FILE\n");
  return 2;
}

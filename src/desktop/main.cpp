// The program's entry: the window by default, the headless runner with --headless.
#include <cstdio>

int main(int, char**) {
  std::puts("meadowpurrs");
  return 0;
}

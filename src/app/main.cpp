#include <cstdio>

int main() {
  std::puts("game_app: nothing to run yet");
  return 0;
}

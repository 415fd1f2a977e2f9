// Planted fault: reads one past a heap block. The sanitizer build must stop this program.
#include <cstdio>
#include <cstdlib>

int main(int argc, char**) {
  int* block = static_cast<int*>(std::malloc(4 * sizeof(int)));
  for (int i = 0; i < 4; ++i) block[i] = i;
  const int value = block[3 + argc];  // argc is 1: index 4
  std::printf("%d\n", value);
  std::free(block);
  return 0;
}

#include "framework/Random.h"

namespace {

// Additive feedback generator of degree 31 and separation 3, seeded through
// the minimal standard generator, exactly as glibc's default rand() state.
constexpr int kDegree = 31;
constexpr int kSeparation = 3;
constexpr int kDiscardedOutputs = 310;

struct GeneratorState {
  int32_t words[kDegree];
  int front;
  int rear;
};

GeneratorState gState;
bool gSeeded = false;

int32_t Step(GeneratorState& state) {
  uint32_t sum = static_cast<uint32_t>(state.words[state.front]) +
                 static_cast<uint32_t>(state.words[state.rear]);
  state.words[state.front] = static_cast<int32_t>(sum);
  state.front = (state.front + 1) % kDegree;
  state.rear = (state.rear + 1) % kDegree;
  return static_cast<int32_t>(sum >> 1);
}

void Seed(GeneratorState& state, uint32_t seed) {
  if (seed == 0) seed = 1;
  int32_t word = static_cast<int32_t>(seed);
  state.words[0] = word;
  for (int i = 1; i < kDegree; ++i) {
    // 16807 * word mod (2^31 - 1) without overflow (Schrage's method).
    int32_t hi = word / 127773;
    int32_t lo = word % 127773;
    word = 16807 * lo - 2836 * hi;
    if (word < 0) word += 2147483647;
    state.words[i] = word;
  }
  state.front = kSeparation;
  state.rear = 0;
  for (int i = 0; i < kDiscardedOutputs; ++i) Step(state);
}

}  // namespace

void SeedRandom(uint32_t seed) {
  Seed(gState, seed);
  gSeeded = true;
}

int32_t NextRandomValue() {
  // Unseeded, rand() behaves as after srand(1).
  if (!gSeeded) SeedRandom(1);
  return Step(gState);
}

uint16_t Random(uint32_t n) {
  if (n == 0) return 0;
  uint32_t value = static_cast<uint32_t>(NextRandomValue()) & 0xFFFF;
  return static_cast<uint16_t>(value % n);
}

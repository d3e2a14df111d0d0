// LoadMemoryImage over any file, into the title picture's 40 000-byte buffer
// with guard bytes on both sides; what it loads is then placed as an image
// block, as the start program does.
#include <array>
#include <cstdlib>

#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vartola;
  static testing::StubHost host;
  static const ProgramInfo info{"fuzz", "FUZZ", nullptr};
  static Machine m(host, info, fuzz::ScratchDir());
  static std::array<std::uint8_t, 40000 + 64> storage;
  static bool graphics = (m.screen.SetMode(7), true);
  (void)graphics;

  fuzz::WriteFile(fuzz::ScratchDir() / "Logo.kuv", data, size);
  storage.fill(0xEE);
  const std::span<std::uint8_t> buffer(storage.data() + 32, 40000);
  try {
    m.LoadMemoryImage("logo.kuv", buffer);
  } catch (const Failure&) {
    return 0;
  }
  for (int i = 0; i < 32; ++i) {
    if (storage[i] != 0xEE || storage[32 + 40000 + i] != 0xEE) std::abort();
  }
  try {
    m.screen.PutImage(55, 50, buffer);
  } catch (const Failure&) {
  }
  return 0;
}

// InputNumber over any file, read to its end.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vartola;
  static SeqFile files(fuzz::ScratchDir());
  fuzz::WriteFile(fuzz::ScratchDir() / "a.dat", data, size);
  files.OpenInput("A.DAT", 1);
  // Every read takes at least one byte or fails at the end.
  for (std::size_t i = 0; i <= size; ++i) {
    try {
      files.InputNumber(1);
    } catch (const Failure&) {
      break;
    }
  }
  files.CloseAll();
  return 0;
}

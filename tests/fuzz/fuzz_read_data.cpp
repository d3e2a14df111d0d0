// ReadData over any data lines, read to "Out of DATA".
#include <string_view>

#include "shared/data_list.h"
#include "shared/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vartola;
  DataList list(std::string_view(reinterpret_cast<const char*>(data), size));
  // Every item takes at least one byte, so the list ends within size + 1 reads.
  for (std::size_t i = 0; i <= size + 1; ++i) {
    try {
      list.ReadData();
    } catch (const Failure&) {
      return 0;
    }
  }
  __builtin_trap();
}

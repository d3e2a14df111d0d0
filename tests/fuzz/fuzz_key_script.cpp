// The driver's key script parser over any text.
#include <sstream>
#include <stdexcept>

#include "host/headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    vartola::ParseKeyScript(in);
  } catch (const std::runtime_error&) {
  }
  return 0;
}

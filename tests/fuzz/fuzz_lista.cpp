// What the results list reads from outside, from any bytes: JSON bodies,
// check codes, names and lengths. A code read back writes the same ten
// characters; a JSON string written reads back the same.
#include <string>
#include <string_view>

#include "lista/json.h"
#include "lista/verify.h"
#include "peli/model/check_code.h"
#include "peli/model/code_refusals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vartola;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  if (const auto object = lista::ReadFlatObject(bytes)) {
    std::string again = "{";
    for (const auto& [key, value] : *object) {
      if (again.size() > 1) again += ",";
      again += lista::JsonString(key) + ":" + lista::JsonString(value);
    }
    const auto read = lista::ReadFlatObject(again + "}");
    if (!read || *read != *object) __builtin_trap();
  }

  if (const auto code = peli::ReadCheckCode(bytes)) {
    if (code->text.size() != peli::kCodeLength || !peli::InRange(code->throw_numbers)) {
      __builtin_trap();
    }
    const auto again = peli::ReadCheckCode(peli::GroupedCode(code->text));
    if (!again || again->text != code->text || again->binding != code->binding) __builtin_trap();
  }

  if (const auto name = peli::GameName(bytes)) {
    if (name->size() > bytes.size()) __builtin_trap();
  }
  if (const auto cm = lista::CentimetresOf(bytes)) {
    if (*cm < 0 || *cm > 99999) __builtin_trap();
  }
  return 0;
}

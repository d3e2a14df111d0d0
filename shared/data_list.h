// A program's built-in data list: data lines of comma-separated items, read
// one item at a time in order.
#pragma once

#include <cstddef>
#include <string_view>

#include "shared/text.h"

namespace vartola {

class DataList {
 public:
  DataList() = default;
  explicit DataList(std::string_view lines) : lines_(lines) {}

  Text ReadData();  // "Out of DATA" after the last item

 private:
  std::string_view lines_;
  std::size_t pos_ = 0;
};

}  // namespace vartola

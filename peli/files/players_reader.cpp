#include "peli/files/players_reader.h"

#include <vector>

#include "peli/files/files_text.h"

namespace vartola {

namespace {

constexpr std::size_t kLines = 2 * kPlayerCount;

// The name between the first and the last double quote of the line; a
// double quote inside the name is part of it, as the writer leaves it.
std::optional<Text> QuotedName(std::string_view line) {
  if (line.size() < 3 || line.front() != '"' || line.back() != '"') return std::nullopt;
  const std::string_view name = line.substr(1, line.size() - 2);
  if (name.size() > std::size_t{kMaxNameLength}) return std::nullopt;
  return Text(name);
}

// A number line: the index with spaces around it.
std::optional<int> CountryIndex(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t last = line.find_last_not_of(' ');
  const std::string_view digits = line.substr(first, last - first + 1);
  if (digits.empty() || digits.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > kMaxCountry) return std::nullopt;
  return value;
}

}  // namespace

std::optional<PlayerTable> ReadPlayers(std::string_view bytes) {
  const std::vector<std::string_view> lines = peli::SplitLines(bytes);
  if (lines.size() != kLines) return std::nullopt;
  PlayerTable players;
  for (std::size_t k = 0; k < players.size(); ++k) {
    const auto name = QuotedName(lines[2 * k]);
    const auto country = CountryIndex(lines[2 * k + 1]);
    if (!name || !country) return std::nullopt;
    players[k] = {*name, *country};
  }
  return players;
}

}  // namespace vartola

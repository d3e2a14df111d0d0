/*
 * Finds the top list in a game folder, reads no more of it than the game does, and returns its
 * entries together with words on what is wrong. The entries come from peli::ParseTopList and the
 * words from TopListDamage, so both can be filled for one file. When the file is not found or not
 * read, the entries stay empty and only the trouble is told.
 */
#include "lista/game_list.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "peli/model/check_code.h"
#include "shared/file_lines.h"
#include "shared/players.h"
#include "shared/regular_file.h"
#include "shared/text.h"

namespace vartola::lista {

namespace {

constexpr long kMaxLengthCm = 99999;

std::string EntryWord(std::size_t k) {
  return "entry " + std::to_string(k + 1) + " (lines " + std::to_string(4 * k + 1) + "-" +
         std::to_string(4 * k + 4) + ")";
}

// The file's name in the folder, found as the game finds it: any case, the
// exact one first.
std::filesystem::path FindIn(const std::filesystem::path& folder, std::string_view name) {
  std::error_code error;
  // The error code keeps a failed look from throwing; it then counts as not there, and the folder
  // is searched. With several names that differ only in case, the first the directory gives is
  // taken.
  if (std::filesystem::exists(folder / name, error)) return folder / name;
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    if (Upper(item.path().filename().string()) == Upper(std::string(name))) return item.path();
  }
  return {};
}

}  // namespace

std::string TopListDamage(std::string_view bytes) {
  const auto lines = SplitLines(bytes);
  // Each round relies on all earlier entries having passed. Lines beyond kTopListSize entries are
  // not looked at.
  for (std::size_t k = 0; k < peli::kTopListSize; ++k) {
    const std::size_t first = 4 * k;
    bool rest_empty = true;
    for (std::size_t n = first; n < lines.size(); ++n) rest_empty = rest_empty && lines[n].empty();
    // Nothing but empty lines from here on means a list that ends early, not a damaged one; an
    // empty file is therefore whole.
    if (rest_empty) return "";
    if (first + 4 > lines.size()) return EntryWord(k) + " is damaged: the file ends within it";
    const auto name = Quoted(lines[first], kMaxNameLength);
    if (!name || name->empty()) return EntryWord(k) + " is damaged: its name is no quoted name";
    if (!WholeNumber(lines[first + 1], 0, kMaxCountry)) {
      return EntryWord(k) + " is damaged: its country is no number 0 to 10";
    }
    if (!WholeNumber(lines[first + 2], 1, kMaxLengthCm)) {
      return EntryWord(k) + " is damaged: its length is no number of centimetres";
    }
    if (!Quoted(lines[first + 3], peli::kCodeLength)) {
      return EntryWord(k) + " is damaged: its check code is no quoted code";
    }
    const auto& last = lines[first + 3];
    // The offset just past this entry's last line. The subtraction holds only while SplitLines
    // gives views into these same bytes, not copies.
    const std::size_t end = static_cast<std::size_t>(last.data() + last.size() - bytes.data());
    // Parses the file only up to this entry: for k = 2 three entries must come out. The earlier
    // ones have passed and this one's four lines are well formed, so a shortfall is laid to its
    // code.
    if (peli::ParseTopList(bytes.substr(0, end)).size() < k + 1) {
      return EntryWord(k) +
             " is damaged: its check code does not belong to its name, country "
             "and length";
    }
  }
  return "";
}

GameList ReadGameList(const std::string& folder) {
  GameList out;
  out.path = folder;
  std::error_code error;
  const auto status = std::filesystem::status(folder, error);
  // A missing folder and one whose status cannot be had get the same words.
  if (error || !std::filesystem::exists(status)) {
    out.trouble = "no such folder";
    return out;
  }
  if (!std::filesystem::is_directory(status)) {
    out.trouble = "not a folder: give the game's folder, which holds lista.dat";
    return out;
  }
  const auto path = FindIn(folder, peli::kTopListFileName);
  if (path.empty()) {
    // Nothing was found, so the path named is where the file would be under its usual name.
    out.path = (std::filesystem::path(folder) / peli::kTopListFileName).string();
    out.trouble = "not there: no game has been played to its end in this folder";
    return out;
  }
  out.path = path.string();
  // The game reads this much of it; one byte more tells a longer file.
  int read_error = 0;
  auto bytes = ReadRegularFile(path, peli::kMaxTopListFileBytes + 1, read_error);
  if (!bytes) {
    // EINVAL is taken as the reader's word for something that is no regular file; other errors are
    // told in the system's words.
    if (read_error != EINVAL) {
      out.trouble = std::string("cannot read: ") + std::strerror(read_error);
    } else {
      out.trouble = std::filesystem::is_directory(path, error) ? "a folder, not the game's file"
                                                               : "not a regular file";
    }
    return out;
  }
  const bool longer = bytes->size() > peli::kMaxTopListFileBytes;
  // Cut before parsing, so that the entries are judged on just the bytes the game would see.
  if (longer) bytes->resize(peli::kMaxTopListFileBytes);
  out.entries = peli::ParseTopList(*bytes);
  out.trouble = TopListDamage(*bytes);
  // Damage found within the part read is told first; the length is named only when there is none.
  if (longer && out.trouble.empty()) {
    out.trouble = "damaged: longer than the " + std::to_string(peli::kMaxTopListFileBytes) +
                  " bytes the game reads of it";
  }
  return out;
}

}  // namespace vartola::lista

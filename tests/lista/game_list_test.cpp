// `add --from` reads a game folder's list as the game does, and names what
// is damaged or wrong instead of finding nothing to send.
#include "lista/game_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "peli/model/throw_inputs.h"

namespace vartola::lista {
namespace {

// Each check code is made from the same name, country and length as its entry, so the entries pass
// as genuine. Entry k is named Pk and is 8000 + k long.
std::string GoodBytes(int entries) {
  std::vector<peli::TopEntry> list;
  for (int k = 0; k < entries; ++k) {
    const peli::ThrowInputs t{peli::kModelVersion, 0, 100, 290, 40 + k};
    const Text name = std::string("P") + std::to_string(k);
    list.push_back({name, 3, 8000 + k, peli::ThrowCode(name, 3, 8000 + k, t)});
  }
  // The lengths were made growing, but the list runs from the longest down: three entries are
  // written as P2, P1, P0.
  std::sort(list.begin(), list.end(),
            [](const auto& a, const auto& b) { return a.length_cm > b.length_cm; });
  return peli::TopListBytes(list);
}

TEST(GameList, SaysWhichEntryIsDamagedAndWhy) {
  const std::string good = GoodBytes(3);
  ASSERT_EQ(peli::ParseTopList(good).size(), 3u);
  std::string wrong_code = good;
  // P1 has the middle length of three, so it is entry 2. Its name becomes P7 while its code stays
  // the one made for P1.
  wrong_code[wrong_code.find("P1") + 1] = '7';  // the second entry's name changed
  const struct {
    const char* what;
    std::string bytes;
    std::string said;
  } cases[] = {
      {"a good list", good, ""},
      {"an empty file", "", ""},
      {"a good list and an empty line", good + "\r\n", ""},
      {"its last line lost", good.substr(0, good.rfind("\r\n", good.size() - 3) + 2),
       "entry 3 (lines 9-12) is damaged: the file ends within it"},
      {"cut in a line", good.substr(0, good.size() - 6),
       "entry 3 (lines 9-12) is damaged: its check code is no quoted code"},
      {"a broken country",
       good.substr(0, good.find("\r\n") + 2) + "X\r\n" +
           good.substr(good.find("\r\n", good.find("\r\n") + 2) + 2),
       "entry 1 (lines 1-4) is damaged: its country is no number 0 to 10"},
      {"a code of another name", wrong_code,
       "entry 2 (lines 5-8) is damaged: its check code does not belong to its name, country and "
       "length"},
  };
  // An empty answer means that nothing is damaged.
  for (const auto& c : cases) EXPECT_EQ(TopListDamage(c.bytes), c.said) << c.what;
}

class GameFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("lista-game-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that broke off may have left a folder of the same name.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the line ends as given. The stream is a temporary, closed at the end of
    // the statement, so the bytes are written before the list is read.
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path folder_;
};

TEST_F(GameFolder, OnlyARegularFileAsTheGameReadsIt) {
  EXPECT_EQ(ReadGameList((folder_ / "none").string()).trouble, "no such folder");
  Write("file", "x");
  EXPECT_NE(ReadGameList((folder_ / "file").string()).trouble.find("not a folder"),
            std::string::npos);
  EXPECT_NE(ReadGameList(folder_.string()).trouble.find("not there"), std::string::npos);

  // An old DOS folder's capitals are found.
  Write("LISTA.DAT", GoodBytes(2));
  auto read = ReadGameList(folder_.string());
  EXPECT_EQ(read.trouble, "");
  EXPECT_EQ(read.entries.size(), 2u);
  // Each file is removed before the next is made, so that every reading meets one candidate only.
  std::filesystem::remove(folder_ / "LISTA.DAT");

  // A FIFO is no hang, a device no endless read, a folder no empty list.
  ASSERT_EQ(::mkfifo((folder_ / "lista.dat").c_str(), 0600), 0);
  EXPECT_EQ(ReadGameList(folder_.string()).trouble, "not a regular file");
  std::filesystem::remove(folder_ / "lista.dat");
  // /dev/zero has no end, so reading until the end would never return.
  std::filesystem::create_symlink("/dev/zero", folder_ / "lista.dat");
  EXPECT_EQ(ReadGameList(folder_.string()).trouble, "not a regular file");
  std::filesystem::remove(folder_ / "lista.dat");
  std::filesystem::create_directory(folder_ / "lista.dat");
  EXPECT_EQ(ReadGameList(folder_.string()).trouble, "a folder, not the game's file");
  std::filesystem::remove(folder_ / "lista.dat");

  // No more than the game reads: the good entries kept, the file called damaged.
  Write("lista.dat", GoodBytes(2) + std::string(peli::kMaxTopListFileBytes, '\n'));
  read = ReadGameList(folder_.string());
  // Entries and trouble can come together: the two good entries lie within the limit, and the
  // newlines after them push the file past it. A caller must look at the trouble even when there
  // are entries.
  EXPECT_EQ(read.entries.size(), 2u);
  EXPECT_NE(read.trouble.find("longer than the 4096 bytes"), std::string::npos) << read.trouble;
}

}  // namespace
}  // namespace vartola::lista

// Helpers of the nimet and peli tests: key scripts that never overflow the
// keyboard queue, and the pictures that the set-up screen should show, built
// from its drawing table; with the shared test support.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "shared/screen.h"
#include "shared/vector_text.h"
#include "tests/support/files.h"
#include "tests/support/screen.h"
#include "tests/support/script_run.h"

namespace vartola::testing {

inline const std::string kMarker = " 1 \r\n";

// A key command of a script ("text ..." or "key ..."), put into the queue a
// few keys at a time with a wait of one poll for each key, so that the
// keyboard queue (15 keys) never overflows.
inline std::string Typed(const std::string& command) {
  constexpr std::size_t kChunk = 8;
  std::vector<std::string> keys;  // each as a script command of its own kind
  if (command.starts_with("text ")) {
    const std::string text = command.substr(5);
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A UTF-8 continuation byte belongs to the character before it.
      if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && !keys.empty()) {
        keys.back() += text[i];
      } else {
        keys.emplace_back(1, text[i]);
      }
    }
  } else {
    std::istringstream words(command.substr(command.find(' ') + 1));
    for (std::string word; words >> word;) keys.push_back(word);
  }
  std::string script;
  for (std::size_t from = 0; from < keys.size(); from += kChunk) {
    const std::size_t to = std::min(keys.size(), from + kChunk);
    std::string line = command.starts_with("text ") ? "text " : "key";
    for (std::size_t i = from; i < to; ++i) {
      line += command.starts_with("text ") ? keys[i] : " " + keys[i];
    }
    script += line + "\npolls " + std::to_string(to - from) + "\n";
  }
  return script;
}

// A picture drawn with the screen's own primitives and the vector font.
class Picture {
 public:
  Picture() : text_(screen_, "C15") { screen_.SetMode(7); }

  void Fill(float x1, float y1, float x2, float y2, float colour) {
    screen_.FillBox(x1, y1, x2, y2, colour);
  }
  void Box(float x1, float y1, float x2, float y2, float colour) {
    screen_.DrawLine(x1, y1, x2, y2, colour, 0xFFFF, Shape::Box);
  }
  void Line(float x1, float y1, float x2, float y2, float colour) {
    screen_.DrawLine(x1, y1, x2, y2, colour);
  }
  void Say(const std::string& what, float x, float y) {
    float advance = 7, scratch = 0;
    text_(what, x, y, scratch, advance);
  }
  // The same in a colour of its own.
  void Say(const std::string& what, float x, float y, int colour) {
    float advance = 7, scratch = 0;
    VectorText(screen_, std::string("C").append(std::to_string(colour)))(what, x, y, scratch,
                                                                         advance);
  }
  const Screen::Page& page() const { return screen_.page(0); }

 private:
  Screen screen_;
  VectorText text_;
};

// What nimet's set-up screen shows: the drawing table, then the states of the
// rows and the message box that a test asks for.
class SetUpPicture : public Picture {
 public:
  SetUpPicture() {
    Fill(0, 0, 319, 199, 1);
    Box(0, 0, 319, 199, 7);
    Fill(50, 50, 269, 150, 1);
    Line(50, 50, 269, 50, 9);
    Line(50, 50, 50, 150, 9);
    Line(51, 150, 269, 150, 0);
    Line(269, 51, 269, 150, 0);
    Box(55, 118, 264, 142, 0);
    Line(55, 118, 55, 142, 9);
    Line(55, 118, 264, 118, 9);
    Box(55, 68, 190, 110, 9);
    Line(55, 110, 190, 110, 0);
    Line(190, 68, 190, 110, 0);
    Box(200, 68, 264, 110, 9);
    Line(200, 110, 264, 110, 0);
    Line(264, 68, 264, 110, 0);
    Say("NIMI", 60, 66);
    Line(55, 68, 55, 60, 9);
    Line(55, 60, 90, 60, 9);
    Line(90, 60, 98, 68, 0);
    Line(56, 68, 97, 68, 1);
    Say("MAA", 205, 66);
    Line(200, 68, 200, 60, 9);
    Line(200, 60, 235, 60, 9);
    Line(235, 60, 243, 68, 0);
    Line(201, 68, 242, 68, 1);
    for (int n = 1; n <= 5; ++n) Say(Numbered(n), 55, Row(n));
  }

  static float Row(int n) { return 75.0f + 8.0f * float(n - 1); }
  // The row's number as shown, a space before it.
  static std::string Numbered(int n) { return std::string(1, ' ').append(std::to_string(n)); }

  SetUpPicture& Message(const std::string& first, const std::string& second = "") {
    Fill(56, 119, 263, 141, 1);
    Say(first, 60, 125);
    Say(second, 60, 133);
    return *this;
  }
  SetUpPicture& NamePrompt(int n) {
    return Message("PELAAJA " + std::to_string(n) + ", KIRJOITA NIMESI JA", "PAINA ENTER.");
  }
  SetUpPicture& CountryPrompt(int n) {
    return Message("PELAAJA " + std::to_string(n) + ", VALITSE MAASI", "NUOLILLA JA PAINA ENTER.");
  }
  // The row being typed: a green strip with the name so far.
  SetUpPicture& Typing(int n, const std::string& name) {
    Fill(60, Row(n) - 4, 185, Row(n), 2);
    Fill(205, Row(n) - 4, 259, Row(n), 2);
    Say(name, 75, Row(n));
    Say(Numbered(n), 55, Row(n));
    return *this;
  }
  // The country field while a country is chosen.
  SetUpPicture& Choosing(int n, const std::string& country) {
    Fill(205, Row(n) - 4, 259, Row(n), 2);
    Say(country, 209, Row(n));
    return *this;
  }
  SetUpPicture& Done(int n, const std::string& name, const std::string& country) {
    Fill(60, Row(n) - 4, 185, Row(n), 1);
    Fill(205, Row(n) - 4, 259, Row(n), 1);
    Say(name, 75, Row(n));
    Say(country, 209, Row(n));
    Say(Numbered(n), 55, Row(n));
    return *this;
  }
};

}  // namespace vartola::testing

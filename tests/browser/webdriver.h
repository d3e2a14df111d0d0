// A small client of the W3C WebDriver protocol, enough to drive headless
// Chromium through chromedriver: open pages, fill and send forms, read
// texts, run a line of script, take screenshots.
#pragma once

#include <httplib.h>

#include <string>

namespace vartola::browser {

class Browser {
 public:
  // Starts a session on chromedriver at driver_url with a fresh profile folder.
  Browser(const std::string& driver_url, const std::string& profile_dir);
  ~Browser();

  void Open(const std::string& url);
  std::string Title();
  std::string Source();
  // The element's id for a CSS selector; fails the test when there is none.
  std::string Find(const std::string& css);
  bool Exists(const std::string& css);
  std::string Text(const std::string& css);
  std::string Value(const std::string& css);
  void Type(const std::string& css, const std::string& text);
  void Clear(const std::string& css);
  void Click(const std::string& css);
  // Runs `return ...;` script and gives its value as JSON text.
  std::string Script(const std::string& body);
  void Screenshot(const std::string& png_path);
  // The window's outer size in CSS pixels.
  void Resize(int width, int height);

 private:
  std::string Call(const std::string& method, const std::string& path, const std::string& body);

  httplib::Client client_;
  std::string session_;
};

// The string value of "value" in a WebDriver answer (or of another key).
std::string JsonValue(const std::string& answer, const std::string& key = "value");

}  // namespace vartola::browser

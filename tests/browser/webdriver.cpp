/*
 * Drives a browser by sending WebDriver commands over HTTP and picking single values out of the
 * JSON answers. The constructor opens a session, whose id is part of the path of every later
 * command, and the destructor ends it. Page methods go through Call, which throws on a failed
 * command, so a result that comes back belongs to a command that succeeded. Methods that act on an
 * element look it up anew by its CSS selector each time.
 */
#include "webdriver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "lista/json.h"

namespace vartola::browser {

namespace {

// The fixed key under which the WebDriver standard returns an element's id.
constexpr const char* kElementKey = "element-6066-11e4-a52e-4f735466cecf";

// Gathers six bits per character and writes a byte whenever eight are there. "QQ==" gives 16
// twice, twelve bits in all: the upper eight make 65, "A", and the last four are dropped. Padding
// and line breaks are skipped.
std::string Base64Decoded(const std::string& text) {
  std::string out;
  int bits = 0, value = 0;
  for (const char c : text) {
    int d;
    if (c >= 'A' && c <= 'Z')
      d = c - 'A';
    else if (c >= 'a' && c <= 'z')
      d = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      d = c - '0' + 52;
    else if (c == '+')
      d = 62;
    else if (c == '/')
      d = 63;
    else
      continue;
    value = (value << 6) | d;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

std::string Json(const std::string& text) {
  return lista::JsonString(text);
}

}  // namespace

// Searches the text instead of parsing it: the first place where the quoted key is followed
// directly by a colon counts, at any depth. A missing key gives an empty string.
std::string JsonValue(const std::string& answer, const std::string& key) {
  const std::string marker = "\"" + key + "\":";
  auto at = answer.find(marker);
  if (at == std::string::npos) return "";
  at += marker.size();
  while (at < answer.size() && answer[at] == ' ') ++at;
  if (at >= answer.size() || answer[at] != '"') {
    // Not a string: the raw JSON up to the next , or } at this level.
    const auto end = answer.find_first_of(",}", at);
    // Numbers, booleans and null come back as written, so {"value":true} gives "true".
    return answer.substr(at, end - at);
  }
  std::string out;
  for (++at; at < answer.size() && answer[at] != '"'; ++at) {
    if (answer[at] != '\\') {
      out += answer[at];
      continue;
    }
    const char e = answer[++at];
    if (e == 'n')
      out += '\n';
    else if (e == 't')
      out += '\t';
    else if (e == 'u') {
      // Four hex digits become UTF-8: 00e9 gives the bytes C3 A9. The index then stands on the
      // last digit, and the loop's own step moves past it.
      const unsigned code = std::stoul(answer.substr(at + 1, 4), nullptr, 16);
      at += 4;
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      }
    } else {
      // An escaped quote, backslash or slash stands for itself.
      out += e;
    }
  }
  return out;
}

Browser::Browser(const std::string& driver_url, const std::string& profile_dir)
    : client_(driver_url) {
  // Commands such as the start of the browser or a page load are answered only when done, so the
  // wait for an answer is long.
  client_.set_read_timeout(60, 0);
  std::string args =
      "\"--headless\",\"--disable-gpu\",\"--no-first-run\","
      "\"--disable-background-networking\",\"--disable-component-update\","
      "\"--disable-sync\",\"--window-size=1000,800\",\"--user-data-dir=" +
      profile_dir + "\"";
  // Chromium's sandbox cannot run as root; nobody else needs it off.
  if (geteuid() == 0) args += ",\"--no-sandbox\"";
  const std::string body =
      "{\"capabilities\":{\"alwaysMatch\":{\"browserName\":\"chrome\",\"goog:chromeOptions\":"
      "{\"binary\":\"/usr/bin/chromium\",\"args\":[" +
      args + "]}}}}";
  const std::string answer = Call("POST", "/session", body);
  // The id lies inside the answer's "value" object; JsonValue finds it there because it ignores
  // depth.
  session_ = JsonValue(answer, "sessionId");
  if (session_.empty()) throw std::runtime_error("no WebDriver session: " + answer);
}

// Calls the client directly, not through Call, so that a failed request does not throw out of the
// destructor.
Browser::~Browser() {
  if (!session_.empty()) client_.Delete("/session/" + session_);
}

// Any method other than GET and POST is sent as DELETE, and only a POST carries the body. Both a
// lost connection and a status other than 200 throw, the latter with the first 400 bytes of the
// answer.
std::string Browser::Call(const std::string& method, const std::string& path,
                          const std::string& body) {
  httplib::Result res = method == "GET"    ? client_.Get(path)
                        : method == "POST" ? client_.Post(path, body, "application/json")
                                           : client_.Delete(path);
  if (!res) throw std::runtime_error("WebDriver: no answer to " + path);
  if (res->status != 200) {
    throw std::runtime_error("WebDriver: " + path + ": " + std::to_string(res->status) + " " +
                             res->body.substr(0, 400));
  }
  return res->body;
}

void Browser::Open(const std::string& url) {
  Call("POST", "/session/" + session_ + "/url", "{\"url\":" + Json(url) + "}");
}

std::string Browser::Title() {
  return JsonValue(Call("GET", "/session/" + session_ + "/title", ""));
}

std::string Browser::Source() {
  return JsonValue(Call("GET", "/session/" + session_ + "/source", ""));
}

// WebDriver answers with an error status when nothing matches, so Call throws and callers can put
// the id straight into a path.
std::string Browser::Find(const std::string& css) {
  const std::string answer = Call("POST", "/session/" + session_ + "/element",
                                  "{\"using\":\"css selector\",\"value\":" + Json(css) + "}");
  return JsonValue(answer, kElementKey);
}

// Asks by script because Find would throw for a missing element. The boolean comes back as the raw
// text "true".
bool Browser::Exists(const std::string& css) {
  return Script("return document.querySelector(" + Json(css) + ") !== null;") == "true";
}

std::string Browser::Text(const std::string& css) {
  return JsonValue(Call("GET", "/session/" + session_ + "/element/" + Find(css) + "/text", ""));
}

// Reads the live property, which follows what was typed, not the value attribute of the page's
// markup.
std::string Browser::Value(const std::string& css) {
  return JsonValue(
      Call("GET", "/session/" + session_ + "/element/" + Find(css) + "/property/value", ""));
}

// Sends keystrokes, which add to what the field already holds and obey its maxlength; Clear
// empties it first.
void Browser::Type(const std::string& css, const std::string& text) {
  Call("POST", "/session/" + session_ + "/element/" + Find(css) + "/value",
       "{\"text\":" + Json(text) + "}");
}

void Browser::Clear(const std::string& css) {
  Call("POST", "/session/" + session_ + "/element/" + Find(css) + "/clear", "{}");
}

void Browser::Click(const std::string& css) {
  Call("POST", "/session/" + session_ + "/element/" + Find(css) + "/click", "{}");
}

// The body runs as a function's body, so without a return the result is "null". Strings come back
// unescaped and without quotes, a number such as 11 as "11".
std::string Browser::Script(const std::string& body) {
  return JsonValue(Call("POST", "/session/" + session_ + "/execute/sync",
                        "{\"script\":" + Json(body) + ",\"args\":[]}"));
}

void Browser::Resize(int width, int height) {
  Call("POST", "/session/" + session_ + "/window/rect",
       "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) + "}");
}

// The picture arrives as Base64 text in the JSON answer and is decoded before it is written.
void Browser::Screenshot(const std::string& png_path) {
  const std::string png =
      Base64Decoded(JsonValue(Call("GET", "/session/" + session_ + "/screenshot", "")));
  std::ofstream(png_path, std::ios::binary) << png;
}

}  // namespace vartola::browser

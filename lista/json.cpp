/*
 * Turns JSON text into a flat map and the service's values into JSON text. Reading is a single
 * pass by Reader, which moves one index through the text; the first thing that doesn't fit gives
 * nullopt, with no partial result. Writing builds strings from the inside out: a list from its
 * entries, an entry from the column table kEntryColumns, and text values through JsonString.
 */
#include "lista/json.h"

#include <cstdio>

#include "shared/cp437.h"

namespace vartola::lista {

namespace {

// Keeps a reference to the text, which must outlive it; ReadFlatObject's temporary Reader lasts
// only for that call. Object is meant to be called once, as at_ only moves forward.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  std::optional<std::map<std::string, std::string>> Object() {
    std::map<std::string, std::string> members;
    Space();
    if (!Take('{')) return std::nullopt;
    Space();
    if (Take('}')) return End(members);
    // A comma must be followed by another member: after {"a":1,} String finds '}' where a quote is
    // needed and the whole text is refused.
    do {
      Space();
      auto key = String();
      Space();
      if (!key || !Take(':')) return std::nullopt;
      Space();
      auto value = Peek() == '"' ? String() : Number();
      // A key seen twice refuses the object, so neither value silently wins over the other.
      if (!value || members.count(*key)) return std::nullopt;
      members[*key] = *value;
      Space();
    } while (Take(','));
    if (!Take('}')) return std::nullopt;
    return End(members);
  }

 private:
  std::optional<std::map<std::string, std::string>> End(std::map<std::string, std::string>& m) {
    Space();
    // Text left after the closing brace makes the object invalid; trailing white space has been
    // passed by then.
    if (at_ != text_.size()) return std::nullopt;
    return m;
  }
  // At the end of the text this gives '\0', which is none of the characters asked of Take, so
  // callers need no end check of their own.
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  void Space() {
    while (at_ < text_.size() &&
           (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
      ++at_;
    }
  }
  std::optional<std::string> Number() {
    const std::size_t start = at_;
    Take('-');
    while (Peek() >= '0' && Peek() <= '9') ++at_;
    // No digits, or a lone minus, is not a number. A fraction such as 1.5 stops after the 1, and
    // Object then refuses the '.' where it wants a comma or a brace.
    if (at_ == start || (at_ == start + 1 && text_[start] == '-')) return std::nullopt;
    return text_.substr(start, at_ - start);
  }
  std::optional<unsigned> Hex4() {
    if (at_ + 4 > text_.size()) return std::nullopt;
    unsigned value = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text_[at_++];
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    return value;
  }
  std::optional<std::string> String() {
    if (!Take('"')) return std::nullopt;
    std::string out;
    while (true) {
      if (at_ >= text_.size()) return std::nullopt;
      const char c = text_[at_++];
      if (c == '"') return out;
      // Raw control characters are refused. Without the cast, UTF-8 bytes from 0x80 up would be
      // negative where char is signed, and would be refused as well.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last character gives '\0' here, which falls to the default case and is
      // refused.
      const char e = at_ < text_.size() ? text_[at_++] : '\0';
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          auto unit = Hex4();
          if (!unit) return std::nullopt;
          char32_t c32 = *unit;
          // A high surrogate is only half a character and must be followed at once by a low one.
          // D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (c32 >= 0xD800 && c32 < 0xDC00) {
            if (!Take('\\') || !Take('u')) return std::nullopt;
            const auto low = Hex4();
            if (!low || *low < 0xDC00 || *low >= 0xE000) return std::nullopt;
            c32 = 0x10000 + ((c32 - 0xD800) << 10) + (*low - 0xDC00);
          } else if (c32 >= 0xDC00 && c32 < 0xE000) {
            return std::nullopt;
          }
          AppendUtf8(out, c32);
          break;
        }
        default:
          return std::nullopt;
      }
    }
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<std::map<std::string, std::string>> ReadFlatObject(const std::string& text) {
  return Reader(text).Object();
}

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || c == '<' || c == '>' || c == '&' || c == '\'') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", b);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string EntryJson(const Entry& e) {
  std::string out = "{\"place\":" + std::to_string(e.place);
  // A column with a text member is written quoted and escaped, another as a bare number. The
  // column's name goes out unescaped, so it must hold nothing that JSON would need escaped.
  for (const EntryColumn& c : kEntryColumns) {
    out += ",\"";
    out += c.name;
    out += "\":";
    out += c.text ? JsonString(e.*c.text) : std::to_string(e.*c.number);
  }
  return out + "}";
}

std::string ListJson(const std::vector<Entry>& list) {
  std::string out = "[";
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (k) out += ",";
    out += EntryJson(list[k]);
  }
  return out + "]";
}

std::string ErrorJson(const std::string& message) {
  return "{\"error\":" + JsonString(message) + "}";
}

}  // namespace vartola::lista

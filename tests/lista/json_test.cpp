/*
 * Checks the small JSON reader and the writers of text for JSON and HTML. The reader takes one
 * flat object of strings and whole numbers and gives every value back as text, or nothing at all
 * if any part is wrong.
 */
#include "lista/json.h"

#include <gtest/gtest.h>

#include "lista/pages.h"

namespace vartola::lista {
namespace {

TEST(Json, ReadsAFlatObject) {
  const auto o = ReadFlatObject(
      R"( {"name": "M\u00c4TTI \"x\"", "country": 3, "centimetres": 8579, "code": "2TCH5-HAV0G"} )");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->at("name"), "MÄTTI \"x\"");
  EXPECT_EQ(o->at("country"), "3");
  EXPECT_EQ(o->at("centimetres"), "8579");
}

TEST(Json, RefusesWhatIsNotAFlatObject) {
  // Among the refused are a key given twice, half of a surrogate pair and a raw tab within a
  // string.
  for (const char* text :
       {"", "[]", "{", "{\"a\":1,}", "{\"a\":{}}", "{\"a\":[1]}", "{\"a\":true}", "{\"a\":1.5}",
        "{\"a\":1}x", "{\"a\":1,\"a\":2}", "{\"a\":\"\\ud800\"}", "{\"a\":\"tab\there\"}"}) {
    EXPECT_FALSE(ReadFlatObject(text)) << text;
  }
}

TEST(Json, WritesNamesSafeForJsonAndHtml) {
  EXPECT_EQ(JsonString("<script>\"a\\b'&\n"),
            "\"\\u003cscript\\u003e\\\"a\\\\b\\u0027\\u0026\\u000a\"");
  EXPECT_EQ(Escaped("<b>\"O'N & co\"</b>"), "&lt;b&gt;&quot;O&#39;N &amp; co&quot;&lt;/b&gt;");
}

}  // namespace
}  // namespace vartola::lista

// The list's pages in a real headless Chromium: a true result from a
// competition the game played, every kind of refusal with its own message
// and nothing written, names with markup shown as text. The run script
// starts the service, chromedriver and (for the second store) PostgreSQL,
// and gives their addresses and the game's result in the environment.
#include "lista/pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>

#include "lista/json.h"
#include "lista/store.h"
#include "lista/verify.h"
#include "peli/model/check_code.h"
#include "webdriver.h"

namespace vartola::browser {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  if (!value) throw std::runtime_error(std::string(name) + " is not set");
  return value;
}

struct World {
  std::string url = Env("LISTA_URL");
  std::unique_ptr<lista::Store> store = lista::OpenStore(Env("LISTA_DB"));
  Browser browser{Env("WEBDRIVER_URL"), Env("BROWSER_PROFILE")};
  std::string shots = std::getenv("LISTA_SHOTS") ? std::getenv("LISTA_SHOTS") : "";
  // The game's own result.
  std::string name = Env("TRUE_NAME"), country = Env("TRUE_COUNTRY"), code = Env("TRUE_CODE");
  int centimetres = std::stoi(Env("TRUE_CM"));
};
World* world = nullptr;

class Pages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!world) world = new World;
  }
  // Ends the browser's session, and with it the browser.
  static void TearDownTestSuite() {
    delete world;
    world = nullptr;
  }
  Browser& b() { return world->browser; }
  void Shot(const std::string& name) {
    if (!world->shots.empty()) b().Screenshot(world->shots + "/" + name + ".png");
  }
  // Fills the form and sends it.
  void Send(const std::string& name, const std::string& country, const std::string& length,
            const std::string& code, bool past_field_limits = false) {
    b().Open(world->url + "lisaa");
    if (past_field_limits) {
      b().Script(
          "document.querySelectorAll('input').forEach(i => i.removeAttribute('maxlength'));");
    }
    b().Type("#nimi", name);
    b().Click("#maa option[value=\"" + country + "\"]");
    b().Type("#pituus", length);
    b().Type("#koodi", code);
    b().Click("#laheta");
    WaitForAnswer();
  }
  // The answer page has a message of one kind or the other.
  void WaitForAnswer() {
    for (int k = 0; k < 50 && !b().Exists("#refusal") && !b().Exists("#added"); ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  std::string Length() const { return lista::MetresText(world->centimetres); }
};

TEST_F(Pages, TheEmptyListInTheGamesLook) {
  b().Open(world->url);
  EXPECT_NE(b().Title().find("Vartola 2000"), std::string::npos);
  EXPECT_EQ(b().Text("h1"), "VIRALLINEN TULOSLUETTELO");
  // The title picture came, and the page is the game's blue.
  EXPECT_NE(b().Script("return document.querySelector('img.logo').naturalWidth;"), "0");
  EXPECT_EQ(b().Script("return getComputedStyle(document.body).backgroundColor;"),
            "rgb(0, 0, 170)");
  EXPECT_EQ(world->store->Count(), 0);
}

TEST_F(Pages, ATrueResultOfTheGameGoesOnTheList) {
  Send(world->name, world->country, Length(), world->code);
  ASSERT_TRUE(b().Exists("#added")) << b().Source();
  EXPECT_NE(b().Text("#added").find("sija 1."), std::string::npos) << b().Text("#added");
  EXPECT_EQ(world->store->Count(), 1);
  b().Open(world->url);
  EXPECT_EQ(b().Text("td.name"), world->name);
  EXPECT_EQ(b().Text("td.length"), Length() + " m");
  EXPECT_EQ(b().Text("td.place"), "1.");
  Shot("lista-list");
  // Its own page and its country's.
  b().Click("td.name a");
  EXPECT_EQ(b().Text("h1"), world->name);
  EXPECT_EQ(b().Text("td.length"), Length() + " m");
  b().Open(world->url + "maa/" + world->country);
  EXPECT_EQ(b().Text("td.name"), world->name);
}

TEST_F(Pages, AResultsLengthOpensItsFlight) {
  b().Open(world->url);
  b().Click("td.length a");
  const std::string canonical = world->code.substr(0, 5) + world->code.substr(6);
  EXPECT_EQ(b().Script("return location.pathname;"), "/heitto/" + canonical);
  EXPECT_EQ(b().Text("h1"), world->name + " " + Length() + " M");
  EXPECT_EQ(b().Text("#length"), Length() + " m");
  EXPECT_NE(b().Text("#speed").find(" m/s"), std::string::npos);
  EXPECT_NE(b().Text("#angle").find("°"), std::string::npos);
  EXPECT_NE(b().Text("#time").find(" s"), std::string::npos);
  EXPECT_NE(b().Text("#windtext").find("M/S"), std::string::npos);
  // The drawing is the server's, with no script on the page.
  EXPECT_EQ(b().Script("return document.scripts.length;"), "0");
  EXPECT_EQ(b().Script("return document.querySelector('#landing').textContent;"), "");
  EXPECT_NE(b().Source().find(Length() + " M</text>"), std::string::npos);
  // Once the flight has been drawn out.
  std::string time = b().Text("#time");
  std::replace(time.begin(), time.end(), ',', '.');
  const double seconds = std::stod(time);
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000) + 900));
  b().Script("document.querySelector('h1').scrollIntoView();");
  Shot("lista-heitto");
  // The code as people write it comes to the same page; a code not on the
  // list is not found.
  b().Open(world->url + "heitto/" + world->code);
  EXPECT_EQ(b().Script("return location.pathname;"), "/heitto/" + canonical);
  std::string other = canonical;
  other[9] = other[9] == '0' ? '8' : '0';
  b().Open(world->url + "heitto/" + other);
  EXPECT_EQ(b().Text("h1"), "EI LÖYDY");
}

TEST_F(Pages, EachRefusalHasItsMessageAndWritesNothing) {
  const std::string code = world->code;
  std::string other_char = code;
  other_char[7] = other_char[7] == 'Q' ? 'R' : 'Q';
  std::string other_name = world->name;
  other_name[0] = other_name[0] == 'X' ? 'Y' : 'X';
  const std::string longer = lista::MetresText(world->centimetres + 1);
  const struct Case {
    const char* what;
    std::string name, length, code;
    std::string message;
  } cases[] = {
      {"a changed length", world->name, longer, code,
       lista::RefusalOf(lista::Refusal::OtherLength, Length()).message},
      {"a changed name", other_name, Length(), code,
       lista::RefusalOf(lista::Refusal::NotBound).message},
      {"a changed character of the code", world->name, Length(), other_char,
       lista::RefusalOf(lista::Refusal::NotBound).message},
      {"the same code twice", world->name, Length(), code,
       lista::RefusalOf(lista::Refusal::AlreadyThere).message},
      {"the length as the game writes it", world->name, Length() + " m", code,
       lista::RefusalOf(lista::Refusal::AlreadyThere).message},
      {"an empty form", "", "", "", lista::RefusalOf(lista::Refusal::EmptyField).message},
  };
  for (const Case& c : cases) {
    Send(c.name, world->country, c.length, c.code);
    ASSERT_TRUE(b().Exists("#refusal"))
        << c.what << ": " << b().Script("return location.href + ' ' + document.title;");
    EXPECT_EQ(b().Text("#refusal"), c.message) << c.what;
    // What was sent stays in the form, to be mended.
    EXPECT_EQ(b().Value("#nimi"), c.name) << c.what;
    EXPECT_EQ(world->store->Count(), 1) << c.what;
    if (&c == &cases[0]) Shot("lista-refusal");
  }
}

TEST_F(Pages, AnotherSitesPostIsRefused) {
  // A page of no site of ours posts the game's result to the list's form.
  b().Open("data:text/html,<form id=f method=post action='" + world->url +
           "lisaa'><input name=nimi value='" + world->name +
           "'><input name=maa value=" + world->country + "><input name=pituus value='" + Length() +
           "'><input name=koodi value=" + world->code + "></form>");
  b().Script("document.getElementById('f').submit(); return 1;");
  WaitForAnswer();
  ASSERT_TRUE(b().Exists("#refusal")) << b().Source().substr(0, 2000);
  EXPECT_EQ(b().Text("#refusal"), lista::RefusalOf(lista::Refusal::CrossSite).message);
}

TEST_F(Pages, FitsANarrowScreen) {
  b().Resize(360, 760);
  for (const std::string& page : {std::string(), "maa/" + world->country, std::string("lisaa")}) {
    b().Open(world->url + page);
    // Nothing wider than the screen: no sideways scrolling.
    EXPECT_EQ(b().Script("return document.documentElement.scrollWidth <= window.innerWidth && "
                         "[...document.querySelectorAll('table, form')].every(t => "
                         "t.getBoundingClientRect().right <= window.innerWidth);"),
              "true")
        << page << " " << b().Script("return document.documentElement.scrollWidth;");
    if (page.empty()) Shot("lista-narrow");
  }
  // The country is a choice of the game's countries.
  EXPECT_EQ(b().Script("return document.querySelectorAll('select#maa option').length;"), "11");
  Shot("lista-form-narrow");
  b().Resize(1000, 800);
}

TEST_F(Pages, AnOversizedFormIsRefused) {
  b().Open(world->url + "lisaa");
  b().Script(
      "const n = document.getElementById('nimi'); n.removeAttribute('maxlength');"
      "n.value = 'A'.repeat(6000); document.getElementById('pituus').value = '85,00';"
      "document.getElementById('koodi').value = 'X'; return 1;");
  b().Click("#laheta");
  WaitForAnswer();
  ASSERT_TRUE(b().Exists("#refusal")) << b().Source().substr(0, 2000);
  EXPECT_EQ(b().Text("#refusal"), lista::RefusalOf(lista::Refusal::BodyTooLarge).message);
  EXPECT_EQ(world->store->Count(), 1);
}

TEST_F(Pages, MarkupInANameIsShownAsText) {
  // Refused for its length, and sent back in the form as text.
  const std::string script = "<script>document.title='x'</script>\"'";
  Send(script, "3", Length(), world->code, true);
  ASSERT_TRUE(b().Exists("#refusal"));
  EXPECT_EQ(b().Text("#refusal"), lista::RefusalOf(lista::Refusal::NameLength).message);
  EXPECT_EQ(b().Value("#nimi"), script);
  EXPECT_EQ(b().Script("return document.querySelectorAll('script').length;"), "0");
  EXPECT_EQ(world->store->Count(), 1);

  // A name of the game with < > " ' & in it, with a true code of its own.
  const std::string name = "<B>\"O'N&</B>";
  const peli::ThrowInputs t{peli::kModelVersion, 0, 100, 290, 42};
  const auto thrown = peli::ThrowAgain(t);
  ASSERT_TRUE(thrown && thrown->end == peli::ThrowEnd::Tip);
  const std::string code = peli::GroupedCode(*peli::MakeCode(name, 3, thrown->centimetres, t));
  Send(name, "3", lista::MetresText(thrown->centimetres), code);
  ASSERT_TRUE(b().Exists("#added")) << b().Source().substr(0, 3000);
  EXPECT_EQ(world->store->Count(), 2);
  b().Open(world->url);
  EXPECT_EQ(b().Script("return document.querySelectorAll('td.name b').length;"), "0");
  // The game's result in its place beside the new one.
  const int game_place = thrown->centimetres > world->centimetres ? 2 : 1;
  EXPECT_EQ(b().Script("return [...document.querySelectorAll('tr')].filter(tr => "
                       "tr.querySelector('td.name')?.textContent === " +
                       lista::JsonString(world->name) +
                       ").map(tr => tr.querySelector('td.place').textContent).join();"),
            std::to_string(game_place) + ".");
  EXPECT_EQ(b().Script("return [...document.querySelectorAll('td.name')].some("
                       "td => td.textContent === " +
                       lista::JsonString(name) + ");"),
            "true");
}

}  // namespace
}  // namespace vartola::browser

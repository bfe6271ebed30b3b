// The phones' service without sockets: the request parser's bounds, the
// tokens, and join, bind, buzz, lock-out and the host's commands against a
// scripted game; refusals for wrong tokens, foreign hosts and origins, and
// the rate limits.
#include <gtest/gtest.h>

#include <set>

#include "game/buzzer_round.h"
#include "remote/http_request.h"
#include "remote/json_text.h"
#include "remote/page_texts.h"
#include "remote/rate_limiter.h"
#include "remote/remote_service.h"
#include "remote/remote_token.h"
#include "texts/text_catalogue.h"

namespace {

// A phone's status lines, as the German program says them.
constexpr char kStatusFirst[] = "Ihr seid dran!";
// The hex escapes are the two UTF-8 bytes of "ä". The "t" may follow directly because it is no hex
// digit; a letter from a to f there would be read into the escape.
constexpr char kStatusTooLate[] = "Zu sp\xC3\xA4t";
constexpr char kStatusOut[] = "Diesmal raus";

// Speaks `code` while it lives; German again after it.
struct LanguageGuard {
  // The language belongs to the whole program, so a test must not leave it changed. The destructor
  // goes back to German, not to the language found before, so a guard nested in another would end
  // the outer one's language too.
  explicit LanguageGuard(const std::string& code) { UseLanguage(code); }
  ~LanguageGuard() { UseLanguage("de"); }
};

// Stays an array: the path helpers below take its length with sizeof, which on a pointer would
// give the pointer's size.
constexpr char kAuthority[] = "127.0.0.1:8765";
constexpr char kOrigin[] = "http://127.0.0.1:8765";

// Two teams and a real BuzzerRound; the host's commands are recorded.
struct ScriptedGame : IRemoteGame {
  BuzzerRound round;
  std::vector<std::string> ran;
  int buzzes = 0;
  bool busy = false;  // the host's window is in a dialog
  // Colours keep red in the low byte, so 0x0000ff is red and reaches the phones as "#ff0000".
  // Requests count teams from 1: team=1 is "Rot", team=3 does not exist.
  std::vector<RemoteTeam> Teams() const override { return {{"Rot", 0x0000ff, 3}, {"Blau", 0xff0000, 5}}; }
  int Holder() const override { return round.Holder(); }
  bool LockedOut(int team) const override { return round.LockedOut(team); }
  // Counts before the round decides, so a buzz that comes too late or from a locked-out team is
  // counted as well.
  void Buzz(int team) override {
    ++buzzes;
    round.Buzz(team);
  }
  std::vector<RemoteCommand> HostCommands() const override { return {{"teil", "Teil"}, {"falsch", "Falsch"}}; }
  // Runs the command at once, so a test can check its effect right after the reply. While busy it
  // records nothing and returns false, which the service answers with 409.
  bool RunLater(const std::string& name) override {
    if (busy) return false;
    ran.push_back(name);
    if (name == "falsch") round.Wrong();
    return true;
  }
  std::string Comment() const override { return "Der Eiffelturm"; }
  int PointsNow() const override { return 7; }
};

// A service on a scripted game, with requests passed in as text. The game is declared before the
// service because the service is built with its address; members are built in this order and
// destroyed in reverse. The clock `now` stands still unless a test moves it, so a run of requests
// falls into one instant for the rate limits.
struct Rig {
  ScriptedGame game;
  RemoteService service;
  int64_t now = 1000;
  explicit Rig(std::map<std::string, RemotePage> pages = {{"phone.html", {"text/html", "<p>phone</p>"}},
                                                          {"host.html", {"text/html", "<p>host</p>"}}})
      : service(&game, std::move(pages)) {
    // The addresses carry this game's tokens, so the game has to be started before a path is asked
    // for.
    EXPECT_TRUE(service.NewGame());
    service.SetAuthority(kAuthority);
  }
  std::string JoinPath() const { return service.JoinUrl().substr(std::string("http://").size() + sizeof kAuthority - 1); }
  std::string HostPath() const { return service.HostUrl().substr(std::string("http://").size() + sizeof kAuthority - 1); }
  // Takes each request through the real parser before the service sees it. An empty origin leaves
  // the header out, as the tests do for plain GETs; a POST needs the default one or it is refused.
  RemoteReply Send(const std::string& method, const std::string& target, const std::string& body = "",
                   const std::string& peer = "127.0.0.1", const std::string& origin = kOrigin) {
    std::string text = method + " " + target + " HTTP/1.1\r\nHost: " + kAuthority + "\r\n";
    if (!origin.empty()) text += "Origin: " + origin + "\r\n";
    text += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    HttpRequest r;
    EXPECT_EQ(ParseHttpRequest(text, &r), ParseResult::Done) << text;
    return service.Handle(r, peer, now);
  }
  // Returns the new phone's id, or an empty string when the join was refused, since such a reply
  // has no "phone" field. The 9 is the length of the searched text "phone":" with its three quotes
  // and the colon.
  std::string Join(int team, const std::string& peer = "127.0.0.1") {
    const RemoteReply reply = Send("POST", JoinPath() + "join", "team=" + std::to_string(team), peer);
    const size_t at = reply.body.find("\"phone\":\"");
    return at == std::string::npos ? "" : reply.body.substr(at + 9, kTokenLength);
  }
  std::string Buzz(const std::string& phone) { return Send("POST", JoinPath() + "buzz", "phone=" + phone).body; }
};

// Compares with the text as JSON writes it, quotes included, so escaped characters match and a
// longer status that merely begins the same does not.
bool Says(const std::string& body, const std::string& status) {
  return body.find("\"status\":" + JsonString(status)) != std::string::npos;
}

TEST(RemoteToken, HasSixteenRandomBytesAndComparesWhole) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string t = NewToken();
    ASSERT_EQ(t.size(), kTokenLength);
    EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos);
    seen.insert(t);
  }
  EXPECT_EQ(seen.size(), 50u);
  const std::string t = NewToken();
  EXPECT_TRUE(SameToken(t, t));
  std::string last = t;
  // Swaps the last character for one that surely differs, so a comparison that stops early would
  // be caught. The loop below adds a token one shorter, one longer and an empty one.
  last.back() = last.back() == '0' ? '1' : '0';
  for (const std::string& other : {last, t.substr(1), t + "0", std::string()}) EXPECT_FALSE(SameToken(other, t));
  // Two empty tokens do not match either, so a token that was never set cannot be met by sending
  // none.
  EXPECT_FALSE(SameToken("", ""));
}

// Incomplete means that more bytes may still help; Bad and TooLarge are final. A length of 2000 is
// refused from the head alone, before a body byte arrives, and a head that outgrows the limit
// without ending is TooLarge, or the reader would go on collecting it.
TEST(HttpRequestParser, TableOfRequests) {
  const std::string big(kMaxRequestHead, 'a');
  struct Case {
    std::string bytes;
    ParseResult result;
  } cases[] = {
      {"GET /p/x/ HTTP/1.1\r\nHost: a\r\n\r\n", ParseResult::Done},
      {"GET /p/x/ HTTP/1.1\r\nHost: a\r\n", ParseResult::Incomplete},
      {"POST /j HTTP/1.1\r\nHost: a\r\nContent-Length: 4\r\n\r\nab", ParseResult::Incomplete},
      {"POST /j HTTP/1.1\r\nHost: a\r\nContent-Length: 2000\r\n\r\n", ParseResult::TooLarge},
      {"POST /j HTTP/1.1\r\nHost: a\r\nContent-Length: -1\r\n\r\n", ParseResult::Bad},
      {"POST /j HTTP/1.1\r\nHost: a\r\nContent-Length: 99999999999\r\n\r\n", ParseResult::Bad},
      {"POST /j HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n", ParseResult::Bad},
      {"GET /j HTTP/1.1\r\n\r\n", ParseResult::Bad},
      {"GET /j HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", ParseResult::Bad},
      {"GET j HTTP/1.1\r\nHost: a\r\n\r\n", ParseResult::Bad},
      {"GET /j HTTP/2\r\nHost: a\r\n\r\n", ParseResult::Bad},
      {"GET  /j HTTP/1.1\r\nHost: a\r\n\r\n", ParseResult::Bad},
      {"GET /j HTTP/1.1\r\nNoColon\r\nHost: a\r\n\r\n", ParseResult::Bad},
      {"GET /j HTTP/1.1\r\nHost: a\x01\r\n\r\n", ParseResult::Bad},
      {"GET /" + big + " HTTP/1.1\r\nHost: a\r\n\r\n", ParseResult::TooLarge},
      {"GET /" + big, ParseResult::TooLarge},
      {"", ParseResult::Incomplete},
  };
  for (const Case& c : cases) {
    HttpRequest r;
    EXPECT_EQ(ParseHttpRequest(c.bytes, &r), c.result) << c.bytes.substr(0, 80);
  }
  std::string many = "GET /j HTTP/1.1\r\nHost: a\r\n";
  // With the Host line already there, this makes one header more than the limit.
  for (int i = 0; i < kMaxRequestHeaders; ++i) many += "X: y\r\n";
  HttpRequest r;
  EXPECT_EQ(ParseHttpRequest(many + "\r\n", &r), ParseResult::TooLarge);
  size_t used = 0;
  // The body ends after the 3 bytes of Content-Length, so the "GET" behind it stays out. Header
  // names match in any case, and the target is split at the question mark.
  ASSERT_EQ(ParseHttpRequest("POST /a?b=1 HTTP/1.1\r\nhOsT: h:1\r\nOrigin: http://h:1\r\nContent-Length: 3\r\n\r\nx=1GET", &r,
                             &used),
            ParseResult::Done);
  EXPECT_EQ(r.path, "/a");
  EXPECT_EQ(r.query, "b=1");
  EXPECT_EQ(r.host, "h:1");
  EXPECT_EQ(r.origin, "http://h:1");
  EXPECT_EQ(r.body, "x=1");
  EXPECT_EQ(FormValue(r.body, "x"), "1");
  // Keys are compared whole: "xx" is not taken for "x". A key without "=" gives an empty value.
  EXPECT_EQ(FormValue("xx=1&x=2", "x"), "2");
  EXPECT_EQ(FormValue("x", "x"), "");
}

TEST(RateLimiter, BurstThenRefill) {
  // A burst of 3, then 2 a second, for at most 2 keys. At time 0 three calls pass and the fourth
  // fails; after 500 ms half a second has brought back 2 * 0.5 = 1 call, so one passes and the
  // next fails.
  RateLimiter limit(3, 2, 2);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limit.Allow("a", 0));
  EXPECT_FALSE(limit.Allow("a", 0));
  EXPECT_TRUE(limit.Allow("b", 0));
  EXPECT_TRUE(limit.Allow("a", 500));
  EXPECT_FALSE(limit.Allow("a", 500));
  // A third key pushes out the stalest; keys stay bounded.
  EXPECT_TRUE(limit.Allow("c", 600));
}

TEST(RemoteService, JoinBindBuzzLockOut) {
  Rig rig;
  const RemoteReply page = rig.Send("GET", rig.JoinPath(), "", "127.0.0.1", "");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.body, "<p>phone</p>");
  const RemoteReply teams = rig.Send("GET", rig.JoinPath() + "teams", "", "127.0.0.1", "");
  EXPECT_NE(teams.body.find("\"name\":\"Rot\",\"colour\":\"#ff0000\""), std::string::npos) << teams.body;
  const std::string red = rig.Join(1), red2 = rig.Join(1), blue = rig.Join(2);
  ASSERT_FALSE(red.empty());
  ASSERT_FALSE(blue.empty());
  // Two joins from one address to one team are two phones, each with its own id.
  EXPECT_NE(red, red2);
  EXPECT_EQ(rig.service.Phones().CountOfTeam(1), 2);
  EXPECT_EQ(rig.Send("POST", rig.JoinPath() + "join", "team=3").status, 400);
  EXPECT_EQ(rig.Send("POST", rig.JoinPath() + "join", "team=x").status, 400);

  EXPECT_TRUE(Says(rig.Buzz(blue), kStatusFirst));
  EXPECT_TRUE(Says(rig.Buzz(red), kStatusTooLate));
  EXPECT_EQ(rig.game.round.Holder(), 2);
  // Wrong through the remote: blue is out, red may buzz.
  EXPECT_EQ(rig.Send("POST", rig.HostPath() + "cmd", "name=falsch").status, 200);
  EXPECT_EQ(rig.game.ran, std::vector<std::string>{"falsch"});
  rig.now += 2000;
  EXPECT_TRUE(Says(rig.Buzz(blue), kStatusOut));
  EXPECT_TRUE(Says(rig.Buzz(red2), kStatusFirst));
  // The status goes by team: red2 buzzed, yet red, on the same team, reads that it is its turn.
  // The 3 points are those of "Rot".
  const RemoteReply state = rig.Send("GET", rig.JoinPath() + "state?phone=" + red, "", "127.0.0.1", "");
  EXPECT_TRUE(Says(state.body, kStatusFirst));
  EXPECT_NE(state.body.find("\"points\":3"), std::string::npos);
  // A removed phone is gone.
  EXPECT_TRUE(rig.service.RemovePhone(red));
  EXPECT_EQ(rig.Send("POST", rig.JoinPath() + "buzz", "phone=" + red).status, 404);
}

TEST(RemoteService, PlayersNeverSeeTheCommentOrTheHostsPage) {
  Rig rig;
  const std::string phone = rig.Join(1);
  // The default host page contains the word "host", so finding it in any reply would show that the
  // page leaked. The last entry tries to climb from the players' path to the host's.
  for (const std::string& rest : std::vector<std::string>{"", "teams", "state?phone=" + phone, "host.html", "host.js", "../h/"}) {
    const RemoteReply r = rig.Send("GET", rig.JoinPath() + rest, "", "127.0.0.1", "");
    EXPECT_EQ(r.body.find("Eiffelturm"), std::string::npos) << rest;
    EXPECT_EQ(r.body.find("host"), std::string::npos) << rest;
  }
  EXPECT_EQ(rig.Send("POST", rig.JoinPath() + "cmd", "name=teil").status, 404);
  // The host does get the comment, which proves that the searches above looked for something the
  // service really sends.
  const RemoteReply host = rig.Send("GET", rig.HostPath() + "state", "", "127.0.0.1", "");
  EXPECT_NE(host.body.find("\"comment\":\"Der Eiffelturm\""), std::string::npos);
  EXPECT_NE(host.body.find("\"pointsNow\":7"), std::string::npos);
  // A name missing from HostCommands is refused before it reaches the game, so nothing has run.
  EXPECT_EQ(rig.Send("POST", rig.HostPath() + "cmd", "name=beenden").status, 400);
  EXPECT_TRUE(rig.game.ran.empty());
}

TEST(RemoteService, RefusesWrongTokensHostsAndOrigins) {
  Rig rig;
  const std::string join = rig.JoinPath();
  std::string wrong = join;
  // Index 5 is the third character of the token, behind the "/p/".
  wrong[5] = wrong[5] == 'a' ? 'b' : 'a';
  struct Case {
    std::string method, target, origin, host;
  } cases[] = {
      {"GET", wrong, "", kAuthority},
      {"GET", "/p/", "", kAuthority},
      {"GET", "/", "", kAuthority},
      {"GET", "/etc/passwd", "", kAuthority},
      {"GET", "/p/" + std::string(kTokenLength, '.') + "/", "", kAuthority},
      {"GET", join, "", "evil.example:8765"},
      {"GET", join, "http://evil.example", kAuthority},
      {"POST", join + "join", "", kAuthority},
      {"POST", join + "join", "http://evil.example", kAuthority},
      {"PUT", join, kOrigin, kAuthority},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps the refusals from adding up to a 429, which would hide the 403
    // or 405 looked for.
    Rig fresh;
    // Each rig has its own token, so paths built from the outer rig's are rebuilt here. Otherwise
    // these cases would be refused for the token and never test host, origin or method.
    const std::string target = c.target == join ? fresh.JoinPath() : c.target == join + "join" ? fresh.JoinPath() + "join" : c.target;
    std::string text = c.method + " " + target + " HTTP/1.1\r\nHost: " + c.host + "\r\n";
    if (!c.origin.empty()) text += "Origin: " + c.origin + "\r\n";
    text += "Content-Length: 6\r\n\r\nteam=1";
    HttpRequest r;
    ASSERT_EQ(ParseHttpRequest(text, &r), ParseResult::Done);
    const RemoteReply reply = fresh.service.Handle(r, "127.0.0.9", 0);
    EXPECT_TRUE(reply.status == 403 || reply.status == 405) << text;
    EXPECT_EQ(reply.body.find("phone"), std::string::npos);
    // A refused join must not leave a phone behind.
    EXPECT_TRUE(fresh.service.Phones().All().empty());
  }
  // A new game: the old addresses are refused.
  const std::string old = rig.JoinPath();
  ASSERT_TRUE(rig.service.NewGame());
  EXPECT_NE(rig.JoinPath(), old);
  EXPECT_EQ(rig.Send("GET", old, "", "127.0.0.1", "").status, 403);
}

TEST(RemoteService, TwoHundredGuessesAreRateLimited) {
  Rig rig;
  int refused = 0, limited = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string guess = "/p/" + NewToken() + "/";
    const int status = rig.Send("GET", guess, "", "127.0.0.7", "").status;
    refused += status == 403;
    limited += status == 429;
  }
  // Each guess is either judged wrong or turned away by the limit; at most 10 of the 200 get as
  // far as being judged.
  EXPECT_EQ(refused + limited, 200);
  EXPECT_LE(refused, 10);
  // Another address is not punished for it.
  EXPECT_EQ(rig.Send("GET", rig.JoinPath(), "", "127.0.0.8", "").status, 200);
}

TEST(RemoteService, BuzzesAndJoinsAreRateLimited) {
  Rig rig;
  const std::string phone = rig.Join(1);
  int limited = 0;
  // All 20 fall into one instant, so at most 4 may get through.
  for (int i = 0; i < 20; ++i) limited += rig.Send("POST", rig.JoinPath() + "buzz", "phone=" + phone).status == 429;
  EXPECT_GE(limited, 16);
  int joins = 0;
  // Uses another address because the join above already counted against 127.0.0.1. Of 200 tries in
  // one instant 5 succeed.
  for (int i = 0; i < 200; ++i) joins += !rig.Join(2, "127.1.1.1").empty();
  EXPECT_EQ(joins, 5);
  EXPECT_LE(rig.service.Phones().All().size(), kMaxPhones);
}

TEST(RemoteService, OneAddressJoinsOnlyAFewPhones) {
  Rig rig;
  // Slow enough for the join rate: only the count of the address stops it.
  int joins = 0;
  std::string first;
  // Changing teams shows that the limit counts the address and not the team.
  for (int i = 0; i < 20; ++i, rig.now += 1000) {
    const std::string id = rig.Join(1 + i % 2, "127.4.0.1");
    if (first.empty()) first = id;
    joins += !id.empty();
  }
  EXPECT_EQ(joins, kMaxPhonesPerAddress);
  // 503 tells a full address apart from one that is merely too fast, which gets 429.
  EXPECT_EQ(rig.Send("POST", rig.JoinPath() + "join", "team=1", "127.4.0.1").status, 503);
  // Others still join; a removed phone frees its place.
  EXPECT_FALSE(rig.Join(1, "127.4.0.2").empty());
  EXPECT_TRUE(rig.service.RemovePhone(first));
  // One removal frees exactly one place: this join takes it and the next is refused again.
  EXPECT_FALSE(rig.Join(1, "127.4.0.1").empty());
  EXPECT_TRUE(rig.Join(1, "127.4.0.1").empty());
}

TEST(RemoteService, ACommandTheHostCannotTakeNowIsAnsweredSo) {
  Rig rig;
  rig.game.busy = true;
  const RemoteReply busy = rig.Send("POST", rig.HostPath() + "cmd", "name=falsch");
  EXPECT_EQ(busy.status, 409);
  EXPECT_EQ(busy.body, "{\"ok\":false}");
  EXPECT_TRUE(rig.game.ran.empty());
  rig.game.busy = false;
  // The refused command was not kept for later: after this one the list holds a single "falsch".
  EXPECT_EQ(rig.Send("POST", rig.HostPath() + "cmd", "name=falsch").status, 200);
  EXPECT_EQ(rig.game.ran, std::vector<std::string>{"falsch"});
}

TEST(RemoteService, SixtyPhonesBuzzingGiveOneWinner) {
  Rig rig;
  std::vector<std::string> phones;
  // Each phone has its own address to stay clear of the joins allowed per address. Even i gives
  // team 1, so each team has 30 phones and phone 0 buzzes first.
  for (int i = 0; i < 60; ++i) phones.push_back(rig.Join(1 + i % 2, "10.2.0." + std::to_string(i)));
  int first = 0;
  for (const std::string& p : phones) first += Says(rig.Buzz(p), kStatusFirst);
  // Team 1's phones all read "dran" once it holds; the first buzz decided.
  EXPECT_EQ(rig.game.round.Holder(), 1);
  // Team 1's 30 phones read that it is their turn, team 2's 30 do not. All 60 buzzes come from one
  // address and still reach the game, so the buzz limit does not go by address.
  EXPECT_EQ(first, 30);
  EXPECT_EQ(rig.game.buzzes, 60);
}

// The phone follows the program's language: its status lines and the texts
// filled into its pages.
TEST(RemoteService, SpeaksTheLanguageInForce) {
  // Declared before the rig, so it is destroyed after it and English holds for the rig's whole
  // life.
  LanguageGuard english("en");
  Rig rig({{"phone.html", {"text/html", "<html lang=\"{{language}}\"><p>{{phone.choose_team}}</p>"}},
           {"phone.js", {"text/javascript", "t = \"{{phone.too_fast}}\";"}}});
  const std::string blue = rig.Join(2), red = rig.Join(1);
  EXPECT_TRUE(Says(rig.Buzz(blue), "You're up!"));
  EXPECT_TRUE(Says(rig.Buzz(red), "Too late"));
  EXPECT_EQ(rig.Send("GET", rig.JoinPath(), "", "127.0.0.1", "").body, "<html lang=\"en\"><p>Pick your team.</p>");
  EXPECT_EQ(rig.Send("GET", rig.JoinPath() + "phone.js", "", "127.0.0.1", "").body,
            "t = \"Too fast \xE2\x80\x93 wait a moment.\";");
}

// The page kind picks the escaping. The expected texts are German, so this relies on other tests
// having put the language back.
TEST(PageTexts, MarkersAreFilledEscapedForWhereTheyStand) {
  const struct {
    const char* page;
    PageKind kind;
    const char* filled;
  } cases[] = {
      {"<p>{{phone.status.first}}</p>", PageKind::Html, "<p>Ihr seid dran!</p>"},
      {"<html lang=\"{{language}}\">", PageKind::Html, "<html lang=\"de\">"},
      // The values of a text are not the page's: its placeholders stay.
      {"<b>{{phone.list.entry}}</b>", PageKind::Html, "<b>{1}: Handy {2} ({3})</b>"},
      {"x(\"{{phone.points}}\")", PageKind::Script, "x(\"{1} Punkte\")"},
      // Not markers: braces of a script, an unclosed one, an id with capitals.
      {"if (a) {{ b(); }}", PageKind::Script, "if (a) {{ b(); }}"},
      {"a {{phone.points", PageKind::Html, "a {{phone.points"},
      {"{{Phone}} {{}}", PageKind::Html, "{{Phone}} {{}}"},
      // An unknown id shows itself, as every missing text does.
      {"{{phone.no_such}}", PageKind::Html, "phone.no_such"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillPageTexts(c.page, c.kind), c.filled) << c.page;
}

// English is used because its text has an apostrophe, which the German one lacks. Unescaped it
// would close the attribute or the script string around it.
TEST(PageTexts, AQuoteInATextIsEscapedForWhereItStands) {
  LanguageGuard english("en");
  EXPECT_EQ(FillPageTexts("<p title='{{phone.status.first}}'>", PageKind::Html), "<p title='You&#39;re up!'>");
  EXPECT_EQ(FillPageTexts("s = '{{phone.status.first}}';", PageKind::Script), "s = 'You\\u0027re up!';");
}

TEST(JsonText, EscapesWhatCouldBreakOut) {
  // Escaping "<" and ">" keeps a "</script>" inside a text from ending the script element that
  // holds the JSON.
  EXPECT_EQ(JsonString("a\"b\\c\n</script>"), "\"a\\\"b\\\\c\\u000a\\u003c/script\\u003e\"");
  // Red 1, green 2 and blue 255 come out in page order, two hex digits each with leading zeros.
  EXPECT_EQ(JsonColour(MakeColorRef(1, 2, 255)), "\"#0102ff\"");
}

}  // namespace

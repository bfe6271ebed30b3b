/*
 * Turns one parsed request into one reply, asking the game anew for teams, holder and commands.
 * Handle checks rate, Host, Origin, method and token in that order, then passes the rest of the
 * path to Player or Host, which pick a page, a JSON state or an action. SetAuthority and NewGame
 * must both have run before anything but a refusal goes out. Tokens, phones and rate limits are
 * shared by all requests and held without a lock, so calls must not overlap.
 */
#include "remote/remote_service.h"

#include <utility>

#include "remote/json_text.h"
#include "remote/page_texts.h"
#include "remote/remote_token.h"
#include "texts/text_catalogue.h"

namespace {

constexpr char kJson[] = "application/json; charset=utf-8";
constexpr char kText[] = "text/plain; charset=utf-8";

// A status missing here goes out as "Error", both in the status line and as Plain's body.
const char* ReasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

RemoteReply Json(const std::string& body, int status = 200) {
  return {status, kJson, body};
}

RemoteReply Plain(int status) {
  return {status, kText, std::string(ReasonOf(status)) + "\n"};
}

// The team number of a form value "1".."6", 0 otherwise.
int TeamNumber(const std::string& text) {
  // Exactly one character, so "01" and "12" give 0, which Join refuses.
  if (text.size() != 1 || text[0] < '1' || text[0] > '6') return 0;
  return text[0] - '0';
}

}  // namespace

std::string ReplyBytes(const RemoteReply& reply) {
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonOf(reply.status) + "\r\n";
  head += "Content-Type: " + reply.type + "\r\n";
  // Counted in bytes, not characters: "Zoë" in UTF-8 counts 4.
  head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  // The address itself holds the secret: no-store keeps replies out of caches, no-referrer keeps
  // the address out of the Referer header.
  head += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\n";
  head += "X-Frame-Options: DENY\r\n";
  // Inline scripts and styles are blocked by this policy, so a page must bring them as files of
  // their own, such as phone.js.
  head += "Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
          "img-src 'self'\r\n";
  head += "Connection: close\r\n\r\n";
  return head + reply.body;
}

// The game is not owned and must outlive the service.
RemoteService::RemoteService(IRemoteGame* game, std::map<std::string, RemotePage> pages)
    : m_game(game), m_pages(std::move(pages)) {}

bool RemoteService::NewGame() {
  m_joinToken = NewToken();
  m_hostToken = NewToken();
  m_phones.Clear();
  // Bumped even when the tokens fail below, since the phones are gone either way.
  ++m_phonesSerial;
  if (m_joinToken.empty() || m_hostToken.empty()) {
    // One missing token voids both: SameToken matches nothing against an empty one, so neither
    // address opens.
    m_joinToken.clear();
    m_hostToken.clear();
    return false;
  }
  return true;
}

std::string RemoteService::JoinUrl() const {
  // The closing slash matters: Handle demands it after the token, and relative names in the page
  // resolve beneath it.
  return "http://" + m_authority + "/p/" + m_joinToken + "/";
}

std::string RemoteService::HostUrl() const {
  return "http://" + m_authority + "/h/" + m_hostToken + "/";
}

bool RemoteService::RemovePhone(const std::string& id) {
  if (!m_phones.Remove(id)) return false;
  ++m_phonesSerial;
  return true;
}

// The order decides: while team 2 holds the buzz, a locked-out team 3 reads "out" and not "too
// late"; team 1, not locked out, reads "too late".
std::string RemoteService::StatusOf(int team) const {
  const int holder = m_game->Holder();
  if (holder == team) return Tr("phone.status.first");
  if (m_game->LockedOut(team)) return Tr("phone.status.out");
  if (holder != 0) return Tr("phone.status.too_late");
  return Tr("phone.status.ready");
}

// The bucket holds 10 and gains 1 a second: of 12 refusals in one instant, the first ten carry
// their own status and the last two 429.
RemoteReply RemoteService::Refuse(int status, const std::string& peer, int64_t nowMs) {
  // Guessing is slow: after a few refusals an address only hears "too many".
  if (!m_refusals.Allow(peer, nowMs)) return Plain(429);
  return Plain(status);
}

RemoteReply RemoteService::Handle(const HttpRequest& r, const std::string& peer, int64_t nowMs) {
  if (!m_requests.Allow(peer, nowMs)) return Plain(429);
  if (m_authority.empty() || r.host != m_authority) return Refuse(403, peer, nowMs);
  // Another site's page in the phone's browser may not drive us.
  const std::string self = "http://" + m_authority;
  // A POST must name our own Origin. A GET may come without one, as browsers send none when an
  // address is simply opened, but a foreign one is refused.
  if (r.method == "POST" ? r.origin != self : !r.origin.empty() && r.origin != self) return Refuse(403, peer, nowMs);
  if (r.method != "GET" && r.method != "POST") return Refuse(405, peer, nowMs);
  const std::string& p = r.path;
  // "/p/<token>/<rest>" or "/h/<token>/<rest>".
  if (p.size() < 4 + kTokenLength || p[0] != '/' || (p[1] != 'p' && p[1] != 'h') || p[2] != '/' ||
      p[3 + kTokenLength] != '/')
    return Refuse(403, peer, nowMs);
  const std::string token = p.substr(3, kTokenLength);
  // With 32 digits the token's closing slash is at index 35; a path ending there leaves this
  // empty, which asks for the page itself.
  const std::string rest = p.substr(4 + kTokenLength);
  if (p[1] == 'p') {
    if (!SameToken(token, m_joinToken)) return Refuse(403, peer, nowMs);
    return Player(r, rest, peer, nowMs);
  }
  if (!SameToken(token, m_hostToken)) return Refuse(403, peer, nowMs);
  return Host(r, rest);
}

RemoteReply RemoteService::Page(const std::string& name) const {
  const auto it = m_pages.find(name);
  if (it == m_pages.end()) return Plain(404);
  // The texts in the language in force; the style sheet has none.
  const bool script = name.size() > 3 && name.compare(name.size() - 3, 3, ".js") == 0;
  // The length is tested first: for a shorter name the unsigned subtraction would wrap and compare
  // would throw.
  const bool html = name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0;
  if (!script && !html) return {200, it->second.type, it->second.bytes};
  return {200, it->second.type, FillPageTexts(it->second.bytes, script ? PageKind::Script : PageKind::Html)};
}

RemoteReply RemoteService::Player(const HttpRequest& r, const std::string& rest, const std::string& peer,
                                  int64_t nowMs) {
  const bool get = r.method == "GET";
  if (get && rest.empty()) return Page("phone.html");
  if (get && (rest == "phone.js" || rest == "phone.css")) return Page(rest);
  if (get && rest == "teams") return Teams();
  if (get && rest == "state") {
    const Phone* phone = m_phones.Find(FormValue(r.query, "phone"));
    // The JSON body tells a phone that is no longer registered from the plain 404 of an unknown
    // path.
    return phone ? PhoneState(*phone) : Json("{\"gone\":true}", 404);
  }
  if (!get && rest == "join") return Join(r, peer, nowMs);
  if (!get && rest == "buzz") return Buzz(r, peer, nowMs);
  // The token was right, so this does not go through Refuse and costs the address none of its
  // refusals.
  return Plain(404);
}

RemoteReply RemoteService::Host(const HttpRequest& r, const std::string& rest) {
  const bool get = r.method == "GET";
  if (get && rest.empty()) return Page("host.html");
  if (get && (rest == "host.js" || rest == "phone.css")) return Page(rest);
  if (get && rest == "state") return HostState();
  if (!get && rest == "cmd") return RunCommand(r);
  return Plain(404);
}

RemoteReply RemoteService::Teams() const {
  std::string body = "{\"teams\":[";
  const std::vector<RemoteTeam> teams = m_game->Teams();
  for (size_t i = 0; i < teams.size(); ++i) {
    if (i) body += ',';
    body += "{\"n\":" + std::to_string(i + 1) + ",\"name\":" + JsonString(teams[i].name) +
            ",\"colour\":" + JsonColour(teams[i].colour) + "}";
  }
  return Json(body + "]}");
}

RemoteReply RemoteService::Join(const HttpRequest& r, const std::string& peer, int64_t nowMs) {
  // Taken before the form is read, so a join with a bad team number uses up a token too.
  if (!m_joins.Allow(peer, nowMs)) return Plain(429);
  const int team = TeamNumber(FormValue(r.body, "team"));
  // While no game runs the list is empty, so every team number is refused.
  if (team == 0 || team > static_cast<int>(m_game->Teams().size())) return Plain(400);
  const std::string id = m_phones.Join(team, peer);
  if (id.empty()) return Plain(503);
  ++m_phonesSerial;
  return Json("{\"phone\":" + JsonString(id) + ",\"team\":" + std::to_string(team) + "}");
}

RemoteReply RemoteService::Buzz(const HttpRequest& r, const std::string& peer, int64_t nowMs) {
  const Phone* phone = m_phones.Find(FormValue(r.body, "phone"));
  if (!phone) return Json("{\"gone\":true}", 404);
  // The phone is looked up first, so invented ids never get a bucket. The address is asked first:
  // a buzz it refuses leaves the phone's own tokens alone.
  if (!m_buzzesByAddress.Allow(peer, nowMs) || !m_buzzesByPhone.Allow(phone->id, nowMs)) return Plain(429);
  // A team that no longer plays (fewer teams set) buzzes nothing.
  if (phone->team <= static_cast<int>(m_game->Teams().size())) m_game->Buzz(phone->team);
  // Built after the buzz is done, so the status already shows whether this team came first.
  // `phone` points into the registry, which must not change during the buzz.
  return PhoneState(*phone);
}

RemoteReply RemoteService::PhoneState(const Phone& phone) const {
  const std::vector<RemoteTeam> teams = m_game->Teams();
  // The phone stays registered: if the number of teams grows again, its old id works as before.
  if (phone.team > static_cast<int>(teams.size())) return Json("{\"gone\":true}", 404);
  const RemoteTeam& t = teams[phone.team - 1];
  return Json("{\"team\":" + std::to_string(phone.team) + ",\"name\":" + JsonString(t.name) +
              ",\"colour\":" + JsonColour(t.colour) + ",\"points\":" + std::to_string(t.points) +
              ",\"status\":" + JsonString(StatusOf(phone.team)) + "}");
}

RemoteReply RemoteService::HostState() const {
  std::string body = "{\"commands\":[";
  const std::vector<RemoteCommand> commands = m_game->HostCommands();
  for (size_t i = 0; i < commands.size(); ++i) {
    if (i) body += ',';
    body += "{\"name\":" + JsonString(commands[i].name) + ",\"text\":" + JsonString(commands[i].text) + "}";
  }
  body += "],\"comment\":" + JsonString(m_game->Comment()) + ",\"pointsNow\":" + std::to_string(m_game->PointsNow());
  body += ",\"holder\":" + std::to_string(m_game->Holder()) + ",\"standings\":[";
  const std::vector<RemoteTeam> teams = m_game->Teams();
  for (size_t i = 0; i < teams.size(); ++i) {
    if (i) body += ',';
    // Phones of a team beyond the current list are counted nowhere here.
    body += "{\"n\":" + std::to_string(i + 1) + ",\"name\":" + JsonString(teams[i].name) +
            ",\"colour\":" + JsonColour(teams[i].colour) + ",\"points\":" + std::to_string(teams[i].points) +
            ",\"phones\":" + std::to_string(m_phones.CountOfTeam(static_cast<int>(i) + 1)) + "}";
  }
  return Json(body + "]}");
}

RemoteReply RemoteService::RunCommand(const HttpRequest& r) {
  const std::string name = FormValue(r.body, "name");
  // Only a command offered at this moment is run; one that the host's page still shows but the
  // game has since withdrawn gets the 400 below.
  for (const RemoteCommand& c : m_game->HostCommands()) {
    if (c.name != name) continue;
    if (!m_game->RunLater(name)) return Json("{\"ok\":false}", 409);
    return Json("{\"ok\":true}");
  }
  return Plain(400);
}

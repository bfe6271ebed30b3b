// The phones' service without sockets: one parsed request in, one reply
// out. Two secret addresses, new for every game: the players' join page
// (/p/<token>/) and the host's remote (/h/<token>/). A request without the
// right token, with a foreign Host or Origin, or over its rate gets only a
// refusal; only the built-in pages are served; players never get the
// picture or its comment.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "remote/http_request.h"
#include "remote/phone_registry.h"
#include "remote/rate_limiter.h"
#include "remote/remote_game.h"

struct RemoteReply {
  int status = 200;
  std::string type;  // Content-Type
  std::string body;
};

// The full HTTP response of a reply; the connection closes after it.
std::string ReplyBytes(const RemoteReply& reply);

// A built-in page or part of it, by file name ("phone.html", "host.js", …);
// its texts are filled in when it is served (remote/page_texts.h).
struct RemotePage {
  std::string type;
  std::string bytes;
};

class RemoteService {
 public:
  RemoteService(IRemoteGame* game, std::map<std::string, RemotePage> pages);

  // New tokens and no phones: a new game. False when the system gave no
  // random bytes; then every request is refused.
  bool NewGame();
  // Where the phones reach us, "address:port": the only Host and Origin taken.
  void SetAuthority(const std::string& hostAndPort) { m_authority = hostAndPort; }
  const std::string& Authority() const { return m_authority; }
  std::string JoinUrl() const;
  std::string HostUrl() const;

  RemoteReply Handle(const HttpRequest& request, const std::string& peer, int64_t nowMs);

  PhoneRegistry& Phones() { return m_phones; }
  const PhoneRegistry& Phones() const { return m_phones; }
  // Bumped whenever a phone joins or goes, for the console's list.
  int PhonesSerial() const { return m_phonesSerial; }
  bool RemovePhone(const std::string& id);

  // The status line of a team's phones now, in the language in force.
  std::string StatusOf(int team) const;

 private:
  RemoteReply Refuse(int status, const std::string& peer, int64_t nowMs);
  RemoteReply Player(const HttpRequest& r, const std::string& rest, const std::string& peer, int64_t nowMs);
  RemoteReply Host(const HttpRequest& r, const std::string& rest);
  RemoteReply Page(const std::string& name) const;
  RemoteReply Teams() const;
  RemoteReply Join(const HttpRequest& r, const std::string& peer, int64_t nowMs);
  RemoteReply Buzz(const HttpRequest& r, const std::string& peer, int64_t nowMs);
  RemoteReply PhoneState(const Phone& phone) const;
  RemoteReply HostState() const;
  RemoteReply RunCommand(const HttpRequest& r);

  IRemoteGame* m_game;
  std::map<std::string, RemotePage> m_pages;
  std::string m_joinToken, m_hostToken;
  std::string m_authority;
  PhoneRegistry m_phones;
  int m_phonesSerial = 0;
  // Per address: every request, the refused ones, joins, buzzes; per phone: buzzes.
  RateLimiter m_requests{400, 200};
  RateLimiter m_refusals{10, 1};
  RateLimiter m_joins{5, 1};
  RateLimiter m_buzzesByAddress{120, 60};
  RateLimiter m_buzzesByPhone{3, 2};
};

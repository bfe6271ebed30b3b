// What the phones' service asks of the game, and what it has it do. The
// program implements it over its named commands, the tests with a script.
#pragma once

#include <string>
#include <vector>

#include "base/colorref.h"

struct RemoteTeam {
  std::string name;  // UTF-8
  ColorRef colour = 0;
  int points = 0;
};

// A command the host's page offers: its name and its button's text.
struct RemoteCommand {
  std::string name;
  std::string text;  // UTF-8
};

class IRemoteGame {
 public:
  virtual ~IRemoteGame() = default;
  // The playing teams, team 1 first; empty while no game runs.
  virtual std::vector<RemoteTeam> Teams() const = 0;
  // The team holding the buzz, 0 for none.
  virtual int Holder() const = 0;
  virtual bool LockedOut(int team) const = 0;
  // The team's buzz, exactly as its buzzer key; done when it returns.
  virtual void Buzz(int team) = 0;
  // The commands the host's page offers, and one of them run. A command may
  // run the show for a long time (the automatic run): it is run after the
  // reply went out, never inside it.
  virtual std::vector<RemoteCommand> HostCommands() const = 0;
  virtual void RunLater(const std::string& name) = 0;
  // For the host only: the picture's comment and the points an award gives now.
  virtual std::string Comment() const = 0;
  virtual int PointsNow() const = 0;
};

// Phones in the room: the command "handy" starts and stops the phones'
// service, "handycode" shows the join code to the room. The service speaks
// the named commands: a phone's buzz is the team's buzzer command, the
// host's remote runs the commands of the show and the game through the
// router, after its reply went out. New tokens for every game.
#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <string>

#include "remote/phone_server.h"
#include "remote/remote_game.h"
#include "remote/remote_service.h"
#include "remote/remote_settings.h"
#include "view/join_code.h"

class CommandRouter;
class GameCommands;
class ShowCore;

class PhoneCommands : public IRemoteGame {
 public:
  PhoneCommands(GameCommands* game, CommandRouter* router, ShowCore* show, const RemoteSettings& settings);
  ~PhoneCommands() override;

  // Starts the service or stops it; a start that fails says why in `error`.
  void Toggle(std::string* error);
  // Empty on success.
  std::string Start();
  void Stop();
  bool Running() const { return m_server.Running(); }
  // A new game: new tokens, the phones of the last one gone.
  void NewGame();
  void ToggleJoinCode() { m_joinShown = !m_joinShown; }
  // What the room's view shows: the join code while no picture is on show
  // yet, or while the host has it shown.
  bool JoinCodeShown() const;
  QImage JoinCode() const { return m_joinCode; }
  ConsoleCodes Codes() const;
  // "Handys: 3 verbunden" while the service runs, empty otherwise.
  std::string StatusText() const;

  RemoteService& Service() { return m_service; }
  PhoneServer& Server() { return m_server; }
  // The service started, stopped or its phones changed.
  std::function<void()> onChanged;

  // IRemoteGame
  std::vector<RemoteTeam> Teams() const override;
  int Holder() const override;
  bool LockedOut(int team) const override;
  void Buzz(int team) override;
  std::vector<RemoteCommand> HostCommands() const override;
  void RunLater(const std::string& name) override;
  std::string Comment() const override;
  int PointsNow() const override;

 private:
  void MakeCodes();

  GameCommands& m_game;
  CommandRouter& m_router;
  ShowCore& m_show;
  RemoteSettings m_settings;
  RemoteService m_service;
  PhoneServer m_server;
  QImage m_joinCode, m_hostCode;
  bool m_joinShown = false;
  int m_lastSerial = -1;
};

/*
 * Runs the phones' service beside the show and answers its questions about the game. A start opens
 * the server, tells the service which address to put in its links, then asks for a new game and
 * draws the two codes from those links, so the address has to be set first. Afterwards the service
 * calls back through IRemoteGame: teams, points and buttons are read fresh from game, show and
 * router, while buzzes and button presses go out through the router as commands.
 */
#include "app/phone_commands.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTimer>

#include "app/command_table.h"
#include "app/game_commands.h"
#include "commands/command_table.h"
#include "platform/qt_text.h"
#include "remote/qr_image.h"
#include "show/show_core.h"
#include "texts/text_catalogue.h"

namespace {

constexpr int kModulePixels = 8;

// The host's buttons, in this order: the show, then the game.
const char* const kRemoteCommands[] = {"teil",    "ganz",   "team1",         "team2",  "team3",     "team4",
                                       "team5",   "team6",  "niemand",       "falsch", "zuruecknehmen", "punkte",
                                       "schwarz", "automatik", "pause",      "handycode"};

// Texts of their own for a few buttons (ids): commands without a menu item,
// and menu texts too long for a button.
const char* ButtonTextId(const std::string& name) {
  if (name == "schwarz") return "app.button.black";
  if (name == "pause") return "app.button.pause";
  if (name == "teil") return "app.button.next_piece";
  if (name == "ganz") return "app.button.whole_picture";
  if (name == "automatik") return "app.button.automatic";
  // Null sends HostCommands to the command's menu text instead.
  return nullptr;
}

RemotePage Resource(const char* name, const char* type) {
  // The ":/" prefix reads from Qt's resource system, so the pages do not depend on a folder on
  // disk.
  QFile file(QStringLiteral(":/phone/") + QString::fromLatin1(name));
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  return {type, std::string(bytes.constData(), static_cast<size_t>(bytes.size()))};
}

std::map<std::string, RemotePage> BuiltInPages() {
  return {{"phone.html", Resource("phone.html", "text/html; charset=utf-8")},
          {"phone.js", Resource("phone.js", "text/javascript; charset=utf-8")},
          {"phone.css", Resource("phone.css", "text/css; charset=utf-8")},
          {"host.html", Resource("host.html", "text/html; charset=utf-8")},
          {"host.js", Resource("host.js", "text/javascript; charset=utf-8")}};
}

std::string Utf8(const std::string& local) {
  // The show's comment is in the locale's 8-bit encoding, the pages are served as UTF-8.
  return QString::fromLocal8Bit(local.c_str()).toStdString();
}

}  // namespace

PhoneCommands::PhoneCommands(GameCommands* game, CommandRouter* router, ShowCore* show, const RemoteSettings& settings)
    : m_game(*game), m_router(*router), m_show(*show), m_settings(settings), m_service(this, BuiltInPages()),
      m_server(&m_service) {
  m_server.onRequest = [this] {
    // Requests that leave the phones' serial as it was end here, so onChanged does not run for
    // each of them.
    if (m_service.PhonesSerial() == m_lastSerial) return;
    m_lastSerial = m_service.PhonesSerial();
    if (onChanged) onChanged();
  };
}

PhoneCommands::~PhoneCommands() {
  // Detached before the stop, so that a request handled during shutdown cannot reach onChanged
  // while this object is being destroyed.
  m_server.onRequest = nullptr;
  m_server.Stop();
}

// `error` is written only on the way to a start, and is empty when that succeeds; a stop leaves it
// as it was.
void PhoneCommands::Toggle(std::string* error) {
  if (Running()) {
    Stop();
    return;
  }
  *error = Start();
}

std::string PhoneCommands::Start() {
  const std::string error = m_server.Start(m_settings.address, m_settings.port);
  if (error.empty()) {
    std::string shown = m_settings.address;
    if (shown.empty() || shown == "0.0.0.0") shown = LocalNetworkAddress();
    if (shown.empty()) shown = "127.0.0.1";
    m_service.SetAuthority(shown + ":" + std::to_string(m_server.Port()));
    // Comes after the server's start because NewGame returns at once while the server is not
    // running.
    NewGame();
  }
  if (onChanged) onChanged();
  return error;
}

void PhoneCommands::Stop() {
  m_server.Stop();
  // The next start begins with the host's choice reset, and no code of the stopped service stays
  // on show.
  m_joinShown = false;
  m_joinCode = m_hostCode = QImage();
  if (onChanged) onChanged();
}

void PhoneCommands::NewGame() {
  if (!Running()) return;
  if (!m_service.NewGame()) {
    // Without random bytes there are no secrets: nothing is served.
    m_server.Stop();
    return;
  }
  MakeCodes();
  if (onChanged) onChanged();
}

void PhoneCommands::MakeCodes() {
  m_joinCode = QrImage(m_service.JoinUrl(), kModulePixels);
  m_hostCode = QrImage(m_service.HostUrl(), kModulePixels);
}

bool PhoneCommands::JoinCodeShown() const {
  if (!Running() || m_joinCode.isNull()) return false;
  // Before the first picture the index is below 0 and the code shows by itself; from index 0 on it
  // shows only while ToggleJoinCode has it switched on.
  return m_joinShown || m_show.Sequence().Index() < 0;
}

ConsoleCodes PhoneCommands::Codes() const {
  ConsoleCodes codes;
  // While the service is stopped the result has null images and empty texts.
  if (!Running()) return codes;
  codes.joinCode = m_joinCode;
  codes.hostCode = m_hostCode;
  codes.joinText = QString::fromStdString(m_service.JoinUrl());
  codes.hostText = QString::fromStdString(m_service.HostUrl());
  const std::vector<RemoteTeam> teams = Teams();
  for (size_t i = 0; i < teams.size(); ++i)
    codes.phones << QTr("app.console.team_phones",
                        {teams[i].name, std::to_string(m_service.Phones().CountOfTeam(static_cast<int>(i) + 1))});
  return codes;
}

std::string PhoneCommands::StatusText() const {
  if (!Running()) return "";
  return Tr("app.phones_status", {std::to_string(m_service.Phones().All().size()), m_service.Authority()});
}

std::vector<RemoteTeam> PhoneCommands::Teams() const {
  std::vector<RemoteTeam> teams;
  const GameSettings& s = m_game.Game().Settings();
  // Teams count from 1, the settings array from 0: team 1 is s.team[0] and becomes teams[0], which
  // is why Codes adds 1 again when it counts a team's phones.
  for (int t = 1; t <= s.teams; ++t)
    teams.push_back({s.team[t - 1].name, s.team[t - 1].colour, m_game.Game().Score().Total(t)});
  return teams;
}

int PhoneCommands::Holder() const {
  return m_game.Game().BuzzHolder();
}

bool PhoneCommands::LockedOut(int team) const {
  return m_game.Game().LockedOut(team);
}

void PhoneCommands::Buzz(int team) {
  // Team 2 runs the command named "buzzer2".
  m_router.Run(CommandIdOf("buzzer" + std::to_string(team)));
}

std::vector<RemoteCommand> PhoneCommands::HostCommands() const {
  std::vector<RemoteCommand> commands;
  for (const char* name : kRemoteCommands) {
    const int id = CommandIdOf(name);
    // A disabled command gets no button, so the list changes with the state of the show and the
    // game; the order of kRemoteCommands stays.
    if (!m_router.IsEnabled(id)) continue;
    const char* own = ButtonTextId(name);
    const std::string text = own ? Tr(own) : PlainMenuText(CommandText(id));
    commands.push_back({name, text});
  }
  return commands;
}

bool PhoneCommands::RunLater(const std::string& name) {
  // A dialog's own loop holds the window's keys; the remote is held as well.
  if (QApplication::activeModalWidget()) return false;
  const int id = CommandIdOf(name);
  // After the reply: the command may run the show for long (the automatic run).
  QTimer::singleShot(0, &m_server, [this, id] {
    // Asked a second time, since a dialog may have opened between the request and this call. With
    // m_server as the timer's context, the call is dropped if the server is destroyed first.
    if (!QApplication::activeModalWidget()) m_router.Run(id);
  });
  return true;
}

std::string PhoneCommands::Comment() const {
  return Utf8(m_show.CurrentComment());
}

int PhoneCommands::PointsNow() const {
  return m_game.Game().PointsNow();
}

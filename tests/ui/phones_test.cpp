// Phones in the room, over the loopback address only: join, bind, buzz,
// lock-out, wrong and an award through the remote; refusals for wrong
// tokens, oversized and malformed requests; 60 phones buzzing at once give
// one winner; the port in use and the port closed after "stop". The
// service takes a free port (port=0), so parallel runs never collide.
#include <stdlib.h>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <algorithm>
#include <fstream>
#include <memory>

#include "app/game_commands.h"
#include "app/phone_commands.h"
#include "remote/phone_list_dialog.h"
#include "window_rig.h"

using namespace ui_test;

namespace {

const char kTeams[] = "[SPIEL]\nteams=2\nbuzzer1=A\nbuzzer2=L\n";
const char kHandy[] = "[HANDY]\nan=1\nport=0\nadresse=127.0.0.1\n";
constexpr int kWaitMs = 5000;

struct Reply {
  int status = 0;
  std::string body;
};

Reply Parse(const QByteArray& bytes) {
  Reply r;
  const std::string text = bytes.toStdString();
  if (text.compare(0, 9, "HTTP/1.1 ") == 0) r.status = std::atoi(text.c_str() + 9);
  const size_t at = text.find("\r\n\r\n");
  if (at != std::string::npos) r.body = text.substr(at + 4);
  return r;
}

// One client connection to the service on the loopback address.
struct Client {
  QTcpSocket socket;
  QByteArray got;
  explicit Client(int port) {
    QObject::connect(&socket, &QTcpSocket::readyRead, [this] { got += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
  }
  void Send(const std::string& bytes) { socket.write(bytes.data(), static_cast<qint64>(bytes.size())); }
  bool Done() const { return socket.state() == QAbstractSocket::UnconnectedState; }
  Reply Wait() {
    QTest::qWaitFor([this] { return Done(); }, kWaitMs);
    got += socket.readAll();
    return Parse(got);
  }
};

struct PhoneRig : AppRig {
  explicit PhoneRig(const std::string& handy = kHandy) {
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    WriteBytes(dir.File("Zorvik.cfg"), ConfigText(3, 3, kDelay) + kTeams + handy);
  }
  ~PhoneRig() { unsetenv("XDG_DATA_HOME"); }
  PhoneCommands* Phones() { return app->Phones(); }
  // The status bar's word on the service; empty while it is hidden.
  QString PhonePane() {
    for (QLabel* l : Frame()->statusBar()->findChildren<QLabel*>())
      if (l->text().startsWith(QStringLiteral("Handys")) && !l->isHidden()) return l->text();
    return QString();
  }
  int Port() { return Phones()->Server().Port(); }
  std::string Authority() { return "127.0.0.1:" + std::to_string(Port()); }
  // The path of a URL the service shows.
  std::string PathOf(const std::string& url) { return url.substr(("http://" + Authority()).size()); }
  std::string JoinPath() { return PathOf(Phones()->Service().JoinUrl()); }
  std::string HostPath() { return PathOf(Phones()->Service().HostUrl()); }
  std::string Request(const std::string& method, const std::string& target, const std::string& body = "") {
    std::string text = method + " " + target + " HTTP/1.1\r\nHost: " + Authority() + "\r\n";
    if (method == "POST") text += "Origin: http://" + Authority() + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    return text + "\r\n" + body;
  }
  Reply Send(const std::string& method, const std::string& target, const std::string& body = "") {
    Client c(Port());
    c.Send(Request(method, target, body));
    return c.Wait();
  }
  std::string Join(int team) {
    const Reply r = Send("POST", JoinPath() + "join", "team=" + std::to_string(team));
    const size_t at = r.body.find("\"phone\":\"");
    return at == std::string::npos ? "" : r.body.substr(at + 9, 32);
  }
  Reply Buzz(const std::string& phone) { return Send("POST", JoinPath() + "buzz", "phone=" + phone); }
  void Remote(const std::string& name) {
    QCOMPARE(Send("POST", HostPath() + "cmd", "name=" + name).status, 200);
    // The command runs after the reply.
    QCoreApplication::processEvents();
  }
};

// The resident memory of this process in KiB, from /proc.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.compare(0, 6, "VmRSS:") == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Runs the event loop without sleeping until `done`, at most `ms`.
template <typename Done>
bool Spin(Done done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

bool Says(const Reply& r, const char* status) {
  return r.body.find(std::string("\"status\":\"") + status + "\"") != std::string::npos;
}

}  // namespace

class PhonesTest : public QObject {
  Q_OBJECT

 private slots:
  void joinBindBuzzLockOutWrongAndAwardThroughTheRemote() {
    PhoneRig rig;
    rig.Start();
    QVERIFY(rig.Phones()->Running());
    QVERIFY(rig.PhonePane().startsWith(QStringLiteral("Handys: 0 verbunden, 127.0.0.1:")));
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 2));
    const Reply page = rig.Send("GET", rig.JoinPath());
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.find("id=\"buzz\"") != std::string::npos);
    const Reply teams = rig.Send("GET", rig.JoinPath() + "teams");
    QVERIFY(teams.body.find("\"name\":\"Team Rot\"") != std::string::npos);
    const std::string red = rig.Join(1), blue = rig.Join(2);
    QVERIFY(!red.empty() && !blue.empty());

    QVERIFY(Says(rig.Buzz(blue), "Ihr seid dran!"));
    QCOMPARE(rig.app->Game()->Signs().banner, QStringLiteral("Team Blau"));
    QVERIFY(Says(rig.Buzz(red), "Zu spät"));
    rig.Remote("falsch");
    QVERIFY(rig.app->Game()->Signs().banner.isEmpty());
    QVERIFY(Says(rig.Buzz(blue), "Diesmal raus"));
    // The host removes Team Blau's phone: its page goes back to the teams.
    rig.app->onPhoneList = [](PhoneListDialog* d) {
      QCOMPARE(d->List()->count(), 2);
      QCOMPARE(d->List()->item(1)->text(), QStringLiteral("Team Blau: Handy 2 (127.0.0.1)"));
      d->List()->setCurrentRow(1);
      d->RemoveSelected();
      QCOMPARE(d->List()->count(), 1);
      QTimer::singleShot(0, d, &QDialog::reject);
    };
    QVERIFY(rig.app->Router().Run(ID_GAME_PHONE_LIST));
    QCOMPARE(rig.Buzz(blue).status, 404);
    QVERIFY(rig.PhonePane().startsWith(QStringLiteral("Handys: 1 verbunden")));
    QVERIFY(Says(rig.Buzz(red), "Ihr seid dran!"));
    const int covered = rig.Show().CoveredTiles();
    rig.Remote("team1");
    QCOMPARE(rig.app->Game()->Game().Score().Total(1), covered);
    const Reply state = rig.Send("GET", rig.JoinPath() + "state?phone=" + red);
    QVERIFY(state.body.find("\"points\":" + std::to_string(covered)) != std::string::npos);
    // The host's page has its buttons by command name; the players' never
    // get the comment or the host's page.
    const Reply host = rig.Send("GET", rig.HostPath() + "state");
    QVERIFY(host.body.find("\"name\":\"teil\"") != std::string::npos);
    QVERIFY(host.body.find("\"comment\":") != std::string::npos);
    QCOMPARE(rig.Send("GET", rig.JoinPath() + "host.js").status, 404);
  }

  void wrongTokensAreRefusedAndGuessingIsRateLimited() {
    PhoneRig rig;
    rig.Start();
    std::string wrong = rig.JoinPath();
    wrong[4] = wrong[4] == 'a' ? 'b' : 'a';
    const Reply refused = rig.Send("GET", wrong);
    QCOMPARE(refused.status, 403);
    QVERIFY(refused.body.find("html") == std::string::npos);
    QCOMPARE(rig.Send("GET", "/").status, 403);
    int limited = 0, refusedAgain = 0;
    QElapsedTimer took;
    took.start();
    for (int i = 0; i < 200; ++i) {
      const int status = rig.Send("GET", "/p/" + std::string(32, 'a' + i % 6) + "/").status;
      limited += status == 429;
      refusedAgain += status == 403;
    }
    QCOMPARE(limited + refusedAgain, 200);
    // Ten at once, then one a second.
    const int allowed = 10 + static_cast<int>(took.elapsed() / 1000) + 1;
    QVERIFY2(refusedAgain <= allowed, std::to_string(refusedAgain).c_str());
  }

  void oversizedAndMalformedRequestsAreRefusedWithoutHarm() {
    PhoneRig rig;
    rig.Start();
    const std::string big = rig.Request("GET", rig.JoinPath() + std::string(10000, 'x'));
    const std::string longBody = rig.Request("POST", rig.JoinPath() + "join", std::string(5000, 'y'));
    struct Case {
      std::string bytes;
      int status;
    } cases[] = {
        {big, 413},
        {longBody, 413},
        {"\x16\x03\x01 hello\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: x\r\nContent-Length: nine\r\n\r\n", 400},
        {std::string(9000, '\0'), 413},
    };
    for (const Case& c : cases) {
      Client client(rig.Port());
      client.Send(c.bytes);
      QCOMPARE(client.Wait().status, c.status);
    }
    QCOMPARE(rig.Send("GET", rig.JoinPath()).status, 200);
  }

  void sixtyPhonesBuzzingAtOnceGiveOneWinner() {
    PhoneRig rig;
    rig.Start();
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 2));
    std::vector<std::string> phones;
    for (int i = 0; i < 60; ++i) phones.push_back(rig.Join(1 + i % 2));
    for (const std::string& p : phones) QVERIFY(!p.empty());
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 60; ++i) clients.push_back(std::make_unique<Client>(rig.Port()));
    QVERIFY(QTest::qWaitFor(
        [&] {
          for (auto& c : clients)
            if (c->socket.state() != QAbstractSocket::ConnectedState) return false;
          return true;
        },
        kWaitMs));
    for (int i = 0; i < 60; ++i) clients[i]->Send(rig.Request("POST", rig.JoinPath() + "buzz", "phone=" + phones[i]));
    const int holder = rig.app->Game()->Game().BuzzHolder();
    std::vector<Reply> replies;
    for (auto& c : clients) replies.push_back(c->Wait());
    const int winner = rig.app->Game()->Game().BuzzHolder();
    QVERIFY(winner == 1 || winner == 2);
    QVERIFY(holder == 0 || holder == winner);
    for (int i = 0; i < 60; ++i) {
      QCOMPARE(replies[i].status, 200);
      QVERIFY(Says(replies[i], 1 + i % 2 == winner ? "Ihr seid dran!" : "Zu spät"));
    }
    // With 60 idle phones connected, a key is handled as ever.
    for (auto& c : clients) c = std::make_unique<Client>(rig.Port());
    rig.Remote("falsch");
    const int covered = rig.CoveredCells();
    QTest::keyClick(rig.View(), Qt::Key_Space);
    QCOMPARE(rig.CoveredCells(), covered - 1);
  }

  void stopClosesThePortAndABusyPortIsNamed() {
    PhoneRig rig;
    rig.Start();
    const int port = rig.Port();
    QVERIFY(port > 0);
    Client idle(port);
    QVERIFY(QTest::qWaitFor([&] { return idle.socket.state() == QAbstractSocket::ConnectedState; }, kWaitMs));
    QVERIFY(rig.app->Router().Run(ID_GAME_PHONES));
    QVERIFY(!rig.Phones()->Running());
    QVERIFY(rig.PhonePane().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return idle.Done(); }, kWaitMs));
    Client late(port);
    QVERIFY(QTest::qWaitFor([&] { return late.Done(); }, kWaitMs));
    QCOMPARE(late.socket.error(), QAbstractSocket::ConnectionRefusedError);

    QTcpServer busy;
    QVERIFY(busy.listen(QHostAddress::LocalHost, 0));
    const std::string busyPort = std::to_string(busy.serverPort());
    PhoneRig second("[HANDY]\nan=1\nadresse=127.0.0.1\nport=" + busyPort + "\n");
    second.Start();
    QVERIFY(!second.Phones()->Running());
    QCOMPARE(second.platform.boxes.size(), size_t(1));
    QVERIFY(second.platform.boxes[0].text.find("Port " + busyPort) != std::string::npos);
  }

  // A figure, not a timed assertion: buzz-to-banner on loopback with 60
  // phones connected (each round one phone buzzes; the host says nobody and
  // moves on), and the memory the 60 phones take.
  void figureBuzzToBannerWithSixtyPhones() {
    PhoneRig rig;
    rig.Start();
    constexpr int kRounds = 100;
    std::vector<std::string> pictures(kRounds + 1, rig.Picture(0));
    WriteBytes(rig.dir.File("lang.zvl"), ListText(pictures));
    rig.app->OpenDocumentFile(rig.dir.File("lang.zvl"));
    const long before = ResidentKiB();
    std::vector<std::string> phones;
    for (int i = 0; i < 60; ++i) phones.push_back(rig.Join(1 + i % 2));
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < 59; ++i) idle.push_back(std::make_unique<Client>(rig.Port()));
    QVERIFY(Spin(
        [&] {
          for (auto& c : idle)
            if (c->socket.state() != QAbstractSocket::ConnectedState) return false;
          return true;
        },
        kWaitMs));
    const long with = ResidentKiB();
    // A key in the window with them connected, against none connected.
    auto keyMs = [&] {
      QElapsedTimer t;
      t.start();
      for (int i = 0; i < 200; ++i) QTest::keyClick(rig.View(), Qt::Key_B);
      return t.nsecsElapsed() / 1e6 / 200;
    };
    const double keyWith = keyMs();
    std::vector<double> ms;
    QElapsedTimer clock;
    for (int round = 0; round < kRounds; ++round) {
      // A phone's own buzz limit is two a second: each round another phone.
      Client c(rig.Port());
      QVERIFY(Spin([&] { return c.socket.state() == QAbstractSocket::ConnectedState; }, kWaitMs));
      const std::string request = rig.Request("POST", rig.JoinPath() + "buzz", "phone=" + phones[round % 60]);
      clock.start();
      c.Send(request);
      c.socket.flush();
      QVERIFY(Spin([&] { return !rig.app->Game()->Signs().banner.isEmpty(); }, kWaitMs));
      ms.push_back(clock.nsecsElapsed() / 1e6);
      QVERIFY(Spin([&] { return c.Done(); }, kWaitMs));
      rig.app->Router().Run(ID_GAME_NOBODY);
      rig.app->Router().Run(ID_REVEAL_NEXT);
      QVERIFY(rig.app->Game()->Signs().banner.isEmpty());
    }
    idle.clear();
    QVERIFY(Spin([&] { return rig.Phones()->Server().Connections() == 0; }, kWaitMs));
    const double keyWithout = keyMs();
    qInfo("a key (B, black screen on and off): %.3f ms with 59 phones connected, %.3f ms with none", keyWith,
          keyWithout);
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2], p99 = ms[ms.size() * 99 / 100];
    qInfo("buzz-to-banner with 60 phones, %d rounds: median %.2f ms, p99 %.2f ms, max %.2f ms", kRounds, p50, p99,
          ms.back());
    qInfo("memory: %ld KiB before the phones, %ld KiB with 60 phones joined and 59 connections open (+%ld KiB)",
          before, with, with - before);
  }

  void offUntilTheHostTurnsItOn() {
    PhoneRig rig("[HANDY]\nport=0\nadresse=127.0.0.1\n");
    rig.Start();
    QVERIFY(!rig.Phones()->Running());
    QVERIFY(rig.app->Router().Run(ID_GAME_PHONES));
    QVERIFY(rig.Phones()->Running());
    // The room sees the join code before the first picture, never the remote's.
    const GameSigns signs = rig.Presentation()->gameSigns();
    QVERIFY(!signs.joinCode.isNull());
    QCOMPARE(signs.joinText.toStdString(), rig.Phones()->Service().JoinUrl());
    const std::string oldJoin = rig.JoinPath();
    rig.app->OpenDocumentFile(rig.MakeList("quiz.zvl", 2));
    // A new game, new tokens.
    QVERIFY(rig.JoinPath() != oldJoin);
    QVERIFY(rig.Presentation()->gameSigns().joinCode.isNull());
    QVERIFY(rig.app->Router().Run(ID_GAME_JOIN_CODE));
    QVERIFY(!rig.Presentation()->gameSigns().joinCode.isNull());
  }
};

QTEST_MAIN(PhonesTest)
#include "phones_test.moc"

/*
 * Serves each phone request on a TCP connection of its own, driven by socket signals and a timer.
 * Accept admits a socket, Read gathers bytes until the parser decides, Reply queues the answer,
 * and the connection is closed once that is written. A socket is served only while it has an entry
 * in m_connections; Drop takes the entry out and ends the socket, whichever path leads there.
 */
#include "remote/phone_server.h"

#include <QNetworkInterface>
#include <QTcpSocket>

#include "remote/http_request.h"
#include "texts/text_catalogue.h"

PhoneServer::PhoneServer(RemoteService* service) : m_service(service) {
  m_server.setMaxPendingConnections(kMaxConnections);
  QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { Accept(); });
  // Limits are checked four times a second, so a connection allowed 5000 ms is dropped by about
  // 5250 ms.
  m_sweep.setInterval(250);
  QObject::connect(&m_sweep, &QTimer::timeout, this, [this] { Sweep(); });
  // Started once and not by Start, so the times given to the service keep rising across a Stop and
  // a new Start.
  m_clock.start();
}

PhoneServer::~PhoneServer() {
  Stop();
}

std::string PhoneServer::Start(const std::string& address, int port) {
  // A QTcpServer that is already listening refuses to listen again, so a second Start first ends
  // the earlier run and its connections.
  Stop();
  QHostAddress host = QHostAddress::AnyIPv4;
  if (!address.empty() && !host.setAddress(QString::fromStdString(address)))
    return Tr("phone.error.bad_address", {address});
  // The join address is shown as "address:port"; an IPv6 literal there would need brackets.
  if (host.protocol() != QAbstractSocket::IPv4Protocol) return Tr("phone.error.not_ipv4", {address});
  if (!m_server.listen(host, static_cast<quint16>(port))) {
    const std::string number = std::to_string(port);
    if (m_server.serverError() == QAbstractSocket::AddressInUseError) return Tr("phone.error.port_taken", {number});
    const std::string why = m_server.errorString().toStdString();
    if (address.empty()) return Tr("phone.error.cannot_listen_local", {number, why});
    return Tr("phone.error.cannot_listen", {address, number, why});
  }
  m_sweep.start();
  return "";
}

void PhoneServer::Stop() {
  m_sweep.stop();
  // This ends only the listening; sockets already accepted are dropped one by one. Drop erases its
  // entry, hence the fresh begin() each round.
  m_server.close();
  while (!m_connections.empty()) Drop(m_connections.begin()->first);
}

void PhoneServer::Accept() {
  while (QTcpSocket* socket = m_server.nextPendingConnection()) {
    const std::string peer = socket->peerAddress().toString().toStdString();
    // Refused sockets get no entry and no handlers: with 128 connections open, the next is aborted
    // without a reply.
    if (m_connections.size() >= static_cast<size_t>(kMaxConnections) ||
        ConnectionsFrom(peer) >= kMaxConnectionsPerAddress) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    // Qt buffers no more than a request may be long.
    socket->setReadBufferSize(kMaxRequestHead + kMaxRequestBody);
    Connection& c = m_connections[socket];
    c.since.start();
    c.peer = peer;
    QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Drop(socket); });
    // Once the last byte is out the connection is closed; the disconnected signal then leads to
    // Drop.
    QObject::connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
      if (socket->bytesToWrite() == 0 && m_connections.count(socket)) socket->disconnectFromHost();
    });
    // Bytes that came before readyRead was connected might raise no further signal.
    if (socket->bytesAvailable()) Read(socket);
  }
}

void PhoneServer::Read(QTcpSocket* socket) {
  auto it = m_connections.find(socket);
  if (it == m_connections.end()) return;
  Connection& c = it->second;
  // One request per connection: what follows it is not read.
  if (c.answered) {
    socket->readAll();
    return;
  }
  // Reads at most one byte past the limit: an incomplete request of exactly the limit may still
  // wait for more, one byte beyond it gets 413.
  const QByteArray got = socket->read(kMaxRequestHead + kMaxRequestBody + 1 - c.bytes.size());
  c.bytes.append(got.constData(), static_cast<size_t>(got.size()));
  HttpRequest request;
  switch (ParseHttpRequest(c.bytes, &request)) {
    case ParseResult::Incomplete:
      if (c.bytes.size() > kMaxRequestHead + kMaxRequestBody) Reply(socket, {413, "text/plain", "Payload Too Large\n"});
      return;
    case ParseResult::Bad:
      Reply(socket, {400, "text/plain", "Bad Request\n"});
      return;
    case ParseResult::TooLarge:
      Reply(socket, {413, "text/plain", "Payload Too Large\n"});
      return;
    case ParseResult::Done:
      break;
  }
  Reply(socket, m_service->Handle(request, c.peer, m_clock.elapsed()));
  // Runs only for requests the service handled, not for those answered 400 or 413 above.
  if (onRequest) onRequest();
}

void PhoneServer::Reply(QTcpSocket* socket, const RemoteReply& reply) {
  auto it = m_connections.find(socket);
  if (it == m_connections.end()) return;
  // Also keeps Sweep from taking the buffer emptied here for a silent connection.
  it->second.answered = true;
  it->second.bytes.clear();
  const std::string bytes = ReplyBytes(reply);
  socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
  // abort() can emit disconnected at once, and Drop then erases the entry: neither `it` nor a
  // caller's reference to it may be used afterwards.
  if (socket->bytesToWrite() > kMaxSendQueue) socket->abort();
}

void PhoneServer::Drop(QTcpSocket* socket) {
  // Erasing first makes a second call for the same socket do nothing. The signals are cut before
  // abort() so it cannot come back here, and deleteLater() is needed because this may run inside
  // one of the socket's own signals.
  if (!m_connections.erase(socket)) return;
  socket->disconnect(this);
  socket->abort();
  socket->deleteLater();
}

void PhoneServer::Sweep() {
  // Collected first, since Drop erases from the map being walked. Time counts from acceptance and
  // is not restarted by a reply, so a slow reader is dropped too.
  std::vector<QTcpSocket*> stale;
  for (auto& [socket, c] : m_connections)
    if (c.since.elapsed() > kRequestMilliseconds || socket->bytesToWrite() > kMaxSendQueue ||
        (c.bytes.empty() && !c.answered && c.since.elapsed() > kSilentMilliseconds))
      stale.push_back(socket);
  for (QTcpSocket* socket : stale) Drop(socket);
}

int PhoneServer::ConnectionsFrom(const std::string& peer) const {
  int n = 0;
  for (const auto& entry : m_connections) n += entry.second.peer == peer;
  return n;
}

std::string LocalNetworkAddress() {
  // With several networks up, the order in which Qt lists the interfaces decides.
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    const auto flags = i.flags();
    if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
        (flags & QNetworkInterface::IsLoopBack))
      continue;
    for (const QNetworkAddressEntry& e : i.addressEntries())
      if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) return e.ip().toString().toStdString();
  }
  return "";
}

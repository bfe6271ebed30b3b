// The phones' service on a socket: a QTcpServer that reads one bounded HTTP
// request per connection, hands it to RemoteService and writes the reply.
// Connections, their bytes, their time and their send queue are bounded, so
// a phone that stops reading or a flood of requests never stalls the show.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <functional>
#include <map>
#include <string>

#include "remote/remote_service.h"

class QTcpSocket;

constexpr int kMaxConnections = 128;
// A connection that has not sent its request by then is closed.
constexpr int kRequestMilliseconds = 5000;
constexpr qint64 kMaxSendQueue = 256 * 1024;

class PhoneServer : public QObject {
 public:
  explicit PhoneServer(RemoteService* service);
  ~PhoneServer() override;

  // Listens on `address` (empty: every IPv4 address) and `port` (0: a free
  // one). Empty on success, otherwise a German message naming the port or
  // the address.
  std::string Start(const std::string& address, int port);
  // Closes every connection and the port.
  void Stop();
  bool Running() const { return m_server.isListening(); }
  int Port() const { return m_server.serverPort(); }
  int Connections() const { return static_cast<int>(m_connections.size()); }

  // After each request handled (the console's list may have changed).
  std::function<void()> onRequest;

 private:
  struct Connection {
    std::string bytes;
    QElapsedTimer since;
    bool answered = false;
  };
  void Accept();
  void Read(QTcpSocket* socket);
  void Reply(QTcpSocket* socket, const RemoteReply& reply);
  void Drop(QTcpSocket* socket);
  void Sweep();

  RemoteService* m_service;
  QTcpServer m_server;
  QTimer m_sweep;
  QElapsedTimer m_clock;
  std::map<QTcpSocket*, Connection> m_connections;
};

// The address of this machine on the local network (the first IPv4 address
// of an interface that is up and not the loopback), empty for none.
std::string LocalNetworkAddress();

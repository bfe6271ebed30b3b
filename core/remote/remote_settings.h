// Zorvik.cfg's [HANDY]: whether the phones' service starts with the program
// (when teams are set), its port and the address it listens on.
#pragma once

#include <string>

class CProcessSupport;

constexpr int kDefaultRemotePort = 8765;

struct RemoteSettings {
  bool on = false;                // an=1
  int port = kDefaultRemotePort;  // 0: any free port (the tests' choice)
  std::string address;            // empty: the local network
};

RemoteSettings ReadRemoteSettings(CProcessSupport& store);

/*
 * Reads the [HANDY] settings and replaces what does not fit: a switch other than 1 means off, a
 * port outside 0..65535 becomes the default, and blanks ending the address are cut.
 */
#include "remote/remote_settings.h"

#include "settings/process_support.h"

RemoteSettings ReadRemoteSettings(CProcessSupport& store) {
  RemoteSettings s;
  int on = 0, port = kDefaultRemotePort;
  store.ReadInt("HANDY", "an", &on, 0);
  store.ReadInt("HANDY", "port", &port, kDefaultRemotePort);
  s.on = on == 1;
  s.port = port >= 0 && port <= 65535 ? port : kDefaultRemotePort;
  char address[64] = "";
  store.ReadString("HANDY", "adresse", address, sizeof address, "");
  s.address = address;
  while (!s.address.empty() && (s.address.back() == ' ' || s.address.back() == '\t')) s.address.pop_back();
  return s;
}

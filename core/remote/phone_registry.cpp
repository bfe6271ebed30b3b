/*
 * Keeps the joined phones in one vector and hands each a fresh token as its id. A pointer from
 * Find holds only until the next Join, Remove or Clear.
 */
#include "remote/phone_registry.h"

#include <algorithm>

#include "remote/remote_token.h"

std::string PhoneRegistry::Join(int team, const std::string& address) {
  if (m_phones.size() >= kMaxPhones) return "";
  // Numbers are not given out again: once 2 of phones 1, 2, 3 is removed, the next is 4.
  Phone phone{NewToken(), team, address, m_joined + 1};
  if (phone.id.empty()) return "";
  ++m_joined;
  m_phones.push_back(phone);
  return phone.id;
}

const Phone* PhoneRegistry::Find(const std::string& id) const {
  // Every id is looked at, so the time tells nothing of which one was near.
  const Phone* found = nullptr;
  for (const Phone& p : m_phones)
    if (SameToken(id, p.id)) found = &p;
  return found;
}

bool PhoneRegistry::Remove(const std::string& id) {
  const auto it = std::find_if(m_phones.begin(), m_phones.end(), [&](const Phone& p) { return p.id == id; });
  if (it == m_phones.end()) return false;
  m_phones.erase(it);
  return true;
}

int PhoneRegistry::CountOfTeam(int team) const {
  return static_cast<int>(std::count_if(m_phones.begin(), m_phones.end(), [&](const Phone& p) { return p.team == team; }));
}

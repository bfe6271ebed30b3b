// The phones that joined this game: each has its own secret id and plays for
// one team. Bounded: a full registry takes no one more.
#pragma once

#include <string>
#include <vector>

constexpr size_t kMaxPhones = 100;

struct Phone {
  std::string id;
  int team = 0;
  std::string address;
  int number = 0;  // 1, 2, … in the order they joined: how the host names it
};

class PhoneRegistry {
 public:
  // The new phone's id; empty when the registry is full or no id was to be had.
  std::string Join(int team, const std::string& address);
  // The phone of `id` (compared in constant time), nullptr for none.
  const Phone* Find(const std::string& id) const;
  bool Remove(const std::string& id);
  void Clear() {
    m_phones.clear();
    m_joined = 0;
  }
  const std::vector<Phone>& All() const { return m_phones; }
  int CountOfTeam(int team) const;

 private:
  std::vector<Phone> m_phones;
  int m_joined = 0;
};

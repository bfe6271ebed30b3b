// The recent-file list: at most 16 paths, newest first, kept in the user's
// configuration (group "Recent File List", keys File1..File16). Paths are
// absolute and folded, so one file has one entry whatever the working
// directory was.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

class QSettings;

// Where the list is kept: a program with its files beside it (a copy on a
// USB stick) keeps it there too, in "zorvik3.conf" beside Zorvik.cfg, so it
// leaves nothing on the computer; an installed one in the user's
// configuration (~/.config/zorvik3/zorvik3.conf).
std::unique_ptr<QSettings> OpenRecentFileStore();

class RecentFileList {
 public:
  static constexpr int kSize = 16;

  void Load(QSettings& settings);
  void Save(QSettings& settings) const;
  // Moves `path` to the front (an existing entry for it moves, no duplicate).
  void Add(const std::string& path);
  const std::vector<std::string>& Entries() const { return m_entries; }

 private:
  std::vector<std::string> m_entries;
};

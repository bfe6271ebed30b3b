// The pictures of the running list: the list's file, each entry's info line
// and path (found beside the list), which entry is on show and its file.
// Index -1 means no entry is current yet.
#pragma once

#include <string>
#include <vector>

#include "lists/list_file.h"

class PictureSequence {
 public:
  // The entries of the list read from `listFile` (an absolute path) replace
  // the running ones; none is current yet.
  void StartList(const std::string& listFile, std::vector<ListEntry> entries);
  // Entries that come from no file replace the running ones as they are;
  // the list's file stays and none is current yet.
  void SetEntries(const std::vector<ListEntry>& entries);
  // The intro picture becomes the current first entry, outside any list.
  void StartIntro(const std::string& path, const std::string& infoLine);
  // None is current; the entries stay.
  void Rewind() { m_index = -1; }
  bool HasNext() const { return m_index + 1 < Count(); }
  // Makes the next entry current (HasNext must hold).
  void Advance();
  // The end of the list was reached: it counts as not loaded any more.
  void Ended() { m_listLoaded = false; }
  // The current picture did not load: nothing is on show.
  void ForgetCurrentFile() { m_currentFile.clear(); }

  const std::string& ListPath() const { return m_listPath; }
  bool ListLoaded() const { return m_listLoaded; }
  int Index() const { return m_index; }
  int Count() const { return static_cast<int>(m_paths.size()); }
  const std::vector<std::string>& Paths() const { return m_paths; }
  // Info lines as read, each with its line end.
  const std::vector<std::string>& InfoLines() const { return m_infoLines; }
  const std::string& CurrentFile() const { return m_currentFile; }
  // The current entry's path as the list writes it (before it was looked
  // for beside the list); empty when none is current.
  std::string CurrentListedPath() const { return ListedPath(m_index); }
  // Entry `index`'s path as the list writes it; empty outside the list.
  std::string ListedPath(int index) const;

  // The entries as shown: info lines without line ends and the paths found
  // for them. Empty when no list was started.
  std::vector<ListEntry> Entries() const;
  // The comment of the current entry's info line (the text after "] "), or
  // empty when there is none.
  std::string CurrentComment() const { return Comment(m_index); }
  // The comment of entry `index`; empty outside the list.
  std::string Comment(int index) const;

 private:
  std::string m_listPath;
  bool m_listLoaded = false;
  int m_index = -1;
  std::vector<std::string> m_paths;
  std::vector<std::string> m_listedPaths;  // as written; parallel to m_paths
  std::vector<std::string> m_infoLines;
  std::string m_currentFile;
};

/*
 * Keeps three parallel vectors, one slot per entry, for info lines, resolved paths and paths as
 * the list writes them, with one index into them all. Filling the entries leaves the index at -1,
 * so Advance has to run before an entry is current. The current file is held apart from the index
 * and stays as it was until Advance, StartIntro or ForgetCurrentFile changes it.
 */
#include "show/picture_sequence.h"

#include <utility>

#include "lists/list_paths.h"

namespace {
void DropLineEnds(std::string* text) {
  while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
}
}  // namespace

void PictureSequence::StartList(const std::string& listFile, std::vector<ListEntry> entries) {
  m_infoLines.clear();
  m_paths.clear();
  m_listedPaths.clear();
  for (ListEntry& e : entries) {
    // The line end is put back here because the info lines are held with one; Entries and Comment
    // strip it again.
    m_infoLines.push_back(std::move(e.infoLine) + "\n");
    // Has to come before the path is moved out of the entry below.
    m_paths.push_back(ResolveListEntry(listFile, e.path));
    m_listedPaths.push_back(std::move(e.path));
  }
  m_listPath = listFile;
  m_listLoaded = true;
  m_index = -1;
}

void PictureSequence::SetEntries(const std::vector<ListEntry>& entries) {
  m_infoLines.clear();
  m_paths.clear();
  m_listedPaths.clear();
  for (const ListEntry& e : entries) {
    m_infoLines.push_back(e.infoLine);
    m_paths.push_back(e.path);
    m_listedPaths.push_back(e.path);
  }
  m_index = -1;
}

void PictureSequence::StartIntro(const std::string& path, const std::string& infoLine) {
  m_currentFile = path;
  m_index = 0;
  m_paths.push_back(path);
  m_listedPaths.push_back(path);
  m_infoLines.push_back(infoLine);
}

std::string PictureSequence::ListedPath(int index) const {
  if (index < 0 || index >= static_cast<int>(m_listedPaths.size())) return std::string();
  return m_listedPaths[index];
}

void PictureSequence::Advance() {
  // There is no bounds check: from -1 the first call lands on entry 0.
  ++m_index;
  m_currentFile = m_paths[m_index];
}

std::vector<ListEntry> PictureSequence::Entries() const {
  std::vector<ListEntry> entries;
  // Entries given through SetEntries alone, with no list ever started, are therefore not returned.
  if (m_listPath.empty()) return entries;
  for (size_t i = 0; i < m_paths.size() && i < m_infoLines.size(); ++i) {
    std::string info = m_infoLines[i];
    DropLineEnds(&info);
    entries.push_back({info, m_paths[i]});
  }
  return entries;
}

std::string PictureSequence::Comment(int index) const {
  if (index < 0 || index >= static_cast<int>(m_infoLines.size())) return std::string();
  RegionRecord record;
  std::string comment;
  ParseManagerInfo(m_infoLines[index], 0, 0, &record, &comment);
  DropLineEnds(&comment);
  return comment;
}

/*
 * Keeps recent paths newest first, as encoded bytes in memory and as File1, File2 and so on in the
 * settings.
 */
#include "app/recent_file_list.h"

#include <QFile>
#include <QSettings>
#include <algorithm>

void RecentFileList::Load(QSettings& settings) {
  m_entries.clear();
  settings.beginGroup(QStringLiteral("Recent File List"));
  for (int i = 1; i <= kSize; ++i) {
    const QString value = settings.value(QStringLiteral("File%1").arg(i)).toString();
    // Gaps close up: with only File1 and File3 set, File3 becomes the second entry.
    if (!value.isEmpty()) m_entries.push_back(QFile::encodeName(value).toStdString());
  }
  settings.endGroup();
}

void RecentFileList::Save(QSettings& settings) const {
  settings.beginGroup(QStringLiteral("Recent File List"));
  // Empties the group first, so a shorter list leaves no old numbers behind.
  settings.remove(QString());
  for (size_t i = 0; i < m_entries.size(); ++i)
    settings.setValue(QStringLiteral("File%1").arg(i + 1), QFile::decodeName(m_entries[i].c_str()));
  settings.endGroup();
  settings.sync();
}

void RecentFileList::Add(const std::string& path) {
  if (path.empty()) return;
  // Dropping an equal path first moves a reopened file to the front instead of listing it twice.
  m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
  m_entries.insert(m_entries.begin(), path);
  if (m_entries.size() > kSize) m_entries.resize(kSize);
}

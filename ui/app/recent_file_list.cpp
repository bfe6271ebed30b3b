#include "app/recent_file_list.h"

#include <QFile>
#include <QSettings>
#include <algorithm>

#include "lists/list_paths.h"
#include "settings/program_paths.h"

namespace {
// Where the entries live in the program's own configuration.
const QString kRecentGroup = QStringLiteral("Recent File List");
}  // namespace

std::unique_ptr<QSettings> OpenRecentFileStore() {
  if (GetProgramFolders().portable)
    return std::make_unique<QSettings>(QFile::decodeName(MakeConfigPath("zorvik3.conf").c_str()), QSettings::IniFormat);
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zorvik3"),
                                     QStringLiteral("zorvik3"));
}

void RecentFileList::Load(QSettings& settings) {
  m_entries.clear();
  settings.beginGroup(kRecentGroup);
  for (int i = 1; i <= kSize; ++i) {
    const QVariant value = settings.value(QStringLiteral("File%1").arg(i));
    const QByteArray path =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QFile::encodeName(value.toString());
    if (path.isEmpty()) continue;
    // Entries stored by older versions may be relative or doubled.
    const std::string full = AbsolutePath(path.toStdString());
    if (std::find(m_entries.begin(), m_entries.end(), full) == m_entries.end()) m_entries.push_back(full);
  }
  settings.endGroup();
}

void RecentFileList::Save(QSettings& settings) const {
  settings.beginGroup(kRecentGroup);
  settings.remove(QString());
  for (size_t i = 0; i < m_entries.size(); ++i) {
    // A name that is no text in the locale's encoding is kept as its bytes,
    // so that it still opens after a restart.
    const QByteArray path = QByteArray::fromStdString(m_entries[i]);
    const QString text = QFile::decodeName(path);
    settings.setValue(QStringLiteral("File%1").arg(i + 1),
                      QFile::encodeName(text) == path ? QVariant(text) : QVariant(path));
  }
  settings.endGroup();
  settings.sync();
}

void RecentFileList::Add(const std::string& given) {
  if (given.empty()) return;
  const std::string path = AbsolutePath(given);
  m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
  m_entries.insert(m_entries.begin(), path);
  if (m_entries.size() > kSize) m_entries.resize(kSize);
}

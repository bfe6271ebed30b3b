// The next picture made ready while the current one is shown: one worker
// thread loads, cuts and fits the picture of one requested entry for the
// current client size. At most one result is held; a new request replaces
// it. Preparation takes the result only when everything it depends on is
// unchanged, the file included; otherwise it prepares as usual.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "show/picture_layout.h"

struct PrefetchKey {
  std::string path;
  std::string infoLine;
  bool hasInfo = false;
  int width = 0, height = 0;
  bool cameraOrientation = true;
  bool operator==(const PrefetchKey& o) const {
    return path == o.path && infoLine == o.infoLine && hasInfo == o.hasInfo && width == o.width && height == o.height &&
           cameraOrientation == o.cameraOrientation;
  }
};

class PicturePrefetcher {
 public:
  PicturePrefetcher() = default;
  ~PicturePrefetcher();
  PicturePrefetcher(const PicturePrefetcher&) = delete;
  PicturePrefetcher& operator=(const PicturePrefetcher&) = delete;

  void Request(const PrefetchKey& key);
  // The result for `key` when it was requested (waiting while it is being
  // made) and the file is still the one that was read: `loaded` tells whether
  // it loaded. False when there is nothing to take.
  bool Take(const PrefetchKey& key, CRgbImage* picture, PictureLayout* layout, bool* loaded);
  // Forgets any request and result.
  void Drop();
  // Waits until the worker has finished what it was asked for.
  void WaitUntilIdle();

 private:
  struct FileIdentity {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileIdentity& o) const {
      return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtimeNs == o.mtimeNs;
    }
  };
  static FileIdentity IdentityOf(const std::string& path);
  void Work();

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::thread m_thread;
  bool m_quit = false;
  // The request waiting for the worker, the one it works on, and its result.
  bool m_pending = false, m_busy = false, m_ready = false;
  PrefetchKey m_key;
  FileIdentity m_identity;
  CRgbImage m_picture;
  PictureLayout m_layout;
  bool m_loaded = false;
};

/*
 * The worker thread and its callers share one request and one result, guarded by one mutex. A
 * request goes from pending to busy, and its result is ready once the worker stores it. The worker
 * loads with the mutex released, so a caller waits for a load only when it asks for that result or
 * for idleness.
 */
#include "show/picture_prefetch.h"

#include <sys/stat.h>

PicturePrefetcher::~PicturePrefetcher() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
  }
  m_changed.notify_all();
  // The join waits for a load in progress, since m_quit is looked at only between requests.
  if (m_thread.joinable()) m_thread.join();
}

PicturePrefetcher::FileIdentity PicturePrefetcher::IdentityOf(const std::string& path) {
  FileIdentity id;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return id;
  id.exists = true;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  return id;
}

void PicturePrefetcher::Request(const PrefetchKey& key) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_key = key;
    m_pending = true;
    m_ready = false;
    CRgbImage().Swap(m_picture);
    if (!m_thread.joinable()) m_thread = std::thread(&PicturePrefetcher::Work, this);
  }
  m_changed.notify_all();
}

void PicturePrefetcher::Drop() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pending = false;
  m_ready = false;
  CRgbImage().Swap(m_picture);
}

void PicturePrefetcher::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [this] { return !(m_pending || m_busy); });
}

bool PicturePrefetcher::Take(const PrefetchKey& key, CRgbImage* picture, PictureLayout* layout, bool* loaded) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!(key == m_key) || !(m_pending || m_busy || m_ready)) return false;
  m_changed.wait(lock, [this] { return m_ready || !(m_pending || m_busy); });
  // The wait gives up the mutex, so another request may have replaced the key in the meantime.
  if (!m_ready || !(key == m_key)) return false;
  m_ready = false;
  if (!(IdentityOf(key.path) == m_identity)) {
    CRgbImage().Swap(m_picture);
    return false;
  }
  picture->Swap(m_picture);
  // After the swap m_picture holds the caller's former pixels, which are released here.
  CRgbImage().Swap(m_picture);
  *layout = m_layout;
  *loaded = m_loaded;
  return true;
}

void PicturePrefetcher::Work() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_quit || m_pending; });
    if (m_quit) return;
    const PrefetchKey key = m_key;
    m_pending = false;
    m_busy = true;
    lock.unlock();

    // Read before the load, so a file that changes while it is being decoded no longer matches in
    // Take.
    const FileIdentity identity = IdentityOf(key.path);
    CRgbImage picture;
    PictureLayout layout;
    DecodeOptions options;
    options.cameraOrientation = key.cameraOrientation;
    const bool loaded = LoadAndLayOutPicture(key.path, key.hasInfo ? &key.infoLine : nullptr, key.width, key.height,
                                             &picture, &layout, options);

    lock.lock();
    m_busy = false;
    // A newer request makes this result worthless.
    if (!m_pending && key == m_key) {
      m_identity = identity;
      picture.Swap(m_picture);
      m_layout = layout;
      m_loaded = loaded;
      m_ready = true;
    }
    // Sent for a discarded result as well, since waiters also watch m_busy.
    m_changed.notify_all();
  }
}

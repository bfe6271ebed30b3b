/*
 * Puts each picture into its own numbered file. OpenPngFrames makes sure of the folder before a
 * writer exists; WriteFrame then names the files from a running counter, so they follow the order
 * of the calls.
 */
#include "export/png_frames.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "imaging/png_writer.h"

namespace {

// An existing folder is as good as a new one, but mkdir also reports EEXIST for a plain file, so
// stat decides. Missing parent folders are not created.
bool MakeDirectory(const std::string& dir) {
  if (mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST) {
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

class PngFrames : public IFrameWriter {
 public:
  PngFrames(std::string dir, int w, int h) : m_dir(std::move(dir)), m_w(w), m_h(h) {}

  // The repeat count is ignored: a picture that stands for 0 frames of a video still gets its
  // file.
  bool WriteFrame(const uint8_t* rgb, size_t stride, int) override {
    char name[32];
    // Five digits are a minimum: frame 7 becomes frame-00007.png, frame 100000 becomes
    // frame-100000.png. The counter moves on even when the write below fails.
    std::snprintf(name, sizeof name, "/frame-%05d.png", m_frame++);
    const std::string path = m_dir + name;
    if (WritePngRgbRows(path, rgb, m_w, m_h, stride, PngCompression::Fast)) return true;
    m_error = path + ": cannot write frame";
    return false;
  }
  bool Repeat(int) override { return true; }
  bool Finish() override { return true; }
  const std::string& Error() const override { return m_error; }

 private:
  std::string m_dir;
  int m_w, m_h;
  int m_frame = 0;
  std::string m_error;
};

}  // namespace

std::unique_ptr<IFrameWriter> OpenPngFrames(const std::string& outDir, int width, int height, std::string* error) {
  if (!MakeDirectory(outDir)) {
    *error = outDir + ": cannot create directory";
    return nullptr;
  }
  return std::make_unique<PngFrames>(outDir, width, height);
}

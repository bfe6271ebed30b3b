// "Datei → Als Video exportieren ...": asks for the file, the size, the
// step time and whether the comments stand as the caption, then plays the running list with its settings into the video
// on a thread of its own, while the window stays usable. A progress dialog
// shows how far it got and cancels; the video appears under its name only
// when it is complete.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include "export/frame_plan.h"
#include "show/run_settings.h"

class CZorvik3View;
class IFrameWriter;
class IPlatform;

struct VideoExportChoice {
  std::string path;
  int width = 1920, height = 1080;
  double stepSeconds = 1.0;
  // Each whole picture with its comment as the show's caption.
  bool comments = false;
};

class VideoExport {
 public:
  VideoExport(CZorvik3View* view, IPlatform* platform);
  ~VideoExport();

  void OnExportVideo();
  // Starts the export of the running list (the menu's second half); false
  // with a message when it cannot start.
  bool Start(const VideoExportChoice& choice);
  bool Running() const { return m_job != nullptr; }

 private:
  struct Job;
  bool Ask(VideoExportChoice* choice);
  void Poll();
  void Finish();

  CZorvik3View& m_view;
  IPlatform* m_platform;
  std::unique_ptr<Job> m_job;
  // The dialog deletes itself when closed; closing it is a cancel, and the
  // poll that ends the job is ours so that it outlives the dialog.
  QPointer<QProgressDialog> m_progress;
  QTimer m_poll;
};

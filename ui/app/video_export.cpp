/*
 * Plays the current list into a video on a worker thread while the window's thread follows along
 * by timer. OnExportVideo collects the choice, Start opens the writer and launches the thread, and
 * Poll reads the shared counters every 100 ms until the worker reports the end and Finish joins
 * it. The job pointer doubles as the running state: it is set once the thread exists and emptied
 * in Finish. Cancelling merely raises a flag that the worker reads at its next progress callback,
 * so a cancelled export also ends through Poll and Finish.
 */
#include "app/video_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QProgressDialog>
#include <QScreen>
#include <QTimer>

#include "export/reveal_export.h"
#include "export/video_writer.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "show/headless_show_host.h"
#include "show/random_generator.h"
#include "show/show_core.h"
#include "view/show_caption_stage.h"
#include "view/zorvik3_view.h"

namespace {

const struct { int w, h; } kSizes[] = {{1280, 720}, {1920, 1080}, {3840, 2160}};

}  // namespace

// What the thread shares with the window: the counters it reads at each
// poll, the cancel flag it sets, and the result once `done`.
struct VideoExport::Job {
  std::unique_ptr<IFrameWriter> writer;
  std::atomic<int> frames{0}, estimate{1};
  std::atomic<bool> cancel{false}, done{false};
  // Not atomic: the thread writes it before it sets done, and the window reads it only after
  // joining.
  ExportResult result = ExportResult::Done;
  std::thread thread;
};

VideoExport::VideoExport(CZorvik3View* view, IPlatform* platform) : m_view(*view), m_platform(platform) {
  m_poll.setInterval(100);
  QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { Poll(); });
}

VideoExport::~VideoExport() {
  if (!m_job) return;
  // The flag goes first, or the join would wait for the whole export; a std::thread still joinable
  // when destroyed would end the program.
  m_job->cancel = true;
  m_job->thread.join();
}

void VideoExport::OnExportVideo() {
  if (Running()) {
    if (m_progress) m_progress->raise();
    return;
  }
  if (m_view.Show().Sequence().ListPath().empty()) {
    m_platform->MessageBox(m_view.window(), Tr("app.video.no_list"), MsgIcon::None, MsgButtons::Ok);
    return;
  }
  VideoExportChoice choice;
  if (Ask(&choice)) Start(choice);
}

bool VideoExport::Ask(VideoExportChoice* choice) {
  FileDialogSetup setup;
  setup.title = Tr("app.video.title");
  setup.filter = Tr("app.video.filter");
  setup.defaultExt = "mp4";
  setup.proposedName = Tr("app.video.proposed_name");
  if (!m_platform->SaveFileName(m_view.window(), setup, &choice->path)) return false;

  QDialog dialog(m_view.window());
  dialog.setWindowTitle(QTr("app.video.title"));
  auto* form = new QFormLayout(&dialog);
  auto* sizes = new QComboBox(&dialog);
  const QScreen* screen = m_view.screen();
  // QScreen gives its size in device-independent pixels, so the ratio turns it into real ones:
  // 1280x720 at 1.5 becomes 1920x1080.
  const QSize native = screen ? screen->size() * screen->devicePixelRatio() : QSize(1920, 1080);
  sizes->addItem(QTr("app.video.screen_size", {std::to_string(native.width()), std::to_string(native.height())}),
                 native);
  for (const auto& s : kSizes) sizes->addItem(QString("%1x%2").arg(s.w).arg(s.h), QSize(s.w, s.h));
  form->addRow(QTr("app.video.size"), sizes);
  auto* step = new QDoubleSpinBox(&dialog);
  step->setRange(0.1, 60.0);
  step->setDecimals(1);
  step->setSingleStep(0.5);
  step->setValue(1.0);
  step->setSuffix(" s");
  form->addRow(QTr("app.video.step"), step);
  auto* comments = new QCheckBox(QTr("app.video.comments"), &dialog);
  form->addRow(comments);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QSize size = sizes->currentData().toSize();
  choice->width = size.width();
  choice->height = size.height();
  choice->stepSeconds = step->value();
  choice->comments = comments->isChecked();
  return true;
}

bool VideoExport::Start(const VideoExportChoice& choice) {
  VideoFormat format;
  format.path = choice.path;
  format.width = choice.width;
  format.height = choice.height;
  RevealTiming timing;
  timing.stepSeconds = choice.stepSeconds;
  format.fps = timing.fps;
  std::string error;
  // An unknown file type leaves the writer null, so it ends in the same message as a writer that
  // fails to open.
  if (!VideoCodecForPath(choice.path, &format.codec)) error = Tr("app.video.unknown_type", {choice.path});
  auto job = std::make_unique<Job>();
  if (error.empty()) job->writer = OpenVideoWriter(format, &error);
  if (!job->writer) {
    m_platform->MessageBox(m_view.window(), Tr("app.video.failed", {error}), MsgIcon::Error, MsgButtons::Ok);
    return false;
  }
  // Path and settings are copied here and captured by value, so the thread does not read the
  // view's show while the user goes on working with it.
  const std::string list = m_view.Show().Sequence().ListPath();
  const RunSettings settings = m_view.Show().Settings();
  // The thread keeps a plain pointer: moving the unique_ptr below leaves the Job at its address,
  // and it is freed only after the join.
  Job* j = job.get();
  j->thread = std::thread([j, list, settings, choice, timing] {
    // Its own show, as a fresh start of the list has it: the same tiles in
    // the same order at every export.
    SeedShowRandom(1);
    // Its questions count as confirmed, what it reports is dropped: a
    // picture that does not load is skipped as in the show.
    HeadlessShowHost host;
    ShowCore show(&host, nullptr);
    show.ResizeClient(choice.width, choice.height);
    show.OnInitialUpdate();
    show.SetSettings(settings);
    // The application exists: the stage paints with its fonts.
    std::unique_ptr<ShowCaptionStage> captions;
    if (choice.comments) captions = std::make_unique<ShowCaptionStage>();
    j->result = PlayReveal(
        &show, list, timing, j->writer.get(),
        [j](int frames, int estimate) {
          j->frames = frames;
          j->estimate = estimate;
          return !j->cancel;
        },
        captions.get());
    j->done = true;
  });
  m_job = std::move(job);

  m_progress = new QProgressDialog(QTr("app.video.writing"), QTr("app.video.cancel"), 0, 1000, m_view.window());
  m_progress->setWindowTitle(QTr("app.video.title"));
  m_progress->setWindowModality(Qt::NonModal);
  // Without these two calls, reaching 1000 would reset and hide the dialog even if the worker had
  // not set done yet; Finish closes it instead.
  m_progress->setAutoClose(false);
  m_progress->setAutoReset(false);
  m_progress->setMinimumDuration(0);
  m_progress->setAttribute(Qt::WA_DeleteOnClose);
  // Its close button cancels as its cancel button does; closing it at the end
  // finds the job gone.
  QObject::connect(m_progress, &QProgressDialog::canceled, m_progress, [this] {
    if (m_job) m_job->cancel = true;
  });
  m_progress->show();
  m_poll.start();
  return true;
}

void VideoExport::Poll() {
  if (!m_job) return;
  const int estimate = std::max(1, m_job->estimate.load());
  // Thousandths of the estimate, 45 of 180 frames giving 250; the long long keeps the product from
  // overflowing an int beyond 2,147,483 frames.
  if (m_progress) m_progress->setValue(static_cast<int>(1000LL * m_job->frames / estimate));
  if (m_job->done) Finish();
}

void VideoExport::Finish() {
  m_poll.stop();
  m_job->thread.join();
  // Emptied before the dialog closes and a message box runs its events: closing emits canceled,
  // which must find no job, and Running() is already false.
  std::unique_ptr<Job> job = std::move(m_job);
  // Copied now, because the writer is gone before the message is shown.
  const std::string error = job->writer->Error();
  // Dropping the writer removes what an unfinished export wrote.
  job->writer.reset();
  if (m_progress) m_progress->close();
  // The closed dialog is deleted only later by the event loop, so the pointer is cleared by hand.
  m_progress = nullptr;
  QWidget* window = m_view.window();
  switch (job->result) {
    case ExportResult::Done:
      m_platform->MessageBox(window, Tr("app.video.done"), MsgIcon::None, MsgButtons::Ok);
      break;
    case ExportResult::Cancelled:
      break;
    case ExportResult::ListUnreadable:
    case ExportResult::WriteFailed:
      m_platform->MessageBox(window,
                             Tr("app.video.failed", {error.empty() ? m_view.Show().Sequence().ListPath() : error}),
                             MsgIcon::Error, MsgButtons::Ok);
      break;
  }
}

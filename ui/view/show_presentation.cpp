/*
 * Steers one show that appears either in the main view or, while an audience window exists, in
 * that window, with the main view turned into the presenter's page. Both windows paint from the
 * show's single surface, so the surface takes its size from the window the show is in. Caption,
 * game signs and run mark are laid over the surface at paint time. The black screen, caption and
 * look are kept as members: a setter changes the member, then asks the windows to repaint, and the
 * paint functions read it when Qt calls them. Opening or closing the audience window also refits
 * the show and queues a draw.
 */
#include "view/show_presentation.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "platform/idle_cursor.h"
#include "platform/key_state.h"
#include "platform/qt_text.h"
#include "view/audience_window.h"
#include "platform/device_pixels.h"
#include "view/presentation_frame.h"
#include "view/zorvik3_view.h"

namespace {

constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);


}  // namespace

ShowPresentation::ShowPresentation(CZorvik3View* view, KeyStateTracker* keys)
    : m_view(*view), m_show(view->Show()), m_keys(keys), m_pointer(new IdleCursor(view)) {
  m_view.SetPresentation(this);
}

ShowPresentation::~ShowPresentation() {
  // The view tests this pointer for null before using it, so from here on it paints its plain
  // surface. Cleared before the audience window goes, so that no view event reaches a
  // half-destroyed presentation.
  m_view.SetPresentation(nullptr);
  delete m_audience;
}

bool ShowPresentation::HandleShowKey(const QKeyEvent& event) {
  // Calling an unset std::function throws, hence the test first; false lets the caller pass the
  // key on to Qt.
  return commandKeys && commandKeys(event);
}

bool ShowPresentation::BringBack(bool escape) {
  if (!m_blank) return false;
  if (escape) m_keys->EscapePressed();
  SetBlank(false);
  return true;
}

void ShowPresentation::HandleMouseButton(Qt::MouseButton button) {
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  // The click that ends the black screen is used up by that and does not also step the show.
  if (m_blank) {
    SetBlank(false);
    return;
  }
  if (button == Qt::LeftButton)
    m_show.OnLButtonDown();
  else
    m_show.OnRButtonDown();
}

bool ShowPresentation::AudienceWatches() const {
  return m_fullScreenLook || m_audience;
}

void ShowPresentation::SetBlank(bool blank) {
  if (blank == m_blank) return;
  m_blank = blank;
  // CurrentRunMark reads m_blank, so the mark is worked out after the change: going black gives
  // None, coming back gives the mark of the run as it now stands.
  m_runMark = CurrentRunMark();
  UpdateShowWindows();
}

RunMark ShowPresentation::CurrentRunMark() const {
  if (!m_show.AutoRunning() || m_blank) return RunMark::None;
  return m_keys->PauseActive() ? RunMark::Held : RunMark::Running;
}

void ShowPresentation::RefreshRunMark() {
  const RunMark mark = CurrentRunMark();
  // This runs after keys, clicks and timer ticks, so it repaints just on a change, and then just
  // the mark's corner.
  if (mark == m_runMark) return;
  m_runMark = mark;
  if (m_fullScreenLook) m_view.update(RunMarkRect(m_view.rect()));
  if (m_audience) m_audience->update(RunMarkRect(m_audience->rect()));
}

void ShowPresentation::ToggleCaption() {
  // The caption is tied to a picture's serial, not to a flag: switched on at serial 7, it stops
  // matching when serial 8 comes, with no reset needed.
  m_captionPicture = CaptionShown() ? 0 : m_show.PictureSerial();
  UpdateShowWindows();
}

QString ShowPresentation::CaptionText() const {
  return QString::fromLocal8Bit(m_show.CurrentComment().c_str()).trimmed();
}

bool ShowPresentation::CaptionShown() const {
  // 0 is ruled out by itself, so that a show whose serial is 0 does not match "no caption".
  return m_captionPicture != 0 && m_captionPicture == m_show.PictureSerial() && !CaptionText().isEmpty();
}

void ShowPresentation::SetFullScreenLook(bool on) {
  if (on == m_fullScreenLook) return;
  m_fullScreenLook = on;
  m_runMark = CurrentRunMark();
  ApplyLook();
}

void ShowPresentation::ApplyLook() {
  const bool presenting = m_fullScreenLook || m_audience;
  m_show.SetBackground(presenting ? kBlack : kDesktopColour);
  m_show.Refit();
  // The idle pointer follows the fullscreen look alone; an audience window does not switch it on,
  // as the presenter works in the main window.
  m_pointer->SetActive(m_fullScreenLook);
  m_view.ScheduleDraw();
  UpdateShowWindows();
}

void ShowPresentation::UpdateShowWindows() {
  m_view.update();
  if (m_audience) m_audience->update();
}

QRect ShowPresentation::PictureRect(double ratio) const {
  return LogicalRect(SurfacePictureRect(), ratio);
}

QRect ShowPresentation::SurfacePictureRect() const {
  const DrawSurface& s = m_show.Surface();
  const QRect whole(0, 0, s.Width(), s.Height());
  if (!m_show.Prepared() || !m_show.Composer().PictureBits()) return whole;
  // A picture larger than the surface has a negative offset: 1000 wide at -100 on an 800 wide
  // surface is cut to 0 to 799, which keeps the caption within the visible part.
  return QRect(m_show.Composer().OffsetX(), m_show.Composer().OffsetY(), m_show.Composer().PictureWidth(),
               m_show.Composer().PictureHeight())
      .intersected(whole);
}

CAudienceWindow* ShowPresentation::Audience() const {
  return m_audience.data();
}

QWidget* ShowPresentation::ShowWindow() const {
  return m_audience.data();
}

void ShowPresentation::NoteWarp(const QPoint& global) {
  m_pointer->NoteWarp(global);
}

void ShowPresentation::PointerNotParked() {
  // Hidden where it stands; the next movement shows it, and every click
  // still lands in the view.
  m_pointer->HideUntilMoved();
}

QScreen* ShowPresentation::AudienceScreen(const std::string& preferred) const {
  const QScreen* own = m_view.window()->screen();
  const QList<QScreen*> screens = QGuiApplication::screens();
  // The preferred monitor counts only if it is not the main window's; otherwise the first other
  // one is taken. Null means there is no other, and OnAudienceScreen then opens the rehearsal
  // window.
  for (QScreen* s : screens)
    if (s != own && s->name().toStdString() == preferred) return s;
  for (QScreen* s : screens)
    if (s != own) return s;
  return nullptr;
}

void ShowPresentation::OnAudienceScreen() {
  if (m_audience)
    CloseAudience();
  else if (QScreen* screen = AudienceScreen(m_preferredAudience))
    OpenAudience(screen);
  else
    OpenRehearsal();
}

void ShowPresentation::OpenAudience(QScreen* screen) {
  ShowAudience(screen, true);
}

void ShowPresentation::OpenRehearsal() {
  ShowAudience(m_view.window()->screen(), false);
}

void ShowPresentation::ShowAudience(QScreen* screen, bool fullScreen) {
  if (m_audience || !screen) return;
  m_audience = new CAudienceWindow(this);
  // The accelerators (F11, Ctrl+O, ...) work there as well.
  m_audience->addActions(m_view.window()->actions());
  // Needs m_audience set, since that is what turns the background black. Its draw is queued, so
  // the resize below can share it.
  ApplyLook();
  if (fullScreen)
    m_audience->ShowOn(screen);
  else
    m_audience->ShowWindowedOn(screen);
  AudienceResized(m_audience->size());
  if (m_frame) m_frame->PresentationChanged();
}

void ShowPresentation::CloseAudience() {
  if (!m_audience) return;
  CAudienceWindow* audience = m_audience;
  // Cleared before hiding, so that ShowWindow already answers null and the calls below lay the
  // show out for the view again. The object itself lives until the event loop deletes it, as its
  // own handlers may still be running.
  m_audience = nullptr;
  audience->hide();
  audience->deleteLater();
  // The view's size has to be back before ApplyLook refits the picture to it.
  m_view.ResizeShow();
  ApplyLook();
  m_view.window()->activateWindow();
  m_view.setFocus();
  if (m_frame) m_frame->PresentationChanged();
}

void ShowPresentation::AudienceResized(const QSize& size) {
  // In device pixels, as the view's.
  const double ratio = m_audience ? m_audience->devicePixelRatioF() : 1.0;
  // A window of 1280 x 720 at ratio 1.5 gives a surface of 1920 x 1080.
  m_show.ResizeClient(qRound(size.width() * ratio), qRound(size.height() * ratio));
  m_view.ScheduleDraw();
}

void ShowPresentation::AudienceClosed() {
  // The show goes back to the main window once the close event is over.
  QTimer::singleShot(0, &m_view, [this] { CloseAudience(); });
}

void ShowPresentation::PaintView(QPainter& painter, const QRect& clip) {
  // Tested before the black screen: the presenter keeps picture and notes while the audience sees
  // black.
  if (m_audience) {
    PaintPresenter(painter);
    return;
  }
  if (m_blank) {
    painter.fillRect(clip, Qt::black);
    return;
  }
  if (!m_view.PaintSurface(painter, clip)) return;
  const QRect picture = PictureRect(m_view.devicePixelRatioF());
  if (CaptionShown() && !ScoreboardShown()) PaintCaption(painter, picture, CaptionText());
  PaintGameSigns(painter, picture);
  if (m_fullScreenLook) PaintRunMark(painter, m_view.rect(), m_runMark);
}

void ShowPresentation::PaintAudience(QPainter& painter, const QRect& clip) {
  const DrawSurface& s = m_show.Surface();
  if (m_blank || s.Width() == 0 || s.Height() == 0) {
    painter.fillRect(clip, Qt::black);
    return;
  }
  // Until the show has this window's size, what the surface lacks is black.
  painter.fillRect(clip, Qt::black);
  const double ratio = m_audience ? m_audience->devicePixelRatioF() : 1.0;
  PaintSurfaceClip(painter, s, ratio, clip);
  const QRect picture = PictureRect(ratio);
  if (CaptionShown() && !ScoreboardShown()) PaintCaption(painter, picture, CaptionText());
  PaintGameSigns(painter, picture);
  if (m_audience) PaintRunMark(painter, m_audience->rect(), m_runMark);
}

bool ShowPresentation::ScoreboardShown() const {
  return gameSigns && gameSigns().scoreboard;
}

void ShowPresentation::PaintGameSigns(QPainter& painter, const QRect& area) const {
  if (!gameSigns) return;
  const GameSigns signs = gameSigns();
  // Painted in this order, a banner lies over the scoreboard and the join code over both.
  if (signs.scoreboard) PaintScoreboard(painter, area, signs.rows, signs.final);
  if (!signs.banner.isEmpty()) PaintGameBanner(painter, area, signs.banner, signs.bannerColour);
  PaintJoinCode(painter, area, signs.joinCode, signs.joinText);
}

QStringList ShowPresentation::PresenterNotes() const {
  QStringList lines;
  const PictureSequence& s = m_show.Sequence();
  if (s.Index() < 0 || s.Index() >= static_cast<int>(s.Paths().size())) {
    lines << QTr("view.notes.no_list");
  } else {
    const QString path = QString::fromLocal8Bit(s.Paths()[s.Index()].c_str());
    const std::string name = QFileInfo(path).fileName().toStdString();
    const std::string number = std::to_string(s.Index() + 1), count = std::to_string(s.Paths().size());
    QStringList first{QTr("view.notes.picture_of", {number, count, name})};
    if (m_blank) first << QTr("view.notes.audience_black");
    if (CaptionShown()) first << QTr("view.notes.caption_shown");
    lines << first.join(QStringLiteral("   \u00b7   "));
    const std::string comment = CaptionText().toStdString();
    lines << (comment.empty() ? QTr("view.notes.no_comment") : QTr("view.notes.comment", {comment}));
  }
  return lines;
}

void ShowPresentation::PaintPresenter(QPainter& painter) {
  HostConsoleData console;
  if (hostConsole && hostConsole(&console)) {
    PaintHostConsole(painter, m_view.rect(), console);
    if (consoleCodes) PaintConsoleCodes(painter, m_view.rect(), consoleCodes());
    return;
  }
  const QStringList notes = PresenterNotes();
  // Two lines are the most PresenterNotes returns.
  const int notesHeight = NotesHeight(2);
  const QRect area(0, 0, m_view.width(), std::max(0, m_view.height() - notesHeight));
  painter.fillRect(area, Qt::black);
  const DrawSurface& s = m_show.Surface();
  if (s.Width() > 0 && s.Height() > 0 && !area.isEmpty()) {
    // The audience's picture, scaled to fit with its shape kept.
    const QSize fitted = QSize(s.Width(), s.Height()).scaled(area.size(), Qt::KeepAspectRatio);
    // In an area of 1000 x 540 a 1920 x 1080 surface is fitted to 960 x 540 and starts at x = 20.
    const QRect target(QPoint((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, SurfaceImage(s, 1.0));
    if (CaptionShown()) {
      const double scale = static_cast<double>(target.width()) / s.Width();
      const QRect p = SurfacePictureRect();
      // Surface pixels become view positions: at scale 0.5 with the target at x = 20, a picture
      // starting at 240 starts at 140 here.
      const QRect mapped(target.left() + qRound(p.left() * scale), target.top() + qRound(p.top() * scale),
                         qRound(p.width() * scale), qRound(p.height() * scale));
      PaintCaption(painter, mapped, CaptionText());
    }
  }
  // QRect's bottom is its last row, so an area 540 high ends at 539 and the notes start at 540. In
  // a view lower than the band the area is empty, and the notes take the whole view.
  PaintNotes(painter, QRect(0, area.bottom() + 1, m_view.width(), m_view.height() - area.height()), notes);
}

// The view's presentation features: clicker keys, the black screen, the
// comment as a caption, the fullscreen look and the audience screen.
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "platform/idle_cursor.h"
#include "platform/key_state.h"
#include "view/audience_window.h"
#include "view/presenter_keys.h"
#include "view/show_overlay.h"
#include "view/zorvik3_view.h"

namespace {

constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);

// The image does not copy the pixels but refers to the surface's memory, so it must be used up
// before the surface changes or goes away. The stride is passed because rows may be longer than
// width times 3 bytes.
QImage SurfaceImage(const DrawSurface& s) {
  return QImage(s.Bits(), s.Width(), s.Height(), s.Stride(), QImage::Format_RGB888);
}

}  // namespace

// Returns true when the key has been used up, also when it had no visible effect; false leaves it
// to the caller.
bool CZorvik3View::HandleShowKey(const QKeyEvent& event) {
  const ShowKey key = ClassifyShowKey(event);
  // On a black screen a forward key only brings the picture back.
  if (m_blank && (key == ShowKey::NextTile || key == ShowKey::RevealAll)) {
    // Nor does that ESC count as the one that stops the automatic run.
    if (key == ShowKey::RevealAll) m_keys->EscapePressed();
    // Returning right after this keeps the key from the show, so no tile is uncovered unseen.
    SetBlank(false);
    return true;
  }
  switch (key) {
    case ShowKey::NextTile:
      // The show takes its commands as characters: 32 is SPACE, and 27 below is ESC.
      m_show.OnChar(32);
      return true;
    case ShowKey::RevealAll:
      m_show.OnChar(27);
      return true;
    case ShowKey::Nothing:
      return true;
    case ShowKey::FullScreen:
      if (m_frame) m_frame->EnterFullScreen();
      return true;
    case ShowKey::Blank:
      SetBlank(!m_blank);
      return true;
    case ShowKey::Caption:
      ToggleCaption();
      return true;
    case ShowKey::Unknown:
      break;
  }
  return false;
}

void CZorvik3View::HandleMouseButton(Qt::MouseButton button) {
  // Other buttons do not even end the black screen.
  if (button != Qt::LeftButton && button != Qt::RightButton) return;
  if (m_blank) {
    SetBlank(false);
    return;
  }
  if (button == Qt::LeftButton)
    m_show.OnLButtonDown();
  else
    m_show.OnRButtonDown();
}

void CZorvik3View::SetBlank(bool blank) {
  if (blank == m_blank) return;
  m_blank = blank;
  // The mark depends on m_blank, so it has to be worked out anew before the windows are repainted.
  m_runMark = CurrentRunMark();
  UpdateShowWindows();
}

RunMark CZorvik3View::CurrentRunMark() const {
  // A black screen hides the mark even while the automatic run is on.
  if (!m_show.AutoRunning() || m_blank) return RunMark::None;
  return m_keys->PauseActive() ? RunMark::Held : RunMark::Running;
}

void CZorvik3View::RefreshRunMark() {
  const RunMark mark = CurrentRunMark();
  // Cheap to call often: without a change nothing is repainted, and with one only the mark's
  // corner is. m_runMark is the value the painting code uses.
  if (mark == m_runMark) return;
  m_runMark = mark;
  if (m_fullScreenLook) update(RunMarkRect(rect()));
  if (m_audience) m_audience->update(RunMarkRect(m_audience->rect()));
}

void CZorvik3View::ToggleCaption() {
  // Stores which picture the caption belongs to, with 0 for none. A caption switched on for
  // picture 5 disappears by itself at picture 6, and the next toggle then stores 6.
  m_captionPicture = CaptionShown() ? 0 : m_show.PictureSerial();
  UpdateShowWindows();
}

QString CZorvik3View::CaptionText() const {
  // Trimming makes a comment of nothing but spaces count as empty, so it gets no caption.
  return QString::fromLocal8Bit(m_show.CurrentComment().c_str()).trimmed();
}

bool CZorvik3View::CaptionShown() const {
  return m_captionPicture != 0 && m_captionPicture == m_show.PictureSerial() && !CaptionText().isEmpty();
}

void CZorvik3View::SetFullScreenLook(bool on) {
  if (on == m_fullScreenLook) return;
  m_fullScreenLook = on;
  m_runMark = CurrentRunMark();
  ApplyLook();
}

void CZorvik3View::ApplyLook() {
  // Either way of presenting gives the black background; the desktop colour returns when both have
  // ended.
  const bool presenting = m_fullScreenLook || m_audience;
  m_show.SetBackground(presenting ? kBlack : kDesktopColour);
  m_show.Refit();
  // Follows the fullscreen look alone; an open audience window does not switch it on.
  m_pointer->SetActive(m_fullScreenLook);
  ScheduleDraw();
  UpdateShowWindows();
}

void CZorvik3View::UpdateShowWindows() {
  update();
  if (m_audience) m_audience->update();
}

QRect CZorvik3View::PictureRect() const {
  const DrawSurface& s = m_show.Surface();
  const QRect whole(0, 0, s.Width(), s.Height());
  // Until a picture is ready the whole surface stands in for it, so callers get a usable
  // rectangle.
  if (!m_show.Prepared() || !m_show.Composer().PictureBits()) return whole;
  return QRect(m_show.Composer().OffsetX(), m_show.Composer().OffsetY(), m_show.Composer().PictureWidth(),
               m_show.Composer().PictureHeight())
      .intersected(whole);
}

CAudienceWindow* CZorvik3View::Audience() const {
  return m_audience.data();
}

bool CZorvik3View::ViewHasFocus() {
  // While the audience window is open this is false, even if the view itself has the focus.
  return hasFocus() && !m_audience;
}

QScreen* CZorvik3View::AudienceScreen(const std::string& preferred) const {
  // The screen that holds the main window is ruled out, even if it is the preferred one. Otherwise
  // the preferred name wins, then the first other screen; with a single screen the result is null.
  const QScreen* own = window()->screen();
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (QScreen* s : screens)
    if (s != own && s->name().toStdString() == preferred) return s;
  for (QScreen* s : screens)
    if (s != own) return s;
  return nullptr;
}

void CZorvik3View::OnAudienceScreen() {
  if (m_audience)
    CloseAudience();
  else
    OpenAudience(AudienceScreen(m_preferredAudience));
}

void CZorvik3View::OpenAudience(QScreen* screen) {
  // A null screen is allowed and leaves everything as it was, so with one screen the command does
  // nothing.
  if (m_audience || !screen) return;
  m_audience = new CAudienceWindow(this);
  // The accelerators (F11, Ctrl+O, ...) work there as well.
  m_audience->addActions(window()->actions());
  // Needs m_audience to be set already, since that is what makes it choose black.
  ApplyLook();
  m_audience->ShowOn(screen);
  // From here on the show is drawn at the audience window's size, and the main window shows a
  // scaled copy.
  AudienceResized(m_audience->size());
  if (m_frame) m_frame->PresentationChanged();
}

void CZorvik3View::CloseAudience() {
  if (!m_audience) return;
  CAudienceWindow* audience = m_audience;
  // Cleared before anything else, so that ApplyLook below sees the audience as gone and a second
  // call returns at once.
  m_audience = nullptr;
  audience->hide();
  // Deletion waits for the event loop, so the window may still be handling an event of its own
  // when this is called.
  audience->deleteLater();
  // The show still has the audience window's size and must be given the view's again.
  m_show.ResizeClient(width(), height());
  ApplyLook();
  window()->activateWindow();
  setFocus();
  if (m_frame) m_frame->PresentationChanged();
}

void CZorvik3View::AudienceResized(const QSize& size) {
  m_show.ResizeClient(size.width(), size.height());
  ScheduleDraw();
}

void CZorvik3View::PaintAudience(QPainter& painter, const QRect& clip) {
  const DrawSurface& s = m_show.Surface();
  if (m_blank || s.Width() == 0 || s.Height() == 0) {
    painter.fillRect(clip, Qt::black);
    return;
  }
  // Until the show has this window's size, what the surface lacks is black.
  painter.fillRect(clip, Qt::black);
  // Source and target are the same rectangle, so the pixels are copied one to one without scaling.
  painter.drawImage(clip, SurfaceImage(s), clip);
  if (CaptionShown()) PaintCaption(painter, PictureRect(), CaptionText());
  if (m_audience) PaintRunMark(painter, m_audience->rect(), m_runMark);
}

QStringList CZorvik3View::PresenterNotes() const {
  QStringList lines;
  const PictureSequence& s = m_show.Sequence();
  // The index may lie before the first or behind the last picture; neither has a path to read.
  if (s.Index() < 0 || s.Index() >= static_cast<int>(s.Paths().size())) {
    lines << QStringLiteral("Keine Bilderliste gestartet");
  } else {
    const QString path = QString::fromLocal8Bit(s.Paths()[s.Index()].c_str());
    // The index counts from 0, so 0 of 12 reads "Bild 1 von 12". The file name goes in last, so a
    // percent sign in it is not taken for a placeholder.
    QString first =
        QStringLiteral("Bild %1 von %2: %3").arg(s.Index() + 1).arg(s.Paths().size()).arg(QFileInfo(path).fileName());
    if (m_blank) first += QStringLiteral("   \u00b7   Publikum sieht Schwarz (B)");
    if (CaptionShown()) first += QStringLiteral("   \u00b7   Kommentar eingeblendet (K)");
    lines << first;
    const QString comment = CaptionText();
    lines << (comment.isEmpty() ? QStringLiteral("Kein Kommentar") : QStringLiteral("Kommentar: ") + comment);
  }
  return lines;
}

void CZorvik3View::PaintPresenter(QPainter& painter) {
  const QStringList notes = PresenterNotes();
  // Room for both lines of PresenterNotes, 60 pixels: a view 1000 high leaves 940 for the picture.
  const int notesHeight = NotesHeight(2);
  const QRect area(0, 0, width(), std::max(0, height() - notesHeight));
  painter.fillRect(area, Qt::black);
  const DrawSurface& s = m_show.Surface();
  if (s.Width() > 0 && s.Height() > 0 && !area.isEmpty()) {
    // The audience's picture, scaled to fit with its shape kept.
    const QSize fitted = QSize(s.Width(), s.Height()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, SurfaceImage(s));
    if (CaptionShown()) {
      // PictureRect is in surface pixels and must be mapped to the smaller copy. With a surface
      // 1920 wide shown at 960 the scale is 0.5, so a picture at x 240 and 1440 wide lands 120
      // right of the target's edge and is 720 wide.
      const double scale = static_cast<double>(target.width()) / s.Width();
      const QRect p = PictureRect();
      const QRect mapped(target.left() + qRound(p.left() * scale), target.top() + qRound(p.top() * scale),
                         qRound(p.width() * scale), qRound(p.height() * scale));
      PaintCaption(painter, mapped, CaptionText());
    }
  }
  // In a view lower than the notes the area has no height and its bottom is -1, so the band starts
  // at 0 and fills the view.
  PaintNotes(painter, QRect(0, area.bottom() + 1, width(), height() - area.height()), notes);
}

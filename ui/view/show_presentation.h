// The show presented: what mouse buttons mean (keys are commands, see
// commandKeys), the black screen, the comment as a caption, the fullscreen look with its run sign
// and idle pointer, and the audience screen on a second monitor with the
// presenter's notes (or a game's host console) in the main window. The view
// and the audience window hand it their keys, buttons and paints.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "view/audience_owner.h"
#include "view/game_overlay.h"
#include "view/host_console.h"
#include "view/join_code.h"
#include "view/show_overlay.h"
#include "view/view_presentation.h"

class CAudienceWindow;
class CZorvik3View;
class IdleCursor;
class IPresentationFrame;
class KeyStateTracker;
class QScreen;
class QSize;
class ShowCore;

// What a game shows over the picture, as the application hands it in.
struct GameSigns {
  QString banner;  // empty: none
  QColor bannerColour;
  bool scoreboard = false;
  bool final = false;
  std::vector<ScoreRow> rows;
  // The phones' join code for the room: a QR code and its address.
  QImage joinCode;  // null: none
  QString joinText;
};

class ShowPresentation : public IViewPresentation, public IAudienceOwner {
 public:
  // Takes the view's keys, buttons and paints until it is gone.
  ShowPresentation(CZorvik3View* view, KeyStateTracker* keys);
  ~ShowPresentation() override;
  void SetFrame(IPresentationFrame* frame) { m_frame = frame; }

  // Black screen, with the show held as it is (no ticks, no reveals).
  void SetBlank(bool blank);
  // A forward key on a black screen only brings the picture back; an ESC
  // that did so is no request to stop the automatic run either. False when
  // the screen was not black.
  bool BringBack(bool escape);
  bool Blanked() const override { return m_blank; }
  // The current entry's comment at the bottom of the picture; it goes away
  // by itself when the next picture comes.
  void ToggleCaption();
  bool CaptionShown() const;
  // The standings stand over the picture: a comment gives way to them.
  bool ScoreboardShown() const;
  QString CaptionText() const;
  // Black around the picture, picture fitted to the whole screen, pointer
  // hidden while idle.
  void SetFullScreenLook(bool on);
  // The fullscreen sign of the automatic run follows its state: running,
  // held by PAUSE, or none.
  void RefreshRunMark() override;
  RunMark ShownRunMark() const { return m_runMark; }
  IdleCursor* Pointer() { return m_pointer; }

  // The audience screen on `screen` (the presenter keeps the main window).
  void OpenAudience(QScreen* screen);
  // The audience view as an ordinary window on the main window's monitor,
  // to rehearse without a projector.
  void OpenRehearsal();
  void CloseAudience();
  CAudienceWindow* Audience() const;
  // The monitor the audience screen goes to: another than the main window's.
  QScreen* AudienceScreen(const std::string& preferred) const;
  // Opens it on another monitor, or as a window when there is none; closes it.
  void OnAudienceScreen();
  // The monitor the audience screen went to last time.
  void SetPreferredAudienceScreen(const std::string& name) { m_preferredAudience = name; }
  // The lines of the presenter's notes under the picture.
  QStringList PresenterNotes() const;

  // What a key of either show window does: true when it ran a command.
  // Unset, or false, and the key is not the show's.
  std::function<bool(const QKeyEvent&)> commandKeys;
  // What a game shows over the picture, asked at each paint.
  std::function<GameSigns()> gameSigns;
  // The phones' codes on the host's console; only there, never for the room.
  std::function<ConsoleCodes()> consoleCodes;
  // What the host sees in the main window while the audience screen runs,
  // asked at each paint; false (or unset) keeps the scaled picture and notes.
  std::function<bool(HostConsoleData*)> hostConsole;
  // Both show windows paint again (a game's signs changed).
  void RepaintShow() { UpdateShowWindows(); }

  // Keys and mouse buttons of either show window land here; false for a key
  // that is not the show's (see commandKeys).
  bool HandleShowKey(const QKeyEvent& event) override;
  void HandleMouseButton(Qt::MouseButton button) override;
  // What the view and the audience window paint, and the audience's size.
  void PaintView(QPainter& painter, const QRect& clip) override;
  void PaintAudience(QPainter& painter, const QRect& clip) override;
  void AudienceResized(const QSize& size) override;
  void AudienceClosed() override;
  QWidget* ShowWindow() const override;
  void NoteWarp(const QPoint& global) override;
  void PointerNotParked() override;
  bool AudienceWatches() const override;

 private:
  // Where the picture lies on the surface (the whole surface without one),
  // in device pixels, and in the logical pixels of a window of `ratio`.
  QRect SurfacePictureRect() const;
  QRect PictureRect(double ratio) const;
  void PaintPresenter(QPainter& painter);
  void ShowAudience(QScreen* screen, bool fullScreen);
  void PaintGameSigns(QPainter& painter, const QRect& area) const;
  void UpdateShowWindows();
  RunMark CurrentRunMark() const;
  void ApplyLook();

  CZorvik3View& m_view;
  ShowCore& m_show;
  KeyStateTracker* m_keys;
  IPresentationFrame* m_frame = nullptr;
  bool m_blank = false;
  uint64_t m_captionPicture = 0;  // the picture whose caption shows; 0: none
  bool m_fullScreenLook = false;
  RunMark m_runMark = RunMark::None;
  IdleCursor* m_pointer;
  QPointer<CAudienceWindow> m_audience;
  std::string m_preferredAudience;
};

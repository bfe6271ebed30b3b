// The manager's preview and the mouse selection of a picture's region: the
// preview fits the picture of the selected entry and writes the placement
// into its path's record; a drag with the left button writes the selected
// rectangle. The mouse is not captured: only events the dialog itself would
// receive count, those over a list box, an edit or a button do not.
//
// A record's rectangle belongs to the placement stored with it, which is
// what the show scales from. The preview changes size with the dialog, so a
// record with a region keeps its placement and its frame is mapped onto the
// current one; a record without a region takes the current placement.
//
// Placements, selections and records are in the preview's logical pixels,
// so a saved list does not depend on the screen's scale. Only the drawing is
// in device pixels: the picture is scaled to its logical rectangle at the
// device-pixel ratio, and the frame keeps its logical width.
#include <QCheckBox>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "dialogs/picture_list_dlg.h"
#include "dialogs/preview_box.h"
#include "imaging/rgb_image.h"
#include "lists/list_paths.h"
#include "platform/device_pixels.h"

namespace {

constexpr ColorRef kSelectionFrame = MakeColorRef(255, 255, 0);
constexpr ColorRef kSelectionEdge = MakeColorRef(0, 0, 0);
constexpr int kSelectionFrameWidth = 2;

// The topmost visible child of `parent` whose rectangle holds the point.
const QWidget* TopmostChildAt(const QWidget* parent, const QPoint& position) {
  const QObjectList& children = parent->children();
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    const auto* child = qobject_cast<const QWidget*>(*it);
    if (child && !child->isHidden() && !child->isWindow() && child->geometry().contains(position)) return child;
  }
  return nullptr;
}

bool HasPlacedRegion(const RegionRecord& r) {
  return r.selRight >= 0 && r.fitWidth > 0 && r.fitHeight > 0;
}

// `value` from a length of `from` pixels to one of `to`.
int Scale(int value, int to, int from) {
  return static_cast<int>(std::lround(static_cast<double>(value) * to / from));
}

// A width of `logical` pixels in device pixels, never less than one.
int DeviceWidth(int logical, double ratio) {
  return std::max(1, static_cast<int>(std::lround(logical * ratio)));
}

}  // namespace

void CPictureListDlg::DrawPreview(const std::string& path) {
  m_strShownPath = path;
  DrawSurface* surface = m_preview->Surface();
  surface->FillSolidRect(0, 0, surface->Width(), surface->Height(), kDesktopColour);
  m_preview->Drawn();
  if (!m_checkPreview->isChecked()) return;
  if (path != m_strLastPreview) {
    // Decoded only when the previewed path changes; kept for a new fit.
    m_strLastPreview = path;
    // A relative entry is the file beside the list, as the show finds it.
    m_pPreviewSource->Load(ResolveListEntry(m_strEntryBase.empty() ? m_strListPath : m_strEntryBase, path),
                           m_pictureOptions);
    FitPreview();
  }
  if (m_pPreviewImage->IsEmpty()) return;
  const QRect fit = DeviceRect(QRect(m_nOffsetX, m_nOffsetY, m_nFitWidth, m_nFitHeight), m_preview->Ratio());
  ShownPreview(fit.size())->Draw(surface, 0, 0, fit.width(), fit.height(), fit.x(), fit.y());
  DrawSelectionFrame(surface, Record(path));
}

CRgbImage* CPictureListDlg::ShownPreview(const QSize& device) {
  if (device == QSize(m_pPreviewImage->Width(), m_pPreviewImage->Height())) return m_pPreviewImage.get();
  // Scaled from the decoded picture, not from the logical fit, so the
  // screen's extra pixels carry the picture's detail.
  if (device != QSize(m_pPreviewSharp->Width(), m_pPreviewSharp->Height())) {
    m_pPreviewSharp->CopyFrom(*m_pPreviewSource);
    m_pPreviewSharp->Resize(device.width(), device.height());
  }
  return m_pPreviewSharp.get();
}

void CPictureListDlg::FitPreview() {
  m_pPreviewImage->CopyFrom(*m_pPreviewSource);
  CRgbImage none;
  m_pPreviewSharp->Swap(none);
  if (m_pPreviewImage->IsEmpty()) return;
  m_nFitWidth = m_nPreviewWidth;
  m_nFitHeight = m_nPreviewHeight;
  m_pPreviewImage->FitInto(&m_nFitWidth, &m_nFitHeight, &m_nOffsetX, &m_nOffsetY);
  RegionRecord& record = m_records[m_strLastPreview];
  if (HasPlacedRegion(record)) return;
  record.fitWidth = m_nFitWidth;
  record.fitHeight = m_nFitHeight;
  record.offsetX = m_nOffsetX;
  record.offsetY = m_nOffsetY;
}

void CPictureListDlg::OnPreviewResized() {
  m_nPreviewWidth = m_preview->width();
  m_nPreviewHeight = m_preview->height();
  FitPreview();
  if (m_preview->HasBeenDrawn()) DrawPreview(m_strShownPath);
}

bool CPictureListDlg::PreviewShows(const std::string& path) const {
  return m_checkPreview->isChecked() && path == m_strLastPreview && !m_pPreviewImage->IsEmpty();
}

void CPictureListDlg::DrawSelectionFrame(DrawSurface* surface, const RegionRecord& r) {
  if (r.selRight < 0) return;
  const bool placed = HasPlacedRegion(r);
  const auto x = [&](int v) { return placed ? m_nOffsetX + Scale(v - r.offsetX, m_nFitWidth, r.fitWidth) : v; };
  const auto y = [&](int v) { return placed ? m_nOffsetY + Scale(v - r.offsetY, m_nFitHeight, r.fitHeight) : v; };
  // The frame is cut to the picture; the stored numbers are not. Two pixels
  // of yellow with a dark edge inside stand out on light and dark pictures alike.
  const int left = std::max(x(r.selLeft), m_nOffsetX), top = std::max(y(r.selTop), m_nOffsetY);
  const int right = std::min(x(r.selRight), m_nOffsetX + m_nFitWidth);
  const int bottom = std::min(y(r.selBottom), m_nOffsetY + m_nFitHeight);
  const double ratio = m_preview->Ratio();
  const QRect d = DeviceRect(QRect(left, top, right - left, bottom - top), ratio);
  const int l = d.x(), t = d.y(), rt = d.x() + d.width(), b = d.y() + d.height();
  const int frame = DeviceWidth(kSelectionFrameWidth, ratio), edge = DeviceWidth(1, ratio);
  for (int inset = 0; inset < frame; ++inset)
    surface->FrameRect(l + inset, t + inset, rt - inset, b - inset, kSelectionFrame);
  for (int inset = frame; inset < frame + edge; ++inset)
    surface->FrameRect(l + inset, t + inset, rt - inset, b - inset, kSelectionEdge);
}

void CPictureListDlg::UpdateSelection(const QPoint& position) {
  QPoint p;
  std::string path;
  RegionRecord* found = RecordUnderPointer(position, &p, &path);
  if (!found) return;
  RegionRecord& record = *found;
  record.selLeft = std::min(p.x(), m_ptAnchor.x());
  record.selTop = std::min(p.y(), m_ptAnchor.y());
  record.selRight = std::max(p.x(), m_ptAnchor.x());
  record.selBottom = std::max(p.y(), m_ptAnchor.y());
  m_bModified = true;
  DrawPreview(path);
}

bool CPictureListDlg::OverPreview(const QPoint& position, QPoint* inPreview) const {
  if (TopmostChildAt(this, position) != m_preview) return false;
  *inPreview = position - m_preview->pos();
  return true;
}

bool CPictureListDlg::ReceivedByDialog(const QPoint& position) const {
  if (!rect().contains(position)) return false;
  // Static texts, the icon and the preview let the mouse through to the
  // dialog, and so does a disabled control.
  const QWidget* child = TopmostChildAt(this, position);
  return !child || child->testAttribute(Qt::WA_TransparentForMouseEvents) || !child->isEnabled();
}

RegionRecord* CPictureListDlg::RecordUnderPointer(const QPoint& position, QPoint* inPreview, std::string* path) {
  if (!OverPreview(position, inPreview)) return nullptr;
  const int s = SelectedIndex();
  if (s < 0) return nullptr;
  *path = EntryPath(s);
  return &m_records[*path];
}

void CPictureListDlg::OnLButtonDown(const QPoint& position) {
  QPoint p;
  std::string path;
  RegionRecord* found = RecordUnderPointer(position, &p, &path);
  if (!found) return;
  RegionRecord& record = *found;
  record.selLeft = record.selRight = p.x();
  record.selTop = record.selBottom = p.y();
  // The new rectangle lies in the current placement. With no picture shown
  // there is none to give: the record keeps its own, or gets one at the next fit.
  if (PreviewShows(path)) {
    record.offsetX = m_nOffsetX;
    record.offsetY = m_nOffsetY;
    record.fitWidth = m_nFitWidth;
    record.fitHeight = m_nFitHeight;
  }
  m_ptAnchor = p;
  m_bDragging = true;
  UpdateSelection(position);
}

void CPictureListDlg::mousePressEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  if (event->button() == Qt::LeftButton && ReceivedByDialog(position)) OnLButtonDown(position);
  QDialog::mousePressEvent(event);
}

void CPictureListDlg::mouseMoveEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  if (m_bDragging && ReceivedByDialog(position)) UpdateSelection(position);
  QDialog::mouseMoveEvent(event);
}

void CPictureListDlg::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  if (event->button() == Qt::LeftButton && m_bDragging && ReceivedByDialog(position)) {
    m_bDragging = false;
    UpdateSelection(position);
  }
  QDialog::mouseReleaseEvent(event);
}

// The manager's preview and the mouse selection of a picture's region: the
// preview fits the picture of the selected entry and writes the placement
// into its path's record; a drag with the left button writes the selected
// rectangle. The mouse is not captured: only events the dialog itself would
// receive count, those over a list box, an edit or a button do not.
#include <QCheckBox>
#include <QMouseEvent>
#include <algorithm>

#include "imaging/rgb_image.h"
#include "lists/picture_list_dlg.h"
#include "platform/preview_box.h"

namespace {

constexpr ColorRef kSelectionFrame = MakeColorRef(255, 255, 0);

// The topmost visible child of `parent` whose rectangle holds the point.
const QWidget* TopmostChildAt(const QWidget* parent, const QPoint& position) {
  const QObjectList& children = parent->children();
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    const auto* child = qobject_cast<const QWidget*>(*it);
    if (child && !child->isHidden() && !child->isWindow() && child->geometry().contains(position)) return child;
  }
  return nullptr;
}

}  // namespace

void CPictureListDlg::DrawPreview(const std::string& path) {
  DrawSurface* surface = m_preview->Surface();
  surface->FillSolidRect(0, 0, surface->Width(), surface->Height(), kDesktopColour);
  m_preview->Drawn();
  if (!m_checkPreview->isChecked()) return;
  if (path != m_strLastPreview) {
    // Decoded and fitted only when the previewed path changes.
    m_strLastPreview = path;
    if (m_pPreviewImage->Load(path) != kImageOk) return;
    m_nFitWidth = m_nPreviewWidth;
    m_nFitHeight = m_nPreviewHeight;
    m_pPreviewImage->FitInto(&m_nFitWidth, &m_nFitHeight, &m_nOffsetX, &m_nOffsetY);
    RegionRecord& record = m_records[path];
    record.fitWidth = m_nFitWidth;
    record.fitHeight = m_nFitHeight;
    record.offsetX = m_nOffsetX;
    record.offsetY = m_nOffsetY;
  }
  m_pPreviewImage->Draw(surface, 0, 0, m_nFitWidth, m_nFitHeight, m_nOffsetX, m_nOffsetY);
  const RegionRecord record = Record(path);
  if (record.selRight < 0) return;
  // The frame is cut to the picture; the stored numbers are not.
  surface->FrameRect(std::max(record.selLeft, m_nOffsetX), std::max(record.selTop, m_nOffsetY),
                     std::min(record.selRight, m_nOffsetX + m_nFitWidth),
                     std::min(record.selBottom, m_nOffsetY + m_nFitHeight), kSelectionFrame);
}

void CPictureListDlg::UpdateSelection(const QPoint& position) {
  QPoint p;
  if (!OverPreview(position, &p)) return;
  const int s = SelectedIndex();
  if (s < 0) return;
  const std::string path = EntryPath(s);
  RegionRecord& record = m_records[path];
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

void CPictureListDlg::OnLButtonDown(const QPoint& position) {
  QPoint p;
  if (!OverPreview(position, &p)) return;
  const int s = SelectedIndex();
  if (s < 0) return;
  RegionRecord& record = m_records[EntryPath(s)];
  record.selLeft = record.selRight = p.x();
  record.selTop = record.selBottom = p.y();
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

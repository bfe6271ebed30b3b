// The list manager "Bilderlisten verwalten": builds and edits picture-list
// files. The entries are the strings of two list boxes kept in step (paths
// and comments, same count, order and selection); every distinct path has
// one region record, whose placement the preview writes and whose selection
// the mouse draws in it. The dialog reads and writes files only; it never
// touches the running show. File errors are shown as message boxes.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "imaging/picture_source.h"
#include "lists/list_file.h"

class CRgbImage;
struct ControlTable;
class DrawSurface;
class IPlatform;
class PreviewBox;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class CPictureListDlg : public QDialog {
  Q_OBJECT

 public:
  // `platform` must outlive the dialog; `parent` only places it. The preview
  // loads pictures as the show does with `pictures`, so a region drawn here
  // is the region shown.
  explicit CPictureListDlg(IPlatform* platform, QWidget* parent = nullptr,
                           const DecodeOptions& pictures = DecodeOptions());
  ~CPictureListDlg() override;

  // The controls in tab order, at the dialog's smallest size.
  static ControlTable Layout();

  // Entry operations, as the buttons and lists run them.
  void SelectEntry(int index);
  void ApplyEdits();
  void OnAddPictures();
  void OnMoveUp();
  void OnMoveDown();
  void OnRemovePicture();
  void OnLoadList();
  // False when cancelled or not written.
  bool OnSaveList();
  void OnNewList();

  // Preview and selection; positions are in the dialog's coordinates.
  void DrawPreview(const std::string& path);
  void UpdateSelection(const QPoint& position);

  // What the entries hold.
  int EntryCount() const;
  int SelectedIndex() const;  // -1 when no entry is selected
  std::string EntryPath(int index) const;
  std::string EntryComment(int index) const;
  RegionRecord Record(const std::string& path) const;  // all -1 for a path never listed
  // The entry's picture did not load when it was added: the path list marks it.
  bool EntryBroken(int index) const;

  // Proposed name in the list-file dialogs ("Bilder" at first); the last
  // list loaded or saved.
  std::string m_strListPath;
  // The list the relative entries are relative to: the one loaded, which a
  // save into another folder does not change. Empty before any list.
  std::string m_strEntryBase;
  // Where the list-file dialogs open while m_strListPath names no folder:
  // the folder of the list last used (empty: the working directory).
  std::string m_strStartFolder;
  // The entries differ from those last loaded or saved (or, with neither,
  // from the empty start): an added, moved or removed entry, a comment typed
  // to another text, a drawn region. Selecting an entry is no change.
  bool m_bModified = false;

  // The preview: the box pictures are fitted into (its current size), the
  // fitted picture of the last previewed path and its placement, and the
  // drag state.
  int m_nPreviewWidth = 0, m_nPreviewHeight = 0;
  std::unique_ptr<CRgbImage> m_pPreviewImage;
  std::string m_strLastPreview;
  int m_nFitWidth = 0, m_nFitHeight = 0, m_nOffsetX = 0, m_nOffsetY = 0;
  bool m_bDragging = false;
  QPoint m_ptAnchor;

 protected:
  // "Fertig" and Enter (outside the comment edit): the save prompt, then close.
  void accept() override;
  // Escape and the close box: the same save prompt, then close.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // How far an edge of a control moves when the dialog is larger than its
  // smallest size: not at all, with the path list's share of the extra
  // width, with both lists' share, or with all of it.
  enum class Edge { kStays, kPathList, kLists, kDialog };
  struct Placement {
    QWidget* widget;
    QRect smallest;
    Edge left, right, top, bottom;
  };

  static int Shift(Edge edge, int extra);
  void CreateControls();
  void ConnectControls();
  void AnchorControls();
  void LayoutControls();
  void OnInitDialog();
  // "Änderungen speichern?" with Ja / Nein / Abbrechen; false when the
  // asking operation must stop (Abbrechen, or the save did not happen).
  bool SavePrompt();
  std::string ProposedListName() const;
  void OnListSelectionChanged(QListWidget* list);
  void SetSelection(int index);
  void AppendEntry(const std::string& path, const std::string& comment);
  void MoveEntry(int from, int to);
  void ClearLists();
  std::string CommentEditBytes() const;
  // Whether the dialog itself would receive a mouse event at this point, as
  // opposed to a list box, edit or button there (or nothing, outside).
  bool ReceivedByDialog(const QPoint& position) const;
  // The selected entry's region record when `position` lies over the
  // preview (its point there in *inPreview); nullptr otherwise.
  RegionRecord* RecordUnderPointer(const QPoint& position, QPoint* inPreview, std::string* path);
  bool OverPreview(const QPoint& position, QPoint* inPreview) const;
  void OnLButtonDown(const QPoint& position);
  void FlattenCommentEdit();
  void MarkIfBroken(QListWidgetItem* item) const;
  void RefuseLineEnds(std::vector<std::string>* files);
  bool WriteList(const std::string& file);
  void OnPreviewResized();
  void FitPreview();
  // The fitted picture at `device` pixels: the logical fit itself at scale 1,
  // else the decoded picture scaled to that size (kept until the next fit).
  CRgbImage* ShownPreview(const QSize& device);
  bool PreviewShows(const std::string& path) const;
  void DrawSelectionFrame(DrawSurface* surface, const RegionRecord& record);

  IPlatform* m_platform;
  DecodeOptions m_pictureOptions;
  QListWidget* m_listComments = nullptr;
  QListWidget* m_listPaths = nullptr;
  QLineEdit* m_editPath = nullptr;
  QLineEdit* m_editComment = nullptr;
  QCheckBox* m_checkPreview = nullptr;
  PreviewBox* m_preview = nullptr;
  // Bytes behind the two edits' texts, so that paths and comments that are
  // not in the locale's encoding survive a round through the edits.
  std::string m_pathEditBytes;
  std::string m_commentEditBytes;
  // One record per path, compared byte for byte; never cleared.
  std::map<std::string, RegionRecord> m_records;
  // Paths whose pictures did not load when they were added.
  std::set<std::string> m_brokenPaths;
  // The last previewed picture as decoded, to fit it again at another size;
  // the path the preview was last drawn for.
  std::unique_ptr<CRgbImage> m_pPreviewSource;
  std::unique_ptr<CRgbImage> m_pPreviewSharp;
  std::string m_strShownPath;
  std::vector<Placement> m_layout;
  // Set while the dialog itself changes the lists or the comment edit.
  int m_syncing = 0;
};

// What an operation of the show did, told after it finished: the show
// queues these while it runs and hands them on, in order, once the
// outermost operation has returned (see ShowCore::Operation).
#pragma once

#include <string>
#include <utility>

#include "base/draw_surface.h"
#include "base/message_box.h"

enum class ShowReportKind {
  Title,          // the document title is `text`
  RecentFile,     // `text` goes into the recent-file list
  Message,        // a box to show with `text` and `icon`, OK only
  Pointer,        // move the pointer to (x, y) of the view
  Present,        // the surface changed in `dirty`
  ListStarted,    // a list was started
  NewPicture,     // another picture became current
  PictureShown,   // the current picture was prepared and drawn for the first time
  TileUncovered,  // a tile of the current picture was uncovered
  ListEnded,      // the end of the list was reached (its message follows)
};

struct ShowReport {
  ShowReportKind kind = ShowReportKind::Present;
  std::string text;
  MsgIcon icon = MsgIcon::None;
  int x = 0, y = 0;
  DrawSurface::Rect dirty;
};

inline ShowReport MakeReport(ShowReportKind kind, std::string text = std::string(), MsgIcon icon = MsgIcon::None) {
  ShowReport report;
  report.kind = kind;
  report.text = std::move(text);
  report.icon = icon;
  return report;
}

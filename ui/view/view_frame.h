// What the view needs of the frame around it: the show's title, its
// recent-file entries, its status text and its notices go there.
#pragma once

#include <string>

class IViewFrame {
 public:
  virtual ~IViewFrame() = default;
  virtual void SetDocumentTitle(const std::string& title) = 0;
  virtual void AddToRecentFileList(const std::string& path) = 0;
  virtual void SetMessageText(const std::string& text) = 0;
  // A message told without a box, while the room watches the show.
  virtual void ShowNotice(const std::string& text) { SetMessageText(text); }
};

// What the view needs of the frame around it: the show's title, its
// recent-file entries and its status text go there.
#pragma once

#include <string>

class IViewFrame {
 public:
  virtual ~IViewFrame() = default;
  virtual void SetDocumentTitle(const std::string& title) = 0;
  virtual void AddToRecentFileList(const std::string& path) = 0;
  virtual void SetMessageText(const std::string& text) = 0;
};

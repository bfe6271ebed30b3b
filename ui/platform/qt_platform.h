// IPlatform with real Qt dialogs.
#pragma once

#include "platform/platform.h"

// Keeps no state: each dialog lives for one call, which blocks until the user answers, and the
// file-name methods write their output only when they return true.
class QtPlatform : public IPlatform {
 public:
  MsgResult MessageBox(QWidget* parent, const std::string& text, MsgIcon icon, MsgButtons buttons) override;
  bool OpenFileName(QWidget* parent, const FileDialogSetup& setup, std::string* path) override;
  bool OpenFileNames(QWidget* parent, const FileDialogSetup& setup, std::vector<std::string>* paths) override;
  bool SaveFileName(QWidget* parent, const FileDialogSetup& setup, std::string* path) override;
  bool OpenTextViewer(const std::string& path) override;
  bool SetCursorPos(int x, int y) override;
};

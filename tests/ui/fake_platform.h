// A scripted IPlatform for widget tests: message boxes and file dialogs are
// answered from queues and recorded, so no test waits for a person.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

struct RecordedBox {
  std::string text;
  MsgIcon icon;
  MsgButtons buttons;
};

struct RecordedDialog {
  std::string kind;  // "open", "openMany", "save"
  FileDialogSetup setup;
};

class FakePlatform : public IPlatform {
 public:
  // Answers for Yes/No boxes (default No when the queue is empty).
  std::deque<MsgResult> answers;
  // Answers for file dialogs: an empty vector means "cancelled".
  std::deque<std::vector<std::string>> files;
  std::vector<RecordedBox> boxes;
  std::vector<RecordedDialog> dialogs;
  std::vector<std::string> viewerOpened;
  bool viewerAnswers = true;  // false: no desktop viewer is there
  std::vector<std::pair<int, int>> cursorMoves;
  // Called as each box is shown, to look at the state at that moment.
  std::function<void(const RecordedBox&)> onBox;

  MsgResult MessageBox(QWidget*, const std::string& text, MsgIcon icon, MsgButtons buttons) override {
    boxes.push_back({text, icon, buttons});
    if (onBox) onBox(boxes.back());
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    if (answers.empty()) return MsgResult::No;
    const MsgResult r = answers.front();
    answers.pop_front();
    return r;
  }
  bool OpenFileName(QWidget*, const FileDialogSetup& setup, std::string* path) override {
    dialogs.push_back({"open", setup});
    const std::vector<std::string> f = Next();
    if (f.empty()) return false;
    *path = f.front();
    return true;
  }
  bool OpenFileNames(QWidget*, const FileDialogSetup& setup, std::vector<std::string>* paths) override {
    dialogs.push_back({"openMany", setup});
    const std::vector<std::string> f = Next();
    if (f.empty()) return false;
    *paths = f;
    return true;
  }
  bool SaveFileName(QWidget*, const FileDialogSetup& setup, std::string* path) override {
    dialogs.push_back({"save", setup});
    const std::vector<std::string> f = Next();
    if (f.empty()) return false;
    *path = f.front();
    return true;
  }
  bool OpenTextViewer(const std::string& path) override {
    viewerOpened.push_back(path);
    return viewerAnswers;
  }
  bool SetCursorPos(int x, int y) override {
    if (!pointerMovable) return false;
    cursorMoves.push_back({x, y});
    return true;
  }
  // False plays a platform that keeps the pointer where the user put it.
  bool pointerMovable = true;

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> t;
    for (const RecordedBox& b : boxes) t.push_back(b.text);
    return t;
  }

 private:
  std::vector<std::string> Next() {
    if (files.empty()) return {};
    std::vector<std::string> f = files.front();
    files.pop_front();
    return f;
  }
};

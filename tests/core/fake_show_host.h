// A scripted stand-in for the window around the show: it records every call
// the show makes (message boxes, titles, recent files, timers, status texts,
// pointer moves, what the show presents after drawing) and answers from
// queues the test fills.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "settings/program_paths.h"
#include "show/random_generator.h"
#include "show/show_core.h"
#include "show/show_host.h"
#include "tests/core/show_fixtures.h"
#include "tests/support/test_seams_guard.h"

class FakeShowHost : public IShowHost {
 public:
  struct Box {
    std::string text;
    MsgIcon icon;
    MsgButtons buttons;
  };
  struct TimerCall {
    bool set;  // false: KillTimer
    uint32_t id;
    uint32_t periodMs;
  };

  MsgResult MessageBox(const std::string& text, MsgIcon icon, MsgButtons buttons) override {
    boxes.push_back({text, icon, buttons});
    Called("box");
    if (!answers.empty()) {
      const MsgResult r = answers.front();
      answers.pop_front();
      return r;
    }
    return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
  }
  void SetDocumentTitle(const std::string& title) override {
    titles.push_back(title);
    Called("title");
  }
  void AddToRecentFileList(const std::string& path) override {
    recent.push_back(path);
    Called("recent");
  }
  void Present(const DrawSurface::Rect& dirty) override {
    ++repaints;
    presented = dirty;
    Called("present");
  }
  uint32_t SetTimer(uint32_t id, uint32_t periodMs) override {
    timers.push_back({true, id, periodMs});
    return timerResult ? timerResult : id;
  }
  void KillTimer(uint32_t id) override { timers.push_back({false, id, 0}); }
  bool ChooseListFile(std::string* path) override {
    ++listDialogs;
    if (listChoices.empty()) return false;
    const std::string choice = listChoices.front();
    listChoices.pop_front();
    if (choice.empty()) return false;  // the empty string stands for Cancel
    *path = choice;
    return true;
  }
  bool ViewHasFocus() override { return focus; }
  void MovePointerInView(int x, int y) override {
    cursorMoves.emplace_back(x, y);
    Called("pointer");
  }
  bool EscapePressed() override { return Next(&escapeScript, escapeDefault); }
  bool PauseActive() override { return Next(&pauseScript, pauseDefault); }
  void ForgetPause() override { ++pauseForgotten; }
  void SetStatusBarText(const std::string& text) override { statusTexts.push_back(text); }
  uint64_t TickCount() override {
    const uint64_t now = clock;
    clock += tickStep;
    return now;
  }
  void IntroPause(uint32_t ms) override {
    ++introPauses;
    clock += ms;
  }

  // Recorded calls.
  std::vector<Box> boxes;
  std::vector<std::string> titles, recent, statusTexts;
  std::vector<TimerCall> timers;
  std::vector<std::pair<int, int>> cursorMoves;
  int repaints = 0, listDialogs = 0, introPauses = 0, pauseForgotten = 0;
  DrawSurface::Rect presented;  // the last dirty rectangle presented

  // Told of each call that reports to the window (box, title, recent,
  // present, pointer), to look at the show at that moment.
  std::function<void(const char*)> onCall;

  // Script.
  std::deque<MsgResult> answers;        // unscripted: Ok, or No for a question
  std::deque<std::string> listChoices;  // "" or none left: the dialog is cancelled
  std::deque<bool> escapeScript, pauseScript;
  bool escapeDefault = false, pauseDefault = false;
  bool focus = false;
  uint32_t timerResult = 0;  // 0: SetTimer returns the timer number
  uint64_t clock = 1000, tickStep = 0;

 private:
  void Called(const char* what) {
    if (onCall) onCall(what);
  }
  static bool Next(std::deque<bool>* script, bool fallback) {
    if (script->empty()) return fallback;
    const bool v = script->front();
    script->pop_front();
    return v;
  }
};

// Changes some of the show's run settings; the show reads them where it
// uses them, nothing is prepared again.
template <typename Change>
void ChangeSettings(ShowCore& show, Change change) {
  RunSettings settings = show.Settings();
  change(settings);
  show.SetSettings(settings);
}

// A grid with every cell uncovered.
inline TileGrid UncoveredGrid() {
  TileGrid grid;
  grid.UncoverAll();
  return grid;
}

// A show as a fresh process has it, with a fake window of the given client
// size and an empty temporary program directory (no settings store).
struct ShowHarness {
  explicit ShowHarness(int width = 64, int height = 48) {
    SeedShowRandom(1);
    seams.SetProgramDir(dir.Path());
    show.ResizeClient(width, height);
  }

  // Makes `path` the picture on show, the only entry of no list, not yet
  // prepared.
  void ShowPicture(const std::string& path, const std::string& infoLine) {
    show.SetEntries({{infoLine, path}});
    show.NextPicture();
  }

  // The cells the show draws (columns 0..X, rows 0..Y), and how many of
  // them are covered.
  int AllDrawnCells() const {
    return static_cast<int>((show.Settings().m_tilesX + 1) * (show.Settings().m_tilesY + 1));
  }
  int CoveredDrawnCells() const {
    int n = 0;
    for (int c = 0; c <= static_cast<int>(show.Settings().m_tilesX); ++c)
      for (int r = 0; r <= static_cast<int>(show.Settings().m_tilesY); ++r) n += show.Grid().Covered(c, r);
    return n;
  }

  show_test::TempDir dir;
  FakeShowHost host;
  ShowCore show{&host, nullptr};
  TestSeamsGuard seams;  // last: the real program folder is back before the show ends
};

// Writes the demo list "demo/demo.zvl": the header line, then per picture its
// info line with region record and comment and its file name, each line
// ending in CR LF. The names are relative: the show finds them beside the
// list, wherever the folder was built or installed.
#include <cstdio>
#include <string>

#include "res/mkres/demo_catalogue.h"
#include "res/mkres/resources.h"

bool MakeDemoList(const std::string& dir) {
  const std::string demoDir = DemoDir(dir);
  std::string text = "#EXTZVL\r\n";
  for (int i = 0; i < kDemoPictureCount; ++i) {
    const DemoPicture& p = kDemoPictures[i];
    text += std::string("#EXTINF: [") + p.region + "] " + p.comment + "\r\n";
    text += std::string(p.file) + "\r\n";
  }
  FILE* file = std::fopen((demoDir + "/demo.zvl").c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

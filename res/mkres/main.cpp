// zorvik3-mkres OUTDIR: writes the program's data files (cover templates,
// intro picture, icon, demo pictures and demo list) into the program
// directory OUTDIR. The same OUTDIR gives the same bytes on every run.
// zorvik3-mkres --help-text SOURCE TARGET [LANGUAGE]: the help text with the
// commands, their menu texts in LANGUAGE (German unless named).
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include "res/mkres/resources.h"

namespace {

bool MakeDir(const std::string& path) {
  return mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--help-text") {
    if (MakeHelpText(argv[2], argv[3], argc == 5 ? argv[4] : "de")) return 0;
    std::fprintf(stderr, "zorvik3-mkres: cannot make the help text %s from %s\n", argv[3], argv[2]);
    return 1;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: zorvik3-mkres OUTDIR\n");
    return 2;
  }
  char resolved[PATH_MAX];
  if (!MakeDir(argv[1]) || !realpath(argv[1], resolved)) {
    std::fprintf(stderr, "zorvik3-mkres: cannot use %s\n", argv[1]);
    return 1;
  }
  const std::string dir = resolved;
  struct Step {
    const char* what;
    bool (*make)(const std::string&);
  };
  // Independent files are made side by side; the list comes last, as it
  // names the demo pictures.
  const Step parallel[] = {{"cover templates", MakeCoverTemplates},
                           {"intro picture", MakeIntroPicture},
                           {"icon", MakeAppIcon},
                           {"demo pictures", MakeDemoPictures}};
  std::vector<std::future<bool>> jobs;
  for (const Step& step : parallel) jobs.push_back(std::async(std::launch::async, step.make, dir));
  bool ok = true;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (jobs[i].get()) continue;
    std::fprintf(stderr, "zorvik3-mkres: cannot write the %s into %s\n", parallel[i].what, dir.c_str());
    ok = false;
  }
  if (ok && !MakeDemoList(dir)) {
    std::fprintf(stderr, "zorvik3-mkres: cannot write the demo list into %s\n", dir.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}

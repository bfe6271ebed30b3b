// zorvik3: the picture-reveal show in its window.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/recent_file_list.h"
#include "app/zorvik3_app.h"
#include "commands/key_bindings.h"
#include "game/game_settings.h"
#include "platform/qt_platform.h"
#include "settings/language_setting.h"
#include "settings/process_support.h"
#include "show/random_generator.h"
#include "texts/text_catalogue.h"

namespace {

// The commands with the keys in force, as the program would read them.
void PrintCommands() {
  KeyBindings keys = KeyBindings::FromFile(theProcessSupport.m_szIniFile);
  GameSettings game;
  ReadGameSettings(theProcessSupport, &game);
  for (int team = 1; team <= game.teams && team <= kMaxTeams; ++team)
    if (!game.team[team - 1].buzzer.empty()) keys.SetKeys("buzzer" + std::to_string(team), {game.team[team - 1].buzzer});
  std::fputs(CommandListing(keys).c_str(), stdout);
  const std::string problems = KeyProblemsMessage(keys);
  if (!problems.empty()) std::fprintf(stderr, "%s\n", problems.c_str());
}

// Answered before any window exists, so they work without a display.
bool AnswersWithoutWindow(int argc, char** argv, int* status) {
  if (argc < 2) return false;
  const std::string arg = argv[1];
  if (arg == "--help" || arg == "-h") {
    std::fputs(Tr("help.usage").c_str(), stdout);
    *status = 0;
    return true;
  }
  if (arg == "--commands") {
    PrintCommands();
    *status = 0;
    return true;
  }
  if (arg == "--version") {
    std::printf("zorvik3 %s\n", ZORVIK_VERSION);
    *status = 0;
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Every text from here on, --help and --commands included, is in the
  // language in force.
  const std::string language = ApplyLanguageSetting(&theProcessSupport);
  int status = 0;
  if (AnswersWithoutWindow(argc, argv, &status)) return status;
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zorvik3"));
  QApplication::setOrganizationName(QStringLiteral("zorvik3"));
  // The desktop id: Wayland's app id and X's class hint name the desktop
  // entry, so the desktop matches the window to its launcher and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("de.zorvik3.Zorvik3"));
  // Qt's own dialogs speak the program's language; English is Qt's own.
  QTranslator qtTexts;
  if (language != "en" && qtTexts.load(QLocale(QString::fromStdString(language)), QStringLiteral("qtbase"),
                                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    application.installTranslator(&qtTexts);

  // The tiles come in another order at every start of the show.
  SeedShowRandom(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));

  QtPlatform platform;
  CZorvik3App app(&platform, &theProcessSupport, OpenRecentFileStore());
  app.InitInstance();
  app.ShowMainWindow();
  // A list named on the command line opens once the window stands.
  if (argc > 1) {
    const std::string list = argv[1];
    QTimer::singleShot(0, [&app, list] { app.OpenDocumentFile(list); });
  }
  const int code = application.exec();
  app.ExitInstance();
  return code;
}

// The commands that open the run-settings dialog and the list manager over
// the show's window.
#pragma once

#include <string>

class CProcessSupport;
class CZorvik3View;
class IPlatform;
class ShowCore;

class DialogCommands {
 public:
  // `store` is where the settings dialog's values go.
  DialogCommands(CZorvik3View* view, IPlatform* platform, CProcessSupport* store);
  void OnSequenceSettings();
  void OnManageLists();

 private:
  CZorvik3View& m_view;
  ShowCore& m_show;
  IPlatform* m_platform;
  CProcessSupport* m_store;
  // The list the manager last loaded or saved, in this run.
  std::string m_lastManagerList;
};

// The help text: the source with its line "@BEFEHLE@" replaced by the
// command table's list of names and default keys, so the two never differ.
// The list's menu texts are those of the help text's language.
#include <string>

#include "base/atomic_file.h"
#include "base/file_bytes.h"
#include "commands/key_bindings.h"
#include "res/mkres/resources.h"
#include "texts/text_catalogue.h"

bool MakeHelpText(const std::string& source, const std::string& target, const std::string& language) {
  std::string text;
  if (ReadWholeFile(source, &text) != FileReadStatus::Ok) return false;
  const std::string marker = "@BEFEHLE@\n";
  const size_t at = text.find(marker);
  if (at == std::string::npos) return false;
  UseLanguage(language);
  text.replace(at, marker.size(), HelpCommandList(KeyBindings()));
  return ReplaceFileAtomically(target, text);
}

/*
 * Works out which keys run which command and words the result for messages, lists and menus. The
 * constructor gives every command an entry with its default keys; FromLines then replaces entries
 * line by line and afterwards undoes changes until no key is shared. What it rejects is kept as
 * problem lines instead of stopping the read. The lookups and listings read the resulting map,
 * where keys are compared as exact strings and therefore have to be in NormalizeKey's spelling.
 */
#include "commands/key_bindings.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "commands/key_names.h"
#include "settings/ini_file.h"
#include "texts/text_catalogue.h"

const char* const kKeySection = "TASTEN";

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Tests the row's name, not the command's, so one comparison covers "buzzer1" to "buzzer6".
bool Bindable(const Command& c) {
  // A buzzer's key belongs to its team in the game dialog.
  return std::string(c.row->name) != "buzzer";
}

// The first key two commands share, or empty.
std::string SharedKey(const std::map<std::string, std::vector<std::string>>& keys, std::string* a, std::string* b) {
  // Maps each key to the first command in table order that has it. Scopes are not told apart: a
  // key used once for the window and once for the show counts as shared.
  std::map<std::string, std::string> owner;
  for (const Command& c : AllCommands()) {
    if (!Bindable(c)) continue;
    // at() finds every name because the constructor made an entry for each command.
    for (const std::string& key : keys.at(c.name)) {
      auto [it, fresh] = owner.emplace(key, c.name);
      if (fresh) continue;
      *a = it->second;
      *b = c.name;
      return key;
    }
  }
  return std::string();
}

}  // namespace

KeyBindings::KeyBindings() {
  for (const Command& c : AllCommands()) m_keys[c.name] = c.defaultKeys;
}

KeyBindings KeyBindings::FromLines(const std::vector<std::pair<std::string, std::string>>& lines) {
  KeyBindings b;
  // Commands with a line of their own. It serves twice: to refuse a second line for a command, and
  // to know which commands may be put back to their defaults below.
  std::set<std::string> changed;
  for (const auto& [given, value] : lines) {
    const std::string name = Lower(given);
    const Command* command = FindCommand(name);
    if (!command) {
      b.m_problems.push_back(Tr("cmd.keys.unknown_command", {given}));
      continue;
    }
    if (!Bindable(*command)) {
      b.m_problems.push_back(Tr("cmd.keys.buzzer_in_dialog", {name}));
      continue;
    }
    // The name is noted before its keys are read, so a line with a bad key still uses up the
    // command's one turn.
    if (!changed.insert(name).second) {
      b.m_problems.push_back(Tr("cmd.keys.given_twice", {name}));
      continue;
    }
    std::vector<std::string> keys;
    bool understood = true;
    // One key that is not understood drops the whole line, and the command keeps its defaults. An
    // empty value yields no pieces and so leaves the command without keys.
    for (const std::string& text : SplitKeyList(value)) {
      std::string key;
      if (!NormalizeKey(text, &key)) {
        b.m_problems.push_back(Tr("cmd.keys.unknown_key", {text, name}));
        understood = false;
        break;
      }
      // A key repeated within a line must go in once, or SharedKey would report the command as
      // sharing it with itself.
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    if (understood) b.m_keys[name] = keys;
  }
  // A key on two commands: each changed command it touches gets its
  // defaults back, until no key is shared (the defaults share none).
  std::string first, second;
  // Putting one command back can cause a new clash, hence the repeated search. With "punkte=K" and
  // "falsch=T", K clashes with "kommentar" and "punkte" returns to T; now T clashes and "falsch"
  // returns to F. Each round takes a name out of `changed`, which ends the loop only as long as no
  // two bindable commands share a default key in the table.
  for (std::string key = SharedKey(b.m_keys, &first, &second); !key.empty();
       key = SharedKey(b.m_keys, &first, &second)) {
    b.m_problems.push_back(Tr("cmd.keys.shared", {key, first, second}));
    for (const std::string& name : {first, second})
      if (changed.erase(name)) b.m_keys[name] = FindCommand(name)->defaultKeys;
  }
  return b;
}

KeyBindings KeyBindings::FromFile(const std::string& file) {
  return FromLines(IniReadSection(file, kKeySection));
}

// An unknown name gets a static empty list, so the returned reference is valid in that case too.
const std::vector<std::string>& KeyBindings::KeysOf(const std::string& name) const {
  static const std::vector<std::string> none;
  auto it = m_keys.find(name);
  return it == m_keys.end() ? none : it->second;
}

const Command* KeyBindings::ShowCommandOf(const std::string& key) const {
  // The key as given is tried on all commands before the one without Shift, so an exact binding
  // wins wherever it stands in the table. "Shift+K" runs the command on K only if nothing has
  // "Shift+K" itself.
  for (const std::string& k : {key, WithoutShift(key)}) {
    if (k.empty()) continue;
    for (const Command& c : AllCommands()) {
      // Buzzer keys are left out, so a team's buzzer press is not found here. Whether the command
      // is enabled at the moment is not checked.
      if (c.row->scope != KeyScope::Show || !Bindable(c)) continue;
      const std::vector<std::string>& keys = KeysOf(c.name);
      if (std::find(keys.begin(), keys.end(), k) != keys.end()) return &c;
    }
  }
  return nullptr;
}

std::string KeyProblemsMessage(const KeyBindings& bindings) {
  if (bindings.Problems().empty()) return std::string();
  std::string lines;
  for (const std::string& line : bindings.Problems()) lines += (lines.empty() ? "" : "\n") + line;
  return Tr("cmd.keys.problems", {lines});
}

namespace {

// A command's three columns: name, keys, menu text ("-" for none).
std::vector<std::string> Columns(const Command& c, const KeyBindings& bindings) {
  std::string keys;
  for (const std::string& key : bindings.KeysOf(c.name)) keys += (keys.empty() ? "" : ",") + key;
  const std::string text = PlainMenuText(c.Text());
  return {c.name, keys.empty() ? "-" : keys, text.empty() ? "-" : text};
}

// Adds at least one blank even when the text fills the column, so that two columns never run
// together. Width counts bytes.
std::string Padded(const std::string& s, size_t width) {
  return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

}  // namespace

std::string CommandListing(const KeyBindings& bindings) {
  std::string out;
  for (const Command& c : AllCommands()) {
    const std::vector<std::string> col = Columns(c, bindings);
    out += col[0] + "\t" + col[1] + "\t" + col[2] + "\n";
  }
  return out;
}

std::string HelpCommandList(const KeyBindings& bindings) {
  std::string out;
  for (const Command& c : AllCommands()) {
    const std::vector<std::string> col = Columns(c, bindings);
    // Without a menu text the line ends in padding, which the loop below strips; it stops at the
    // keys column, which holds at least "-".
    out += "    " + Padded(col[0], 15) + Padded(col[1], 33) + (col[2] == "-" ? "" : col[2]);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += "\n";
  }
  return out;
}

// Only the first key is shown, so the order in the user's line decides the label. Without keys
// there is no tab either.
std::string MenuTextWithKey(const Command& command, const KeyBindings& bindings) {
  const std::vector<std::string>& keys = bindings.KeysOf(command.name);
  const std::string text = command.Text();
  if (keys.empty()) return text;
  return text + "\t" + MenuKeyLabel(keys.front());
}

// Where lists and the pictures they name live on disk. Paths are bytes; no
// function here resolves symbolic links or asks for more than existence.
#pragma once

#include <string>

// `path` made absolute against the working directory and folded lexically:
// "." and ".." steps and doubled "/" go. The empty string stays empty.
std::string AbsolutePath(const std::string& path);

// The file an entry of the list `listFile` names. "\" counts as "/", so lists
// written on Windows travel. A relative entry is looked for in the list's own
// folder first, then as written in the working directory, so lists that
// worked before still do. The first candidate that exists wins; when none
// does, the one in the list's folder is returned, so a message names the
// place that was searched first.
std::string ResolveListEntry(const std::string& listFile, const std::string& entry);

// How the list `listFile` names `picture` when it is written: a picture in
// the list's folder or below it relative to that folder (with "/"), so a
// folder holding a list and its pictures can be copied elsewhere; any other
// name as it is.
std::string PathForList(const std::string& listFile, const std::string& picture);

// The two list files lie in the same folder, once made absolute.
bool SameListFolder(const std::string& a, const std::string& b);

// The entry `entry` of the list `fromList` as the list `toList` names it.
// Into the same folder it stays as written, so a list saved beside itself
// keeps its bytes; elsewhere it is first found as the show finds it, then
// named as PathForList does: relative only beside the new list. An empty
// `fromList` (no list the entries came from) keeps it as written.
std::string EntryForList(const std::string& fromList, const std::string& toList, const std::string& entry);

// The quick import's temporary list's name, never entered in the recent list.
inline constexpr char kTempListName[] = "~temp.zvl";

// The quick import's temporary list: "~temp.zvl" in the user's cache folder
// ($XDG_CACHE_HOME/zorvik3, by default ~/.cache/zorvik3). Empty when neither
// variable names an absolute folder.
std::string TempListPath();
// Creates the temporary list's folder (private to the user) if needed.
bool MakeTempListFolder();

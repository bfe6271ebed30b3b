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

// The quick import's temporary list's name, never entered in the recent list.
inline constexpr char kTempListName[] = "~temp.zvl";

// The quick import's temporary list: "~temp.zvl" in the user's cache folder
// ($XDG_CACHE_HOME/zorvik3, by default ~/.cache/zorvik3). Empty when neither
// variable names an absolute folder.
std::string TempListPath();
// Creates the temporary list's folder (private to the user) if needed.
bool MakeTempListFolder();

// Replacing a file's whole contents so that a reader sees either the old file
// or the new one, never a mix: the bytes go to a temporary file in the same
// directory, which is synced and then renamed over the old file.
#pragma once

#include <string>

// Writes `bytes` unchanged as the new contents of `path`. An existing file
// keeps its permission bits; a new one gets 0666 less the umask. A symbolic
// link is followed and its final target replaced. An existing file that is
// not regular or not writable is refused. On any failure false is returned,
// the old file is left byte for byte and the temporary file is removed.
// `faultBeforeRename` is a test hook: everything is written and synced, then
// the rename is skipped as if it had failed.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, bool faultBeforeRename = false);

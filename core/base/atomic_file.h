// Replacing a file's whole contents so that a reader sees either the old file
// or the new one, never a mix: the bytes go to a temporary file in the same
// directory, which is synced and then renamed over the old file. Where the
// directory takes no new files but the file itself is writable, the file is
// rewritten in place instead, and its old bytes are put back if that fails.
#pragma once

#include <string>

// Writes `bytes` unchanged as the new contents of `path`. An existing file
// keeps its permission bits; a new one gets 0666 less the umask. A symbolic
// link is followed and its final target replaced. An existing file that is
// not regular or not writable is refused, and so is a new file in a directory
// that takes no new files. True only once the new bytes are synced to disk.
// On any failure false is returned and the temporary file is removed; the old
// file is left byte for byte (in place, as far as putting it back succeeds).
// Hidden temporary files that a killed replacement of the same file left
// behind are removed first. Tests inject failures through test_seams.h.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes);

// The same for a file whose name the program makes up (results, saved
// games): `path` itself must be absent or a regular file of this user; a
// symbolic link, even one to such a file, or anything else is refused.
bool ReplaceOwnFile(const std::string& path, const std::string& bytes);

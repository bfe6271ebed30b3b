// Moving a file aside under a new name without replacing anything there.
#pragma once

#include <string>

// Renames the regular file `from` (not a link) to `stem + suffix`, or to
// `stem + "-2" + suffix`, "-3", ... when that name is taken; never over an
// existing file. The name taken goes to `renamed`. False when `from` is no
// regular file or nothing could be renamed.
bool RenameUnique(const std::string& from, const std::string& stem, const std::string& suffix, std::string* renamed);

// Creating a folder and the folders above it that are missing, as
// "mkdir -p" does.
#pragma once

#include <string>

// True when `path` is a folder afterwards; new folders get `mode` (less the
// umask). An existing file in the way fails.
bool MakeFolderTree(const std::string& path, unsigned mode = 0700);

// The catalogue files as the build wrote them into catalogue_data.cpp.
#pragma once

#include <cstddef>

struct BuiltInCatalogueFile {
  const char* code;
  const unsigned char* bytes;  // the file, ending in a 0
};

// Constant data, set before any code runs: a text looked up while other
// files' statics are made (tests do) must not find the table still empty.
extern const BuiltInCatalogueFile kBuiltInCatalogueFiles[];
extern const size_t kBuiltInCatalogueFileCount;

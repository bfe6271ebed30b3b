// The catalogue files as the build wrote them into catalogue_data.cpp.
#pragma once

#include <vector>

struct BuiltInCatalogueFile {
  const char* code;
  const char* bytes;
};

extern const std::vector<BuiltInCatalogueFile> kBuiltInCatalogueFiles;

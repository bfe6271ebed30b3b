# Writes OUT: every IN_DIR/<code>.txt as bytes of a C++ array, so the texts
# are part of the program whatever its folder.
file(GLOB files ${IN_DIR}/*.txt)
list(SORT files)
set(body "// Made by embed_catalogues.cmake from res/lang; do not edit.\n#include \"texts/catalogue_data.h\"\n\nnamespace {\n")
set(table "")
set(n 0)
foreach(f ${files})
  get_filename_component(code ${f} NAME_WE)
  file(READ ${f} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(APPEND body "const unsigned char kFile${n}[] = {${hex}0};\n")
  string(APPEND table "    {\"${code}\", kFile${n}},\n")
  math(EXPR n "${n} + 1")
endforeach()
string(APPEND body "}  // namespace\n\nconst BuiltInCatalogueFile kBuiltInCatalogueFiles[] = {\n${table}};\n"
                   "const size_t kBuiltInCatalogueFileCount = sizeof kBuiltInCatalogueFiles / sizeof kBuiltInCatalogueFiles[0];\n")
file(WRITE ${OUT}.tmp "${body}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)

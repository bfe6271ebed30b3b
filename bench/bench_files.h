// The files the benchmarks work on, made by the benchmark itself once per
// process in a fresh directory under /tmp (removed at exit): detailed
// 6000 x 4000 pictures saved as JPEG quality 90, a puzzle-shaped cover
// template with white outside, and picture lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

constexpr int kPictureWidth = 6000, kPictureHeight = 4000;
// The cover template's file name, relative to BenchDir().
constexpr const char* kTemplateName = "cover.png";

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// The temporary directory; the show's program directory during the benchmarks.
const std::string& BenchDir();
// Gradients, noise and hard edges, made once.
const Picture& DetailPicture();
// A detailed picture as a JPEG file of quality 90, made on first use; variant
// 0 is DetailPicture(), the others differ from it in every block.
const std::string& JpegFile(int variant);
// The cover template, written on first use; returns its full path.
const std::string& TemplateFile();
// A list of the given pictures (no regions); returns its path.
std::string WriteList(const std::string& name, const std::vector<std::string>& pictures);
// Removes the directory and everything in it.
void RemoveBenchFiles();

}  // namespace bench

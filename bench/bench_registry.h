// Each group of benchmarks registers itself under its fixed names, in the
// order the table lists them.
#pragma once

namespace bench {

void RegisterFrameBenchmarks();    // FrameCopy
void RegisterShowBenchmarks();     // RevealStep, FullPaint
void RegisterPixelBenchmarks();    // Resize, Overlay
void RegisterPictureBenchmarks();  // DecodeJpeg, Prepare
void RegisterChangeBenchmarks();   // PictureChange
void RegisterExportBenchmarks();   // Export
void RegisterRevealBenchmarks();   // RevealStyle

}  // namespace bench

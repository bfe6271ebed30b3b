// A HEIF grid built box by box around one tile that libheif's encoder made
// (heif_bytes.h): the tile's coded data and its codec configuration are
// taken from that file, and a grid item of any size has one tile item per
// cell, all on those bytes. libheif's encoder writes no grids itself. For the tests' fixtures:
// grids that decode, and grids that claim far more than their bytes.
#pragma once

#include <cstdint>
#include <string>

#include <libheif/heif.h>

namespace heif_grid {

inline uint64_t Get(const std::string& b, size_t pos, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes && pos + i < b.size(); ++i) v = (v << 8) | static_cast<uint8_t>(b[pos + i]);
  return v;
}

inline void Put(std::string* b, uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) b->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::string Box(const char* type, const std::string& payload) {
  std::string b;
  Put(&b, payload.size() + 8, 4);
  return b + std::string(type, 4) + payload;
}

inline std::string FullBox(const char* type, int version, int flags, const std::string& payload) {
  std::string head;
  Put(&head, static_cast<uint64_t>(version) << 24 | static_cast<uint64_t>(flags), 4);
  return Box(type, head + payload);
}

// The child box `type` of the boxes in b[from, to): its start, or npos.
inline size_t Find(const std::string& b, size_t from, size_t to, const char* type) {
  for (size_t pos = from; pos + 8 <= to;) {
    const uint64_t size = Get(b, pos, 4);
    if (size < 8 || pos + size > to) return std::string::npos;
    if (b.compare(pos + 4, 4, type) == 0) return pos;
    pos += size;
  }
  return std::string::npos;
}

inline size_t End(const std::string& b, size_t box) {
  return box + Get(b, box, 4);
}

// The bytes of the first item in an iloc box of version 0 or 1.
inline std::string FirstItemData(const std::string& file, size_t iloc) {
  const int version = static_cast<uint8_t>(file[iloc + 8]);
  const int offsetSize = static_cast<uint8_t>(file[iloc + 12]) >> 4, lengthSize = file[iloc + 12] & 15;
  const int baseSize = static_cast<uint8_t>(file[iloc + 13]) >> 4, indexSize = version == 1 ? file[iloc + 13] & 15 : 0;
  size_t pos = iloc + 14 + 2 + 2;  // item count, the first item's id
  if (version == 1) pos += 2;      // construction method
  pos += 2;                        // data reference index
  const uint64_t base = Get(file, pos, baseSize);
  pos += baseSize;
  const uint64_t extents = Get(file, pos, 2);
  pos += 2;
  std::string data;
  for (uint64_t e = 0; e < extents; ++e) {
    pos += indexSize;
    const uint64_t offset = Get(file, pos, offsetSize);
    pos += offsetSize;
    const uint64_t length = Get(file, pos, lengthSize);
    pos += lengthSize;
    if (base + offset + length > file.size()) return std::string();
    data += file.substr(base + offset, length);
  }
  return data;
}

}  // namespace heif_grid

struct HeifGridSetup {
  heif_compression_format format = heif_compression_AV1;
  int columns = 2, rows = 2;  // 1..256 each, fewer than 65535 cells
  int width = 0, height = 0;  // the grid's output, within columns x rows tiles
  size_t padding = 0;         // bytes of a 'free' box, for a file of some size
};

// `tile` a one-picture file of `format` from HeifBytes, without alpha; ""
// when it is not laid out as libheif writes it.
inline std::string HeifGridBytes(const HeifGridSetup& s, const std::string& tile) {
  using namespace heif_grid;
  const bool av1 = s.format == heif_compression_AV1;
  const char* itemType = av1 ? "av01" : "hvc1";
  const char* configType = av1 ? "av1C" : "hvcC";
  const size_t meta = Find(tile, 0, tile.size(), "meta");
  if (meta == std::string::npos) return std::string();
  const size_t children = meta + 12, metaEnd = End(tile, meta);
  const size_t iloc = Find(tile, children, metaEnd, "iloc"), iprp = Find(tile, children, metaEnd, "iprp");
  if (iloc == std::string::npos || iprp == std::string::npos) return std::string();
  const size_t ipco = Find(tile, iprp + 8, End(tile, iprp), "ipco");
  if (ipco == std::string::npos) return std::string();
  const size_t config = Find(tile, ipco + 8, End(tile, ipco), configType);
  const size_t ispe = Find(tile, ipco + 8, End(tile, ipco), "ispe");
  const std::string coded = FirstItemData(tile, iloc);
  if (config == std::string::npos || ispe == std::string::npos || coded.empty()) return std::string();

  const bool wide = s.width > 0xFFFF || s.height > 0xFFFF;
  std::string grid;
  Put(&grid, 0, 1);
  Put(&grid, wide ? 1 : 0, 1);
  Put(&grid, s.rows - 1, 1);
  Put(&grid, s.columns - 1, 1);
  Put(&grid, s.width, wide ? 4 : 2);
  Put(&grid, s.height, wide ? 4 : 2);

  std::string ftyp = av1 ? "avif" : "heic";
  ftyp += std::string(4, '\0') + "mif1" + (av1 ? "avif" : "heic") + "miaf";
  ftyp = Box("ftyp", ftyp);

  // Every cell its own tile item, all on the same coded bytes: libheif
  // counts repeated references to one item against its limits.
  const int tiles = s.columns * s.rows, gridId = tiles + 1;
  auto metaBox = [&](uint64_t dataStart) {
    std::string hdlr(4, '\0');
    hdlr += "pict" + std::string(13, '\0');
    std::string pitm, locations, infos, dimg, ipma, ispeGrid;
    Put(&pitm, gridId, 2);
    Put(&locations, 0x44, 1);  // offsets and lengths of four bytes
    Put(&locations, 0, 1);
    Put(&locations, gridId, 2);
    Put(&infos, gridId, 2);
    Put(&dimg, gridId, 2);
    Put(&dimg, tiles, 2);
    Put(&ipma, gridId, 4);
    for (int id = 1; id <= gridId; ++id) {
      const bool isGrid = id == gridId;
      Put(&locations, id, 2);
      Put(&locations, 0, 2);
      Put(&locations, 1, 2);
      Put(&locations, isGrid ? dataStart + coded.size() : dataStart, 4);
      Put(&locations, isGrid ? grid.size() : coded.size(), 4);
      std::string info;
      Put(&info, id, 2);
      Put(&info, 0, 2);
      info += std::string(isGrid ? "grid" : itemType, 4) + '\0';
      infos += FullBox("infe", 2, isGrid ? 0 : 1, info);  // tiles hidden
      if (!isGrid) Put(&dimg, id, 2);
      Put(&ipma, id, 2);
      if (isGrid) {
        Put(&ipma, 1, 1);
        Put(&ipma, 0x03, 1);
      } else {
        Put(&ipma, 2, 1);
        Put(&ipma, 0x81, 1);  // the codec configuration, essential
        Put(&ipma, 0x02, 1);
      }
    }
    Put(&ispeGrid, s.width, 4);
    Put(&ispeGrid, s.height, 4);
    const std::string properties = tile.substr(config, End(tile, config) - config) +
                                   tile.substr(ispe, End(tile, ispe) - ispe) + FullBox("ispe", 0, 0, ispeGrid);
    return FullBox("meta", 0, 0,
                   FullBox("hdlr", 0, 0, hdlr) + FullBox("pitm", 0, 0, pitm) + FullBox("iloc", 0, 0, locations) +
                       FullBox("iinf", 0, 0, infos) + FullBox("iref", 0, 0, Box("dimg", dimg)) +
                       Box("iprp", Box("ipco", properties) + FullBox("ipma", 0, 0, ipma)));
  };
  const std::string free = s.padding > 0 ? Box("free", std::string(s.padding, '\0')) : std::string();
  const uint64_t dataStart = ftyp.size() + metaBox(0).size() + free.size() + 8;
  return ftyp + metaBox(dataStart) + free + Box("mdat", coded + grid);
}

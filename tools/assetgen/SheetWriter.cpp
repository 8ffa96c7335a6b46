/*
 * Packs frames into PNG pages and writes the plist that says where each frame lies. WriteSheet
 * groups the frames by page and hands each group to PackAndWriteImage, which has Pack choose a
 * sheet size and positions, then copies the pixels with Blit. Pack tries several widths, and
 * PlaceAll lays the frames out for each one. Positions include the border while packing and are
 * moved to the frame's own pixels before they leave Pack. The images are written before the plist,
 * so a page that fails throws before the plist is touched.
 */
#include "tools/assetgen/SheetWriter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace assetgen {
namespace {

// Pixels repeated around each frame, so filtered sampling at its edge meets its own colours.
// Neighbouring frames are therefore at least four pixels apart.
constexpr int kBorder = 2;
// Limit for both width and height of a page.
constexpr int kMaxSide = 4096;

// One flat step of the skyline: `y` is the first free row under the frames already placed across
// this stretch of columns.
struct Segment {
  int x, y, width;
};

// Places every frame (already in placing order) on a skyline of the given width; returns
// the height used, or INT_MAX when a frame does not fit.
int PlaceAll(int sheetWidth, const std::vector<size_t>& order, const std::vector<int>& w,
             const std::vector<int>& h, std::vector<PackedFrame>& out) {
  // The segments stay sorted by x and cover the full width without gaps; the search and the
  // rebuild below both rely on this.
  std::vector<Segment> skyline = {{0, 0, sheetWidth}};
  int used = 0;
  for (size_t index : order) {
    const int fw = w[index], fh = h[index];
    int bestY = INT_MAX, bestX = 0;
    size_t bestSegment = 0;
    // Tries the left end of each segment and keeps the position with the smallest y, then the
    // smallest x.
    for (size_t s = 0; s < skyline.size(); ++s) {
      const int x = skyline[s].x;
      // Segments run left to right, so once one starts too far right, the later ones do too.
      if (x + fw > sheetWidth) break;
      int y = 0, covered = 0;
      for (size_t k = s; k < skyline.size() && covered < fw; ++k) {
        // A frame spanning several segments must rest on the lowest-reaching of them, the one with
        // the largest y; any gap above the others is given up.
        y = std::max(y, skyline[k].y);
        covered += skyline[k].width;
      }
      if (covered < fw) break;
      if (y < bestY || (y == bestY && x < bestX)) {
        bestY = y;
        bestX = x;
        bestSegment = s;
      }
    }
    // INT_MAX is tested first, because adding the height to it would overflow.
    if (bestY == INT_MAX || bestY + fh > kMaxSide) return INT_MAX;
    out[index].x = bestX;
    out[index].y = bestY;
    used = std::max(used, bestY + fh);
    // Raise the skyline under the new frame.
    Segment raised{bestX, bestY + fh, fw};
    // Segments left of the frame stay as they are, since the frame starts exactly where
    // bestSegment does.
    std::vector<Segment> next(skyline.begin(), skyline.begin() + bestSegment);
    next.push_back(raised);
    for (size_t k = bestSegment; k < skyline.size(); ++k) {
      const int end = skyline[k].x + skyline[k].width;
      // Segments wholly under the frame vanish, and one that sticks out on the right keeps only
      // that part. A 20x30 frame on an empty 64-wide sheet leaves {0,30,20} and {20,0,44}.
      if (end <= bestX + fw) continue;
      const int start = std::max(skyline[k].x, bestX + fw);
      next.push_back({start, skyline[k].y, end - start});
    }
    // Merge neighbours of equal height.
    skyline.clear();
    // Joining steps of equal height keeps the list, and so the search for the next frame, short.
    for (const Segment& s : next) {
      if (!skyline.empty() && skyline.back().y == s.y) {
        skyline.back().width += s.width;
      } else {
        skyline.push_back(s);
      }
    }
  }
  return used;
}

// Covers what element text needs. Quotes are left alone, so the result is not meant for attribute
// values.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Copies a frame into the sheet and repeats its outermost pixels into the border around it.
void Blit(cairo_surface_t* sheet, const Surface& frame, int x, int y, int border) {
  const int sw = cairo_image_surface_get_width(sheet);
  const int sh = cairo_image_surface_get_height(sheet);
  const int stride = cairo_image_surface_get_stride(sheet);
  uint8_t* dst = cairo_image_surface_get_data(sheet);
  const int fw = cairo_image_surface_get_width(frame.get());
  const int fh = cairo_image_surface_get_height(frame.get());
  const int fstride = cairo_image_surface_get_stride(frame.get());
  const uint8_t* src = cairo_image_surface_get_data(frame.get());
  for (int dy = -border; dy < fh + border; ++dy) {
    const int ty = y + dy;
    if (ty < 0 || ty >= sh) continue;
    // Clamping maps border positions to the nearest edge pixel: for a frame 10 wide with border 2,
    // dx -2 and -1 read column 0, and 10 and 11 read column 9.
    const int sy = std::clamp(dy, 0, fh - 1);
    for (int dx = -border; dx < fw + border; ++dx) {
      const int tx = x + dx;
      if (tx < 0 || tx >= sw) continue;
      const int sx = std::clamp(dx, 0, fw - 1);
      // Copies whole four-byte pixels, so both surfaces must use a 32-bit format.
      std::memcpy(dst + ty * stride + tx * 4, src + sy * fstride + sx * 4, 4);
    }
  }
}

PackedSheet Pack(const std::vector<std::string>& names, const std::vector<int>& widths,
                 const std::vector<int>& heights, int border) {
  const size_t n = names.size();
  std::vector<int> w(n), h(n);
  long long area = 0;
  int widest = 0;
  for (size_t i = 0; i < n; ++i) {
    w[i] = widths[i] + 2 * border;
    h[i] = heights[i] + 2 * border;
    area += static_cast<long long>(w[i]) * h[i];
    widest = std::max(widest, w[i]);
  }
  // Tall frames first, then wide ones, then by name: the same order on every run.
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  // std::sort does not keep the order of equal elements, so the name settles ties between frames
  // of the same size.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (h[a] != h[b]) return h[a] > h[b];
    if (w[a] != w[b]) return w[a] > w[b];
    return names[a] < names[b];
  });

  PackedSheet best;
  long long bestArea = LLONG_MAX;
  // Widths double from 64 to 4096, while the height is whatever the layout needs.
  for (int width = 64; width <= kMaxSide; width *= 2) {
    if (width < widest) continue;
    // Skips widths too small for the total area even at full height, which saves a layout bound to
    // fail.
    if (static_cast<long long>(width) * kMaxSide < area) continue;
    // Each try gets a fresh vector, since PlaceAll fills positions as it goes and may give up
    // halfway.
    std::vector<PackedFrame> frames(n);
    const int height = PlaceAll(width, order, w, h, frames);
    if (height == INT_MAX) continue;
    const long long used = static_cast<long long>(width) * height;
    // Strictly smaller, so on equal area the narrower sheet wins: 64x200 is kept over 128x100.
    if (used < bestArea) {
      bestArea = used;
      best.width = width;
      // With no frames the layout height is 0; this makes a 64x1 image instead of an empty one.
      best.height = std::max(1, height);
      best.frames = std::move(frames);
    }
  }
  if (bestArea == LLONG_MAX) throw std::runtime_error("frames do not fit in one sheet");
  // Turns padded boxes back into the frames themselves: a box placed at 0,0 with border 2 gives a
  // frame at 2,2 with its original size.
  for (size_t i = 0; i < n; ++i) {
    best.frames[i].name = names[i];
    best.frames[i].x += border;
    best.frames[i].y += border;
    best.frames[i].width = widths[i];
    best.frames[i].height = heights[i];
  }
  return best;
}

}  // namespace

PackedSheet PackAndWriteImage(const std::vector<std::string>& names,
                              const std::vector<const Surface*>& frames,
                              const std::string& imagePath) {
  std::vector<int> widths, heights;
  for (const Surface* frame : frames) {
    widths.push_back(cairo_image_surface_get_width(frame->get()));
    heights.push_back(cairo_image_surface_get_height(frame->get()));
  }
  PackedSheet packed = Pack(names, widths, heights, kBorder);

  Surface sheet = NewImage(packed.width, packed.height);
  // Cairo requires a flush before its pixels are changed directly and mark_dirty afterwards, so
  // that it sees the new contents when the PNG is written.
  cairo_surface_flush(sheet.get());
  for (size_t i = 0; i < frames.size(); ++i) {
    Blit(sheet.get(), *frames[i], packed.frames[i].x, packed.frames[i].y, kBorder);
  }
  cairo_surface_mark_dirty(sheet.get());
  if (cairo_surface_write_to_png(sheet.get(), imagePath.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + imagePath);
  }
  return packed;
}

// `pages`, `names` and `frames` run in parallel: entry i of each describes the same frame.
void WriteSheet(const std::string& root, const std::string& plist, const std::string& image,
                const std::vector<std::string>& pages, const std::vector<std::string>& names,
                const std::vector<const Surface*>& frames) {
  const std::filesystem::path plistPath = std::filesystem::path(root) / plist;
  std::filesystem::create_directories(plistPath.parent_path());
  // Each page packed on its own; `placed[i]` is where frame i went on its page.
  std::vector<PackedFrame> placed(frames.size());
  PackedSheet first;
  std::vector<std::string> done;
  for (const std::string& page : pages) {
    // `pages` has one entry per frame, so a name recurs; a page is packed the first time it is
    // met.
    if (std::find(done.begin(), done.end(), page) != done.end()) continue;
    done.push_back(page);
    std::vector<size_t> members;
    std::vector<std::string> pageNames;
    std::vector<const Surface*> pageFrames;
    for (size_t i = 0; i < frames.size(); ++i) {
      if (pages[i] != page) continue;
      members.push_back(i);
      pageNames.push_back(names[i]);
      pageFrames.push_back(frames[i]);
    }
    const PackedSheet packed =
        PackAndWriteImage(pageNames, pageFrames, (plistPath.parent_path() / page).string());
    // Members were collected in the same order as pageFrames, so result k belongs to frame
    // members[k].
    for (size_t k = 0; k < members.size(); ++k) placed[members[k]] = packed.frames[k];
    // Only the sheet's own image supplies the size written in the metadata.
    if (page == image) first = packed;
  }

  std::vector<size_t> byName(frames.size());
  std::iota(byName.begin(), byName.end(), 0);
  // Sorting the entries by name makes their order in the plist independent of the order the frames
  // came in.
  std::sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return names[a] < names[b]; });
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
      "  <key>frames</key>\n  <dict>\n";
  for (size_t i : byName) {
    const PackedFrame& f = placed[i];
    const std::string size = "{" + std::to_string(f.width) + "," + std::to_string(f.height) + "}";
    xml += "    <key>" + Escape(f.name) + "</key>\n    <dict>\n";
    xml += "      <key>frame</key><string>{{" + std::to_string(f.x) + "," + std::to_string(f.y) +
           "}," + size + "}</string>\n";
    // Frames are packed whole and upright, so the offset is zero, nothing is rotated and the
    // source rectangle equals the full size.
    xml += "      <key>offset</key><string>{0,0}</string>\n";
    xml += "      <key>rotated</key><false/>\n";
    xml += "      <key>sourceColorRect</key><string>{{0,0}," + size + "}</string>\n";
    xml += "      <key>sourceSize</key><string>" + size + "</string>\n";
    // Frames on the main image rely on the file name in the metadata; only those on other pages
    // carry their own.
    if (pages[i] != image) {
      xml += "      <key>textureFileName</key><string>" + Escape(pages[i]) + "</string>\n";
    }
    xml += "    </dict>\n";
  }
  xml += "  </dict>\n  <key>metadata</key>\n  <dict>\n";
  xml += "    <key>format</key><integer>2</integer>\n";
  xml += "    <key>size</key><string>{" + std::to_string(first.width) + "," +
         std::to_string(first.height) + "}</string>\n";
  xml += "    <key>textureFileName</key><string>" + Escape(image) + "</string>\n";
  xml += "  </dict>\n</dict>\n</plist>\n";
  std::ofstream out(plistPath, std::ios::binary);
  out << xml;
  // A failed open also ends up here, since the stream stays in its failed state through the write.
  if (!out) throw std::runtime_error("cannot write " + plistPath.string());
}

}  // namespace assetgen

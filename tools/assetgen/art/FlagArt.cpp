// Country flags for the match screens, 101 x 69 like every flag sprite of the game. They
// come from the SVG flags installed by scripts/setup and are rendered here; a code the folder
// does not have gets a neutral drawn flag with its letters.
#include <librsvg/rsvg.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assetgen/art/Art.h"

namespace assetgen {
namespace {

using namespace palette;

constexpr int kW = 101, kH = 69;

void Border(cairo_t* cr) {
  cairo_rectangle(cr, 0.5, 0.5, kW - 1, kH - 1);
  SetColor(cr, kOutline, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The neutral flag: a plain field with a band and the code, so it still tells countries apart.
void DrawnFlag(cairo_t* cr, const std::string& label) {
  cairo_rectangle(cr, 0, 0, kW, kH);
  SetVertical(cr, Hex(0xe9edf2), Hex(0xc9d1dc), 0, kH);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, kH * 0.38, kW, kH * 0.24);
  SetColor(cr, Hex(0x8fa3bd));
  cairo_fill(cr);
  TextStyle style;
  style.size = 34;
  style.outline = 4;
  style.shadow = 0;
  style.outlineColor = Hex(0x3d4d63);
  Text(cr, label, kW / 2.0, kH / 2.0, kW - 10, style);
  Border(cr);
}

void SvgFlag(cairo_t* cr, const std::string& path, const std::string& label) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
  gdouble width = 0, height = 0;
  if (handle) {
    // The flags give only a view box; take its shape, or the pixel size when there is one.
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength w, h;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox,
                                         &viewBox);
    if (hasViewBox) {
      width = viewBox.width;
      height = viewBox.height;
    } else {
      rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
    }
  }
  if (width > 0 && height > 0) {
    // Stretch to the flag sprite's shape; flags are shown at 101 x 69 everywhere.
    cairo_save(cr);
    cairo_scale(cr, kW / width, kH / height);
    const RsvgRectangle viewport = {0, 0, width, height};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_restore(cr);
    if (drawn) {
      Border(cr);
      g_object_unref(handle);
      return;
    }
  }
  std::fprintf(stderr, "assetgen: cannot render %s (%s); drawing the flag\n", path.c_str(),
               error ? error->message : "no size");
  if (error) g_error_free(error);
  if (handle) g_object_unref(handle);
  DrawnFlag(cr, label);
}

}  // namespace

void AddFlagArt(ArtBook& book, const std::string& svgFolder,
                const std::vector<std::string>& flagNames) {
  const bool haveFolder = !svgFolder.empty() && std::filesystem::is_directory(svgFolder);
  if (!haveFolder) {
    std::fprintf(stderr,
                 "assetgen: no flag pictures in \"%s\" (run scripts/setup; it needs npm); "
                 "drawing every flag\n",
                 svgFolder.c_str());
  }
  std::string drawn;
  for (const std::string& name : flagNames) {
    const std::string code = name.substr(0, name.find('.'));
    std::string label;
    for (char c : code) label += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string svg = svgFolder + "/" + code + ".svg";
    if (haveFolder && std::filesystem::is_regular_file(svg)) {
      book.Add(name, kW, kH, [svg, label](cairo_t* cr) { SvgFlag(cr, svg, label); });
    } else {
      if (haveFolder) drawn += " " + code;
      book.Add(name, kW, kH, [label](cairo_t* cr) { DrawnFlag(cr, label); });
    }
  }
  if (!drawn.empty()) {
    std::fprintf(stderr, "assetgen: no SVG flag for:%s; drawing those\n", drawn.c_str());
  }
  // The unknown flag; also the stencil of the flag roulette, so it is opaque edge to edge.
  book.Add("none.webp", kW, kH, [](cairo_t* cr) { DrawnFlag(cr, "?"); });
}

}  // namespace assetgen

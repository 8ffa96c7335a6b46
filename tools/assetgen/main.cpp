// tevalon-assetgen: draws every sprite sheet, bitmap font, skeleton file and sound of the
// game into an assets folder. The output depends only on the sources (and the flag SVGs),
// so every run writes the same bytes.
//
//   tevalon-assetgen --out DIR [--flags SVG_FOLDER] [--scale N]
//   tevalon-assetgen --catalogue DIR
//
// With --scale 2 it writes only the pictures and what measures them (sheets, fonts, loose
// images, the skeleton's atlas), drawn at two pixels per design unit: the finer set the game
// picks on a screen of twice the design size or more. With --catalogue it writes the demo
// promotion catalogue's pictures into DIR instead.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/ArtBook.h"
#include "tools/assetgen/BitmapFonts.h"
#include "tools/assetgen/FrameList.h"
#include "tools/assetgen/LooseImages.h"
#include "tools/assetgen/Parallel.h"
#include "tools/assetgen/SheetWriter.h"
#include "tools/assetgen/Skeleton.h"
#include "tools/assetgen/Sounds.h"
#include "tools/assetgen/art/Art.h"

using namespace assetgen;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tevalon-assetgen --out DIR [--flags SVG_FOLDER] [--scale 1|2]\n"
               "       tevalon-assetgen --catalogue DIR\n");
  return 2;
}

ArtBook BuildArtBook(const std::vector<SheetSpec>& sheets, const std::string& flagFolder) {
  ArtBook book;
  AddPaintedArt(book);
  std::vector<std::string> flags;
  for (const SheetSpec& sheet : sheets) {
    if (sheet.plist != "pList/flag.plist") continue;
    for (const FrameSpec& frame : sheet.frames) {
      if (frame.name != "none.webp") flags.push_back(frame.name);
    }
  }
  AddFlagArt(book, flagFolder, flags);
  return book;
}

// Every listed frame must have a painter and every painter must be listed.
bool CheckCoverage(const std::vector<SheetSpec>& sheets, const ArtBook& book) {
  bool ok = true;
  std::vector<std::string> used;
  for (const SheetSpec& sheet : sheets) {
    for (const FrameSpec& frame : sheet.frames) {
      if (!book.Find(frame.art)) {
        std::fprintf(stderr, "assetgen: no picture for frame \"%s\"\n", frame.name.c_str());
        ok = false;
      }
      used.push_back(frame.art);
    }
  }
  for (const std::string& file : RequiredImageFiles()) {
    if (!book.Find(file)) {
      std::fprintf(stderr, "assetgen: no picture for file \"%s\"\n", file.c_str());
      ok = false;
    }
    used.push_back(file);
  }
  for (const std::string& name : book.Names()) {
    if (std::find(used.begin(), used.end(), name) == used.end()) {
      std::fprintf(stderr, "assetgen: picture \"%s\" is in no sheet\n", name.c_str());
      ok = false;
    }
  }
  return ok;
}

int WriteDemoCatalogue(const std::string& folder) {
  ArtBook book;
  AddDemoCatalogueArt(book);
  const std::vector<std::string> names = book.Names();
  try {
    ParallelFor(names.size(), [&](size_t i) { WriteLooseImage(folder, names[i], book); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && !std::strcmp(argv[1], "--catalogue")) return WriteDemoCatalogue(argv[2]);
  std::string out, flagFolder;
  int scale = 1;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--flags") && i + 1 < argc) {
      flagFolder = argv[++i];
    } else if (!std::strcmp(argv[i], "--scale") && i + 1 < argc &&
               (!std::strcmp(argv[i + 1], "1") || !std::strcmp(argv[i + 1], "2"))) {
      scale = std::atoi(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (out.empty()) return Usage();

  try {
    const std::vector<SheetSpec> sheets = RequiredSheets();
    const ArtBook book = BuildArtBook(sheets, flagFolder);
    if (!CheckCoverage(sheets, book)) return 1;

    // Paint every frame of every sheet at once, then pack each sheet.
    struct Task {
      const SheetSpec* sheet;
      const FrameSpec* frame;
    };
    std::vector<Task> tasks;
    for (const SheetSpec& sheet : sheets) {
      for (const FrameSpec& frame : sheet.frames) tasks.push_back({&sheet, &frame});
    }
    std::vector<Surface> images(tasks.size());
    ParallelFor(tasks.size(), [&](size_t i) {
      images[i] = Paint(*book.Find(tasks[i].frame->art), tasks[i].frame->lang, scale);
    });

    std::vector<std::function<void()>> jobs;
    size_t first = 0;
    for (const SheetSpec& sheet : sheets) {
      std::vector<std::string> names;
      std::vector<const Surface*> frames;
      for (size_t k = 0; k < sheet.frames.size(); ++k) {
        names.push_back(sheet.frames[k].name);
        frames.push_back(&images[first + k]);
      }
      first += sheet.frames.size();
      jobs.push_back([&out, &sheet, names, frames] {
        std::vector<std::string> pages;
        for (size_t k = 0; k < frames.size(); ++k) pages.push_back(PageImage(sheet, k));
        WriteSheet(out, sheet.plist, sheet.image, pages, names, frames);
      });
    }
    for (const std::string& font : RequiredFonts()) {
      jobs.push_back([&out, font, scale] { WriteBitmapFont(out, font, scale); });
    }
    if (scale == 1) {
      for (const std::string& sound : RequiredSounds()) {
        jobs.push_back([&out, sound] { WriteSound(out, sound); });
      }
    }
    for (const std::string& image : RequiredImageFiles()) {
      jobs.push_back([&out, &book, image, scale] { WriteLooseImage(out, image, book, scale); });
    }
    jobs.push_back([&out, &book, scale] { WriteSkeleton(out, book, scale); });
    ParallelFor(jobs.size(), [&](size_t i) { jobs[i](); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}

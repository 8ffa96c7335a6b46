// The installed fonts, found through fontconfig and opened with SDL2_ttf. One label may need
// several fonts (a Hindi sentence with Latin digits, a Thai name beside a Chinese one), so
// fonts are chosen per character: the one already in use when it has the character, else
// the family's own font, else the font fontconfig finds for that character (Chinese
// preferred for Han characters, the texts' language after start-up).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace tev {

class SystemFonts {
 public:
  static SystemFonts& GetInstance();
  ~SystemFonts();

  // A font face: file and face index inside it (collections hold several).
  struct Face {
    std::string file;
    int index = 0;
    bool operator<(const Face& o) const {
      return std::tie(file, index) < std::tie(o.file, o.index);
    }
    bool operator==(const Face& o) const { return file == o.file && index == o.index; }
  };

  // The face for `codepoint`, or null when no installed font has it. `current` is the face
  // of the previous character, kept when it has this one too.
  const Face* FaceFor(uint32_t codepoint, std::string_view family, const Face* current);
  // `face` opened at `pixelSize`; null (logged once) when SDL2_ttf cannot open it.
  TTF_Font* Open(const Face& face, int pixelSize);

 private:
  SystemFonts();
  struct FaceInfo {
    Face face;
    void* charset;  // FcCharSet*, referenced
  };
  const FaceInfo* MatchFace(std::string_view family, uint32_t codepoint, bool withCharset);
  bool Has(const FaceInfo& info, uint32_t codepoint) const;

  bool ready_ = false;
  std::map<Face, FaceInfo> faces_;
  std::unordered_map<std::string, const FaceInfo*> familyFaces_;
  std::unordered_map<uint32_t, const FaceInfo*> fallback_;
  std::vector<const FaceInfo*> fallbackFaces_;  // in the order they were first needed
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
};

}  // namespace tev

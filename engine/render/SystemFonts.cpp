/*
 * Chooses a font face for each character through fontconfig and opens it with SDL2_ttf,
 * remembering every answer. FaceFor yields a face, which the caller then passes to Open with a
 * pixel size. faces_ owns the face records, and the other face tables only point into it; this
 * works because map nodes do not move and none is erased before destruction. Failed matches and
 * failed opens are stored as null, so they are not tried again.
 */
#include "engine/render/SystemFonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/platform/Log.h"

namespace tev {

SystemFonts& SystemFonts::GetInstance() {
  static SystemFonts fonts;
  return fonts;
}

SystemFonts::SystemFonts() {
  ready_ = FcInit() == FcTrue;
  if (!ready_) Log("SystemFonts: fontconfig did not initialise; system-font labels stay empty");
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Log("SystemFonts: SDL2_ttf did not initialise: %s", TTF_GetError());
    ready_ = false;
  }
}

SystemFonts::~SystemFonts() {
  // Null entries stand for fonts that could not be opened.
  for (auto& [key, font] : open_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  // These references were taken in MatchFace and have to go before FcFini shuts the library down.
  for (auto& [face, info] : faces_) FcCharSetDestroy(static_cast<FcCharSet*>(info.charset));
  // Hands back fontconfig's own caches too, so leak checks see only real leaks.
  if (ready_) FcFini();
}

bool SystemFonts::Has(const FaceInfo& info, uint32_t codepoint) const {
  return FcCharSetHasChar(static_cast<FcCharSet*>(info.charset), codepoint) == FcTrue;
}

// Asks fontconfig for its nearest font. Without `withCharset` only the family counts and
// `codepoint` is ignored; with it, the character and the language steer the choice too. Null when
// nothing matches or the match lacks a file or a character set.
const SystemFonts::FaceInfo* SystemFonts::MatchFace(std::string_view family, uint32_t codepoint,
                                                    bool withCharset) {
  FcPattern* pattern = FcPatternCreate();
  const std::string name = family.empty() ? std::string("sans-serif") : std::string(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  if (withCharset) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codepoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // The pattern holds its own reference by now, so the local one is given up; the same goes for
    // the language set below.
    FcCharSetDestroy(wanted);
    FcLangSet* lang = FcLangSetCreate();
    FcLangSetAdd(lang, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, lang);
    FcLangSetDestroy(lang);
  }
  // Applies the user's configuration and then the defaults, which FcFontMatch expects to have been
  // done.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return nullptr;

  const FaceInfo* info = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  FcCharSet* charset = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // `file` and `charset` belong to `match`, so the path is copied and the set referenced before
    // the pattern is destroyed.
    Face face{reinterpret_cast<const char*>(file), index};
    auto found = faces_.find(face);
    if (found == faces_.end()) {
      found = faces_.emplace(face, FaceInfo{face, FcCharSetCopy(charset)}).first;
    }
    info = &found->second;
  }
  FcPatternDestroy(match);
  return info;
}

const SystemFonts::Face* SystemFonts::FaceFor(uint32_t codepoint, std::string_view family,
                                              const Face* current) {
  if (!ready_) return nullptr;
  // Staying with the current face keeps neighbouring characters in one font, so a label splits
  // into fewer runs.
  if (current != nullptr) {
    const auto known = faces_.find(*current);
    if (known != faces_.end() && Has(known->second, codepoint)) return &known->second.face;
  }
  const std::string familyKey(family);
  auto primary = familyFaces_.find(familyKey);
  if (primary == familyFaces_.end()) {
    primary = familyFaces_.emplace(familyKey, MatchFace(family, 0, false)).first;
  }
  if (primary->second != nullptr && Has(*primary->second, codepoint)) {
    return &primary->second->face;
  }
  // Keyed by the character alone, so an answer found under one family also serves the others.
  auto fallback = fallback_.find(codepoint);
  if (fallback == fallback_.end()) {
    // A face already chosen for another character of the same script usually has this one
    // too; asking fontconfig costs far more than looking.
    const FaceInfo* match = nullptr;
    for (const FaceInfo* known : fallbackFaces_) {
      if (Has(*known, codepoint)) {
        match = known;
        break;
      }
    }
    if (match == nullptr) {
      match = MatchFace(family, codepoint, true);
      // fontconfig returns the closest font even when it lacks the character, so coverage is
      // checked before the match is accepted.
      if (match != nullptr && !Has(*match, codepoint)) match = nullptr;
      if (match != nullptr) fallbackFaces_.push_back(match);
    }
    fallback = fallback_.emplace(codepoint, match).first;
  }
  return fallback->second != nullptr ? &fallback->second->face : nullptr;
}

// The size is part of the key, so one face at 24 and at 32 pixels is two fonts. open_ owns them
// and the destructor closes them, so callers must not.
TTF_Font* SystemFonts::Open(const Face& face, int pixelSize) {
  const auto key = std::make_tuple(face.file, face.index, pixelSize);
  if (auto found = open_.find(key); found != open_.end()) return found->second;
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  if (font == nullptr) {
    Log("SystemFonts: cannot open %s: %s", face.file.c_str(), TTF_GetError());
  }
  open_.emplace(key, font);
  return font;
}

}  // namespace tev

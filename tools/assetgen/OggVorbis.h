// OGG Vorbis encoding of synthesised sound.
#pragma once

#include <cstdint>
#include <string>

#include "tools/assetgen/Synth.h"

namespace assetgen {

// Writes `audio` to `path` at the given VBR quality. The stream serial is fixed by the caller
// so the same sound always gives the same bytes.
void WriteOggVorbis(const Audio& audio, const std::string& path, uint32_t serial,
                    float quality = 0.4f);

}  // namespace assetgen

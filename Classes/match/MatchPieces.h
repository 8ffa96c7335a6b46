// The match text's pieces (flags and names of both sides) joined by "|". A "|" inside a piece
// would shift every field after it, so the join never lets one in, whatever checked or
// failed to check the piece before.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tev::names {

std::string JoinMatchPieces(std::initializer_list<std::string_view> pieces);

}  // namespace tev::names

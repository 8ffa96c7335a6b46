// JNI method signatures of the kinds the game calls, such as "(ILjava/lang/String;)V".
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tev::host {

enum class JniType { Void, Int, Long, Boolean, String, Bytes };

struct JniSignature {
  std::vector<JniType> parameters;
  JniType result = JniType::Void;
};

// Empty for a malformed signature or one with a type outside JniType (void only as result).
std::optional<JniSignature> ParseJniSignature(std::string_view signature);

}  // namespace tev::host

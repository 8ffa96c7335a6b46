// The bridge's commands for scripts of the desktop program, so checks from outside can play
// the host's part:
//   msg CODE ARG...     an incoming lettered message: CODE is its letter, each ARG one of
//                       u8:N, i8:N (one byte), i32:N (four bytes, most significant first) or
//                       str:TEXT (its bytes and a terminating zero)
//   entry NAME ARG...   an exported entry point by its method name, with its texts and ints in
//                       the order of its parameters; "" stands for an empty text; one that
//                       takes a byte message takes the arguments of msg
// A command that cannot be carried out answers false with `error` set and runs nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tev::host {

bool RunMsgCommand(const std::vector<std::string>& args, std::string* error);
bool RunEntryCommand(const std::vector<std::string>& args, std::string* error);

// The bytes of a msg command's arguments.
std::optional<std::vector<signed char>> ParseMessageArgs(const std::vector<std::string>& args,
                                                         std::string* error);

}  // namespace tev::host

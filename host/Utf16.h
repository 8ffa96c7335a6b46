// UTF-8 texts of the game as UTF-16, the form a Java string is built from. Building Java
// strings from UTF-16 rather than handing the VM the bytes keeps invalid UTF-8 (which a VM may
// refuse or abort on) from ever reaching it.
#pragma once

#include <string>
#include <string_view>

namespace tev::host {

// Takes UTF-8 and the VM's modified UTF-8 (zero as C0 80, surrogates as three-byte
// sequences), so texts that came from the host go back unchanged. Each byte that does not
// start a well-formed sequence becomes U+FFFD; code points above U+FFFF become surrogate pairs.
std::u16string Utf16FromUtf8(std::string_view text);

}  // namespace tev::host

// The name a downloaded picture would be written under: an address (after byte 0, which picks
// the extension) is accepted only as a plain picture name that stays inside the writable
// folder and is none of the game's own files.
#include <algorithm>
#include <cctype>

#include "cross/PictureStore.h"
#include "state/WritableFiles.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& writable = fuzz::BeginInput();
  if (size == 0) return 0;
  static const char* const kExtensions[] = {".webp", ".png", ".json", ".txt", ""};
  const std::string extension = kExtensions[data[0] % 5];
  const std::string address(fuzz::Text(data + 1, size - 1));
  const std::string name = PictureStore::NameOfAddress(address);
  const bool accepted = PictureStore::IsPictureName(name, extension);
  const std::string path = PictureStore::LocalPath(address, extension);
  if (accepted != !path.empty()) fuzz::Fail("the name check and the path disagree");
  if (!accepted) return 0;
  if (path != writable + name) fuzz::Fail("the picture is not right inside the writable folder");
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
  });
  if (!plain || name[0] == '.' || name.size() > PictureStore::kMaxNameLength) {
    fuzz::Fail("a name that is not plain");
  }
  if (name.size() <= extension.size() ||
      name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
    fuzz::Fail("a name without the picture extension");
  }
  if (WritableFiles::IsKeptName(name)) fuzz::Fail("a name of the program's own files");
  return 0;
}

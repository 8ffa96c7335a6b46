/*
 * Gives tests of the cross managers a started player, an emptied folder, declared host answers and
 * a settings store, then takes it all down in an order that lets late work finish first. The
 * writable folder lies inside the base fixture's folder, so a snapshot of the outer one also
 * reveals files written beside it.
 */
#include "tests/support/CrossFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "cross/CrossManager.h"
#include "cross/MoreManager.h"
#include "cross/PictureStore.h"
#include "cross/PictureWorker.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "tests/support/HostMethods.h"
#include "tests/support/WritableFolder.h"

namespace fs = std::filesystem;

void CrossTest::SetUp() {
  PopupTest::SetUp();
  // Read before SetWritablePath below replaces it; the outer path is needed later for snapshots.
  outside_ = tev::FileUtils::GetWritablePath();
  // The player's files of the start-up above move in with the rest.
  for (const auto& entry : fs::directory_iterator(outside_)) fs::remove_all(entry.path());
  writable_ = outside_ + "writable/";
  fs::create_directories(writable_);
  tev::FileUtils::SetWritablePath(writable_);
  tev::SetSettingsStore(&store_);
  SetHostCountry("KR");
  DeclareAnswer(HostProtocol::kCrossGetLanguage, std::string("ko"));
  DeclareHostMethod(host_, HostProtocol::kCrossGoMarketApp);
  DeclareHostMethod(host_, HostProtocol::kCrossSendAnalytics);
}

void CrossTest::TearDown() {
  // Replies still in flight find no manager.
  CrossManager::purgeCrossManager();
  MoreManager::purgeMoreManager();
  // Handlers still asleep touch the fixture's members: they end while those are alive.
  server_.Stop();
  // Waits up to ten seconds, so that replies do not run on into the next test. The store is a
  // member and stays registered until this wait is over.
  StepUntilRepliesArrived(10.0);
  tev::SetSettingsStore(nullptr);
  tev::TextureCache::GetInstance().RemoveAll();
  PopupTest::TearDown();
}

// The country is asked for through two host methods, which must agree.
void CrossTest::SetHostCountry(const std::string& country) {
  DeclareAnswer(HostProtocol::kGdprGetCountry, country);
  DeclareAnswer(HostProtocol::kCrossGetCountry, country);
}

void CrossTest::DeclareAnswer(const HostProtocol::HostMethod& method, tev::JavaValue answer) {
  host_.Declare(method.cls, method.name, method.signature, std::move(answer));
}

// Both queues have to be empty in the same check.
bool CrossTest::StepUntilRepliesArrived(double seconds) {
  return StepUntil(
      [] {
        return tev::HttpClient::GetInstance().PendingCount() == 0 &&
               PictureWorker::PendingCount() == 0;
      },
      seconds);
}

std::vector<int> CrossTest::DecodedEntries() {
  CrossManager* cross = CrossManager::getInstance();
  std::vector<int> decoded;
  for (int i = 0; i < cross->getCrossCnt(); ++i) {
    if (PictureStore::IsDecoded(cross->PicturePath(cross->getCrossUrl(i)))) decoded.push_back(i);
  }
  return decoded;
}

std::string CrossTest::PngBytes(int width, int height, uint32_t rgba) {
  // Together with the process id, the counter keeps file names apart between calls and between
  // test processes running at once.
  static int made = 0;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_FillRect(surface, nullptr, rgba);
  const fs::path path = fs::temp_directory_path() / ("tevalon-picture-" + std::to_string(getpid()) +
                                                     "-" + std::to_string(++made) + ".png");
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  fs::remove(path);
  return all.str();
}

void CrossTest::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(writable_ + name, std::ios::binary) << bytes;
}

bool CrossTest::HasFile(const std::string& name) const {
  return fs::exists(writable_ + name);
}

// Maps relative paths to whole contents, so comparing two snapshots shows added, removed and
// changed files. Empty folders do not appear.
std::map<std::string, std::string> CrossTest::Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    files[fs::relative(entry.path(), folder).string()] = all.str();
  }
  return files;
}

std::map<std::string, std::string> CrossTest::WriteGameFiles() const {
  for (const char* name :
       {"userInfo.json", "hardwareInfo.json", "UUID", "mapData_G30.txt", "settings.sqlite"}) {
    WriteFile(name, std::string("the player's ") + name);
  }
  // Taken from the outer folder, so the keys carry the subfolder: "writable/UUID" holds "the
  // player's UUID".
  return Snapshot(outside_);
}

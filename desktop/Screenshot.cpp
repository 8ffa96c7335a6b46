#include "desktop/Screenshot.h"

#include <filesystem>
#include <memory>

#include "desktop/TreeDump.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"

namespace tev::desktop {

namespace {

// A relative path is resolved against the current working directory.
std::string Absolute(const std::string& path) {
  return std::filesystem::absolute(path).string();
}

}  // namespace

bool SaveScreenshot(const std::string& path, std::string* error) {
  Director* director = Director::GetInstance();
  Scene* scene = director->GetRunningScene();
  if (scene == nullptr) {
    *error = "no scene is running";
    return false;
  }
  // One offscreen surface for the whole run: screenshots may come every frame. It has the
  // pixels the pictures are drawn at (720 x 1280, or twice that with the finer set).
  static std::unique_ptr<SoftwareRenderer> offscreen;
  const Size design = director->GetWinSize();
  const float scale = FileUtils::GetPictureScale();
  const int wide = int(design.width * scale), high = int(design.height * scale);
  if (offscreen == nullptr || offscreen->GetDesignSize() != design ||
      offscreen->GetPixelsWide() != wide) {
    offscreen = SoftwareRenderer::Create(wide, high, design);
  }
  if (offscreen == nullptr) {
    *error = "no offscreen surface";
    return false;
  }
  // Beside a window, whose renderer holds the pictures, what is decoded here goes again.
  offscreen->SetKeepsDecodedPixels(director->GetRenderer() == nullptr);
  offscreen->BeginFrame(Color4B(0, 0, 0, 255));
  scene->Visit(*offscreen, AffineTransform::Identity());
  offscreen->EndFrame();
  const std::string file = Absolute(path);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
  if (!offscreen->SavePng(file)) {
    *error = "cannot write " + file;
    return false;
  }
  return true;
}

bool SaveTreeDump(const std::string& path, std::string* error) {
  Scene* scene = Director::GetInstance()->GetRunningScene();
  if (scene == nullptr) {
    *error = "no scene is running";
    return false;
  }
  const std::string file = Absolute(path);
  if (!FileUtils::WriteAtomic(file, DumpTree(*scene))) {
    *error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace tev::desktop

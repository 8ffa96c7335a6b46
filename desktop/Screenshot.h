// Pictures and dumps of the running scene, whatever is on screen: the scene is drawn again
// offscreen at the design size, so headless runs and windows give the same PNG.
#pragma once

#include <string>

namespace tev::desktop {

// False (with `error` set) when there is no running scene or the file cannot be written.
bool SaveScreenshot(const std::string& path, std::string* error);
bool SaveTreeDump(const std::string& path, std::string* error);

}  // namespace tev::desktop

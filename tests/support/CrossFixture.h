// The promotion catalogues against HTTP servers of the test's own on 127.0.0.1: a headless
// scene (PopupTest), an in-memory settings store, the host's cross-promotion methods on the
// recording host, and a writable folder inside a folder of its own, so the test sees any file
// that lands beside it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bridge/HostProtocol.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/FrameSteps.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PopupFixture.h"

class CrossTest : public PopupTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the host reports as the device's country (also to the consent check at start-up).
  void SetHostCountry(const std::string& country);

  // Steps until every request sent has had its reply and every picture is written.
  static bool StepUntilRepliesArrived(double seconds = 5.0);

  // Bytes of a PNG picture of that size in one colour.
  static std::string PngBytes(int width, int height, uint32_t rgba = 0x3366ccff);
  // Writes a file into the writable folder.
  void WriteFile(const std::string& name, const std::string& bytes) const;
  bool HasFile(const std::string& name) const;

  // Every file below `folder` with its bytes, by path relative to it.
  static std::map<std::string, std::string> Snapshot(const std::string& folder);
  // Writes the game's own files (user, device, identifier, ghost, settings) into the writable
  // folder; the snapshot they and every other file make is what hostile cases must not change.
  std::map<std::string, std::string> WriteGameFiles() const;

  // The stored catalogue's entries whose picture the image cache holds decoded.
  static std::vector<int> DecodedEntries();

  void DeclareAnswer(const HostProtocol::HostMethod& method, tev::JavaValue answer);
  // The calls the host received of one method.
  std::vector<tev::RecordingJavaBackend::Call> HostCalls(
      const HostProtocol::HostMethod& method) const {
    return host_.CallsTo(method.name);
  }

  std::string outside_;   // the folder around the writable folder; holds nothing else
  std::string writable_;  // ends in "/"
  tev::SettingsStore store_;
  LoopbackServer server_;
};

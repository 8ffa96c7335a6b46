// The item shop: the six bundles of the game tables for gold, with the player's gold on top.
// It listens on the bridge so that a store purchase shows at once.
#pragma once

#include <array>

#include "ui/PopupLayer.h"

namespace tev {
class Label;
class Sprite;
}  // namespace tev

class ShopPopup : public PopupLayer {
 public:
  static constexpr int kBundleCount = 6;

  // `flag` is kept and not used.
  static ShopPopup* CreateLayer(bool flag, Callback close);

  const char* GetKind() const override { return "ShopPopup"; }

  void OnRefresh() override;
  void OnClick_Item(tev::Ref* sender, int bundle);
  void OnClick_Close(tev::Ref* sender);
  void OnReceiveMessage(const HostProtocol::HostMessage& message) override;

 private:
  struct BundleNodes {
    tev::Label* count = nullptr;
    tev::Label* description = nullptr;
    tev::Label* price = nullptr;
  };

  ShopPopup();
  static ShopPopup* create();
  void OnSetNodes() override;
  void OnBackKey() override { OnClick_Close(nullptr); }
  void SetBundleNodes(int bundle);

  bool flag = false;
  Callback closeCallback;
  tev::Sprite* panel = nullptr;
  tev::Node* bundlePage = nullptr;
  tev::Label* goldLabel = nullptr;
  std::array<BundleNodes, kBundleCount> bundles{};
};

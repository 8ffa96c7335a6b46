// The base of every popup. A popup is a full-screen layer with one root node (z-order 0) that
// holds everything it shows: the warm background tint (z-order -2), its panel and its buttons.
//
// How a popup is written:
//   class ShopPopup : public PopupLayer {
//    public:
//     static ShopPopup* CreateLayer(bool flag, Callback close);   // the only way to make one
//     ...
//    private:
//     ShopPopup() { ListenToBridge(); }  // only the popups that hear the host
//     static ShopPopup* create();        // InitAndAutorelease(new ShopPopup())
//     void OnSetNodes() override;        // builds the nodes once, wires the buttons
//     void OnRefresh() override;         // writes parameters and player state into them
//     void OnBackKey() override { OnClick_Close(nullptr); }
//     void OnClick_Close(tev::Ref* sender) { ClosePopup(closeCallback); }
//   };
//   ShopPopup* ShopPopup::CreateLayer(bool flag, Callback close) {
//     ShopPopup* popup = create();
//     if (popup == nullptr) return nullptr;
//     popup->PrepareForOpening();        // safe-area scale, back key
//     popup->flag = flag;
//     popup->closeCallback = std::move(close);
//     popup->OnRefresh();
//     return popup;                      // not attached: the opener adds it (ModalRule.h)
//   }
//
// Ending: a handler that ends the popup calls ClosePopup with its outcome's callback, which
// plays the click, calls the callback while the popup is still in the scene, and removes the
// popup; a popup ends once, so every callback runs at most once.
//
// The back key never acts inside the key event: its release queues OnBackKey as an action on
// the popup, run in the next action step. Popups whose back key is ignored keep the default,
// and a popup whose root is hidden ignores the key.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Layer.h"
#include "ui/Palette.h"

namespace HostProtocol {
class HostMessage;
}

class MyButton;

class PopupLayer : public tev::Layer {
 public:
  using Callback = std::function<void()>;
  using ClickHandler = std::function<void(tev::Ref* sender)>;

  // Areas of the localized pictures.
  static constexpr std::string_view kMainArea = "00_main";
  static constexpr std::string_view kInGameArea = "01_ingame";

  const char* GetKind() const override { return "PopupLayer"; }

  tev::Node* GetRootNode() const { return root; }
  bool IsClosed() const { return closed; }

  // Writes the parameters and the player state into the nodes; again whenever they change.
  virtual void OnRefresh() = 0;

 protected:
  PopupLayer() = default;
  ~PopupLayer() override;

  // The layer, the root and the background tint, then OnSetNodes.
  bool Init() override;

  // Builds every node once and wires each button to its handler.
  virtual void OnSetNodes() = 0;
  // Registers OnReceiveMessage with the bridge, from the constructor, for the popup's life.
  void ListenToBridge();
  // A host message, for the popups that listen; the default ignores it.
  virtual void OnReceiveMessage(const HostProtocol::HostMessage& message) { (void)message; }

  // The handler the back key names, called with a null sender; the default ignores the key.
  virtual void OnBackKey() {}

  // The steps of CreateLayer before the parameters go in: the player's safe-area scale and
  // the back key listener.
  void PrepareForOpening();

  // The click effect (unless `click` is false), the outcome's callback, then removal with
  // clean-up. Ignored once the popup has ended.
  void ClosePopup(const Callback& outcome, bool click = true);

  // A MyButton with the standard spring-back and zoom, showing `frame`, placed on `parent`.
  MyButton* AddButton(tev::Node* parent, const std::string& frame, tev::Vec2 position,
                      ClickHandler handler, int localZOrder = 0);

  // The sprite-frame name of a picture with words, for the player's language.
  static std::string Localized(std::string_view area, std::string_view path);
  static void PlayClick();

  // Open animations. Frame pop: the vertical scale grows from 0 with an elastic overshoot.
  // Image pop (also the buttons pop): from 0.95 to full size, elastically.
  static void RunFramePop(tev::Node* frame);
  static void RunImagePop(tev::Node* image);

  tev::Node* root = nullptr;

 private:
  bool closed = false;
  bool listening = false;
};

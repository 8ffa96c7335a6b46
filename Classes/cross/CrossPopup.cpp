/*
 * Shows the stored promotions one after another as a layer with a picture button and a close
 * button. Init already shows the first usable entry, and CrossManager's stored cursor decides
 * which comes next. A button or the back key runs the caller's callback and then ShowNextOrClose,
 * which either replaces the menu or removes the popup. The cursor is moved on as soon as an entry
 * is shown, so it stands one past the picture on screen.
 */
#include "cross/CrossPopup.h"

#include <json/value.h>
#include <json/writer.h>

#include <algorithm>

#include "audio/AudioManager.h"
#include "cross/CrossHost.h"
#include "cross/CrossManager.h"
#include "cross/PictureStore.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "state/MainManager.h"

namespace {

const tev::Color3B kPressedGrey(128, 128, 128);

// Fetched anew for each use, because a kept pointer could outlive a purge of the manager.
CrossManager* Cross() {
  return CrossManager::getInstance();
}

void PlayClick() {
  AudioManager::GetInstance()->playEff("1", false);
}

// Both states use the same file; only the selected image is tinted, which darkens the button while
// it is pressed.
tev::MenuItemImage* PictureButton(const std::string& file, tev::MenuItem::Callback callback) {
  tev::MenuItemImage* item = tev::MenuItemImage::Create(file, file, "", std::move(callback));
  item->GetSelectedImage()->SetColor(kPressedGrey);
  return item;
}

}  // namespace

CrossPopup* CrossPopup::CreateLayer(Callback callback) {
  CrossPopup* popup = InitAndAutorelease(new CrossPopup());
  // Null also when no entry could be shown, so callers must expect it.
  if (popup == nullptr) return nullptr;
  const tev::Vec2 safeArea = MainManager::GetInstance()->safeAreaScale;
  // Set after Init has run; the handlers made there read the member only when they fire.
  popup->callback = std::move(callback);
  popup->SetScale(safeArea.x, safeArea.y);
  return popup;
}

CrossPopup::~CrossPopup() {
  // Gives back the reference Init took. It is null when Layer::Init failed before the listener was
  // made.
  if (keyListener != nullptr) keyListener->Release();
}

bool CrossPopup::Init() {
  if (!Layer::Init()) return false;
  const tev::Size visible = tev::Director::GetInstance()->GetVisibleSize();
  const tev::Vec2 origin = tev::Director::GetInstance()->GetVisibleOrigin();
  tev::LayerColor* shade =
      tev::LayerColor::Create(tev::Color4B(0, 0, 0, kShadeOpacity), kWidth, kHeight);
  // Makes the anchor count, so the position below is the shade's centre.
  shade->SetIgnoreAnchorPointForPosition(false);
  shade->SetAnchorPoint({0.5f, 0.5f});
  shade->SetPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
  AddChild(shade);

  keyListener = tev::EventListenerKeyboard::Create();
  // The popup's own reference keeps the listener valid after OnExit has removed it from the
  // dispatcher.
  keyListener->Retain();
  keyListener->onKeyReleased = [this](tev::KeyCode key, tev::Event*) {
    if (key != tev::KeyCode::Back) return;
    PlayClick();
    RunAction(tev::CallFunc::Create([this] {
      // The callback or the closing may drop the last outside reference while members are still in
      // use.
      tev::RefGuard keep(this);
      if (callback) callback();
      ShowNextOrClose();
    }));
  };
  // Nothing to show: no popup.
  return checkPopUpProcess();
}

void CrossPopup::OnEnter() {
  Layer::OnEnter();
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(keyListener, this);
}

void CrossPopup::OnExit() {
  GetEventDispatcher()->RemoveEventListener(keyListener);
  Layer::OnExit();
}

// Every pass moves the cursor, and AdvanceCursor switches the list off at the last entry, so the
// loop ends. With count 3 and no picture for entry 0, one call passes over 0 and shows 1, the next
// shows 2, and the one after returns false.
bool CrossPopup::checkPopUpProcess() {
  CrossManager* cross = Cross();
  // Entries whose picture is missing are passed over in this one call, up to the last.
  for (;;) {
    if (!cross->getCrossOn()) {
      cross->setCrossCDNEnable(false);
      // With the list off no picture is ahead, so this lets go of the decoded ones still held.
      cross->DecodePictures();
      return false;
    }
    const int count = cross->getCrossCnt();
    const int index = cross->getCrossIndex();
    const std::string package = cross->getCrossPackage(index);
    const std::string path = cross->PicturePath(cross->getCrossUrl(index));
    // Pictures are decoded on the workers; one not ready yet cannot be shown now.
    if (!PictureStore::Has(path) || !PictureStore::IsDecoded(path)) {
      AdvanceCursor(index, count);
      continue;
    }
    // Must come before DecodePictures: once the cursor has moved, the cache may drop this picture,
    // and by then the button's sprite has to hold it.
    ShowEntry(path);
    AdvanceCursor(index, count);
    // The pictures decoded ahead move on with the cursor.
    cross->DecodePictures();
    Report("cross_show", "show_push_cross", "show_noti_cross", package);
    return true;
  }
}

void CrossPopup::AdvanceCursor(int index, int count) {
  CrossManager* cross = Cross();
  cross->setCrossIndex(index + 1);
  // With count 3, showing index 2 ends the list; the popup on screen stays until it is answered.
  if (index + 1 >= count) cross->setCrossOn(false);
}

void CrossPopup::ShowEntry(const std::string& path) {
  if (menu != nullptr) menu->RemoveFromParentAndCleanup(true);
  const tev::Size visible = tev::Director::GetInstance()->GetVisibleSize();
  const tev::Vec2 origin = tev::Director::GetInstance()->GetVisibleOrigin();
  tev::MenuItemImage* image =
      PictureButton(path, [this](tev::Ref* sender) { callback_btn(sender, 0); });
  tev::MenuItemImage* close =
      PictureButton(kCloseImage, [this](tev::Ref* sender) { callback_btn(sender, 1); });
  const tev::Size picture = image->GetContentSize();
  const tev::Size button = close->GetContentSize();
  float scale = 1.0f;
  // A notice is fitted to the visible area, a push picture keeps its size. An 800x1200 picture in
  // 720x1280 gets min(0.9, 1.07) = 0.9. The size test avoids dividing by zero.
  if (Cross()->isNoticeKind() && picture.width > 0.0f && picture.height > 0.0f) {
    scale = std::min(visible.width / picture.width, visible.height / picture.height);
  }
  image->SetScale(scale);
  close->SetScale(scale);
  image->SetPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
  // The close button sits in the picture's top-right corner.
  close->SetPosition(origin.x + (visible.width + (picture.width - button.width) * scale) * 0.5f,
                     origin.y + (visible.height + (picture.height - button.height) * scale) * 0.5f);
  menu = tev::Menu::Create();
  // With the menu at the origin, the items' positions are the layer's own coordinates.
  menu->SetPosition(0.0f, 0.0f);
  menu->AddChild(image, kImageZOrder);
  menu->AddChild(close, kCloseZOrder);
  AddChild(menu);
}

void CrossPopup::Report(const char* key, const char* pushEvent, const char* noticeEvent,
                        const std::string& package) {
  Json::Value param(Json::objectValue);
  param["key"] = key;
  param["value"] = 1;
  param["package"] = package;
  Json::Value root(Json::objectValue);
  // Appending to the absent "params" makes it an array, here with one element.
  root["params"].append(param);
  cross_sendAnalytics(Cross()->isNoticeKind() ? noticeEvent : pushEvent, root.toStyledString());
}

void CrossPopup::callback_btn(tev::Ref*, int button) {
  // Keeps the popup alive to the end of the handler, since ShowNextOrClose may remove it.
  tev::RefGuard keep(this);
  PlayClick();
  if (callback) callback();
  if (button == 0) {
    cross_ok();
  } else {
    ShowNextOrClose();
  }
}

void CrossPopup::cross_ok() {
  // The cursor is already one past the picture shown: at cursor 3 the tapped entry is 2. It is
  // read before ShowNextOrClose moves the cursor again.
  const std::string package = Cross()->getCrossPackage(Cross()->getCrossIndex() - 1);
  cross_goMarketApp(kMarketCode, package);
  Report("cross_click", "click_push_cross", "click_noti_cross", package);
  ShowNextOrClose();
}

void CrossPopup::ShowNextOrClose() {
  if (!checkPopUpProcess()) RemoveFromParentAndCleanup(true);
}

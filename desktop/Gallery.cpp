/*
 * Builds a scrolling table of sprite-sheet pictures. Init first flattens the sheets into a list of
 * rows, then creates a table with the layer itself as its data source: the table asks how many
 * rows there are, how tall one is, and for a cell to show it. A row is either a heading or a strip
 * of pictures, and an empty heading string tells the two apart, both for the height and for the
 * cell's contents. The rows are loaded before the table exists, because its content comes from
 * them.
 */
#include "desktop/Gallery.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Layer.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TableView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

namespace tev::desktop {

namespace {

// Four tiles of 180 fill the 720 units of a row, so a change to the columns or the tile width
// needs a matching change to the other.
constexpr int kColumns = 4;
constexpr float kTile = 180;
constexpr float kPicture = 140;
constexpr float kHeaderHeight = 70;
constexpr float kRowHeight = 210;
// Two picture rows for each key release.
constexpr float kKeyScroll = 420;

// One row of the list: a sheet's heading, or up to kColumns of its frames.
struct Row {
  std::string heading;
  std::vector<std::string> frames;
};

class GalleryLayer : public Layer, public TableViewDataSource {
 public:
  static GalleryLayer* Create() { return InitAndAutorelease(new GalleryLayer()); }
  const char* GetKind() const override { return "GalleryLayer"; }

  Size TableCellSizeForIndex(TableView*, ptrdiff_t idx) override {
    return {720, rows_[size_t(idx)].heading.empty() ? kRowHeight : kHeaderHeight};
  }
  ptrdiff_t NumberOfCellsInTableView(TableView*) override { return ptrdiff_t(rows_.size()); }
  TableViewCell* TableCellAtIndex(TableView* table, ptrdiff_t idx) override;

 protected:
  bool Init() override;

 private:
  void LoadRows();

  std::vector<Row> rows_;
  TableView* table_ = nullptr;
};

// Each sheet gives one heading row, then its frames in groups of kColumns: ten frames make rows of
// 4, 4 and 2. A sheet without frames still gets its heading.
void GalleryLayer::LoadRows() {
  namespace fs = std::filesystem;
  std::vector<std::string> sheets;
  std::error_code error;
  const fs::path folder = fs::path(FileUtils::GetAssetsRoot()) / "pList";
  // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
  // an exception, and the message row at the end is shown.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".plist")
      sheets.push_back("pList/" + entry.path().filename().string());
  }
  // Directory iteration has no defined order; sorting keeps the list the same from run to run.
  std::sort(sheets.begin(), sheets.end());
  SpriteFrameCache& cache = SpriteFrameCache::GetInstance();
  for (const std::string& sheet : sheets) {
    cache.AddSpriteFramesWithFile(sheet);
    const auto& names = cache.GetFrameNames(sheet);
    rows_.push_back({sheet + "  (" + std::to_string(names.size()) + " frames)", {}});
    for (size_t i = 0; i < names.size(); i += kColumns) {
      rows_.push_back({"",
                       {names.begin() + ptrdiff_t(i),
                        names.begin() + ptrdiff_t(std::min(names.size(), i + kColumns))}});
    }
  }
  if (rows_.empty()) rows_.push_back({"no sprite sheets under " + folder.string(), {}});
}

bool GalleryLayer::Init() {
  if (!Layer::Init()) return false;
  AddChild(LayerColor::Create({255, 182, 7, 255}), -1);
  LoadRows();

  table_ = TableView::Create(this, {720, 1280});
  table_->SetVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
  table_->SetContentOffset(table_->MinContainerOffset());  // the first sheet at the top
  AddChild(table_);

  auto* keys = EventListenerKeyboard::Create();
  keys->onKeyReleased = [this](KeyCode key, Event*) {
    // Up lowers the offset towards its minimum, where the first sheet shows, and Down raises it.
    // Other keys give 0 and are ignored.
    const float step = key == KeyCode::Up ? -kKeyScroll : key == KeyCode::Down ? kKeyScroll : 0;
    if (step == 0) return;
    const float y = std::clamp(table_->GetContentOffset().y + step, table_->MinContainerOffset().y,
                               table_->MaxContainerOffset().y);
    table_->SetContentOffset({0, y}, true);
  };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

TableViewCell* GalleryLayer::TableCellAtIndex(TableView* table, ptrdiff_t idx) {
  TableViewCell* cell = table->DequeueCell();
  if (cell == nullptr) cell = TableViewCell::Create();
  // A reused cell may still carry the children of the row it showed before.
  cell->RemoveAllChildren();
  const Row& row = rows_[size_t(idx)];
  if (!row.heading.empty()) {
    Label* heading = Label::CreateWithSystemFont(row.heading, "", 30);
    heading->SetAnchorPoint({0, 0.5f});
    heading->SetPosition(20, kHeaderHeight * 0.5f);
    heading->SetTextColor({60, 30, 0, 255});
    cell->AddChild(heading);
    return cell;
  }
  for (size_t i = 0; i < row.frames.size(); ++i) {
    const float left = 0 + kTile * float(i);
    // The backing covers heights 55 to 205, so its middle is at 130, the same height as the
    // picture's position below.
    LayerColor* back = LayerColor::Create({255, 222, 143, 255}, kTile - 10, kPicture + 10);
    back->SetPosition(left + 5, 55);
    cell->AddChild(back);

    Sprite* sprite = Sprite::CreateWithSpriteFrameName(row.frames[i]);
    const Size size = sprite->GetContentSize();
    // Large pictures shrink to fit and small ones keep their size: 280 x 100 gives 140 / 280 =
    // 0.5, while 70 x 70 would give 2 and is held at 1. The 1.0f among the sizes avoids dividing
    // by zero for an empty picture.
    const float fit = std::min(1.0f, kPicture / std::max({size.width, size.height, 1.0f}));
    sprite->SetScale(fit);
    sprite->SetPosition(left + kTile * 0.5f, 60 + kPicture * 0.5f);
    cell->AddChild(sprite);

    Label* name = Label::CreateWithSystemFont(row.frames[i], "", 15, {kTile - 8, 48},
                                              TextHAlignment::Center, TextVAlignment::Top);
    name->SetTextColor({60, 30, 0, 255});
    name->SetPosition(left + kTile * 0.5f, 28);
    cell->AddChild(name);
  }
  return cell;
}

}  // namespace

Scene* CreateGalleryScene() {
  Scene* scene = Scene::Create();
  scene->AddChild(GalleryLayer::Create());
  return scene;
}

}  // namespace tev::desktop

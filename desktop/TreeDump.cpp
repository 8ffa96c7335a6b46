/*
 * Walks a node tree depth first and streams it as JSON text, parent before children, without
 * building a document in memory. The fields common to all nodes are written for each one, and a
 * few node types add their own between the name and the position. Keys and values must be written
 * strictly in turn, and each start matched by its end, or the writer's output is malformed.
 */
#include "desktop/TreeDump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/Node.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

namespace tev::desktop {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void Pair(Writer& w, const char* key, float a, float b) {
  w.Key(key);
  w.StartArray();
  w.Double(double(a));
  w.Double(double(b));
  w.EndArray();
}

// The length is passed explicitly, so a value containing a zero character is not cut short there.
void String(Writer& w, const char* key, const std::string& value) {
  w.Key(key);
  w.String(value.c_str(), rapidjson::SizeType(value.size()));
}

void WriteNode(Writer& w, const Node& node) {
  w.StartObject();
  w.Key("kind");
  w.String(node.GetKind());
  w.Key("tag");
  w.Int(node.GetTag());
  String(w, "name", node.GetName());
  // At most one branch applies, and the first type that matches decides. A subclass of Sprite is
  // thus written as a sprite; nodes of other types get no extra field.
  if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
    String(w, "frame", sprite->GetSpriteFrameName());
  } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
    String(w, "text", label->GetString());
  } else if (const auto* button = dynamic_cast<const Button*>(&node)) {
    String(w, "frame", button->GetRendererNormal()->GetSpriteFrameName());
  } else if (const auto* bar = dynamic_cast<const ProgressTimer*>(&node)) {
    // A bar without a sprite still writes its frame, as empty text, so readers find the key on
    // every progress timer.
    String(w, "frame", bar->GetSprite() != nullptr ? bar->GetSprite()->GetSpriteFrameName() : "");
    w.Key("percentage");
    w.Double(double(bar->GetPercentage()));
  }
  Pair(w, "position", node.GetPositionX(), node.GetPositionY());
  Pair(w, "anchor", node.GetAnchorPoint().x, node.GetAnchorPoint().y);
  Pair(w, "size", node.GetContentSize().width, node.GetContentSize().height);
  Pair(w, "scale", node.GetScaleX(), node.GetScaleY());
  w.Key("rotation");
  w.Double(double(node.GetRotation()));
  w.Key("visible");
  w.Bool(node.IsVisible());
  w.Key("opacity");
  w.Int(node.GetOpacity());
  w.Key("z");
  w.Int(node.GetLocalZOrder());
  w.Key("children");
  w.StartArray();
  // Recursion nests each child's object inside this array. A leaf writes an empty array, so the
  // key is present at every depth.
  for (const Node* child : node.GetChildren()) WriteNode(w, *child);
  w.EndArray();
  w.EndObject();
}

}  // namespace

std::string DumpTree(const Node& root) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.SetIndent(' ', 1);
  // Keeps number pairs such as the position on one line, while object members still get lines of
  // their own.
  writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
  WriteNode(writer, root);
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace tev::desktop

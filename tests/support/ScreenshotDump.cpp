#include "tests/support/ScreenshotDump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace testing_support::shots {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void writeStrings(Writer& writer, const char* key, const std::vector<std::string>& values) {
  writer.Key(key);
  writer.StartArray();
  for (const std::string& value : values) writer.String(value);
  writer.EndArray();
}

void writeBox(Writer& writer, const engine::Rect& box) {
  writer.StartArray();
  for (float value : {box.getMinX(), box.getMinY(), box.size.width, box.size.height}) writer.Double(value);
  writer.EndArray();
}

}  // namespace

std::string sceneDump(const DumpHeader& header, const std::vector<ShownNode>& nodes,
                      const std::vector<std::string>& texts, const std::vector<std::string>& faults) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.SetFormatOptions(rapidjson::kFormatSingleLineArray);
  writer.StartObject();
  writer.Key("program");
  writer.String(header.program);
  writer.Key("test");
  writer.String(header.test);
  writer.Key("state");
  writer.String(header.state);
  writer.Key("screen");
  writer.Int(header.screenId);
  writer.Key("frame");
  writeBox(writer, engine::Rect(0, 0, header.frame.width, header.frame.height));
  writer.Key("nodes");
  writer.StartArray();
  for (const ShownNode& shown : nodes) {
    const engine::Node* node = shown.walked.node;
    writer.StartObject();
    writer.Key("layer");
    writer.String(shown.inOverlay ? "overlay" : "scene");
    writer.Key("path");
    writer.String(shown.walked.path);
    writer.Key("type");
    writer.String(kindOf(node));
    if (!node->getName().empty()) {
      writer.Key("name");
      writer.String(node->getName());
    }
    writer.Key("box");
    writeBox(writer, worldBox(shown.walked));
    writer.Key("opacity");
    writer.Int(node->getOpacity());
    std::string text;
    if (shownText(node, text)) {
      writer.Key("text");
      writer.String(text);
    }
    if (shown.drawing.primitives > 0) {
      writer.Key("changedPixels");
      writer.Int64(shown.drawing.changed);
    }
    writer.EndObject();
  }
  writer.EndArray();
  writeStrings(writer, "texts", texts);
  writeStrings(writer, "faults", faults);
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace testing_support::shots

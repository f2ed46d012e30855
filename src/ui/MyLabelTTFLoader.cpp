/*
 * Replaces the layout library's "label" loader with one that creates QenUILabel nodes and sends
 * their text, font, size, colour, opacity, blend and alignment properties through that class's own
 * mySet methods. onHandleProperty converts each value first and calls a setter only if that
 * worked, so a bad value leaves the label untouched and is answered with wrongType, naming the
 * form expected. Other properties go to LabelLoader.
 */
#include "ui/MyLabelTTFLoader.h"

#include <memory>

#include "engine/layout/BlendModeProperty.h"
#include "ui/QenUILabel.h"

using engine::layout::PropertyResult;

void MyLabelTTFLoader::install(engine::layout::NodeLoaderLibrary& library) {
  // The name is freed first, so that this loader alone answers to "label".
  library.unregisterLoader("label");
  library.registerLoader("label", std::make_shared<MyLabelTTFLoader>());
}

engine::RefPtr<engine::Label> MyLabelTTFLoader::createLabel() { return QenUILabel::create(); }

PropertyResult MyLabelTTFLoader::onHandleProperty(engine::Node* node, const std::string& name,
                                                  const engine::layout::PropertyValue& value) {
  auto* label = dynamic_cast<QenUILabel*>(node);
  // A node of another class lacks the mySet methods, so the base loader handles the property.
  if (!label) return LabelLoader::onHandleProperty(node, name, value);
  if (name == "fontName" || name == "string") {
    auto text = value.asString();
    if (!text) return PropertyResult::wrongType("a string");
    name == "string" ? label->mySetString(*text) : label->mySetName(*text);
  } else if (name == "fontSize") {
    auto size = value.asNumber();
    // Zero passes: only a missing number or one below 0 is refused.
    if (!size || *size < 0) return PropertyResult::wrongType("a number, not negative");
    label->mySetSize(*size);
  } else if (name == "dimensions") {
    auto dimensions = value.asSize();
    if (!dimensions) return PropertyResult::wrongType("[width, height], neither negative");
    label->mySetDims(*dimensions);
  } else if (name == "opacity") {
    auto opacity = value.asOpacity();
    if (!opacity) return PropertyResult::wrongType("0..255");
    label->mySetOpacity(*opacity);
  } else if (name == "color") {
    auto color = value.asColor();
    if (!color) return PropertyResult::wrongType("[r, g, b] or \"#rrggbb\"");
    label->mySetColor(*color);
  } else if (name == "blendFunc") {
    auto blend = engine::layout::readBlendMode(value);
    if (!blend) return PropertyResult::wrongType("\"normal\" or \"additive\"");
    label->mySetBlendFunc(*blend);
  } else if (name == "horizontalAlignment" || name == "verticalAlignment") {
    // A value that is not a string becomes "", which matches none of the words below and so ends
    // in wrongType.
    const std::string text = value.asString().value_or("");
    const bool horizontal = name == "horizontalAlignment";
    // The words depend on the axis: "center" suits both, but "top" for horizontalAlignment fails
    // both tests and is answered with the horizontal words.
    if (horizontal && (text == "left" || text == "center" || text == "right")) {
      label->mySetHAlign(text == "left"     ? engine::TextHAlignment::Left
                         : text == "center" ? engine::TextHAlignment::Center
                                            : engine::TextHAlignment::Right);
    } else if (!horizontal && (text == "top" || text == "center" || text == "bottom")) {
      label->mySetVAlign(text == "top"      ? engine::TextVAlignment::Top
                         : text == "center" ? engine::TextVAlignment::Center
                                            : engine::TextVAlignment::Bottom);
    } else {
      return PropertyResult::wrongType(horizontal ? "\"left\", \"center\" or \"right\""
                                                  : "\"top\", \"center\" or \"bottom\"");
    }
  } else {
    return LabelLoader::onHandleProperty(node, name, value);
  }
  return PropertyResult::applied();
}

/*
 * Turns the text properties of a layout entry into setter calls on a Label and leaves all other
 * names to NodeLoader. Each value is read and checked before its setter runs, so a wrong value
 * leaves the label as it was and comes back as a description of what was expected.
 */
#include "engine/layout/LabelLoader.h"

#include "engine/layout/BlendModeProperty.h"

namespace engine::layout {

// The hook for subclasses: createNode() is final and returns what this makes, so a loader derived
// from this one still yields a Label and the cast in onHandleProperty keeps working.
RefPtr<Label> LabelLoader::createLabel() { return Label::create(); }

PropertyResult LabelLoader::onHandleProperty(Node* node, const std::string& name,
                                             const PropertyValue& value) {
  using R = PropertyResult;
  auto* label = dynamic_cast<Label*>(node);
  // A node that is no Label still gets the common properties; label names then go to the base
  // handler.
  if (!label) return NodeLoader::onHandleProperty(node, name, value);
  if (name == "fontName" || name == "string") {
    auto text = value.asString();
    if (!text) return R::wrongType("a string");
    name == "string" ? label->setString(*text) : label->setFontName(*text);
  } else if (name == "fontSize") {
    auto size = value.asNumber();
    // Zero passes; only negative sizes are refused here.
    if (!size || *size < 0) return R::wrongType("a number, not negative");
    label->setFontSize(*size);
  } else if (name == "dimensions") {
    auto dimensions = value.asSize();
    if (!dimensions) return R::wrongType("[width, height], neither negative");
    label->setDimensions(*dimensions);
  } else if (name == "horizontalAlignment") {
    auto text = value.asString().value_or("");
    if (text == "left") {
      label->setHorizontalAlignment(TextHAlignment::Left);
    } else if (text == "center") {
      label->setHorizontalAlignment(TextHAlignment::Center);
    } else if (text == "right") {
      label->setHorizontalAlignment(TextHAlignment::Right);
    } else {
      return R::wrongType("\"left\", \"center\" or \"right\"");
    }
  } else if (name == "verticalAlignment") {
    auto text = value.asString().value_or("");
    if (text == "top") {
      label->setVerticalAlignment(TextVAlignment::Top);
    } else if (text == "center") {
      label->setVerticalAlignment(TextVAlignment::Center);
    } else if (text == "bottom") {
      label->setVerticalAlignment(TextVAlignment::Bottom);
    } else {
      return R::wrongType("\"top\", \"center\" or \"bottom\"");
    }
  } else if (name == "blendFunc") {
    auto blend = readBlendMode(value);
    if (!blend) return R::wrongType("\"normal\" or \"additive\"");
    label->setBlendMode(*blend);
  } else {
    return NodeLoader::onHandleProperty(node, name, value);
  }
  return R::applied();
}

}  // namespace engine::layout

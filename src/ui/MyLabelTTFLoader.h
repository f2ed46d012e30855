#pragma once

#include "engine/layout/LabelLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"

// The layout reader's loader for text labels, making QenUILabel and handing the text
// properties to its storing setters; the other properties keep the reader's handling.
class MyLabelTTFLoader : public engine::layout::LabelLoader {
 public:
  // Puts this loader in place of the library's loader of "label".
  static void install(
      engine::layout::NodeLoaderLibrary& library = engine::layout::NodeLoaderLibrary::shared());

  engine::layout::PropertyResult onHandleProperty(engine::Node* node, const std::string& name,
                                                  const engine::layout::PropertyValue& value) override;

 protected:
  engine::RefPtr<engine::Label> createLabel() override;
};

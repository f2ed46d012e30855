#pragma once

#include <string>

#include "engine/Create.h"
#include "engine/Node.h"
#include "ui/DesignerView.h"

// A level indicator of the profile page over a node with its own timelines: the level is
// shown by running the timeline named after it.
class viLoaderCount : public engine::Node, public tavlo2::DesignerView {
 public:
  // Runs the timeline `level`; false when the layout has none of that name.
  bool ShowLevel(const std::string& level);

 protected:
  viLoaderCount() = default;
  template <class T>
  static engine::RefPtr<T> make(engine::Node* node, const char* what) {
    if (!node) return nullptr;
    engine::RefPtr<T> loader = engine::createRef<T>();
    loader->wrap(node, nullptr, what);
    return loader;
  }
};

// Extra match time, levels 0 to 15.
class viLoaderTimecount : public viLoaderCount {
 public:
  static engine::RefPtr<viLoaderTimecount> createWithNode(engine::Node* node);

 protected:
  viLoaderTimecount() = default;
};

// Experience bonus, levels 0 to 20.
class viLoaderBonuscount : public viLoaderCount {
 public:
  static engine::RefPtr<viLoaderBonuscount> createWithNode(engine::Node* node);

 protected:
  viLoaderBonuscount() = default;
};

// The pro upgrade: "0" or "1".
class viLoaderPro : public viLoaderCount {
 public:
  static engine::RefPtr<viLoaderPro> createWithNode(engine::Node* node);

 protected:
  viLoaderPro() = default;
};

/*
 * Reads a JSON layout by name and builds its node tree, then its timelines. Each read runs in a
 * fresh Builder: buildLayout parses a file and passes its root object to buildNode, which makes
 * nodes through their loaders and recurses through buildChildren, while an entry of type "layout"
 * goes through buildInclude back to buildLayout. Each file has its own LayoutScope, filled as
 * nodes are made and then used to find the targets of overrides and tracks, so the tree must be
 * complete before timelines are read. A failure records its message in error_ and returns null or
 * false up the chain.
 */
#include "engine/layout/LayoutReader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/FileUtils.h"
#include "engine/layout/PropertyValue.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/TimelineManager.h"

namespace engine::layout {

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
  // The length test must come first: with a text shorter than the suffix, the unsigned subtraction
  // would wrap. For "menu.json" the comparison starts at 9 - 5 = 4.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Also used for string values, so the caller must have checked IsString(). Passing the length
// keeps text after an embedded NUL.
std::string memberName(const rapidjson::Value& name) {
  return std::string(name.GetString(), name.GetStringLength());
}

// What one layout file builds: its nodes by name (for tracks and overrides) and the
// loader of each node (for overrides applied after the node was made).
struct LayoutScope {
  // Plain pointers that own nothing: they hold only while the tree is alive. Nodes that share a
  // name are all kept, so a lookup can tell an ambiguous name from a missing one.
  std::map<std::string, std::vector<Node*>> names;
  // Holds unnamed nodes too, since buildInclude looks up the root here whether or not it has a
  // name.
  std::unordered_map<const Node*, std::shared_ptr<NodeLoader>> loaders;
};

// One read. Failures set error_ and unwind by returning null.
class Builder {
 public:
  explicit Builder(const NodeLoaderLibrary& library) : library_(library) {}

  // On success the caller may take the file's scope through scopeOut; on failure scopeOut is left
  // untouched.
  RefPtr<Node> buildLayout(const std::string& name, LayoutScope* scopeOut = nullptr);
  const std::string& error() const { return error_; }

 private:
  RefPtr<Node> buildNode(const rapidjson::Value& json, const std::string& where, int depth,
                         LayoutScope& scope);
  RefPtr<Node> buildInclude(const rapidjson::Value& json, const std::string& where, LayoutScope& scope);
  bool applyProperties(Node* node, NodeLoader& loader, const rapidjson::Value& json, const std::string& where,
                       const std::vector<std::string>& reserved);
  bool applyOverrides(const rapidjson::Value& overrides, const std::string& where, LayoutScope& inner);
  bool buildChildren(Node* node, const rapidjson::Value& json, const std::string& where, int depth,
                     LayoutScope& scope);
  bool readTimelines(const rapidjson::Value& json, Node* root, LayoutScope& scope, TimelineManager& manager);
  bool readTrack(const rapidjson::Value& json, const std::string& where, Node* root, LayoutScope& scope,
                 Track& track);
  bool autoPlay(TimelineManager& manager, const rapidjson::Value* value, const std::string& where);
  void registerName(LayoutScope& scope, const std::string& name, Node* node) {
    // Unnamed nodes are left out, so no override or track can address them.
    if (!name.empty()) scope.names[name].push_back(node);
  }
  // Keeps the first message, which is the one closest to the fault. Callers higher up add their
  // place by writing error_ directly. The null result suits functions that return a node; those
  // returning bool write "fail(...), false" because nullptr does not convert to bool in a return.
  std::nullptr_t fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where.empty() ? what : where + ": " + what;
    return nullptr;
  }

  const NodeLoaderLibrary& library_;
  std::vector<std::string> stack_;  // layouts being built, outermost first
  std::string error_;
};

RefPtr<Node> Builder::buildLayout(const std::string& name, LayoutScope* scopeOut) {
  // Names are compared as spelled, so "a" and "a.json" count as two layouts and a cycle through
  // both spellings is caught one level later. If a embeds b and b embeds a, the stack holds a and
  // b and the message shows "a > b > a".
  if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) {
    std::string cycle;
    for (const auto& entry : stack_) cycle += entry + " > ";
    return fail("", "layout " + quoted(name) + " embeds itself (" + cycle + name + ")");
  }
  if (static_cast<int>(stack_.size()) >= LayoutReader::kMaxNesting) {
    return fail("", "layouts nested deeper than " + std::to_string(LayoutReader::kMaxNesting));
  }
  const std::string path = LayoutReader::findLayoutFile(name);
  if (path.empty()) return fail("", "layout " + quoted(name) + ": no such file");
  const auto bytes = FileUtils::instance().getDataFromFile(path);
  if (!bytes) return fail("", "layout " + quoted(name) + ": cannot read " + path);

  rapidjson::Document document;
  // The iterative parser keeps the call stack flat however deep the JSON nests; the nesting limit
  // of buildNode applies only after parsing. The data is parsed by its length, so it needs no
  // terminating zero. JSON values passed on from here point into this document and must not
  // outlive this call.
  document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag |
                 rapidjson::kParseTrailingCommasFlag | rapidjson::kParseNanAndInfFlag>(
      reinterpret_cast<const char*>(bytes->data()), bytes->size());
  const std::string prefix = "layout " + quoted(name);
  if (document.HasParseError()) {
    return fail(prefix, std::string("bad JSON at byte ") + std::to_string(document.GetErrorOffset()) + ": " +
                            rapidjson::GetParseError_En(document.GetParseError()));
  }
  if (!document.IsObject()) return fail(prefix, "the file must hold one object");
  for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
    const std::string key = memberName(member->name);
    // Unknown members are errors, so a misspelt "timelines" fails the read instead of silently
    // dropping the animation.
    if (key != "root" && key != "timelines" && key != "autoPlay")
      return fail(prefix, "unknown member " + quoted(key));
  }
  auto rootJson = document.FindMember("root");
  if (rootJson == document.MemberEnd()) return fail(prefix, "no \"root\" node");

  // Pushed only after the file has been parsed and checked. There is no return between here and
  // pop_back(), which keeps the stack balanced on failure as well.
  stack_.push_back(name);
  LayoutScope scope;
  RefPtr<Node> root = buildNode(rootJson->value, "root", 0, scope);
  if (root) {
    auto manager = TimelineManager::create(root.get());
    // The node carries the manager even when the file has no timelines, so buildInclude can ask an
    // embedded root for it.
    root->setUserObject(manager.get());
    auto timelines = document.FindMember("timelines");
    const bool timelinesOk =
        timelines == document.MemberEnd() || readTimelines(timelines->value, root.get(), scope, *manager);
    auto play = document.FindMember("autoPlay");
    // Timelines come before autoPlay because it looks up one of them by name. If either fails, the
    // finished tree is given up too, so the caller gets no layout without its animations.
    if (!timelinesOk ||
        !autoPlay(*manager, play == document.MemberEnd() ? nullptr : &play->value, "autoPlay")) {
      root->setUserObject(nullptr);
      root = nullptr;
    }
  }
  stack_.pop_back();
  // For a layout "menu" whose root embeds "btn", with an unknown type "foo" at the root of "btn",
  // the message grows outwards to: layout "menu": root: layout "btn": root: unknown type "foo".
  if (!root) {
    // Tell where in which file, innermost last.
    error_ = prefix + ": " + error_;
    return nullptr;
  }
  if (scopeOut) *scopeOut = std::move(scope);
  return root;
}

RefPtr<Node> Builder::buildNode(const rapidjson::Value& json, const std::string& where, int depth,
                                LayoutScope& scope) {
  // The root has depth 0, so with a limit of 64 a node at depth 63 is still built and one at depth
  // 64 is refused.
  if (depth >= LayoutReader::kMaxNesting) return fail(where, "nodes nested too deep");
  if (!json.IsObject()) return fail(where, "a node must be an object, not " + PropertyValue(json).describe());
  auto type = json.FindMember("type");
  if (type == json.MemberEnd() || !type->value.IsString()) return fail(where, "no \"type\"");
  const std::string typeName = memberName(type->value);
  std::string name;
  if (auto found = json.FindMember("name"); found != json.MemberEnd()) {
    if (!found->value.IsString()) return fail(where, "\"name\" must be a string");
    name = memberName(found->value);
  }
  const std::string here = name.empty() ? where : where + " " + quoted(name);

  // Handled before the library lookup, so a loader registered under "layout" would not be reached
  // from here.
  if (typeName == "layout") return buildInclude(json, here, scope);

  auto loader = library_.find(typeName);
  if (!loader) return fail(here, "unknown type " + quoted(typeName));
  RefPtr<Node> node = loader->createNode();
  if (!node) return fail(here, "the loader of " + quoted(typeName) + " made no node");
  node->setName(name);
  // The three names skipped here are structure handled by this method; every other member must be
  // known to the loader.
  if (!applyProperties(node.get(), *loader, json, here, {"type", "name", "children"})) return nullptr;
  // Recorded before registerName, so each name in the scope leads to a node that also has a loader
  // entry. applyOverrides relies on that.
  scope.loaders[node.get()] = loader;
  registerName(scope, name, node.get());
  if (!buildChildren(node.get(), json, here, depth, scope)) return nullptr;
  return node;
}

RefPtr<Node> Builder::buildInclude(const rapidjson::Value& json, const std::string& where,
                                   LayoutScope& scope) {
  auto layout = json.FindMember("layout");
  if (layout == json.MemberEnd() || !layout->value.IsString()) return fail(where, "no \"layout\" to embed");
  LayoutScope inner;
  RefPtr<Node> subRoot = buildLayout(memberName(layout->value), &inner);
  if (!subRoot) {
    error_ = where + ": " + error_;
    return nullptr;
  }
  // Overrides run before the embedding entry's own properties, so on the embedded root the latter
  // win. With opacity 100 in the sub-layout, 150 in an override naming its root and 200 on the
  // entry, the root ends at 200.
  if (auto overrides = json.FindMember("overrides"); overrides != json.MemberEnd()) {
    if (!applyOverrides(overrides->value, where + " overrides", inner)) return nullptr;
  }
  // The entry is there because buildNode or a nested buildInclude recorded the root's loader
  // before buildLayout succeeded.
  auto loader = inner.loaders.at(subRoot.get());
  if (!applyProperties(subRoot.get(), *loader, json, where,
                       {"type", "name", "children", "layout", "overrides", "autoPlay"})) {
    return nullptr;
  }
  // buildNode has already checked that the name is a string. Without one, the root keeps the name
  // from its own file and is registered under that.
  if (auto found = json.FindMember("name"); found != json.MemberEnd())
    subRoot->setName(memberName(found->value));
  // Only the embedded root enters the outer scope. Nodes deeper in the sub-layout stay hidden from
  // this file's tracks, and the same name may be used in both files.
  scope.loaders[subRoot.get()] = loader;
  registerName(scope, subRoot->getName(), subRoot.get());
  if (auto play = json.FindMember("autoPlay"); play != json.MemberEnd()) {
    // The sub-layout's own "autoPlay" has already taken effect, so this one has the last word; an
    // empty name stops what the sub-layout started.
    if (!autoPlay(*TimelineManager::of(subRoot.get()), &play->value, where + " autoPlay")) return nullptr;
  }
  // Extra children join the sub-layout's root; they belong to this file's scope.
  if (!buildChildren(subRoot.get(), json, where, 0, scope)) return nullptr;
  return subRoot;
}

bool Builder::applyProperties(Node* node, NodeLoader& loader, const rapidjson::Value& json,
                              const std::string& where, const std::vector<std::string>& reserved) {
  // "size" is held back and applied last, so it wins over a content size that another property's
  // handler may set, wherever it stands in the object. The other properties are applied in file
  // order. If "size" occurs twice, the last one counts.
  const rapidjson::Value* size = nullptr;
  auto apply = [&](const std::string& key, const rapidjson::Value& value) {
    const PropertyValue property(value);
    const PropertyResult result = loader.onHandleProperty(node, key, property);
    switch (result.status) {
      case PropertyResult::Status::Applied:
        return true;
      case PropertyResult::Status::Unknown:
        fail(where, "unknown property " + quoted(key));
        return false;
      case PropertyResult::Status::WrongType:
        fail(where,
             "property " + quoted(key) + " must be " + result.expected + ", not " + property.describe());
        return false;
    }
    return false;
  };
  for (auto member = json.MemberBegin(); member != json.MemberEnd(); ++member) {
    const std::string key = memberName(member->name);
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    if (key == "size") {
      size = &member->value;
      continue;
    }
    if (!apply(key, member->value)) return false;
  }
  return !size || apply("size", *size);
}

// Targets are looked up among the names of the embedded file itself. In a layout that it embeds in
// turn, only the root can be reached; deeper nodes need overrides in the file between.
bool Builder::applyOverrides(const rapidjson::Value& overrides, const std::string& where,
                             LayoutScope& inner) {
  if (!overrides.IsObject()) return fail(where, "must be an object of node names"), false;
  for (auto member = overrides.MemberBegin(); member != overrides.MemberEnd(); ++member) {
    const std::string target = memberName(member->name);
    const std::string here = where + " " + quoted(target);
    auto found = inner.names.find(target);
    if (found == inner.names.end()) return fail(here, "no node of that name in the embedded layout"), false;
    if (found->second.size() != 1) return fail(here, "several nodes have that name"), false;
    if (!member->value.IsObject()) return fail(here, "must be an object of properties"), false;
    Node* node = found->second.front();
    // Nothing is reserved here, so keys such as "type" or "children" go to the loader like any
    // property.
    if (!applyProperties(node, *inner.loaders.at(node), member->value, here, {})) return false;
  }
  return true;
}

bool Builder::buildChildren(Node* node, const rapidjson::Value& json, const std::string& where, int depth,
                            LayoutScope& scope) {
  auto children = json.FindMember("children");
  if (children == json.MemberEnd()) return true;
  if (!children->value.IsArray()) return fail(where, "\"children\" must be an array"), false;
  for (rapidjson::SizeType i = 0; i < children->value.Size(); ++i) {
    // A child comes back with its properties and its own children in place, so property handlers
    // run before the node is attached to this parent.
    RefPtr<Node> child =
        buildNode(children->value[i], where + ".children[" + std::to_string(i) + "]", depth + 1, scope);
    if (!child) return false;
    node->addChild(child.get());
  }
  return true;
}

// Everything is collected in local vectors and handed over at the end, so a fault in any entry
// leaves the manager without new timelines.
bool Builder::readTimelines(const rapidjson::Value& json, Node* root, LayoutScope& scope,
                            TimelineManager& manager) {
  if (!json.IsArray()) return fail("timelines", "must be an array"), false;
  std::vector<Timeline> timelines;
  std::vector<std::string> nextNames;
  for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
    const std::string where = "timelines[" + std::to_string(i) + "]";
    const rapidjson::Value& entry = json[i];
    if (!entry.IsObject()) return fail(where, "must be an object"), false;
    Timeline timeline;
    // The default id is the position in the array. It can collide with an explicit one: if the
    // first entry says "id": 1, a second entry without an id is refused as taken.
    timeline.id = static_cast<int>(i);
    std::string next;
    bool hasDuration = false;
    const rapidjson::Value* tracks = nullptr;
    for (auto member = entry.MemberBegin(); member != entry.MemberEnd(); ++member) {
      const std::string key = memberName(member->name);
      const PropertyValue value(member->value);
      if (key == "name") {
        auto name = value.asString();
        if (!name || name->empty()) return fail(where, "\"name\" must be a non-empty string"), false;
        timeline.name = *name;
      } else if (key == "id") {
        auto id = value.asInt();
        if (!id || *id < 0) return fail(where, "\"id\" must be a whole number, not negative"), false;
        timeline.id = *id;
      } else if (key == "duration") {
        auto duration = value.asNumber();
        if (!duration || *duration < 0)
          return fail(where, "\"duration\" must be a number, not negative"), false;
        timeline.duration = *duration;
        hasDuration = true;
      } else if (key == "next") {
        auto name = value.asString();
        if (!name) return fail(where, "\"next\" must be a timeline name"), false;
        next = *name;
      } else if (key == "tracks") {
        if (!member->value.IsArray()) return fail(where, "\"tracks\" must be an array"), false;
        // Only remembered here and read after the loop, because the members come in any order and
        // the track messages include the timeline's name.
        tracks = &member->value;
      } else {
        return fail(where, "unknown member " + quoted(key)), false;
      }
    }
    if (timeline.name.empty()) return fail(where, "no \"name\""), false;
    const std::string here = where + " " + quoted(timeline.name);
    for (const auto& other : timelines) {
      if (other.id == timeline.id)
        return fail(here, "id " + std::to_string(timeline.id) + " is taken"), false;
    }
    float lastKey = 0;
    if (tracks) {
      for (rapidjson::SizeType t = 0; t < tracks->Size(); ++t) {
        Track track;
        if (!readTrack((*tracks)[t], here + ".tracks[" + std::to_string(t) + "]", root, scope, track))
          return false;
        // back() is the latest key, since readTrack refuses an empty list and sorts by time.
        lastKey = std::max(lastKey, track.keyframes.back().time);
        timeline.tracks.push_back(std::move(track));
      }
    }
    // Without a "duration" the timeline ends at the latest key of its tracks: ends at 0.5 and 1.2
    // give 1.2, and no tracks give 0. An explicit duration is taken as given, even if keys lie
    // beyond it.
    if (!hasDuration) timeline.duration = lastKey;
    timelines.push_back(std::move(timeline));
    nextNames.push_back(next);
  }
  // Resolved in a second pass so that "next" can name a later timeline or the timeline itself.
  // Among equal names the first one is taken. The index counts in file order, the order in which
  // the loop below hands the timelines over.
  for (std::size_t i = 0; i < timelines.size(); ++i) {
    if (nextNames[i].empty()) continue;
    auto found = std::find_if(timelines.begin(), timelines.end(),
                              [&](const Timeline& timeline) { return timeline.name == nextNames[i]; });
    if (found == timelines.end()) {
      return fail("timelines[" + std::to_string(i) + "]",
                  "\"next\" names no timeline: " + quoted(nextNames[i])),
             false;
    }
    timelines[i].nextIndex = static_cast<int>(found - timelines.begin());
  }
  for (auto& timeline : timelines) manager.addTimeline(std::move(timeline));
  return true;
}

bool Builder::readTrack(const rapidjson::Value& json, const std::string& where, Node* root,
                        LayoutScope& scope, Track& track) {
  if (!json.IsObject()) return fail(where, "must be an object"), false;
  std::string nodeName;
  std::optional<AnimatedProperty> property;
  const rapidjson::Value* keyframes = nullptr;
  for (auto member = json.MemberBegin(); member != json.MemberEnd(); ++member) {
    const std::string key = memberName(member->name);
    if (key == "node") {
      if (!member->value.IsString()) return fail(where, "\"node\" must be a node name"), false;
      nodeName = memberName(member->value);
    } else if (key == "property") {
      if (!member->value.IsString()) return fail(where, "\"property\" must be a string"), false;
      property = animatedPropertyNamed(memberName(member->value));
      if (!property) return fail(where, "cannot animate " + quoted(memberName(member->value))), false;
    } else if (key == "keyframes") {
      // Set aside until the property is known, because KeyValue::read needs it to interpret each
      // value and "keyframes" may come first in the object.
      keyframes = &member->value;
    } else {
      return fail(where, "unknown member " + quoted(key)), false;
    }
  }
  if (!property) return fail(where, "no \"property\""), false;
  if (nodeName.empty()) {
    // A track without a node name animates the root of its own layout.
    track.node = root;
  } else {
    auto found = scope.names.find(nodeName);
    if (found == scope.names.end()) return fail(where, "no node named " + quoted(nodeName)), false;
    if (found->second.size() != 1) return fail(where, "several nodes are named " + quoted(nodeName)), false;
    track.node = found->second.front();
  }
  // Checked once here, so a property that does not fit the node fails the read rather than showing
  // up during playback.
  if (!nodeHasProperty(*track.node, *property)) {
    return fail(where, "node " + quoted(nodeName) + " has no " + quoted(animatedPropertyName(*property))),
           false;
  }
  track.property = *property;
  if (!keyframes || !keyframes->IsArray() || keyframes->Empty()) {
    return fail(where, "\"keyframes\" must be a non-empty array"), false;
  }
  for (rapidjson::SizeType k = 0; k < keyframes->Size(); ++k) {
    const std::string here = where + ".keyframes[" + std::to_string(k) + "]";
    const rapidjson::Value& entry = (*keyframes)[k];
    if (!entry.IsObject()) return fail(here, "must be an object"), false;
    Keyframe keyframe;
    bool hasValue = false;
    for (auto member = entry.MemberBegin(); member != entry.MemberEnd(); ++member) {
      const std::string key = memberName(member->name);
      const PropertyValue value(member->value);
      if (key == "time") {
        auto time = value.asNumber();
        if (!time || *time < 0) return fail(here, "\"time\" must be a number, not negative"), false;
        keyframe.time = *time;
      } else if (key == "value") {
        auto keyValue = KeyValue::read(*property, value);
        if (!keyValue) {
          return fail(here,
                      "not a value of " + quoted(animatedPropertyName(*property)) + ": " + value.describe()),
                 false;
        }
        keyframe.value = *keyValue;
        hasValue = true;
      } else if (key == "easing") {
        auto easing = easingNamed(value.asString().value_or(""));
        if (!easing) return fail(here, "unknown easing"), false;
        keyframe.easing = *easing;
      } else {
        return fail(here, "unknown member " + quoted(key)), false;
      }
    }
    if (!hasValue) return fail(here, "no \"value\""), false;
    track.keyframes.push_back(std::move(keyframe));
  }
  // Keys may be listed in any order. The stable sort keeps keys with the same time in file order,
  // so the file decides which of them comes first.
  std::stable_sort(track.keyframes.begin(), track.keyframes.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return true;
}

// An absent value leaves the manager as it is, an empty name stops it, and any other name must be
// one of its timelines.
bool Builder::autoPlay(TimelineManager& manager, const rapidjson::Value* value, const std::string& where) {
  if (!value) return true;
  if (!value->IsString()) return fail(where, "must be a timeline name (\"\" for none)"), false;
  const std::string name = memberName(*value);
  if (name.empty()) {
    manager.stopTimeline();
    return true;
  }
  if (!manager.runTimeline(name)) return fail(where, "no timeline named " + quoted(name)), false;
  return true;
}

}  // namespace

LayoutReader::LayoutReader(const NodeLoaderLibrary& library) : library_(library) {}

std::string LayoutReader::findLayoutFile(const std::string& name) {
  // Without this, an empty name would search for a file called ".json".
  if (name.empty()) return "";
  const std::string file = endsWith(name, ".json") ? name : name + ".json";
  const FileUtils& files = FileUtils::instance();
  for (const std::string& candidate : {file, "layouts/" + file}) {
    std::string path = files.fullPathForFilename(candidate);
    if (!path.empty()) return path;
  }
  return "";
}

LayoutResult LayoutReader::readFile(const std::string& name) const {
  // A new Builder for each read starts with an empty stack and no error, so one reader can be used
  // again after a failure.
  Builder builder(library_);
  LayoutResult result;
  result.root = builder.buildLayout(name);
  if (!result.root) result.error = builder.error();
  return result;
}

}  // namespace engine::layout

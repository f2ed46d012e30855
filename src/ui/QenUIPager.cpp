/*
 * Turns page numbers into timeline names, so that a page change plays a transition and its
 * completion starts the idle animation of the page reached. Pages run downwards from 0, so a
 * smaller number means forward.
 */
#include "ui/QenUIPager.h"

#include <map>
#include <string>

#include "engine/Create.h"

namespace {
const std::map<int, std::string> kForward = {
    {-1, "transition1to2"}, {-2, "transition2to3"}, {-3, "transition3to4"}, {-4, "transition4to5"}};
const std::map<int, std::string> kBack = {
    {-3, "transition5to4"}, {-2, "transition4to3"}, {-1, "transition3to2"}, {0, "transition2to1"}};
const std::map<std::string, std::string> kIdleAfter = {
    {"intro", "idle1"},          {"transition2to1", "idle1"}, {"transition1to2", "idle2"},
    {"transition3to2", "idle2"}, {"transition2to3", "idle3"}, {"transition4to3", "idle3"},
    {"transition3to4", "idle4"}, {"transition5to4", "idle4"}, {"transition4to5", "idle5"}};
}  // namespace

engine::RefPtr<QenUIPager> QenUIPager::createWithNode(engine::Node* designerNode) {
  engine::RefPtr<QenUIPager> pager = engine::createRef<QenUIPager>();
  pager->wrap(designerNode);
  pager->page = 0;
  pager->listenForCompletion();
  return pager;
}

void QenUIPager::goPage(int p) {
  if (page >= 0) page = 0;
  if (p == page) return;
  // Both tables are keyed by the destination alone. From 0, goPage(-1) plays "transition1to2" and
  // then "idle2"; goPage(0) from there plays "transition2to1" and then "idle1".
  const auto& table = p < page ? kForward : kBack;
  if (auto found = table.find(p); found != table.end()) runAnimation(found->second);
  page = p;
}

void QenUIPager::AnimationHandler() {
  if (auto found = kIdleAfter.find(lastCompletedAnimation()); found != kIdleAfter.end())
    runAnimation(found->second);
}

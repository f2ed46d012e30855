/*
 * Finds a response event by its text name, comparing it with each entry of a fixed table in turn.
 * The returned pointer refers to a static constant, so it stays valid and must not be freed.
 */
#include "ui/events/Events.h"

#include <array>

namespace tavlo2 {

const Event<QenNJResponse*>* ev::response(std::string_view name) {
  // The size must match the list: fewer entries would leave null pointers that the loop
  // dereferences.
  static constexpr std::array<const Event<QenNJResponse*>*, 22> kAll = {
      &kQenjrLevelList,   &kQenjrServerInfo,    &kQenjrNewsInfo,   &kQenjrUserInfo,    &kQenjrGameInfo,
      &kQenjrUpgradeList, &kQenjrHighScoreList, &kQenjrResultList, &kQenjrProductList, &kQenjrStringList,
      &kQenjrFriendInfo,  &kQenjrValuableSave,  &kQenjrTipList,    &kQenjrVersionInfo, &kQenjrBoardList,
      &kQenjrSubmitGame,  &kQenjrPunishUser,    &kQenjrNickSave,   &kQenjrWordInfo,    &kQenjrLevelItem,
      &kQenjrNewsItem,    &kQenjrStringItem};
  for (const Event<QenNJResponse*>* event : kAll) {
    if (event->name() == name) return event;
  }
  return nullptr;
}

}  // namespace tavlo2

#pragma once

#include <string>

#include "ui/events/Event.h"
#include "ui/events/EventProcessor.h"

class Word;
class QenNJResponse;

namespace tavlo2 {

// Every named event of the game, with its one argument type. Emit with
// `tavlo2::emit(tavlo2::ev::kBoardWord, text)`; listen with
// `events.on(tavlo2::ev::kBoardWord, [](const std::string& text) { ... })`.
// The names are the system's own and travel on the string bus unchanged.
struct ev {
  // The match: the board, the game manager, the scores.
  static constexpr Event<std::string> kBoardWord{"board-word"};  // the word drawn
  // 0 wrong, 1 correct, 2 already found
  static constexpr Event<int> kBoardUpdate{"board-update"};
  static constexpr Event<std::string> kCorrectWordFound{"correct-word-found"};
  static constexpr Event<void> kScoreUpdate{"score-update"};
  static constexpr Event<void> kLongestFound{"longest-found"};
  static constexpr Event<const Word*> kBonusWordFound{"bonus-word-found"};
  static constexpr Event<int> kStateChanged{"state-changed"};        // a gameState code
  static constexpr Event<std::string> kPreviewWord{"preview-word"};  // the path's letters
  static constexpr Event<const Word*> kPaintWord{"paint-word"};
  static constexpr Event<void> kUnpaintWord{"unpaint-word"};
  static constexpr Event<void> kClearBoard{"clear-board"};
  static constexpr Event<int> kGameBoardOutro{"game-board-outro"};
  static constexpr Event<void> kTempGemChange{"temp-gem-change"};
  static constexpr Event<void> kUserInterruptsTutorial{"user-interrupts-tutorial"};
  static constexpr Event<int> kAddXp{"add-xp"};
  static constexpr Event<int> kAddStar{"add-star"};
  static constexpr Event<void> kGpfRefreshData{"gpf-refresh-data"};

  // Screens, pop-ups and widgets.
  static constexpr Event<void> kLoaderCanceled{"loader-canceled"};
  static constexpr Event<void> kInfoExit{"info-exit"};
  static constexpr Event<void> kBeforeExit{"before-exit"};
  static constexpr Event<void> kMainMenu{"main-menu"};
  static constexpr Event<void> kExitGame{"exit-game"};
  static constexpr Event<int> kResultTypeButtonClick{"result-type-button-click"};  // tab index

  // Shop, profile, friends.
  static constexpr Event<void> kAvatarBought{"avatar-bought"};
  static constexpr Event<void> kNickChangeBought{"nick-change-bought"};
  static constexpr Event<void> kNickChangeUsed{"nick-change-used"};
  static constexpr Event<void> kNickChangeCancelWaiting{"nick-change-cancel-waiting"};
  static constexpr Event<void> kNickChangeKeyPad{"nick-change-key-pad"};
  static constexpr Event<void> kEnableSaveNickButton{"enable-save-nick-button"};
  static constexpr Event<void> kDisableSaveNickButton{"disable-save-nick-button"};
  static constexpr Event<void> kGemCountChanged{"gem-count-changed"};
  static constexpr Event<void> kBoughtFromDetails{"bought-from-details"};
  static constexpr Event<int> kAvatarSelectionChanged{"avatar-selection-changed"};
  static constexpr Event<void> kChangeStateFriendRemove{"change-state-friend-remove"};
  static constexpr Event<void> kChangeStateFriendProfile{"change-state-friend-profile"};
  static constexpr Event<std::string> kRemovePlayer{"remove-player"};  // the player's udid

  // One per response kind, carrying the response; element kinds never publish.
  static constexpr Event<QenNJResponse*> kQenjrLevelList{"qenjr-level-list"};
  static constexpr Event<QenNJResponse*> kQenjrServerInfo{"qenjr-server-info"};
  static constexpr Event<QenNJResponse*> kQenjrNewsInfo{"qenjr-news-info"};
  static constexpr Event<QenNJResponse*> kQenjrUserInfo{"qenjr-user-info"};
  static constexpr Event<QenNJResponse*> kQenjrGameInfo{"qenjr-game-info"};
  static constexpr Event<QenNJResponse*> kQenjrUpgradeList{"qenjr-upgrade-list"};
  static constexpr Event<QenNJResponse*> kQenjrHighScoreList{"qenjr-high-score-list"};
  static constexpr Event<QenNJResponse*> kQenjrResultList{"qenjr-result-list"};
  static constexpr Event<QenNJResponse*> kQenjrProductList{"qenjr-product-list"};
  static constexpr Event<QenNJResponse*> kQenjrStringList{"qenjr-string-list"};
  static constexpr Event<QenNJResponse*> kQenjrFriendInfo{"qenjr-friend-info"};
  static constexpr Event<QenNJResponse*> kQenjrValuableSave{"qenjr-valuable-save"};
  static constexpr Event<QenNJResponse*> kQenjrTipList{"qenjr-tip-list"};
  static constexpr Event<QenNJResponse*> kQenjrVersionInfo{"qenjr-version-info"};
  static constexpr Event<QenNJResponse*> kQenjrBoardList{"qenjr-board-list"};
  static constexpr Event<QenNJResponse*> kQenjrSubmitGame{"qenjr-submit-game"};
  static constexpr Event<QenNJResponse*> kQenjrPunishUser{"qenjr-punish-user"};
  static constexpr Event<QenNJResponse*> kQenjrNickSave{"qenjr-nick-save"};
  static constexpr Event<QenNJResponse*> kQenjrWordInfo{"qenjr-word-info"};
  static constexpr Event<QenNJResponse*> kQenjrLevelItem{"qenjr-level-item"};
  static constexpr Event<QenNJResponse*> kQenjrNewsItem{"qenjr-news-item"};
  static constexpr Event<QenNJResponse*> kQenjrStringItem{"qenjr-string-item"};

  // The response event of the given name, or null: a response kind publishes the event its
  // GetName() names.
  static const Event<QenNJResponse*>* response(std::string_view name);
};

}  // namespace tavlo2

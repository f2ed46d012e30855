#pragma once

// The fixed numbers the screens and the rules share: screen numbers (H::activeScn),
// information pop-up numbers, the game screen's "state-changed" codes and the ranking list
// kinds. They are the system's own values; only their names are ours.
namespace tavlo2 {

// The screen number each controller sets; 2, 6 and 19 are not used.
namespace screenId {
inline constexpr int scnDefault = 1;
inline constexpr int scnLogin = 3;
inline constexpr int scnMain = 4;
inline constexpr int scnGameType = 5;
inline constexpr int scnCountdown = 7;
inline constexpr int scnGame = 8;
inline constexpr int scnResult = 9;
inline constexpr int scnProfile = 10;
inline constexpr int scnScoreCard = 11;
inline constexpr int scnLevelProgress = 12;
inline constexpr int scnHighScoreType = 13;
inline constexpr int scnRating = 14;
inline constexpr int scnExperience = 15;
inline constexpr int scnProductType = 16;
inline constexpr int scnListExtras = 17;
inline constexpr int scnListAvatars = 18;
inline constexpr int scnShopDetail = 20;
inline constexpr int scnFriends = 21;
inline constexpr int scnTutorial = 22;
inline constexpr int scnCredits = 23;
inline constexpr int scnLanguages = 24;
inline constexpr int scnStartLanguages = 25;
}  // namespace screenId

// Information pop-up numbers (scnInfo::ShowInfo); other numbers show no content.
namespace infoPopup {
inline constexpr int kDictionary = 5;
inline constexpr int kDuplicateGame = 6;
inline constexpr int kNickSuccess = 10;
inline constexpr int kNickDuplicate = 11;
inline constexpr int kNickTooLong = 12;
inline constexpr int kAvatarBought = 21;
inline constexpr int kAvatarNotBought = 22;
inline constexpr int kExtraTime = 25;
inline constexpr int kProHint = 28;
inline constexpr int kNetworkError = 29;
}  // namespace infoPopup

// The game screen's "state-changed" codes.
namespace gameState {
inline constexpr int kPlayBegins = 1;
inline constexpr int kPlayOver = 2;          // grace phase begins
inline constexpr int kGamePanelsOut = 3;     // "outroGame" ended
inline constexpr int kEndPanelsIn = 33;      // "introEndgame" ended
inline constexpr int kWaiting = 4;           // less than the grace seconds left
inline constexpr int kSummaryShown = 5;      // the summary panel's own step
inline constexpr int kFinal = 8;             // 13 seconds or less left
inline constexpr int kShowResults = 9;       // "outroEndgame" ended
inline constexpr int kNextMatch = 11;        // the next-game prompt starts the next match
inline constexpr int kNextGameShown = 88;    // the summary panel's own step
inline constexpr int kSurvivalTimeOut = 99;  // Survival time ran out during play
}  // namespace gameState

// Ranking list kinds (resultType).
namespace resultType {
inline constexpr int Rating = 1;
inline constexpr int XP = 2;
inline constexpr int DailyXP = 3;
inline constexpr int WeeklyXP = 4;
inline constexpr int MonthlyXP = 5;
inline constexpr int ClassicResult = 6;
inline constexpr int RationalResult = 7;
inline constexpr int IdealistResult = 8;
inline constexpr int SurvivalResult = 9;
}  // namespace resultType

}  // namespace tavlo2

/*
 * Runs the life of a deal and its win. NewGame resets the per-deal flags and reads the seed, pull
 * count, help flag and open time of the game on the table, then deletes that game. It picks a name
 * from the saved title, the Games menu or a fallback, and picks a seed; it then builds, seeds and
 * deals the new game and either shows it or deals again. CheckForWin keeps the shown score and
 * records a full foundation once, inside one PlayerSave, before it calls NewGame(0, 0). The window
 * title joins the played count, its ordinal ending and the game's name.
 */
#include "engine/NewGame.h"

#include <cstdio>
#include <cstring>

#include "engine/CFreeCell.h"
#include "engine/CGame.h"
#include "engine/CKlondike.h"
#include "engine/CTimer.h"
#include "engine/GameServices.h"
#include "engine/PlayerServices.h"
#include "engine/table/TableOffViews.h"
#include "framework/ErrorCode.h"
#include "framework/StringResources.h"
#include "framework/WIBDate.h"

uint8_t gGameInProgress = 0;
// Set by NewGame from the dealt table and set to 1 by CheckForWin, whose test on it keeps one deal
// from being recorded as won twice.
uint8_t gGameWon = 0;
uint8_t gDealCountsAsWon = 0;
uint8_t gPullMarksDeal = 1;
uint8_t gSidePanelShown = 0;

namespace {

// Indices into string resources 800 and up; TitleOrdinalString adds 800, and BuildWindowTitle
// takes it off again.
enum : int16_t {
  kOrdinalTh = 18,  // string 800 + n
  kOrdinalSt = 19,
  kOrdinalNd = 20,
  kOrdinalRd = 21,
  kDealWord = 22,
  kWinnableDealWord = 33,
  kBackgroundRandom = 4,
};
// Bases of sound ids; RandomSoundID adds 0 to 3 to a base.
enum : int32_t { kWinSound = 12100, kLossSound = 12200 };
const size_t kTitleSize = 264;

const char kFreeCellName[] = "FreeCell";
const char kKlondikeName[] = "Klondike";
// An empty name becomes this, which is not a game name, so the check before the game is built
// turns it into Klondike.
const char kFallbackName[] = "Baker's Dozen";

// Cuts the text to fit CGame::name and writes an empty string for null, so each buffer passed in
// must hold at least that many bytes.
void CopyName(char* to, const char* from) {
  std::snprintf(to, sizeof(CGame::name), "%s", from ? from : "");
}

uint32_t NowInSeconds() {
  WIBDate now;
  now.SetNow();
  return now.seconds;
}

WIBRect TableRect() { return WIBRect{0, 0, gWindowHeight, gWindowWidth}; }

// Erases the table and shows the empty table, then renders the card back of
// the current type.
void ClearTable() {
  // The erase mode must be set before the offscreen update and the copy mode before UpdateScreen,
  // because each update runs whatever gDrawCommand holds at that moment.
  if (gOffscreen1) {
    gDrawCommand.view = gOffscreen1;
    gDrawCommand.src = gOffscreen1->frame;
    gDrawCommand.dst = gOffscreen1->frame;
    gDrawCommand.mode = kErase;
    gOffscreen1->Update();
    gDrawCommand.mode = kCopyOffscreen1;
    UpdateScreen();
  }
  if (gCardBackOffView) gCardBackOffView->Update();
}

void ShowWholeTable() {
  gDrawCommand.src = TableRect();
  gDrawCommand.dst = TableRect();
  gDrawCommand.mode = kCopyOffscreen1;
  UpdateScreen();
}

// The deal's seed: the replayed one, one from the won-seed list, the saved
// one, or a fresh one from the clocks.
uint32_t ChooseSeed(uint8_t resume, uint8_t replay, uint32_t oldSeed, uint32_t savedSeed,
                    uint8_t* fromWonList) {
  // A replay comes first. The winnable-only option overrides even a resume, so the saved seed is
  // used only when that option is off. fromWonList is set only on the winnable path; otherwise it
  // keeps the caller's value.
  if (replay) return oldSeed;
  if (gWinnableOnlyOption == 1) {
    *fromWonList = 1;
    return PickWinnableDeal();
  }
  if (!resume) {
    // Four clock and random sources are summed; unsigned overflow just wraps.
    uint32_t seed = NowInSeconds();
    seed += GetTime();
    seed += GetMilliseconds();
    seed += Random(65535);
    return seed;
  }
  return savedSeed;
}

// A random background is drawn once and then kept until the flag is cleared. Choosing any other
// kind clears it, and so does CheckForWin after a win, so the next random background is a new one.
void ChooseBackground() {
  if (PlayerBackgroundKind() != kBackgroundRandom) {
    gRandomBackgroundChosen = 0;
  } else if (!gRandomBackgroundChosen) {
    if (gBackgroundOffView) gBackgroundOffView->Update();
    gRandomBackgroundChosen = 1;
    ShowPendingAlert();
  }
}

}  // namespace

CGame* MakeGameNamed(const char* name) {
  if (std::strcmp(name, kFreeCellName) == 0) return new CFreeCell;
  return new CKlondike;
}

bool IsGameName(const char* name) { return GameTypeNamed(name) >= 0; }

int16_t GameTypeNamed(const char* name) {
  if (std::strcmp(name, kFreeCellName) == 0) return kFreeCellGameType;
  if (std::strcmp(name, kKlondikeName) == 0) return kKlondikeGameType;
  return -1;
}

// Any name other than FreeCell gets Klondike's capacities.
int16_t GamePileCapacity(const char* name, int16_t pile) {
  if (std::strcmp(name, kFreeCellName) == 0) return CFreeCell::PileCapacity(pile);
  return CKlondike::PileCapacity(pile);
}

void NewGame(uint8_t resume, uint8_t replay) {
  const bool fresh = !resume && !replay;
  // A random type is picked only for a fresh deal outside a challenge, and the menu mark moves
  // only when the type changes.
  if (gRandomGameTypeOption == 1 && fresh && !gChallengeActive) {
    const uint16_t type = Random(kNumGameTypes);
    if (type != gGameType) {
      gGameType = type;
      CheckCurrentGameItem();
    }
  }
  if (fresh) SetPlayerDealUndos(0);

  gPullMarksDeal = 1;
  gDealCountsAsWon = 0;
  gPullCardMode = 0;
  HideToolbarButtons(gMainWindow);
  gSidePanelShown = 0;
  gThrowEnabled = 1;
  gHiliteList.Reset();

  // What carries over from the game on the table.  Without a game there is
  // no play time to carry: the next deal's time starts at 0.
  uint32_t oldSeed = 0;
  uint16_t oldPullCount = 0;
  uint8_t oldHelpUsed = 0;
  uint32_t carriedSeconds = 0;
  // Time carries over on a replay or when no move was made. For example, a deal abandoned before
  // any move passes its seconds on to the next deal.
  const bool carryTime = replay || !gMoveMade;
  if (gGame) {
    oldSeed = gGame->seed;
    if (carryTime) {
      oldPullCount = gGame->pullCount;
      oldHelpUsed = gGame->helpUsed;
      // Only a running clock has an open stretch to add; a stopped one has
      // added its time already.
      const uint32_t open = gGameTimer.IsRunning() ? NowInSeconds() - gGame->clockStart : 0;
      carriedSeconds = open + GetPlayerDealSeconds();
    }
  }

  DebugPrintf("About to dispose game");
  // Everything carried over must be read above, because gGame is null from here until
  // MakeGameNamed.
  delete gGame;
  gGame = nullptr;
  DebugPrintf("Done disposing game");

  uint8_t fromWonList = replay ? SavedDealFromWonList() : 0;
  char name[sizeof(CGame::name)];
  uint32_t savedSeed = 0;
  if (resume) {
    gGameWon = SavedDealWon();
    fromWonList = SavedDealFromWonList();
    CopyName(name, SavedDealTitle());
    savedSeed = SavedDealSeed();
    // A saved deal that is already won is not resumed. The recursive call has resume 0, so it
    // ends.
    if (gGameWon) {
      NewGame(0, 0);
      return;
    }
  } else {
    const char* menuText = nullptr;
    GetMenuText(kFirstGameCommand + gGameType, &menuText);
    CopyName(name, menuText);
    // A resume keeps the player's saved deal time; every other path sets it to the carried time or
    // to 0.
    SetPlayerDealSeconds(carryTime ? carriedSeconds : 0);
  }

  if (name[0] == '\0') {
    CopyName(name, kFallbackName);
    gGameType = 1;
    CheckCurrentGameItem();
  }

  // SeedRandom must follow ChooseSeed, which draws a random number for a fresh seed, and must
  // precede ITheGame, so that one seed always gives the same deal.
  const uint32_t seed = ChooseSeed(resume, replay, oldSeed, savedSeed, &fromWonList);
  ChooseBackground();
  SeedRandom(seed);
  gGameInProgress = 1;
  ClearTable();

  if (!IsGameName(name)) {
    CopyName(name, kKlondikeName);
    gGameType = kKlondikeGameType;
    CheckCurrentGameItem();
  }
  gGame = MakeGameNamed(name);
  CopyName(gGame->name, name);
  SetHandCursor();

  // A fresh deal starts a new undo history and records its automatic-play setting. A replay
  // empties the history only when help was used; otherwise ReplayStart below keeps the history.
  if (fresh) {
    gUndoManager.ResetAndUpdateMenu();
    gUndoManager.SetAutoPlayAtDeal(gAutoPlayOption);
  } else if (replay && oldHelpUsed) {
    gUndoManager.ResetAndUpdateMenu();
  }
  SetWindowTitle();

  // A replay is dealt as it was first dealt: without automatic play when
  // the first deal had none.
  const bool autoPlayOff = replay && gUndoManager.GetAutoPlayAtDeal() == 0 && gAutoPlayOption == 1;
  if (autoPlayOff) gAutoPlayOption = 0;
  gInUndoRedo = 1;
  gGame->ITheGame(resume);
  gGame->ResetClock();
  gInUndoRedo = 0;
  // The option is turned back on only when it was turned off above.
  if (autoPlayOff) gAutoPlayOption = 1;

  if (replay && !oldHelpUsed) {
    gUndoManager.ReplayStart();
    gUndoManager.UpdateUndoMenu();
  }

  // On a resume, helpUsed and pullCount stay as ITheGame restored them. A fresh deal zeroes them.
  // A replay restores the old values, and only after the won test.
  gGame->fromWonList = fromWonList;
  gGame->seed = seed;
  if (fresh) {
    gGame->helpUsed = 0;
    gGame->pullCount = 0;
  }
  gGameWon = gGame->CountFoundationCards() == gGame->cardsToWin ? 1 : 0;
  // A deal of the scoring game type never counts as won here.
  if (static_cast<int16_t>(gGameType) == gScoringGameType) gGameWon = 0;
  if (replay) {
    gGame->helpUsed = oldHelpUsed;
    gGame->pullCount = oldPullCount;
  }

  if (!gGameWon) {
    ShowWholeTable();
  } else {
    // Complete at once (a resumed complete deal, or automatic play finished
    // it): never recorded as won, a new deal follows.
    gChallengeActive = 0;
    NewGame(0, 0);
  }

  // After the recursive NewGame, gGame is the newer game, so the lines below run again for it.
  SaveCurrentPlayer();
  gScoreBoxLeft = gGame->scoreBoxH;
  gScoreBoxTop = gGame->scoreBoxV;
  gGame->UpdateScore();
}

// While no help has been used the count is also stored as the frozen score. After help, the frozen
// value stays shown: for example, help taken at 20 cards keeps 20 in the box as the foundations
// grow.
void CheckForWin() {
  if (!gGame) return;
  const int16_t previous = gGame->lastScore;
  const int16_t score = gGame->CountFoundationCards();
  int16_t shown;
  if (gGame->helpUsed == 0) {
    SetPlayerFrozenScore(score);
    shown = score;
  } else {
    shown = GetPlayerFrozenScore();
  }
  if (shown != gGame->lastScore) {
    gGame->lastScore = shown;
    gGame->UpdateScore();
  }

  if (static_cast<int16_t>(gGameType) == gScoringGameType) {
    // The sound plays only when the count crosses cardsToWin upward, for example previous 51 and
    // score 52 with 52 to win. No win is recorded and no new deal follows.
    if (previous < gGame->cardsToWin && gGame->cardsToWin <= score && gEventSoundsOn == 1)
      PlaySound(RandomSoundID(kWinSound, 4));
    return;
  }
  if (score != gGame->cardsToWin || gGameWon != 0) return;

  gGameWon = 1;
  {
    // The result, the won seed and the deal, saved as won, reach the file
    // together: the win counts once, and a won deal is never resumed.
    PlayerSave save;
    RecordGameResult(1);
    // A seed is added to the won list only outside winnable-only play and only when it is not
    // already there.
    if (gWinnableOnlyOption == 0 && IsSeedNew(static_cast<int16_t>(gGameType), gGame->seed))
      gGame->AppendRandSeed();
    SavePrefs();
  }
  if (gGame->helpUsed == 0)
    FinishGame();
  else
    FinishGameNotWon();
  gChallengeActive = 0;
  // Clearing the flag lets the next deal choose a new random background.
  gRandomBackgroundChosen = 0;
  NewGame(0, 0);
}

void BuildWindowTitle(char* out, int32_t alreadyCounted) {
  if (!gGame || gGame->name[0] == '\0') return;
  const int16_t type = static_cast<int16_t>(gGameType);
  uint32_t n = gWinnableOnlyOption == 1 ? PlayerWonListPlayedCount(type) : PlayerPlayedCount(type);
  // The deal being titled is not counted yet, so it is added: after 20 played deals the title
  // reads 21st.
  if (alreadyCounted == 0) n++;

  char* suffix = nullptr;
  char* word = nullptr;
  GetStringResource800(static_cast<int16_t>(TitleOrdinalString(n) - 800), &suffix);
  GetStringResource800(gWinnableOnlyOption == 1 ? kWinnableDealWord : kDealWord, &word);
  std::snprintf(out, kTitleSize, "%s - %lu%s %s %s", "Quillmoor Solitaire CD Sample",
                static_cast<unsigned long>(n), suffix ? suffix : "", word ? word : "",
                gGame->name);
  // The strings from GetStringResource800 are freed here with delete[].
  delete[] suffix;
  delete[] word;
}

int16_t TitleOrdinalString(uint32_t n) {
  int16_t ordinal = kOrdinalTh;
  // The ending is th for 111 to 119 of every hundred, so 111 gives 818 while 101 and 121 give 819.
  const uint32_t lastTwo = n % 100;
  if (lastTwo < 11 || lastTwo > 19) {
    switch (n % 10) {
      case 1: ordinal = kOrdinalSt; break;
      case 2: ordinal = kOrdinalNd; break;
      case 3: ordinal = kOrdinalRd; break;
      default: break;
    }
  }
  return static_cast<int16_t>(800 + ordinal);
}

void SetWindowTitle() {
  // The buffer is zeroed so the title is empty when BuildWindowTitle leaves it untouched.
  char title[kTitleSize] = {};
  BuildWindowTitle(title, 0);
  if (gMainWindow) gMainWindow->SetTitle(title);
}

int16_t RandomSoundID(int16_t base, uint16_t n) {
  RandomizeSeed();
  // For example, base 12100 and n 4 give an id from 12100 to 12103.
  return static_cast<int16_t>(base + Random(n));
}

void PlayGameOverSound() {
  if (!gEventSoundsOn) return;
  PlaySound(RandomSoundID(gGameWon == 1 ? kWinSound : kLossSound, 4));
}

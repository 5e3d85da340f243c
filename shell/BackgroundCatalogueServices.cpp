// The background catalogue as the table's background view reaches it.
#include "engine/table/BackgroundServices.h"
#include "shell/BackgroundCatalogue.h"
#include "shell/PlayerRecord.h"
#include "shell/WindowOperations.h"

namespace {

// The new player's setting, while no player is current.
int16_t gNoPlayerKind = kBGRandom;
char gNoPlayerName[kBackgroundNameSize] = "Random Any Type";

// With a current player these point into that player's record, so writes through them change that
// player's setting; otherwise the shared no-player setting is used.
int16_t* SettingKind() { return gCurrentPlayer ? &gCurrentPlayer->backgroundKind : &gNoPlayerKind; }
char* SettingName() { return gCurrentPlayer ? gCurrentPlayer->backgroundName : gNoPlayerName; }

}  // namespace

void PlayerBackgroundSetting(int16_t** kind, char** name) {
  *kind = SettingKind();
  *name = SettingName();
}

int32_t SelectPlayerBackground() { return gBackgroundCatalogue.Select(*SettingKind(), SettingName()); }

void SetPlayerBackgroundToDefault() { gBackgroundCatalogue.SetDefault(SettingKind(), SettingName()); }

const char* PlayerBackgroundName() { return SettingName(); }

bool GetCurrentBackground(CurrentBackground* entry) {
  BackgroundCatalogue& catalogue = gBackgroundCatalogue;
  BGInfo** list = catalogue.ListOf(catalogue.currentKind);
  // False when nothing is selected (currentIndex -1) or the index no longer fits the current list.
  if (!list || catalogue.currentIndex < 0 || catalogue.currentIndex >= catalogue.Count(catalogue.currentKind))
    return false;
  const BGInfo* info = list[catalogue.currentIndex];
  entry->kind = catalogue.currentKind;
  entry->resID = info->resID;
  entry->path = nullptr;
  // Gradients carry no file, and a negative fileIndex also leaves the path null, so the entry is
  // drawn from resID.
  if (catalogue.currentKind != kBGGradient && info->fileIndex >= 0) {
    // A file index past the file list is refused rather than read.
    if (info->fileIndex >= catalogue.fileCount) return false;
    entry->path = catalogue.files[info->fileIndex];
  }
  return true;
}

void BackgroundPainted() { gBackgroundCatalogue.EmptyHook(); }

// --- start-up ----------------------------------------------------------------------

void InitBackgroundCatalogue() { gBackgroundCatalogue.Init(); }

// Makes the next selection of a random setting reinstate the choice in force instead of drawing
// anew.
void MarkRandomBackgroundChosen() { gRandomBackgroundChosen = 1; }

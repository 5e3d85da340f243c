// The one mouse drag that can exist at a time: a card or a sub-pile taken
// from its pile, moved over the table, and dropped on a highlighted pile,
// flung towards one, clicked, or sent back.  Its state lives in these
// globals; the operations are CGame members (engine/CGame.h).
//
// Coordinates are the main window's table coordinates; rectangles are
// half-open (bottom and right exclusive).
#pragma once

#include <cstdint>

#include "framework/WIBRect.h"

// A press and release this close (Manhattan, between the card's top-left
// corners) and this quick counts as a click.
enum : int16_t { kClickSlop = 8 };
enum : uint32_t { kClickMilliseconds = 500 };
// Pointer samples kept for the fling.
enum : int16_t { kTrailLength = 10 };
// The fling needs at least this Manhattan speed over the samples.
enum : int16_t { kMinThrowSpeed = 8 };
// Only samples taken this shortly before the release (by the events' own
// time stamps) count for the fling: a pointer that rested this long throws
// nothing, however fast it came.
enum : uint32_t { kThrowSampleMilliseconds = 100 };

// What the drop was (a move kind): 0 sent back, 1 dropped on the highlighted
// pile, 2 flung, 4 a click that found a move.
extern int16_t gDragMoveKind;

extern int16_t gDragPile;   // the pile the drag started from
extern int16_t gDragCard;   // the grabbed card's index (the lowest of a sub-pile)
extern int16_t gDragRank;
extern int16_t gDragSuit;
extern uint32_t gMouseDownTime;  // GetMilliseconds at the press
extern WIBRect gPressCardRect;   // the grabbed card's place at the press
extern WIBPoint gMousePoint;     // the latest pointer position, kept on the table
extern int16_t gDragOffsetH;     // card left minus pointer h at the press
extern int16_t gDragOffsetV;     // card top minus pointer v at the press
extern WIBRect gDragRect;        // where the dragged image is now
extern WIBRect gDragShownRect;   // what the previous frame drew

extern WIBPoint gMouseTrail[kTrailLength];       // ring of pointer samples
extern uint32_t gMouseTrailTimes[kTrailLength];  // each sample's event time stamp
extern int16_t gMouseTrailIndex;                 // slot of the newest sample
extern int16_t gMouseTrailCount;                 // valid samples, 1..10
extern uint32_t gLastTrailTime;                  // event time stamp of the newest sample

extern int16_t gDropPile;      // the highlighted (or thrown-to) pile
extern int16_t gDropCard;      // its highlighted card (0 = the empty place)
extern uint8_t gDropHilited;   // a target is highlighted (or a fling found one)
extern uint8_t gHiliteChanged; // this motion changed the highlight in gOffscreen1
extern WIBRect gDropRect;      // gDragRect at the release
extern WIBPoint gDropVelocity; // the launch velocity handed to the move

extern int32_t gMovingPileCount;    // cards in a dragged sub-pile
extern int32_t gMovingPileSpacing;  // vertical distance between them
extern int16_t gMovingRanks[53];    // entries 1..count, lowest card first
extern int16_t gMovingSuits[53];

// Flinging is allowed (set for every deal).
extern uint8_t gThrowEnabled;

// 1 while the pointer is carrying a card or a sub-pile (tracking mode 0 or
// 1): keys and presses that would change the table wait for the release.
bool DragInProgress();

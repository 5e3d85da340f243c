// The highlight list: the cards shown highlighted now, each with a kind that
// picks its look, and the highlight number that says what is highlighted.
//
// Highlight numbers: 0 nothing; 1..13 every face-up card of that rank;
// -1..-4 every face-up card of suit 1..4 (spades, clubs, diamonds, hearts);
// 666 the cards that can be played now (hints).
#pragma once

#include <cstdint>

enum : int16_t {
  kHiliteNone = 0,
  kHilitePlayable = 666,
};

// Kinds of entries: a rank or suit highlight, and the three hint kinds.
enum : int16_t {
  kHiliteKindPlain = 0,
  kHintEmptyPile = 1,   // the card can go onto an empty pile
  kHintOntoCard = 5,    // onto a card of a play pile
  kHintFoundation = 10, // onto a foundation
};

class CCardList {
 public:
  enum : int16_t { kMaxEntries = 104 };

  // Clear (start-up and every new game).
  void Reset();
  // Empties the list and sets the number to 0; keeps the key, draws nothing.
  void Clear();
  // Appends an entry; ignored when the list is full.
  void Add(int16_t pile, int16_t card, int16_t kind);
  // Draws every entry highlighted and copies it to the window.
  void HiliteAll();
  // Draws every entry highlighted into the current view and copies nothing:
  // the whole table is drawn anew, and goes to the window after.
  void DrawHilited() const;
  // Draws every entry normally and copies it to the window; keeps the list.
  void UnhiliteAll();

  int16_t GetHiliteNumber() const { return hiliteNumber; }
  int HasEntries() const { return count > 0 ? 1 : 0; }
  // Shows the highlight for n, replacing the one shown (hints never replace
  // a rank or suit highlight).
  void SetHiliteNumber(int16_t n);
  // The highlight number of a key's character; 0 for a key without one.
  static int16_t KeyToHiliteNumber(uint8_t character);
  // Ends a key's highlight once that key is up (the 50 ms tick).
  void ReleaseKey();

  // The key whose highlight is showing; ' ' for none.
  uint8_t GetKey() const { return key; }
  void SetKey(uint8_t character) { key = character; }

  // Inspection for tests.
  int16_t GetCount() const { return count; }
  // Entry i (0..count-1): its pile, card and kind.
  int16_t GetPile(int16_t i) const { return entries[i].pile; }
  int16_t GetCard(int16_t i) const { return entries[i].card; }
  int16_t GetKind(int16_t i) const { return kinds[i]; }

 private:
  struct Entry {
    int16_t card;
    int16_t pile;
  };

  uint8_t key = ' ';
  int16_t hiliteNumber = 0;
  int16_t count = 0;
  Entry entries[kMaxEntries] = {};
  int16_t kinds[kMaxEntries] = {};
};

// The one highlight list.
extern CCardList gHiliteList;

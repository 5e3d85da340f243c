/*
 * Unlinks an element from an intrusive singly linked list.
 */
#include "framework/WIBLinkedList.h"

WIBLinkedList::~WIBLinkedList() = default;

void WIBLinkedList::Remove(WIBLinkedList** headCell) {
  // Walking cell addresses unlinks the head like any other element.
  for (WIBLinkedList** cell = headCell; *cell != nullptr; cell = &(*cell)->next) {
    if (*cell == this) {
      *cell = next;
      break;
    }
  }
  next = nullptr;
}

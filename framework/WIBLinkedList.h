// Intrusive singly linked list.  A list is named by its head cell, a pointer
// variable holding the first element; derived classes (key files, cursors)
// link themselves in on construction and out on destruction.
#pragma once

class WIBLinkedList {
 public:
  WIBLinkedList() = default;
  // Virtual so that a list can delete elements of any derived class.
  virtual ~WIBLinkedList();

  // Unlinks this element from the list whose head cell is *headCell.  The
  // element's next is cleared afterwards, also when it was not in the list.
  void Remove(WIBLinkedList** headCell);

  WIBLinkedList* next = nullptr;
};

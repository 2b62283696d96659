#pragma once

// One undo step for everything a handler does, unless a caller already opened one
// (then the caller closes it). For the shared game kit's handlers.

#include "cardtable/TBoard.h"

namespace orv {

class MoveGroupScope {
 public:
  explicit MoveGroupScope(TBoard& b) : b_(b), opened_(!b.MoveGroupOpen) {
    if (opened_) b_.BeginMoveGroup();
  }
  ~MoveGroupScope() {
    if (opened_) b_.EndMoveGroup();
  }
  MoveGroupScope(const MoveGroupScope&) = delete;
  MoveGroupScope& operator=(const MoveGroupScope&) = delete;

 private:
  TBoard& b_;
  bool opened_;
};

}  // namespace orv

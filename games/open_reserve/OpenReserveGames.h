#pragma once

// The games dealt open or played from cells and reserves. Their setups join this
// class as they are built; until then the dispatch reports them as not available.

#include "session/GameSession.h"

namespace orv {

class OpenReserveGames : public virtual GameSession {
 public:
};

}  // namespace orv

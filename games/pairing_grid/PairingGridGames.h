#pragma once

// The pairing, removal and grid games. Their setups join this class as they are
// built; until then the dispatch reports them as not available.

#include "session/GameSession.h"

namespace orv {

class PairingGridGames : public virtual GameSession {
 public:
};

}  // namespace orv

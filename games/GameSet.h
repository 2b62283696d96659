#pragma once

// The four game families over one session: what tests, benchmarks and the preview
// generator instantiate, and what the main window derives from. It owns the dispatch
// from a variation's number to its setup.

#include "games/nonbuilding/NonBuildingGames.h"
#include "games/open_reserve/OpenReserveGames.h"
#include "games/pairing_grid/PairingGridGames.h"
#include "games/stock_waste/StockWasteGames.h"

#include <array>

namespace orv {

class GameSet : public StockWasteGames, public OpenReserveGames, public NonBuildingGames, public PairingGridGames {
 public:
  explicit GameSet(GameUiPort& Ui);

  using SetupMember = void (GameSet::*)();
  // One entry per built-in variation.
  static const std::array<SetupMember, GameCount>& SetupTable();

  bool DispatchSetup(int Base) override;
  std::unique_ptr<GameSession> NewScratchSession(GameUiPort& Ui) const override;
};

}  // namespace orv

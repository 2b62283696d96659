#pragma once

// A freshly dealt Klondike game written as a saved game, for tests that start the
// program on one (from the command line or as the game kept at the last close).

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "games/GameSet.h"

#include <QString>

namespace orv::test {

inline bool WriteDealtKlondike(const QString& Path) {
  ScopedEngineContext ctx;
  struct Headless : GameSet {
    explicit Headless(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
  };
  ScriptedUiPort ui;
  Headless game(ui);
  game.Board().SuppressAnimation = true;
  game.GameNumber = 108;
  return game.Deal_MIClick() && game.WriteSavedGame(Path, false);
}

}  // namespace orv::test

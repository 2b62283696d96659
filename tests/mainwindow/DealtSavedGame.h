#pragma once

// A freshly dealt game (Klondike unless told) written as a saved game, for tests that start the
// program on one (from the command line or as the game kept at the last close).

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "games/GameSet.h"

#include <QString>

namespace orv::test {

inline bool WriteDealtGame(const QString& Path, int Number) {
  ScopedEngineContext ctx;
  struct Headless : GameSet {
    explicit Headless(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
  };
  ScriptedUiPort ui;
  Headless game(ui);
  game.Board().SuppressAnimation = true;
  game.GameNumber = Number;
  return game.Deal_MIClick() && game.WriteSavedGame(Path, false);
}

inline bool WriteDealtKlondike(const QString& Path) { return WriteDealtGame(Path, 108); }

}  // namespace orv::test

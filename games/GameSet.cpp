#include "games/GameSet.h"

namespace orv {

// Also when a class derived from this one starts the session on its own port.
GameSet::GameSet(GameUiPort& Ui) : GameSession(Ui) { SetUiPort(Ui); }

namespace {

// The setup member of every row, generated from the one list: a row whose setup no
// family declares does not compile.
#define ORV_GAME(No, Name, Setup, ...) static_cast<GameSet::SetupMember>(&GameSet::Setup),

const std::array<GameSet::SetupMember, GameCount> Setups = {
#include "session/GameList.inc"
};
#undef ORV_GAME
#undef ORV_GAME_REUSE

}  // namespace

const std::array<GameSet::SetupMember, GameCount>& GameSet::SetupTable() { return Setups; }

bool GameSet::DispatchSetup(int Base) {
  if (!IsBuiltInGame(Base)) return false;
  (this->*Setups[static_cast<size_t>(Base)])();
  return true;
}

namespace {

// A game set that knows the same custom games as the session it deals for, and
// nothing else of it: no records, no window.
class ScratchSet final : public GameSet {
 public:
  ScratchSet(GameUiPort& Ui, const GameSession& Source) : GameSession(Ui), GameSet(Ui), source_(Source) {}
  bool CustomGame(int Index, TCustomGameRules& Rules) const override { return source_.CustomGame(Index, Rules); }

 private:
  const GameSession& source_;
};

}  // namespace

std::unique_ptr<GameSession> GameSet::NewScratchSession(GameUiPort& Ui) const {
  return std::make_unique<ScratchSet>(Ui, *this);
}

}  // namespace orv

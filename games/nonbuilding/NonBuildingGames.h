#pragma once

// The games without tableau building or with unusual foundation orders.

#include "session/GameSession.h"

namespace orv {

class NonBuildingGames : public virtual GameSession {
 public:

  // Windmill (0; also what New Game deals for a base number that names nothing) and
  // Dutch Windmill (244).
  void Windmill_Setup();
  void Dutch_Windmill_Setup();
  void Meln_Timer();
  void WindmillAcceptCentre(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void WindmillAcceptCorner(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void WindmillAcceptArm(TDeck* Sender, TCard*& Card, bool& Action, bool clicked);
  void WindmillRefillArm(TDeck* Source, TDeck* Dest, TCard* Card);
  void WindmillDoubleSelect(TDeck* Sender);

  // Select handlers other variations install.
  void SelectAboveBaseCard(TDeck* Sender, TCard*& Card, bool& Action, bool clicked, bool& clickable,
                           bool& ActionOnClick);

  // The windmill's piles: the centre, eight arms, four corners.
  static constexpr int CentreSlot = 3;
  static constexpr int FirstArmSlot = 4;
  static constexpr int FirstCornerSlot = 12;
  TDeck* Centre() const { return SinglePiles[CentreSlot]; }
  TDeck* Arm(int i) const { return SinglePiles[static_cast<size_t>(FirstArmSlot + i - 1)]; }
  TDeck* Corner(int i) const { return SinglePiles[static_cast<size_t>(FirstCornerSlot + i - 1)]; }

 private:
  // The piles and their handlers, shared by both games; Dutch says which.
  void BuildWindmill(bool Dutch);
  void FinishWindmill();
};

}  // namespace orv

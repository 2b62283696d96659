#include "session/PileNames.h"

namespace orv {

namespace {

constexpr const char* kLockedFor =
    "Each lies face down under one of the first seven foundation places and is turned up when the foundation above it "
    "is complete.";

// Each read against the game's code and its rules.
const PileNaming kNamings[] = {
    // Windmill and Dutch Windmill: the centre, the eight arms and the four corners of
    // the windmill, in no slot; the words of their pages name them so.
    {0, PileGroup::Unslotted, 1, 1, PileRole::Foundation, "Centre", "Centre"},
    {0, PileGroup::Unslotted, 2, 9, PileRole::Tableau, "Arm", "Arms"},
    {0, PileGroup::Unslotted, 10, 13, PileRole::Foundation, "Corner", "Corners"},
    {244, PileGroup::Unslotted, 1, 1, PileRole::Foundation, "Centre", "Centre"},
    {244, PileGroup::Unslotted, 2, 9, PileRole::Tableau, "Arm", "Arms"},
    {244, PileGroup::Unslotted, 10, 13, PileRole::Foundation, "Corner", "Corners"},
    // The seven cards locked under the first foundation places, and the foundations,
    // which are put on the board one by one as their base cards go up.
    {1, PileGroup::Single, 121, 127, PileRole::Other, "Locked card", "Locked cards", kLockedFor},
    {1, PileGroup::Single, 1, 8, PileRole::Foundation, nullptr, nullptr, nullptr, true},
    {2, PileGroup::Single, 121, 127, PileRole::Other, "Locked card", "Locked cards", kLockedFor},
    {2, PileGroup::Single, 1, 8, PileRole::Foundation, nullptr, nullptr, nullptr, true},
    {152, PileGroup::Single, 121, 127, PileRole::Other, "Locked card", "Locked cards", kLockedFor},
    {152, PileGroup::Single, 1, 8, PileRole::Foundation, nullptr, nullptr, nullptr, true},
    // Banner: the central foundation, the row of foundations the complete runs go to
    // (empty and without a tip), and the indicator pile in the middle, without a tip.
    {41, PileGroup::Foundation, 1, 1, PileRole::Foundation, "Central foundation", "Central foundation"},
    {41, PileGroup::Reserve, 1, 8, PileRole::Foundation, "Foundation of the row", "Foundations of the row",
     "Each takes one complete run of thirteen cards from the central foundation; nothing is played on them by hand."},
    {41, PileGroup::Reserve, 9, 9, PileRole::Reserve, "Indicator pile", "Indicator pile",
     "Its top card tells where the central foundation's run starts and ends; you never play from it yourself."},
    // Twelve Sleeping Maids: the eight one-card reserves carry the tableau's tip.
    {16, PileGroup::Reserve, 1, 8, PileRole::Reserve},
    // Nestor: the four single cards below the piles, with the piles' tip.
    {71, PileGroup::Tableau, 9, 12, PileRole::Reserve},
    // Stalactites: the display cards that close the foundations, and the two cells
    // whose tip begins with the reserve.
    {141, PileGroup::Reserve, 1, 4, PileRole::Other, "Display card", "Display cards"},
    {141, PileGroup::Tableau, 9, 10, PileRole::Cell},
    // Dutchess: the four reserves carry the waste's tip.
    {174, PileGroup::Reserve, 1, 4, PileRole::Reserve},
    // Triangle: the two waste piles the stock deals to carry the pyramid's tip.
    {192, PileGroup::Foundation, 1, 2, PileRole::Waste},
    // Floradora: the pile the Kings go to by themselves.
    {200, PileGroup::Reserve, 1, 1, PileRole::Reserve, "King pile", "King pile",
     "Takes every King as it comes up, by itself; no other card goes there and none comes back."},
    // Travellers: the thirteen piles, one to a rank.
    {190, PileGroup::Tableau, 1, 13, PileRole::Tableau, "Rank pile", "Rank piles"},
    // Imperial Guards and Giant II: the extra pile beside the tableau, where a card is
    // parked.
    {228, PileGroup::Reserve, 1, 1, PileRole::Reserve, "Extra pile", "Extra pile"},
    {229, PileGroup::Reserve, 1, 1, PileRole::Reserve, "Extra pile", "Extra pile"},
    // Kings and Aces and Queens and Jacks: the piles the set-aside Kings and Queens
    // start, built down.
    {316, PileGroup::Reserve, 1, 8, PileRole::Tableau, "King pile", "King piles"},
    {352, PileGroup::Reserve, 1, 8, PileRole::Tableau, "Queen pile", "Queen piles"},
    // Four Ways: the Aces set aside on the foundations, without a tip.
    {264, PileGroup::Foundation, 1, 4, PileRole::Foundation, nullptr, nullptr,
     "They hold the four Aces, set aside at the deal; these take no part in the play."},
    // Pyramid Golf: the waste has no tip.
    {276, PileGroup::Waste, 1, 1, PileRole::Waste, nullptr, nullptr,
     "Takes a free pyramid card one rank higher or lower than its top card, and each card turned from the stock; "
     "nothing leaves it."},
    // Spiderette, Will o' the Wisp and Mrs Mop: the one pile the complete runs go to is
    // their foundation, though its tip speaks of discarded cards.
    {182, PileGroup::Foundation, 1, 1, PileRole::Foundation},
    {250, PileGroup::Foundation, 1, 1, PileRole::Foundation},
    {292, PileGroup::Foundation, 1, 1, PileRole::Foundation},
    // Giza: the eight side piles beside the pyramid carry its tip.
    {319, PileGroup::Foundation, 1, 8, PileRole::Tableau, "Side pile", "Side piles"},
    // The Reserves: the four reserves of twelve cards say only "No building".
    {331, PileGroup::Tableau, 1, 4, PileRole::Reserve},
    // Buffalo Bill: the eight one-card cells carry a reserve tip; the page's words call
    // them cells.
    {279, PileGroup::Single, 181, 188, PileRole::Reserve, "Cell", "Cells"},
    // Grandmother: the four one-card reserves carry a waste tip.
    {336, PileGroup::Single, 181, 184, PileRole::Reserve},
    // Turkish Kerchief: the discard pile has no tip of its own.
    {346, PileGroup::Foundation, 1, 1, PileRole::Discard},
    // Casket: the waste's empty tip speaks of the stock; the lid, the casket and the
    // jewels are the game's own parts.
    {363, PileGroup::Waste, 1, 1, PileRole::Waste, "Waste", "Waste"},
    {363, PileGroup::WasteFan, 1, 1, PileRole::Other, "Jewels", "Jewels"},
    {363, PileGroup::Tableau, 1, 5, PileRole::Tableau, "Lid pile", "Lid piles"},
    {363, PileGroup::Tableau, 6, 13, PileRole::Tableau, "Casket pile", "Casket piles"},
    // Octave: the reserve row opens for the last pass.
    {369, PileGroup::Reserve, 1, 8, PileRole::Reserve, nullptr, nullptr, nullptr, true},
    // Salic Law and Faerie Queen: the foundations carry Intrigue's Queen-pile tip, and
    // Salic Law's Queens go to piles of their own.
    {372, PileGroup::Foundation, 1, 8, PileRole::Foundation},
    {372, PileGroup::Reserve, 1, 8, PileRole::Foundation, "Queen pile", "Queen piles"},
    {373, PileGroup::Foundation, 1, 8, PileRole::Foundation},
    // Empire: the cards the deal leaves out.
    {380, PileGroup::Unslotted, 1, 1, PileRole::OutOfPlay},
    // Constitution: the display cards that fix the foundations' bases.
    {118, PileGroup::Reserve, 1, 8, PileRole::Other, "Display card", "Display cards",
     "Its card is one rank below the base of the foundation beneath it; nothing is played to or from it."},
    // Intrigue, Glencoe and Laggard Lady: the Queen piles the player builds on.
    {110, PileGroup::Foundation, 1, 8, PileRole::Tableau, "Queen pile", "Queen piles"},
    {375, PileGroup::Foundation, 1, 8, PileRole::Tableau, "Queen pile", "Queen piles"},
    {376, PileGroup::Foundation, 1, 8, PileRole::Tableau, "Queen pile", "Queen piles"},
};

}  // namespace

const PileNaming* PileNamingAt(int Game, PileGroup Group, int Index) {
  for (const PileNaming& n : kNamings)
    if (n.Game == Game && n.Group == Group && Index >= n.First && Index <= n.Last) return &n;
  return nullptr;
}

}  // namespace orv

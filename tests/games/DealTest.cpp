// Every built variation deals reproducibly from its seed, in its own pile order, with
// the number of draws its deal states; New Game falls back to Windmill for numbers
// that name nothing.
#include "games/GameFixture.h"

#include "cardtable/TBoardButton.h"
#include "session/SessionSteer.h"

#include <algorithm>
#include <set>

namespace orv::test {
namespace {

// Random draws each deal makes (cards dealt at random plus draws from the empty pack).
const std::map<int, int> DrawsPerDeal = {
    {0, 103},   {244, 102}, {108, 59},  {109, 59},  {117, 59},  {270, 59},  {314, 59}, {315, 59},
    {103, 104}, {104, 104}, {105, 52},  {107, 52},  {187, 104}, {294, 52},  {114, 104}, {156, 60},
    {169, 52},  {155, 52},  {333, 52},  {351, 52},  {119, 104}, {99, 104},  {233, 104}, {203, 104},
    {149, 104},
    // Cell games (Prison's other base cards are found by a scan, not drawn).
    {32, 52},   {61, 52},   {145, 52},  {347, 52},  {357, 104}, {360, 52},  {361, 104}, {362, 104},
    {365, 49},  {28, 52},
    // Canfield games (draws past the pack's end only move the seed on).
    {3, 52},    {254, 52},  {255, 52},  {230, 105}, {335, 96},  {253, 105},
    // Pyramid games.
    {67, 52},   {192, 52},  {319, 52},  {276, 52},
    // Beleaguered Castle, King Albert, Yukon and Baker's Dozen games (Aces and Kings
    // taken by their places in the pack, or laid out from the pool, spend no draw).
    {123, 48},  {125, 52},  {126, 52},  {127, 52},  {128, 52},  {129, 52},  {6, 52},    {106, 52},
    {100, 48},  {59, 48},   {5, 52},    {290, 52},  {14, 52},   {309, 52},  {98, 52},   {221, 52},
    {37, 48},   {55, 48},   {97, 52},   {135, 52},  {136, 52},  {137, 52},  {138, 52},  {113, 52},
    {120, 48},  {170, 96},
    // Calculation family (Mathematics: see MathematicsDraws), row gap games, Tournament.
    {160, 48},  {161, 96},  {162, 44},  {339, -1},  {340, 104},
    {264, 72},  {267, 72},  {289, 72},  {265, 104}, {266, 104}, {338, 104},
    {175, 104}, {342, 104},
    // Two-pack fan games (Intelligence: see IntelligenceDraws).
    {272, 105}, {295, 105}, {273, 105}, {278, 96},  {279, 104}, {215, -1},
    // Swiss and St. Helena (their base cards are taken by their places in the pack).
    {259, 108}, {261, 192},
    // Ace-up and King-down games with open foundations.
    {232, 104}, {324, 104}, {348, 104}, {364, 104}, {325, 104},
    // Masterpiece games (Masterpiece's Aces by their places in the pack).
    {121, 48},  {122, 52},  {124, 52},
    // Restacking games (Cruel's Aces by their places, Royal Family's Kings from the pool).
    {33, 52},   {111, 48},  {84, 48},
    // Kingsdown Eights and Miss Milligan.
    {377, 104}, {381, 104},
    // Ace-up and King-down games with dealt bases (Patriarchs' last draw finds the pack empty).
    {205, 96},  {214, 97},  {331, 96},  {293, 96},  {307, 96},
    // One-pack fan games.
    {183, 52},  {24, 52},   {7, 52},    {54, 52},   {282, 52},  {140, 48},  {53, 48},   {139, 52},
    {29, 52},
    // Napoleon games.
    {25, 104},  {26, 104},
    // Reserve column games.
    {47, 104},  {31, 104},  {157, 52},
    // Canfield relatives with a dealt base (Storehause's Twos are taken by place).
    {90, 52},   {91, 48},   {241, 48},  {147, 52},  {19, 104},  {18, 52},   {43, 104},  {217, 104},
    // Forty Thieves family (fixed starts take no draw; Dieppe deals its rows from the stock).
    {27, 104},  {371, 96},  {36, 104},  {38, 104},  {39, 104},  {40, 104},  {58, 104}, {202, 104},
    {201, 104}, {236, 52},  {237, 48},  {57, 96},   {243, 104}, {130, 104}, {15, 104}, {370, 104},
    {146, 104}, {60, 104},  {101, 104}, {64, 104},  {46, 104},  {274, 52},  {275, 104}, {291, 104},
    {329, 104},
    // Games that refill the tableau.
    {75, 104},  {76, 104},  {77, 104},  {78, 104},  {79, 104},  {167, 104}, {208, 104}, {384, 104},
    {150, 52},  {158, 104}, {204, 104}, {209, 96},  {62, 104},  {350, 104}, {66, 104},
    // Foundation-only games (Precedence's first King is taken, not drawn).
    {211, 103}, {227, 104}, {219, 104}, {220, 104},
    // Pair games (Nestor and Vertical: see NoRepeatedRankDraws; Exit's last three
    // draws find the pack empty).
    {70, 52},   {240, 52},  {72, 104},  {248, 52},  {346, 52},  {71, -1},   {83, -1},
    {94, 104},  {191, 104}, {185, 52},  {277, 104}, {218, 52},  {330, 55},  {87, 52},
    // Bisley and Elma (Bisley's Aces come from the pool, Elma's Aces and Kings by place).
    {10, 48},   {20, 96},
    // Intrigue, Glencoe and Laggard Lady (the first Queen is taken by its place).
    {110, 103}, {375, 103}, {376, 103},
    // Foundations fed from below (Piquet and Amazons build their short packs from the
    // pool; Rittenhouse's Aces and Kings are taken by place).
    {257, 32},  {258, 24},  {246, 52},  {379, 96},
    // Stock-to-tableau games (Puss in the Corner's Aces are taken by place).
    {8, 52},    {9, 52},    {386, 52},  {249, 52},  {349, 48},  {355, 52},  {332, 96},  {296, 104},
    // Hidden foundations and locked cards.
    {1, 104},   {2, 104},   {152, 104},
    // Reserve, frame and own-rule games (Napoleon the Great lays out its Aces).
    {4, 104},   {21, 104},  {154, 104}, {212, 104}, {285, 104}, {320, 104}, {321, 104}, {318, 96},
    // Scorpion family (three cards stay in Scorpion's stock).
    {180, 49},  {222, 49},  {225, 49},  {300, 49},  {226, 52},  {327, 52},
    // Spider family.
    {181, 104}, {223, 104}, {224, 104}, {301, 104}, {302, 104}, {182, 52},  {250, 52},  {292, 104},
    // Stocks that deal to the tableau, Pharaoh, Simple, self-filling and fully dealt
    // games (cards taken by their places in the fresh pack spend no draw).
    {23, 104},  {297, 104}, {42, 104},  {89, 104},  {116, 104}, {151, 104}, {115, 104}, {228, 104},
    {229, 104}, {260, 104}, {298, 104}, {299, 104}, {313, 104}, {22, 104},  {102, 104}, {112, 52},
    {166, 52},  {68, 52},   {95, 52},   {12, 52},   {234, 52},  {235, 52},  {245, 52},  {286, 52},
    {287, 52},  {328, 52},  {13, 48},   {179, 48},  {311, 48},
    // Desire, Doubt, Stairs and Peppy; Even and Odd, and Boulevard.
    {44, 104},  {45, 52},   {48, 104},  {50, 104},  {73, 52},   {74, 104},
    // Osmosis and Peek, Shady Lanes and Twilight Zone (Aces by place); Backbone: see BackboneDraws.
    {194, 52},  {195, 52},  {238, 96},  {239, 96},  {337, -1},
    // Octave (its Aces by place), Adela and Herring-Bone.
    {369, 96},  {382, 104}, {383, 104},
    // Bristol (Kings sent under spend no draw), Cone, Senate (its Aces by place).
    {323, 52},  {326, 104}, {354, 96},
    // Pairs totalling thirteen (Five Piles draws its five from the shuffled stock).
    {69, 52},   {177, 52},  {176, 57},  {92, 52},   {93, 52},   {148, 52},
    // Close-up games (Royal Marriage's Queen and King of Hearts are taken by place).
    {63, 52},   {178, 50},  {271, 40},  {380, 18},
    // Monte Carlo, Marriages, Golf, Black Hole (its Ace of Spades is taken by place).
    {186, 52},  {231, 52},  {288, 52},  {322, 51},
    // Single-card tableau games.
    {17, 52},   {188, 52},  {134, 52},  {359, 52},
    // Poker, Travellers.
    {268, 52},  {190, 52},
    // Picture Gallery games.
    {163, 104}, {164, 104}, {172, 104}, {173, 104},
    // Guard of Honour games, Dutchess and Selective Canfield, the Toad games.
    {131, 104}, {132, 104}, {284, 104}, {133, 104}, {283, 104}, {174, 52},  {256, 52},
    {142, 104}, {143, 104}, {144, 104}, {153, 104},
    // Ace-row and King-row games (their Aces and Kings are taken by place; Box Kite
    // draws every card twice, to its stock and from it).
    {159, 96},  {165, 104}, {308, 192}, {312, 104}, {344, 96},  {367, 96},
    // Kings and Aces and Queens and Jacks lay the pool out; Floradora draws every card.
    {316, 88},  {352, 96},  {200, 104},
    // Four Seasons family (Little Windmill takes its Ace of Clubs by place).
    {196, 52},  {198, 51},  {199, 52},  {387, 52},  {197, 52},
    // New York and The Spark.
    {345, 104}, {356, 104},
    // Colonel and Kaiser Bill.
    {306, 104}, {378, 104},
    // Inside Out and Mount Olympus (its sixteen bases by place; its last 8 draws find the
    // pack empty).
    {184, 104}, {189, 96},
    // Aces Up and the one-foundation games (One Pack's last stock draw finds the pack empty).
    {65, 52},   {11, 53},   {96, 52},   {242, 52},  {30, 104},
    // Two foundation sets beside a grid (Twenty's and Caprice's fixed bases spend no draw).
    {80, 104},  {81, 96},   {82, 104},  {88, 96},   {336, 104},
    // Unusual foundation bases (Sixes and Sevens' bases are taken by place; 'S': see SDraws).
    {16, 104},  {269, 88},  {317, 104}, {353, -1},
    // Turning foundations (Solid Square's Aces by place; Boomerang and Sudden Death play
    // short packs of 64 and 48).
    {207, 104}, {304, 100}, {303, 64},  {358, 48},
    // Vassal and Peacock Tail (see VassalDraws), Jubilee (its Kings by place).
    {56, -1},   {206, -1},  {366, 96},  {216, 104},
    // Paired Five-down and Six-up foundations (their bases by place).
    {171, 88},  {213, 44},
    // Sultan (its Kings and an Ace by place), Four Packs, Banner.
    {34, 95},   {35, 104},  {41, 104},
    // Equal-rank discard games (Prisoner, Ninny and The Wish play short packs of 36 and 32).
    {247, 36},  {252, 52},  {262, 36},  {263, 32},
    // Tower of Pisa (its suit, then nine cards).
    {251, 10},
    // Concentration.
    {193, 52},
    // Difficult Sequence, New Manner and Barricade.
    {49, 52},   {51, 104},  {52, 104},
    // Persian Patience's short pack of 64; Reverse Order's and Striptease's bases by place.
    {280, 64},  {281, 91},  {385, 48},
    // Thirteen-foundation games (Friday's and Heap's bases by place, Display's first card drawn).
    {310, 48},  {388, 104}, {389, 91},
    // Two rows of foundations (Two Rings' and Royal Rendezvous' bases by place).
    {305, 88},  {374, 120}, {210, 92},
    // King's Way (its Kings by place), Fort (its Aces and Kings by place), Robert, Maze.
    {341, 96},  {334, 96},  {168, 52},  {343, 52},
    // Salic Law and Faerie Queen (their first King is taken by place), Louisa and Casket.
    {372, 103}, {373, 103}, {368, 104}, {363, 104},
    // Divorce (its Kings and Queens by place), Strip, Stalactites, Constitution.
    {85, 44},   {86, 52},   {141, 52},  {118, 104},
};

// Mathematics draws again for a display pile until its card has the pile's rank; the
// rule replayed on a list of the pack (pool numbers, the top at the back) gives the
// draws a seed spends: 8 plus the rejected cards, then 96 for the stock.
int MathematicsDraws(std::uint32_t seed) {
  ScopedRandomSeed scope(seed);
  std::vector<int> pack(104);
  for (int i = 0; i < 104; ++i) pack[static_cast<size_t>(i)] = i + 1;
  int draws = 0;
  for (int rank = 1; rank <= 8; ++rank)
    for (;;) {
      const int position = Random(static_cast<int>(pack.size())) + 1;
      ++draws;
      const auto at = pack.end() - position;
      const int card = *at;
      pack.erase(at);
      if ((card - 1) % 13 + 1 == rank) break;
      pack.push_back(card);
    }
  return draws + 96;
}

// Intelligence replaces every Ace met in its fans by a further draw and sets it on a
// foundation; the stock's fifty draws then find the pack short by as many cards.
int IntelligenceDraws(const GameSession& g) {
  int aces = 0;
  for (int i = 1; i <= 8; ++i) aces += g.SlotAt(GameSession::FoundationSlots, i)->DuzizCount();
  return 104 + aces;
}

// 'S' draws until the card drawn has the rank its next foundation starts from (7 .. K,
// A .. 6), a miss going back on top of the pack; then 91 for the stock.
int SDraws(std::uint32_t seed) {
  ScopedRandomSeed scope(seed);
  std::vector<int> pack(104);
  for (int i = 0; i < 104; ++i) pack[static_cast<size_t>(i)] = i + 1;
  int draws = 0;
  for (int k = 1; k <= 13; ++k)
    for (;;) {
      const int position = Random(static_cast<int>(pack.size())) + 1;
      ++draws;
      const auto at = pack.end() - position;
      const int card = *at;
      pack.erase(at);
      if ((card - 1) % 13 + 1 == NonBuildingGames::S_FoundationRank(k)) break;
      pack.push_back(card);
    }
  return draws + 91;
}

// Vassal and Peacock Tail draw for the tableau until it holds Cards cards; each Ace met
// on the way goes up and costs a further draw.
int VassalDraws(std::uint32_t seed, int Cards) {
  ScopedRandomSeed scope(seed);
  std::vector<int> pack(104);
  for (int i = 0; i < 104; ++i) pack[static_cast<size_t>(i)] = i + 1;
  int draws = 0;
  for (int k = 1; k <= Cards;) {
    const int position = Random(static_cast<int>(pack.size())) + 1;
    ++draws;
    const auto at = pack.end() - position;
    const int card = *at;
    pack.erase(at);
    if ((card - 1) % 13 != 0) ++k;
  }
  return draws;
}

// Nestor and Vertical draw a pile's card again while it repeats a rank of the pile,
// unless every card left in the pack would; replayed on a list of the pack, then the
// single cards dealt after the piles.
int NoRepeatedRankDraws(std::uint32_t seed, const std::vector<int>& Piles, int Singles) {
  ScopedRandomSeed scope(seed);
  std::vector<int> pack(52);
  for (int i = 0; i < 52; ++i) pack[static_cast<size_t>(i)] = i + 1;
  auto rank = [](int c) { return (c - 1) % 13 + 1; };
  int draws = 0;
  for (int size : Piles) {
    std::vector<int> pile;
    auto repeats = [&](int c) {
      for (int p : pile)
        if (rank(p) == rank(c)) return true;
      return false;
    };
    for (int j = 0; j < size; ++j)
      for (;;) {
        const int position = Random(static_cast<int>(pack.size())) + 1;
        ++draws;
        const auto at = pack.end() - position;
        const int card = *at;
        pack.erase(at);
        if (!repeats(card) || std::all_of(pack.begin(), pack.end(), repeats)) {
          pile.push_back(card);
          break;
        }
        pack.push_back(card);
      }
  }
  return draws + Singles;
}

// Backbone draws again for its blocking card while it is a King, each King going back
// on the pack: 104 draws plus one per King put back, replayed on a list of the pack.
int BackboneDraws(std::uint32_t seed) {
  ScopedRandomSeed scope(seed);
  std::vector<int> pack(104);
  for (int i = 0; i < 104; ++i) pack[static_cast<size_t>(i)] = i + 1;
  auto draw = [&] {
    const auto at = pack.end() - (Random(static_cast<int>(pack.size())) + 1);
    const int card = *at;
    pack.erase(at);
    return card;
  };
  for (int i = 0; i < 30; ++i) draw();
  int kings = 0;
  for (int card = draw(); (card - 1) % 13 + 1 == 13; card = draw()) {
    pack.push_back(card);
    ++kings;
  }
  return 104 + kings;
}

int DrawsFor(int n, std::uint32_t seed, const GameSession& g) {
  if (n == 337) return BackboneDraws(seed);
  if (n == 56) return VassalDraws(seed, 48);
  if (n == 206) return VassalDraws(seed, 40);
  if (n == 339) return MathematicsDraws(seed);
  if (n == 353) return SDraws(seed);
  if (n == 71) return NoRepeatedRankDraws(seed, {6, 6, 6, 6, 6, 6, 6, 6}, 4);
  if (n == 83) return NoRepeatedRankDraws(seed, {6, 6, 6, 7, 6, 6, 6}, 9);
  if (n == 215) return IntelligenceDraws(g);
  return DrawsPerDeal.at(n);
}

// Chessboard, Khedive, Shifting Depots, Guard of Honour, Terrace, Queen of Italy,
// Dutchess and Selective Canfield wait for their first foundation card to choose the
// base and install their check handler.
const std::set<int> NoCheckHandlerAtDeal = {129, 340, 172, 131, 132, 284, 174, 256};

TEST_F(GameTest, EveryBuiltVariationReplaysItsDealFromTheSeed) {
  const std::vector<int> built = BuiltVariations();
  ASSERT_EQ(built.size(), DrawsPerDeal.size()) << "a new setup needs its draw count here";
  for (int n : built) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    for (std::uint32_t seed : {0u, 77u, 0xFFFFFFFFu}) {
      ASSERT_TRUE(deal(n, seed));
      EXPECT_EQ(RandomSeed(), SeedAfter(seed, DrawsFor(n, seed, *game))) << "seed " << seed;
      const std::string first = position();
      const int packs = cardsOnBoard();
      // Total Pair plays Ace to Ten only; Piquet and Amazons, Boomerang, Sudden Death and
      // Persian Patience play short packs.
      EXPECT_TRUE(packs == 24 || packs == 32 || packs == 36 || packs == 52 || packs == 104 ||
                  (n == 271 && packs == 40) || (n == 303 && packs == 64) || (n == 358 && packs == 48) || (n == 251 && packs == 9) ||
                  (n == 280 && packs == 64))
          << packs;
      ASSERT_TRUE(deal(n, seed));
      EXPECT_EQ(position(), first);
      EXPECT_EQ(game->GameNumber, n);
      EXPECT_EQ(game->CheckTimer().HasOnTimer(), !NoCheckHandlerAtDeal.count(n));
      EXPECT_TRUE(board().Recording);
      EXPECT_TRUE(board().UndoList.empty());
    }
    ASSERT_TRUE(deal(n, 1));
    const std::string one = position();
    ASSERT_TRUE(deal(n, 2));
    EXPECT_NE(position(), one) << "different seeds should deal differently";
  }
}

// ... and each installs it with its first foundation card: played on, steered as the
// demonstration plays, the handler is there once a foundation holds a card, and not
// before.
TEST_F(GameTest, TheGamesWithoutACheckHandlerAtTheDealInstallItWithTheFirstFoundationCard) {
  for (int n : NoCheckHandlerAtDeal) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 1));
    auto founded = [&] {
      for (int i = 1; i <= game->GroupCount(GameSession::FoundationSlots); ++i)
        if (TDeck* f = game->Foundation(i); f && f->TopCard) return true;
      return false;
    };
    TSessionSteer steer(*game);
    for (int step = 0; step < 300 && !founded() && game->GameDealt; ++step) {
      ASSERT_FALSE(game->CheckTimer().HasOnTimer()) << "after " << step << " steps, no foundation card yet";
      if (!steer.Step().Changed()) break;
    }
    ASSERT_TRUE(founded()) << "the play brought no card to a foundation";
    EXPECT_TRUE(game->CheckTimer().HasOnTimer());
  }
}

TEST_F(GameTest, LayoutSizesInTheTableAreTheMeasuredOnes) {
  // tools/layoutgen --update writes these; a new setup without its size fails here.
  for (int n : BuiltVariations()) {
    ASSERT_TRUE(deal(n, 0));
    const TLayoutSize listed = GameLayoutSize(n);
    EXPECT_EQ(listed.Width, board().LayoutWidth()) << GameNames[static_cast<size_t>(n)];
    EXPECT_EQ(listed.Height, board().LayoutHeight()) << GameNames[static_cast<size_t>(n)];
  }
}

TEST_F(GameTest, EveryTipThatNamesARuleHasOne) {
  // A tip written as "Build the Tableau %s" shows the pile's rule in the status bar
  // and on the rules page; a pile without one would say "Build the Tableau ".
  for (int n : BuiltVariations()) {
    ASSERT_TRUE(deal(n, 0));
    std::set<std::string> blank;
    for (TDeck* d : board().Decks()) {
      const qsizetype holes = d->TipString.count(QLatin1String("%s"));
      if (d->Visible() && ((holes >= 1 && d->RuleText().isEmpty()) || (holes >= 2 && d->GroupRuleText().isEmpty())))
        blank.insert(d->CardsTipText().toStdString());
    }
    EXPECT_TRUE(blank.empty()) << GameNames[static_cast<size_t>(n)] << ": \"" << *blank.begin() << "\"";
  }
}

TEST_F(GameTest, EverySpreadPileShowsEachOfItsCardsAsDealt) {
  // A spread pile draws nothing under its top card: each of its cards shows on its own,
  // as every card laid on it later does, so a position looks the same dealt and reached
  // again through Undo and Redo.
  for (int n : BuiltVariations()) {
    ASSERT_TRUE(deal(n, 0));
    for (TDeck* d : board().Decks()) {
      if (!d->Visible() || !d->IsSpread()) continue;
      int hidden = 0;
      for (TCard* c = d->TopCard; c; c = c->CardBelow) hidden += c->Visible() ? 0 : 1;
      EXPECT_EQ(hidden, 0) << GameNames[static_cast<size_t>(n)] << ", pile " << d->DeckID();
    }
  }
}

TEST_F(GameTest, PilesAreCreatedInTheSetupsOrder) {
  // Klondike: waste, fan (three cards per click), stock, four foundations, seven columns.
  ASSERT_TRUE(deal(108));
  std::vector<TDeck*> decks = board().Decks();
  ASSERT_EQ(decks.size(), 14u);
  EXPECT_EQ(decks[0], game->Waste);
  EXPECT_EQ(decks[1], game->WasteFan);
  EXPECT_EQ(decks[2], game->Stock);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(decks[static_cast<size_t>(2 + i)], game->Foundation(i));
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(decks[static_cast<size_t>(6 + i)], game->Tableau(i));
    EXPECT_EQ(game->Tableau(i)->DeckID(), 7 + i);
    EXPECT_EQ(game->Tableau(i)->VLeft(), 10 + 90 * (i - 1));
  }
  // Klondike II has no fan, so the stock takes the second number.
  ASSERT_TRUE(deal(109));
  decks = board().Decks();
  EXPECT_EQ(decks.size(), 13u);
  EXPECT_EQ(game->WasteFan, nullptr);
  EXPECT_EQ(game->Stock->DeckID(), 2);
  // Windmill: stock and waste, then the centre, the eight arms and the four corners.
  ASSERT_TRUE(deal(0));
  decks = board().Decks();
  ASSERT_EQ(decks.size(), 15u);
  EXPECT_EQ(decks[2], game->Centre());
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(decks[static_cast<size_t>(2 + i)], game->Arm(i));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(decks[static_cast<size_t>(10 + i)], game->Corner(i));
}

TEST_F(GameTest, StockAndWasteGamesCreateTheirPilesInTheFamilyOrder) {
  // Waste, fan (three cards per click only), stock, foundations, tableau.
  const std::map<int, std::pair<int, int>> piles = {
      {108, {4, 7}},  {109, {4, 7}},  {117, {4, 7}},  {270, {4, 7}}, {103, {8, 10}}, {104, {8, 10}},
      {105, {4, 6}},  {107, {4, 6}},  {187, {8, 9}},  {294, {4, 7}}, {314, {4, 7}},  {315, {4, 7}},
      {114, {8, 7}},  {156, {4, 7}},  {169, {4, 10}}, {155, {4, 6}}, {333, {4, 6}},  {351, {4, 6}},
      {119, {8, 8}},  {99, {8, 9}},   {233, {8, 9}},  {203, {8, 11}}, {149, {8, 13}},
      // Forty Thieves family.
      {27, {8, 10}},  {371, {8, 10}}, {36, {8, 10}},  {38, {8, 10}},  {39, {8, 10}},  {40, {8, 10}},
      {58, {8, 10}},  {202, {8, 10}}, {201, {8, 8}},  {236, {4, 10}}, {237, {4, 10}}, {57, {8, 13}},
      {243, {8, 13}}, {130, {8, 13}}, {15, {8, 8}},   {370, {8, 8}},  {146, {8, 8}},  {60, {8, 6}},
      {101, {8, 6}},  {64, {8, 7}},   {46, {8, 8}},   {274, {4, 4}},  {275, {8, 5}},  {291, {8, 12}},
      {329, {8, 8}},
      // Games that refill the tableau (Twelve Sleeping Maids II has its reserves between).
      {75, {8, 12}},  {76, {8, 12}},  {77, {8, 12}},  {78, {8, 12}},  {79, {8, 12}},  {167, {8, 12}},
      {208, {8, 12}}, {384, {8, 12}}, {150, {4, 12}}, {158, {8, 8}},  {204, {8, 8}},  {209, {8, 10}},
      {62, {8, 12}},  {350, {8, 6}},
      // Foundation-only games.
      {211, {8, 0}},  {227, {8, 0}},  {219, {8, 8}},  {220, {8, 8}}};
  for (const auto& [n, counts] : piles) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    std::vector<TDeck*> expected{game->Waste};
    if (GameRules(n)->DealCount == 3) expected.push_back(game->WasteFan);
    expected.push_back(game->Stock);
    for (int i = 1; i <= counts.first; ++i) expected.push_back(game->Foundation(i));
    for (int i = 1; i <= counts.second; ++i) expected.push_back(game->Tableau(i));
    EXPECT_EQ(board().Decks(), expected);
    EXPECT_EQ(game->GroupCount(GameSession::FoundationSlots), counts.first);
    EXPECT_EQ(game->GroupCount(GameSession::TableauSlots), counts.second);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i]->DeckID(), static_cast<int>(i + 1));
  }
}

TEST_F(GameTest, KlondikeDealsAStaircase) {
  ASSERT_TRUE(deal(108, 99));
  for (int i = 1; i <= 7; ++i) {
    TDeck* t = game->Tableau(i);
    ASSERT_EQ(t->DuzizCount(), i);
    EXPECT_TRUE(t->TopCard->Face());
    for (TCard* c = t->TopCard->CardBelow; c; c = c->CardBelow) EXPECT_FALSE(c->Face());
    EXPECT_EQ(t->Tag(), 4);
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 24);
  EXPECT_TRUE(game->Waste->IsEmpty());
  EXPECT_EQ(board().Score(), -52);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(board().Rotation_Number, 3);
  // Saratoga deals the same staircase face up.
  ASSERT_TRUE(deal(270, 99));
  for (int i = 1; i <= 7; ++i)
    for (TCard* c = game->Tableau(i)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
}

TEST_F(GameTest, ShortDealsFollowTheirShapes) {
  // Bureau: in turn over 13, face down, up, down, up from the bottom.
  ASSERT_TRUE(deal(149));
  for (int i = 1; i <= 13; ++i) {
    TDeck* t = game->Tableau(i);
    ASSERT_EQ(t->DuzizCount(), 4);
    EXPECT_EQ(t->CardAt(1)->Face(), true);
    EXPECT_EQ(t->CardAt(2)->Face(), false);
    EXPECT_EQ(t->CardAt(3)->Face(), true);
    EXPECT_EQ(t->CardAt(4)->Face(), false);
  }
  // Club: one face-down card under two face-up cards on each of 11 piles.
  ASSERT_TRUE(deal(203));
  for (int i = 1; i <= 11; ++i) {
    TDeck* t = game->Tableau(i);
    ASSERT_EQ(t->DuzizCount(), 3);
    EXPECT_FALSE(t->BottomCard()->Face());
    EXPECT_TRUE(t->CardAt(1)->Face() && t->CardAt(2)->Face());
  }
  EXPECT_EQ(game->Tableau(11)->VLeft(), 5);
  EXPECT_EQ(game->Tableau(7)->VTop(), 245);
  EXPECT_EQ(game->Tableau(1)->VLeft(), 605);
  EXPECT_EQ(game->Tableau(1)->VTop(), 365);
  // Midshipman: rows 1 and 2 face down, rows 3 and 4 face up.
  ASSERT_TRUE(deal(233));
  for (int i = 1; i <= 9; ++i) {
    TDeck* t = game->Tableau(i);
    ASSERT_EQ(t->DuzizCount(), 4);
    EXPECT_TRUE(t->CardAt(1)->Face() && t->CardAt(2)->Face());
    EXPECT_FALSE(t->CardAt(3)->Face() || t->CardAt(4)->Face());
  }
  // Westcliff, Blind Alleys and Pas Seul deal from the first foundation and show -52.
  for (int n : {169, 155, 333}) {
    ASSERT_TRUE(deal(n));
    EXPECT_EQ(board().Score(), -52) << n;
    EXPECT_TRUE(game->Foundation(1)->IsEmpty()) << n;
  }
}

TEST_F(GameTest, SevenInARowAndThirtySixSendDealtAcesUp) {
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    ASSERT_TRUE(deal(294, seed));
    int aces = 0;
    for (int f = 1; f <= 4; ++f) aces += game->Foundation(f)->DuzizCount();
    for (int i = 1; i <= 7; ++i) {
      ASSERT_NE(game->Tableau(i)->TopCard, nullptr);
      EXPECT_NE(game->Tableau(i)->TopCard->Rank(), 1) << "seed " << seed;
    }
    EXPECT_EQ(cardsOnBoard(), 52);
    EXPECT_EQ(game->Stock->DuzizCount(), 45 - aces);

    ASSERT_TRUE(deal(351, seed));
    int sent = 0;
    for (int f = 1; f <= 4; ++f) sent += game->Foundation(f)->DuzizCount();
    int tableau = 0;
    for (int i = 1; i <= 6; ++i) tableau += game->Tableau(i)->DuzizCount();
    EXPECT_EQ(tableau, 36) << "each Ace dealt was replaced";
    EXPECT_EQ(game->Stock->DuzizCount(), 52 - 36 - sent);
  }
}

TEST_F(GameTest, FixedPositionsTakeTheSecondPacksAcesAndKings) {
  ASSERT_TRUE(deal(108));
  TDeck* pack = game->Waste;
  TDeck* out = game->Foundation(1);
  game->ClearBoard();
  pack = board().AddDeck();
  out = board().AddDeck();
  game->LoadPack(pack, 104);
  EXPECT_EQ(board().Score(), -104);
  EXPECT_EQ(pack->TopCard, game->CardPool[104]);
  EXPECT_EQ(pack->BottomCard(), game->CardPool[1]);
  for (int i = 1; i <= 104; ++i) {
    const int pack1 = (i - 1) / 52, suit = (i - 1) % 52 / 13 + 1, rank = (i - 1) % 13 + 1;
    ASSERT_EQ(game->CardPool[static_cast<size_t>(i)]->CardFace(), rank + 256 * suit) << i << pack1;
  }
  for (int position : {13, 25, 37, 49, 1, 12, 23, 34}) out->DealFrom(pack, position, true);
  const std::vector<TCard*> expected = {card(1, Spades, 2), card(1, Hearts, 2), card(1, Diamonds, 2),
                                        card(1, Clubs, 2),  card(13, Spades, 2), card(13, Hearts, 2),
                                        card(13, Diamonds, 2), card(13, Clubs, 2)};
  std::vector<TCard*> got;
  for (TCard* c = out->BottomCard(); c; c = c->CardAbove()) got.push_back(c);
  EXPECT_EQ(got, expected);
}

// A session that notes every game number used to index a per-game table.
class RecordingGameSet : public TestGameSet {
 public:
  explicit RecordingGameSet(GameUiPort& Ui) : GameSession(Ui), TestGameSet(Ui) {}
  std::vector<int> Indexed;
  void AccountAbandonedGame(int n, std::uint32_t) override { Indexed.push_back(n); }
  void StoreGameWindow(int n) override { Indexed.push_back(n); }
  void ApplyGameSettings(int n) override { Indexed.push_back(n); }
  void AddToRecentlyPlayed(int n) override { Indexed.push_back(n); }
  int StoredAutoPlayOff(int n) const override {
    const_cast<RecordingGameSet*>(this)->Indexed.push_back(n);
    return 0;
  }
};

TEST_F(GameTest, NumbersThatNameNoVariationDealWindmillAsGameZero) {
  RecordingGameSet rec(ui);
  rec.Custom[0] = {5000, -1, 1, 34, 1, 2, 0};  // custom game 1000 on a base that does not exist
  for (int number : {-1, 390, static_cast<int>(0x80000000u), 999, 1000, 1001}) {
    SCOPED_TRACE(number);
    rec.Indexed.clear();
    rec.Board().SetGameStarted(1);  // leaving a started game also counts it
    rec.Settings.Confirm_New_Game = false;
    rec.GameNumber = number;
    rec.ReplayDeal = 1;
    rec.DealNumber = 5;
    ASSERT_TRUE(rec.NewGame());
    EXPECT_EQ(rec.GameNumber, 0);
    EXPECT_EQ(rec.BaseGameNumber, 0);
    EXPECT_EQ(rec.Board().Decks().size(), 15u);
    EXPECT_EQ(rec.Centre()->DuzizCount(), 1);
    for (int n : rec.Indexed) EXPECT_TRUE(IsBuiltInGame(n) || n == 1000) << n;
  }
}

TEST_F(GameTest, SharedSetupsDispatchToOneMember) {
  const auto& table = GameSet::SetupTable();
  int built = 0;
  for (int n = 0; n < GameCount; ++n) {
    const TVariation& v = Variations[static_cast<size_t>(n)];
    EXPECT_EQ(table[static_cast<size_t>(n)], table[static_cast<size_t>(v.SetupOwner)]) << n;
    built += table[static_cast<size_t>(n)] != nullptr;
  }
  EXPECT_EQ(built, GameCount) << "every variation deals";
  for (int n = 0; n < GameCount; ++n) EXPECT_EQ(DrawsPerDeal.count(n), 1u) << n << " has its draws listed";
  EXPECT_EQ(table[108], &GameSet::Klondike_Setup);
  EXPECT_EQ(table[270], &GameSet::Klondike_Setup);
  EXPECT_EQ(table[0], &GameSet::Windmill_Setup);
}

TEST_F(GameTest, AClassDerivedFurtherStillTalksThroughItsPort) {
  // The most derived class need not construct the shared session itself.
  class Further : public TestGameSet {
   public:
    explicit Further(GameUiPort& Ui) : TestGameSet(Ui) {}
  };
  ScriptedUiPort mine;
  Further f(mine);
  EXPECT_EQ(&f.Ui(), &mine);
  // A question of its New Game reaches its own port.
  f.GameNumber = 108;
  ASSERT_TRUE(f.NewGame());
  f.Board().SetGameStarted(1);
  mine.ConfirmAnswers = {false};
  EXPECT_FALSE(f.NewGame());
  EXPECT_EQ(mine.ConfirmCount, 1);
  EXPECT_EQ(ui.ConfirmCount, 0);
}

TEST_F(GameTest, ACustomGameDealsWithItsBaseAndItsOwnRules) {
  // Based on Saratoga with one card per click and no redeal: still dealt face up.
  game->Custom[0] = {270, -1, 1, 34, 2, 2, 0};
  ASSERT_TRUE(deal(1000, 8));
  EXPECT_EQ(game->GameNumber, 1000);
  EXPECT_EQ(game->BaseGameNumber, 270);
  EXPECT_EQ(game->WasteFan, nullptr);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  EXPECT_EQ(board().Rotation_Number, -1);
  for (int i = 1; i <= 7; ++i)
    for (TCard* c = game->Tableau(i)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
}

TEST_F(GameTest, NewGameAsksOnlyWhenAStartedGameWouldBeLeft) {
  ASSERT_TRUE(deal(108));
  game->GameNumber = 109;
  EXPECT_TRUE(game->NewGame());
  EXPECT_EQ(ui.ConfirmCount, 0) << "nothing was played yet";
  board().SetGameStarted(1);
  game->GameNumber = 108;
  game->PreviousGameNumber = 109;
  ui.ConfirmAnswers = {false};
  const std::string before = position();
  EXPECT_FALSE(game->NewGame());
  EXPECT_EQ(ui.ConfirmTexts.back(), QStringLiteral("Do you want to start new game?"));
  EXPECT_EQ(game->GameNumber, 109) << "a refused confirmation restores the game on the board";
  EXPECT_EQ(position(), before);
  // A replay asks nothing more in New Game itself.
  board().SetGameStarted(1);
  const std::uint32_t deal1 = game->DealNumber;
  ui.ConfirmAnswers = {true};
  EXPECT_TRUE(game->Replay1Click());
  EXPECT_EQ(ui.ConfirmCount, 2);
  EXPECT_EQ(game->DealNumber, deal1);
  EXPECT_EQ(game->GameCounts, 0);
  EXPECT_EQ(game->ReplayDeal, 0);
}

}  // namespace
}  // namespace orv::test

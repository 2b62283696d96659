// The dealt preview pictures as the program sees them: one for every finished
// variation, at the preview size, reached through the shared-picture table, and the
// drawn placeholder wherever no finished variation deals one.

#include "OrvPreviews.h"
#include "OrvResources.h"
#include "dialogs/GameDlg.h"
#include "dialogs/GamePreview.h"
#include "games/GameSet.h"
#include "platform/Resources.h"
#include "session/GameInfo.h"
#include "session/records/Groups.h"

#include "games/GameFixture.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

using namespace orv;

namespace {

// The games whose pictures show less of the cards than the others', held to a lower bar
// below, and why. Lady Betty, Strategy, Colours, Louisa and Faerie Queen deal the whole
// pack (all but one King) onto one stock pile beside empty rows, which leaves less of
// their picture covered.
constexpr int OnePileGames[] = {9, 249, 386, 368, 373};
// Friday the Thirteenth and Display leave all but one to four cards on a pack pile
// beside a row of thirteen empty foundations: about two cards' worth of picture.
constexpr int PackBesideEmptyRowGames[] = {310, 388};
// Cicely (325) deals and lays out exactly as Tournament (175): only its rules differ.
constexpr std::pair<int, int> DealtAlike[] = {{175, 325}};

template <typename T, size_t N>
bool Among(const T& Item, const T (&Items)[N]) {
  return std::find(std::begin(Items), std::end(Items), Item) != std::end(Items);
}

class PreviewResources : public ::testing::Test {
 protected:
  void SetUp() override {
    orvInitResources();
    orvInitPreviews();
  }
  // The other dialog tests expect the placeholders of a program without previews.
  void TearDown() override { orvReleasePreviews(); }

  static QImage Picture(int Number) { return ResourceModule::program().bitmap(ResourceModule::idOf(Number)); }

  // A built game shows picture (685 + its picture game), dealt from some built game.
  static std::set<int> DealtPictureGames() {
    std::set<int> games;
    for (int g = 0; g < GameCount; ++g)
      games.insert(PreviewPictureGameOf(g));
    return games;
  }

  const QSize size{OrvPreviewWidth, OrvPreviewHeight};
};

// Pixels that are neither the board's green nor a blend of it: cards and marks.
int CardPixels(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      n += c.red() > 150 || c.blue() > 150;
    }
  return n;
}

}  // namespace

TEST_F(PreviewResources, EveryBuiltVariationHasADealtPictureOfThePreviewSize) {
  const DefaultGamePreviewSource source(size);
  std::map<int, QImage> ownSetup;  // game -> its picture
  int built = 0;
  for (int g = 0; g < GameCount; ++g) {
    ++built;
    const int number = PreviewPictureNumber(g);
    const QImage img = Picture(number);
    ASSERT_FALSE(img.isNull()) << "game " << g << " has no picture " << number;
    EXPECT_EQ(img.size(), size) << g;
    // A dealt table, not an empty board and not the drawn stand-in; a lower bar only for
    // the games named above, and only where the picture falls short of the common one.
    const bool onePile = Among(g, OnePileGames), packBesideEmptyRow = Among(g, PackBesideEmptyRowGames);
    EXPECT_GT(CardPixels(img), img.width() * img.height() / (packBesideEmptyRow ? 80 : onePile ? 40 : 20)) << g;
    if (onePile || packBesideEmptyRow) {
      EXPECT_LE(CardPixels(img), img.width() * img.height() / 20) << g << " clears the common bar: it needs no lower one";
    }
    const QImage shown = source.Preview(number);
    EXPECT_EQ(shown, img.convertToFormat(QImage::Format_RGB32)) << g;
    EXPECT_NE(shown, DrawPlaceholderPreview(PreviewPictureGameOf(g), size)) << g;
    // Pictures of games dealt by their own setups (variations reusing another's setup
    // with other rules may well look the same).
    if (PreviewPictureGameOf(g) == g) ownSetup.emplace(g, img);
  }
  ASSERT_GT(built, 0);
  const auto& setups = GameSet::SetupTable();
  for (auto a = ownSetup.begin(); a != ownSetup.end(); ++a)
    for (auto b = std::next(a); b != ownSetup.end(); ++b) {
      if (setups[size_t(a->first)] != setups[size_t(b->first)] && !Among(std::pair(a->first, b->first), DealtAlike)) {
        EXPECT_NE(a->second, b->second) << "games " << a->first << " and " << b->first;
      }
    }
  // The games named as dealt alike show the same picture.
  for (const auto& [a, b] : DealtAlike) EXPECT_EQ(Picture(PreviewPictureNumber(a)), Picture(PreviewPictureNumber(b))) << a << " " << b;
  // Nothing is dealt for pictures no built variation shows.
  const std::set<int> dealt = DealtPictureGames();
  for (int g = 0; g < GameCount; ++g) {
    if (!dealt.count(g)) {
      EXPECT_FALSE(ResourceModule::program().hasBitmap(ResourceModule::idOf(PreviewPictureBase + g))) << g;
    }
  }
}

TEST_F(PreviewResources, SharedPicturesAndCustomGamesShowTheirTargetsPicture) {
  const DefaultGamePreviewSource source(size);
  // Every built game that shares a picture shows exactly the one its relative shows.
  int shared = 0;
  for (int g = 0; g < GameCount; ++g) {
    const int target = PreviewPictureGameOf(g);
    if (target == g) continue;
    ++shared;
    EXPECT_EQ(PreviewPictureNumber(g), PreviewPictureBase + target);
    EXPECT_EQ(source.Preview(PreviewPictureNumber(g)), Picture(PreviewPictureBase + target).convertToFormat(QImage::Format_RGB32)) << g;
    EXPECT_FALSE(ResourceModule::program().hasBitmap(ResourceModule::idOf(PreviewPictureBase + g))) << g;
  }
  if (shared == 0) GTEST_SKIP() << "no built variation shares a picture yet";

  // A custom game built on a sharing game goes through its base to the same picture.
  struct OneCustomGame final : TCustomGameSource {
    int Base = -1;
    int CustomGameCount() const override { return 1; }
    int CustomGameBase(int Index) const override { return Index == 0 ? Base : -1; }
    QString CustomGameName(int) const override { return QStringLiteral("Mine"); }
  };
  for (int g = 0; g < GameCount; ++g) {
    if (PreviewPictureGameOf(g) == g) continue;
    OneCustomGame custom;
    custom.Base = g;
    EXPECT_EQ(PreviewPictureNumber(FirstCustomGameNumber, &custom), PreviewPictureBase + PreviewPictureGameOf(g));
    break;
  }
}

TEST_F(PreviewResources, TheDialogShowsTheDealtPictureCentred) {
  const int game = 0;
  const QImage picture = Picture(PreviewPictureNumber(game)).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(picture.isNull());

  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();
  TGameDlgContext ctx;
  ctx.Info = &info;
  ctx.Groups = &groups;
  TGameDlg dlg(ctx);  // the program's own pictures
  dlg.SetGameNumber(game);
  dlg.show();
  ASSERT_TRUE(dlg.SelectGameItem(game));
  const QImage shown = dlg.Game_Image->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint at((shown.width() - picture.width()) / 2, (shown.height() - picture.height()) / 2);
  ASSERT_GE(at.x(), 0);
  ASSERT_GE(at.y(), 0);
  EXPECT_EQ(shown.copy(QRect(at, picture.size())), picture);
  EXPECT_EQ(QColor(shown.pixel(0, 0)), PreviewBackgroundColor());
}

// The deals of the games held to a lower bar lay out what the words above say: one pile
// holds all the cards but one at most, or all but one to four.
class ThinPreviewDeals : public orv::test::GameTest {};

TEST_F(ThinPreviewDeals, OnePileHoldsAllButTheFewCardsTheWordsCount) {
  std::vector<int> games(std::begin(OnePileGames), std::end(OnePileGames));
  games.insert(games.end(), std::begin(PackBesideEmptyRowGames), std::end(PackBesideEmptyRowGames));
  for (const int g : games) {
    ASSERT_TRUE(deal(g, 1));
    int largest = 0;
    for (const TDeck* d : board().Decks()) largest = std::max(largest, d->DuzizCount());
    const int off = cardsOnBoard() - largest;
    if (Among(g, OnePileGames)) {
      EXPECT_LE(off, 1) << g;
    } else {
      EXPECT_GE(off, 1) << g;
      EXPECT_LE(off, 4) << g;
    }
  }
}

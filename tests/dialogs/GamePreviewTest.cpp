/*
 * Checks which preview picture a game number leads to, the way back from a picture to its game,
 * and the drawn placeholder. Several games can share the picture of one game, which then shows its
 * own: game 389 gives 685 + 389 = 1074, while 36 and 58 both give 712. A custom number is first
 * turned into its base game through the custom games list, and a number that leads to no built-in
 * game falls back to picture 686.
 */
#include "dialogs/GamePreview.h"

#include <gtest/gtest.h>

#include <climits>

#include "games/GameSet.h"
#include "session/records/CustomProc.h"

using namespace orv;

TEST(GamePreview, PictureNumbers) {
  TCustomGamesList custom;
  // These become games 1000 to 1003 in this order: 1001 shows 712 through base 58, while 1003,
  // whose base 999 is not built in, falls back to 686.
  for (int base : {2, 58, 1, 999}) {
    CustomGameRecord rec;
    rec.Name = QStringLiteral("Custom %1").arg(base);
    rec.BaseGame = base;
    custom.AddGame(rec);
  }
  struct Case {
    int game;
    int picture;
  };
  const Case cases[] = {
      {0, 685},    {1, 686},    {2, 686},    {24, 692},   {36, 712},   {58, 712},   {167, 760},
      {384, 760},  {222, 865},  {302, 866},  {381, 913},  {387, 881},  {362, 1046}, {389, 1074},
      {-1, 686},   {390, 686},  {999, 686},  {1000, 686}, {1001, 712}, {1002, 686}, {1003, 686},
      {1004, 686}, {INT_MIN, 686},
  };
  for (const Case& c : cases) EXPECT_EQ(PreviewPictureNumber(c.game, &custom), c.picture) << c.game;
  // Without the custom games list a custom number names nothing.
  EXPECT_EQ(PreviewPictureNumber(1001), 686);
}

TEST(GamePreview, EveryGameShowsAPictureOfItsOwn) {
  int shared = 0;
  for (int g = 0; g < GameCount; ++g) {
    const int shown = PreviewPictureGameOf(g);
    ASSERT_TRUE(IsBuiltInGame(shown)) << g;
    // A game whose picture is shown elsewhere has one of its own: no chains.
    EXPECT_EQ(PreviewPictureGameOf(shown), shown) << g;
    EXPECT_EQ(GameOfPreviewPicture(PreviewPictureNumber(g)), shown) << g;
    shared += shown != g;
  }
  EXPECT_EQ(shared, 52);
  // The valid picture numbers run from 685 to 1074; these two lie just outside.
  EXPECT_EQ(GameOfPreviewPicture(684), -1);
  EXPECT_EQ(GameOfPreviewPicture(685 + 390), -1);
}

TEST(GamePreview, PlaceholderIsATableWithTheGamesName) {
  const QImage a = DrawPlaceholderPreview(0, QSize(200, 150));
  const QImage b = DrawPlaceholderPreview(27, QSize(200, 150));
  ASSERT_EQ(a.size(), QSize(200, 150));
  EXPECT_NE(a, b);
  int green = 0, white = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor c = a.pixelColor(x, y);
      green += c.green() > 100 && c.red() < 40 && c.blue() < 40;
      white += c.red() > 240 && c.green() > 240 && c.blue() > 230;
    }
  EXPECT_GT(green, a.width() * a.height() / 3);
  EXPECT_GT(white, 100);  // face-up cards and the name

  const DefaultGamePreviewSource source(QSize(120, 90));
  EXPECT_TRUE(source.Preview(684).isNull());
  EXPECT_TRUE(source.Preview(685 + 390).isNull());
}

/*
 * Maps game numbers to preview picture numbers and picture numbers back to images.
 * PreviewPictureNumber resolves a custom game to its base game, follows the sharing table and adds
 * the picture base; Preview takes such a number, subtracts the base again and looks for a bitmap
 * in the program's resources. When there is none, DrawPlaceholderPreview paints a card table whose
 * columns and piles are derived from the game number without any randomness, so a game keeps its
 * look from one call to the next.
 */
#include "dialogs/GamePreview.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "platform/Resources.h"
#include "session/GameInfo.h"

namespace orv {

namespace {

// Games that show a relative's picture: {game, the game whose picture it shows}.
constexpr std::array<std::pair<int, int>, 52> kSharedPictures{{
    {2, 1},     {24, 7},    {26, 25},   {36, 27},   {58, 27},   {74, 73},   {77, 75},
    {78, 75},   {87, 65},   {89, 42},   {102, 4},   {104, 103}, {106, 6},   {107, 105},
    {109, 108}, {119, 46},  {129, 126}, {132, 131}, {136, 97},  {137, 97},  {145, 32},
    {150, 12},  {167, 75},  {177, 69},  {191, 94},  {199, 196}, {204, 46},  {221, 98},
    {222, 180}, {224, 181}, {229, 228}, {241, 91},  {256, 3},   {266, 265}, {267, 264},
    {270, 156}, {282, 54},  {284, 131}, {285, 187}, {290, 5},   {295, 272}, {296, 153},
    {301, 181}, {302, 181}, {309, 14},  {311, 120}, {315, 314}, {355, 8},   {362, 361},
    {381, 228}, {384, 75},  {387, 196},
}};

// Compares with >=, so a game entered twice stops the build just like one out of order.
constexpr bool sortedByGame() {
  for (std::size_t i = 1; i < kSharedPictures.size(); ++i)
    if (kSharedPictures[i - 1].first >= kSharedPictures[i].first) return false;
  return true;
}
static_assert(sortedByGame(), "the shared-picture table is searched by halving");

}  // namespace

// One lookup is enough because no game on the right of the table also stands on the left. For 24
// the search lands on {24, 7} and gives 7; for 25 it lands on {26, 25}, whose first number
// differs, so 25 keeps its own picture.
int PreviewPictureGameOf(int BuiltInGame) {
  if (!IsBuiltInGame(BuiltInGame)) return -1;
  const auto at = std::lower_bound(kSharedPictures.begin(), kSharedPictures.end(), BuiltInGame,
                                   [](const std::pair<int, int>& e, int g) { return e.first < g; });
  if (at != kSharedPictures.end() && at->first == BuiltInGame) return at->second;
  return BuiltInGame;
}

// Game 24 shares with 7 and so shows 685 + 7 = 692. The -1 for "no game" has to be caught before
// the addition, or it would turn into picture 684.
int PreviewPictureNumber(int Game, const TCustomGameSource* Custom) {
  const int base = BaseGameNumberOf(Game, Custom);
  const int shown = PreviewPictureGameOf(base);
  return shown < 0 ? FallbackPreviewPicture : PreviewPictureBase + shown;
}

int GameOfPreviewPicture(int Picture) {
  const int g = Picture - PreviewPictureBase;
  return IsBuiltInGame(g) ? g : -1;
}

QImage DrawPlaceholderPreview(int PictureGame, QSize Size) {
  QImage img(Size, QImage::Format_RGB32);
  img.fill(PreviewBackgroundColor());
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  const int w = Size.width();
  const int h = Size.height();
  // A felt edge so the table reads as a table and not a hole in the panel.
  p.setPen(QPen(QColor(0, 90, 0), 2));
  p.setBrush(QColor(0, 118, 0));
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 6, 6);

  // Two-deck games lay out wider; the rest varies with a hash of the number so that
  // neighbouring placeholders do not look alike.
  const int g = std::max(PictureGame, 0);
  // Unsigned arithmetic wraps on overflow, so the product is well defined and the same on each
  // run. For game 1 the remainder by 3 is 1, which gives a one-deck game 6 + 1 = 7 columns.
  const std::uint32_t hash = static_cast<std::uint32_t>(g) * 2654435761u;
  const TGameInfoRec* row = GameInfoTable::DefaultRow(g);
  const int decks = row && row->Decks.view() == "2" ? 2 : 1;
  const int columns = (decks == 2 ? 8 : 6) + int(hash % 3);
  const qreal gap = 3;
  const qreal cw = std::max<qreal>(6, (w - 8 - gap * (columns - 1)) / columns);
  const qreal ch = cw * 1.35;
  const qreal left = (w - (columns * cw + (columns - 1) * gap)) / 2;
  const qreal top = 6;

  const QColor outline(230, 240, 230);
  const QColor face(250, 250, 245);
  const QColor back(40, 70, 150);
  auto cardAt = [&](qreal x, qreal y, bool faceUp) {
    const QRectF r(x, y, cw, ch);
    p.setPen(QPen(faceUp ? QColor(60, 60, 60) : outline, 0.8));
    p.setBrush(faceUp ? face : back);
    p.drawRoundedRect(r, 1.5, 1.5);
  };
  auto emptyAt = [&](qreal x, qreal y) {
    p.setPen(QPen(outline, 0.8, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(x, y, cw, ch), 1.5, 1.5);
  };

  // Top row: stock and waste at the left, foundations at the right.
  cardAt(left, top, false);
  cardAt(left + cw + gap, top, true);
  // Two columns go to stock and waste and one stays free, hence the limit of columns - 3: with 6
  // columns a one-deck game shows 3 empty places instead of 4.
  const int foundations = std::min(4 * decks, columns - 3);
  for (int i = 0; i < foundations; ++i) emptyAt(left + (columns - 1 - i) * (cw + gap), top);

  // Tableau: fanned columns, face-down cards first.
  const qreal tabTop = top + ch + 6;
  const qreal fan = std::max<qreal>(3, ch * 0.28);
  const qreal nameBand = QFontMetrics(QFont()).height() + 6;
  for (int c = 0; c < columns; ++c) {
    // The remainder keeps the shift below 32, the width of the hash. Depth runs from 1 to 6 and
    // half of it, rounded down, lies face down: 5 cards give 2 down and 3 up, and a single card is
    // face up.
    const int depth = 1 + int((hash >> (c * 3 % 29)) % 6);
    const int down = depth / 2;
    for (int k = 0; k < depth; ++k) {
      const qreal y = tabTop + k * fan;
      if (y + ch > h - nameBand) break;
      cardAt(left + c * (cw + gap), y, k >= down);
    }
  }

  // The game's name on a band at the bottom.
  const QString name = GameName(PictureGame);
  QFont font;
  font.setBold(true);
  p.setFont(font);
  const QRectF band(0, h - nameBand, w, nameBand);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 60, 0, 200));
  p.drawRect(band);
  p.setPen(Qt::white);
  const QFontMetrics fm(font);
  p.drawText(band, Qt::AlignCenter, fm.elidedText(name.isEmpty() ? QStringLiteral("?") : name, Qt::ElideRight, w - 8));
  return img;
}

DefaultGamePreviewSource::DefaultGamePreviewSource(QSize Size) : PlaceholderSize(Size) {}

QImage DefaultGamePreviewSource::Preview(int Picture) const {
  const int game = GameOfPreviewPicture(Picture);
  if (game < 0) return {};
  const QImage dealt = ResourceModule::program().bitmap(ResourceModule::idOf(Picture));
  // The conversion gives resource pictures the same pixel format as drawn ones.
  if (!dealt.isNull()) return dealt.convertToFormat(QImage::Format_RGB32);
  return DrawPlaceholderPreview(game, PlaceholderSize);
}

}  // namespace orv

/*
 * Carries option values between the running program and an editable snapshot. ReadOptionsValues
 * fills the snapshot from the settings, the board, the engine context and the card set host, and
 * ApplyOptionsValues writes it back to them. PrepareBackForOptions has to run before both: it
 * corrects a back that cannot be shown and returns the earlier one, which the apply step compares
 * against. Optional hooks let the caller redraw or replace the loaders, and the result tells it
 * whether the layout, the card back or the toolbar style changed. The small functions at the end
 * turn stored numbers into control states.
 */
#include "session/OptionsExchange.h"

#include "cardtable/CardBack.h"
#include "cardtable/CardSetLoader.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "platform/InstalledLayout.h"
#include "platform/ShellLinks.h"
#include "session/GameSession.h"
#include "session/Settings.h"
#include "session/records/Groups.h"

#include <QFileInfo>

#include <tuple>

namespace orv {

namespace {

QString shortcutName() { return QString::fromLatin1(ProgramShortcutName); }

// Hooks are optional, and calling an empty std::function would throw.
void call(const std::function<void()>& f) {
  if (f) f();
}

// One shortcut: a change of the box deletes the one that was there or makes the
// missing one (with the theme icon when the program runs installed).
void applyShortcut(bool Wanted, bool Found, int Folder, const QString& ProgramPath) {
  // Found is the state when the snapshot was read, so an untouched box leaves the shortcut alone.
  // Wanted false with Found true deletes; the reverse creates.
  if (Wanted == Found) return;
  if (Found) DeleteSpecialFolderLink(shortcutName(), Folder);
  else CreateSpecialFolderLink(ProgramPath, shortcutName(), Folder, LauncherIcon(QString()));
}

}  // namespace

// Back 7 gives "7", and 100, the custom picture, gives its file name. ApplyOptionsValues reads the
// same text back.
QString CardBackTextOf(int Back, const QString& CustBackFile) {
  return Back == 100 ? CustBackFile : QString::number(Back);
}

TOptionsValues ReadOptionsValues(const TOptionsLive& Live) {
  const TSettings& S = Live.S;
  const TBoard& b = Live.Board;
  const EngineContext& ctx = Live.Ctx;
  TOptionsValues v;
  v.Warnings = b.WarnEnabled;
  v.MyPlayCardMove = b.MyPlayCardMove;
  v.MyPlayDeckOver = b.MyPlayDeckOver;
  v.MyPlayCardDrag = b.MyPlayCardDrag;
  v.Play_Win_G = S.Play_Win_G;
  v.PlayShuffle = S.PlayShuffle;
  v.Include_Images = S.Include_Images;
  v.Save_On_Exit = S.Save_On_Exit;
  v.Confirm_On_Exit = S.Confirm_On_Exit;
  v.Confirm_New_Game = S.Confirm_New_Game;
  v.UndoOption = S.UndoOption;
  v.CardMovement = S.CardMovement;
  v.ShowStuckMessage = S.ShowStuckMessage;
  v.TipsInStatus = b.TipsInStatus;
  v.Timer = S.Timer;
  v.Tray = S.Tray;
  v.Minimize_On_ESC = S.Minimize_On_ESC;
  // Each search result seeds both the found flag and the box, so the two differ at apply time only
  // if the box was changed.
  v.DesktopIconFound = !FindSpecialFolderLink(shortcutName(), SpecialFolder::Desktop).isEmpty();
  v.StartMenuIconFound = !FindSpecialFolderLink(shortcutName(), SpecialFolder::StartMenu).isEmpty();
  v.DesktopIcon = v.DesktopIconFound;
  v.StartMenuIcon = v.StartMenuIconFound;

  v.FlatButtons = S.FlatButtons;
  v.LargeButtons = S.LargeButtons;
  v.ShowHints = S.ShowHints;
  v.OldTBStyle = S.OldTBStyle;
  v.MenuXPStyle = ctx.MenuXPStyle;
  v.MenuIcons = S.MenuIcons;

  v.CollectStatistics = S.CollectStatistics;
  v.MaxLog = S.MaxLog;
  v.SaveWindowPosition = S.SaveWindowPosition;
  v.AdjustScrollBars = b.AdjustScrollBars;
  v.SpreadDuziz = b.SpreadDuziz;
  v.FittingMethod = b.FittingMethod;
  v.RightClickMoves = ctx.RightClickMoves;

  v.MoveSpeed = ctx.MoveSpeed;
  v.DropSlideSpeed = ctx.DropSlideSpeed;
  v.HoverHighlight = ctx.HoverHighlight;
  v.ShadowsOn = ctx.ShadowsOn;
  v.ShadowStyle = b.ShadowStyle();
  v.CardSize = S.CardSize;
  v.AutoCardSizing = S.AutoCardSizing;
  v.RandomCardSet = S.RandomCardSet;
  v.CardBackText = CardBackTextOf(Live.Cards.Back, Live.Cards.CustBackFile);
  v.HideBorder = ctx.CustomBackStyle == 1;
  v.BoardColor = S.BoardColor;
  v.Pattern_Type = b.Pattern_Type;
  v.Pattern_Name = S.Pattern_Name;
  v.Pattern_File = S.Pattern_File;
  v.GradientOn = ctx.GradientOn;
  v.GradientDirection = ctx.GradientDirection;
  v.ShowEmptyOutlines = b.ShowEmptyOutlines;
  v.ShowFinished = b.ShowFinished;
  v.CardSet = Live.Cards.CardDeck;
  return v;
}

// Returns the back as it was before the corrections, so that ApplyOptionsValues notices them. With
// Back 14 the result keeps 14 while the host gets 1; applying "1" then differs from 14 and the
// cards are given their back anew.
TBackBefore PrepareBackForOptions(CardSetHost& Cards, EngineContext& Ctx) {
  // Runs before the copy is taken, so the returned number is at least 1.
  if (Cards.Back < 1) Cards.Back = 1;
  TBackBefore before{Cards.Back, Cards.CustBackFile, Ctx.CustomBackStyle};
  if (!(Cards.Back >= 1 && Cards.Back <= 13) && Cards.Back != 100) Cards.Back = 1;
  // A custom back without a loaded picture cannot be drawn, so back 1 takes its place and the file
  // name goes too.
  if (Cards.Back == 100 && Ctx.CustomBack.isNull()) {
    Cards.Back = 1;
    Cards.CustBackFile.clear();
  }
  return before;
}

// Code 0 means there is no group to mark, and nothing changes. Others is handled last, so a game
// in both lists ends with the unmark call.
void ApplyFavorites(const std::vector<int>& Favorites, const std::vector<int>& Others, const TFavoritesTarget& T) {
  if (T.Code == 0) return;
  // MarkGame leaves a game that has the code, and a full code string, as they are.
  for (int g : Favorites) MarkGame(g, T.Code, T.Info, T.Custom);
  for (int g : Others) UnmarkGame(g, T.Code, T.Info, T.Custom);
}

// Writes the snapshot to the settings and to the live copies. The order matters: old values are
// compared before they are overwritten, and the hooks that redraw come after the values they
// depend on.
TOptionsApplied ApplyOptionsValues(const TOptionsValues& V, const TOptionsLive& Live, const TBackBefore& Before,
                                   const TFavoritesTarget& Favorites, const QString& ProgramPath,
                                   const TOptionsHooks& Hooks) {
  TSettings& S = Live.S;
  TBoard& b = Live.Board;
  EngineContext& ctx = Live.Ctx;
  CardSetHost& cards = Live.Cards;
  TSessionSettings& sess = Live.Session;
  TOptionsApplied out;
  // What the board is laid out by, as it was.
  const auto layoutInputs = [&] {
    // make_tuple copies the values, so the first result stays as it was while the fields change
    // below.
    return std::make_tuple(ctx.CardWidth, ctx.CardHeight, b.SpreadDuziz, b.FittingMethod, b.AdjustScrollBars,
                           S.LargeButtons, S.OldTBStyle, S.MenuXPStyle);
  };
  const auto layoutBefore = layoutInputs();

  call(Hooks.UpdateBoard);

  // The card set, at the size asked for or the one that fits the screen. A size the set
  // lacks is neither loaded nor kept: it takes the largest the set has, as at a start.
  int cardSize = V.CardSize;
  // Without a card set change nothing is loaded, and the snapshot's size is stored as it stands.
  if (V.CardSetChanged) {
    const auto load = [&](int OldSet, int NewSet, int OldSize, int NewSize) {
      if (Hooks.LoadCardSet) Hooks.LoadCardSet(cards, OldSet, NewSet, OldSize, NewSize);
      else LoadCardSet(cards, OldSet, NewSet, OldSize, NewSize);
    };
    const int s = V.CardSet;
    cardSize = CheckStoredCardSet(cards.CardSetFolder(), s, V.CardSize).Size;
    // Taken before loading, which may replace the set and size in the host; they decide below
    // whether the card images need refreshing.
    const int oldCardSize = S.CardSize;
    const int oldDeck = cards.CardDeck;
    const int oldLoadedSet = cards.LoadedCardSet;
    const int oldLoadedSize = cards.LoadedCardSize;
    S.CardSize = cardSize;
    if (V.AutoCardSizing) {
      // What a start does: the set at its size, then the size that fits the screen,
      // judged by the sizes of this set (the one before may have had others).
      load(cards.LoadedCardSet, s, cards.LoadedCardSize, S.CardSize);
      cards.CardDeck = s;
      call(Hooks.AutoSelectCardSize);
    } else if (S.CardSize == cards.LoadedCardSize) {
      // The loaded size is already the wanted one, so the size stored before is passed as the old
      // size. With 2 stored and 3 both loaded and wanted, the call gets 2 and 3, not 3 and 3.
      load(cards.LoadedCardSet, s, oldCardSize, S.CardSize);
    } else {
      load(cards.LoadedCardSet, s, cards.LoadedCardSize, S.CardSize);
    }
    if (s != oldDeck || cards.LoadedCardSet != oldLoadedSet || cards.LoadedCardSize != oldLoadedSize)
      cards.RefreshCardImages();
    cards.CardDeck = s;
    S.CardDeck = s;
  }

  // How cards are moved.
  S.CardMovement = V.CardMovement;
  // 0 is drag only, 1 click only, 2 both. When clicks count too, the threshold rises from 1 to 5,
  // so a slight movement during a click does not start a drag.
  ctx.DragToMove = V.CardMovement == 0 || V.CardMovement == 2;
  ctx.ClickToMove = V.CardMovement == 1 || V.CardMovement == 2;
  ctx.DragThreshold = (ctx.DragToMove && !ctx.ClickToMove) ? 1 : 5;

  // Chained assignments like this one keep the stored setting and its running copy equal.
  S.AutoCardSizing = sess.AutoCardSizing = V.AutoCardSizing;
  S.CardSize = cardSize;
  S.LargeButtons = V.LargeButtons;
  S.FlatButtons = V.FlatButtons;
  S.ShowHints = V.ShowHints;
  S.Tray = V.Tray;
  S.ShowStuckMessage = sess.ShowStuckMessage = V.ShowStuckMessage;
  S.UndoOption = V.UndoOption;
  S.MenuXPStyle = ctx.MenuXPStyle = V.MenuXPStyle;
  S.MenuIcons = V.MenuIcons;

  S.MyPlayCardMove = b.MyPlayCardMove = V.MyPlayCardMove;
  S.MyPlayDeckOver = b.MyPlayDeckOver = V.MyPlayDeckOver;
  S.MyPlayCardDrag = b.MyPlayCardDrag = V.MyPlayCardDrag;
  S.SpreadDuziz = b.SpreadDuziz = V.SpreadDuziz;
  S.FittingMethod = b.FittingMethod = V.FittingMethod;
  S.Play_Win_G = V.Play_Win_G;
  S.PlayShuffle = sess.PlayShuffle = V.PlayShuffle;
  S.ShowEmptyOutlines = b.ShowEmptyOutlines = V.ShowEmptyOutlines;
  S.TipsInStatus = b.TipsInStatus = V.TipsInStatus;
  S.Timer = V.Timer;
  S.Warnings = b.WarnEnabled = V.Warnings;
  S.Save_On_Exit = V.Save_On_Exit;
  S.Confirm_On_Exit = V.Confirm_On_Exit;
  S.Confirm_New_Game = sess.Confirm_New_Game = V.Confirm_New_Game;
  S.Include_Images = V.Include_Images;
  S.ShowFinished = b.ShowFinished = V.ShowFinished;
  S.AdjustScrollBars = b.AdjustScrollBars = V.AdjustScrollBars;

  // The shadow tables are built anew only for another style.
  S.ShadowsOn = ctx.ShadowsOn = V.ShadowsOn;
  if (b.ShadowStyle() != V.ShadowStyle) b.SetShadowStyle(V.ShadowStyle);
  S.ShadowStyle = V.ShadowStyle;

  S.SaveWindowPosition = V.SaveWindowPosition;
  S.Minimize_On_ESC = V.Minimize_On_ESC;
  S.BoardColor = V.BoardColor;
  S.GradientOn = ctx.GradientOn = V.GradientOn;
  S.HoverHighlight = ctx.HoverHighlight = V.HoverHighlight;
  S.GradientDirection = ctx.GradientDirection = V.GradientDirection;

  // Must come before the assignments below, which would make both comparisons equal.
  if (V.Pattern_Type != b.Pattern_Type || V.Pattern_Name != S.Pattern_Name) call(Hooks.InvalidateBoard);
  S.Pattern_Type = b.Pattern_Type = V.Pattern_Type;
  S.Pattern_Name = V.Pattern_Name;
  S.Pattern_File = V.Pattern_File;
  S.MaxLog = V.MaxLog;
  S.MoveSpeed = ctx.MoveSpeed = V.MoveSpeed;
  S.DropSlideSpeed = ctx.DropSlideSpeed = V.DropSlideSpeed;
  S.RandomCardSet = sess.RandomCardSet = V.RandomCardSet;
  // Noted before the old style is overwritten on the next line.
  out.OldStyleChanged = S.OldTBStyle != V.OldTBStyle;
  S.OldTBStyle = V.OldTBStyle;

  // The card back: a number of the set, else the custom picture when its file is there.
  cards.CustBackFile = V.CardBackText;
  // "7" selects back 7. "14" is outside 1..13, so it is tried as a file name and becomes back 1
  // when no such file exists.
  bool isNumber = false;
  const int n = V.CardBackText.toInt(&isNumber);
  if (isNumber && n >= 1 && n <= 13) cards.Back = n;
  else cards.Back = QFileInfo::exists(V.CardBackText) ? 100 : 1;
  ctx.CustomBackStyle = V.HideBorder ? 1 : 0;
  // CustBackFile holds the raw text even for a numbered back, so the names are compared only when
  // the custom picture is in use.
  if (cards.Back != Before.Back || (cards.Back == 100 && cards.CustBackFile != Before.CustBackFile) ||
      ctx.CustomBackStyle != Before.CustomBackStyle) {
    if (cards.Back == 100) {
      const bool loaded = Hooks.LoadCustomBack ? Hooks.LoadCustomBack(cards.CustBackFile, ctx.CustomBackStyle)
                                               : LoadCustomBack(cards.CustBackFile, ctx.CustomBackStyle);
      // A file that is there but holds no picture would leave the cards backless.
      if (!loaded) cards.Back = 1;
    }
    // Runs after loading, when the number is final, including the fallback to 1.
    for (TCard* c : b.Cards()) c->SetCardBack(cards.Back);
    call(Hooks.RefreshPiles);
    out.BackChanged = true;
  }
  // Stored last, so the settings keep the back really in use and not the one asked for.
  S.Back = cards.Back;
  S.CustBackFile = cards.CustBackFile;
  S.CustomBackStyle = ctx.CustomBackStyle;

  S.RightClickMoves = ctx.RightClickMoves = V.RightClickMoves;

  applyShortcut(V.DesktopIcon, V.DesktopIconFound, SpecialFolder::Desktop, ProgramPath);
  applyShortcut(V.StartMenuIcon, V.StartMenuIconFound, SpecialFolder::StartMenu, ProgramPath);

  // Needs the colour, gradient and pattern values assigned above.
  call(Hooks.ApplyBackground);

  // Lists that were not loaded say nothing about the marks, so these stay untouched.
  if (V.FavoritesLoaded) ApplyFavorites(V.FavoriteGames, V.OtherGames, Favorites);
  call(Hooks.RefreshGameList);
  // Compares with the copy taken at the start, so a new card size counts as well as a changed
  // option.
  out.LayoutChanged = layoutInputs() != layoutBefore;
  return out;
}

// Values outside 1..10000 show as the maximum: 0 and 20000 both give 10000.
int MaxLogShown(int MaxLog) { return MaxLog >= 1 && MaxLog <= 10000 ? MaxLog : 10000; }

// Text that is no whole number gives 1000. A number is returned without a range check; MaxLogShown
// limits only what is displayed.
int MaxLogFromText(const QString& Text) {
  bool ok = false;
  const int n = Text.toInt(&ok);
  return ok ? n : 1000;
}

// The value holds two things: 0 is unchecked but enabled, 2 and 3 are unchecked and disabled, and
// 1 is checked and enabled.
bool CollectStatisticsChecked(int Value) { return Value != 0 && Value != 2 && Value != 3; }
bool CollectStatisticsEnabled(int Value) { return Value != 2 && Value != 3; }

// Three-state result over five sounds: all on gives 2, none 0, and anything between, such as three
// on, 1. The numbers match Qt::CheckState.
int SoundBoxState(const TOptionsValues& V) {
  const int on = int(V.MyPlayCardMove) + int(V.MyPlayDeckOver) + int(V.MyPlayCardDrag) + int(V.Play_Win_G) +
                 int(V.PlayShuffle);
  return on == 5 ? 2 : on == 0 ? 0 : 1;
}

// Sets the same five flags SoundBoxState counts, so its result is then 2 or 0.
void SetAllSounds(TOptionsValues& V, bool On) {
  V.MyPlayCardMove = V.MyPlayDeckOver = V.MyPlayCardDrag = V.Play_Win_G = V.PlayShuffle = On;
}

}  // namespace orv

// The Options command's values: read from the live places, applied back in order.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "cardtable/CardSetLoader.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "platform/ShellLinks.h"
#include "session/GameInfo.h"
#include "session/GameSession.h"
#include "session/OptionsExchange.h"
#include "session/Settings.h"
#include "session/records/Groups.h"

#include <functional>
#include <string>

using namespace orv;

namespace {

// Counts the repaint calls, so the card set test can tell one refresh per applied change from one
// per load.
class RecordingHost : public CardSetHost {
 public:
  int Refreshes = 0;
  void RefreshCardImages() override { ++Refreshes; }
};

// Holds one instance of each place an option can live. A test reads the values through live(),
// changes them, sends them back through apply() and then looks at the members directly.
class OptionsExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    // A live state away from the defaults, so that a value reset to its default shows.
    S.Play_Win_G = false;
    S.Include_Images = false;
    S.Save_On_Exit = true;
    S.UndoOption = 1;
    S.CardMovement = 0;
    S.Tray = true;
    S.LargeButtons = false;
    S.MaxLog = 500;
    S.Pattern_Name = QStringLiteral("Wood2");
    S.Pattern_File = dir.filePath(QStringLiteral("p.jpg"));
    S.BoardColor = 0x123456;
    S.CardSize = 1;
    b.WarnEnabled = false;
    b.MyPlayDeckOver = false;
    b.MyPlayCardMove = b.MyPlayCardDrag = true;
    b.AdjustScrollBars = true;
    b.TipsInStatus = true;
    b.SpreadDuziz = true;
    b.FittingMethod = 1;
    b.Pattern_Type = 2;
    b.ShowEmptyOutlines = true;
    b.SetShadowStyle(1);
    ctx->MoveSpeed = 3;
    ctx->DropSlideSpeed = 6;
    ctx->GradientOn = true;
    ctx->GradientDirection = 1;
    ctx->RightClickMoves = false;  // the right button moves with Ctrl
    ctx->ShadowsOn = true;
    ctx->MenuXPStyle = true;
    // The host's back number and the cards created below agree on 5, while CustBackFile holds a
    // different text. A test can thus see whether the number or the file name was used.
    cards.Back = 5;
    cards.CustBackFile = QStringLiteral("old.bmp");
    cards.LoadedCardSize = 1;
    // The back test loops over the board's cards, so without these three its checks on the cards
    // would pass without checking anything.
    for (int i = 0; i < 3; ++i) b.CreateCard()->SetCardBack(5);
    // Both shell folders are pointed into the temporary directory, so shortcuts are made and
    // deleted there and not on the real desktop. The folders are created below because the
    // override sets only a path.
    setSpecialFolderOverride(SpecialFolder::Desktop, dir.filePath(QStringLiteral("desktop")));
    setSpecialFolderOverride(SpecialFolder::StartMenu, dir.filePath(QStringLiteral("apps")));
    QDir().mkpath(dir.filePath(QStringLiteral("desktop")));
    QDir().mkpath(dir.filePath(QStringLiteral("apps")));
    // Records the requested set and size and updates the host as a successful load would. The old
    // set and old size are ignored, so tests can check only what was asked for, not what was
    // replaced.
    hooks.LoadCardSet = [this](CardSetHost& h, int, int NewSet, int, int NewSize) {
      loads.push_back({NewSet, NewSize});
      h.LoadedCardSet = NewSet;
      h.LoadedCardSize = NewSize;
      return true;
    };
    // Reads customBackLoads at the time of the call, so a test can switch from success to failure
    // halfway through.
    hooks.LoadCustomBack = [this](const QString&, int) { return customBackLoads; };
  }
  // The overrides are set through free functions, not on the fixture, so they have to be cleared
  // here or the next test would look into a directory that is gone.
  void TearDown() override {
    setSpecialFolderOverride(SpecialFolder::Desktop, {});
    setSpecialFolderOverride(SpecialFolder::StartMenu, {});
  }

  // Gives access to the fixture's own members: whatever is applied through it can be read back
  // from S, b, ctx, cards and sess.
  TOptionsLive live() { return TOptionsLive{S, b, *ctx, cards, sess}; }
  // Runs both steps in their required order, since the back remembered by PrepareBackForOptions is
  // an input of ApplyOptionsValues. No custom category source is passed, so the favourites test
  // calls ApplyOptionsValues itself.
  TOptionsApplied apply(const TOptionsValues& v) {
    const TBackBefore before = PrepareBackForOptions(cards, *ctx);
    return ApplyOptionsValues(v, live(), before, TFavoritesTarget{info, nullptr, 'G'}, QStringLiteral("/usr/bin/orv"),
                              hooks);
  }

  // Declared first and therefore destroyed last, after the members that hold paths into it.
  QTemporaryDir dir;
  ScopedEngineContext ctx;
  TSettings S;
  TBoard b;
  RecordingHost cards;
  TSessionSettings sess;
  GameInfoTable info;
  TOptionsHooks hooks;
  // One pair of set and size per call of the LoadCardSet hook, in call order.
  std::vector<std::pair<int, int>> loads;
  bool customBackLoads = true;
};

// Every live value the options touch, in one comparable record.
struct LiveSnapshot {
  // The whole settings record is compared, so an unexpected change to a setting shows even if no
  // option is tied to it.
  TSettings S;
  bool Warnings, CardMove, DeckOver, CardDrag, Tips, Spread, Empty, Finished, Scroll;
  int Fitting, Pattern, Shadow;
  int MoveSpeed, DropSpeed, GradDir, BackStyle, Back, DragThreshold;
  bool Grad, Hover, Right, Shadows, XP, DragToMove, ClickToMove;
  QString CustBackFile;
  // Compares member by member, so a live value added to the options is covered only once it has a
  // member here and a matching entry in snap().
  bool operator==(const LiveSnapshot&) const = default;
};

// Copies the values out, so a snapshot stays as it was when the live objects change later.
LiveSnapshot snap(const TSettings& S, const TBoard& b, const EngineContext& c, const CardSetHost& h) {
  // The values are matched to the members by position. Two flags or two numbers in the wrong order
  // would still compile, so keep this list in the order of the declarations.
  return {S,
          b.WarnEnabled, b.MyPlayCardMove, b.MyPlayDeckOver, b.MyPlayCardDrag, b.TipsInStatus, b.SpreadDuziz,
          b.ShowEmptyOutlines, b.ShowFinished, b.AdjustScrollBars,
          b.FittingMethod, b.Pattern_Type, b.ShadowStyle(),
          c.MoveSpeed, c.DropSlideSpeed, c.GradientDirection, c.CustomBackStyle, h.Back, c.DragThreshold,
          c.GradientOn, c.HoverHighlight, c.RightClickMoves, c.ShadowsOn, c.MenuXPStyle, c.DragToMove, c.ClickToMove,
          h.CustBackFile};
}

TEST_F(OptionsExchange, OkWithoutChangesLeavesEveryValueButTheBackTextAsItWas) {
  // The settings side as the board and engine hold it, and the movement switches as the
  // stored movement makes them.
  S.Warnings = b.WarnEnabled;
  // SetUp leaves some settings different from the board and engine. Without lining them up first,
  // applying unchanged values would still alter S and the comparison below would fail.
  S.RightClickMoves = ctx->RightClickMoves;
  S.MyPlayDeckOver = b.MyPlayDeckOver;
  S.FittingMethod = b.FittingMethod;
  S.Pattern_Type = b.Pattern_Type;
  S.ShadowStyle = 1;
  S.MoveSpeed = 3;
  S.DropSlideSpeed = 6;
  S.GradientDirection = 1;
  // CardMovement is 0 in SetUp, which goes with dragging on, clicking off and a threshold of 1.
  // The CardMovement row of the next test expects the opposite switches and a threshold of 5 for
  // movement 1.
  ctx->DragToMove = true;
  ctx->ClickToMove = false;
  ctx->DragThreshold = 1;
  ctx->HoverHighlight = S.HoverHighlight;
  S.Back = 5;
  // The settings already hold the text "5" while the host still holds "old.bmp", so the host's
  // text is the one difference to expect after applying.
  S.CustBackFile = QStringLiteral("5");
  // Taken before the values are read, so a side effect of reading would show up too.
  const LiveSnapshot before = snap(S, b, *ctx, cards);
  const TOptionsValues v = ReadOptionsValues(live());
  const TOptionsApplied r = apply(v);
  LiveSnapshot expected = before;
  // A back of the set is kept as its number's text.
  expected.CustBackFile = QStringLiteral("5");
  EXPECT_EQ(snap(S, b, *ctx, cards), expected);
  EXPECT_FALSE(r.OldStyleChanged);
  EXPECT_FALSE(r.BackChanged);
  EXPECT_TRUE(loads.empty());
  // Reading again must give the same values, which proves that a second pass through the dialog
  // starts from where the first one ended.
  EXPECT_EQ(ReadOptionsValues(live()), v);
}

// One row per travelling value: a change in the values reaches its live place(s).
struct Row {
  const char* Name;
  std::function<void(TOptionsValues&)> Change;
  // Gets all the live places because many options are kept twice: in the settings, and in the
  // board, engine or session that uses them. A row should check both copies.
  std::function<bool(const TSettings&, const TBoard&, const EngineContext&, const TSessionSettings&)> Reached;
};

TEST_F(OptionsExchange, EachChangedValueReachesItsField) {
  using St = const TSettings&;
  using Bd = const TBoard&;
  using Cx = const EngineContext&;
  using Se = const TSessionSettings&;
  // A row needs a value that differs from the state made in SetUp. MoveSpeed, for example, starts
  // at 3 and is changed to 7, then looked for in both the engine and the settings. A new option
  // needs its own row here.
  const std::vector<Row> rows = {
      {"MoveSpeed", [](auto& v) { v.MoveSpeed = 7; }, [](St s, Bd, Cx c, Se) { return c.MoveSpeed == 7 && s.MoveSpeed == 7; }},
      {"DropSlideSpeed", [](auto& v) { v.DropSlideSpeed = 1; }, [](St s, Bd, Cx c, Se) { return c.DropSlideSpeed == 1 && s.DropSlideSpeed == 1; }},
      {"Warnings", [](auto& v) { v.Warnings = true; }, [](St s, Bd b, Cx, Se) { return b.WarnEnabled && s.Warnings; }},
      {"ScrollBars", [](auto& v) { v.AdjustScrollBars = false; }, [](St s, Bd b, Cx, Se) { return !b.AdjustScrollBars && !s.AdjustScrollBars; }},
      {"CardMoveSound", [](auto& v) { v.MyPlayCardMove = false; }, [](St s, Bd b, Cx, Se) { return !b.MyPlayCardMove && !s.MyPlayCardMove; }},
      {"DeckOverSound", [](auto& v) { v.MyPlayDeckOver = true; }, [](St s, Bd b, Cx, Se) { return b.MyPlayDeckOver && s.MyPlayDeckOver; }},
      {"CardDragSound", [](auto& v) { v.MyPlayCardDrag = false; }, [](St s, Bd b, Cx, Se) { return !b.MyPlayCardDrag && !s.MyPlayCardDrag; }},
      {"WinSound", [](auto& v) { v.Play_Win_G = true; }, [](St s, Bd, Cx, Se) { return s.Play_Win_G; }},
      {"ShuffleSound", [](auto& v) { v.PlayShuffle = false; }, [](St s, Bd, Cx, Se e) { return !s.PlayShuffle && !e.PlayShuffle; }},
      {"MenuXP", [](auto& v) { v.MenuXPStyle = false; }, [](St s, Bd, Cx c, Se) { return !c.MenuXPStyle && !s.MenuXPStyle; }},
      {"MenuIcons", [](auto& v) { v.MenuIcons = false; }, [](St s, Bd, Cx, Se) { return !s.MenuIcons; }},
      {"CardMovement", [](auto& v) { v.CardMovement = 1; }, [](St s, Bd, Cx c, Se) { return s.CardMovement == 1 && !c.DragToMove && c.ClickToMove && c.DragThreshold == 5; }},
      {"Tray", [](auto& v) { v.Tray = false; }, [](St s, Bd, Cx, Se) { return !s.Tray; }},
      {"Include_Images", [](auto& v) { v.Include_Images = true; }, [](St s, Bd, Cx, Se) { return s.Include_Images; }},
      {"BuildingTips", [](auto& v) { v.TipsInStatus = false; }, [](St s, Bd b, Cx, Se) { return !b.TipsInStatus && !s.TipsInStatus; }},
      {"Timer", [](auto& v) { v.Timer = false; }, [](St s, Bd, Cx, Se) { return !s.Timer; }},
      {"LargeButtons", [](auto& v) { v.LargeButtons = true; }, [](St s, Bd, Cx, Se) { return s.LargeButtons; }},
      {"FlatButtons", [](auto& v) { v.FlatButtons = false; }, [](St s, Bd, Cx, Se) { return !s.FlatButtons; }},
      {"ShowHints", [](auto& v) { v.ShowHints = false; }, [](St s, Bd, Cx, Se) { return !s.ShowHints; }},
      {"SpreadDuziz", [](auto& v) { v.SpreadDuziz = false; }, [](St s, Bd b, Cx, Se) { return !b.SpreadDuziz && !s.SpreadDuziz; }},
      {"FittingMethod", [](auto& v) { v.FittingMethod = 0; }, [](St s, Bd b, Cx, Se) { return b.FittingMethod == 0 && s.FittingMethod == 0; }},
      {"OldTBStyle", [](auto& v) { v.OldTBStyle = true; }, [](St s, Bd, Cx, Se) { return s.OldTBStyle; }},
      {"Highlight", [](auto& v) { v.HoverHighlight = true; }, [](St s, Bd, Cx c, Se) { return c.HoverHighlight && s.HoverHighlight; }},
      {"ShadowsOn", [](auto& v) { v.ShadowsOn = false; }, [](St s, Bd, Cx c, Se) { return !c.ShadowsOn && !s.ShadowsOn; }},
      {"ShadowStyle", [](auto& v) { v.ShadowStyle = 2; }, [](St s, Bd b, Cx, Se) { return b.ShadowStyle() == 2 && s.ShadowStyle == 2; }},
      {"MaxLog", [](auto& v) { v.MaxLog = 0; }, [](St s, Bd, Cx, Se) { return s.MaxLog == 0; }},
      {"CardSize", [](auto& v) { v.CardSize = 0; }, [](St s, Bd, Cx, Se) { return s.CardSize == 0; }},
      {"AutoCardSizing", [](auto& v) { v.AutoCardSizing = false; }, [](St s, Bd, Cx, Se e) { return !s.AutoCardSizing && !e.AutoCardSizing; }},
      {"HideBorder", [](auto& v) { v.HideBorder = true; }, [](St s, Bd, Cx c, Se) { return c.CustomBackStyle == 1 && s.CustomBackStyle == 1; }},
      {"ShowStuckMessage", [](auto& v) { v.ShowStuckMessage = false; }, [](St s, Bd, Cx, Se e) { return !s.ShowStuckMessage && !e.ShowStuckMessage; }},
      {"UndoOption", [](auto& v) { v.UndoOption = 0; }, [](St s, Bd, Cx, Se) { return s.UndoOption == 0; }},
      {"BoardColor", [](auto& v) { v.BoardColor = 255; }, [](St s, Bd, Cx, Se) { return s.BoardColor == 255; }},
      {"PatternType", [](auto& v) { v.Pattern_Type = 0; }, [](St s, Bd b, Cx, Se) { return b.Pattern_Type == 0 && s.Pattern_Type == 0; }},
      {"PatternName", [](auto& v) { v.Pattern_Name = QStringLiteral("Marble1"); }, [](St s, Bd, Cx, Se) { return s.Pattern_Name == QLatin1String("Marble1"); }},
      {"PatternFile", [](auto& v) { v.Pattern_File = QStringLiteral("x.jpg"); }, [](St s, Bd, Cx, Se) { return s.Pattern_File == QLatin1String("x.jpg"); }},
      {"Fade", [](auto& v) { v.GradientOn = false; }, [](St s, Bd, Cx c, Se) { return !c.GradientOn && !s.GradientOn; }},
      {"Direction", [](auto& v) { v.GradientDirection = 0; }, [](St s, Bd, Cx c, Se) { return c.GradientDirection == 0 && s.GradientDirection == 0; }},
      {"ShowEmpty", [](auto& v) { v.ShowEmptyOutlines = false; }, [](St s, Bd b, Cx, Se) { return !b.ShowEmptyOutlines && !s.ShowEmptyOutlines; }},
      {"Save_On_Exit", [](auto& v) { v.Save_On_Exit = false; }, [](St s, Bd, Cx, Se) { return !s.Save_On_Exit; }},
      {"SaveWindowPosition", [](auto& v) { v.SaveWindowPosition = true; }, [](St s, Bd, Cx, Se) { return s.SaveWindowPosition; }},
      {"ShowFinished", [](auto& v) { v.ShowFinished = true; }, [](St s, Bd b, Cx, Se) { return b.ShowFinished && s.ShowFinished; }},
      {"MinimizeOnEsc", [](auto& v) { v.Minimize_On_ESC = true; }, [](St s, Bd, Cx, Se) { return s.Minimize_On_ESC; }},
      {"ConfirmExit", [](auto& v) { v.Confirm_On_Exit = false; }, [](St s, Bd, Cx, Se) { return !s.Confirm_On_Exit; }},
      {"ConfirmNewGame", [](auto& v) { v.Confirm_New_Game = false; }, [](St s, Bd, Cx, Se e) { return !s.Confirm_New_Game && !e.Confirm_New_Game; }},
      {"RandomCardSet", [](auto& v) { v.RandomCardSet = true; }, [](St s, Bd, Cx, Se e) { return s.RandomCardSet && e.RandomCardSet; }},
      {"RightClick", [](auto& v) { v.RightClickMoves = true; }, [](St s, Bd, Cx c, Se) { return c.RightClickMoves && s.RightClickMoves; }},
  };
  // Read once and used both as the base of each row and to restore the state afterwards, so a row
  // differs from it in its own value alone.
  const TOptionsValues start = ReadOptionsValues(live());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TOptionsValues v = start;
    row.Change(v);
    // Guards against a row that proves nothing: if its change equals the starting value, Reached
    // could be true without anything having been applied.
    ASSERT_NE(v, start) << "the row changes nothing";
    apply(v);
    EXPECT_TRUE(row.Reached(S, b, *ctx, sess));
    // Back for the next row.
    apply(start);
  }
}

TEST_F(OptionsExchange, CardBackTextChoosesTheBackAndRepaintsOnlyOnAChange) {
  for (TCard* c : b.Cards()) ASSERT_EQ(c->CardBack(), 5);
  TOptionsValues v = ReadOptionsValues(live());
  // The text comes from back number 5, not from the host's "old.bmp", because the current back
  // belongs to the set.
  EXPECT_EQ(v.CardBackText, QStringLiteral("5"));
  int repaints = 0;
  // Counts board repaints across the whole test, so the totals below add up from one step to the
  // next.
  hooks.RefreshPiles = [&] { ++repaints; };
  // A back number: the text is stored as it is.
  v.CardBackText = QStringLiteral("9");
  EXPECT_TRUE(apply(v).BackChanged);
  EXPECT_EQ(cards.Back, 9);
  EXPECT_EQ(S.CustBackFile, QStringLiteral("9"));
  for (TCard* c : b.Cards()) EXPECT_EQ(c->CardBack(), 9);
  // A picture file that is there: the custom back; one deleted meanwhile: back 1.
  const QString file = dir.filePath(QStringLiteral("back.png"));
  // A real file is needed because its existence decides between the custom back and back 1. The
  // hook reports success without opening it.
  QImage(10, 10, QImage::Format_RGB32).save(file);
  v.CardBackText = file;
  apply(v);
  // 100 is the number that marks the custom back, as opposed to a back of the set.
  EXPECT_EQ(cards.Back, 100);
  v.CardBackText = dir.filePath(QStringLiteral("gone.png"));
  apply(v);
  EXPECT_EQ(cards.Back, 1);
  // One repaint for each change so far: 5 to 9, 9 to 100 and 100 to 1.
  EXPECT_EQ(repaints, 3);
  // The same back again changes nothing on the board.
  v.CardBackText = QStringLiteral("1");
  EXPECT_FALSE(apply(v).BackChanged);
  EXPECT_EQ(repaints, 3);
  // A file that is there but gives no picture: back 1, not a back without a picture.
  customBackLoads = false;
  v.CardBackText = file;
  apply(v);
  EXPECT_EQ(cards.Back, 1);
}

// Checks how an unusable back is replaced by back 1 before the values are read, and what is
// remembered about the earlier state.
TEST_F(OptionsExchange, BackIsMadeValidBeforeTheDialog) {
  struct Case {
    int Back;
    // Whether the engine holds a picture for the custom back, which matters for back 100 alone: 99
    // is replaced even with a picture loaded.
    bool CustomLoaded;
    int BackAfter;
    bool FileKept;
    // The back number handed on to ApplyOptionsValues, which can differ from the corrected one.
    int Remembered;
  };
  // Backs -3 and 0 become 1 and are also remembered as 1. Backs 14 and 99 become 1 but are
  // remembered unchanged. Back 100 without a picture becomes 1 and loses its file name, while with
  // a picture it stays, as does the ordinary back 7.
  for (const Case& c : {Case{-3, false, 1, true, 1}, Case{0, false, 1, true, 1}, Case{14, false, 1, true, 14},
                        Case{99, true, 1, true, 99}, Case{100, false, 1, false, 100}, Case{100, true, 100, true, 100},
                        Case{7, false, 7, true, 7}}) {
    SCOPED_TRACE(c.Back);
    cards.Back = c.Back;
    cards.CustBackFile = QStringLiteral("mine.bmp");
    // A default QImage is null, which is how the engine shows that no custom picture is loaded.
    ctx->CustomBack = c.CustomLoaded ? QImage(4, 4, QImage::Format_RGB32) : QImage();
    const TBackBefore before = PrepareBackForOptions(cards, *ctx);
    EXPECT_EQ(cards.Back, c.BackAfter);
    EXPECT_EQ(cards.CustBackFile.isEmpty(), !c.FileKept);
    EXPECT_EQ(before.Back, c.Remembered);
    // The file name is remembered even in the case where the host's own copy is cleared.
    EXPECT_EQ(before.CustBackFile, QStringLiteral("mine.bmp"));
  }
}

TEST_F(OptionsExchange, CardSetLoadsAtTheChosenOrFittingSize) {
  TOptionsValues v = ReadOptionsValues(live());
  // Not changed on its page: nothing is loaded.
  v.CardSize = 2;
  // With automatic sizing off, the chosen size is the one that counts.
  v.AutoCardSizing = false;
  apply(v);
  EXPECT_TRUE(loads.empty());
  // The chosen size is still stored in the settings, although CardSetChanged is not set and no
  // load took place.
  EXPECT_EQ(S.CardSize, 2);
  // Another set at another size: loaded from the loaded size to the chosen one.
  S.CardSize = 1;
  v.CardSetChanged = true;
  v.CardSet = 3;
  apply(v);
  ASSERT_EQ(loads.size(), 1u);
  // Set 3 comes from the line above, size 2 from the value chosen at the start of the test.
  EXPECT_EQ(loads[0], (std::pair<int, int>{3, 2}));
  EXPECT_EQ(cards.CardDeck, 3);
  EXPECT_EQ(S.CardDeck, 3);
  EXPECT_EQ(cards.Refreshes, 1);
  // Automatic sizing: the set is loaded at the chosen size, then the window picks the
  // size that fits, knowing the new set.
  int autoPicks = 0;
  int deckSeen = -1;
  // Notes which set the host names at the time of the call, then loads that set at size 0. If
  // CardDeck were updated only after this call, deckSeen would still be 3 and the old set would be
  // loaded again.
  hooks.AutoSelectCardSize = [&] {
    ++autoPicks;
    deckSeen = cards.CardDeck;
    hooks.LoadCardSet(cards, cards.LoadedCardSet, cards.CardDeck, cards.LoadedCardSize, 0);
  };
  v.AutoCardSizing = true;
  v.CardSet = 4;
  apply(v);
  EXPECT_EQ(autoPicks, 1);
  EXPECT_EQ(deckSeen, 4);
  // The first entry is left from the earlier apply. This one adds two: set 4 at the chosen size 2,
  // then set 4 at the picked size 0.
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[1], (std::pair<int, int>{4, 2}));
  EXPECT_EQ(loads[2], (std::pair<int, int>{4, 0}));
  // One more refresh than before, although the set was loaded twice in this apply.
  EXPECT_EQ(cards.Refreshes, 2);
}

TEST_F(OptionsExchange, ShortcutsFollowTheBoxesOnlyWhenChanged) {
  const QString desktop = dir.filePath(QStringLiteral("desktop"));
  TOptionsValues v = ReadOptionsValues(live());
  // The desktop folder is still empty, so the box starts unchecked. Reading keeps what was found
  // next to what the user chooses, and the two together tell whether the box was changed.
  EXPECT_FALSE(v.DesktopIconFound);
  // Checking creates it, in its own folder only.
  v.DesktopIcon = true;
  apply(v);
  EXPECT_FALSE(FindSpecialFolderLink(QString::fromLatin1(ProgramShortcutName), SpecialFolder::Desktop).isEmpty());
  EXPECT_TRUE(FindSpecialFolderLink(QString::fromLatin1(ProgramShortcutName), SpecialFolder::StartMenu).isEmpty());
  TShellLink link;
  // Reads the link back from disk to check that it leads to the program path that apply() passes
  // in.
  ASSERT_TRUE(ReadShellLink(FindSpecialFolderLink(QString::fromLatin1(ProgramShortcutName), 0), link));
  EXPECT_EQ(link.Path, QStringLiteral("/usr/bin/orv"));
  // Leaving it does nothing: a file put there meanwhile stays untouched.
  v = ReadOptionsValues(live());
  // The values were read again after the link was made, so the box now starts checked and applying
  // it unchanged is no longer a request to create.
  EXPECT_TRUE(v.DesktopIcon);
  const QString path = FindSpecialFolderLink(QString::fromLatin1(ProgramShortcutName), 0);
  QFile f(path);
  // The added line works as a marker: if the link were written again, it would be lost and the
  // bytes would differ.
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write("# mine\n");
  f.close();
  // Reading inside a lambda closes the file before apply() runs, so no open handle can get in the
  // way.
  const QByteArray bytes = [&] {
    QFile r(path);
    r.open(QIODevice::ReadOnly);
    return r.readAll();
  }();
  apply(v);
  QFile r(path);
  ASSERT_TRUE(r.open(QIODevice::ReadOnly));
  EXPECT_EQ(r.readAll(), bytes);
  // Closed before the link is deleted, since some platforms refuse to delete an open file.
  r.close();
  // Unchecking deletes it.
  v.DesktopIcon = false;
  apply(v);
  EXPECT_TRUE(FindSpecialFolderLink(QString::fromLatin1(ProgramShortcutName), 0).isEmpty());
  // The folder must be empty of files, so nothing is left behind under another name either.
  EXPECT_TRUE(QDir(desktop).entryList(QDir::Files).isEmpty());
}

TEST_F(OptionsExchange, FavouritesTouchCodesOnlyOnceFilled) {
  // Two custom games with category codes kept in memory. Game numbers 1000 and 1001 lead to
  // indexes 0 and 1, as the checks below show.
  class Codes : public TCustomCategorySource {
   public:
    int CustomGameCount() const override { return 2; }
    // Returns a pointer to the stored codes so that they can be edited in place, or null for an
    // index out of range.
    TShortString8* CustomGameCategories(int i) override { return i >= 0 && i < 2 ? &C[i] : nullptr; }
    TShortString8 C[2];
  } custom;
  // The game to be removed from the favourites starts with the code, so its removal is visible
  // whatever the built-in row 5 holds.
  custom.C[1] = TShortString8("G");
  // Game 10 already holds 8 codes.
  while (info.Row(10)->Categories.size() < 8) info.AddCategory(10, char('a' + info.Row(10)->Categories.size()));
  // A copy to compare with later: with 8 codes there is no room for a ninth, so adding the
  // favourite must leave this row as it is and not push out a code.
  const TShortString8 full = info.Row(10)->Categories;
  // Remembered instead of assumed, because the row comes from the game table and not from this
  // test.
  const bool was5 = info.Row(5)->Categories.contains('G');
  TOptionsValues v = ReadOptionsValues(live());
  v.FavoriteGames = {3, 10, 1000};
  v.OtherGames = {5, 1001};
  // Not visited: nothing changes.
  ApplyOptionsValues(v, live(), PrepareBackForOptions(cards, *ctx), {info, &custom, 'G'}, {}, hooks);
  EXPECT_FALSE(info.Row(3)->Categories.contains('G'));
  EXPECT_TRUE(custom.C[1].contains('G'));
  EXPECT_EQ(info.Row(5)->Categories.contains('G'), was5);
  // Marks the favourites lists as filled. Until then they say nothing about the user's choice, and
  // applying them could wipe codes.
  v.FavoritesLoaded = true;
  ApplyOptionsValues(v, live(), PrepareBackForOptions(cards, *ctx), {info, &custom, 'G'}, {}, hooks);
  EXPECT_TRUE(info.Row(3)->Categories.contains('G'));
  EXPECT_EQ(info.Row(10)->Categories.view(), full.view());
  EXPECT_TRUE(custom.C[0].contains('G'));
  EXPECT_FALSE(custom.C[1].contains('G'));
  EXPECT_FALSE(info.Row(5)->Categories.contains('G'));
  // Appended where missing, not twice.
  ApplyOptionsValues(v, live(), PrepareBackForOptions(cards, *ctx), {info, &custom, 'G'}, {}, hooks);
  // The same lists have now been applied twice with the flag set, and the code still appears once.
  EXPECT_EQ(custom.C[0].view(), std::string_view("G"));
}

// The shown log size and the stored one follow different rules: 0 and 20000 are both shown as
// 10000, while typed text is taken as entered, so "99999" is not cut down. Empty text gives 1000,
// which keeps it apart from a typed "0".
TEST(OptionsFields, LogSizeAndStatisticsBox) {
  EXPECT_EQ(MaxLogShown(0), 10000);
  EXPECT_EQ(MaxLogShown(20000), 10000);
  EXPECT_EQ(MaxLogShown(1), 1);
  EXPECT_EQ(MaxLogShown(10000), 10000);
  EXPECT_EQ(MaxLogFromText(QString()), 1000);
  EXPECT_EQ(MaxLogFromText(QStringLiteral("0")), 0);
  EXPECT_EQ(MaxLogFromText(QStringLiteral("99999")), 99999);
  for (int v : {0, 1, 2, 3}) {
    SCOPED_TRACE(v);
    // Of the four values only 1 checks the box. 0 leaves it unchecked but usable, while 2 and 3
    // leave it unchecked and disabled.
    EXPECT_EQ(CollectStatisticsChecked(v), v == 1);
    EXPECT_EQ(CollectStatisticsEnabled(v), v < 2);
  }
}

}  // namespace

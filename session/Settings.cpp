#include "session/Settings.h"

#include <climits>
#include <initializer_list>

#include "platform/SettingsStore.h"
#include "session/JpegCheck.h"

namespace orv {

namespace {

using S = TSettings;

// The built-in games are 0..389; custom game n is 1000 + n.
constexpr int kBuiltInGameCount = 390;
constexpr int kFirstCustomGame = 1000;
constexpr int kDefaultMaxLog = 2000;

TSettingValue duziz(const char* name, int S::*field) { return {SettingsSection, QString::fromLatin1(name), field, true}; }
TSettingValue duziz(const char* name, bool S::*field) { return {SettingsSection, QString::fromLatin1(name), field, true}; }
TSettingValue duziz(const char* name, QString S::*field) { return {SettingsSection, QString::fromLatin1(name), field, true}; }

std::vector<TSettingValue> buildValues() {
  std::vector<TSettingValue> v = {
      // Written at shutdown, in this order ("Version" follows "u").
      duziz("u", &S::RunCounter),
      duziz("Game", &S::GameNumber),
      duziz("Group", &S::Group),
      duziz("Tip", &S::Tip),
      duziz("Back", &S::Back),
      duziz("Warnings", &S::Warnings),
      duziz("SpreadDuziz", &S::SpreadDuziz),
      duziz("ShadowStyle", &S::ShadowStyle),
      duziz("FittingMethod", &S::FittingMethod),
      duziz("TipShowAtStartup", &S::TipShowAtStartup),
      duziz("AutoCardSizing", &S::AutoCardSizing),
      duziz("UndoOption", &S::UndoOption),
      duziz("BoardColor", &S::BoardColor),
      duziz("Fade", &S::GradientOn),
      duziz("Direction", &S::GradientDirection),
      duziz("CardSize", &S::CardSize),
      duziz("Include_Images", &S::Include_Images),
      duziz("CardDeck", &S::CardDeck),
      duziz("Highlight", &S::HoverHighlight),
      duziz("Building Tips", &S::TipsInStatus),
      duziz("Timer", &S::Timer),
      duziz("RightClick", &S::RightClickMoves),
      duziz("Pattern_Type", &S::Pattern_Type),
      duziz("ScrollBars", &S::AdjustScrollBars),
      duziz("Pattern_Name", &S::Pattern_Name),
      duziz("Pattern_File", &S::Pattern_File),
      duziz("RandomBackground", &S::RandomBackground),
      duziz("RandomCardSet", &S::RandomCardSet),
      duziz("OldTBStyle", &S::OldTBStyle),
      duziz("ResetToDefualtBack", &S::ResetToDefualtBack),
      duziz("CustBackFile", &S::CustBackFile),
      duziz("CustBackStyle", &S::CustomBackStyle),
      duziz("ClickSteps", &S::MoveSpeed),
      duziz("DragSteps", &S::DropSlideSpeed),
      duziz("Play_Card_Move", &S::MyPlayCardMove),
      duziz("Play_Deck_Over", &S::MyPlayDeckOver),
      duziz("Play_Card_Drag", &S::MyPlayCardDrag),
      duziz("MaxLog", &S::MaxLog),
      duziz("HiScoresPage", &S::HiScoresPage),
      duziz("HiScoresKind", &S::HiScoresKind),
      duziz("Play_Win_G", &S::Play_Win_G),
      duziz("PlayShuffle", &S::PlayShuffle),
      duziz("Tray", &S::Tray),
      duziz("ShowStuckMessage", &S::ShowStuckMessage),
      duziz("Show_Empty", &S::ShowEmptyOutlines),
      duziz("MenuXP", &S::MenuXPStyle),
      duziz("MenuIcons", &S::MenuIcons),
      duziz("StatPeriod", &S::StatPeriod),
      duziz("StatShow", &S::StatShow),
      duziz("Save_On_Exit", &S::Save_On_Exit),
      duziz("DeckPicture", &S::PicturesFolder),
      duziz("SaveWindowPosition", &S::SaveWindowPosition),
      duziz("Confirm_On_Exit", &S::Confirm_On_Exit),
      duziz("Confirm_On_Delete_Game", &S::Confirm_On_Delete_Game),
      duziz("Confirm_New_Game", &S::Confirm_New_Game),
      duziz("CardMovement", &S::CardMovement),
      duziz("CollectStatistics", &S::CollectStatistics),
      duziz("HiPeriod", &S::HiPeriod),
      duziz("DW", &S::DW),
      duziz("EW", &S::EW),
      duziz("DemoMW", &S::DemoMW),
      duziz("DemoMEW", &S::DemoMEW),
      duziz("Show_Finished", &S::ShowFinished),
      duziz("ShadowEnabled", &S::ShadowsOn),
      duziz("Minimize_On_ESC", &S::Minimize_On_ESC),
      duziz("Saved_Solitaire", &S::Saved_Solitaire),
      duziz("StatusBar", &S::StatusBar),
      duziz("ToolBar", &S::ToolBar),
      duziz("Large Buttons", &S::LargeButtons),
      duziz("Flat Buttons", &S::FlatButtons),
      duziz("Show Hints", &S::ShowHints),
      duziz("RunMaximized", &S::RunMaximized),
      duziz("Filter", &S::Filter),
      duziz("tbconf", &S::tbconf),
      duziz("LastGamesAmount", &S::LastGamesAmount),
      duziz("HistoryFiltering", &S::HistoryFiltering),
      duziz("TrendCurve", &S::TrendCurve),
      duziz("HistoryAverage", &S::HistoryAverage),
      duziz("ScoreValues", &S::ScoreValues),
      duziz("View3D", &S::View3D),
  };
  // Read only: the publishing defaults, and the counts older record files are
  // converted with.
  for (TSettingValue r : {duziz("PName", &S::PName), duziz("PCountry", &S::PCountry), duziz("PEmail", &S::PEmail),
                          TSettingValue{LegacyPlayersSection, QStringLiteral("Players"), &S::PlayerCount, false},
                          TSettingValue{LegacyPlayersSection, QStringLiteral("Customs"), &S::GroupCount, false},
                          TSettingValue{LegacyPlayersSection, QStringLiteral("Active_Player"), &S::Active_Player, false}}) {
    r.Written = false;
    v.push_back(r);
  }
  return v;
}

bool inRange(int value, int lo, int hi) { return value >= lo && value <= hi; }

// A value outside lo..hi takes its default: every one of these is an index into a
// list, a radio group or a table somewhere, and a default is a choice the user can see
// and change, where a clamped extreme would be a guess.
void keepInRange(int& value, int lo, int hi, int def) {
  if (!inRange(value, lo, hi)) value = def;
}

// The ranges every stored value is held to before the rest of the program sees it.
void applyRanges(TSettings& s, const TSettings& d, const TSettingsEnvironment& env) {
  s.GameNumber = CheckedGameNumber(s.GameNumber, env.CustomGameCount);
  if (s.Group < 0) s.Group = 0;  // past the last category the game dialog shows the first
  if (s.Tip < 1) s.Tip = 1;      // tips are numbered from 1
  // The cards' backs are 1..13, or 100 for the custom picture; any other number is
  // the first back, as the options dialog treats it.
  if (!inRange(s.Back, 1, 13) && s.Back != 100) s.Back = 1;
  keepInRange(s.ShadowStyle, 0, 2, d.ShadowStyle);
  keepInRange(s.FittingMethod, 0, 1, d.FittingMethod);
  keepInRange(s.UndoOption, 0, 2, d.UndoOption);
  // A colour is 0x00BBGGRR; anything else (system colour codes included) is not one.
  keepInRange(s.BoardColor, 0, 0xFFFFFF, d.BoardColor);
  keepInRange(s.Pattern_Type, 0, 2, d.Pattern_Type);
  keepInRange(s.GradientDirection, 0, 1, d.GradientDirection);
  keepInRange(s.CardSize, 0, 2, d.CardSize);
  if (s.CardDeck < 0) s.CardDeck = d.CardDeck;  // an unknown library number falls back when loaded
  keepInRange(s.CustomBackStyle, 0, 1, d.CustomBackStyle);
  keepInRange(s.MoveSpeed, 1, 7, d.MoveSpeed);
  keepInRange(s.DropSlideSpeed, 1, 7, d.DropSlideSpeed);
  // A log cut to nothing at every start would lose the whole history for one bad value.
  if (s.MaxLog < 1) s.MaxLog = kDefaultMaxLog;
  keepInRange(s.HiScoresPage, 0, 1, d.HiScoresPage);    // table, graph
  keepInRange(s.HiScoresKind, 0, 3, d.HiScoresKind);    // four rankings
  keepInRange(s.HiPeriod, 0, 2, d.HiPeriod);            // total, today, session
  keepInRange(s.StatPeriod, 0, 2, d.StatPeriod);        // total, today, session
  keepInRange(s.StatShow, 0, 4, d.StatShow);            // five views
  keepInRange(s.CardMovement, 0, 2, d.CardMovement);
  // The log filters: the five of the list, and the last 30 and 7 days.
  if (!inRange(s.Filter, 0, 4) && s.Filter != 20 && s.Filter != 21) s.Filter = d.Filter;
  keepInRange(s.HistoryFiltering, 0, 5, d.HistoryFiltering);
  if (s.LastGamesAmount < 1) s.LastGamesAmount = d.LastGamesAmount;
  // The older counts size lists when older files are converted.
  if (s.PlayerCount < 0) s.PlayerCount = 0;
  if (s.GroupCount < 0) s.GroupCount = 0;
  if (s.Active_Player < 0) s.Active_Player = 0;
  // "CollectStatistics" is kept as stored: only the value 1 counts games, every other
  // value leaves them uncounted, and nothing indexes by it.
}

}  // namespace

const std::vector<TSettingValue>& SettingsValues() {
  static const std::vector<TSettingValue> values = buildValues();
  return values;
}

TSettings DefaultSettings(const TSettingsEnvironment& Env) {
  TSettings s;
  const bool palette = IsPaletteDisplay(Env.ScreenColorBits);
  s.Back = palette ? 1 : 100;
  s.ShadowStyle = palette ? 2 : 0;
  s.Pattern_Type = palette ? 0 : 1;
  s.GradientOn = !palette;
  s.CardSize = Env.ScreenWidth < 901 ? 1 : 2;
  s.LargeButtons = Env.ScreenWidth > 900;
  s.PicturesFolder = Env.PicturesFolder;
  s.CustBackFile = palette ? QString() : Env.ProgramFolder + QStringLiteral("Decks/books.jpg");
  // A palette display has neither the hover highlight nor the XP-style menus.
  s.HoverHighlight = false;
  s.MenuXPStyle = !palette;
  return s;
}

TSettings LoadSettings(const SettingsStore& Store, const TSettingsEnvironment& Env) {
  const TSettings d = DefaultSettings(Env);
  TSettings s = d;
  const bool palette = IsPaletteDisplay(Env.ScreenColorBits);
  for (const TSettingValue& v : SettingsValues()) {
    // Not read on a palette display: both stay off there.
    if (palette && v.Section == SettingsSection &&
        (v.Name == QLatin1String("Highlight") || v.Name == QLatin1String("MenuXP")))
      continue;
    if (const auto* f = std::get_if<int S::*>(&v.Field))
      s.*(*f) = Store.readInteger(v.Section, v.Name, *f == &S::RunCounter ? 0 : d.*(*f));
    else if (const auto* b = std::get_if<bool S::*>(&v.Field))
      s.*(*b) = Store.readBool(v.Section, v.Name, d.*(*b));
    else if (const auto* t = std::get_if<QString S::*>(&v.Field))
      s.*(*t) = Store.readString(v.Section, v.Name, d.*(*t));
  }

  // "u" is the number of runs before this one; a damaged negative count starts again,
  // and the largest count stays there rather than wrapping round.
  if (s.RunCounter < 0) s.RunCounter = 0;
  if (s.RunCounter < INT_MAX) s.RunCounter += 1;

  applyRanges(s, d, Env);
  if (palette) s.ShadowStyle = 2;  // the ready-made shadows are the only ones a palette can show

  s.Pattern_File = CheckedPictureFile(s.Pattern_File);
  s.CustBackFile = CheckedPictureFile(s.CustBackFile);
  if (s.CustBackFile.isEmpty() && s.Back == 100) s.Back = 1;
  // A picture background without a picture cannot be shown.
  if (s.Pattern_Type == 2 && s.Pattern_File.isEmpty()) s.Pattern_Type = EffectiveBackgroundKind(2, false);
  return s;
}

void SaveSettings(SettingsStore& Store, const TSettings& Settings) {
  for (const TSettingValue& v : SettingsValues()) {
    if (!v.Written) continue;
    if (const auto* f = std::get_if<int S::*>(&v.Field))
      Store.writeInteger(v.Section, v.Name, Settings.*(*f));
    else if (const auto* b = std::get_if<bool S::*>(&v.Field))
      Store.writeBool(v.Section, v.Name, Settings.*(*b));
    else if (const auto* t = std::get_if<QString S::*>(&v.Field))
      Store.writeString(v.Section, v.Name, Settings.*(*t));
    if (v.Name == QLatin1String("u")) Store.writeString(SettingsSection, QStringLiteral("Version"), SettingsVersionText);
  }
}

bool ClearSettings(SettingsStore& Store) {
  try {
    const bool hadRuns = Store.valueExists(SettingsSection, QStringLiteral("u"));
    const int runs = Store.readInteger(SettingsSection, QStringLiteral("u"), 0);
    Store.deleteValue(QString(), QStringLiteral("GameOptions"));
    // The older form of the window records goes too: left behind, it would be
    // converted at the next start and bring the old windows back.
    Store.deleteValue(QString(), QStringLiteral("Game_Options"));
    for (const char* section : {"Toolbar2", "Duziz", "DemoToolbar", "Players"})
      Store.eraseSection(QString::fromLatin1(section));
    // The run counter survives the reset: run numbers in the game log stay unique.
    if (hadRuns) Store.writeInteger(SettingsSection, QStringLiteral("u"), runs);
    return Store.flush();
  } catch (...) {
    return false;
  }
}

int CheckedGameNumber(int Game, std::optional<int> CustomGameCount) {
  if (Game < 0) return 1;
  if (Game < kBuiltInGameCount) return Game;
  if (Game < kFirstCustomGame) return 1;
  if (CustomGameCount && Game - kFirstCustomGame >= *CustomGameCount) return 1;
  return Game;
}

QString CheckedPictureFile(const QString& FileName) {
  if (FileName.isEmpty()) return FileName;
  if (IsJpegFileName(FileName) && !IsValidJpegFile(FileName)) return QString();
  return FileName;
}

int EffectiveBackgroundKind(int Pattern_Type, bool PictureLoaded) {
  if ((Pattern_Type == 1 || Pattern_Type == 2) && !PictureLoaded) return 0;
  return Pattern_Type;
}

QColor BoardColourFromSetting(int BoardColor) {
  const auto c = static_cast<unsigned>(BoardColor);
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

int BoardColourToSetting(const QColor& Colour) {
  const QColor c = Colour.toRgb();
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace orv

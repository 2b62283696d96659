/*
 * Checks how the program's settings travel between a store of named texts and a TSettings struct.
 * LoadSettings reads the texts, replaces those that cannot be used and counts one more run;
 * SaveSettings writes them back; ClearSettings drops everything but the run count. The tests fill
 * a store, load it against an environment that gives folders, screen and colour depth, then
 * compare single fields or whole structs. Those that cover all values walk SettingsValues(), which
 * ties a section and name to a member of TSettings. Since loading raises RunCounter, an expected
 * struct needs that field set by hand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/Jpeg.h"
#include "platform/SettingsStore.h"
#include "session/Settings.h"
#include "support/RecordingStore.h"

using namespace orv;
using orv::test::RecordingStore;

namespace {

// The section SaveSettings writes all its values to, as the order test below pins down. The player
// count is stored elsewhere, under "Players".
const QString kDuziz = QStringLiteral("Duziz");

// A program folder whose default card back picture exists and is a real JPEG.
class SettingsTest : public ::testing::Test {
protected:
  // The fatal assertions made directly in here keep the test body from running, so a test can rely
  // on the folder and on the encoded picture.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("prog/Decks"));
    // The trailing slash is needed because paths are built by plain appending, as in ProgramFolder
    // + "Decks/books.jpg". PicturesFolder has none, and its folder is never created: it is just
    // compared as text.
    env.ProgramFolder = dir.filePath("prog") + '/';
    env.PicturesFolder = dir.filePath("docs");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    goodJpeg = encodeJpeg(img);
    ASSERT_FALSE(goodJpeg.isEmpty());
    write(env.ProgramFolder + "Decks/books.jpg", goodJpeg);
  }

  // An ASSERT in a helper leaves the helper, not the test: a failed open marks the test as failed,
  // but the caller goes on. The parent folder must already exist. An existing file is replaced,
  // and the bytes are on disk on return because f closes as it goes out of scope.
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  QTemporaryDir dir;
  // Each test gets its own fixture object, so a test may change the screen or the folders here
  // without affecting another.
  TSettingsEnvironment env;
  QByteArray goodJpeg;
};

// Looks at the name alone and ignores the section, so the first entry with that name wins. An
// unknown name throws, which gtest reports as a failure, because there is no reference to return.
// The result refers into the table, which therefore has to outlive the call.
const TSettingValue& valueNamed(const QString& name) {
  for (const TSettingValue& v : SettingsValues())
    if (v.Name == name) return v;
  throw std::runtime_error(name.toStdString());
}

// The field of a value, as the text it is stored as.
QString fieldText(const TSettings& s, const TSettingValue& v) {
  if (const auto* f = std::get_if<int TSettings::*>(&v.Field)) return QString::number(s.*(*f));
  if (const auto* b = std::get_if<bool TSettings::*>(&v.Field)) return (s.*(*b)) ? "1" : "0";
  return s.*std::get<QString TSettings::*>(v.Field);
}

}  // namespace

TEST_F(SettingsTest, FreshStoreGivesEveryDefault) {
  MemorySettingsStore store;
  const TSettings s = LoadSettings(store, env);
  TSettings expected = DefaultSettings(env);
  expected.RunCounter = 1;  // no earlier run
  EXPECT_EQ(s, expected);

  // True colour, 1024 wide: game 1, large cards and buttons, the "Paper4" texture with
  // the gradient switch on, and the custom back from the program's Decks folder.
  EXPECT_EQ(s.GameNumber, 1);
  EXPECT_EQ(s.CardSize, 2);
  EXPECT_TRUE(s.LargeButtons);
  EXPECT_EQ(s.Pattern_Type, 1);
  EXPECT_EQ(s.Pattern_Name, "Paper4");
  EXPECT_TRUE(s.GradientOn);
  EXPECT_EQ(s.Back, 100);
  EXPECT_EQ(s.CustBackFile, env.ProgramFolder + "Decks/books.jpg");
  EXPECT_EQ(s.PicturesFolder, env.PicturesFolder);
  EXPECT_EQ(s.MaxLog, 2000);
  EXPECT_EQ(s.BoardColor, 32768);
  EXPECT_EQ(s.tbconf, "09,01,00,02,03,00,05,00,06,07,08,00,13");

  // Without that picture the default back is the first one.
  QFile::remove(env.ProgramFolder + "Decks/books.jpg");
  const TSettings noBack = LoadSettings(store, env);
  EXPECT_EQ(noBack.Back, 1);
  EXPECT_TRUE(noBack.CustBackFile.isEmpty());
}

TEST_F(SettingsTest, ScreenWidthAndDepthDefaults) {
  MemorySettingsStore store;
  // The limit lies between these two widths: 900 still gives card size 1 and small buttons, 901
  // gives size 2 and large ones.
  env.ScreenWidth = 900;
  TSettings s = LoadSettings(store, env);
  EXPECT_EQ(s.CardSize, 1);
  EXPECT_FALSE(s.LargeButtons);
  env.ScreenWidth = 901;
  s = LoadSettings(store, env);
  EXPECT_EQ(s.CardSize, 2);
  EXPECT_TRUE(s.LargeButtons);

  // A palette display: stored choices it cannot show are overridden or not read.
  store.writeString(kDuziz, "ShadowStyle", "0");
  store.writeString(kDuziz, "Highlight", "1");
  store.writeString(kDuziz, "MenuXP", "1");
  env.ScreenColorBits = 8;
  s = LoadSettings(store, env);
  EXPECT_EQ(s.Back, 1);
  EXPECT_EQ(s.ShadowStyle, 2);
  EXPECT_EQ(s.Pattern_Type, 0);
  EXPECT_FALSE(s.GradientOn);
  EXPECT_FALSE(s.HoverHighlight);
  EXPECT_FALSE(s.MenuXPStyle);
  EXPECT_TRUE(s.CustBackFile.isEmpty());

  // The store has not been touched since the 8-bit load. That the stored 0, 1 and 1 now come
  // through shows that the palette rules change the loaded result and not the stored values.
  env.ScreenColorBits = 16;
  s = LoadSettings(store, env);
  EXPECT_EQ(s.ShadowStyle, 0);
  EXPECT_TRUE(s.HoverHighlight);
  EXPECT_TRUE(s.MenuXPStyle);
}

// Every value stored with a text other than its default: each is read into its field,
// and writing the settings back gives the same texts ("u" counts one run on).
TEST_F(SettingsTest, EveryValueReadsItsTextAndWritesItBack) {
  // Samples are looked up by value name. Each must be in range, or loading would replace it, and
  // must differ from the default. Some sit on a limit: 389 is the last built-in game and 13 the
  // last back before the custom one. Pattern_Type 2 also depends on Pattern_File below, since
  // without a picture name it would load as 0.
  const std::map<QString, QString> ints = {
      {"u", "41"},          {"Game", "389"},       {"Group", "5"},         {"Tip", "17"},
      {"Back", "13"},       {"ShadowStyle", "1"},  {"FittingMethod", "1"}, {"UndoOption", "0"},
      {"BoardColor", "16711680"}, {"Direction", "1"}, {"CardSize", "0"},  {"CardDeck", "3"},
      {"Pattern_Type", "2"}, {"CustBackStyle", "1"}, {"ClickSteps", "7"}, {"DragSteps", "1"},
      {"MaxLog", "500"},    {"HiScoresPage", "1"}, {"HiScoresKind", "3"},  {"StatPeriod", "1"},
      {"StatShow", "4"},    {"CardMovement", "1"}, {"CollectStatistics", "0"}, {"HiPeriod", "2"},
      {"Filter", "21"},     {"LastGamesAmount", "100"}, {"HistoryFiltering", "5"},
      {"Players", "3"},     {"Customs", "2"},      {"Active_Player", "1"},
  };
  // The capital extension is checked like a small one, so the file has to hold a real JPEG;
  // otherwise the name would come back empty.
  const QString backFile = dir.filePath("mine.JPG");
  write(backFile, goodJpeg);
  const std::map<QString, QString> strings = {
      {"PName", "Ann"}, {"PCountry", "Nowhere"}, {"PEmail", "ann@example.org"},
      {"DeckPicture", "/home/ann/Pictures"}, {"Pattern_Name", "Wood2"},
      {"Pattern_File", "/nowhere/cloth.bmp"},  // not a .JPG name: kept although missing
      {"CustBackFile", backFile}, {"Saved_Solitaire", "anything, kept"},
      {"tbconf", "01,02,00,13"},
  };

  MemorySettingsStore store;
  std::map<QString, QString> stored;
  for (const TSettingValue& v : SettingsValues()) {
    QString text;
    if (std::holds_alternative<int TSettings::*>(v.Field)) {
      ASSERT_TRUE(ints.count(v.Name)) << "no sample for " << v.Name.toStdString();
      text = ints.at(v.Name);
    } else if (const auto* b = std::get_if<bool TSettings::*>(&v.Field)) {
      // No table is needed for Booleans: the opposite of the default is the one text that proves
      // the value was read.
      text = (DefaultSettings(env).*(*b)) ? "0" : "1";
    } else {
      ASSERT_TRUE(strings.count(v.Name)) << "no sample for " << v.Name.toStdString();
      text = strings.at(v.Name);
    }
    store.writeString(v.Section, v.Name, text);
    // The section is part of the key, so equal names in two sections would not overwrite each
    // other.
    stored[v.Section + '/' + v.Name] = text;
  }

  const TSettings defaults = DefaultSettings(env);
  const TSettings s = LoadSettings(store, env);
  for (const TSettingValue& v : SettingsValues()) {
    // The stored 41 is the count of earlier runs, and this load is run 42.
    const QString want = v.Name == "u" ? "42" : stored[v.Section + '/' + v.Name];
    EXPECT_EQ(fieldText(s, v), want) << v.Name.toStdString();
    // Guards the samples themselves: one equal to its default would pass even if the value were
    // never read.
    EXPECT_NE(fieldText(s, v), fieldText(defaults, v)) << v.Name.toStdString() << " sample is the default";
  }

  MemorySettingsStore out;
  SaveSettings(out, s);
  for (const TSettingValue& v : SettingsValues()) {
    // Values not marked Written are read but must not appear in the saved store at all, not even
    // with an empty text.
    if (!v.Written) {
      EXPECT_FALSE(out.valueExists(v.Section, v.Name)) << v.Name.toStdString();
      continue;
    }
    const QString want = v.Name == "u" ? "42" : stored[v.Section + '/' + v.Name];
    EXPECT_EQ(out.readString(v.Section, v.Name), want) << v.Name.toStdString();
  }
  // "Version" has no sample above, so it is no entry of the table: SaveSettings writes it on its
  // own.
  EXPECT_EQ(out.readString(kDuziz, "Version"), "5.4");

  // Loading what was written gives the same settings, one run later; the read-only
  // values are not written, so they come back as defaults.
  TSettings again = LoadSettings(out, env);
  EXPECT_EQ(again.RunCounter, 43);
  // The counter has been checked, so it is set back to let one comparison cover all the other
  // fields.
  again.RunCounter = s.RunCounter;
  TSettings expected = s;
  expected.PName = expected.PCountry = expected.PEmail = QString();
  expected.PlayerCount = expected.GroupCount = expected.Active_Player = 0;
  EXPECT_EQ(again, expected);
}

TEST_F(SettingsTest, BooleansReadAnyNonZeroNumberAsTrue) {
  MemorySettingsStore store;
  // Booleans are stored as numbers, so 7 and -1 both count as true and just 0 as false.
  store.writeString(kDuziz, "Tray", "7");
  store.writeString(kDuziz, "Timer", "-1");
  store.writeString(kDuziz, "Confirm_On_Exit", "0");
  const TSettings s = LoadSettings(store, env);
  EXPECT_TRUE(s.Tray);
  EXPECT_TRUE(s.Timer);
  EXPECT_FALSE(s.Confirm_On_Exit);
}

// A number that is not a number gives the default; a stored empty string is a value.
TEST_F(SettingsTest, NonNumericTextGivesTheDefault) {
  const TSettings defaults = DefaultSettings(env);
  // "12abc" shows that a leading number is not enough, "0x10" that hexadecimal is not read, and
  // "1.5" that a fraction is not cut down to 1. The empty text is no number either.
  for (const char* junk : {"abc", "12abc", "", "0x10", "1.5"}) {
    MemorySettingsStore store;
    for (const TSettingValue& v : SettingsValues())
      if (!std::holds_alternative<QString TSettings::*>(v.Field)) store.writeString(v.Section, v.Name, junk);
    const TSettings s = LoadSettings(store, env);
    for (const TSettingValue& v : SettingsValues()) {
      if (std::holds_alternative<QString TSettings::*>(v.Field)) continue;
      // An unreadable run count is taken as no earlier run, so this load makes it 1.
      const QString want = v.Name == "u" ? "1" : fieldText(defaults, v);
      EXPECT_EQ(fieldText(s, v), want) << v.Name.toStdString() << " from '" << junk << "'";
    }
  }
  // For text values an empty string is kept and does not bring back the default: Pattern_Name
  // stays empty instead of becoming "Paper4".
  MemorySettingsStore store;
  store.writeString(kDuziz, "Pattern_Name", "");
  store.writeString(kDuziz, "tbconf", "");
  const TSettings s = LoadSettings(store, env);
  EXPECT_EQ(s.Pattern_Name, "");
  EXPECT_EQ(s.tbconf, "");
}

// Stored values nothing can use are brought back before anything indexes with them.
TEST_F(SettingsTest, AbsurdValuesAreDefaulted) {
  // A stored game that no longer exists, with the custom game count when it is known.
  const struct { const char* text; std::optional<int> customGames; int want; } games[] = {
      {"-5", std::nullopt, 1},      {"390", std::nullopt, 1},  {"500", std::nullopt, 1},
      {"999", std::nullopt, 1},     {"389", std::nullopt, 389}, {"0", std::nullopt, 0},
      {"1000", std::nullopt, 1000}, {"1000", 0, 1},            {"1002", 3, 1002},
      {"1003", 3, 1},               {"2147483647", 3, 1},
  };
  // Built-in games are 0 to 389 and custom games start at 1000. With 3 custom games 1000 to 1002
  // exist, so 1002 stays and 1003 becomes 1. While the count is unknown, 1000 is kept, but the gap
  // from 390 to 999 is refused either way.
  for (const auto& g : games) {
    MemorySettingsStore store;
    store.writeString(kDuziz, "Game", QString::fromLatin1(g.text));
    // A copy, so that the custom game count does not carry over into the cases below, which load
    // with env itself.
    TSettingsEnvironment e = env;
    e.CustomGameCount = g.customGames;
    EXPECT_EQ(LoadSettings(store, e).GameNumber, g.want) << "Game = " << g.text;
  }

  // A value out of range is not moved to the nearest limit: ClickSteps 8 gives 4, not 7. Back is
  // special, as 0, 14 and 99 give the first back, 1, and not the fresh default of 100. Filter has
  // a gap, with 5 and 19 refused and 20 kept. For "u", -7 counts as no earlier run and gives 1,
  // while the largest int stays put because adding one would overflow.
  const struct { const char* name; const char* text; int want; } cases[] = {
      {"MaxLog", "0", 2000},    {"MaxLog", "-3", 2000},   {"MaxLog", "1", 1},
      {"u", "-7", 1},           {"u", "2147483647", INT_MAX},
      {"Back", "0", 1},         {"Back", "14", 1},        {"Back", "99", 1},   {"Back", "100", 100},
      {"ShadowStyle", "-1", 0}, {"ShadowStyle", "3", 0},
      {"FittingMethod", "2", 0}, {"UndoOption", "3", 2},  {"UndoOption", "-1", 2},
      {"BoardColor", "-2147483643", 32768}, {"BoardColor", "16777216", 32768}, {"BoardColor", "0", 0},
      {"Pattern_Type", "3", 1}, {"Pattern_Type", "-1", 1},
      {"Direction", "2", 0},    {"CardSize", "3", 2},     {"CardSize", "-1", 2},
      {"CardDeck", "-1", 0},    {"CustBackStyle", "-4", 0},
      {"ClickSteps", "0", 4},   {"ClickSteps", "8", 4},   {"DragSteps", "-2", 5}, {"DragSteps", "7", 7},
      {"HiScoresPage", "2", 0}, {"HiScoresKind", "4", 0}, {"HiPeriod", "3", 0},
      {"StatPeriod", "-1", 0},  {"StatShow", "5", 1},     {"CardMovement", "3", 2},
      {"Filter", "5", 0},       {"Filter", "19", 0},      {"Filter", "20", 20}, {"Filter", "-1", 0},
      {"HistoryFiltering", "6", 0}, {"LastGamesAmount", "0", 30}, {"LastGamesAmount", "-5", 30},
      {"Tip", "0", 1},          {"Group", "-1", 0},
      {"Players", "-4", 0},     {"Customs", "-1", 0},     {"Active_Player", "-2", 0},
      {"CollectStatistics", "3", 3},  // kept: only 1 counts, and nothing indexes by it
  };
  for (const auto& c : cases) {
    const TSettingValue& v = valueNamed(QString::fromLatin1(c.name));
    // A new store for each case, so exactly one stored value differs from an empty store.
    MemorySettingsStore store;
    store.writeString(v.Section, v.Name, QString::fromLatin1(c.text));
    const TSettings s = LoadSettings(store, env);
    // std::get throws if the named value is not an int, so the table above can hold integer values
    // only.
    EXPECT_EQ(s.*std::get<int TSettings::*>(v.Field), c.want) << c.name << " = " << c.text;
  }
}

TEST(SettingsGameNumber, MissingGamesFallBackToGameOne) {
  // With a count of 5 the custom games are 1000 to 1004, so 1004 is the last one kept and 1005
  // falls back. Game 0 is valid even with no custom games.
  EXPECT_EQ(CheckedGameNumber(-1, 5), 1);
  EXPECT_EQ(CheckedGameNumber(INT_MIN, std::nullopt), 1);
  EXPECT_EQ(CheckedGameNumber(0, 0), 0);
  EXPECT_EQ(CheckedGameNumber(389, 0), 389);
  EXPECT_EQ(CheckedGameNumber(390, 5), 1);
  EXPECT_EQ(CheckedGameNumber(1004, 5), 1004);
  EXPECT_EQ(CheckedGameNumber(1005, 5), 1);
  EXPECT_EQ(CheckedGameNumber(1005, std::nullopt), 1005);  // not known yet: kept for now
}

TEST_F(SettingsTest, StoredPicturesAreChecked) {
  QByteArray cut = goodJpeg;
  // Removes the FF D9 that ends a JPEG, as if the file had been written only in part.
  cut.chop(2);
  write(dir.filePath("cut.jpg"), cut);
  write(dir.filePath("good.jpg"), goodJpeg);
  // The first and last two bytes are those of a JPEG, but nothing between them can be decoded. The
  // name is still dropped, so the check needs more than the right ending.
  write(dir.filePath("damaged.JPG"), QByteArray("\xFF\xD8 damaged \xFF\xD9"));

  const struct {
    QString patternFile;
    QString custBackFile;
    QString wantPatternFile;
    int wantPatternType;
    QString wantCustBack;
    int wantBack;
  } cases[] = {
      // A .jpg that does not end FF D9 is dropped; the picture kind then has nothing to show.
      {dir.filePath("cut.jpg"), dir.filePath("good.jpg"), "", 0, dir.filePath("good.jpg"), 100},
      {dir.filePath("good.jpg"), dir.filePath("good.jpg"), dir.filePath("good.jpg"), 2, dir.filePath("good.jpg"), 100},
      // Other names are not looked into: a missing .bmp stays (its load fails later).
      {dir.filePath("gone.bmp"), dir.filePath("gone.bmp"), dir.filePath("gone.bmp"), 2, dir.filePath("gone.bmp"), 100},
      // A custom back that fails the check takes the card back 100 with it.
      {"", dir.filePath("damaged.JPG"), "", 0, "", 1},
      {"", dir.filePath("missing.jpg"), "", 0, "", 1},
  };
  // Each case asks for the picture background and the custom back, so a 0 or a 1 in the results
  // comes from the check and not from the stored choice.
  for (const auto& c : cases) {
    MemorySettingsStore store;
    store.writeString(kDuziz, "Pattern_Type", "2");
    store.writeString(kDuziz, "Pattern_File", c.patternFile);
    store.writeString(kDuziz, "CustBackFile", c.custBackFile);
    store.writeString(kDuziz, "Back", "100");
    const TSettings s = LoadSettings(store, env);
    EXPECT_EQ(s.Pattern_File, c.wantPatternFile) << c.patternFile.toStdString();
    EXPECT_EQ(s.Pattern_Type, c.wantPatternType) << c.patternFile.toStdString();
    EXPECT_EQ(s.CustBackFile, c.wantCustBack) << c.custBackFile.toStdString();
    EXPECT_EQ(s.Back, c.wantBack) << c.custBackFile.toStdString();
  }
  // A texture or picture background whose picture could not be loaded shows the
  // colour or gradient; the colour kind needs no picture.
  EXPECT_EQ(EffectiveBackgroundKind(2, false), 0);
  EXPECT_EQ(EffectiveBackgroundKind(1, false), 0);
  EXPECT_EQ(EffectiveBackgroundKind(2, true), 2);
  EXPECT_EQ(EffectiveBackgroundKind(1, true), 1);
  EXPECT_EQ(EffectiveBackgroundKind(0, false), 0);
}

TEST(SettingsSave, WritesEveryValueInShutdownOrder) {
  // The names are the keys under which values are already stored, so a respelled one would no
  // longer find its value.
  const QStringList order = {
      "u", "Version", "Game", "Group", "Tip", "Back", "Warnings", "SpreadDuziz", "ShadowStyle", "FittingMethod",
      "TipShowAtStartup", "AutoCardSizing", "UndoOption", "BoardColor", "Fade", "Direction", "CardSize",
      "Include_Images", "CardDeck", "Highlight", "Building Tips", "Timer", "RightClick", "Pattern_Type",
      "ScrollBars", "Pattern_Name", "Pattern_File", "RandomBackground", "RandomCardSet", "OldTBStyle",
      "ResetToDefualtBack", "CustBackFile", "CustBackStyle", "ClickSteps", "DragSteps", "Play_Card_Move",
      "Play_Deck_Over", "Play_Card_Drag", "MaxLog", "HiScoresPage", "HiScoresKind", "Play_Win_G", "PlayShuffle",
      "Tray", "ShowStuckMessage", "Show_Empty", "MenuXP", "MenuIcons", "StatPeriod", "StatShow", "Save_On_Exit",
      "DeckPicture", "SaveWindowPosition", "Confirm_On_Exit", "Confirm_On_Delete_Game", "Confirm_New_Game",
      "CardMovement", "CollectStatistics", "HiPeriod", "DW", "EW", "DemoMW", "DemoMEW", "Show_Finished",
      "ShadowEnabled", "Minimize_On_ESC", "Saved_Solitaire", "StatusBar", "ToolBar", "Large Buttons",
      "Flat Buttons", "Show Hints", "RunMaximized", "Filter", "tbconf", "LastGamesAmount", "HistoryFiltering",
      "TrendCurve", "HistoryAverage", "ScoreValues", "View3D"};
  QStringList expected;
  for (const QString& n : order) expected << "Duziz/" + n;

  RecordingStore store;
  // Not made by DefaultSettings: the fields not set here keep the initial values of the struct
  // itself, which is where the "1" of RunMaximized comes from.
  TSettings s;
  s.RunCounter = 8;
  s.Warnings = false;
  s.BoardColor = 255;
  SaveSettings(store, s);
  // Comparing the whole list catches a missing, an extra and a swapped write alike.
  EXPECT_EQ(store.writes, expected);
  // Integers as decimal text, Booleans as "0" and "1".
  EXPECT_EQ(store.mem.readString(kDuziz, "u"), "8");
  EXPECT_EQ(store.mem.readString(kDuziz, "BoardColor"), "255");
  EXPECT_EQ(store.mem.readString(kDuziz, "Warnings"), "0");
  EXPECT_EQ(store.mem.readString(kDuziz, "RunMaximized"), "1");
}

TEST_F(SettingsTest, ClearKeepsOnlyTheRunCounter) {
  MemorySettingsStore store;
  TSettings changed = DefaultSettings(env);
  changed.RunCounter = 41;
  changed.MaxLog = 10;
  changed.Pattern_Name = "Wood1";
  SaveSettings(store, changed);
  store.writeString("Players", "Players", "3");
  store.writeString("Toolbar2", "Row", "2");
  // Just the inner section is written, yet below neither it nor its parent may be left.
  store.writeString("DemoToolbar\\Inner", "Left", "5");
  store.writeBinary(QString(), "GameOptions", QByteArray(5010, '\1'));
  store.writeBinary(QString(), "Game_Options", QByteArray(2010, '\1'));

  EXPECT_TRUE(ClearSettings(store));
  EXPECT_EQ(store.valueNames(kDuziz), QStringList{"u"});
  EXPECT_EQ(store.readString(kDuziz, "u"), "41");
  for (const char* gone : {"Players", "Toolbar2", "DemoToolbar", "DemoToolbar\\Inner"})
    EXPECT_FALSE(store.sectionExists(gone)) << gone;
  EXPECT_FALSE(store.valueExists(QString(), "GameOptions"));
  EXPECT_FALSE(store.valueExists(QString(), "Game_Options"));

  // Everything else starts from its default; the run count goes on.
  TSettings expected = DefaultSettings(env);
  // Clearing kept the 41, and this load counts the next run.
  expected.RunCounter = 42;
  EXPECT_EQ(LoadSettings(store, env), expected);

  // With no runs stored there is nothing to keep.
  MemorySettingsStore fresh;
  // Without a stored "u" the clear has nothing to put back, so the whole section must disappear
  // and the next load is run 1.
  fresh.writeString(kDuziz, "Game", "7");
  EXPECT_TRUE(ClearSettings(fresh));
  EXPECT_FALSE(fresh.sectionExists(kDuziz));
  EXPECT_EQ(LoadSettings(fresh, env).RunCounter, 1);
}

// Through the real settings file: names with spaces, texts with commas and the case of
// names all survive a save and a later start.
TEST_F(SettingsTest, RoundTripThroughTheSettingsFile) {
  // The test does not create the cfg folder, so saving has to do it.
  const QString path = dir.filePath("cfg/Duziz.ini");
  TSettings s = DefaultSettings(env);
  s.RunCounter = 5;
  s.TipsInStatus = false;
  s.LargeButtons = false;
  s.tbconf = "13,00,09";
  s.Pattern_Name = "Marble3";
  // The equals sign and the semicolon have a meaning in an ini file, so this text comes back whole
  // only if the store protects them.
  s.Saved_Solitaire = "a=b; c";
  s.GameNumber = 12;
  {
    auto store = openIniSettingsStore(path);
    SaveSettings(*store, s);
    // The flush result is checked inside the block, and the store is gone at its end. The next
    // store therefore has nothing but the file to read from.
    ASSERT_TRUE(store->flush());
  }
  auto store = openIniSettingsStore(path);
  // Stored as "Building Tips" in "Duziz": the lookup ignores case, and the text is "0" because
  // TipsInStatus was false.
  EXPECT_EQ(store->readString("DUZIZ", "building tips"), "0");
  TSettings back = LoadSettings(*store, env);
  EXPECT_EQ(back.RunCounter, 6);
  back.RunCounter = 5;
  EXPECT_EQ(back, s);

  EXPECT_TRUE(ClearSettings(*store));
  // No flush is called between the clear and this second store, so ClearSettings itself must bring
  // the change to the file. The load above did not write its counter, so the file still says 5 and
  // the next start is run 6.
  auto reopened = openIniSettingsStore(path);
  EXPECT_EQ(reopened->valueNames(kDuziz), QStringList{"u"});
  EXPECT_EQ(LoadSettings(*reopened, env).RunCounter, 6);
}

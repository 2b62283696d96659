/*
 * Pins down the binary form of the window options and how they are loaded from and saved to the
 * settings. The helpers build the expected bytes by hand, so the encoder and decoder are checked
 * against an independent layout and not only against each other. An in-memory store stands in for
 * the real settings, and each test starts with a fresh one.
 */
#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "session/records/WindowRec.h"

using namespace orv;

namespace {

// Each value takes two bytes, low byte first, negatives in two's complement: 300 becomes 2C 01 and
// -2 becomes FE FF. Five values make the ten bytes of a record.
QByteArray handRecord(qint16 top, qint16 left, qint16 height, qint16 width, qint16 autoOff) {
  QByteArray b;
  for (qint16 v : {top, left, height, width, autoOff}) {
    b.append(char(quint16(v) & 0xFF));
    b.append(char(quint16(v) >> 8));
  }
  return b;
}

// n records whose Top is their index.
QByteArray numbered(int n) {
  QByteArray b;
  for (int i = 0; i < n; ++i) b += handRecord(qint16(i), 1, 2, 3, 0);
  return b;
}

}  // namespace

TEST(WindowRec, TenByteLayoutAndTheDefault) {
  const TGameWindowRec r = DecodeGameWindowRec(handRecord(-2, 300, 450, 640, 1).constData());
  EXPECT_EQ(r, (TGameWindowRec{-2, 300, 450, 640, 1}));
  EXPECT_EQ(TGameWindowRec{}, (TGameWindowRec{4, 4, 450, 640, 0}));

  TGameWindowOptions o = DefaultGameWindowOptions();
  // The last of 501 records: finding it at byte 5000 of 5010 shows that the records follow one
  // another from index 0 with no header or padding.
  o[500] = {7, 8, 9, 10, 1};
  const QByteArray bytes = EncodeGameWindowOptions(o);
  ASSERT_EQ(bytes.size(), 5010);
  EXPECT_EQ(bytes.mid(0, 10), handRecord(4, 4, 450, 640, 0));
  EXPECT_EQ(bytes.mid(5000, 10), handRecord(7, 8, 9, 10, 1));
}

TEST(WindowRec, LoadingTheStoredValues) {
  struct Case {
    const char* what;
    std::optional<QByteArray> gameOptions;
    int expectFilled;  // records 0..n-1 come from the value (Top = index)
  };
  // A short value fills the records it holds whole and leaves the rest at their defaults: 35 bytes
  // give three records. One longer than the 5010 bytes of a full table is not cut down but ignored
  // altogether.
  const std::vector<Case> cases = {
      {"missing", std::nullopt, 0},
      {"whole", numbered(501), 501},
      {"2,000 bytes", numbered(200), 200},
      {"a partial record is not read", numbered(3) + QByteArray(5, '\x7F'), 3},
      {"6,000 bytes", numbered(600), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemorySettingsStore store;
    if (c.gameOptions) store.writeBinary("", "GameOptions", *c.gameOptions);
    const TGameWindowOptions o = LoadGameWindowOptions(store);
    for (int i = 0; i < 501; ++i) {
      if (i < c.expectFilled)
        ASSERT_EQ(o[i], (TGameWindowRec{qint16(i), 1, 2, 3, 0})) << i;
      else
        ASSERT_EQ(o[i], TGameWindowRec{}) << i;
    }
  }
}

// The newer value is filled with nines so that any mixing would show: the older one covers records
// 0 to 200, and 201 onwards must be defaults, not nines.
TEST(WindowRec, OlderValueIsConvertedDeletedAndWinsOverTheNewerOne) {
  MemorySettingsStore store;
  store.writeBinary("", "Game_Options", numbered(201));
  store.writeBinary("", "GameOptions", EncodeGameWindowOptions([] {
                      TGameWindowOptions o = DefaultGameWindowOptions();
                      o.fill({9, 9, 9, 9, 1});
                      return o;
                    }()));
  const TGameWindowOptions o = LoadGameWindowOptions(store);
  EXPECT_EQ(o[0], (TGameWindowRec{0, 1, 2, 3, 0}));
  EXPECT_EQ(o[200], (TGameWindowRec{200, 1, 2, 3, 0}));
  EXPECT_EQ(o[201], TGameWindowRec{});
  EXPECT_EQ(o[500], TGameWindowRec{});
  EXPECT_FALSE(store.valueExists("", "Game_Options"));

  // An older value that cannot be read stays for later and gives the defaults.
  MemorySettingsStore bad;
  // Stored as a string, so reading it as binary cannot succeed.
  bad.writeString("", "Game_Options", "not binary");
  const TGameWindowOptions d = LoadGameWindowOptions(bad);
  EXPECT_EQ(d, DefaultGameWindowOptions());
  EXPECT_TRUE(bad.valueExists("", "Game_Options"));
}

TEST(WindowRec, SaveAndLoadAgain) {
  MemorySettingsStore store;
  TGameWindowOptions o = DefaultGameWindowOptions();
  // Two scattered records, one with a negative position, show that index and sign survive the
  // round trip.
  o[1] = {10, 20, 500, 700, 1};
  o[389] = {-5, -6, 300, 400, 0};
  SaveGameWindowOptions(store, o);
  EXPECT_EQ(store.readBinary("", "GameOptions")->size(), 5010);
  EXPECT_EQ(LoadGameWindowOptions(store), o);
}

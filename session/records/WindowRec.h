#pragma once

// The per-game window records kept in the settings under "GameOptions".

#include <array>
#include <cstdint>

#include <QByteArray>

namespace orv {

class SettingsStore;

struct TGameWindowRec {
  std::int16_t Top = 4;
  std::int16_t Left = 4;
  std::int16_t Height = 450;  // divided by the card height ratio
  std::int16_t Width = 640;   // divided by the card width ratio
  std::int16_t AutoPlayOff = 0;

  bool operator==(const TGameWindowRec&) const = default;
};

inline constexpr int GameWindowRecSize = 10;
inline constexpr int GameWindowRecCount = 501;        // "GameOptions", games 0..500
inline constexpr int LegacyGameWindowRecCount = 201;  // "Game_Options", games 0..200

using TGameWindowOptions = std::array<TGameWindowRec, GameWindowRecCount>;

// Every record at the default.
TGameWindowOptions DefaultGameWindowOptions();

void EncodeGameWindowRec(const TGameWindowRec& Rec, char* Out);
TGameWindowRec DecodeGameWindowRec(const char* In);

// The 5,010 bytes of "GameOptions".
QByteArray EncodeGameWindowOptions(const TGameWindowOptions& Options);
// Fills Out[0..] from Data, one record per whole 10 bytes, at most Count records;
// false (Out untouched) when Data holds more than Count records' worth of bytes.
// Records the data does not reach keep what they held.
bool DecodeGameWindowRecs(const QByteArray& Data, TGameWindowRec* Out, int Count);

// Start-up: the defaults, then the older "Game_Options" (converted and deleted) when
// present, otherwise "GameOptions". Unreadable values leave the defaults.
TGameWindowOptions LoadGameWindowOptions(SettingsStore& Store);
void SaveGameWindowOptions(SettingsStore& Store, const TGameWindowOptions& Options);

}  // namespace orv

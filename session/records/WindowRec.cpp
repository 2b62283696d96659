/*
 * Converts the per-game window records to and from the packed bytes kept in the settings. Loading
 * starts from defaults and lays the stored records over them, so games the data does not reach
 * keep a usable window. The older, shorter value wins over the current one for as long as it
 * exists, and it is deleted once it has been decoded.
 */
#include "session/records/WindowRec.h"

#include "platform/SettingsStore.h"
#include "session/records/RecordFiles.h"

namespace orv {

namespace {
const QString kRootSection;  // the values live directly under the program's key
const QString kGameOptions = QStringLiteral("GameOptions");
const QString kLegacyGameOptions = QStringLiteral("Game_Options");
}  // namespace

TGameWindowOptions DefaultGameWindowOptions() {
  TGameWindowOptions o;
  o.fill(TGameWindowRec{});
  return o;
}

// Out needs room for 10 bytes: five 16-bit fields without padding, in the order
// DecodeGameWindowRec reads them.
void EncodeGameWindowRec(const TGameWindowRec& Rec, char* Out) {
  putI16(Out + 0, Rec.Top);
  putI16(Out + 2, Rec.Left);
  putI16(Out + 4, Rec.Height);
  putI16(Out + 6, Rec.Width);
  putI16(Out + 8, Rec.AutoPlayOff);
}

TGameWindowRec DecodeGameWindowRec(const char* In) {
  TGameWindowRec r;
  r.Top = getI16(In + 0);
  r.Left = getI16(In + 2);
  r.Height = getI16(In + 4);
  r.Width = getI16(In + 6);
  r.AutoPlayOff = getI16(In + 8);
  return r;
}

QByteArray EncodeGameWindowOptions(const TGameWindowOptions& Options) {
  QByteArray out(GameWindowRecCount * GameWindowRecSize, '\0');
  for (int i = 0; i < GameWindowRecCount; ++i) EncodeGameWindowRec(Options[i], out.data() + i * GameWindowRecSize);
  return out;
}

bool DecodeGameWindowRecs(const QByteArray& Data, TGameWindowRec* Out, int Count) {
  // The size is checked before anything is written, which is what leaves Out untouched on failure.
  if (Count < 0 || Data.size() > qsizetype(Count) * GameWindowRecSize) return false;
  // The division drops an incomplete last record: 25 bytes give two records and the last 5 bytes
  // are ignored.
  const int whole = static_cast<int>(Data.size() / GameWindowRecSize);
  for (int i = 0; i < whole; ++i) Out[i] = DecodeGameWindowRec(Data.constData() + i * GameWindowRecSize);
  return true;
}

TGameWindowOptions LoadGameWindowOptions(SettingsStore& Store) {
  TGameWindowOptions options = DefaultGameWindowOptions();
  if (Store.valueExists(kRootSection, kLegacyGameOptions)) {
    std::array<TGameWindowRec, LegacyGameWindowRecCount> legacy;
    legacy.fill(TGameWindowRec{});
    const std::optional<QByteArray> data = Store.readBinary(kRootSection, kLegacyGameOptions);
    if (data && DecodeGameWindowRecs(*data, legacy.data(), LegacyGameWindowRecCount)) {
      Store.deleteValue(kRootSection, kLegacyGameOptions);
    } else {
      legacy.fill(TGameWindowRec{});  // unreadable: the value stays for a later look
    }
    // Only games 0 to 200 come from the older value; 201 to 500 stay at the defaults.
    for (int i = 0; i < LegacyGameWindowRecCount; ++i) options[i] = legacy[i];
    return options;
  }
  // The result can be ignored: data that is too long writes nothing, so the defaults stand.
  if (const std::optional<QByteArray> data = Store.readBinary(kRootSection, kGameOptions))
    DecodeGameWindowRecs(*data, options.data(), GameWindowRecCount);
  return options;
}

void SaveGameWindowOptions(SettingsStore& Store, const TGameWindowOptions& Options) {
  Store.writeBinary(kRootSection, kGameOptions, EncodeGameWindowOptions(Options));
}

}  // namespace orv

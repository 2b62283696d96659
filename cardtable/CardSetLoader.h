#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <future>
#include <memory>
#include <optional>

namespace orv {

class ResourceModule;

// Card sizes of the main window.
inline constexpr int SmallCardSize = 0;
inline constexpr int NormalCardSize = 1;
inline constexpr int LargeCardSize = 2;

// Identifier base of a card size inside a card-set bundle: 11000 small, 0 normal,
// 12000 large (other sizes count as normal).
int SizeBase(int cardSize);

// Which of the three sizes a set has.
struct CardSetSizeFlags {
    std::array<bool, 3> has{}; // indexed by card size
    bool Has(int cardSize) const { return cardSize >= 0 && cardSize <= 2 && has[static_cast<std::size_t>(cardSize)]; }
    void Set(int cardSize, bool on)
    {
        if (cardSize >= 0 && cardSize <= 2)
            has[static_cast<std::size_t>(cardSize)] = on;
    }
    void Clear() { has = {}; }
    bool operator==(const CardSetSizeFlags&) const = default;
};

// What the card-set loader reads from and writes to the main window. The main window
// implements it; tests use a plain instance.
class CardSetHost {
public:
    virtual ~CardSetHost() = default;

    // The chosen set (0 built-in, N bundle "cdeck<N>.rcc"); written by SelectRandomCardSet.
    int CardDeck = 0;
    // The user's custom-back picture, rebuilt at each new card size.
    QString CustBackFile;
    // Setting "ResetToDefualtBack": a set that brings its own 13th back shows it.
    bool ResetToDefualtBack = false;
    // True while the main window is being created (the stored back is kept then).
    bool FirstPaintPending = false;
    // The back the cards show (1..13, 100 the custom back).
    int Back = 1;
    // What is really loaded after every fall-back.
    int LoadedCardSet = 0;
    int LoadedCardSize = NormalCardSize;
    // Sizes of the loaded bundle set (all clear while the built-in set is loaded) and the
    // sizes the built-in set has (normal always; small and large from "sdeck.rcc").
    CardSetSizeFlags CardSetSizes;
    CardSetSizeFlags BuiltInSizes;
    // Damaged bundle files the player was already told of in this run.
    QStringList DamagedSetsReported;

    // Every card on the board gets back 13 and every pile is repainted.
    virtual void GiveEveryCardBack13() {}
    // The cards take their new pictures after the set or size changed.
    virtual void RefreshCardImages() {}
    // The board's shadow style is set again so that the shadow tables fit the card size.
    virtual void ReapplyShadowStyle() {}
    // An information box with an OK button.
    virtual void ShowInformation(const QString& caption, const QString& text) { (void)caption; (void)text; }
    // Where the card-set bundles lie.
    virtual QString CardSetFolder() const;
};

// A card-set bundle opened for reading ("cdeck<N>.rcc", or "sdeck.rcc" for the built-in
// set at the small and large sizes).
class CardSetLibrary {
public:
    // nullopt when the file is missing or not a bundle.
    static std::optional<CardSetLibrary> Open(const QString& path);
    CardSetLibrary(CardSetLibrary&&) noexcept;
    CardSetLibrary& operator=(CardSetLibrary&&) noexcept;
    ~CardSetLibrary();

    const ResourceModule& Module() const { return *module_; }
    // String 6717, at most 255 characters.
    QString DisplayName() const;
    // Strings 6718, 6722 and 6719, in that order (missing ones empty).
    QStringList InformationLines() const;
    // String 6721 as a number; 24 when missing or not a number.
    int ColourBits() const;
    // The size is there: its first face, rcdata 1, 11001 or 12001, marks it.
    bool HasSize(int cardSize) const;

private:
    explicit CardSetLibrary(std::unique_ptr<ResourceModule> m);
    std::unique_ptr<ResourceModule> module_;
};

// The number N of a file "cdeck<N>.rcc": the name without its first five characters and
// without everything from the first "." on, read as decimal digits; 0 when that is not
// a number ("cdeck12.rcc" and "cdeck12" are 12, "cdeckab.rcc" is 0).
int CardSetNumberFromFileName(const QString& fileName);
// "sdeck.rcc" for set 0 (and below), "cdeck<N>.rcc" otherwise.
QString CardSetFileName(int set);
// The bundle's path in folder, found ignoring case; empty when there is none.
QString FindCardSetFile(const QString& folder, int set);

struct CardSetEntry {
    int SetNumber = 0;
    QString DisplayName;
    QString Path;
};
// Every "cdeck*.rcc" bundle of folder that opens, in name order.
QList<CardSetEntry> ListCardSetLibraries(const QString& folder);

struct CardSetRead;

// A set read ahead of its load on a worker thread: the bundle opened and every picture
// decoded, nothing of the engine touched. LoadCardSet given it takes those pictures when
// it loads that set at that size from that folder, and reads the file itself otherwise.
class CardSetAhead {
public:
    CardSetAhead(); // nothing read
    static CardSetAhead Start(const QString& folder, int set, int size);
    CardSetAhead(CardSetAhead&&) noexcept;
    CardSetAhead& operator=(CardSetAhead&&) noexcept;
    ~CardSetAhead(); // waits for the reading
    // The pictures read, when they are those of set at size from folder (waiting for
    // them); once only.
    std::unique_ptr<CardSetRead> Take(const QString& folder, int set, int size);

private:
    std::future<std::unique_ptr<CardSetRead>> reading_;
};

// Loads set NewSet (0 built-in, N bundle N) at NewSize (0 small, 1 normal, 2 large), with
// OldSet at OldSize loaded now. Nothing happens when both are unchanged. A set that is
// missing, unreadable, of unusable card size or of mixed picture sizes gives the built-in
// set at the normal size; one without its blank face or auxiliary images falls back as
// those images need. Afterwards every picture 1..65 and 67..87 has the card size, and
// host.LoadedCardSet / LoadedCardSize say what was loaded. True when something was loaded;
// the caller then has the cards take their new pictures (host.RefreshCardImages).
// Given Ahead, its pictures are taken when they are the ones asked for.
bool LoadCardSet(CardSetHost& host, int OldSet, int NewSet, int OldSize, int NewSize, CardSetAhead* Ahead = nullptr);

// What a start loads for the set and size the settings hold. A size outside 0..2 counts
// as the normal size and a set number below 0 as the built-in set; a set whose file is
// not there gives the built-in set; a bundle set that lacks the size is taken at the
// largest size it has, one that has none gives the built-in set. Problem
// says in the player's words what was changed, and is empty when nothing was. A file
// that is there but does not open is left to LoadCardSet, which says so itself.
struct StoredCardSet {
    int Set = 0;
    int Size = NormalCardSize;
    QString Problem;
};
StoredCardSet CheckStoredCardSet(const QString& folder, int set, int size);

// Pictures 67..87 of the built-in set at the normal size (the card size becomes 71 x 96;
// 81..86 are built anew).
void LoadDefaultCardImages();

// Draws a set among the built-in one and every bundle that has the loaded card size,
// reseeding the program's random generator from the clock first, and loads it when it
// is not the current one.
void SelectRandomCardSet(CardSetHost& host);

// CardWidthRatio and CardHeightRatio from the card size: round(size * f / normal), f 1.05
// below the normal size, else 1; halves to even.
void UpdateCardScale();
// The ratio one side gives (0 means the size is unusable).
int CardScaleRatio(int size, int normalSize);

// The message shown when a set needs more colours than the display has.
QString CardSetColourMessageCaption();
QString CardSetColourMessageText();
// The message shown once when a set's bundle is there but fails the structure check.
QString DamagedCardSetMessageText(const QString& path);

} // namespace orv

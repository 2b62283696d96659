#include "cardtable/CardSetLoader.h"

#include "cardtable/CardBack.h"
#include "cardtable/CardImages.h"
#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "platform/RasterOps.h"
#include "platform/Resources.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <future>
#include <array>
#include <map>
#include <thread>
#include <vector>

namespace orv {

namespace {

constexpr int kNameString = 6717;
constexpr int kInfoStrings[] = {6718, 6722, 6719};
constexpr int kColourBitsString = 6721;
constexpr int kDefaultColourBits = 24;

// The pictures of a bundle that give the card size: faces 1..52, the blank face 53 and
// the auxiliary images 67..80, keyed by their number within the size.
struct SizedPictures {
    std::map<int, QImage> pictures;
    QSize cardSize;

    const QImage* find(int k) const
    {
        const auto it = pictures.find(k);
        return it == pictures.end() ? nullptr : &it->second;
    }
};

bool usableCardSize(QSize s)
{
    return s.width() > 0 && s.height() > 0 && CardScaleRatio(s.width(), EngineContext::BaseCardWidth) > 0
        && CardScaleRatio(s.height(), EngineContext::BaseCardHeight) > 0;
}

// Decodes the pictures of one size. nullopt when the bundle gives no usable card size:
// no picture at all, a size too small to scale window sizes by, or pictures of
// different sizes (which would leave entries of two sizes in the table).
std::optional<SizedPictures> readSizedPictures(const ResourceModule& lib, int base)
{
    std::vector<int> numbers;
    for (int k = 1; k <= 53; ++k)
        numbers.push_back(k);
    for (int k = 67; k <= 80; ++k)
        numbers.push_back(k);
    // Decoding the pictures is most of a card set's loading, and it comes before the
    // first board can be painted: the work is shared among a few threads.
    std::vector<QImage> decoded(numbers.size());
    const auto decode = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            LoadResourceBitmap(lib, ResourceModule::idOf(base + numbers[i]), decoded[i]);
    };
    const size_t parts = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    const size_t chunk = (numbers.size() + parts - 1) / parts;
    std::vector<std::future<void>> helpers;
    for (size_t from = chunk; from < numbers.size(); from += chunk)
        helpers.push_back(std::async(std::launch::async, decode, from, std::min(numbers.size(), from + chunk)));
    decode(0, std::min(numbers.size(), chunk));
    for (std::future<void>& h : helpers)
        h.get();

    SizedPictures out;
    for (size_t i = 0; i < numbers.size(); ++i) {
        QImage& img = decoded[i];
        if (img.isNull())
            continue;
        if (out.pictures.empty())
            out.cardSize = img.size();
        else if (img.size() != out.cardSize)
            return std::nullopt;
        out.pictures.emplace(numbers[i], std::move(img));
    }
    if (out.pictures.empty() || !usableCardSize(out.cardSize))
        return std::nullopt;
    return out;
}

// Every auxiliary image and the blank face are there; otherwise built-in ones stand in.
bool hasAllAuxiliary(const SizedPictures& p)
{
    if (!p.find(53))
        return false;
    for (int k = 67; k <= 80; ++k)
        if (!p.find(k))
            return false;
    return true;
}

QString backName(int k)
{
    return QStringLiteral("BST") + QString::number(k);
}

// A back: white card, the source stretched smoothly over it, cut by the outline mask.
void makeBack(int k, const QImage& source)
{
    EngineContext& ctx = EngineContext::current();
    const QSize size(ctx.CardWidth, ctx.CardHeight);
    QImage back(size, QImage::Format_RGB32);
    back.fill(Qt::white);
    if (!source.isNull()) {
        QPainter p(&back);
        p.drawImage(0, 0, source.size() == size ? source : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    AndImage(back, FitToCardSize(ctx.CardImages[80], size.width(), size.height()));
    ctx.CardImages[static_cast<std::size_t>(k)] = std::move(back);
}

void setEntry(int k, const QImage* picture)
{
    EngineContext& ctx = EngineContext::current();
    QImage& entry = ctx.CardImages[static_cast<std::size_t>(k)];
    if (picture && !picture->isNull())
        entry = FitToCardSize(*picture, ctx.CardWidth, ctx.CardHeight);
    else
        KeepAtCardSize(entry, ctx.CardWidth, ctx.CardHeight);
}

} // namespace

// A set as read from its file (or the program's own pictures) before anything of the
// engine changes: made by readCardSet, on whichever thread.
struct CardSetRead {
    QString folder;
    int set = 0;  // as asked
    int size = NormalCardSize;
    QString file; // the bundle's path; empty for none
    std::optional<CardSetLibrary> lib;
    std::optional<SizedPictures> pics; // the bundle's usable pictures of the size
    // The sources of backs 53..65: the bundle's, or the program's where it has none.
    std::array<QImage, 13> backs;
    bool ownBack13 = false;
    // The built-in set at the normal size, when that is what loads: pictures 1..52,
    // 67..80 and 87 by number.
    std::map<int, QImage> builtIn;
    // The built-in set's small and large sizes ("sdeck.rcc").
    CardSetSizeFlags builtInSizes;
};

namespace {

void loadFromBundle(CardSetHost& host, const CardSetRead& read, int set)
{
    EngineContext& ctx = EngineContext::current();
    const CardSetLibrary& lib = *read.lib;
    const SizedPictures& pics = *read.pics;
    if (set > 0)
        for (int s = SmallCardSize; s <= LargeCardSize; ++s)
            host.CardSetSizes.Set(s, lib.HasSize(s));
    ctx.CardWidth = pics.cardSize.width();
    ctx.CardHeight = pics.cardSize.height();

    // A face the bundle lacks keeps its previous picture, brought to the new size.
    for (int k = 1; k <= 52; ++k)
        setEntry(k, pics.find(k));
    for (int k = 67; k <= 80; ++k)
        setEntry(k, pics.find(k));
    BuildOverlayImages();
    UpdateCardScale();
    setEntry(87, pics.find(53));
    if (!hasAllAuxiliary(pics))
        LoadDefaultCardImages(); // only reached at the normal card size

    for (int k = 53; k <= 65; ++k)
        makeBack(k, read.backs[static_cast<std::size_t>(k - 53)]);
    ctx.ExternalBack13 = read.ownBack13;
}

const QImage* builtInPicture(const CardSetRead& read, int k)
{
    const auto it = read.builtIn.find(k);
    return it == read.builtIn.end() || it->second.isNull() ? nullptr : &it->second;
}

void loadBuiltInNormal(const CardSetRead& read)
{
    EngineContext& ctx = EngineContext::current();
    ctx.CardWidth = EngineContext::BaseCardWidth;
    ctx.CardHeight = EngineContext::BaseCardHeight;
    for (int k = 67; k <= 87; ++k)
        if (k < 81 || k > 86)
            setEntry(k, builtInPicture(read, k));
    BuildOverlayImages();
    for (int k = 1; k <= 52; ++k)
        setEntry(k, builtInPicture(read, k));
    // Diamonds and Hearts get the dark card outline.
    for (int k = 14; k <= 39; ++k)
        AndImage(ctx.CardImages[static_cast<std::size_t>(k)], ctx.CardImages[80]);
    for (int k = 53; k <= 65; ++k)
        makeBack(k, read.backs[static_cast<std::size_t>(k - 53)]);
    ctx.ExternalBack13 = true;
}

// Everything of a load that only reads: the bundle opened, its pictures (or the
// program's) decoded, the sizes of the built-in set looked up. No engine state.
std::unique_ptr<CardSetRead> readCardSet(const QString& folder, int NewSet, int NewSize)
{
    auto read = std::make_unique<CardSetRead>();
    read->folder = folder;
    read->set = NewSet;
    read->size = NewSize;
    const ResourceModule& program = ResourceModule::program();
    if (!(NewSet == 0 && NewSize == NormalCardSize)) {
        read->file = FindCardSetFile(folder, NewSet);
        read->lib = CardSetLibrary::Open(read->file);
        if (read->lib)
            read->pics = readSizedPictures(read->lib->Module(), SizeBase(NewSize));
        // Without its blank face or an auxiliary image a set can only borrow the built-in
        // ones at the normal size; at any other size the whole built-in set is used.
        if (read->pics && !hasAllAuxiliary(*read->pics)
            && read->pics->cardSize != QSize(EngineContext::BaseCardWidth, EngineContext::BaseCardHeight))
            read->pics.reset();
        if (read->pics) {
            const int base = SizeBase(NewSize);
            for (int k = 53; k <= 65; ++k) {
                QImage& source = read->backs[static_cast<std::size_t>(k - 53)];
                const bool own = LoadResourceBitmap(read->lib->Module(), ResourceModule::idOf(base + k + 1), source);
                if (!own)
                    source = program.bitmap(backName(k));
                if (k == 65)
                    read->ownBack13 = own;
            }
        }
    }
    if (!read->pics) {
        for (int k = 1; k <= 87; ++k)
            if (k <= 52 || (k >= 67 && k <= 80) || k == 87)
                read->builtIn.emplace(k, program.bitmap(ResourceModule::idOf(k)));
        for (int k = 53; k <= 65; ++k)
            read->backs[static_cast<std::size_t>(k - 53)] = program.bitmap(backName(k));
        read->ownBack13 = true;
    }
    read->builtInSizes.Set(NormalCardSize, true);
    const QString sdeck = FindCardSetFile(folder, 0);
    const auto hasSizes = [&](const CardSetLibrary& lib) {
        read->builtInSizes.Set(SmallCardSize, lib.HasSize(SmallCardSize));
        read->builtInSizes.Set(LargeCardSize, lib.HasSize(LargeCardSize));
    };
    if (read->lib && !sdeck.isEmpty() && read->file == sdeck)
        hasSizes(*read->lib);
    else if (!sdeck.isEmpty())
        if (auto lib = CardSetLibrary::Open(sdeck))
            hasSizes(*lib);
    return read;
}

} // namespace

int SizeBase(int cardSize)
{
    switch (cardSize) {
    case SmallCardSize:
        return 11000;
    case LargeCardSize:
        return 12000;
    default:
        return 0;
    }
}

QString CardSetHost::CardSetFolder() const
{
    return programFolder();
}

// --- CardSetLibrary ---

CardSetLibrary::CardSetLibrary(std::unique_ptr<ResourceModule> m) : module_(std::move(m)) {}
CardSetLibrary::CardSetLibrary(CardSetLibrary&&) noexcept = default;
CardSetLibrary& CardSetLibrary::operator=(CardSetLibrary&&) noexcept = default;
CardSetLibrary::~CardSetLibrary() = default;

std::optional<CardSetLibrary> CardSetLibrary::Open(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    auto m = ResourceModule::openBundle(path);
    if (!m)
        return std::nullopt;
    return CardSetLibrary(std::move(m));
}

QString CardSetLibrary::DisplayName() const
{
    return module_->string(kNameString).value_or(QString()).left(255);
}

QStringList CardSetLibrary::InformationLines() const
{
    QStringList lines;
    for (int id : kInfoStrings)
        lines << module_->string(id).value_or(QString());
    return lines;
}

int CardSetLibrary::ColourBits() const
{
    const auto text = module_->string(kColourBitsString);
    if (!text)
        return kDefaultColourBits;
    bool ok = false;
    const int bits = text->trimmed().toInt(&ok, 10);
    return ok ? bits : kDefaultColourBits;
}

bool CardSetLibrary::HasSize(int cardSize) const
{
    return module_->hasRcData(ResourceModule::idOf(SizeBase(cardSize) + 1));
}

// --- file names ---

int CardSetNumberFromFileName(const QString& fileName)
{
    QString n = QFileInfo(fileName).fileName().mid(5);
    const int dot = n.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        n.truncate(dot);
    if (n.isEmpty() || n.size() > 9)
        return 0;
    for (QChar c : n)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return n.toInt();
}

QString CardSetFileName(int set)
{
    return set < 1 ? QStringLiteral("sdeck.rcc") : QStringLiteral("cdeck%1.rcc").arg(set);
}

QString FindCardSetFile(const QString& folder, int set)
{
    if (folder.isEmpty())
        return QString();
    const QString name = CardSetFileName(set);
    const QString exact = QDir(folder).filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList found = findFilesNoCase(folder, name);
    return found.isEmpty() ? QString() : found.first();
}

QList<CardSetEntry> ListCardSetLibraries(const QString& folder)
{
    QList<CardSetEntry> out;
    for (const QString& path : findFilesNoCase(folder, QStringLiteral("cdeck*.rcc"))) {
        auto lib = CardSetLibrary::Open(path);
        if (!lib)
            continue;
        out.append({CardSetNumberFromFileName(path), lib->DisplayName(), path});
    }
    return out;
}

// --- loading ---

int CardScaleRatio(int size, int normalSize)
{
    if (normalSize <= 0)
        return 0;
    const double f = size < normalSize ? 1.05 : 1.0;
    return static_cast<int>(std::nearbyint(size * f / normalSize));
}

void UpdateCardScale()
{
    EngineContext& ctx = EngineContext::current();
    ctx.CardHeightRatio = CardScaleRatio(ctx.CardHeight, EngineContext::BaseCardHeight);
    ctx.CardWidthRatio = CardScaleRatio(ctx.CardWidth, EngineContext::BaseCardWidth);
}

void LoadDefaultCardImages()
{
    EngineContext& ctx = EngineContext::current();
    ctx.CardWidth = EngineContext::BaseCardWidth;
    ctx.CardHeight = EngineContext::BaseCardHeight;
    const ResourceModule& program = ResourceModule::program();
    for (int k = 67; k <= 87; ++k) {
        if (k >= 81 && k <= 86)
            continue;
        const QImage pic = program.bitmap(ResourceModule::idOf(k));
        setEntry(k, pic.isNull() ? nullptr : &pic);
    }
    BuildOverlayImages();
}

QString CardSetColourMessageCaption()
{
    return QStringLiteral("ORV Derazaduv Uzozezuzod");
}

QString DamagedCardSetMessageText(const QString& path)
{
    return QStringLiteral("Card set file %1 is damaged and cannot be used. Default card set will be displayed instead.")
        .arg(QFileInfo(path).fileName());
}

QString CardSetColourMessageText()
{
    return QStringLiteral("Card set you have selected cannot be dislpayed with current color settings. Default card "
                          "set will be displayed instead. Please change color settings of your monitor to 16-bit "
                          "color or higher to be able to select this card set.");
}

namespace {

QString sizeName(int size)
{
    return size == SmallCardSize ? QStringLiteral("small") : size == LargeCardSize ? QStringLiteral("large")
                                                                                 : QStringLiteral("normal");
}

} // namespace

StoredCardSet CheckStoredCardSet(const QString& folder, int set, int size)
{
    StoredCardSet out{set, size, {}};
    QStringList told;
    if (size < SmallCardSize || size > LargeCardSize) {
        out.Size = NormalCardSize;
        told << QStringLiteral("The card size in the settings (%1) is not one the program knows; normal size cards "
                               "are shown.")
                    .arg(size);
    }
    if (set < 0) {
        out.Set = 0;
        told << QStringLiteral("The card set in the settings (%1) does not exist; the default card set is shown.")
                    .arg(set);
    }
    const QString file = FindCardSetFile(folder, out.Set);
    if (out.Set > 0 && file.isEmpty()) {
        told << QStringLiteral("Card set file %1 is not there any more; the default card set is shown.")
                    .arg(CardSetFileName(out.Set));
        out.Set = 0;
    }
    // The sizes a bundle set has; a file that does not open is reported by the loader.
    // (The built-in set is always there at the normal size, which the loader gives when
    // "sdeck.rcc" lacks the size.)
    const std::optional<CardSetLibrary> lib = out.Set > 0 ? CardSetLibrary::Open(file) : std::nullopt;
    if (lib && !lib->HasSize(out.Size)) {
        const QString name = lib->DisplayName().isEmpty() ? CardSetFileName(out.Set) : lib->DisplayName();
        int largest = -1;
        for (int s = LargeCardSize; s >= SmallCardSize && largest < 0; --s)
            if (lib->HasSize(s))
                largest = s;
        if (largest >= 0) {
            told << QStringLiteral("Card set '%1' has no %2 cards; its %3 cards are shown.")
                        .arg(name, sizeName(out.Size), sizeName(largest));
            out.Size = largest;
        } else {
            told << QStringLiteral("Card set '%1' holds no cards; the default card set is shown.").arg(name);
            out.Set = 0;
        }
    }
    out.Problem = told.join(QLatin1Char('\n'));
    return out;
}

bool LoadCardSet(CardSetHost& host, int OldSet, int NewSet, int OldSize, int NewSize, CardSetAhead* Ahead)
{
    EngineContext& ctx = EngineContext::current();
    const QString folder = host.CardSetFolder();
    if (NewSet < 0)
        NewSet = 0;
    if (NewSize < SmallCardSize || NewSize > LargeCardSize)
        NewSize = NormalCardSize;

    // A set the display cannot show is refused before anything else.
    if (EnsureDisplayColorBits() <= 8 && NewSet > 0) {
        int bits = kDefaultColourBits;
        if (auto lib = CardSetLibrary::Open(FindCardSetFile(folder, NewSet)))
            bits = lib->ColourBits();
        if (bits > 8) {
            host.ShowInformation(CardSetColourMessageCaption(), CardSetColourMessageText());
            NewSet = 0;
        }
    }
    if (OldSet == NewSet && OldSize == NewSize)
        return false;

    // The size flags describe the set being loaded: a bundle sets them below.
    host.CardSetSizes.Clear();

    std::unique_ptr<CardSetRead> read = Ahead ? Ahead->Take(folder, NewSet, NewSize) : nullptr;
    if (!read)
        read = readCardSet(folder, NewSet, NewSize);
    // A file that is there but is no sound bundle is a damaged set: the player is told
    // once, not at every size change or deal.
    if (!read->lib && !read->file.isEmpty() && !host.DamagedSetsReported.contains(read->file)) {
        host.DamagedSetsReported << read->file;
        host.ShowInformation(CardSetColourMessageCaption(), DamagedCardSetMessageText(read->file));
    }
    if (!read->pics) {
        NewSet = 0;
        NewSize = NormalCardSize;
    }
    host.LoadedCardSet = NewSet;
    host.LoadedCardSize = NewSize;

    if (read->pics)
        loadFromBundle(host, *read, NewSet);
    else
        loadBuiltInNormal(*read);
    host.BuiltInSizes = read->builtInSizes;
    read.reset();

    UpdateCardScale();
    ResizeWorkBitmaps();
    if (!host.CustBackFile.isEmpty())
        LoadCustomBack(host.CustBackFile, ctx.CustomBackStyle == 1 ? 1 : 0);
    // A custom back that could not be rebuilt still takes the new size.
    if (!ctx.CustomBack.isNull())
        KeepAtCardSize(ctx.CustomBack, ctx.CardWidth, ctx.CardHeight);
    for (int k = kFirstCardImage; k <= kLastCardImage; ++k)
        if (IsCardImageIndex(k))
            KeepAtCardSize(ctx.CardImages[static_cast<std::size_t>(k)], ctx.CardWidth, ctx.CardHeight);

    if (OldSet != NewSet && host.ResetToDefualtBack && ctx.ExternalBack13 && host.Back != 13
        && !host.FirstPaintPending) {
        host.Back = 13;
        host.GiveEveryCardBack13();
    }
    return true;
}

CardSetAhead::CardSetAhead() = default;
CardSetAhead::CardSetAhead(CardSetAhead&&) noexcept = default;
CardSetAhead& CardSetAhead::operator=(CardSetAhead&&) noexcept = default;

CardSetAhead::~CardSetAhead()
{
    if (reading_.valid())
        reading_.wait();
}

CardSetAhead CardSetAhead::Start(const QString& folder, int set, int size)
{
    // As LoadCardSet takes them.
    set = std::max(set, 0);
    if (size < SmallCardSize || size > LargeCardSize)
        size = NormalCardSize;
    CardSetAhead a;
    a.reading_ = std::async(std::launch::async, [folder, set, size] { return readCardSet(folder, set, size); });
    return a;
}

std::unique_ptr<CardSetRead> CardSetAhead::Take(const QString& folder, int set, int size)
{
    if (!reading_.valid())
        return nullptr;
    std::unique_ptr<CardSetRead> read = reading_.get();
    if (!read || read->folder != folder || read->set != set || read->size != size)
        return nullptr;
    return read;
}

void SelectRandomCardSet(CardSetHost& host)
{
    QList<int> sets{0};
    for (const QString& path : findFilesNoCase(host.CardSetFolder(), QStringLiteral("cdeck*.rcc"))) {
        const int n = CardSetNumberFromFileName(path);
        if (auto lib = CardSetLibrary::Open(path); lib && lib->HasSize(host.LoadedCardSize))
            sets.append(n);
    }
    RandomizeSeed();
    const int chosen = sets.at(Random(static_cast<int>(sets.size())));
    if (chosen == host.CardDeck)
        return;
    LoadCardSet(host, host.CardDeck, chosen, host.LoadedCardSize, host.LoadedCardSize);
    host.ReapplyShadowStyle();
    host.CardDeck = chosen;
    host.RefreshCardImages();
}

} // namespace orv

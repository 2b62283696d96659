#include "HelpPages.h"

#include "Claims.h"

#include "platform/HelpViewer.h"
#include "session/GameInfo.h"
#include "session/GameTables.h"

#include <QHash>

#include <algorithm>

namespace orv::helpgen {

const char* const AutoplayOffered = "Autoplay is offered";
const char* const AutoplayNotOffered = "Autoplay is not offered";
const char* const UntriedPiles = "No dealt game tried reached a position that shows what these piles take.";
QString PageFile(int Context) { return QStringLiteral("%1.html").arg(Context); }
QString GamePageFile(int Game) { return PageFile(HelpContext::GameRules(Game)); }

QString GameNameOf(int Game) { return GameName(Game); }

int GameNumberOf(const QString& Name) {
  static const QHash<QString, int> numbers = [] {
    QHash<QString, int> h;
    for (int g = 0; g < GameCount; ++g) h.insert(GameNameOf(g), g);
    return h;
  }();
  return numbers.value(Name, -1);
}

namespace {

QString Esc(const QString& Text) { return Text.toHtmlEscaped(); }

QString Cards(int N) { return N == 1 ? QStringLiteral("1 card") : QStringLiteral("%1 cards").arg(N); }

QString ContentsLink() { return QStringLiteral("<p><a href=\"%1\">Contents</a></p>\n").arg(PageFile(HelpContext::Contents)); }

QString PageHead(const QString& Title) {
  return QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n").arg(Esc(Title)) +
         ContentsLink() + QStringLiteral("<h2>%1</h2>\n").arg(Esc(Title));
}

// The type categories of the game selection dialog, in its order.
constexpr char kTypeCodes[] = {CategoryCode::AddingAndPairing, CategoryCode::BisleyType,  CategoryCode::CanfieldType,
                               CategoryCode::CastleType,       CategoryCode::FanType,     CategoryCode::FortyThievesType,
                               CategoryCode::FreeCellType,     CategoryCode::KlondikeType, CategoryCode::NonBuilders,
                               CategoryCode::SpiderType};

QString CategoryText(char Code) {
  for (const TGameCategory& c : FixedGameCategories)
    if (c.Code == Code) return QString::fromLatin1(c.Text);
  return {};
}

QString CategoryAnchor(char Code) { return QStringLiteral("type%1").arg(static_cast<int>(static_cast<unsigned char>(Code))); }

// Counts pile by pile, or, for a long row, as runs in board order ("17 piles of 3,
// then 1 of 1", "52 piles of 1, then 8 empty").
QString CountList(const std::vector<int>& Counts) {
  QStringList each;
  for (int c : Counts) each << QString::number(c);
  std::vector<std::pair<int, int>> runs;  // count, piles
  for (int c : Counts) {
    if (!runs.empty() && runs.back().first == c) ++runs.back().second;
    else runs.emplace_back(c, 1);
  }
  if (Counts.size() <= 13 || runs.size() > 3) return each.join(QStringLiteral(", "));
  QStringList parts;
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto [count, piles] = runs[i];
    QString part;
    if (count == 0) part = piles == 1 ? QStringLiteral("1 empty") : QStringLiteral("%1 empty").arg(piles);
    else if (i == 0) part = QStringLiteral("%1 %2 of %3").arg(piles).arg(piles == 1 ? "pile" : "piles").arg(count);
    else part = QStringLiteral("%1 of %2").arg(piles).arg(count);
    parts << part;
  }
  return parts.join(QStringLiteral(", then "));
}

// The third column of a layout row: how many cards the piles of the kind get.
QString DealtCards(const KindFacts& K) {
  if (K.Later) return QStringLiteral("none at the deal; the piles appear during the game");
  QString text;
  QString faces = QStringLiteral(", ");
  if (!K.CountsFixed) {
    text = K.TotalFixed ? QStringLiteral("%1 in all; how many each pile gets changes from deal to deal").arg(Cards(K.Total))
                        : QStringLiteral("the number of cards changes from deal to deal");
  } else if (K.Total == 0) {
    return QStringLiteral("empty");
  } else if (std::all_of(K.Counts.begin(), K.Counts.end(), [&](int c) { return c == K.Counts.front(); })) {
    text = K.Piles == 1 ? Cards(K.Total) : Cards(K.Counts.front()) + QStringLiteral(" each");
  } else {
    text = QStringLiteral("%1: %2").arg(Cards(K.Total), CountList(K.Counts));
    faces = QStringLiteral("; ");
  }
  if (!K.Faces.isEmpty()) text += faces + K.Faces;
  if (!K.Starters.isEmpty()) text += QStringLiteral(" (%1)").arg(K.Starters);
  return text;
}

QString Sentences(const QString& Tip) { return Esc(LineText(TipSentences(Tip))); }

// An item of the Play list; nothing for a pile the status bar says nothing about.
// The tip arrives with the sentences the game does not play already replaced by what
// the piles did; where nothing could be said in their place, the item says so.
QString PlayItem(const QString& Label, const TipVariant& V, PileKind Kind, const PileName& Name, const QString& Below) {
  QString cards = Sentences(V.CardsTip);
  QString empty = Sentences(V.EmptyTip);
  // A tip left out whole, with nothing to say in its place: the page warns that the
  // status bar's words do not hold only where a trial saw the game play against them;
  // words no trial confirmed, words on an empty pile no player was seen to fill, and
  // words on a pile that only shows cards go unsaid.
  auto contradicted = [&](const QStringList& Cut, qsizetype From) {
    for (qsizetype i = 0; i < Cut.size(); ++i)
      if (ContradictedBy(V.CutWhy.value(From + i))) return true;
    return false;
  };
  // The warning points to the rules below only where they tell it.
  auto warning = [&](bool Empty) {
    QString w = QLatin1String(WordsDoNotHold);
    if (WordsTell(Below, Kind, Name, Empty)) w += QLatin1Char(' ') + QLatin1String(Empty ? RulesBelowEmpty : RulesBelowCards);
    return Esc(w);
  };
  if (!V.CardsCut.isEmpty() && cards.isEmpty() && contradicted(V.CardsCut, 0)) cards = warning(false);
  if (!V.EmptyCut.isEmpty() && empty.isEmpty() && contradicted(V.EmptyCut, V.CardsCut.size())) empty = warning(true);
  // A tip left out whole for want of a trial still gets its line: the page says what it
  // does not know rather than leave the piles unmentioned.
  if (cards.isEmpty() && empty.isEmpty()) {
    bool untried = false;
    for (const QString& why : V.CutWhy) untried = untried || why != DisplayPileWhy();
    if (!untried) return {};
    cards = QString::fromLatin1(UntriedPiles);
  }
  QString item = QStringLiteral("<b>%1</b>:").arg(Esc(Label));
  if (!cards.isEmpty()) item += QLatin1Char(' ') + cards;
  if (!empty.isEmpty() && empty != cards) item += QStringLiteral(" <i>Empty:</i> ") + empty;
  return QStringLiteral("<li>%1</li>\n").arg(item);
}

// Where the cards on the board are not the whole of the packs: which ranks the game
// leaves out, or how many of the cards it uses.
QString PackPart(const GameFacts& F, int Packs) {
  const int cards = F.Cards + F.OutOfPlay;
  if (Packs <= 0 || cards == 52 * Packs) return {};
  static const char* const plural[] = {"",      "Aces",   "Twos",  "Threes", "Fours", "Fives", "Sixes",
                                       "Sevens", "Eights", "Nines", "Tens",   "Jacks", "Queens", "Kings"};
  QStringList missing;
  bool whole = true;  // every rank it has, it has in full
  for (int r = 1; r <= 13; ++r) {
    const int n = F.RankCounts[static_cast<size_t>(r)];
    if (n == 0) missing << QLatin1String(plural[r]);
    else if (n != 4 * Packs) whole = false;
  }
  const QString of = Packs == 1 ? QStringLiteral("the pack") : QStringLiteral("the %1 packs").arg(Packs);
  if (whole && !missing.isEmpty()) {
    const QString last = missing.takeLast();
    const QString ranks = missing.isEmpty() ? last : missing.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return QStringLiteral("The game plays with %1 cards: %2 without the %3.").arg(cards).arg(of, ranks);
  }
  return QStringLiteral("Only %1 of the %2 cards of %3 take part in the game.").arg(cards).arg(52 * Packs).arg(of);
}

// Games in the order of their names, case aside.
void SortByName(std::vector<int>& Games) {
  std::sort(Games.begin(), Games.end(),
            [](int a, int b) { return QString::compare(GameNameOf(a), GameNameOf(b), Qt::CaseInsensitive) < 0; });
}

QString Section(const QString& Title, const QString& Body) {
  return Body.trimmed().isEmpty() ? QString() : QStringLiteral("<h3>%1</h3>\n").arg(Title) + Body;
}

}  // namespace

int PagePacks(const GameFacts& F, const GameInfoTable& Info) {
  if (F.Dealt && F.Packs > 0) return F.Packs;
  const TGameInfoRec* row = Info.Row(F.Game);
  return row ? QString::fromLatin1(row->Decks.view()).toInt() : 0;
}

QString GamePage(const GameFacts& F, const HelpTexts& T, const GameInfoTable& Info) {
  const int g = F.Game;
  const QString name = GameNameOf(g);
  auto hand = [&](const char* Field) { return T.Html(T.Field(g, QLatin1String(Field)), GamePageFile); };
  QString page = PageHead(name);
  page += hand("About");

  const TGameInfoRec* row = Info.Row(g);
  const int packs = PagePacks(F, Info);
  QStringList facts;
  if (packs > 0) facts << (packs == 1 ? QStringLiteral("1 pack") : QStringLiteral("%1 packs").arg(packs));
  if (row) {
    if (const QString d = DifficultyText(*row); !d.isEmpty()) facts << d;
    for (char code : kTypeCodes)
      if (row->Categories.contains(code))
        facts << QStringLiteral("<a href=\"%1#%2\">%3</a>").arg(PageFile(HelpContext::Contents), CategoryAnchor(code),
                                                               Esc(CategoryText(code)));
  }
  if (!facts.isEmpty()) page += QStringLiteral("<p>%1</p>\n").arg(facts.join(QStringLiteral(" &middot; ")));

  page += Section(QStringLiteral("Object"), hand("Object"));

  if (!F.Dealt) {
    page += QStringLiteral("<p>This game cannot be dealt yet.</p>\n");
  } else {
    QString layout = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
        "<tr><th align=\"left\">Piles</th><th>Number</th><th align=\"left\">Cards at the deal</th></tr>\n");
    for (const KindFacts& k : F.Kinds)
      layout += QStringLiteral("<tr><td>%1</td><td align=\"center\">%2</td><td>%3</td></tr>\n")
                    .arg(Esc(PileLabel(k.Kind, k.Name, k.Piles)))
                    .arg(k.Piles)
                    .arg(Esc(DealtCards(k)));
    layout += QStringLiteral("</table>\n<p>%1 in play.</p>\n").arg(Cards(F.Cards));
    if (const QString part = PackPart(F, packs); !part.isEmpty()) layout += QStringLiteral("<p>%1</p>\n").arg(Esc(part));
    page += Section(QStringLiteral("Layout"), layout);

    QString play = QStringLiteral(
        "<p>What the status bar says when the pointer rests on a pile, tried on dealt games; where this game plays "
        "otherwise, the line says what it does instead:</p>\n<ul>\n");
    for (const KindFacts& k : F.Kinds) {
      for (const TipVariant& v : k.Tips) {
        QString label = PileLabel(k.Kind, k.Name, k.Piles);
        if (k.Tips.size() > 1) label += v.Piles == 1 ? QStringLiteral(" (1 pile)") : QStringLiteral(" (%1 piles)").arg(v.Piles);
        QString item = PlayItem(label, v, k.Kind, k.Name, RulesBelow(T, g));
        // Piles the status bar says nothing about are still told what they are for.
        if (item.isEmpty() && !PileUse(k.Kind, k.Name).isEmpty())
          item = QStringLiteral("<li><b>%1</b>: %2</li>\n").arg(Esc(label), Esc(PileUse(k.Kind, k.Name)));
        play += item;
      }
    }
    play += QStringLiteral("</ul>\n");
    if (F.BaseFromDeal)
      play += QStringLiteral("<p>The base rank is the rank of the card the deal puts on the foundations; it changes "
                             "from deal to deal.</p>\n");
    if (F.RankFromDeal)
      play += QStringLiteral("<p>Where a line above says &quot;the rank the deal chooses&quot;, that rank changes from "
                             "deal to deal.</p>\n");
    if (F.ShowRedeals) play += QStringLiteral("<p>Redeals: %1.</p>\n").arg(Esc(F.Redeals));
    if (!F.Buttons.isEmpty() || !F.LaterButtons.isEmpty()) {
      QStringList buttons;
      for (const QString& b : F.Buttons) buttons << QStringLiteral("<b>%1</b>").arg(Esc(b));
      for (const QString& b : F.LaterButtons) buttons << QStringLiteral("<b>%1</b> (shown later in the game)").arg(Esc(b));
      play += QStringLiteral("<p>Buttons on the board: %1.</p>\n").arg(buttons.join(QStringLiteral(", ")));
    }
    play += hand("Play");
    page += Section(QStringLiteral("Play"), play);
  }

  QString automatic = hand("Automatic");
  automatic += F.Autoplay
                   // The menu offers the command by the game's table; what it plays is the game's
                   // own (some games play nothing more with it on), so the line claims no move.
                   ? QStringLiteral("<p><b>%1</b>: Ctrl+A, or the Autoplay button of the toolbar, switches Autoplay "
                                    "off and on again; the game keeps your choice.</p>\n")
                         .arg(QLatin1String(AutoplayOffered))
                   : QStringLiteral("<p><b>%1</b> in this game: Ctrl+A and the Autoplay button of the toolbar do "
                                    "nothing.</p>\n")
                         .arg(QLatin1String(AutoplayNotOffered));
  page += Section(QStringLiteral("Automatic play"), automatic);

  if (F.KeepsScore) {
    // The figure the player first sees: after the game's first check, which may
    // already score cards the deal brings up.
    QString scoring;
    if (F.StartScoreFixed)
      scoring = QStringLiteral("<p>The status bar shows the score: $%1 right after the deal.").arg(F.StartScore);
    else if (F.DealtScore)
      scoring = QStringLiteral("<p>The status bar shows the score: $%1 or more right after the deal, depending on the "
                               "cards dealt.")
                    .arg(*F.DealtScore);
    else
      scoring = QStringLiteral("<p>The status bar shows the score; right after the deal it depends on the cards dealt "
                               "(from $%1 to $%2 in the deals tried).")
                    .arg(F.StartScore)
                    .arg(F.StartScoreHigh);
    if (F.StandardScore) {
      QStringList scored;
      for (const KindFacts& k : F.Kinds)
        if (k.FoundationLook) {
          // A kind's word in the sentence's case; a game's own name as it is.
          const QString label = PileLabel(k.Kind, k.Name, k.Piles);
          if (!scored.contains(label, Qt::CaseInsensitive)) scored << (k.Name.One ? label : label.toLower());
        }
      scoring += QStringLiteral(" Each card put on the %1 adds $%2%3")
                     .arg(Esc(scored.join(QStringLiteral(" or the "))))
                     .arg(F.FoundationPoints)
                     .arg(F.FoundationCardsLeave ? QStringLiteral(", and a card taken off takes it away again.")
                                                 : QStringLiteral("."));
    }
    scoring += QStringLiteral("</p>\n") + hand("Scoring");
    page += Section(QStringLiteral("Scoring"), scoring);
  }
  page += Section(QStringLiteral("Hints"), hand("Hints"));

  QString more;
  if (IsRulesCustomizable(g))
    more += QStringLiteral("<p>Options &gt; Modify Rules (Ctrl+U) makes a game of your own from this one, with other "
                           "redeals, stock, building or group-move rules.</p>\n");
  std::vector<int> similar;
  for (int s : Info.SimilarGames(g))
    if (s >= 0 && s < GameCount && std::find(similar.begin(), similar.end(), s) == similar.end()) similar.push_back(s);
  SortByName(similar);
  if (!similar.empty()) {
    QStringList links;
    for (int s : similar) links << QStringLiteral("<a href=\"%1\">%2</a>").arg(GamePageFile(s), Esc(GameNameOf(s)));
    more += QStringLiteral("<p>Similar games: %1.</p>\n").arg(links.join(QStringLiteral(", ")));
  }
  page += Section(QStringLiteral("See also"), more);
  page += ContentsLink() + QStringLiteral("</body></html>\n");
  return page;
}

std::vector<ContentsGroup> ContentsGroups(const GameInfoTable& Info) {
  std::vector<ContentsGroup> groups;
  std::vector<int> rest;
  for (int g = 0; g < GameCount; ++g) {
    bool typed = false;
    for (char code : kTypeCodes) typed = typed || Info.InCategory(g, code);
    if (!typed) rest.push_back(g);
  }
  for (char code : kTypeCodes)
    groups.push_back({CategoryText(code), CategoryAnchor(code), Info.GamesInCategory(code), QString()});
  // The game table gives these games none of the types: a group of their own, so
  // that every game is listed, saying what it holds.
  const QString note = QStringLiteral(
      "The %1 games that belong to none of the ten types above. Many of them form small families of their own; "
      "the Similar games line at the end of a game's page links its relatives where it has any.")
                           .arg(rest.size());
  groups.push_back({QStringLiteral("Other Games"), QStringLiteral("other"), rest, note});
  for (ContentsGroup& grp : groups)
    SortByName(grp.Games);
  return groups;
}

QString ContentsPage(const GameInfoTable& Info) {
  QString page = QStringLiteral(
                     "<html><head><meta charset=\"utf-8\"><title>Contents</title></head><body>\n"
                     "<h2>ORV Derazaduv Uzozezuzod Help</h2>\n"
                     "<p><a href=\"%1\">Quick Start</a> &middot; <a href=\"%2\">How To...</a> &middot; "
                     "<a href=\"%3\">Selecting a game</a> &middot; <a href=\"%4\">Statistics switched off</a></p>\n"
                     "<h3>The games</h3>\n"
                     "<p>Each page gives the rules of one game as the program plays it. The games are grouped by "
                     "type as the game selection dialog groups them; a game of two types is listed under both.</p>\n")
                     .arg(PageFile(HelpContext::QuickStart), PageFile(HelpContext::HowTo),
                          PageFile(HelpContext::GameDialogControls + 3), PageFile(HelpContext::StatisticsDisabled));
  const std::vector<ContentsGroup> groups = ContentsGroups(Info);
  QStringList index;
  for (const ContentsGroup& grp : groups)
    index << QStringLiteral("<a href=\"#%1\">%2</a>").arg(grp.Anchor, Esc(grp.Title));
  page += QStringLiteral("<p>%1</p>\n").arg(index.join(QStringLiteral(" &middot; ")));
  constexpr int columns = 3;
  for (const ContentsGroup& grp : groups) {
    page += QStringLiteral("<h3><a name=\"%1\"></a>%2</h3>\n").arg(grp.Anchor, Esc(grp.Title));
    if (!grp.Note.isEmpty()) page += QStringLiteral("<p>%1</p>\n").arg(Esc(grp.Note));
    page += QStringLiteral("<table width=\"100%\" cellpadding=\"1\">\n");
    // Down the columns, as a reader scans an index.
    const int n = static_cast<int>(grp.Games.size());
    const int rows = (n + columns - 1) / columns;
    for (int r = 0; r < rows; ++r) {
      page += QStringLiteral("<tr>");
      for (int c = 0; c < columns; ++c) {
        const int i = c * rows + r;
        page += i < n ? QStringLiteral("<td width=\"33%\"><a href=\"%1\">%2</a></td>")
                            .arg(GamePageFile(grp.Games[static_cast<size_t>(i)]),
                                 Esc(GameNameOf(grp.Games[static_cast<size_t>(i)])))
                      : QStringLiteral("<td></td>");
      }
      page += QStringLiteral("</tr>\n");
    }
    page += QStringLiteral("</table>\n");
  }
  page += QStringLiteral("</body></html>\n");
  return page;
}

}  // namespace orv::helpgen

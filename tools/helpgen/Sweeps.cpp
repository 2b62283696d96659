/*
 * Checks the statements on a card game's help pages against the recorded trials of the game,
 * against the hand-written texts and against the finished page, and reports what does not agree or
 * rests on too few trials. The free functions each take one game's facts and return findings as
 * text, mostly "label: sentence: reason" joined by ": ". SweepReport::Add runs them for one game,
 * splits those lines again at the ": " and files each under a numbered sweep through note, which
 * counts it and hands it to line. The tallies grow over successive calls of Add, so Print belongs
 * after the last game. Changing the wording or the separators of a finding therefore means looking
 * at how Add takes it apart.
 */
#include "Sweeps.h"

#include "Claims.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <set>

namespace orv::helpgen {

namespace {

// The trials as the accept routine alone answered them: what the page would have
// said had it tried only that route.
GameTrials RuleOnly(const GameTrials& T) {
  // Works on a copy, because Add still judges against the full trials. Only Answers and
  // StockClicks change; stages, layout and the rest carry over as recorded.
  GameTrials r = T;
  r.Answers.clear();
  for (Answer a : T.Answers) {
    // A refusal stays whatever its routes were; only an acceptance that came without the Rule
    // route is dropped. An acceptance by Rule and another route stays, with just the Rule bit
    // left.
    if (a.Accepted && !(a.Routes & Route::Rule)) continue;
    a.Routes &= Route::Rule;
    r.Answers.push_back(a);
  }
  r.StockClicks = 0;
  return r;
}

// Each sentence of each tip of the game's piles, the tip of a pile with cards and that
// of an empty one.
template <class Visit>
void ForEachTipSentence(const GameFacts& F, Visit&& V) {
  // The visitor gets the cards tip's sentences before the empty tip's of the same variant, so
  // findings come out in the order of kinds, then variants, then cards before empty.
  for (const KindFacts& k : F.Kinds)
    for (const TipVariant& v : k.Tips)
      for (const bool empty : {false, true})
        for (const QString& sentence : TipSentences(empty ? v.EmptyTip : v.CardsTip)) V(k, v, empty, sentence);
}

// The claims a tip's sentence makes as the generator reads it: an empty pile's words on
// where the pile's cards go too.
std::vector<Claim> Readings(const QString& Sentence, bool Empty) {
  // May hold no claim, one or two. Callers stop at the first claim that gives a finding, so a
  // sentence with two readings still yields one line at most.
  std::vector<Claim> out;
  if (const std::optional<Claim> c = ReadClaim(Sentence, Empty)) out.push_back(*c);
  // The sentence is read again as if the pile held cards, and that reading counts only when it
  // says where cards go; a building rule found this way would not be about the empty pile.
  if (Empty)
    if (const std::optional<Claim> c = ReadClaim(Sentence, false); c && c->Kind == Claim::Type::Sources) out.push_back(*c);
  return out;
}

// The report's name of the piles a tip belongs to, "(empty)" after it for an empty pile's.
QString TipPlace(const KindFacts& K, bool Empty) {
  // The suffix goes inside the label, before any ": ", so it stays with the label when Add splits
  // the line.
  return PileLabel(K.Kind, K.Name, K.Piles) + (Empty ? QStringLiteral(" (empty)") : QString());
}

// What a statement is about, as the report counts the ones no trial confirmed.
const char* ClaimWords(Claim::Type Kind, bool Empty) {
  // The returned words are the key of the unconfirmed_ tally, so kinds with equal words are
  // counted together: EmptyRanks with EmptyAny, and EmptyNothing with a NoBuilding read on an
  // empty pile.
  switch (Kind) {
    case Claim::Type::EmptyRanks:
    case Claim::Type::EmptyAny: return "what an empty pile takes";
    case Claim::Type::EmptyNothing: return "nothing goes on an empty pile";
    case Claim::Type::Build: return "building order";
    case Claim::Type::NoBuilding: return Empty ? "nothing goes on an empty pile" : "no building";
    case Claim::Type::NoBuildingWithin: return "no building within";
    case Claim::Type::Group: return "runs that move as a unit";
    case Claim::Type::Capacity: return "cards a pile holds";
    case Claim::Type::Sources: return "where a pile's cards go";
    case Claim::Type::Click: return "what a click on the stock does";
  }
  return "";
}

}  // namespace

bool SaysCardsComeOff(const QString& Scoring) {
  // Both halves must stand in one sentence, since [^.]* cannot cross a full stop: "a card taken
  // off loses 5 points" matches, "a card is taken off. It loses 5 points" does not. Being static,
  // the pattern is compiled once.
  static const QRegularExpression off(QStringLiteral(R"(\b(?:taken (?:off|back)|leaves an?)\b[^.]*\b(?:loses?|takes its|away)\b)"),
                                      QRegularExpression::CaseInsensitiveOption);
  return off.match(Scoring).hasMatch();
}

int FoundationPiles(const GameFacts& F) {
  // Adds up piles, not kinds: two foundation kinds of 4 piles each give 8.
  int n = 0;
  for (const KindFacts& k : F.Kinds)
    if (k.Kind == PileKind::Foundation) n += k.Piles;
  return n;
}

QStringList CountsNotHeld(const QString& Text, int Packs, int Foundations) {
  static const QRegularExpression count(
      QStringLiteral(R"(\b(one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|\d+) (packs?|foundations?)\b)"),
      QRegularExpression::CaseInsensitiveOption);
  // A count of zero or less for Packs or Foundations switches off that half of the check.
  QStringList out;
  for (auto it = count.globalMatch(Text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // "one pack" of a game of two is a part of it ("each foundation takes one pack").
    const int n = NumberWord(m.captured(1));
    if (n == 1) continue;
    const bool packs = m.captured(2).startsWith(QLatin1String("pack"), Qt::CaseInsensitive);
    // Packs must match exactly, while foundations are listed only when there are too many, as a
    // text may speak of some of them. With 2 packs and 8 foundations, "three packs" and "ten
    // foundations" are listed and "four foundations" is not.
    if ((packs && Packs > 0 && n != Packs) || (!packs && Foundations > 0 && n > Foundations)) out << m.captured(0);
  }
  return out;
}

QStringList FamilyLinesOf(const HelpTexts& Texts, int Game) {
  QStringList out;
  for (const char* field : TextFields) {
    const QString name = QLatin1String(field);
    if (!Texts.FromFamily(Game, name)) continue;
    // Add cuts this line at its first ": " and uses the front part to look the field up again, so
    // the bare field name has to come first.
    if (const QString words = FamilyWords(Texts.Field(Game, name)); !words.isEmpty()) out << name + QStringLiteral(": ") + words;
  }
  return out;
}

QStringList PointersWithoutRule(const GameFacts& F, const HelpTexts& Texts, const QString& Page) {
  QStringList out;
  const QString below = RulesBelow(Texts, F.Game);
  for (const KindFacts& k : F.Kinds) {
    // Escaped because it is searched for in the page's HTML; a label with an ampersand would not
    // be found otherwise.
    const QString label = PileLabel(k.Kind, k.Name, k.Piles).toHtmlEscaped();
    // Walks through the matching list items one after another, since several tip variants of a
    // kind can each have an item under the same label. Starting again at at + 1 keeps the loop
    // moving.
    for (qsizetype at = Page.indexOf(QStringLiteral("<li><b>") + label); at >= 0;
         at = Page.indexOf(QStringLiteral("<li><b>") + label, at + 1)) {
      const QString item = Page.mid(at, Page.indexOf(QStringLiteral("</li>"), at) - at);
      for (const bool empty : {false, true}) {
        const QString pointer = QLatin1String(empty ? RulesBelowEmpty : RulesBelowCards);
        // The same label and pointer are listed once, however many items repeat them.
        if (item.contains(pointer.toHtmlEscaped()) && !WordsTell(below, k.Kind, k.Name, empty) && !out.contains(label + QStringLiteral(": ") + pointer))
          out << label + QStringLiteral(": ") + pointer;
      }
    }
  }
  return out;
}

QStringList CoveredRows(const GameFacts& F, const GameTrials& T) {
  QStringList out;
  // Indexed by pile. The lookup below skips negative indices and those past its end.
  const std::vector<char> covered = CoveredPiles(T);
  for (const KindFacts& k : F.Kinds)
    for (const TipVariant& v : k.Tips)
      for (int i : v.At)
        if (i >= 0 && static_cast<size_t>(i) < covered.size() && covered[static_cast<size_t>(i)]) {
          // One covered pile is enough to list the variant, and the break stops there. A kind with
          // covered piles in two variants is listed twice, and Add counts both.
          out << PileLabel(k.Kind, k.Name, k.Piles);
          break;
        }
  return out;
}

QStringList ContradictedLines(const GameFacts& F, const GameTrials& T) {
  QStringList out;
  // The pile indices in v.At come from the facts and are used to look things up in the trials,
  // which has a meaning only when both share one layout. The other checks that judge by v.At bail
  // out the same way.
  if (!T.SameLayout) return out;
  ForEachTipSentence(F, [&](const KindFacts& k, const TipVariant& v, bool empty, const QString& sentence) {
    for (const Claim& c : Readings(sentence, empty))
      if (const Judgement j = Judge(c, sentence, v.At, k.Kind, T); j.Result == Verdict::Fails) {
        // Add takes the label before the first ": ", the sentence up to the second and everything
        // after that as the reason. The reason may hold a ": " of its own; the label and the
        // sentence must not.
        out << QStringLiteral("%1: %2: %3").arg(TipPlace(k, empty), sentence, j.Why);
        break;
      }
  });
  return out;
}

namespace {

// The claims about what may be put on an empty pile. Sources and NoBuilding are left out even when
// an empty pile's sentence yields them.
bool EmptyClaim(const Claim& C) {
  return C.Kind == Claim::Type::EmptyRanks || C.Kind == Claim::Type::EmptyAny || C.Kind == Claim::Type::EmptyNothing;
}

}  // namespace

QStringList OneStageLines(const GameFacts& F, const GameTrials& T) {
  QStringList out;
  if (!T.SameLayout) return out;
  // A set of stages, one bit for each: bit s stands for stage number s. The masks live, emptied
  // and asked below are built the same way.
  const std::uint16_t reached = StagesAsked(T);
  for (const KindFacts& k : F.Kinds) {
    // Only these kinds are looked at; foundations and display piles, among others, are passed
    // over.
    if (k.Kind != PileKind::Tableau && k.Kind != PileKind::Reserve && k.Kind != PileKind::Cell && k.Kind != PileKind::Stock &&
        k.Kind != PileKind::Other)
      continue;
    for (const TipVariant& v : k.Tips)
      for (const QString& sentence : TipSentences(v.EmptyTip)) {
        const std::optional<Claim> c = ReadClaim(sentence, true);
        if (!c || !EmptyClaim(*c)) continue;
        const std::uint16_t asked = StagesAskedEmpty(v.At, T);
        // The stages in which a player could have played to the piles. Piles the game
        // refills at once stand empty only where what refills them has run out: in the
        // stages play left them empty in.
        std::uint16_t live = 0, emptied = 0, sources = 0, unmet = 0;
        // Merges the records of the variant's piles, so a stage counts if one of them saw it. live
        // and emptied hold a bit per stage, while unmet and sources hold a bit per PileKind; the
        // two sorts must not be mixed.
        for (int i : v.At) {
          if (i < 0) continue;
          const auto n = static_cast<size_t>(i);
          if (n < T.LiveStages.size()) live |= T.LiveStages[n];
          if (n < T.EmptyStages.size()) emptied |= T.EmptyStages[n];
          if (n < T.UnmetFrom.size()) unmet |= T.UnmetFrom[n];
          sources |= RefillSources(T, i);
        }
        // With live 0111, emptied 0100 and asked 0001, live shrinks to 0101: stage 1 no longer
        // counts as missed, because the piles never stood empty in it. Piles without a refill
        // source keep the full mask.
        if (sources) live &= static_cast<std::uint16_t>(emptied | asked);
        QStringList missing;
        // A stage number is itself a set of flags, and a claim bound to a stage is tested only in
        // stages that have all its flags. A claim with Stage 2 looks at s = 2 and 3 but not at 0
        // or 1; a claim with Stage 0 looks at every s.
        for (int s = 0; s < Stage::Count; ++s)
          if ((reached & live & (1u << s)) && !(asked & (1u << s)) && (s & c->Stage) == c->Stage) missing << StageName(s);
        // A sentence with missing stages gets this one line and skips the check of source kinds
        // below.
        if (!missing.isEmpty()) {
          out << QStringLiteral("%1 (empty): %2: never asked empty with %3, which the play reached")
                     .arg(PileLabel(k.Kind, k.Name, k.Piles), sentence, missing.join(QStringLiteral("; nor with ")));
          continue;
        }
        // The kinds of pile whose cards a player put on the piles while they held cards,
        // none of which the trials offered them empty: the positions asked came before
        // such a pile had cards (a waste before the first click on the stock). Of piles
        // the game refills at once, those that refill them have none where the piles
        // stand empty, and the others' cards may have been asked only in positions that
        // never stand (UnmetFrom).
        std::set<PileKind> fed, offered;
        for (const Answer& a : T.Answers) {
          if (std::find(v.At.begin(), v.At.end(), a.Target) == v.At.end() || (a.Stage & c->Stage) != c->Stage) continue;
          // TopRank 0 marks a target that was empty. A refusal counts as an offer by whatever
          // route it came, an acceptance only if the player's route gave it.
          if (a.TopRank == 0 && (!a.Accepted || (a.Routes & Route::Player))) offered.insert(a.From);
          if (a.TopRank != 0 && !a.TopDown && a.Accepted && (a.Routes & Route::Player)) fed.insert(a.From);
        }
        // The set runs in the order of PileKind and the break ends it, so a sentence names the
        // first kind never offered and no more.
        for (const PileKind from : fed)
          if (!offered.count(from) && !((sources | (sources ? unmet : 0)) & (1u << static_cast<unsigned>(from)))) {
            out << QStringLiteral("%1 (empty): %2: never offered, empty, a card of the %3, whose cards go on it when it holds some")
                       .arg(PileLabel(k.Kind, k.Name, k.Piles), sentence, KindLabel(from, 1).toLower());
            break;
          }
      }
  }
  return out;
}

QStringList StageBoundLines(const GameFacts& F, const GameTrials& T, const HelpTexts& Texts) {
  QStringList out;
  if (!T.SameLayout) return out;
  // Turns a stage mask into names: with bits 0 and 2 set, the names of stages 0 and 2 joined by ";
  // ".
  auto stages = [](std::uint16_t Bits) {
    QStringList w;
    for (int s = 0; s < Stage::Count; ++s)
      if (Bits & (1u << s)) w << StageName(s);
    return w.join(QStringLiteral("; "));
  };
  ForEachTipSentence(F, [&](const KindFacts& k, const TipVariant& v, bool empty, const QString& sentence) {
    // Holds and Fails must both be set: the claim is borne out in some stage and contradicted in
    // another. A claim that fails without holding anywhere is not listed here.
    for (const Claim& c : Readings(sentence, empty))
      if (const StageJudgement by = JudgeByStage(c, sentence, v.At, k.Kind, T); by.Holds && by.Fails) {
        out << QStringLiteral("%1: %2: it holds with %3, not %4").arg(TipPlace(k, empty), sentence, stages(by.Holds), by.Why);
        break;
      }
  });
  // The hand-written fields go through the same test by stage, with "<field> text" in the label's
  // place so that Add can split both sorts of line alike.
  for (const char* field : TextFields)
    for (const JudgedSentence& j : StageBoundWords(Texts.Field(F.Game, QLatin1String(field)), T))
      out << QStringLiteral("%1 text: %2: it does not hold %3").arg(QLatin1String(field), j.Sentence, j.Result.Why);
  return out;
}

QStringList RepeatedStages(const QString& Page) {
  // The stage words a sentence opens with, before its comma or colon; nothing for none.
  auto opening = [](const QString& Sentence) {
    for (const std::uint8_t stage : {Stage::Founded, Stage::Passed, Stage::ReserveOut})
      for (const QString& words : {StageWords(stage), UntilWords(stage)})
        if (Sentence.startsWith(words + QStringLiteral(", ")) || Sentence.startsWith(words + QStringLiteral(": "))) return words;
    return QString();
  };
  // The dot does not match a line break, so an item is found only when it stands on one line of
  // the page.
  static const QRegularExpression item(QStringLiteral(R"(<li><b>(.*?)</b>:(.*?)</li>)"));
  // Splits at white space between a closing mark and a capital letter. Both lie in look-arounds,
  // so the mark stays with the sentence before and the capital with the one after.
  static const QRegularExpression end(QStringLiteral(R"((?<=[.!?])\s+(?=[A-Z]))"));
  QStringList out;
  for (auto it = item.globalMatch(Page); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // The words for a pile with cards and those for an empty one are compared apart; the first
    // sentence after the "Empty:" mark has no predecessor.
    for (const QString& part : m.captured(2).split(QStringLiteral("<i>Empty:</i>"))) {
      const QStringList sentences = part.trimmed().split(end, Qt::SkipEmptyParts);
      // Compares neighbours only: three sentences in a row with one opening give two lines, and
      // the same opening with another sentence between gives none.
      for (qsizetype i = 1; i < sentences.size(); ++i)
        if (const QString o = opening(sentences[i]); !o.isEmpty() && o == opening(sentences[i - 1]))
          out << QStringLiteral("%1: %2 %3").arg(m.captured(1), sentences[i - 1], sentences[i]);
    }
  }
  return out;
}

QStringList LinesAgainstWords(const GameFacts& F, const HelpTexts& Texts) {
  QStringList out;
  QString words;
  // Each field its own paragraphs: a clause on an empty pile is read with the clauses
  // before it in its paragraph.
  for (const char* field : TextFields) words += Texts.Field(F.Game, QLatin1String(field)) + QStringLiteral("\n\n");
  for (const KindFacts& k : F.Kinds) {
    // Pairs of the quoted words and the claim read from them. A kind of which the texts say
    // nothing for the empty pile cannot be at odds with them and is skipped.
    const std::vector<std::pair<QString, Claim>> hand = HandEmptyWords(words, k.Kind, k.Name);
    if (hand.empty()) continue;
    for (const TipVariant& v : k.Tips)
      for (const QString& sentence : TipSentences(v.EmptyTip)) {
        if (!OwnWords(sentence)) continue;
        const std::optional<Claim> c = ReadClaim(sentence, true);
        if (!c || !EmptyClaim(*c)) continue;
        // A pile the game itself fills may take only the ranks the words name.
        const bool gameFills = SaysTheGameFillsIt(sentence);
        // The allowance for piles the game fills covers only words that name ranks. Words that say
        // any card or no card may go there are still held against the tip. The first conflict ends
        // the search.
        for (const auto& [said, claim] : hand)
          if (AtOdds(*c, claim) && !(gameFills && claim.Kind == Claim::Type::EmptyRanks)) {
            out << QStringLiteral("%1 (empty): %2: the page's words say \"%3\"").arg(PileLabel(k.Kind, k.Name, k.Piles), sentence, said);
            break;
          }
      }
  }
  return out;
}

QStringList TipNamedRows(const GameFacts& F) {
  QStringList out;
  for (const KindFacts& k : F.Kinds)
    for (const TipVariant& v : k.Tips) {
      // Counts within one variant, while the text sets the number against the piles of the whole
      // kind: a variant at piles 4, 5 and 6 with 5 and 6 in NamedByTip, in a kind of 8, reads "2
      // of its 8 piles".
      const auto n = std::count_if(v.At.begin(), v.At.end(), [&](int i) {
        return std::find(F.NamedByTip.begin(), F.NamedByTip.end(), i) != F.NamedByTip.end();
      });
      if (n) out << QStringLiteral("%1: %2 of its %3 piles: their tip speaks of the stock, which is another pile").arg(PileLabel(k.Kind, k.Name, k.Piles)).arg(n).arg(k.Piles);
    }
  return out;
}

QStringList LandingLines(const GameFacts& F, const GameTrials& T) {
  QStringList out;
  if (!T.SameLayout) return out;
  ForEachTipSentence(F, [&](const KindFacts& k, const TipVariant& v, bool empty, const QString& sentence) {
    // Reads the sentence once, as the tip it stands in, without the second reading that Readings
    // adds for an empty pile.
    if (const std::optional<Claim> c = OwnWords(sentence) ? ReadClaim(sentence, empty) : std::nullopt; c && FromLandingsOnly(*c, v.At, T))
      out << QStringLiteral("%1: %2: only cards a player clicked there were seen to go, and no other card was tried so")
                 .arg(TipPlace(k, empty), sentence);
  });
  return out;
}

void SweepReport::line(const QString& Text) {
  // Kept whether or not it is printed, so print_ governs only the output to the console.
  lines_ << Text;
  if (print_) std::printf("%s\n", qPrintable(Text));
}

void SweepReport::note(int Kind, int Game, const QString& Where, const QString& What, const QString& Why) {
  // Kind counts from 1 and the arrays from 0, so a Kind of 0 must never get here. Three findings
  // of one sweep in game 7 raise the count by 3 but add a single page, as pages_ holds each game
  // once.
  ++counts_[static_cast<size_t>(Kind - 1)];
  pages_[static_cast<size_t>(Kind - 1)].insert(Game);
  // The three texts are filled in by one call of arg, so a percent sign with a digit inside a
  // sentence is not taken for another place marker.
  line(QStringLiteral("sweep %1, game %2, %3: \"%4\": %5").arg(Kind).arg(Game).arg(Where, What, Why));
}

void SweepReport::Add(const GameFacts& F, const GameTrials& T, const HelpTexts& Texts, int Packs, const QString& Page) {
  const int g = F.Game;
  // Made once for each game and used below to tell a contradiction the accept routine shows from
  // one that only another route shows.
  const GameTrials ruleOnly = RuleOnly(T);
  for (const KindFacts& k : F.Kinds) {
    const QString label = PileLabel(k.Kind, k.Name, k.Piles);
    if (k.Kind == PileKind::Display && !k.Name.One)
      note(3, g, label, QStringLiteral("%1 piles").arg(k.Piles), QStringLiteral("nothing is played to or from them"));
    for (const TipVariant& v : k.Tips) {
      // What the page prints that no trial could confirm (a building rule on a pile the
      // random moves never built on), counted but kept.
      if (T.SameLayout)
        for (const bool empty : {false, true})
          for (const QString& sentence : TipSentences(empty ? v.EmptyTip : v.CardsTip)) {
            const std::optional<Claim> c = ReadClaim(sentence, empty);
            if (!c) continue;
            // A verdict of Fails is passed over in silence here, since ContradictedLines finds it
            // again further down and reports it as sweep 10.
            const Verdict verdict = Judge(*c, sentence, v.At, k.Kind, T).Result;
            if (verdict == Verdict::Holds) ++confirmed_;
            if (verdict != Verdict::Untried) continue;
            ++untried_;
            untriedPages_.insert(g);
            line(QStringLiteral("untried, game %1, %2%3: \"%4\"").arg(g).arg(label, empty ? QStringLiteral(" (empty)") : QString(), sentence));
          }
      // One index runs over both lists, cards first, because CutWhy holds the reasons in that
      // joined order. With 2 sentences in CardsCut and 1 in EmptyCut, i = 2 is EmptyCut[0] and its
      // reason is CutWhy[2].
      for (qsizetype i = 0; i < v.CardsCut.size() + v.EmptyCut.size(); ++i) {
        const bool empty = i >= v.CardsCut.size();
        const QString sentence = empty ? v.EmptyCut[i - v.CardsCut.size()] : v.CardsCut[i];
        const QString why = v.CutWhy.value(i);
        // Zero means the sentence belongs to no sweep; it is then written as a "contradicted" line
        // and not passed to note.
        int kind = 0;
        // Done before the branches below, so each sentence left out raises exactly one of the two
        // totals that Print shows.
        if (ContradictedBy(why)) ++contradicted_;
        else ++leftOut_;
        if (why == NoTrialConfirms()) {
          // A sentence that no longer reads as a claim has no heading to be counted under, but the
          // line below still lists it.
          if (const std::optional<Claim> c = ReadClaim(sentence, empty)) {
            auto& [count, pages] = unconfirmed_[ClaimWords(c->Kind, empty)];
            ++count;
            pages.insert(g);
          }
          line(QStringLiteral("unconfirmed, game %1, %2%3: \"%4\": not printed")
                   .arg(g)
                   .arg(label, empty ? QStringLiteral(" (empty)") : QString(), sentence));
          continue;
        }
        // The order matters: the known reasons are settled first, and only the rest are judged
        // again. Sweep 2 takes a sentence that does not fail on the rule-only trials, since
        // something other than the accept routine must have contradicted it. Click claims go there
        // without being judged, as those trials have no stock clicks.
        if (why == NeverHoldsACard()) kind = 0;  // found before these sweeps
        else if (why == DisplayPileWhy()) kind = 3;
        else if (ForWantOfAPlayer(why)) kind = 1;
        else if (const std::optional<Claim> c = ReadClaim(sentence, empty);
                 c && (c->Kind == Claim::Type::Click ||
                       Judge(*c, sentence, v.At, k.Kind, ruleOnly).Result != Verdict::Fails))
          kind = 2;
        if (kind) note(kind, g, label, sentence, why);
        // A plain contradiction, which the accept routine alone shows, is listed too:
        // no sentence is left out unsaid.
        else
          line(QStringLiteral("contradicted, game %1, %2%3: \"%4\": %5")
                   .arg(g)
                   .arg(label, empty ? QStringLiteral(" (empty)") : QString(), sentence, why));
      }
    }
  }
  // RowsJoined counts the joins, so 2 joins mean 3 rows.
  if (F.RowsJoined) note(3, g, QStringLiteral("layout"), QStringLiteral("%1 rows").arg(F.RowsJoined + 1), QStringLiteral("one row: their lines read alike"));
  // Hand-written words: a family's are tried on each member.
  for (const char* field : TextFields) {
    const QString name = QLatin1String(field);
    const bool family = Texts.FromFamily(g, name);
    // The same failure goes to sweep 4 when the text comes from the family and to sweep 5 when it
    // is the game's own.
    for (const JudgedSentence& j : JudgeHandWords(Texts.Field(g, name), T))
      if (j.Result.Result == Verdict::Fails)
        note(family ? 4 : 5, g, QStringLiteral("%1 text%2").arg(name, family ? QStringLiteral(" of its family") : QString()),
             j.Sentence, j.Result.Why);
  }
  // Counts are tried only in texts taken from a family; those in a game's own texts are not looked
  // at.
  for (const char* field : {"About", "Object"})
    if (Texts.FromFamily(g, QLatin1String(field)))
      for (const QString& c : CountsNotHeld(Texts.Field(g, QLatin1String(field)), Packs, FoundationPiles(F)))
        note(4, g, QStringLiteral("%1 text of its family").arg(QLatin1String(field)), c, QStringLiteral("not this game's count"));
  // What the game plays by itself, as its Automatic words say it, against the cards its
  // check ticks left where a foundation takes them.
  {
    const bool family = Texts.FromFamily(g, QStringLiteral("Automatic"));
    for (const JudgedSentence& j : JudgeAutoWords(Texts.Field(g, QStringLiteral("Automatic")), T))
      if (j.Result.Result == Verdict::Fails)
        note(6, g, QStringLiteral("Automatic text%1").arg(family ? QStringLiteral(" of its family") : QString()), j.Sentence, j.Result.Why);
  }
  // With no page text given, the checks that read the page, sweeps 7 and 16, are left out and the
  // others still run.
  if (!Page.isEmpty())
    for (const QString& p : PointersWithoutRule(F, Texts, Page))
      note(7, g, p.section(QStringLiteral(": "), 0, 0), p.section(QStringLiteral(": "), 1), QStringLiteral("no rule below tells it"));
  for (const QString& row : CoveredRows(F, T))
    note(8, g, row, QStringLiteral("a pile under another"), QStringLiteral("a player never sees it nor plays to it"));
  for (const QString& f : FamilyLinesOf(Texts, g))
    note(9, g, f.section(QStringLiteral(": "), 0, 0) + QStringLiteral(" text of its family"), Texts.Field(g, f.section(QStringLiteral(": "), 0, 0)),
         QStringLiteral("a family's line (\"%1\") printed as this game's").arg(f.section(QStringLiteral(": "), 1)));
  for (const QString& c : ContradictedLines(F, T))
    note(10, g, c.section(QStringLiteral(": "), 0, 0), c.section(QStringLiteral(": "), 1, 1), c.section(QStringLiteral(": "), 2));
  // The lines these checks name: the label before the first colon, the reason after the
  // last, the sentence between.
  auto noteLines = [&](int Kind, const QStringList& Lines) {
    for (const QString& c : Lines) {
      // The sentence may contain ": " here, but the reason may not: "A: b: c: d" gives label A,
      // sentence "b: c" and reason d. With a single separator the sentence comes out empty.
      const qsizetype first = c.indexOf(QStringLiteral(": ")), last = c.lastIndexOf(QStringLiteral(": "));
      note(Kind, g, c.left(first), first < last ? c.mid(first + 2, last - first - 2) : QString(), c.mid(last + 2));
    }
  };
  noteLines(11, OneStageLines(F, T));
  noteLines(12, LinesAgainstWords(F, Texts));
  noteLines(13, TipNamedRows(F));
  noteLines(14, LandingLines(F, T));
  noteLines(15, StageBoundLines(F, T, Texts));
  if (!Page.isEmpty())
    for (const QString& r : RepeatedStages(Page)) {
      // These findings have two parts, label and the pair of sentences, so they are cut at the
      // first ": " and given a fixed reason instead of going through noteLines.
      const qsizetype colon = r.indexOf(QStringLiteral(": "));
      note(16, g, r.left(colon), r.mid(colon + 2), QStringLiteral("the second sentence says the stage again"));
    }
  // The scoring line leaves out that a card taken off costs its points where no trial
  // saw one come off: at odds with the page's own Scoring words where they say it does.
  if (F.StandardScore && !F.FoundationCardsLeave && SaysCardsComeOff(Texts.Field(g, QStringLiteral("Scoring"))))
    note(5, g, QStringLiteral("Scoring"), QStringLiteral("a card taken off takes it away again"),
         QStringLiteral("the Scoring words say a card comes off, and no trial saw one come off a foundation"));
}

void SweepReport::Print() const {
  // Only reads the tallies, so it can be called more than once. These three totals cover the
  // generated tip sentences, not the hand-written texts.
  std::printf("rule statements of the status bar: %d printed and confirmed, %d left out that no trial "
              "contradicted, %d left out as contradicted\n",
              confirmed_, leftOut_, contradicted_);
  std::printf("printed but untried (kept): %d statements on %d pages\n", untried_, static_cast<int>(untriedPages_.size()));
  // Each entry pairs the number of statements with the set of games they were found in, under the
  // words from ClaimWords.
  for (const auto& [what, tally] : unconfirmed_) {
    QStringList games;
    for (int g : tally.second) games << QString::number(g);
    std::printf("not printed, no trial confirms it (%s): %d statements on %d pages: %s\n", what.c_str(), tally.first,
                static_cast<int>(tally.second.size()), qPrintable(games.join(QStringLiteral(", "))));
  }
  // Entry k - 1 describes the sweep that Add files as k. A new sweep needs its words added at the
  // matching place, and Kinds must not exceed the length of this array.
  static const char* const what[] = {"empty-pile words no player can follow", "words another route or a later state contradicts",
                                     "piles named by what they do", "family words that do not hold for a member",
                                     "a page at odds with itself", "automatic-play words the check ticks contradict",
                                     "pointers to rules below that are not there", "piles a player never sees counted",
                                     "a family's line printed as one game's", "printed line parts the trials contradict",
                                     "empty-pile lines drawn from some stages of a game only",
                                     "own lines the hand-written words contradict", "piles named by their tip, not their role",
                                     "rules drawn from cards seen landing alone",
                                     "rule lines that hold in some stages of a game only",
                                     "a stage said again in the next sentence of a line"};
  // A sweep that found nothing is printed too, with zero statements and an empty list of games.
  for (int k = 1; k <= Kinds; ++k) {
    QStringList games;
    for (int g : Pages(k)) games << QString::number(g);
    std::printf("sweep %d (%s): %d statements on %d pages: %s\n", k, what[k - 1], Count(k), static_cast<int>(Pages(k).size()),
                qPrintable(games.join(QStringLiteral(", "))));
  }
}

}  // namespace orv::helpgen

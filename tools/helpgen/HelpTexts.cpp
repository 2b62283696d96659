/*
 * Turns hand-written help text into sections of named fields, one section per game or per family
 * of games, and gives the fields out again as plain text or HTML. Read decodes nothing itself but
 * hands the bytes to ReadText, which fills two maps that are shared by all the files read.
 * Problems are gathered in errors_ and reading goes on, so one run reports many. Finish and
 * RequireAllGames judge the maps as a whole and belong after the last file. A game's family is
 * looked up only when a field is asked for, so families may be read after the games that name
 * them.
 */
#include "HelpTexts.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace orv::helpgen {

// Gives the first such wording as the text spells it, or an empty string where there is none. The
// leftmost match wins: "In these games" gives "these games", not "games".
QString FamilyWords(const QString& Text) {
  static const QRegularExpression several(QStringLiteral(R"(\b(?:games|each game|every game|these games)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
  return several.match(Text).captured(0);
}


namespace {

// The patterns of the text format, compiled once.
struct Patterns {
  // The head runs to the last bracket of the line, and only blanks may follow it.
  const QRegularExpression Section{QStringLiteral(R"(^\[(family|game) (.*)\]\s*$)")};
  // "Word: text" or "Word:" alone; "http://..." is no field.
  const QRegularExpression Field{QStringLiteral(R"(^([A-Za-z]+):(?:\s+(.*))?$)")};
  const QRegularExpression FamilyId{QStringLiteral(R"(^[a-z0-9-]+$)")};
  const QRegularExpression GameHead{QStringLiteral(R"(^(\d{1,4}) (.+)$)")};
  const QRegularExpression Link{QStringLiteral(R"(\[\[([^\[\]]*)\]\])")};
};

const Patterns& re() {
  static const Patterns patterns;
  return patterns;
}

// Case counts: a known field name written in other capitals is an unknown field.
bool isTextField(const QString& Name) {
  return std::any_of(std::begin(TextFields), std::end(TextFields),
                     [&](const char* f) { return Name == QLatin1String(f); });
}

}  // namespace

// Numbers must answer below zero for a name no game has. Names must answer an empty string for a
// number no game has, and is also asked about -1, when a section head does not parse.
HelpTexts::HelpTexts(NameOf Names, NumberOf Numbers) : nameOf_(std::move(Names)), numberOf_(std::move(Numbers)) {}

void HelpTexts::error(const QString& File, int Line, const QString& Text) {
  errors_ << (Line > 0 ? QStringLiteral("%1:%2: %3").arg(File).arg(Line).arg(Text) : File + QStringLiteral(": ") + Text);
}

void HelpTexts::Read(const QString& FileName) {
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) {
    error(FileName, 0, QStringLiteral("cannot be read"));
    return;
  }
  ReadText(FileName, f.readAll());
}

// Works in two passes: every well-formed link must name a game, then those links are removed and
// any double bracket still there belongs to a broken one, as in "[[Name]". Line is where the field
// starts, not where the link stands. A link split over two lines is looked up with the line break
// in its name.
void HelpTexts::checkLinks(const QString& File, int Line, const QString& Text) {
  QString rest = Text;
  for (auto it = re().Link.globalMatch(Text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (numberOf_(m.captured(1)) < 0)
      error(File, Line, QStringLiteral("link to an unknown game [[%1]]").arg(m.captured(1)));
  }
  rest.remove(re().Link);
  if (rest.contains(QLatin1String("[[")) || rest.contains(QLatin1String("]]")))
    error(File, Line, QStringLiteral("a link without its brackets ([[Game Name]])"));
}

void HelpTexts::ReadText(const QString& FileName, const QByteArray& Bytes) {
  // Stateless makes a character cut off at the end of the bytes an error, where a decoder with
  // state would wait for more.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  QString text = decoder.decode(Bytes);
  if (decoder.hasError()) {
    error(FileName, 0, QStringLiteral("is not UTF-8 text"));
    return;
  }
  // Left in place, the mark would hide a "[" or "#" that opens the first line.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  const QStringList lines = text.split(QLatin1Char('\n'));

  // Points into families_ or games_. It is cleared before the next entry is added, and null means
  // that fields have nowhere to go.
  TextSection* section = nullptr;
  bool sectionIsFamily = false;
  bool skipping = false;  // after a broken section line or field line: no error cascade
  // The field being collected, empty when none is open; fieldAt is its line, for messages.
  QString field;
  QStringList fieldLines;
  int fieldAt = 0;
  auto closeField = [&] {
    if (field.isEmpty() || !section) {
      field.clear();
      return;
    }
    while (!fieldLines.isEmpty() && fieldLines.last().trimmed().isEmpty()) fieldLines.removeLast();
    while (!fieldLines.isEmpty() && fieldLines.first().trimmed().isEmpty()) fieldLines.removeFirst();
    // Blank lines inside the value stay, since Html ends paragraphs and lists at them.
    const QString value = fieldLines.join(QLatin1Char('\n'));
    // A blank field is never stored, so a game cannot use one to hide its family's text.
    if (value.trimmed().isEmpty()) {
      error(FileName, fieldAt, QStringLiteral("field '%1' has no text").arg(field));
    } else if (field == QLatin1String("family")) {
      // Only the form of the id is checked here; Finish checks that the family exists.
      const QString id = value.trimmed();
      if (!re().FamilyId.match(id).hasMatch())
        error(FileName, fieldAt, QStringLiteral("'family: %1' is no family id (lower case letters, digits and -)").arg(id));
      else
        section->Family = id;
    } else {
      section->Fields[field] = value;
      checkLinks(FileName, fieldAt, value);
    }
    field.clear();
    fieldLines.clear();
  };

  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const int at = i + 1;
    // Dropped even in the middle of a field, so no line of help text can begin with "#".
    if (line.startsWith(QLatin1Char('#'))) continue;

    if (const QRegularExpressionMatch m = re().Section.match(line); m.hasMatch()) {
      // Must come before section is cleared: closeField throws the field away when it has no
      // section.
      closeField();
      section = nullptr;
      skipping = false;
      const QString head = m.captured(2);
      if (m.captured(1) == QLatin1String("family")) {
        if (!re().FamilyId.match(head).hasMatch()) {
          error(FileName, at, QStringLiteral("family id '%1' is not lower case letters, digits and -").arg(head));
          skipping = true;
          continue;
        }
        if (const auto it = families_.find(head); it != families_.end()) {
          error(FileName, at, QStringLiteral("family '%1' is already at %2:%3").arg(head, it->second.File).arg(it->second.Line));
          skipping = true;
          continue;
        }
        section = &families_[head];
        sectionIsFamily = true;
      } else {
        // Number and name must both fit, so that text does not land on another game when the
        // numbering changes. "[game 12 Foo]" is taken only if game 12 is called exactly "Foo".
        const QRegularExpressionMatch g = re().GameHead.match(head);
        const int number = g.hasMatch() ? g.captured(1).toInt() : -1;
        const QString name = nameOf_(number);
        if (!g.hasMatch() || name.isEmpty()) {
          error(FileName, at, QStringLiteral("'[game %1]' names no game number").arg(head));
          skipping = true;
          continue;
        }
        if (g.captured(2) != name) {
          error(FileName, at, QStringLiteral("game %1 is \"%2\", not \"%3\"").arg(number).arg(name, g.captured(2)));
          skipping = true;
          continue;
        }
        if (const auto it = games_.find(number); it != games_.end()) {
          error(FileName, at,
                QStringLiteral("game %1 %2 has a section already at %3:%4").arg(number).arg(name, it->second.File).arg(it->second.Line));
          skipping = true;
          continue;
        }
        // The entry is made only after every check, so a refused section leaves none and
        // RequireAllGames counts the game as missing.
        section = &games_[number];
        sectionIsFamily = false;
      }
      section->File = FileName;
      section->Line = at;
      continue;
    }
    // A line opening with "[[" is ordinary text that begins with a link.
    if (line.startsWith(QLatin1Char('[')) && !line.startsWith(QLatin1String("[["))) {
      closeField();
      section = nullptr;
      skipping = true;
      error(FileName, at, QStringLiteral("malformed section line (\"[family id]\" or \"[game number name]\")"));
      continue;
    }
    if (const QRegularExpressionMatch m = re().Field.match(line); m.hasMatch()) {
      const QString name = m.captured(1);
      const bool isFamilyField = name == QLatin1String("family");
      if (!isTextField(name) && !isFamilyField) {
        // The field before is kept; only the unknown one and its lines are skipped. The section
        // stays open for the next field.
        closeField();
        skipping = true;
        error(FileName, at,
              QStringLiteral("unknown field '%1' (a text line may not start with a single word and a colon)").arg(name));
        continue;
      }
      if (!section) {
        if (!skipping) error(FileName, at, QStringLiteral("field '%1' outside a section").arg(name));
        continue;
      }
      // A field enters Fields only when closed, so this must precede the test for doubles: of two
      // Object fields in a row, the first is stored here and the second refused.
      closeField();
      skipping = false;
      if (isFamilyField && sectionIsFamily) {
        error(FileName, at, QStringLiteral("a family section cannot name a family"));
        skipping = true;
        continue;
      }
      if ((isFamilyField && !section->Family.isEmpty()) || section->Fields.count(name)) {
        error(FileName, at, QStringLiteral("field '%1' twice in one section").arg(name));
        skipping = true;
        continue;
      }
      field = name;
      fieldAt = at;
      // With "Word:" alone this first line is empty, and closeField trims it.
      fieldLines = {m.captured(2)};
      continue;
    }
    if (!field.isEmpty()) {
      fieldLines << line;
      continue;
    }
    if (line.trimmed().isEmpty() || skipping) continue;
    error(FileName, at, section ? QStringLiteral("text outside a field") : QStringLiteral("text outside a section"));
    // Reports the first stray line only; the next good section or field line ends the silence.
    skipping = true;
  }
  // No line follows the last field to close it.
  closeField();
}

// An unknown family is reported alone, without a second message for the Object that it might have
// supplied.
void HelpTexts::Finish() {
  for (const auto& [number, s] : games_) {
    if (!s.Family.isEmpty() && !families_.count(s.Family))
      error(s.File, s.Line, QStringLiteral("game %1 names the unknown family '%2'").arg(number).arg(s.Family));
    else if (Field(number, QStringLiteral("Object")).isEmpty())
      error(s.File, s.Line, QStringLiteral("game %1 %2 has no Object (its own or its family's)").arg(number).arg(nameOf_(number)));
  }
}

// Gathers missing games into runs: with 3, 5, 6 and 7 missing, the message lists 3 with its name,
// then "5-7".
void HelpTexts::RequireAllGames(int Count) {
  QStringList missing;
  for (int g = 0; g < Count;) {
    if (games_.count(g)) {
      ++g;
      continue;
    }
    int last = g;
    while (last + 1 < Count && !games_.count(last + 1)) ++last;
    missing << (last == g ? QStringLiteral("%1 %2").arg(g).arg(nameOf_(g)) : QStringLiteral("%1-%2").arg(g).arg(last));
    g = last + 1;
  }
  if (!missing.isEmpty())
    errors_ << QStringLiteral("no section for game%1 %2 (every game needs one)")
                   .arg(missing.size() == 1 && !missing.first().contains(QLatin1Char('-')) ? QString() : QStringLiteral("s"),
                        missing.join(QStringLiteral(", ")));
}

// The game's own field goes before its family's. Empty means that neither has it, or that the game
// has no section.
QString HelpTexts::Field(int Game, const QString& Name) const {
  const auto g = games_.find(Game);
  if (g == games_.end()) return {};
  if (const auto f = g->second.Fields.find(Name); f != g->second.Fields.end()) return f->second;
  if (g->second.Family.isEmpty()) return {};
  const auto fam = families_.find(g->second.Family);
  if (fam == families_.end()) return {};
  const auto f = fam->second.Fields.find(Name);
  return f == fam->second.Fields.end() ? QString() : f->second;
}

// With no field of the game's own, any text Field finds can only be the family's.
bool HelpTexts::FromFamily(int Game, const QString& Name) const {
  const auto g = games_.find(Game);
  return g != games_.end() && !g->second.Fields.count(Name) && !Field(Game, Name).isEmpty();
}

QString HelpTexts::Where(int Game) const {
  const auto g = games_.find(Game);
  return g == games_.end() ? QString() : QStringLiteral("%1:%2").arg(g->second.File).arg(g->second.Line);
}

QString HelpTexts::Html(const QString& Text, const std::function<QString(int)>& PageOf) const {
  // Escapes the text between links piece by piece. Escaping it all first would turn "&" in a
  // game's name into "&amp;" and the lookup would fail. An unknown name stays as plain text
  // without its brackets.
  auto inlineHtml = [&](const QString& Plain) {
    QString out;
    qsizetype from = 0;
    for (auto it = re().Link.globalMatch(Plain); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      out += Plain.mid(from, m.capturedStart() - from).toHtmlEscaped();
      const QString name = m.captured(1);
      const int number = numberOf_(name);
      out += number >= 0 ? QStringLiteral("<a href=\"%1\">%2</a>").arg(PageOf(number), name.toHtmlEscaped())
                         : name.toHtmlEscaped();
      from = m.capturedEnd();
    }
    return out + Plain.mid(from).toHtmlEscaped();
  };

  QString html;
  QStringList paragraph;
  QStringList items;
  bool lastWasItem = false;
  // At most one of paragraph and items is waiting at any time, so the order of the two flushes
  // cannot swap blocks.
  auto flushParagraph = [&] {
    if (!paragraph.isEmpty()) html += QStringLiteral("<p>%1</p>\n").arg(inlineHtml(paragraph.join(QLatin1Char(' '))));
    paragraph.clear();
  };
  auto flushList = [&] {
    if (items.isEmpty()) return;
    html += QStringLiteral("<ul>\n");
    for (const QString& item : items) html += QStringLiteral("<li>%1</li>\n").arg(inlineHtml(item));
    html += QStringLiteral("</ul>\n");
    items.clear();
  };
  for (const QString& raw : Text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) {
      flushParagraph();
      flushList();
      lastWasItem = false;
    } else if (raw.startsWith(QLatin1String("- "))) {
      flushParagraph();
      // The dash must be the line's first character; an indented one is read as running text.
      // "Deal.", "- One", "  more" gives a paragraph "Deal." and one item "One more".
      items << raw.mid(2).trimmed();
      lastWasItem = true;
    } else if (lastWasItem) {
      items.last() += QLatin1Char(' ') + line;  // an item goes on over its next lines
    } else {
      paragraph << line;
    }
  }
  flushParagraph();
  flushList();
  return html;
}

}  // namespace orv::helpgen

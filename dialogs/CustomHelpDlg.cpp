/*
 * Shows the rules of a custom game beside those of its base game. The constructor lays out empty
 * value labels; the caller then sets GameNumber, and showing the sheet runs FormShow, which looks
 * up the record and fills the labels. FormShow also remembers the base game, which the "Original
 * rules" button needs for its help page. The custom games list is held by reference and must
 * outlive the sheet.
 */
#include "dialogs/CustomHelpDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogGlyphs.h"
#include "platform/HelpViewer.h"
#include "platform/ScreenFit.h"
#include "session/RuleCodes.h"
#include "session/records/CustomProc.h"

namespace orv {

namespace {

QLabel* SectionBar(const QString& Text, QWidget* Parent) {
  auto* l = new QLabel(Text, Parent);
  // A label paints its palette's window colour only with this switched on; without it the grey bar
  // would not show.
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, QColor(192, 192, 192));
  l->setPalette(p);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setContentsMargins(4, 2, 4, 2);
  return l;
}

}  // namespace

TCustomHelp::TCustomHelp(const TCustomGamesList& CustomGames, bool OldTBStyle, QWidget* Parent)
    : QDialog(Parent, Qt::Tool), Custom(CustomGames) {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("The game is based on:"), this), 0, 0);
  Label2 = new QLabel(this);
  QFont bold = Label2->font();
  bold.setBold(true);
  Label2->setFont(bold);
  grid->addWidget(Label2, 0, 1, 1, 2);
  // A null Section means the row belongs to the section above it. The order must match the rows in
  // FormShow, which fills the labels by the same index.
  const struct {
    const char* Section;
    const char* Caption;
  } rows[RowCount] = {{"Deal / Redeal", "Number of redeals"},
                      {nullptr, "Deal cards from the stock"},
                      {"Tableaus", "Building direction"},
                      {nullptr, "Method of building"},
                      {nullptr, "Move group of cards"},
                      {nullptr, "Fill empty tableau pile"},
                      {"Foundations", "Building direction"},
                      {nullptr, "Method of building"}};
  int line = 1;
  for (int i = 0; i < RowCount; ++i) {
    if (rows[i].Section) grid->addWidget(SectionBar(QString::fromLatin1(rows[i].Section), this), line++, 0, 1, 3);
    grid->addWidget(new QLabel(QString::fromLatin1(rows[i].Caption), this), line, 0);
    CustomValue[i] = new QLabel(this);
    BaseValue[i] = new QLabel(this);
    grid->addWidget(CustomValue[i], line, 1);
    grid->addWidget(BaseValue[i], line, 2);
    ++line;
  }
  grid->setColumnMinimumWidth(1, 180);
  grid->setColumnMinimumWidth(2, 180);
  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setDefault(true);
  BitBtn1 = new QPushButton(QStringLiteral("Original rules"), this);
  const QPixmap glyph = DialogGlyph(QStringLiteral("08"), OldTBStyle);
  if (!glyph.isNull()) BitBtn1->setIcon(glyph);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  ShowHelp = [](int Context) { return HelpViewer::Instance().ShowContext(Context); };
}

void TCustomHelp::showEvent(QShowEvent* Event) {
  // The labels are filled first, so the sheet has its final texts before it is fitted to the
  // screen. This runs at every show event, so changed rules are picked up when the sheet is shown
  // again.
  FormShow();
  QDialog::showEvent(Event);
  // Placed over its owner, the sheet may still reach past the screen's free area.
  KeepWindowOnScreen(this);
}

void TCustomHelp::FormShow() {
  const CustomGameRecord* r = Custom.GetGamePtr(GameNumber - FirstCustomGameNumber);
  // Without a record the labels and the remembered base game stay as they were.
  if (!r) return;
  // A base game outside the table is treated as game 0, which keeps the table lookup below and the
  // later help page within range.
  baseGame_ = r->BaseGame >= 0 && r->BaseGame < GameCount ? r->BaseGame : 0;
  Label2->setText(GameName(baseGame_));
  const TGameRulesRec& b = GameRulesTable[static_cast<size_t>(baseGame_)];
  // Only the low byte of a flag counts: 0x101 means editable, 0x100 does not.
  auto on = [](std::int32_t Flag) { return (Flag & 0xFF) != 0; };
  // A fixed foundation direction blanks only the direction row; the method row still follows its
  // own flag.
  const bool fixedFoundation = IsFixedDirectionCode(b.FoundationBuild);
  const struct {
    QString Custom, Base;
    bool Editable;
  } rows[RowCount] = {
      {RuleText::Redeals(r->Redeals), RuleText::Redeals(b.Redeals), b.RedealsEditable()},
      {RuleText::DealCount(r->DealCount), RuleText::DealCount(b.DealCount), on(b.DealCountEditable)},
      {RuleText::Direction(r->TableauBuild), RuleText::Direction(b.TableauBuild), on(b.TableauBuildEditable)},
      {RuleText::Method(r->TableauBuild), RuleText::Method(b.TableauBuild), on(b.TableauBuildEditable)},
      {RuleText::GroupMove(r->GroupMove), RuleText::GroupMove(b.GroupMove), on(b.GroupMoveEditable)},
      {RuleText::EmptyTableau(r->EmptyTableau), RuleText::EmptyTableau(b.EmptyTableau), on(b.EmptyTableauEditable)},
      {RuleText::Direction(r->FoundationBuild), RuleText::Direction(b.FoundationBuild),
       on(b.FoundationBuildEditable) && !fixedFoundation},
      {RuleText::Method(r->FoundationBuild), RuleText::Method(b.FoundationBuild), on(b.FoundationBuildEditable)},
  };
  for (int i = 0; i < RowCount; ++i) {
    // The texts are compared and not the codes, so two codes that read the same are not marked as
    // a change. A rule the base game does not let the player edit shows RuleText::Undefined in
    // both columns and is never bold.
    const bool differs = rows[i].Editable && rows[i].Custom != rows[i].Base;
    CustomValue[i]->setText(rows[i].Editable ? rows[i].Custom : RuleText::Undefined);
    BaseValue[i]->setText(rows[i].Editable ? rows[i].Base : RuleText::Undefined);
    QFont f = CustomValue[i]->font();
    // Set both ways, so that bold left from an earlier fill is taken off again.
    f.setBold(differs);
    CustomValue[i]->setFont(f);
  }
}

void TCustomHelp::BitBtn1Click() {
  // Until FormShow has found a record, this opens the page of game 0. An empty ShowHelp makes the
  // button do nothing.
  if (ShowHelp) ShowHelp(HelpContext::GameRules(baseGame_));
}

}  // namespace orv

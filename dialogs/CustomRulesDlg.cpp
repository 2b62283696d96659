/*
 * Lets the player derive a new custom game from an existing one by changing its rules. FormCreate
 * loads the starting rules into NewGame and the combo boxes, and switches off the boxes for rules
 * the base game does not let the player change. On OK, done() calls BtnOKClick, which checks the
 * name, writes the chosen values over NewGame and adds it to the custom games list. The value
 * tables translate between a combo box's index and the code in the record, so the tables and the
 * item lists must keep the same order.
 */
#include "dialogs/CustomRulesDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/RecordTextField.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/GameDlg.h"
#include "session/RuleCodes.h"
#include "session/records/Groups.h"

namespace orv {

// Runs parallel to the items of cbDeal: index 0 "None" is -1, indexes 1 to 8 are the number
// itself, and index 9 "Unlimited" is -2.
const int TCustomRulesForm::DealValues[10] = {-1, 1, 2, 3, 4, 5, 6, 7, 8, -2};
const int TCustomRulesForm::DealCountValues[2] = {1, 3};
const int TCustomRulesForm::DirectionValues[3] = {BuildCode::Up, BuildCode::Down, BuildCode::UpAndDown};
// Runs parallel to cbTabGrp: "Single card only" is 8, any group is 9, and the five building
// methods that follow are 0 to 4. Index 4, "In alternate color", thus gives 2.
const int TCustomRulesForm::GroupValues[7] = {8, 9, 0, 1, 2, 3, 4};
const int TCustomRulesForm::EmptyValues[3] = {0, 1, 2};

namespace {

constexpr int MaxNameBytes = 29;

// The position in this list is the method part of a building code, so a new order would change the
// meaning of stored rules.
const QStringList kMethods = {QStringLiteral("In same suit"), QStringLiteral("In same color"),
                              QStringLiteral("In alternate color"), QStringLiteral("Regardless of suit"),
                              QStringLiteral("Any suit but the same")};

// Gives -1 for a value that is not in the table; setCurrentIndex then leaves the combo box blank.
template <size_t N>
int IndexOfValue(const int (&Values)[N], int Value) {
  for (size_t i = 0; i < N; ++i)
    if (Values[i] == Value) return static_cast<int>(i);
  return -1;
}

// The picture beside the name: a card with a pencil, drawn rather than stored.
QPixmap RulesPicture() {
  QPixmap pm(48, 48);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(252, 252, 246));
  p.drawRoundedRect(QRectF(6, 4, 28, 38), 3, 3);
  p.setPen(QColor(200, 0, 0));
  QFont f;
  f.setPixelSize(16);
  p.setFont(f);
  p.drawText(QRectF(6, 4, 28, 38), Qt::AlignCenter, QString(QChar(0x2665)));
  // The pencil is drawn upright with its tip at (0, 12), then turned by 45 degrees around (36,
  // 30), which brings the tip to about (27.5, 38.5), on the lower part of the card.
  p.translate(36, 30);
  p.rotate(45);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 180, 40));
  p.drawRect(QRectF(-3, -16, 6, 22));
  p.setBrush(QColor(90, 60, 30));
  QPolygonF tip;
  tip << QPointF(-3, 6) << QPointF(3, 6) << QPointF(0, 12);
  p.drawPolygon(tip);
  return pm;
}

}  // namespace

TCustomRulesForm::TCustomRulesForm(TCustomRulesContext Context, QWidget* Parent)
    : QDialog(Parent), Ctx(std::move(Context)) {
  setWindowTitle(QStringLiteral("Customize Rules"));
  auto* picture = new QLabel(this);
  picture->setPixmap(RulesPicture());
  edSolName = new QLineEdit(this);
  MakeRecordTextField(edSolName, MaxNameBytes);

  auto combo = [this](const QStringList& Items) {
    auto* c = new QComboBox(this);
    c->addItems(Items);
    return c;
  };
  // Ten items, one for each entry of DealValues.
  QStringList deals{QStringLiteral("None")};
  for (int i = 1; i <= 8; ++i) deals << QString::number(i);
  deals << QStringLiteral("Unlimited");
  cbDeal = combo(deals);
  cbDeal->setMaxVisibleItems(10);
  cbMD = combo({QStringLiteral("Deal 1 card to the waste"), QStringLiteral("Deal 3 cards to the waste")});
  const QStringList directions{QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Up and Down")};
  cbTabDirection = combo(directions);
  cbTabMethod = combo(kMethods);
  cbTabGrp = combo({QStringLiteral("Single card only"), QStringLiteral("Any group of cards regardless of suit or rank"),
                    kMethods[0], kMethods[1], kMethods[2], kMethods[3], kMethods[4]});
  cbTabEmpty = combo({QStringLiteral("None"), QStringLiteral("Any card or legal sequence of cards"),
                      QStringLiteral("King or card 1 rank below the base card")});
  cbFDirection = combo(directions);
  cbFMethod = combo(kMethods);

  auto* nameRow = new QHBoxLayout;
  auto* nameCol = new QVBoxLayout;
  nameCol->addWidget(new QLabel(QStringLiteral("Name of the game"), this));
  nameCol->addWidget(edSolName);
  nameRow->addWidget(picture);
  nameRow->addLayout(nameCol, 1);

  auto group = [this](const QString& Title, std::initializer_list<std::pair<QString, QComboBox*>> Rows) {
    auto* box = new QGroupBox(Title, this);
    auto* form = new QFormLayout(box);
    for (const auto& [caption, c] : Rows) form->addRow(caption, c);
    return box;
  };
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(group(QStringLiteral(" Deal / Redeal "), {{QStringLiteral("Number of redeals"), cbDeal},
                                                             {QStringLiteral("Deal cards from the stock"), cbMD}}));
  layout->addWidget(group(QStringLiteral(" Tableaus "), {{QStringLiteral("Tableau building direction"), cbTabDirection},
                                                        {QStringLiteral("Method of building"), cbTabMethod},
                                                        {QStringLiteral("Move group of cards"), cbTabGrp},
                                                        {QStringLiteral("Empty tableau pile"), cbTabEmpty}}));
  layout->addWidget(group(QStringLiteral(" Foundations "), {{QStringLiteral("Foundation building direction"), cbFDirection},
                                                           {QStringLiteral("Method of building"), cbFMethod}}));
  BtnOK = new QPushButton(QStringLiteral("OK"), this);
  btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
  BtnOK->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  connect(BtnOK, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  connect(edSolName, &QLineEdit::textChanged, this, [this](const QString& Text) { BtnOK->setEnabled(!Text.isEmpty()); });
  // Comes last because it fills and switches the widgets made above.
  FormCreate();
}

// Splits a building code into direction and method. Each direction has a band of five codes
// starting at a multiple of 32, so the remainder by 32 is the method: 34 gives "Down" and index 2,
// "In alternate color". The band from 128 also shows as "Up": 131 gives "Up" and index 3. A code
// outside the bands, such as 5, blanks both boxes.
void TCustomRulesForm::SetRuleCombos(QComboBox* Direction, QComboBox* Method, int Code) {
  int dir = -1;
  if (Code >= 0 && Code <= 4) dir = 0;
  else if (Code >= 32 && Code <= 36) dir = 1;
  else if (Code >= 64 && Code <= 68) dir = 2;
  else if (Code >= 128 && Code <= 132) dir = 0;
  Direction->setCurrentIndex(dir);
  Method->setCurrentIndex(dir < 0 ? -1 : Code % 32);
}

void TCustomRulesForm::FormCreate() {
  const CustomGameRecord* custom = IsCustomGameNumber(Ctx.GameNumber) && Ctx.Custom
                                       ? Ctx.Custom->GetGamePtr(Ctx.GameNumber - FirstCustomGameNumber)
                                       : nullptr;
  // Starting from a custom game, the new game is based on that game's base and not on the custom
  // game itself, so its rules are limited by the same table row.
  Base = custom ? custom->BaseGame : Ctx.GameNumber;
  if (Base < 0 || Base >= GameCount) Base = 0;
  const TGameRulesRec& row = GameRulesTable[static_cast<size_t>(Base)];
  edSolName->setText(GameName(Ctx.GameNumber, Ctx.Custom));

  // As in the rest of these flags, only the low byte says whether a rule may be changed.
  cbDeal->setEnabled(row.RedealsEditable());
  cbMD->setEnabled((row.DealCountEditable & 0xFF) != 0);
  cbTabDirection->setEnabled((row.TableauBuildEditable & 0xFF) != 0);
  cbTabMethod->setEnabled((row.TableauBuildEditable & 0xFF) != 0);
  cbTabEmpty->setEnabled((row.EmptyTableauEditable & 0xFF) != 0);
  cbTabGrp->setEnabled((row.GroupMoveEditable & 0xFF) != 0);
  cbFMethod->setEnabled((row.FoundationBuildEditable & 0xFF) != 0);
  // When the foundation direction is fixed, only the method can be chosen; BtnOKClick then
  // supplies the direction.
  cbFDirection->setEnabled((row.FoundationBuildEditable & 0xFF) != 0 && !IsFixedDirectionCode(row.FoundationBuild));

  if (custom) {
    // The whole record is copied, so a rule whose box is switched off or blank keeps its value in
    // the new game.
    NewGame = *custom;
  } else {
    NewGame = CustomGameRecord{};
    NewGame.Redeals = row.Redeals;
    NewGame.DealCount = row.DealCount;
    NewGame.TableauBuild = row.TableauBuild;
    NewGame.EmptyTableau = row.EmptyTableau;
    NewGame.GroupMove = row.GroupMove;
    NewGame.FoundationBuild = row.FoundationBuild;
  }
  // From here to the end the boxes only mirror NewGame. A value without an item shows as blank,
  // and BtnOKClick leaves most such rules as they are.
  cbDeal->setCurrentIndex(IndexOfValue(DealValues, NewGame.Redeals));
  cbMD->setCurrentIndex(IndexOfValue(DealCountValues, NewGame.DealCount));
  SetRuleCombos(cbTabDirection, cbTabMethod, NewGame.TableauBuild);
  SetRuleCombos(cbFDirection, cbFMethod, NewGame.FoundationBuild);
  cbTabGrp->setCurrentIndex(IndexOfValue(GroupValues, NewGame.GroupMove));
  cbTabEmpty->setCurrentIndex(IndexOfValue(EmptyValues, NewGame.EmptyTableau));
  // A rule the base game keeps fixed shows empty.
  for (QComboBox* c : {cbDeal, cbMD, cbTabDirection, cbTabMethod, cbTabGrp, cbTabEmpty, cbFDirection, cbFMethod})
    if (!c->isEnabled()) c->setCurrentIndex(-1);
  // Needed besides the textChanged connection, because setting an empty text on an empty field
  // sends no signal.
  BtnOK->setEnabled(!edSolName->text().isEmpty());
}

// A refused OK ends here, so the form stays open with the player's choices in place.
void TCustomRulesForm::done(int Result) {
  if (Result == ModalResult::Ok && !BtnOKClick()) return;
  QDialog::done(Result);
}

// Returns true only once the game has been added. Ctx.Custom and Ctx.Info must be set by then; the
// window options, groups, error callback and game dialog are optional.
bool TCustomRulesForm::BtnOKClick() {
  const QString name = edSolName->text();
  if (name.isEmpty()) return false;
  // Names have to be unique because the statistics and the index lookup below go by name.
  if (GameNameExists(name, Ctx.Custom)) {
    const QString text = QStringLiteral("Direzuvev with this name already exists");
    if (Ctx.ShowError) Ctx.ShowError(text);
    else QMessageBox::critical(this, ProgramTitle(), text);
    return false;
  }
  NewGame.Name = name;
  NewGame.BaseGame = Base;
  // Window options come from the base game's entry, replacing those copied from a custom game in
  // FormCreate.
  if (Ctx.WindowOptions) NewGame.Window = (*Ctx.WindowOptions)[static_cast<size_t>(Base)];
  // The categories are also taken from the base game, less the code of the first group in the list
  // if it has one. Without an info row NewGame keeps what it had.
  if (const TGameInfoRec* info = Ctx.Info->Row(Base)) {
    NewGame.Categories = info->Categories;
    if (Ctx.Groups && !Ctx.Groups->GroupList.empty())
      if (const auto code = GroupCategoryCode(Ctx.Groups->GroupList.front().Id)) NewGame.Categories.removeFirst(*code);
  }
  // Must not be called with a blank box: the index -1 would turn into a huge position past the end
  // of the table. That is why the callers below test the index first.
  auto value = [](QComboBox* c, const auto& Values) { return Values[static_cast<size_t>(c->currentIndex())]; };
  // Needs no test for a blank box, since every index other than 1 gives one card.
  if (cbMD->isEnabled()) NewGame.DealCount = cbMD->currentIndex() == 1 ? 3 : 1;
  if (cbDeal->isEnabled() && cbDeal->currentIndex() >= 0) NewGame.Redeals = value(cbDeal, DealValues);
  // The code joins both parts, so it is replaced only when direction and method are both chosen;
  // otherwise the old code stays.
  if (cbTabDirection->isEnabled() && cbTabMethod->isEnabled() && cbTabDirection->currentIndex() >= 0 &&
      cbTabMethod->currentIndex() >= 0)
    NewGame.TableauBuild = BuildRuleCode(value(cbTabDirection, DirectionValues), cbTabMethod->currentIndex());
  // A direction box that is switched off does not stop the method from being stored, but one that
  // is enabled and blank does.
  if (cbFMethod->isEnabled() && cbFMethod->currentIndex() >= 0 &&
      (!cbFDirection->isEnabled() || cbFDirection->currentIndex() >= 0)) {
    // With the direction box switched off there is no index to read, so the fixed upward code
    // takes its place.
    const int direction = cbFDirection->isEnabled() ? value(cbFDirection, DirectionValues) : BuildCode::FixedUp;
    NewGame.FoundationBuild = BuildRuleCode(direction, cbFMethod->currentIndex());
  }
  if (cbTabGrp->isEnabled() && cbTabGrp->currentIndex() >= 0) NewGame.GroupMove = value(cbTabGrp, GroupValues);
  if (cbTabEmpty->isEnabled() && cbTabEmpty->currentIndex() >= 0) NewGame.EmptyTableau = value(cbTabEmpty, EmptyValues);

  // The game has to be in the list before its index can be looked up by name.
  Ctx.Custom->AddGame(NewGame);
  Ctx.Custom->AddStatsForAllPlayers(NewGame.Name, Ctx.Players, Ctx.Today);
  const int index = Ctx.Custom->IndexOfGame(NewGame.Name);
  if (Ctx.GameDlg && index >= 0) {
    // The item is added first and the list sorted afterwards, so that the new game is sorted in
    // with the others.
    Ctx.GameDlg->AddCustomGameItem(index);
    Ctx.GameDlg->ResortList();
  }
  return true;
}

}  // namespace orv

/*
 * Builds a block of text from three typed fields and a statistics string, and shows it selected,
 * ready to copy. The caller sets StatisticsText and passes the stored strings to
 * SetPublishStrings(). Typed keys pass through the event filter, which capitalises words in the
 * name and place. Button2Click() checks the fields and fills the memo by way of PublishMemoText().
 * Closing does not copy the fields back, so the caller must call FormClose() before it reads the
 * Publish strings.
 */
#include "dialogs/WebPubDlg.h"
#include "dialogs/ThemedMembers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogCommon.h"
#include "dialogs/RecordTextField.h"
#include "dialogs/UrlLabel.h"

namespace orv {

namespace {

// Sets both where the block is cut and how wide the memo is made, so the two stay in step.
constexpr int kLineLength = 63;

// A small bar chart beside the top-scores link, drawn here.
QPixmap topScoresPicture() {
  QPixmap pix(40, 40);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor bars[] = {QColor(220, 60, 40), QColor(240, 180, 30), QColor(40, 140, 60)};
  const int heights[] = {18, 34, 26};
  for (int i = 0; i < 3; ++i) {
    p.setPen(bars[i].darker(160));
    p.setBrush(bars[i]);
    // The bars stand on a common base at y = 38 and start at x = 3, 15 and 27. Heights 18, 34 and
    // 26 put their tops at 20, 4 and 12.
    p.drawRect(QRectF(3 + i * 12, 38 - heights[i], 10, heights[i]));
  }
  return pix;
}

}  // namespace

QString PublishSubmitUrl() { return QLatin1String(WebSiteHost) + QStringLiteral("/stat/submit.htm?source=orvapp"); }
QString PublishMailUrl() { return QStringLiteral("mailto:stats@kestroduziz.example"); }
QString TopScoresUrl() { return QLatin1String(WebSiteHost) + QStringLiteral("/stat/"); }

QString WrapPublishBlock(const QString& Data) {
  QString out;
  // Room for two characters at each line break and two to spare: 130 characters have 130 / 63 = 2
  // breaks, so 136 are reserved and 134 used.
  out.reserve(Data.size() + Data.size() / kLineLength * 2 + 2);
  for (qsizetype i = 0; i < Data.size(); ++i) {
    out += Data[i];
    // Counting from i + 1 puts the break after the character just copied: 130 characters become
    // lines of 63, 63 and 4.
    if ((i + 1) % kLineLength == 0) out += QStringLiteral("\r\n");
  }
  return out;
}

// The parts are joined before wrapping, so the heading counts towards the first line and a break
// may fall inside a field. With a name of 3, a place of 4 and an e-mail of 9 characters the
// heading takes 25, leaving 38 characters of statistics on that line.
QString PublishMemoText(const QString& Name, const QString& Place, const QString& Email, const QString& Statistics) {
  return WrapPublishBlock(QStringLiteral("ORVT~(") + Name + QLatin1Char('|') + Place + QLatin1Char('|') + Email +
                          QLatin1Char(')') + Statistics);
}

QChar PublishTypedChar(const QString& Text, int Caret, QChar Typed, bool Capitalise) {
  if (Typed == QLatin1Char(' ') && Text.isEmpty()) return QChar();
  // Just the letters a to z are raised; accented letters, digits and control characters come back
  // as typed.
  if (Capitalise && Typed >= QLatin1Char('a') && Typed <= QLatin1Char('z')) {
    // The caret is tested first, so the character before it is read only when there is one. In
    // "New " with the caret at 4, Text[3] is a blank and "y" becomes "Y"; with the caret at 3 it
    // stays "y". A caret beyond the text counts as no word start.
    const bool wordStart = Caret <= 0 || (Caret <= Text.size() && (Text[Caret - 1] == QLatin1Char(' ') ||
                                                                   Text[Caret - 1] == QLatin1Char(',')));
    if (wordStart) return Typed.toUpper();
  }
  return Typed;
}

TWebPubForm::TWebPubForm(QWidget* Parent) : QDialog(Parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Publish to Web"));
  ShowWarning = [this](const QString& Caption, const QString& Text) { QMessageBox::warning(this, Caption, Text); };

  Label1 = new QLabel(QStringLiteral("Publish your statistics to ORV Derazaduv Uzozezuzod Web site\n"
                                     "to be listed in the top scores list."),
                      this);
  QFont big = Label1->font();
  big.setBold(true);
  Label1->setFont(big);
  auto step = [this](const char* Number) { return new QLabel(QString::fromLatin1(Number), this); };
  Label2 = new QLabel(QStringLiteral("Enter your name:"), this);
  Label3 = new QLabel(QStringLiteral("Enter your city, state, country:"), this);
  Label4 = new QLabel(QStringLiteral("Enter your email:"), this);
  Edit1 = new QLineEdit(this);
  Edit2 = new QLineEdit(this);
  Edit3 = new QLineEdit(this);
  for (QLineEdit* e : {Edit1, Edit2, Edit3}) {
    MakeRecordTextField(e, kPublishStringMax);
    // The filter sees a key before the edit does, which lets it drop or replace the character.
    e->installEventFilter(this);
  }
  Label9 = new QLabel(QStringLiteral("Press Generate Statistics button\nto prepare your statistics for publishing: "), this);
  Button2 = ThemedButton(QStringLiteral("Generate Statistics"), this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The memo starts disabled and in the button colour, as there is nothing to copy yet;
  // Button2Click() undoes both.
  Memo1->setEnabled(false);
  Memo1->setBackgroundRole(QPalette::Button);
  {
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    Memo1->setPalette(pal);
  }
  QFont mono(QStringLiteral("DejaVu Sans Mono"));
  mono.setStyleHint(QFont::Monospace);
  Memo1->setFont(mono);
  // Wide enough for 67 letters in the fixed-width font, so a line of 63 fits beside the scroll bar
  // and margins. Wrapping is off, so the lines shown are those of the text.
  Memo1->setMinimumSize(QFontMetrics(mono).horizontalAdvance(QString(kLineLength + 4, QLatin1Char('M'))), 120);
  Label10 = new QLabel(QStringLiteral("Use Ctrl+C and Ctrl+V to copy and paste"), this);
  Label11 = new QLabel(QStringLiteral("Paste your generated statistics into the form on web page:"), this);
  Label13 = new TOrvURLLabel(PublishSubmitUrl(), this);
  Label13->SetURL(PublishSubmitUrl());
  Label14 = new QLabel(QStringLiteral("or send it by email to:"), this);
  // Cuts the seven characters of "mailto:" so that the label shows the bare address, while the
  // link keeps the scheme.
  Label15 = new TOrvURLLabel(PublishMailUrl().mid(7), this);
  Label15->SetURL(PublishMailUrl());
  Label16 = new QLabel(QStringLiteral("(Paste your encripted statistics into the body of your message)"), this);
  Label17 = new QLabel(QStringLiteral("View top scores on the Web:"), this);
  Label18 = new TOrvURLLabel(TopScoresUrl(), this);
  Label18->SetURL(TopScoresUrl());
  Image1 = new QLabel(this);
  Image1->setPixmap(topScoresPicture());
  Image1->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so mouse events on the picture are caught in eventFilter().
  Image1->installEventFilter(this);
  Button1 = new QPushButton(QStringLiteral("&Close"), this);

  auto* g = new QGridLayout;
  g->setColumnStretch(1, 1);
  // The number and caption of a step share a row, and ++row moves on: "1." is on row 0, its edit
  // on row 1 and "2." on row 2. A new line needs its own ++row or it lands on top of the one
  // before.
  int row = 0;
  g->addWidget(step("1."), row, 0);
  g->addWidget(Label2, row, 1);
  g->addWidget(Edit1, ++row, 1);
  g->addWidget(step("2."), ++row, 0);
  g->addWidget(Label3, row, 1);
  g->addWidget(Edit2, ++row, 1);
  g->addWidget(step("3."), ++row, 0);
  g->addWidget(Label4, row, 1);
  g->addWidget(Edit3, ++row, 1);
  g->addWidget(step("4."), ++row, 0, Qt::AlignTop);
  auto* generate = new QHBoxLayout;
  generate->addWidget(Label9);
  generate->addWidget(Button2);
  generate->addStretch(1);
  g->addLayout(generate, row, 1);
  g->addWidget(Memo1, ++row, 1);
  g->addWidget(Label10, ++row, 1);
  g->addWidget(step("5."), ++row, 0);
  g->addWidget(Label11, row, 1);
  g->addWidget(Label13, ++row, 1);
  auto* mail = new QHBoxLayout;
  mail->addWidget(Label14);
  mail->addWidget(Label15);
  mail->addStretch(1);
  g->addLayout(mail, ++row, 1);
  g->addWidget(Label16, ++row, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(Image1);
  auto* topText = new QVBoxLayout;
  topText->addWidget(Label17);
  topText->addWidget(Label18);
  top->addLayout(topText);
  top->addStretch(1);
  top->addWidget(Button1, 0, Qt::AlignBottom);

  auto* main = new QVBoxLayout(this);
  main->addWidget(Label1);
  main->addSpacing(6);
  main->addLayout(g);
  main->addSpacing(6);
  main->addLayout(top);

  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
}

// Text set this way raises no key press, so stored strings appear as they are, without
// capitalising.
void TWebPubForm::SetPublishStrings(const QString& Name, const QString& Place, const QString& Email) {
  PublishName = Name;
  PublishPlace = Place;
  PublishEmail = Email;
  Edit1->setText(Name);
  Edit2->setText(Place);
  Edit3->setText(Email);
}

void TWebPubForm::FormClose() {
  PublishName = Edit1->text();
  PublishPlace = Edit2->text();
  PublishEmail = Edit3->text();
}

// Checks run from top to bottom and stop at the first failure, so the user gets one warning at a
// time and the memo keeps what it held.
bool TWebPubForm::Button2Click() {
  const QString warning = QStringLiteral("Warning");
  if (Edit1->text().isEmpty()) {
    ShowWarning(warning, QStringLiteral("You have to enter your name"));
    Edit1->setFocus();
    return false;
  }
  if (Edit2->text().isEmpty()) {
    ShowWarning(warning, QStringLiteral("You have to enter your city, state, country"));
    Edit2->setFocus();
    return false;
  }
  // An "@" anywhere is enough; the address is not checked further.
  if (Edit3->text().isEmpty() || !Edit3->text().contains(QLatin1Char('@'))) {
    const QString text = QStringLiteral("You have to enter your email address");
    ShowWarning(text, text);
    Edit3->setFocus();
    return false;
  }
  Memo1->setPlainText(PublishMemoText(Edit1->text(), Edit2->text(), Edit3->text(), StatisticsText));
  // Enabling must come before setFocus() below, since a disabled widget does not take the focus.
  Memo1->setEnabled(true);
  QPalette pal = Memo1->palette();
  // The colour comes from the form's palette, because the memo's own Base was overwritten in the
  // constructor.
  pal.setColor(QPalette::Base, palette().color(QPalette::Base));
  Memo1->setPalette(pal);
  // With all the text selected and the focus in the memo, Ctrl+C copies the whole block at once.
  Memo1->selectAll();
  Memo1->setFocus();
  return true;
}

bool TWebPubForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Image1 && Event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
    Label18->OpenURL();
    return true;
  }
  if (Event->type() == QEvent::KeyPress) {
    auto* edit = qobject_cast<QLineEdit*>(Watched);
    auto* key = static_cast<QKeyEvent*>(Event);
    // Keys without text, such as the arrows, and Ctrl or Alt combinations go on to the edit
    // untouched, so copy and paste work. Pasted text is not capitalised.
    if (edit && key->text().size() == 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      const QChar typed = key->text()[0];
      // Edit3 holds the e-mail, which keeps its letter case.
      const QChar c = PublishTypedChar(edit->text(), edit->cursorPosition(), typed, edit != Edit3);
      if (c.isNull()) return true;
      if (c != typed) {
        // insert() replaces a selection, as typing would. Returning true then stops the original
        // key, which would add the lower-case letter as well.
        edit->insert(QString(c));
        return true;
      }
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

}  // namespace orv

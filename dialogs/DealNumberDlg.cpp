#include "dialogs/DealNumberDlg.h"

#include "dialogs/DialogCommon.h"
#include "dialogs/RecordTextField.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {
constexpr int kMaxDigits = 10;          // "4294967295"
constexpr qsizetype kKeptWhenNew = 10;  // a new entry pushes out index 10
} // namespace

std::optional<std::uint32_t> ParseDealNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 20)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qulonglong v = t.toULongLong(&ok, 10);
    if (!ok || v > 4294967295ULL)
        return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

QString DealNumberRangeMessage()
{
    return QStringLiteral("Game number doesn't fit the range 0..4294967295");
}

bool ShuffleKeyAllowed(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == 8 || u == 13 || u == 3 || u == 22 || u == 24;
}

void PushShuffleHistory(QStringList& history, const QString& number)
{
    const qsizetype at = history.indexOf(number);
    if (at >= 0) {
        history.move(at, 0);
        return;
    }
    history.prepend(number);
    if (history.size() > kKeptWhenNew)
        history.removeAt(kKeptWhenNew);
}

TShuffle_Form::TShuffle_Form(const QStringList& shuffleHistory, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Shuffle"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Label1 = new QLabel(QStringLiteral("Select a game number from\n0 to 4294967295"), this);
    Shuffle_CB = new QComboBox(this);
    Shuffle_CB->setEditable(true);
    Shuffle_CB->setInsertPolicy(QComboBox::NoInsert);
    // A deal number is exact: digits that begin a listed number must not grow into it
    // as they are typed. The history is the drop-down list, not a source of completions.
    Shuffle_CB->setCompleter(nullptr);
    // A paste or a drop is judged as typing is: digits only, at most ten of them, and
    // refused whole with a note rather than cut; blanks around the number are dropped.
    MakeNumberField(Shuffle_CB->lineEdit(), kMaxDigits);
    RecordTextGuard::Of(Shuffle_CB->lineEdit())->Beep = [this] {
        if (Beep)
            Beep();
    };
    // The combo box holds the focus and hands its keys to the line edit directly, past
    // any filter there: the keys are judged where they arrive, on either.
    Shuffle_CB->installEventFilter(this);
    Shuffle_CB->lineEdit()->installEventFilter(this);
    Shuffle_CB->setMinimumContentsLength(kMaxDigits + 1);
    Shuffle_CB->setMinimumWidth(200);
    Label1->setBuddy(Shuffle_CB);

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    connect(Button1, &QPushButton::clicked, this, &TShuffle_Form::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Label1);
    main->addWidget(Shuffle_CB);
    main->addSpacing(6);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);

    ShowMessage = [this](const QString& caption, const QString& text) {
        QMessageBox::information(this, caption, text);
    };
    Beep = [] { QApplication::beep(); };

    SetList(shuffleHistory);
    if (Shuffle_CB->count() > 0)
        Shuffle_CB->setCurrentIndex(0);
}

void TShuffle_Form::SetList(const QStringList& list)
{
    const QSignalBlocker block(Shuffle_CB);
    Shuffle_CB->clear();
    Shuffle_CB->addItems(list);
}

QStringList TShuffle_Form::ShuffleHistory() const
{
    QStringList list;
    list.reserve(Shuffle_CB->count());
    for (int i = 0; i < Shuffle_CB->count(); ++i)
        list << Shuffle_CB->itemText(i);
    return list;
}

std::uint32_t TShuffle_Form::DealNumber() const
{
    return deal_;
}

void TShuffle_Form::Button1Click()
{
    const auto deal = ParseDealNumber(Shuffle_CB->currentText());
    if (!deal) {
        ShowMessage(ProgramTitle(), DealNumberRangeMessage());
        setResult(ModalResult::None);
        Shuffle_CB->setFocus();
        return;
    }
    deal_ = *deal;
    // The history holds plain decimal texts, so "007" and "7" are one entry.
    const QString text = QString::number(*deal);
    QStringList list = ShuffleHistory();
    PushShuffleHistory(list, text);
    SetList(list);
    Shuffle_CB->setEditText(text);
    done(ModalResult::Ok);
}

void TShuffle_Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Shuffle_CB->lineEdit()->selectAll();
    Shuffle_CB->setFocus();
}

bool TShuffle_Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Shuffle_CB && watched != Shuffle_CB->lineEdit())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The combo box keeps Enter to itself; here it means OK, as in any dialog.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Button1Click();
            return true;
        }
        const QString text = key->text();
        // Focus moves and Escape are dialog keys, and Delete edits (some platforms give it
        // a character): none of them is typing.
        const bool dialogKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab
            || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Delete;
        if (!dialogKey && !text.isEmpty() && !ShuffleKeyAllowed(text.front())) {
            // A key held with Ctrl is a command, whatever text the platform gives it: the
            // edit does what it means there (select all, undo, the clipboard...), and only
            // one that means nothing is refused, with the beep alone, as it typed nothing.
            // A paste goes on its way: the field judges what it brings.
            if (key->matches(QKeySequence::Paste))
                return QDialog::eventFilter(watched, event);
            if (key->modifiers() & Qt::ControlModifier) {
                event->ignore();
                static_cast<QObject*>(Shuffle_CB->lineEdit())->event(event);
                if (!event->isAccepted() && Beep)
                    Beep();
                return true;
            }
            refuseTyped(text);
            return true;
        }
    } else if (event->type() == QEvent::InputMethod) {
        // Letters composed by an input method arrive without a key press.
        const QString typed = static_cast<QInputMethodEvent*>(event)->commitString();
        for (const QChar c : typed)
            if (!ShuffleKeyAllowed(c)) {
                refuseTyped(typed);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

void TShuffle_Form::refuseTyped(const QString& typed)
{
    const QString why = NumberTextRefusal(typed, kMaxDigits);
    if (RecordTextGuard* guard = RecordTextGuard::Of(Shuffle_CB->lineEdit()); guard && !why.isEmpty())
        guard->Refuse(why);
    else if (Beep)
        Beep();
}

void TShuffle_Form::reject()
{
    done(ModalResult::Cancel);
}

} // namespace orv

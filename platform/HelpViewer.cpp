#include "platform/HelpViewer.h"

#include "platform/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace orv {

HelpViewer& HelpViewer::Instance() {
  static HelpViewer viewer;
  return viewer;
}

QUrl HelpViewer::PageUrl(int Context) {
  return QUrl(QStringLiteral("qrc:/orv/help/%1.html").arg(Context));
}

bool HelpViewer::HasPage(int Context) {
  return Context > 0 && QFile::exists(QStringLiteral(":/orv/help/%1.html").arg(Context));
}

int HelpViewer::CurrentContext() const {
  if (!browser_) return 0;
  const QString name = browser_->source().fileName();
  bool ok = false;
  const int n = name.section(QLatin1Char('.'), 0, 0).toInt(&ok);
  return ok ? n : 0;
}

void HelpViewer::makeWindow() {
  window_ = new QWidget(nullptr, Qt::Window);
  window_->setAttribute(Qt::WA_DeleteOnClose, false);
  // Help left open must not hold the program once its main window is closed.
  window_->setAttribute(Qt::WA_QuitOnClose, false);
  window_->setWindowTitle(QStringLiteral("ORV Derazaduv Uzozezuzod Help"));
  auto* contents = new QPushButton(QStringLiteral("&Contents"), window_);
  auto* back = new QPushButton(QStringLiteral("&Back"), window_);
  auto* forward = new QPushButton(QStringLiteral("&Forward"), window_);
  browser_ = new QTextBrowser(window_);
  browser_->setOpenExternalLinks(true);
  back->setEnabled(false);
  forward->setEnabled(false);
  QObject::connect(contents, &QPushButton::clicked, browser_, [this] { browser_->setSource(PageUrl(HelpContext::Contents)); });
  QObject::connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  QObject::connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  QObject::connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  QObject::connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(window_);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  window_->resize(620, 520);
}

bool HelpViewer::ShowContext(int Context) {
  if (!HasPage(Context)) return false;
  if (!window_) makeWindow();
  browser_->setSource(PageUrl(Context));
  followModal();
  // However it is opened, and wherever it was left, the window stays inside the free
  // area of the screen (on a small screen, beside a tall dialog).
  KeepWindowOnScreen(window_);
  window_->show();
  // Once more now that it is shown: the frame the window manager gave it is known.
  KeepWindowOnScreen(window_);
  window_->raise();
  window_->activateWindow();
  return true;
}

namespace {

// Unties the help window from a modal dialog when the dialog goes away, so the window
// stays an ordinary one of its own.
class ModalWatch : public QObject {
 public:
  ModalWatch(QWidget* Dialog, QWindow* Help) : QObject(Dialog), help_(Help) { Dialog->installEventFilter(this); }
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Hide && Watched == parent()) {
      if (help_ && help_->transientParent() == static_cast<QWidget*>(parent())->windowHandle())
        help_->setTransientParent(nullptr);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWindow> help_;
};

}  // namespace

void HelpViewer::followModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal) modal = modal->window();
  if (modal == window_) modal = nullptr;
  window_->winId();  // the native window, whose transient parent decides the blocking
  QWindow* own = window_->windowHandle();
  if (!own) return;
  // A window that belongs to the modal dialog (its transient child) is not blocked by
  // it: the page takes the wheel, clicks and links while the dialog waits.
  QWindow* over = modal ? modal->windowHandle() : nullptr;
  if (own->transientParent() != over) own->setTransientParent(over);
  delete modalWatch_.data();
  modalWatch_ = over ? new ModalWatch(modal, own) : nullptr;
}

void HelpViewer::Reset() {
  delete modalWatch_.data();
  delete window_;
  window_ = nullptr;
  browser_ = nullptr;
}

}  // namespace orv

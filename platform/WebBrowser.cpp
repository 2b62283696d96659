#include "platform/WebBrowser.h"

#include <QDesktopServices>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace orv {

namespace {

// xdg-open runs the browser in its own foreground when no desktop takes the address,
// so it may not return while the page is open. The shell waits for its verdict only
// for a while and leaves it running after that; xdg-open is its own process, so neither
// the shell's end nor the program's touches the browser.
constexpr const char* WatchScript =
    "\"$1\" \"$2\" </dev/null >/dev/null 2>&1 &\n"
    "opener=$!\n"
    "trap 'exit 0' USR1\n"
    "(sleep 5; kill -USR1 $$) </dev/null >/dev/null 2>&1 &\n"
    "watch=$!\n"
    "wait \"$opener\"\n"
    "status=$?\n"
    "kill \"$watch\" 2>/dev/null\n"
    "exit \"$status\"\n";

}  // namespace

void OpenInBrowser(const QUrl& Url, QObject* Context, std::function<void()> NoBrowser) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    // What the platform knows besides ($BROWSER, a desktop's own opener).
    if (!QDesktopServices::openUrl(Url) && NoBrowser) NoBrowser();
    return;
  }
  auto* watch = new QProcess(Context);
  watch->setProgram(QStringLiteral("/bin/sh"));
  watch->setArguments({QStringLiteral("-c"), QString::fromLatin1(WatchScript), QStringLiteral("sh"), opener,
                       Url.toString(QUrl::FullyEncoded)});
  watch->setStandardInputFile(QProcess::nullDevice());
  watch->setStandardOutputFile(QProcess::nullDevice());
  watch->setStandardErrorFile(QProcess::nullDevice());
  auto tell = std::make_shared<std::function<void()>>(std::move(NoBrowser));
  QObject::connect(watch, &QProcess::finished, watch, [watch, tell](int Code, QProcess::ExitStatus Status) {
    watch->deleteLater();
    // A watch killed (its owner went, taking it along) gives no verdict on the browser.
    if (Status == QProcess::NormalExit && Code != 0 && *tell) (*tell)();
  });
  QObject::connect(watch, &QProcess::errorOccurred, watch, [watch, tell](QProcess::ProcessError Error) {
    if (Error != QProcess::FailedToStart) return;
    watch->deleteLater();
    if (*tell) (*tell)();
  });
  watch->start();
}

QString NoBrowserText(const QUrl& Url) {
  if (Url.scheme() == QLatin1String("mailto"))
    return QStringLiteral("No mail program could be opened for %1").arg(Url.path());
  return QStringLiteral("No web browser could be opened for %1").arg(Url.toString());
}

}  // namespace orv

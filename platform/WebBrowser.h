#pragma once

// Web pages and mail links open in the desktop's browser. A machine without one says
// nothing by itself, so the caller is told, to show the address instead.

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace orv {

// Starts the browser on Url. NoBrowser runs when none could be started: there is no
// opener, or the opener gave up within a few seconds (as xdg-open does without a
// browser). It may run at once or later, on this thread, while Context lives.
void OpenInBrowser(const QUrl& Url, QObject* Context, std::function<void()> NoBrowser);

// The one line that says so, with the address to copy.
QString NoBrowserText(const QUrl& Url);

}  // namespace orv

#pragma once
// Where a link followed in the news view goes: pages of the news folder
// stay in the view, web and mail links go to the system's browser, and
// anything else (local files, scripts, unknown schemes) goes nowhere.

#include <QString>
#include <QUrl>

namespace NewsLinks {

enum class Decision { ShowInView, OpenInBrowser, Drop };

// The text that marks the news folder: the news page's host and its
// folder, lower case ("www.example.com/directlinks/diredi/").
QString folderText(const QUrl& newsPage);

// programLoading: the program's own request for the news page, always shown.
// Otherwise an http or https address whose lower-cased text holds the folder
// text anywhere is shown; any other http, https or mailto address opens in
// the browser; every other scheme is dropped.
Decision decide(const QUrl& url, const QUrl& newsPage, bool programLoading);

} // namespace NewsLinks

#pragma once
// The status texts of a download: the handlers of the HTTP client's thirteen events as one
// object, so the main window and a headless run show the same texts. Texts go to the main
// window's status panel, or to the report window's status line while a report is shown.

#include <QObject>
#include <QString>

#include <functional>

namespace net
{

class THttpClient;

class HttpStatusReporter : public QObject
{
    Q_OBJECT
public:
    using Sink = std::function<void(const QString&)>;

    // Connects to every event of `client`, which must outlive the reporter.
    explicit HttpStatusReporter(THttpClient* client, QObject* parent = nullptr);

    // The report the report window shows; empty when none is open.
    std::function<QString()> reportKind;
    // The main window's status panel, and the report window's status line. A missing report
    // sink falls back to the main one.
    Sink mainStatus;
    Sink reportStatus;

    // The texts of OnPacketRecvd: "N bytes retrieved..." or "N of M bytes retrieved".
    static QString bytesText(qint64 received, qint64 expected);

private:
    void show(const QString& text);     // routed by reportKind
    void showMain(const QString& text); // always the main window

    THttpClient* m_client;
};

// The Abort command's work outside the window: stops the download in progress and returns the
// text the window shows ("Connection Aborted...").
QString abortConnection(THttpClient& client);
// Removes the local file of an interrupted download, when it exists.
void removePartialDownload(const QString& fileName);

} // namespace net

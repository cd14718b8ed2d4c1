/*
 * Turns the HTTP client's signals into status texts for two sinks. The constructor connects each
 * signal to a small handler; most go through show, which picks the report sink while a report is
 * open and the main sink otherwise, while packet-sent and failure texts always go to the main
 * sink. A sink left empty receives nothing.
 */
#include "net/http_status.h"

#include "net/http_client.h"

#include <QFile>

namespace net
{

HttpStatusReporter::HttpStatusReporter(THttpClient* client, QObject* parent)
    : QObject(parent), m_client(client)
{
    // Each text is a string literal, so the pointer every handler captures stays valid for the
    // reporter's life.
    auto routed = [this](const char* text) {
        return [this, text] { show(QString::fromLatin1(text)); };
    };
    connect(client, &THttpClient::OnConnect, this, routed("Connected..."));
    connect(client, &THttpClient::OnAboutToSend, this, routed("Sending request..."));
    connect(client, &THttpClient::OnAuthenticationNeeded, this, routed("Authentication needed..."));
    connect(client, &THttpClient::OnConnectionFailed, this, routed("Connection Failed..."));
    connect(client, &THttpClient::OnDisconnect, this, routed("Disconnected..."));
    connect(client, &THttpClient::OnHostResolved, this, routed("Host resolved..."));
    // Both handlers leave `handled` false: the look-up is not retried and redirections are
    // followed.
    connect(client, &THttpClient::OnInvalidHost, this,
            [this](bool&) { show(QStringLiteral("Invalid host...")); });
    connect(client, &THttpClient::OnRedirect, this,
            [this](bool&) { show(QStringLiteral("Redirected...")); });
    connect(client, &THttpClient::OnPacketSent, this,
            [this] { showMain(QStringLiteral("Packet sent...")); });
    connect(client, &THttpClient::OnPacketRecvd, this,
            [this] { show(bytesText(m_client->BytesReceived, m_client->BytesExpected)); });
    connect(client, &THttpClient::OnStatus, this, [this](const QString& text) {
        show(QStringLiteral("Status = ") + text);
        // Any status text arriving while the last reply's code is 404 also puts the not-found
        // message on the main panel.
        if (m_client->ReplyCode == 404) showMain(QStringLiteral("Error 404 - Object Not Found"));
    });
    connect(client, &THttpClient::OnSuccess, this,
            [this](int command) { show(successText(command)); });
    connect(client, &THttpClient::OnFailure, this,
            [this](int command) { showMain(failureText(command)); });
}

QString HttpStatusReporter::bytesText(qint64 received, qint64 expected)
{
    // Example: (500, 0) gives "500 bytes retrieved..." and (500, 2000) gives "500 of 2000 bytes
    // retrieved"; an absent Content-Length arrives as 0.
    if (expected < 1) return QString::number(received) + QStringLiteral(" bytes retrieved...");
    return QString::number(received) + QStringLiteral(" of ") + QString::number(expected) +
           QStringLiteral(" bytes retrieved");
}

void HttpStatusReporter::show(const QString& text)
{
    // All three must hold: reportKind is set and returns a non-empty name, and reportStatus is
    // set; otherwise the text goes to the main sink.
    const bool toReport = reportKind && !reportKind().isEmpty() && reportStatus;
    if (toReport)
        reportStatus(text);
    else
        showMain(text);
}

void HttpStatusReporter::showMain(const QString& text)
{
    if (mainStatus) mainStatus(text);
}

QString abortConnection(THttpClient& client)
{
    client.Abort();
    return QStringLiteral("Connection Aborted...");
}

void removePartialDownload(const QString& fileName)
{
    if (!fileName.isEmpty() && QFile::exists(fileName)) QFile::remove(fileName);
}

} // namespace net

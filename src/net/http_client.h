#pragma once
// The one HTTP/1.0 client every download goes through. Get runs a whole transaction (and any
// redirections) while its caller waits in a nested event loop; the stages are reported through
// the On... signals, which are delivered synchronously, and failures of look-up and connection
// are raised as HttpError.

#include "net/socket_client.h"

#include <QByteArray>
#include <QStringList>

namespace net
{

// Command codes: the value OnSuccess and OnFailure carry. Only Get is sent by the program.
enum HttpCommand {
    cmdGet = 0,
    cmdOptions = 1,
    cmdHead = 2,
    cmdPost = 3,
    cmdPut = 4,
    cmdPatch = 5,
    cmdCopy = 6,
    cmdMove = 7,
    cmdDelete = 8,
    cmdLink = 9,
    cmdUnlink = 10,
    cmdTrace = 11,
    cmdWrapped = 12,
};

// The request method of a command ("GET ", with its blank; empty for Wrapped).
QString commandMethod(int command);
// "Get Succeeded", "Get Failed" and so on; empty for an unknown code.
QString successText(int command);
QString failureText(int command);

// Optional request header values, each sent only when non-empty.
struct THeaderInfo {
    QString LocalMailAddress; // sent as "User-Agent"
    QString LocalProgram;     // sent as "From"
    QString Cookie;
    QString Referer;
    QString UserId;   // with Password: Basic "Authorization"
    QString Password; // with UserId: Basic "Authorization"
};

class THttpClient : public TSocketClient
{
    Q_OBJECT
    Q_PROPERTY(QByteArray Body MEMBER Body)
    Q_PROPERTY(QByteArray Header MEMBER Header)
    Q_PROPERTY(bool InputFileMode MEMBER InputFileMode)
    Q_PROPERTY(bool OutputFileMode MEMBER OutputFileMode)
    Q_PROPERTY(QString Proxy MEMBER Proxy)
    Q_PROPERTY(int ProxyPort MEMBER ProxyPort)

public:
    // Bounds no genuine reply reaches; beyond them Get ends with a clear error.
    static constexpr int kMaxRedirections = 20;
    // The request path is cut to this many characters: room for the long census queries.
    static constexpr int kMaxRequestPath = 2048;
    static constexpr qsizetype kMaxHeaderLine = 64 * 1024;
    static constexpr int kMaxHeaderLines = 100;
    static constexpr qint64 kMaxMemoryBody = 64ll * 1024 * 1024;
    static constexpr qint64 kMaxFileBody = 256ll * 1024 * 1024;
    // The body arrives in pieces of at most this size: each adds to BytesReceived and fires
    // OnPacketRecvd.
    static constexpr qint64 kPieceSize = 16383;
    // What one read from the socket may take: whole pieces, so fewer system calls and window
    // updates are spent per byte.
    static constexpr qint64 kReadSize = 16 * kPieceSize;

    explicit THttpClient(QObject* parent = nullptr);

    // After a Get: the body, or with InputFileMode the name of the file it was written to.
    // A relative file name lives in the working directory.
    QByteArray Body = "Default.htm";
    // After a Get: the reply's header lines, or with OutputFileMode the name of their file.
    QByteArray Header = "Head.txt";
    THeaderInfo HeaderInfo;
    bool InputFileMode = false;
    bool OutputFileMode = false;
    QString Proxy;
    int ProxyPort = 0;

    // The status code of the last reply (0 when its status line carries no number), its
    // Content-Length (0 when absent) and the body bytes received so far.
    quint16 ReplyCode = 0;
    qint64 BytesExpected = 0;
    qint64 BytesReceived = 0;

    // Runs one GET of `url`, following redirections. Raises HttpError.
    void Get(const QString& url);

    // Body as a file name, for InputFileMode.
    void setBodyFile(const QString& fileName);
    QString bodyFile() const;
    // The URL of the current (or last) pass and the exact bytes of its request.
    QString currentUrl() const { return m_url; }
    QByteArray lastRequest() const { return m_request; }
    // True while a Get runs.
    bool busy() const { return m_busy; }

signals:
    void OnAboutToSend();
    void OnSuccess(int command);
    void OnFailure(int command);
    void OnRedirect(bool& handled);
    void OnAuthenticationNeeded();

protected:
    QString remoteName() const override;
    int remotePort() const override;

private:
    class Transaction;
    void analyseUrl();
    QByteArray composeRequest() const;
    void readReply();
    bool readLine(QByteArray& line);
    void takeHeaderLine(const QByteArray& line);
    void captureToMemory(QByteArray start);
    void captureToFile(QByteArray start);
    void countPieces(qint64 bytes);
    bool finishPass();

    QString m_url;
    QString m_path;
    int m_command = cmdGet;
    QByteArray m_request;
    QByteArray m_receivedCookie;
    QByteArray m_rx;
    qsizetype m_rxPos = 0;
    bool m_busy = false;
};

} // namespace net

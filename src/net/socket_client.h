#pragma once
// The socket layer under the HTTP client: host look-up, one TCP connection at a time, and the
// waits of a transaction. A wait blocks its caller in a nested event loop that wakes on socket
// readiness, the TimeOut timer and Abort, so the interface stays live and idle waits cost no CPU.
//
// The connection is a plain non-blocking POSIX socket watched by QSocketNotifier rather than a
// QTcpSocket: the user sees the Windows Sockets error of the failing call, and QTcpSocket
// reports a connection reset by the peer as an ordinary close, which would turn a cut-off
// download into a success.

#include "net/host_lookup.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QEventLoop;
class QSocketNotifier;

namespace net
{

// Raised out of Get: the message is the text the user sees in the error box.
struct HttpError {
    QString message;
    // For a connection that could not be made: the Windows Sockets text of the cause
    // ("10061:Connection refused"), for the status panel. Empty otherwise.
    QString socketText;
};

class TSocketClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Host MEMBER Host)
    Q_PROPERTY(int Port MEMBER Port)
    Q_PROPERTY(int TimeOut MEMBER TimeOut)
    Q_PROPERTY(int ReportLevel MEMBER ReportLevel)

public:
    explicit TSocketClient(QObject* parent = nullptr);
    ~TSocketClient() override;

    QString Host;
    int Port = 0;
    // Milliseconds allowed for the host look-up and for the connection set-up, each on its own;
    // 0 (or less) leaves them unbounded. Reading the reply is never timed.
    int TimeOut = 0;
    // Stage texts with a level at or below this reach OnStatus.
    int ReportLevel = 1;

    // Cancels the transaction in progress: its current wait ends at once with the stage's
    // "aborted" or "Canceled" error. The object must not be deleted while a transaction runs.
    void Abort();
    bool isConnected() const { return m_connected; }

signals:
    void OnDisconnect();
    void OnConnect();
    void OnInvalidHost(bool& handled);
    void OnHostResolved();
    void OnStatus(const QString& text);
    void OnConnectionFailed();
    void OnPacketRecvd();
    void OnPacketSent();

protected:
    // The name and port the connection goes to (the proxy, when one is set).
    virtual QString remoteName() const { return Host; }
    virtual int remotePort() const { return Port; }

    void status(const QString& text, int level);
    [[noreturn]] void raise(const QString& message);
    // A new transaction begins: an Abort given before it no longer counts.
    void resetCancel() { m_cancelled = false; }

    // Looks up remoteName() and connects to remotePort(); raises the stage's error on failure.
    void openConnection();
    // Writes all of `data`; raises "Socket send aborted" when cancelled.
    void sendAll(const QByteArray& data);
    // Reads at most `max` bytes, waiting until some arrive; 0 once the peer has closed.
    qint64 receive(char* buffer, qint64 max, const QString& abortText);
    // Closes the connection without events; true when one was open.
    bool closeConnection();

private:
    enum class WaitResult { Ready, TimedOut, Cancelled };
    WaitResult wait(const std::function<bool()>& ready, bool timed);
    enum class Direction { Read, Write };
    // Waits until the socket can be read or written. With `lookFirst` a socket that is ready
    // already ends the wait at once; without it the event loop gets a turn first (the read
    // and send paths have just found the socket not ready, or are yielding to the loop).
    WaitResult waitFor(Direction direction, bool timed, bool lookFirst);
    // Whether the socket can be read or written right now, without waiting.
    bool readyNow(Direction direction) const;
    void wake();
    HostAddress lookUp(const QString& name);
    void connectTo(const HostAddress& address, int port);
    [[noreturn]] void raiseSocketError(int posixErrno);
    // Ends a connection that could not be made with `message` ("Connection Failed", ...);
    // a nonzero errno adds its Windows Sockets text to the error.
    [[noreturn]] void failConnection(const QString& message, int posixErrno = 0);

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    bool m_readable = false;
    bool m_writable = false;
    bool m_connected = false;
    bool m_cancelled = false;
    bool m_timedOut = false;

    std::unique_ptr<HostLookup> m_lookup;
    bool m_lookupDone = false;
    bool m_lookupOk = false;
    HostAddress m_lookupAddress;

    QTimer m_timer;
    QEventLoop* m_loop = nullptr;
    bool m_woken = false;
    // Time since the event loop last ran; a long burst of reading yields to it now and then.
    QElapsedTimer m_sinceEvents;
};

} // namespace net

/*
 * Implements the socket client's stages (host look-up, non-blocking connect, send and receive) on
 * a raw POSIX descriptor. Each stage blocks its caller through wait(), which runs nested
 * QEventLoops until a readiness predicate holds. Socket notifiers, the look-up callback, the
 * single-shot TimeOut timer and Abort all end a loop through wake(), which acts only while m_loop
 * points at a running loop. Failures leave by throwing HttpError; failConnection closes the
 * descriptor first and adds the Windows Sockets text of the errno. m_cancelled is cleared only by
 * resetCancel, so after an Abort every later wait, send or receive ends at once until it is
 * called.
 */
#include "net/socket_client.h"

#include "net/winsock_errors.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net
{

namespace
{
// Longest stretch of back-to-back reads before the event loop gets a turn, so timers and
// painting keep their pace during a fast download.
constexpr qint64 kYieldMs = 5;
} // namespace

TSocketClient::TSocketClient(QObject* parent) : QObject(parent)
{
    // One expiry of this single-shot timer marks the current wait as timed out and wakes it;
    // wait() stops the timer when the stage ends first.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        status(QStringLiteral("Timer Triggered"), 8);
        wake();
    });
}

TSocketClient::~TSocketClient()
{
    m_lookup.reset();
    closeConnection();
}

void TSocketClient::Abort()
{
    // The flag is set before waking, so the woken wait sees it and returns Cancelled. With no wait
    // running, the flag makes the next check in wait, sendAll or receive end the stage.
    m_cancelled = true;
    status(QStringLiteral("Canceling"), 8);
    wake();
}

void TSocketClient::status(const QString& text, int level)
{
    // Every stage text in this file uses level 8, so with the default ReportLevel of 1 none of
    // them reaches OnStatus.
    if (level <= ReportLevel) emit OnStatus(text);
}

void TSocketClient::raise(const QString& message)
{
    throw HttpError{message, {}};
}

void TSocketClient::wake()
{
    // Outside a wait there is no loop to exit; the flags the caller set are what the next wait
    // checks.
    if (m_loop) {
        m_woken = true;
        m_loop->exit(0);
    }
}

TSocketClient::WaitResult TSocketClient::wait(const std::function<bool()>& ready, bool timed)
{
    // Cleared for each wait, so an expiry recorded in an earlier stage does not end this one.
    m_timedOut = false;
    const bool useTimer = timed && TimeOut > 0;
    if (useTimer) status(QStringLiteral("Timer On"), 8);
    // The timer is armed only once the wait has to block: a stage that is already over
    // (a loopback connection is usually made by the time connect returns) costs no timer.
    bool timerArmed = false;
    WaitResult result = WaitResult::Ready;
    // The predicate is checked before every loop turn, so a stage that is already complete returns
    // Ready without entering a loop.
    while (!ready()) {
        // Cancellation is checked before the timeout, so an Abort arriving together with an expiry
        // reports Cancelled.
        if (m_cancelled) {
            result = WaitResult::Cancelled;
            break;
        }
        if (m_timedOut) {
            result = WaitResult::TimedOut;
            break;
        }
        if (useTimer && !timerArmed) {
            m_timer.start(TimeOut);
            timerArmed = true;
        }
        // A fresh local loop on each turn; m_woken tells an exit through wake() apart from any
        // other exit of the loop.
        QEventLoop loop;
        m_loop = &loop;
        m_woken = false;
        loop.exec();
        m_loop = nullptr;
        // Woken by nobody of ours: the application is ending every event loop.
        if (!m_woken) m_cancelled = true;
    }
    if (timerArmed) m_timer.stop();
    if (useTimer) status(QStringLiteral("Timer Off"), 8);
    // Every wait, even one that ran no loop, restarts the 5 ms window in which receive calls recv
    // directly.
    m_sinceEvents.start();
    return result;
}

bool TSocketClient::readyNow(Direction direction) const
{
    // With no descriptor nothing is ready; EINTR retries the zero-time poll, and a poll error
    // counts as not ready.
    if (m_fd < 0) return false;
    pollfd p{m_fd, static_cast<short>(direction == Direction::Read ? POLLIN : POLLOUT), 0};
    int rc;
    do {
        rc = ::poll(&p, 1, 0);
    } while (rc < 0 && errno == EINTR);
    // Any returned event counts, error and hang-up included; connectTo then reads SO_ERROR to tell
    // failure from success.
    return rc > 0;
}

TSocketClient::WaitResult TSocketClient::waitFor(Direction direction, bool timed, bool lookFirst)
{
    const bool reading = direction == Direction::Read;
    // References to the chosen direction's members, so a notifier built here is reused by later
    // waits on the same connection until closeConnection releases it.
    std::unique_ptr<QSocketNotifier>& notifier = reading ? m_readNotifier : m_writeNotifier;
    bool& flag = reading ? m_readable : m_writable;
    flag = false;
    // A notifier per direction, made the first time this connection has to wait that way.
    bool armed = false;
    auto ready = [&] {
        // Ready when the notifier has fired or, with lookFirst, when a zero-time poll says so;
        // otherwise the notifier is created or re-enabled once per wait.
        if (flag || (lookFirst && readyNow(direction))) return true;
        if (!armed && m_fd >= 0) {
            if (!notifier) {
                notifier = std::make_unique<QSocketNotifier>(
                    m_fd, reading ? QSocketNotifier::Read : QSocketNotifier::Write);
                // The notifier disables itself when it fires, so a socket that stays readable or
                // writable does not keep activating before the wait has seen the flag.
                connect(notifier.get(), &QSocketNotifier::activated, this, [this, reading] {
                    (reading ? m_readNotifier : m_writeNotifier)->setEnabled(false);
                    (reading ? m_readable : m_writable) = true;
                    wake();
                });
            } else {
                notifier->setEnabled(true);
            }
            armed = true;
        }
        return false;
    };
    const WaitResult r = wait(ready, timed);
    // Disabled on every way out, a cancel or timeout included, so no activation sets the flag
    // between waits.
    if (notifier) notifier->setEnabled(false);
    return r;
}

HostAddress TSocketClient::lookUp(const QString& name)
{
    // An empty name yields a null address, which openConnection handles like a failed name.
    if (name.isEmpty()) return {};
    // A dotted numeric address needs no look-up.
    if (const HostAddress numeric = numericIPv4(name); !numeric.isNull()) return numeric;

    status(QStringLiteral("Resolve Host"), 8);
    m_lookupDone = false;
    // The callback only records the outcome and wakes the wait; the look-up object is released
    // right after the wait, before any error is raised.
    m_lookup =
        std::make_unique<HostLookup>(this, name, [this](bool ok, const HostAddress& address) {
            m_lookupOk = ok;
            m_lookupAddress = address;
            m_lookupDone = true;
            wake();
        });
    const WaitResult r = wait([this] { return m_lookupDone; }, true);
    m_lookup.reset();
    // A look-up that did not finish raises its timeout or cancel text; one that finished
    // unsuccessfully raises Host Lookup Failed.
    if (r != WaitResult::Ready)
        raise(r == WaitResult::TimedOut ? QStringLiteral("Host Lookup Timed Out")
                                        : QStringLiteral("Host Lookup Canceled"));
    if (!m_lookupOk) raise(QStringLiteral("Host Lookup Failed"));
    emit OnHostResolved();
    return m_lookupAddress;
}

void TSocketClient::openConnection()
{
    // A second open while still connected raises instead of replacing the descriptor.
    if (m_connected) raise(QStringLiteral("Already connected"));
    HostAddress address = lookUp(remoteName());
    if (address.isNull()) {
        // A slot that sets handled gets exactly one more look-up of remoteName(); a null address
        // after that raises.
        bool handled = false;
        emit OnInvalidHost(handled);
        if (handled) address = lookUp(remoteName());
        if (address.isNull()) raise(QStringLiteral("Null Remote Address"));
    }
    connectTo(address, remotePort());
}

void TSocketClient::failConnection(const QString& message, int posixErrno)
{
    // The client is closed before OnConnectionFailed and the throw. Calls with errno 0 (bad port
    // or address, timeout, cancel) add no socket text.
    closeConnection();
    emit OnConnectionFailed();
    QString socketText;
    if (posixErrno != 0) {
        const int code = winsockCode(posixErrno);
        status(QStringLiteral("Looking Up Error Message ") + QString::number(code), 8);
        socketText = winsockErrorText(code);
    }
    throw HttpError{message, socketText};
}

void TSocketClient::connectTo(const HostAddress& address, int port)
{
    status(QStringLiteral("Connecting"), 8);
    // Port 0, the default, or 70000 fails here without creating a socket.
    if (port < 1 || port > 65535 || address.isNull())
        failConnection(QStringLiteral("Connection Failed"));
    const HostAddress target = address.withPort(static_cast<quint16>(port));

    // Non-blocking from the start, so connect returns EINPROGRESS instead of stalling the event
    // loop; the address family follows the resolved address.
    m_fd = ::socket(target.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        failConnection(QStringLiteral("Connection Failed"), errno);
    }
    int rc;
    do {
        rc = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&target.storage), target.length);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0 && errno != EINPROGRESS) {
        const int err = errno;
        failConnection(QStringLiteral("Connection Failed"), err);
    }
    // Here rc < 0 means EINPROGRESS: the handshake is still under way and is waited for under
    // TimeOut.
    if (rc < 0) {
        // On loopback the handshake is usually over by the time connect returns: a look at the
        // socket then spares a turn of the event loop.
        const WaitResult r = waitFor(Direction::Write, true, true);
        if (r == WaitResult::TimedOut) failConnection(QStringLiteral("Connection Timed out"));
        if (r == WaitResult::Cancelled) failConnection(QStringLiteral("Connection Canceled"));
        // Writability only says that the handshake has ended; SO_ERROR tells a completed
        // connection from a refused or unreachable one.
        int err = 0;
        socklen_t errLength = sizeof(err);
        if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &errLength) < 0) err = errno;
        if (err != 0) failConnection(QStringLiteral("Connection Failed"), err);
    }
    m_connected = true;
    // Starting the window here lets the first reads go straight to recv.
    m_sinceEvents.start();
    emit OnConnect();
}

void TSocketClient::sendAll(const QByteArray& data)
{
    const QString aborted = QStringLiteral("Socket send aborted");
    qsizetype offset = 0;
    // Partial sends advance offset; EINTR retries at once; EAGAIN waits for writability without a
    // timer, so a stalled send ends only by an error, Abort or the loop being ended.
    while (offset < data.size()) {
        if (m_cancelled) raise(aborted);
        const ssize_t n = ::send(m_fd, data.constData() + offset,
                                 static_cast<size_t>(data.size() - offset), MSG_NOSIGNAL);
        if (n > 0) {
            offset += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) raiseSocketError(errno);
        // Only a Ready wait resumes the send; any other outcome raises the abort text.
        if (waitFor(Direction::Write, false, false) != WaitResult::Ready) raise(aborted);
    }
}

qint64 TSocketClient::receive(char* buffer, qint64 max, const QString& abortText)
{
    for (;;) {
        if (m_cancelled) raise(abortText);
        if (m_fd < 0) return 0;
        // Within 5 ms of the last wait, recv is tried directly. After that the read goes through a
        // wait without lookFirst, which gives the event loop a turn even when data is waiting and
        // restarts the window. A 40 ms burst therefore yields about every 5 ms.
        if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kYieldMs) {
            const ssize_t n = ::recv(m_fd, buffer, static_cast<size_t>(max), 0);
            if (n > 0) return n;
            // Zero from recv is the peer's orderly close: m_connected drops, but the descriptor
            // stays open until closeConnection.
            if (n == 0) {
                m_connected = false;
                return 0;
            }
            if (errno == EINTR) continue;
            // EAGAIN falls through to the wait; any other errno, a connection reset included,
            // raises instead of reading as a close.
            if (errno != EAGAIN && errno != EWOULDBLOCK) raiseSocketError(errno);
        }
        if (waitFor(Direction::Read, false, false) != WaitResult::Ready) raise(abortText);
    }
}

bool TSocketClient::closeConnection()
{
    // Notifiers go before the descriptor they watch. The flag is cleared even when there is no
    // descriptor to close, which returns false.
    m_readNotifier.reset();
    m_writeNotifier.reset();
    m_connected = false;
    if (m_fd < 0) return false;
    ::close(m_fd);
    m_fd = -1;
    return true;
}

void TSocketClient::raiseSocketError(int posixErrno)
{
    // Unlike failConnection, this leaves the descriptor open and makes the Windows Sockets text
    // the message itself, with an empty socket text.
    const int code = winsockCode(posixErrno);
    status(QStringLiteral("Looking Up Error Message ") + QString::number(code), 8);
    raise(winsockErrorText(code));
}

} // namespace net

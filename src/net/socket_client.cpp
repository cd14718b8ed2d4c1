#include "net/socket_client.h"

#include "net/winsock_errors.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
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
    if (m_lookupId >= 0) QHostInfo::abortHostLookup(m_lookupId);
    closeConnection();
}

void TSocketClient::Abort()
{
    m_cancelled = true;
    status(QStringLiteral("Canceling"), 8);
    wake();
}

void TSocketClient::status(const QString& text, int level)
{
    if (level <= ReportLevel) emit OnStatus(text);
}

void TSocketClient::raise(const QString& message)
{
    throw HttpError{message, {}};
}

void TSocketClient::wake()
{
    if (m_loop) {
        m_woken = true;
        m_loop->exit(0);
    }
}

TSocketClient::WaitResult TSocketClient::wait(const std::function<bool()>& ready, bool timed)
{
    m_timedOut = false;
    const bool useTimer = timed && TimeOut > 0;
    if (useTimer) {
        status(QStringLiteral("Timer On"), 8);
        m_timer.start(TimeOut);
    }
    WaitResult result = WaitResult::Ready;
    while (!ready()) {
        if (m_cancelled) {
            result = WaitResult::Cancelled;
            break;
        }
        if (m_timedOut) {
            result = WaitResult::TimedOut;
            break;
        }
        QEventLoop loop;
        m_loop = &loop;
        m_woken = false;
        loop.exec();
        m_loop = nullptr;
        // Woken by nobody of ours: the application is ending every event loop.
        if (!m_woken) m_cancelled = true;
    }
    if (useTimer) {
        m_timer.stop();
        status(QStringLiteral("Timer Off"), 8);
    }
    m_sinceEvents.start();
    return result;
}

void TSocketClient::hostLookedUp(const QHostInfo& info)
{
    if (info.lookupId() != m_lookupId) return;
    m_lookupInfo = info;
    m_lookupDone = true;
    m_lookupId = -1;
    wake();
}

QHostAddress TSocketClient::lookUp(const QString& name)
{
    if (name.isEmpty()) return {};
    // A dotted numeric address needs no look-up.
    QHostAddress numeric;
    if (numeric.setAddress(name) && numeric.protocol() == QAbstractSocket::IPv4Protocol)
        return numeric;

    status(QStringLiteral("Resolve Host"), 8);
    m_lookupDone = false;
    m_lookupInfo = QHostInfo();
    m_lookupId = QHostInfo::lookupHost(name, this, &TSocketClient::hostLookedUp);
    const WaitResult r = wait([this] { return m_lookupDone; }, true);
    if (r != WaitResult::Ready) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
        raise(r == WaitResult::TimedOut ? QStringLiteral("Host Lookup Timed Out")
                                        : QStringLiteral("Host Lookup Canceled"));
    }
    if (m_lookupInfo.error() != QHostInfo::NoError) raise(QStringLiteral("Host Lookup Failed"));
    emit OnHostResolved();
    const QList<QHostAddress> addresses = m_lookupInfo.addresses();
    for (const QHostAddress& a : addresses)
        if (a.protocol() == QAbstractSocket::IPv4Protocol) return a;
    return addresses.isEmpty() ? QHostAddress() : addresses.first();
}

void TSocketClient::openConnection()
{
    if (m_connected) raise(QStringLiteral("Already connected"));
    QHostAddress address = lookUp(remoteName());
    if (address.isNull()) {
        bool handled = false;
        emit OnInvalidHost(handled);
        if (handled) address = lookUp(remoteName());
        if (address.isNull()) raise(QStringLiteral("Null Remote Address"));
    }
    connectTo(address, remotePort());
}

void TSocketClient::failConnection(const QString& message, int posixErrno)
{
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

void TSocketClient::connectTo(const QHostAddress& address, int port)
{
    status(QStringLiteral("Connecting"), 8);
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (port < 1 || port > 65535) {
        failConnection(QStringLiteral("Connection Failed"));
    } else if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto* sin = reinterpret_cast<sockaddr_in*>(&storage);
        sin->sin_family = AF_INET;
        sin->sin_port = htons(static_cast<quint16>(port));
        sin->sin_addr.s_addr = htonl(address.toIPv4Address());
        length = sizeof(sockaddr_in);
    } else if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* sin6 = reinterpret_cast<sockaddr_in6*>(&storage);
        sin6->sin6_family = AF_INET6;
        sin6->sin6_port = htons(static_cast<quint16>(port));
        const Q_IPV6ADDR a = address.toIPv6Address();
        std::memcpy(&sin6->sin6_addr, a.c, sizeof(a.c));
        sin6->sin6_scope_id = address.scopeId().toUInt();
        length = sizeof(sockaddr_in6);
    } else {
        failConnection(QStringLiteral("Connection Failed"));
    }

    m_fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        failConnection(QStringLiteral("Connection Failed"), errno);
    }
    m_readNotifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    m_readNotifier->setEnabled(false);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, [this] {
        m_readNotifier->setEnabled(false);
        m_readable = true;
        wake();
    });
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Write);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this, [this] {
        m_writeNotifier->setEnabled(false);
        m_writable = true;
        wake();
    });

    int rc;
    do {
        rc = ::connect(m_fd, reinterpret_cast<sockaddr*>(&storage), length);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0 && errno != EINPROGRESS) {
        const int err = errno;
        failConnection(QStringLiteral("Connection Failed"), err);
    }
    if (rc < 0) {
        m_writable = false;
        m_writeNotifier->setEnabled(true);
        const WaitResult r = wait([this] { return m_writable; }, true);
        if (m_writeNotifier) m_writeNotifier->setEnabled(false);
        if (r == WaitResult::TimedOut) failConnection(QStringLiteral("Connection Timed out"));
        if (r == WaitResult::Cancelled) failConnection(QStringLiteral("Connection Canceled"));
        int err = 0;
        socklen_t errLength = sizeof(err);
        if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &errLength) < 0) err = errno;
        if (err != 0) failConnection(QStringLiteral("Connection Failed"), err);
    }
    m_connected = true;
    m_sinceEvents.start();
    emit OnConnect();
}

void TSocketClient::sendAll(const QByteArray& data)
{
    const QString aborted = QStringLiteral("Socket send aborted");
    qsizetype offset = 0;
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
        m_writable = false;
        m_writeNotifier->setEnabled(true);
        const WaitResult r = wait([this] { return m_writable; }, false);
        m_writeNotifier->setEnabled(false);
        if (r != WaitResult::Ready) raise(aborted);
    }
}

qint64 TSocketClient::receive(char* buffer, qint64 max, const QString& abortText)
{
    for (;;) {
        if (m_cancelled) raise(abortText);
        if (m_fd < 0) return 0;
        if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kYieldMs) {
            const ssize_t n = ::recv(m_fd, buffer, static_cast<size_t>(max), 0);
            if (n > 0) return n;
            if (n == 0) {
                m_connected = false;
                return 0;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) raiseSocketError(errno);
        }
        m_readable = false;
        m_readNotifier->setEnabled(true);
        const WaitResult r = wait([this] { return m_readable; }, false);
        if (m_readNotifier) m_readNotifier->setEnabled(false);
        if (r != WaitResult::Ready) raise(abortText);
    }
}

bool TSocketClient::closeConnection()
{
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
    const int code = winsockCode(posixErrno);
    status(QStringLiteral("Looking Up Error Message ") + QString::number(code), 8);
    raise(winsockErrorText(code));
}

} // namespace net

// The HTTP reply reader, fed through a real connection on 127.0.0.1.
//
// Input: one byte of options, then the bytes the server sends.
//   bit 0     the body goes to a file (InputFileMode)
//   bit 1     the header goes to a file (OutputFileMode)
//   bit 2     the server ends with a TCP reset instead of a close
//   bits 3-7  the size of the pieces the server writes (0: all at once)
//
// The server runs in the client's own event loop, so the reader meets the reply cut at many
// different places. Whatever the cuts, the reader must split the bytes into exactly the header
// and body a plain model of the framing gives, count every body byte, and raise the limits'
// errors where the model says so.

#include "fuzz_check.h"
#include "net/http_client.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

using net::HttpError;
using net::THttpClient;

namespace
{

// Serves one reply at a time: reads the request to its blank line, then writes the reply.
class ReplyServer
{
public:
    ReplyServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(a);
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), length) != 0 ||
            ::listen(m_listen, 16) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
            std::perror("loopback server");
            std::abort();
        }
        m_port = ntohs(a.sin_port);
        m_accept = std::make_unique<QSocketNotifier>(m_listen, QSocketNotifier::Read);
        QObject::connect(m_accept.get(), &QSocketNotifier::activated, [this] { accept(); });
    }

    quint16 port() const { return m_port; }

    void serve(const QByteArray& reply, qsizetype piece, bool reset)
    {
        m_reply = reply;
        m_piece = piece;
        m_reset = reset;
        m_sent = 0;
        m_request.clear();
    }

    // Ends whatever is left of the last exchange.
    void finish()
    {
        closeConnection(false);
        for (;;) {
            const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) break;
            ::close(fd);
        }
    }

private:
    void accept()
    {
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        if (m_fd >= 0) {
            ::close(fd);
            return;
        }
        m_fd = fd;
        m_read = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(m_read.get(), &QSocketNotifier::activated, [this] { readRequest(); });
        m_write = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        m_write->setEnabled(false);
        QObject::connect(m_write.get(), &QSocketNotifier::activated, [this] { writeReply(); });
    }

    void readRequest()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                m_request.append(buffer, n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            closeConnection(false);
            return;
        }
        // The whole request is in: nothing unread is left behind to turn the close into a reset.
        if (m_request.endsWith("\r\n\r\n")) {
            m_read->setEnabled(false);
            m_write->setEnabled(true);
        }
    }

    void writeReply()
    {
        const qsizetype left = m_reply.size() - m_sent;
        const qsizetype n = m_piece > 0 ? qMin(m_piece, left) : left;
        if (n > 0) {
            const ssize_t w =
                ::send(m_fd, m_reply.constData() + m_sent, static_cast<size_t>(n), MSG_NOSIGNAL);
            if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
            if (w < 0) {
                closeConnection(false);
                return;
            }
            m_sent += w;
        }
        if (m_sent == m_reply.size()) closeConnection(m_reset);
    }

    void closeConnection(bool reset)
    {
        m_read.reset();
        m_write.reset();
        if (m_fd < 0) return;
        if (reset) {
            const linger abortive{1, 0};
            ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        }
        ::close(m_fd);
        m_fd = -1;
    }

    int m_listen = -1;
    quint16 m_port = 0;
    std::unique_ptr<QSocketNotifier> m_accept;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_read;
    std::unique_ptr<QSocketNotifier> m_write;
    QByteArray m_request;
    QByteArray m_reply;
    qsizetype m_piece = 0;
    qsizetype m_sent = 0;
    bool m_reset = false;
};

// The framing of a reply as the reader must see it: lines up to and including the first empty
// one (the status line counts), the rest is the body; a line over the length limit or too many
// header fields is an error.
struct Framing {
    QByteArray header;
    QByteArray body;
    QString error;
    QByteArray statusLine;
};

Framing frame(const QByteArray& reply)
{
    Framing f;
    qsizetype pos = 0;
    int fields = 0;
    bool first = true;
    while (pos < reply.size()) {
        const qsizetype lf = reply.indexOf('\n', pos);
        const qsizetype length = lf >= 0 ? lf + 1 - pos : reply.size() - pos;
        if (length > THttpClient::kMaxHeaderLine) {
            f.error = QStringLiteral("Header line too long (more than 64 KiB)");
            return f;
        }
        QByteArray bare = reply.mid(pos, length);
        pos += length;
        if (bare.endsWith('\n')) bare.chop(1);
        if (bare.endsWith('\r')) bare.chop(1);
        if (!first && !bare.isEmpty() && ++fields > THttpClient::kMaxHeaderLines) {
            f.error = QStringLiteral("Too many header lines (more than 100)");
            return f;
        }
        if (first) f.statusLine = bare;
        first = false;
        if (bare.isEmpty()) break;
    }
    f.header = reply.left(pos);
    f.body = reply.mid(pos);
    return f;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A reply code is the number of one of the status line's words.
bool codeFromStatusLine(quint16 code, const QByteArray& statusLine)
{
    if (code == 0) return true;
    for (const QByteArray& word : statusLine.simplified().split(' ')) {
        bool ok = false;
        if (word.toUInt(&ok) == code && ok) return true;
    }
    return false;
}

QTemporaryDir* workDir;
ReplyServer* server;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    workDir = new QTemporaryDir;
    server = new ReplyServer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const uint8_t options = data[0];
    const bool bodyToFile = options & 1;
    const bool headerToFile = options & 2;
    const bool reset = options & 4;
    const QByteArray reply(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    // Small pieces for short replies; a long one in at most a few hundred writes.
    qsizetype piece = (options >> 3) * (options >> 3);
    if (piece > 0) piece = qMax(piece, reply.size() / 256);

    const QString bodyPath = workDir->filePath(QStringLiteral("body.bin"));
    const QString headerPath = workDir->filePath(QStringLiteral("head.txt"));
    QFile::remove(bodyPath);
    QFile::remove(headerPath);

    THttpClient client;
    client.InputFileMode = bodyToFile;
    client.OutputFileMode = headerToFile;
    if (bodyToFile) client.setBodyFile(bodyPath);
    if (headerToFile) client.Header = QFile::encodeName(headerPath);

    int successes = 0, failures = 0, redirects = 0, passes = 0;
    bool firstPassDone = false;
    quint16 code = 0;
    qint64 received = 0;
    qint64 lastCount = 0;
    bool stepsOk = true;
    QObject::connect(&client, &THttpClient::OnSuccess, [&](int) { ++successes; });
    QObject::connect(&client, &THttpClient::OnFailure, [&](int) { ++failures; });
    // Following a Location would leave the loopback server; the first pass is what is tested.
    QObject::connect(&client, &THttpClient::OnRedirect, [&](bool& handled) {
        ++redirects;
        handled = true;
    });
    // Replies 299 and 399 make the client run the transaction again, to whatever URL a
    // Location field gave; that pass is refused a connection rather than sent anywhere.
    QObject::connect(&client, &THttpClient::OnAboutToSend, [&] {
        if (++passes > 1) {
            client.Proxy = QStringLiteral("127.0.0.1");
            client.ProxyPort = 0;
        }
    });
    QObject::connect(&client, &THttpClient::OnDisconnect, [&] {
        if (firstPassDone) return;
        firstPassDone = true;
        code = client.ReplyCode;
        received = client.BytesReceived;
    });
    QObject::connect(&client, &THttpClient::OnPacketRecvd, [&] {
        // In memory every event adds one piece of 1 to kPieceSize bytes; to a file the bytes
        // that came with the header are counted before the first event.
        const qint64 step = client.BytesReceived - lastCount;
        if (step < 1 || (!bodyToFile && step > THttpClient::kPieceSize)) stepsOk = false;
        lastCount = client.BytesReceived;
    });

    server->serve(reply, piece, reset);
    QString error;
    bool raised = false;
    try {
        client.Get(QStringLiteral("http://127.0.0.1:%1/page.html").arg(server->port()));
    } catch (const HttpError& e) {
        raised = true;
        error = e.message;
    }
    server->finish();

    const Framing expected = frame(reply);
    FUZZ_CHECK(!client.busy());
    FUZZ_CHECK(stepsOk);
    if (reset) {
        // A connection cut off by the server is a failed download, never a success; the reset
        // may overtake what the reader would have refused in the header.
        FUZZ_CHECK(raised && !error.isEmpty());
        FUZZ_CHECK(successes == 0 && failures == 0 && redirects == 0);
        return 0;
    }
    if (!expected.error.isEmpty()) {
        if (error != expected.error) {
            fuzz::show("error", error);
            fuzz::show("expected", expected.error);
        }
        FUZZ_CHECK(raised && error == expected.error);
        FUZZ_CHECK(successes == 0 && failures == 0 && redirects == 0);
        return 0;
    }
    FUZZ_CHECK(firstPassDone);
    const bool again = code == 299 || code == 399;
    if (raised != again) fuzz::show("error", error);
    FUZZ_CHECK(raised == again);
    // The pass that runs again may already fail in the analysis of the URL it was given.
    FUZZ_CHECK(again ? passes <= 2 : passes == 1);

    const QByteArray header = headerToFile ? readFile(headerPath) : client.Header;
    if (header != expected.header) {
        fuzz::show("header", header);
        fuzz::show("expected", expected.header);
    }
    FUZZ_CHECK(header == expected.header);
    const QByteArray body = bodyToFile ? readFile(bodyPath) : client.Body;
    if (body != expected.body) {
        fuzz::show("body", body);
        fuzz::show("expected", expected.body);
    }
    FUZZ_CHECK(body == expected.body);
    FUZZ_CHECK(received == expected.body.size());
    FUZZ_CHECK(client.BytesExpected >= 0);

    FUZZ_CHECK(codeFromStatusLine(code, expected.statusLine));
    FUZZ_CHECK(successes == (code < 299 ? 1 : 0));
    FUZZ_CHECK(failures == (code > 399 ? 1 : 0));
    FUZZ_CHECK(redirects == (code >= 300 && code <= 398 ? 1 : 0));
    return 0;
}

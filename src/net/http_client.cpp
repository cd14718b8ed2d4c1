/*
 * Implements an HTTP/1.0 GET over TSocketClient as a loop of passes. analyseUrl splits the URL
 * into Host, Port and path, composeRequest builds the request bytes, readReply reads the status
 * and header lines through readLine's buffer and then the body into memory or a file, and
 * finishPass fires the result signals and decides whether another pass follows a redirection. A
 * Transaction guards the whole Get, and m_rx carries bytes read past the header into the body
 * capture.
 */
#include "net/http_client.h"

#include "platform/paths.h"
#include "settings/settings_store.h"
#include "text/cut.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <sys/mman.h>
#include <unistd.h>

namespace net
{

namespace
{

struct CommandTexts {
    const char* method;
    const char* success;
    const char* failure;
};

constexpr CommandTexts kCommands[] = {
    {"GET ", "Get Succeeded", "Get Failed"},
    {"OPTIONS ", "Options Succeeded", "Options Failed"},
    {"HEAD ", "Head Succeeded", "Head Failed"},
    {"POST ", "Post Succeeded", "Post Failed"},
    {"PUT ", "Put Succeeded", "Put Failed"},
    {"PATCH ", "Patch Succeeded", "Patch Failed"},
    {"COPY ", "Copy Succeeded", "Copy Failed"},
    {"MOVE ", "Move Succeeded", "Move Failed"},
    {"DELETE ", "Delete Succeeded", "Delete Failed"},
    {"LINK ", "Link Succeeded", "Link Failed"},
    {"UNLINK ", "UnLink Succeeded", "UnLink Failed"},
    {"TRACE ", "Trace Succeeded", "Trace Failed"},
    {"", "Wrapped Succeeded", "Wrapped Failed"},
};

const CommandTexts* commandTexts(int command)
{
    if (command < 0 || command >= static_cast<int>(std::size(kCommands))) return nullptr;
    return &kCommands[command];
}

// Line breaks or other control characters in a URL or a field value would split the request
// into lines of the sender's choosing; they are dropped.
QString clean(const QString& s)
{
    // Example: "a\r\nb" becomes "ab"; tabs and DEL are dropped too, while characters above 127
    // stay.
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (c.unicode() >= 32 && c.unicode() != 127) out += c;
    return out;
}

// Replaces the line whose name (text before its first ":") equals `name`, letter case ignored,
// or appends one.
void setField(QStringList& lines, const QString& name, const QString& value)
{
    const QString line = name + QStringLiteral(": ") + clean(value);
    // Only the first matching line is replaced, so a later line of the same name stays as it was.
    for (QString& existing : lines) {
        const int colon = text::Pos(QChar(':'), existing);
        if (colon > 0 && text::Before(existing, colon).compare(name, Qt::CaseInsensitive) == 0) {
            existing = line;
            return;
        }
    }
    lines << line;
}

// The n-th "/" of `s`, 1-based; 0 when there are fewer.
int nthSlash(const QString& s, int n)
{
    int seen = 0;
    for (int i = 1; i <= s.size(); ++i)
        if (text::At(s, i) == QChar('/') && ++seen == n) return i;
    return 0;
}

int portNumber(const QString& digits)
{
    int port = 0;
    try {
        // A ConversionError from the digits becomes an HttpError with the same message, so Get's
        // callers see one error type.
        port = settings::toInt(digits);
    } catch (const settings::ConversionError& e) {
        throw HttpError{e.message, {}};
    }
    if (port < 1 || port > 65535)
        throw HttpError{QStringLiteral("Invalid port number: ") + digits, {}};
    return port;
}

quint16 statusNumber(const QByteArray& statusLine)
{
    const QList<QByteArray> words = statusLine.simplified().split(' ');
    // The code is the second blank-separated word: "HTTP/1.0 200 OK" gives 200; a missing word,
    // one longer than five characters, any non-digit or a value above 65535 gives 0.
    if (words.size() < 2 || words[1].isEmpty() || words[1].size() > 5) return 0;
    uint value = 0;
    for (const char c : words[1]) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<uint>(c - '0');
    }
    return value > 65535 ? 0 : static_cast<quint16>(value);
}

qint64 leadingNumber(const QByteArray& s)
{
    qint64 value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') break;
        // Growth stops past 2^50 so value * 10 + 9 stays far inside qint64; "1234abc" gives 1234,
        // and an empty or non-numeric value gives 0.
        if (value > (Q_INT64_C(1) << 50)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

QByteArray withoutTerminator(const QByteArray& line)
{
    qsizetype n = line.size();
    if (n > 0 && line.at(n - 1) == '\n') --n;
    if (n > 0 && line.at(n - 1) == '\r') --n;
    return line.left(n);
}

QString localPath(const QString& name)
{
    return QDir::isAbsolutePath(name) ? name : platform::workingDir() + QLatin1Char('/') + name;
}

// A body of many megabytes is faulted in 2 MiB at a time rather than 4 KiB: page faults would
// otherwise cost more than receiving the bytes.
void adviseHugePages(QByteArray& bytes)
{
    constexpr quintptr kHuge = 2 * 1024 * 1024;
    // At least 4 MiB is needed before one whole aligned 2 MiB page is sure to fit inside the
    // buffer.
    if (bytes.capacity() < qsizetype(2 * kHuge)) return;
    const auto begin = reinterpret_cast<quintptr>(bytes.data());
    // first rounds the start up and last rounds the end down to 2 MiB, so only whole huge pages
    // inside the buffer are advised: a 4 MiB buffer starting 1 MiB past a boundary gives exactly
    // one page.
    const quintptr first = (begin + kHuge - 1) & ~(kHuge - 1);
    const quintptr last = (begin + static_cast<quintptr>(bytes.capacity())) & ~(kHuge - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

QString tooLarge(qint64 limit, const char* where)
{
    return QStringLiteral("Reply too large (more than %1 MiB %2)")
        .arg(limit / (1024 * 1024))
        .arg(QLatin1String(where));
}

} // namespace

QString commandMethod(int command)
{
    const CommandTexts* t = commandTexts(command);
    return t ? QString::fromLatin1(t->method) : QString();
}

QString successText(int command)
{
    const CommandTexts* t = commandTexts(command);
    return t ? QString::fromLatin1(t->success) : QString();
}

QString failureText(int command)
{
    const CommandTexts* t = commandTexts(command);
    return t ? QString::fromLatin1(t->failure) : QString();
}

// Marks the client busy for one Get and leaves no connection behind, however the Get ends.
class THttpClient::Transaction
{
public:
    // The flag is set here and cleared in the destructor, which also runs when Get leaves through
    // an exception, so a failed Get does not leave the client marked busy.
    explicit Transaction(THttpClient& client) : m_client(client) { m_client.m_busy = true; }
    ~Transaction()
    {
        m_client.closeConnection();
        m_client.m_rx.clear();
        m_client.m_busy = false;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    THttpClient& m_client;
};

THttpClient::THttpClient(QObject* parent) : TSocketClient(parent) {}

void THttpClient::setBodyFile(const QString& fileName)
{
    Body = QFile::encodeName(fileName);
}

QString THttpClient::bodyFile() const
{
    return QFile::decodeName(Body);
}

QString THttpClient::remoteName() const
{
    return Proxy.isEmpty() ? Host : Proxy;
}

int THttpClient::remotePort() const
{
    return Proxy.isEmpty() ? Port : ProxyPort;
}

void THttpClient::Get(const QString& url)
{
    // A second Get started from an event handled while this one waits would share the
    // connection and the reply buffers.
    if (m_busy) raise(QStringLiteral("Already connected"));
    Transaction transaction(*this);
    resetCancel();
    m_command = cmdGet;
    m_url = url;
    // Each pass is a full connect, send and read; with kMaxRedirections = 20, a 21st pass that
    // still asks to redirect raises instead of looping.
    for (int redirections = 0;; ++redirections) {
        ReplyCode = 0;
        BytesExpected = 0;
        BytesReceived = 0;
        analyseUrl();
        m_request = composeRequest();
        emit OnAboutToSend();
        openConnection();
        status(QStringLiteral("Sending Buffer"), 4);
        status(QStringLiteral("Writeln"), 8);
        sendAll(m_request);
        emit OnPacketSent();
        readReply();
        // finishPass returns false when the reply is final or OnRedirect handled it, which ends
        // Get normally.
        if (!finishPass()) return;
        if (redirections == kMaxRedirections)
            raise(QStringLiteral("Too many redirections (more than %1)").arg(kMaxRedirections));
    }
}

void THttpClient::analyseUrl()
{
    using namespace text;
    if (m_url.isEmpty()) raise(QStringLiteral("Empty URL"));
    if (Port == 0) Port = 80;

    const bool hasDoubleSlash = Pos(QStringLiteral("//"), m_url) > 0;
    const int second = nthSlash(m_url, 2);
    const int third = nthSlash(m_url, 3);
    QString path;
    // With "//" the path starts at the third slash, otherwise at the first slash; it is then cut
    // to kMaxRequestPath characters.
    if (hasDoubleSlash)
        path = third > 0 ? From(m_url, third) : QString();
    else if (Pos(QChar('/'), m_url) > 0)
        path = From(m_url, Pos(QChar('/'), m_url));
    m_path = Copy(path, 1, kMaxRequestPath);

    const int colon = Pos(QChar(':'), m_url);
    if (colon > 0) {
        const QString scheme = Before(m_url, colon).toLower();
        Port = scheme == QLatin1String("gopher") ? 70 : scheme == QLatin1String("ftp") ? 21 : 80;
    }

    QString host;
    if (hasDoubleSlash)
        host = third > 0 ? Copy(m_url, second + 1, third - second - 1) : From(m_url, second + 1);
    else if (!m_url.startsWith(QLatin1Char('/')))
        host = Before(m_url, Pos(QChar('/'), m_url));
    const int hostColon = Pos(QChar(':'), host);
    if (hostColon > 0) {
        Port = portNumber(From(host, hostColon + 1));
        host = Before(host, hostColon);
    }
    // An empty host keeps the previous Host, so a redirection to "/x" goes back to the same
    // server.
    if (!host.isEmpty()) Host = host;

    if (m_path.isEmpty()) {
        m_path = QStringLiteral("/");
        m_url += QLatin1Char('/');
    }
}

QByteArray THttpClient::composeRequest() const
{
    QStringList lines;
    // A proxy is sent the whole URL as the target, a direct server only the path, as in "GET /x
    // HTTP/1.0".
    const QString target = Proxy.isEmpty() ? m_path : m_url;
    lines << commandMethod(m_command) + clean(target) + QStringLiteral(" HTTP/1.0");
    if (!Proxy.isEmpty())
        lines << QStringLiteral("Proxy-Connection: Keep-Alive")
              << QStringLiteral("Host: ") + clean(Host);
    // With a proxy this replaces the Host line just added with the same text; without one it
    // appends it.
    setField(lines, QStringLiteral("Host"), Host);
    lines << QStringLiteral("Accept: www/source, text/html, video/mpeg, image/jpeg, image/x-tiff");
    lines << QStringLiteral(
        "Accept: image/x-rgb, image/x-xbm, image/gif, */*, application/postscript");
    const QPair<const char*, QString> optional[] = {
        {"User-Agent", HeaderInfo.LocalMailAddress},
        {"From", HeaderInfo.LocalProgram},
        {"Cookie", HeaderInfo.Cookie},
        {"Referer", HeaderInfo.Referer},
    };
    for (const auto& [name, value] : optional)
        if (!value.isEmpty()) setField(lines, QString::fromLatin1(name), value);
    if (!HeaderInfo.UserId.isEmpty() && !HeaderInfo.Password.isEmpty()) {
        const QByteArray credentials = text::toPage(HeaderInfo.UserId + ':' + HeaderInfo.Password);
        setField(lines, QStringLiteral("Authorization"),
                 QStringLiteral("Basic ") + QString::fromLatin1(credentials.toBase64()));
    }
    setField(lines, QStringLiteral("Content-type"),
             QStringLiteral("application/x-www-form-urlencoded"));
    return text::toPage(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n"));
}

bool THttpClient::readLine(QByteArray& line)
{
    const QString aborted = QStringLiteral("Socket readln aborted");
    // Composed only when it is raised: this runs for every header line.
    const auto tooLong = [] {
        return QStringLiteral("Header line too long (more than %1 KiB)").arg(kMaxHeaderLine / 1024);
    };
    // Only bytes appended since the last search are scanned for a line feed, so a long line is not
    // rescanned after each receive.
    qsizetype scanFrom = m_rxPos;
    char buffer[kPieceSize];
    for (;;) {
        const qsizetype lf = m_rx.indexOf('\n', scanFrom);
        if (lf >= 0) {
            // A line may be at most kMaxHeaderLine bytes, terminator included; the check before
            // receiving also stops a line that keeps growing without a line feed.
            if (lf + 1 - m_rxPos > kMaxHeaderLine) raise(tooLong());
            line = m_rx.mid(m_rxPos, lf + 1 - m_rxPos);
            m_rxPos = lf + 1;
            return true;
        }
        if (m_rx.size() - m_rxPos > kMaxHeaderLine) raise(tooLong());
        if (m_rxPos > 0) {
            m_rx.remove(0, m_rxPos);
            m_rxPos = 0;
        }
        scanFrom = m_rx.size();
        const qint64 n = receive(buffer, kPieceSize, aborted);
        // At end of stream a final unterminated line is still returned; false comes only when
        // nothing is left.
        if (n == 0) {
            if (m_rxPos >= m_rx.size()) return false;
            line = m_rx.mid(m_rxPos);
            m_rxPos = m_rx.size();
            return true;
        }
        m_rx.append(buffer, n);
    }
}

void THttpClient::takeHeaderLine(const QByteArray& line)
{
    const QByteArray trimmed = text::Trim(line);
    const qsizetype blank = trimmed.indexOf(' ');
    // The first word, upper-cased with its colon, picks the field, so names match in any letter
    // case but only with a blank after the colon; a repeated field keeps its last value.
    const QByteArray word = (blank < 0 ? trimmed : trimmed.left(blank)).toUpper();
    const QByteArray rest = blank < 0 ? QByteArray() : text::Trim(trimmed.mid(blank + 1));
    if (word == "SET-COOKIE:")
        m_receivedCookie = rest;
    else if (word == "LOCATION:")
        m_url = text::fromPage(rest);
    else if (word == "CONTENT-LENGTH:")
        BytesExpected = leadingNumber(rest);
}

void THttpClient::readReply()
{
    m_receivedCookie.clear();
    m_rx.clear();
    m_rxPos = 0;

    std::unique_ptr<QFile> headerFile;
    if (OutputFileMode) {
        const QString path = localPath(QFile::decodeName(Header));
        headerFile = std::make_unique<QFile>(path);
        if (!headerFile->open(QIODevice::WriteOnly | QIODevice::Truncate))
            raise(QStringLiteral("Cannot create file ") + path);
    } else {
        Header.clear();
    }

    QByteArray line;
    bool statusLine = true;
    int fields = 0;
    while (readLine(line)) {
        status(QStringLiteral("ReadLn"), 8);
        const QByteArray bare = withoutTerminator(line);
        // Only field lines count towards kMaxHeaderLines: the status line and the closing empty
        // line do not.
        if (!statusLine && !bare.isEmpty() && ++fields > kMaxHeaderLines)
            raise(QStringLiteral("Too many header lines (more than %1)").arg(kMaxHeaderLines));
        if (headerFile)
            headerFile->write(line);
        else
            Header += line;
        if (statusLine)
            ReplyCode = statusNumber(bare);
        else
            takeHeaderLine(bare);
        statusLine = false;
        if (bare.isEmpty()) break;
    }
    // The header file is closed before the body is read, so it is complete even if the body
    // capture raises.
    headerFile.reset();

    // Bytes already read past the empty line belong to the body and are handed on as its start.
    QByteArray start = m_rx.mid(m_rxPos);
    m_rx.clear();
    m_rxPos = 0;
    if (InputFileMode)
        captureToFile(start);
    else
        captureToMemory(start);
}

void THttpClient::countPieces(qint64 bytes)
{
    // Example: 40000 bytes count as 16383, 16383 and 7234, firing OnPacketRecvd three times; 0
    // bytes fire nothing.
    for (qint64 done = 0; done < bytes; done += kPieceSize) {
        BytesReceived += qMin(kPieceSize, bytes - done);
        emit OnPacketRecvd();
    }
}

void THttpClient::captureToMemory(QByteArray start)
{
    status(QStringLiteral("Capture String"), 8);
    const QString aborted = QStringLiteral("Socket capture aborted");
    Body.clear();
    Body.squeeze();
    BytesReceived = 0;
    // kReadSize of slack lets the last read land without a reallocation; without a Content-Length,
    // Body grows as the reads need.
    if (BytesExpected > 0)
        Body.reserve(qMin(BytesExpected + kReadSize, kMaxMemoryBody + kReadSize));
    adviseHugePages(Body);
    // What came with the header is counted as the first pieces of the body.
    if (start.size() > kMaxMemoryBody) raise(tooLarge(kMaxMemoryBody, "in memory"));
    Body.append(start);
    countPieces(start.size());
    for (;;) {
        // Read straight into the tail of Body.
        const qsizetype used = Body.size();
        const qsizetype capacity = Body.capacity();
        // Body is grown by a full read so receive can write into it, then cut back to the bytes
        // that came; on an exception it is cut back the same way, so Body holds only received
        // bytes.
        Body.resize(used + kReadSize);
        if (Body.capacity() != capacity) adviseHugePages(Body);
        qint64 n = 0;
        try {
            n = receive(Body.data() + used, kReadSize, aborted);
        } catch (...) {
            Body.resize(used);
            throw;
        }
        Body.resize(used + n);
        if (n == 0) break;
        // The check follows each read, and the read that crosses the limit is discarded before
        // raising.
        if (Body.size() > kMaxMemoryBody) {
            Body.resize(used);
            raise(tooLarge(kMaxMemoryBody, "in memory"));
        }
        countPieces(n);
    }
}

void THttpClient::captureToFile(QByteArray start)
{
    status(QStringLiteral("CaptureFile"), 8);
    const QString aborted = QStringLiteral("Socket capture aborted");
    const QString path = localPath(bodyFile());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        raise(QStringLiteral("Cannot create file ") + path);
    qint64 written = 0;
    auto write = [&](const char* data, qint64 n) {
        // The limit is checked before writing, so the file never grows past kMaxFileBody; QFile
        // closes the file when it goes out of scope, a raise included.
        if (written + n > kMaxFileBody) raise(tooLarge(kMaxFileBody, "for a file"));
        if (file.write(data, n) != n)
            raise(QStringLiteral("Cannot write file ") + path + QStringLiteral(": ") +
                  file.errorString());
        written += n;
    };
    // What came with the header is written at once and counted without an event.
    write(start.constData(), start.size());
    BytesReceived = start.size();
    std::unique_ptr<char[]> buffer(new char[kReadSize]);
    for (;;) {
        const qint64 n = receive(buffer.get(), kReadSize, aborted);
        if (n == 0) break;
        write(buffer.get(), n);
        countPieces(n);
    }
}

bool THttpClient::finishPass()
{
    if (ReplyCode < 299) {
        emit OnSuccess(m_command);
        status(QStringLiteral("Transaction Completed"), 2);
    }
    if (ReplyCode > 399) emit OnFailure(m_command);

    status(QStringLiteral("Request Close Socket"), 4);
    status(QStringLiteral("Disconnecting"), 8);
    closeConnection();
    emit OnDisconnect();

    // For 300 to 398 a Set-Cookie from this reply is kept in HeaderInfo.Cookie, so the next pass
    // sends it.
    if (ReplyCode >= 300 && ReplyCode <= 398) {
        if (!m_receivedCookie.isEmpty()) HeaderInfo.Cookie = text::fromPage(m_receivedCookie);
        bool handled = false;
        emit OnRedirect(handled);
        if (handled) return false;
        // A bare file name lives on the same server: same host and the same port.
        if (!m_url.contains(QLatin1Char('/'))) {
            const QString port = Port == 80 ? QString() : QLatin1Char(':') + QString::number(Port);
            m_url = QStringLiteral("http://") + Host + port + QLatin1Char('/') + m_url;
        }
    }
    if (ReplyCode == 401) emit OnAuthenticationNeeded();
    // true makes Get run another pass on m_url, which a Location field may have replaced.
    return ReplyCode >= 299 && ReplyCode <= 399;
}

} // namespace net

#pragma once
// Host names to socket addresses, without Qt Network: a dotted IPv4 address is read on the spot,
// and any other name is looked up with getaddrinfo on a thread of its own, the answer coming
// back as a queued call on the thread that asked. The program's one network path thus needs no
// library beyond the C library, which keeps Qt Network and what it loads (Kerberos, libproxy)
// off the start of the program.

#include <QString>

#include <functional>
#include <memory>
#include <sys/socket.h>

class QObject;

namespace net
{

// An IPv4 or IPv6 address with the port left at 0; null until set.
struct HostAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;

    bool isNull() const { return length == 0; }
    // The address with `port` filled in, ready for connect().
    HostAddress withPort(quint16 port) const;
};

// The address `name` spells when it is a dotted IPv4 address; null otherwise.
HostAddress numericIPv4(const QString& name);

// One look-up in progress. `done(ok, address)` runs on the thread of `context`, through its
// event loop, unless the look-up is destroyed first: a getaddrinfo call cannot be interrupted,
// so an abandoned one finishes on its thread and its answer is dropped. `ok` is false when the
// name is unknown; the address is the first IPv4 one, or the first of any kind.
class HostLookup
{
public:
    using Done = std::function<void(bool ok, const HostAddress& address)>;
    HostLookup(QObject* context, const QString& name, Done done);
    ~HostLookup();
    HostLookup(const HostLookup&) = delete;
    HostLookup& operator=(const HostLookup&) = delete;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace net

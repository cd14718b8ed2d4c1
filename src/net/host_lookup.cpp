/*
 * Turns a host name into one socket address. numericIPv4 parses a dotted IPv4 address at once,
 * while HostLookup starts a detached thread that calls getaddrinfo, picks one address and posts
 * the answer to the owner's thread as a queued call. The thread and the owner share one Shared
 * record through a shared_ptr, and its mutex orders the thread's hand-over against the destructor,
 * which clears the context and callback so a late answer is dropped.
 */
#include "net/host_lookup.h"

#include <QMetaObject>
#include <QObject>

#include <arpa/inet.h>
#include <cstring>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <thread>

namespace net
{

HostAddress HostAddress::withPort(quint16 port) const
{
    // Works on a copy, so this address keeps port 0; an address of neither family, a null one for
    // instance, comes back unchanged.
    HostAddress a = *this;
    if (a.storage.ss_family == AF_INET)
        reinterpret_cast<sockaddr_in*>(&a.storage)->sin_port = htons(port);
    else if (a.storage.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6*>(&a.storage)->sin6_port = htons(port);
    return a;
}

HostAddress numericIPv4(const QString& name)
{
    HostAddress a;
    auto* sin = reinterpret_cast<sockaddr_in*>(&a.storage);
    // inet_pton takes only the four-part dotted form, as the look-up's callers write it.
    if (::inet_pton(AF_INET, name.toLatin1().constData(), &sin->sin_addr) == 1) {
        sin->sin_family = AF_INET;
        a.length = sizeof(sockaddr_in);
    }
    return a;
}

struct HostLookup::Shared {
    std::mutex mutex;
    QObject* context = nullptr; // null once the look-up is abandoned
    Done done;
};

HostLookup::HostLookup(QObject* context, const QString& name, Done done)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->context = context;
    m_shared->done = std::move(done);
    // The thread holds its own reference to Shared and a UTF-8 copy of the name, so the HostLookup
    // may be destroyed while getaddrinfo still runs.
    std::thread([shared = m_shared, host = name.toUtf8()] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        const bool ok = ::getaddrinfo(host.constData(), nullptr, &hints, &list) == 0;
        HostAddress chosen;
        const addrinfo* pick = nullptr;
        for (const addrinfo* i = ok ? list : nullptr; i; i = i->ai_next) {
            if (i->ai_family != AF_INET && i->ai_family != AF_INET6) continue;
            // An IPv4 entry replaces an earlier IPv6 pick, and later entries of an already picked
            // family are passed over: for IPv6, IPv6, IPv4 the third wins.
            if (!pick || (i->ai_family == AF_INET && pick->ai_family != AF_INET)) pick = i;
        }
        if (pick && pick->ai_addrlen <= sizeof(chosen.storage)) {
            std::memcpy(&chosen.storage, pick->ai_addr, pick->ai_addrlen);
            chosen.length = pick->ai_addrlen;
        }
        if (list) ::freeaddrinfo(list);
        // Under the lock the owner cannot abandon the look-up half-way through the hand-over.
        const std::lock_guard<std::mutex> lock(shared->mutex);
        if (!shared->context) return;
        QMetaObject::invokeMethod(
            shared->context,
            [shared, ok, chosen] {
                // Run on the owner's thread, where abandoning happens too: no lock needed.
                if (shared->done) shared->done(ok, chosen);
            },
            Qt::QueuedConnection);
    }).detach();
}

HostLookup::~HostLookup()
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->context = nullptr;
    m_shared->done = nullptr;
}

} // namespace net

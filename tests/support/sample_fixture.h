#pragma once
// What the window and terminal tests share: the sample service's pages behind the recording
// loopback server, and the texts the status panel showed, in order.

#include "loopback_http_server.h"
#include "net/endpoints.h"
#include "sample_service.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QStringList>

// The sample service's answers, served by the loopback test server so that every request is
// kept exactly as it arrived. Points every endpoint at it for its lifetime.
class SampleBehindLoopback
{
public:
    SampleBehindLoopback()
    {
        server.setHandler([this](const QByteArray& target, const QByteArray&) {
            if (own.contains(target)) return own.value(target);
            return LoopbackHttpServer::Reply::raw(pages.respond(target));
        });
        net::Endpoints::instance().setAll(QStringLiteral("http://") + server.hostPort());
    }
    ~SampleBehindLoopback() { net::Endpoints::instance().reset(); }

    // The request targets received, in order ("/US/MA/Boston.html").
    QStringList targets() const
    {
        QStringList out;
        for (const QByteArray& request : server.requests())
            out << QString::fromLatin1(
                request.left(request.indexOf('\n')).simplified().split(' ').value(1));
        return out;
    }

    sample::SampleService pages; // answers through the server; never listens itself
    LoopbackHttpServer server;
    // The test's own replies by request target, answered in front of the sample service.
    QHash<QByteArray, LoopbackHttpServer::Reply> own;
};

// Records each text the status panel paints, once per change.
class StatusRecorder : public QObject
{
public:
    explicit StatusRecorder(QLabel* panel) : m_panel(panel) { panel->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_panel && event->type() == QEvent::Paint &&
            (texts.isEmpty() || texts.last() != m_panel->text()))
            texts << m_panel->text();
        return false;
    }

private:
    QLabel* m_panel;
};

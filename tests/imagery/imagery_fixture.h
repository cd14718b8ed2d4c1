#pragma once
// What the imagery tests share: a context over a temporary settings directory with recorded
// dialogs and status texts, the loopback server, and small pictures made on the spot.

#include "context/app_context.h"
#include "imagery/do_image.h"
#include "loopback_http_server.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "picture_files.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "test_env.h"

#include <QFile>
#include <QImage>
#include <QStringList>

// A picture of `colour` with a stripe, so frames can be told apart by their pixels.
inline QImage testPicture(QSize size, QRgb colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    for (int x = 0; x < size.width(); ++x)
        img.setPixel(x, size.height() / 2, 0xff000000);
    return img;
}

// A GIF of `frames` frames, frame n (from 1) filled with a colour of its own.
inline QByteArray testGif(int frames = 1, QSize size = QSize(64, 48))
{
    static const QRgb colours[] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00, 0xff00ffff};
    QList<sample::GifFrame> list;
    for (int i = 0; i < frames; ++i)
        list << sample::GifFrame{testPicture(size, colours[i % 5]), 10};
    return sample::encodeGif(list);
}

inline QByteArray testJpeg(QSize size = QSize(64, 48))
{
    return sample::encodeJpeg(testPicture(size, 0xff3366cc));
}

// Makes a reply at least `atLeast` bytes long by padding the picture's end (decoders stop at
// their end marker), so the size rules of the download can be met with any picture.
inline QByteArray padded(QByteArray picture, int atLeast)
{
    if (picture.size() < atLeast) picture.append(QByteArray(atLeast - picture.size(), '\0'));
    return picture;
}

struct ImageryFixture {
    TestEnv env;
    platform::RecordingDialogs dialogs;
    platform::ScopedDialogs guard{&dialogs};
    LoopbackHttpServer server;
    context::AppContext ctx;
    QStringList statuses;

    ImageryFixture()
    {
        net::Endpoints::instance().setAll(QStringLiteral("http://") + server.hostPort());
        ctx.headless().statusSink = [this](const QString& t) { statuses << t; };
    }
    ~ImageryFixture() { net::Endpoints::instance().reset(); }

    // Fetches a picture of the loopback server the way a menu entry asks for it: loaded without
    // showing during an unattended run, else shown.
    imagery::ImageResult fetch(const QString& path, const QString& file,
                               const QString& title = QStringLiteral("Skyglass - Test"))
    {
        return imagery::do_image(ctx, {.url = server.url(path),
                                       .title = title,
                                       .file = file,
                                       .target = imagery::windowTarget(ctx)});
    }
    QString localFile(const QString& name) const { return platform::workingFile(name); }
    QStringList targets() const
    {
        QStringList out;
        for (const QByteArray& r : server.requests())
            out << QString::fromLatin1(r.left(r.indexOf('\n')).simplified().split(' ').value(1));
        return out;
    }
};

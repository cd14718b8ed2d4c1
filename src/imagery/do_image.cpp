#include "imagery/do_image.h"

#include "context/app_context.h"
#include "imagery/image_window.h"
#include "imagery/picture_decoder.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/request.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QFile>

namespace imagery
{

namespace
{

const QString kPurdueRadar = QStringLiteral("rad_comp.gif");
const QString kPurdueOlderRadar = QStringLiteral("rad_comp-2.gif");
// The country map's window: this high whatever the map, and this much wider than the map.
constexpr int kMapWindowHeight = 350;
constexpr int kMapWindowMargin = 10;

void status(context::AppContext& ctx, const QString& text)
{
    ctx.main().setStatus(text);
    ctx.main().repaint();
}

// Step 8: puts the local file into the window, GIF or still picture. Raises DecodeError.
void prepareForDisplay(context::AppContext& ctx, TfrmImage& w)
{
    auto& s = ctx.state;
    s.image_file_upper = s.image_file.toUpper();
    const QString path = localImagePath(s.image_file);
    if (s.image_file_upper.contains(QLatin1String(".GIF"))) {
        w.showGifControl();
        w.resize(TfrmImage::kDesignWidth, TfrmImage::kDesignHeight);
        w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
        w.repaint();
        w.loadGif(path);
        if (w.title().contains(QLatin1String("WeatherBank"))) {
            w.showLoopSecondFrame(path);
        }
    } else {
        w.showPictureControl();
        w.resize(TfrmImage::kDesignWidth, TfrmImage::kDesignHeight);
        w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
        w.repaint();
        w.loadPicture(path);
    }
}

// Steps 8 and 9. False when the picture cannot be decoded: the decoder's error is shown and
// the run counts as failed, also for an unattended caller.
bool display(context::AppContext& ctx)
{
    auto& s = ctx.state;
    TfrmImage& w = imageWindow(ctx);
    status(ctx, QStringLiteral("Preparing image for display..."));
    try {
        prepareForDisplay(ctx, w);
    } catch (const DecodeError& e) {
        ctx.dialogs().error(e.message);
        return false;
    }
    if (!s.auto_fetch) {
        w.showImageWindow();
        ctx.main().setStatus(QStringLiteral("Thank you for using Skyglass..."));
    }
    return true;
}

} // namespace

TfrmImage& imageWindow(context::AppContext& ctx)
{
    return ctx.window<TfrmImage>();
}

QString localImagePath(const QString& imageFile)
{
    return platform::workingFile(imageFile);
}

bool do_image(context::AppContext& ctx)
{
    auto& s = ctx.state;
    net::THttpClient& client = ctx.client();
    TfrmImage& w = imageWindow(ctx);
    if (!s.image_title.isEmpty()) w.setTitle(s.image_title);

    bool retried = false;
    net::FetchResult fetched;
    for (;;) {
        fetched = net::fetch(client, s.current_url,
                             {.TimeOut = net::kPageTimeOut,
                              .InputFileMode = true,
                              .BodyFile = localImagePath(s.image_file),
                              .ReportLevel = 2,
                              .Referer = net::kProgramReferer});
        if (fetched.raised()) {
            net::showError(*fetched.error,
                           [&ctx](const QString& text) { ctx.main().setStatus(text); });
            return false;
        }
        // Purdue's composite is short while it is being remade: one retry with the picture of two
        // hours before (the new name keeps this from happening twice).
        if (!retried && s.image_file == kPurdueRadar && client.BytesExpected < 10000) {
            ctx.dialogs().message(
                QStringLiteral("Sorry, this image is not available at the moment.  I will "
                               "retry an image 2 hours older than the current."));
            QFile::remove(localImagePath(s.image_file)); // the short reply is of no use
            s.current_url = net::Endpoints::instance().url(
                QStringLiteral("purdue"), QStringLiteral("/radar/previous/rad_comp-2.gif"));
            s.image_file = kPurdueOlderRadar;
            retried = true;
            continue;
        }
        break;
    }

    bool loaded = false;
    if (client.BytesExpected < 500 && client.BytesReceived < 500) {
        status(ctx, QStringLiteral("Problems retrieving image...") +
                        QString::number(client.BytesExpected));
    } else {
        status(ctx, QStringLiteral("Image retrieved..."));
        if (!fetched.ok) {
            ctx.dialogs().beep();
            ctx.main().setStatus(QStringLiteral("Error retrieving image..."));
        } else {
            loaded = display(ctx);
        }
    }
    return loaded;
}

bool show_map_file(context::AppContext& ctx)
{
    auto& s = ctx.state;
    TfrmImage& w = imageWindow(ctx);
    s.image_file_upper = s.image_file.toUpper();
    w.showGifControl();
    w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
    w.repaint();
    try {
        w.loadGif(localImagePath(s.image_file));
    } catch (const DecodeError&) {
        // No map to show: nor may an earlier country's map stand in for it.
        if (w.isVisible()) w.close();
        return false;
    }
    if (!s.image_title.isEmpty()) w.setTitle(s.image_title);
    w.resize(w.gifSize().width() + kMapWindowMargin, kMapWindowHeight);
    w.showImageWindow();
    w.move(0, 0);
    return true;
}

void delete_local_image(context::AppContext& ctx)
{
    const QString& name = ctx.state.image_file;
    if (!name.isEmpty() && QFile::exists(localImagePath(name))) QFile::remove(localImagePath(name));
}

} // namespace imagery

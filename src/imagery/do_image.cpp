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

bool isWeatherBankLoop(const QString& title)
{
    return title.contains(QLatin1String("WeatherBank"));
}

// Puts the decoded picture into the window, GIF or still picture.
void prepareForDisplay(TfrmImage& w, Picture picture)
{
    const bool gif = picture.type == PictureType::Gif;
    if (gif)
        w.showGifControl();
    else
        w.showPictureControl();
    w.resize(TfrmImage::kDesignWidth, TfrmImage::kDesignHeight);
    w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
    w.repaint();
    w.showPicture(std::move(picture));
    if (gif && isWeatherBankLoop(w.title())) w.showLoopSecondFrame();
}

// Decodes the download and puts it where the request says. False when the picture cannot be
// decoded: the decoder's error is shown and the run counts as failed, also for an unattended
// caller.
bool display(context::AppContext& ctx, const ImageRequest& request, ImageResult& result)
{
    status(ctx, QStringLiteral("Preparing image for display..."));
    const bool window = request.target != ImageRequest::Target::None;
    try {
        result.picture = decodePicture(localImagePath(result.file));
    } catch (const DecodeError& e) {
        ctx.dialogs().error(e.message);
        return false;
    }
    if (!window) {
        if (isWeatherBankLoop(request.title)) result.picture.setCurrentFrame(2);
        return true;
    }
    // The window holds the picture from here on: a large picture is not held twice.
    prepareForDisplay(imageWindow(ctx), std::move(result.picture));
    result.picture = Picture();
    if (request.target == ImageRequest::Target::Show) {
        imageWindow(ctx).showImageWindow();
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

ImageResult do_image(context::AppContext& ctx, const ImageRequest& request)
{
    auto& s = ctx.state;
    net::THttpClient& client = ctx.client();
    const bool window = request.target != ImageRequest::Target::None;
    if (window && !request.title.isEmpty()) imageWindow(ctx).setTitle(request.title);
    ImageResult result;
    result.url = request.url;
    result.file = request.file;
    // The window removes what it showed by this name.
    if (window) s.image_file = result.file;

    bool retried = false;
    net::FetchResult fetched;
    for (;;) {
        fetched = net::fetch(client, result.url,
                             {.TimeOut = net::kPageTimeOut,
                              .InputFileMode = true,
                              .BodyFile = localImagePath(result.file),
                              .ReportLevel = 2,
                              .Referer = net::kProgramReferer});
        if (fetched.raised()) {
            net::showError(*fetched.error,
                           [&ctx](const QString& text) { ctx.main().setStatus(text); });
            return result;
        }
        // Purdue's composite is short while it is being remade: one retry with the picture of two
        // hours before (the new name keeps this from happening twice).
        if (!retried && result.file == kPurdueRadar && client.BytesExpected < 10000) {
            ctx.dialogs().message(
                QStringLiteral("Sorry, this image is not available at the moment.  I will "
                               "retry an image 2 hours older than the current."));
            QFile::remove(localImagePath(result.file)); // the short reply is of no use
            result.url = net::Endpoints::instance().url(
                QStringLiteral("purdue"), QStringLiteral("/radar/previous/rad_comp-2.gif"));
            result.file = kPurdueOlderRadar;
            if (window) s.image_file = result.file;
            retried = true;
            continue;
        }
        break;
    }

    if (client.BytesExpected < 500 && client.BytesReceived < 500) {
        status(ctx, QStringLiteral("Problems retrieving image...") +
                        QString::number(client.BytesExpected));
    } else {
        status(ctx, QStringLiteral("Image retrieved..."));
        if (!fetched.ok) {
            ctx.dialogs().beep();
            ctx.main().setStatus(QStringLiteral("Error retrieving image..."));
        } else {
            result.ok = display(ctx, request, result);
        }
    }
    return result;
}

ImageRequest::Target windowTarget(const context::AppContext& ctx)
{
    return ctx.state.auto_fetch ? ImageRequest::Target::LoadHidden : ImageRequest::Target::Show;
}

bool show_map_file(context::AppContext& ctx, const QString& file, const QString& title)
{
    TfrmImage& w = imageWindow(ctx);
    w.showGifControl();
    w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
    w.repaint();
    try {
        w.loadGif(localImagePath(file));
    } catch (const DecodeError&) {
        // No map to show: nor may an earlier country's map stand in for it.
        if (w.isVisible()) w.close();
        return false;
    }
    if (!title.isEmpty()) w.setTitle(title);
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

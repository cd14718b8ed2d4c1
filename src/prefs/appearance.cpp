/*
 * Drives the main window's background and label colours through its appearance record. Five
 * built-in GIF pictures and one user picture each live in a lazily created BackgroundPicture child
 * of the client area, found again by object name. Showing one hides all six, then places,
 * configures and shows the chosen control. The restore functions route the stored settings through
 * the same calls the options window uses.
 */
#include "prefs/appearance.h"

#include "platform/dialogs.h"
#include "settings/colour_text.h"
#include "settings/settings_store.h"

#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

namespace prefs
{

namespace
{

struct Builtin {
    const char* name;
    const char* control;
    bool stretch; // the globe is stretched over the window, the others are tiled
};
constexpr Builtin kBuiltins[] = {
    {"globe1", "GIFbkglobe1", true},        {"forest1", "GIFbkforest1", false},
    {"mahogany1", "GIFbkmahogany1", false}, {"sky1", "GIFbkSky1", false},
    {"water1", "GIFbkwater1", false},
};
const char* const kOwnControl = "GIFbkgd1";

// Linear lookup by stored name; nullptr for any other name, the empty one included.
const Builtin* builtin(const QString& name)
{
    for (const Builtin& b : kBuiltins)
        if (name == QLatin1String(b.name)) return &b;
    return nullptr;
}

void applyColour(const QList<QLabel*>& labels, QPalette::ColorRole role, const QString& colourText)
{
    // An unparsable text returns before any label is touched.
    const auto colour = settings::tryTextToColour(colourText);
    if (!colour) return;
    for (QLabel* l : labels) {
        QPalette pal = l->palette();
        pal.setColor(role, settings::toQColor(*colour));
        l->setPalette(pal);
    }
}

// The picture sits behind every other control at the top left, 5 pixels smaller than the main
// window in each direction; it keeps that size when the window is later resized.
void place(context::AppContext& ctx, BackgroundPicture* pic)
{
    const QWidget* main = ctx.main().widget();
    // Lowered under its siblings so the labels paint above it.
    pic->lower();
    // E.g. a 400 x 300 main window gives 395 x 295; without a main window the control is 1 x 1.
    pic->setGeometry(0, 0, main ? main->width() - 5 : 1, main ? main->height() - 5 : 1);
}

} // namespace

// Only GIF files are taken, as the picture control reads them; the first frame is shown.
QImage loadBackgroundGif(const QString& path)
{
    QFile f(path);
    // The signature check rejects non-GIF files before any decoder runs; read() gives the first
    // frame, or a null image on failure.
    if (!f.open(QIODevice::ReadOnly) || !f.peek(6).startsWith("GIF8")) return {};
    QImageReader reader(&f, "gif");
    return reader.read();
}

const QStringList& builtinBackgrounds()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Builtin& b : kBuiltins)
            n << QString::fromLatin1(b.name);
        return n;
    }();
    return names;
}

QImage builtinBackground(const QString& name)
{
    // Unknown names are refused before the resource path is built from them.
    if (!builtin(name)) return {};
    return loadBackgroundGif(QStringLiteral(":/backgrounds/") + name + QStringLiteral(".gif"));
}

QString backgroundLoadError(const QString& path)
{
    return QStringLiteral("Error loading background gif image at ") + path;
}

void applyCaptionLabelColour(context::AppContext& ctx, const QString& colourText)
{
    applyColour(ctx.main().appearance().captionLabels, QPalette::Window, colourText);
}

void applyCaptionLabelFontColour(context::AppContext& ctx, const QString& colourText)
{
    applyColour(ctx.main().appearance().captionLabels, QPalette::WindowText, colourText);
}

void applyValueLabelFontColour(context::AppContext& ctx, const QString& colourText)
{
    applyColour(ctx.main().appearance().valueLabels, QPalette::WindowText, colourText);
}

void setLabelsTransparent(context::AppContext& ctx, bool transparent)
{
    for (QLabel* l : ctx.main().appearance().transparencySet) {
        l->setAutoFillBackground(!transparent);
        l->update();
    }
}

QColor windowColour(context::AppContext& ctx)
{
    const QWidget* client = ctx.main().appearance().clientArea;
    return client ? client->palette().color(QPalette::Window) : QColor(Qt::black);
}

void setWindowColour(context::AppContext& ctx, const QColor& colour)
{
    if (QWidget* client = ctx.main().appearance().clientArea) {
        QPalette pal = client->palette();
        pal.setColor(QPalette::Window, colour);
        client->setPalette(pal);
        client->update();
    }
}

BackgroundPicture* backgroundControl(context::AppContext& ctx, const QString& name)
{
    QWidget* client = ctx.main().appearance().clientArea;
    const Builtin* b = builtin(name);
    // nullptr for an unknown non-empty name or no client area; the empty name selects the user's
    // control.
    if (!client || (!b && !name.isEmpty())) return nullptr;
    const QString objectName = QString::fromLatin1(b ? b->control : kOwnControl);
    // Only direct children are searched. A missing control is created hidden at 20 x 17 and named,
    // so later calls find it.
    auto* pic = client->findChild<BackgroundPicture*>(objectName, Qt::FindDirectChildrenOnly);
    if (!pic) {
        pic = new BackgroundPicture(client);
        pic->setObjectName(objectName);
        pic->setGeometry(0, 0, 20, 17);
        pic->hide();
    }
    return pic;
}

void hideAllBackgrounds(context::AppContext& ctx)
{
    QWidget* client = ctx.main().appearance().clientArea;
    if (!client) return;
    // The extra empty name adds the user's control, six in all; none is nullptr here because the
    // client area exists.
    for (const QString& name : builtinBackgrounds() + QStringList{QString()}) {
        BackgroundPicture* pic = backgroundControl(ctx, name);
        pic->resize(1, 1);
        pic->hide();
    }
}

void showBuiltinBackground(context::AppContext& ctx, const QString& name)
{
    const Builtin* b = builtin(name);
    BackgroundPicture* pic = backgroundControl(ctx, name);
    // A known name is stored even without a main window, since the nullptr check comes after the
    // write.
    if (!b) return;
    ctx.writeSetting("Settings", "formbkgd", name);
    if (!pic) return;
    hideAllBackgrounds(ctx);
    // The GIF is decoded only on the first show; later shows reuse the control's picture.
    if (pic->picture().isNull()) pic->setPicture(builtinBackground(name));
    place(ctx, pic);
    // Stretch and tile are set opposite, so the globe is drawn scaled and the others repeated.
    pic->setStretch(b->stretch);
    pic->setTile(!b->stretch);
    pic->show();
}

void showOwnBackground(context::AppContext& ctx, const QImage& picture)
{
    BackgroundPicture* pic = backgroundControl(ctx, QString());
    if (!pic) return;
    hideAllBackgrounds(ctx);
    pic->clear();
    pic->setPicture(picture);
    place(ctx, pic);
    pic->setStretch(false);
    pic->setTile(true);
    pic->show();
}

void showPlainBackground(context::AppContext& ctx, const QColor& colour)
{
    hideAllBackgrounds(ctx);
    if (BackgroundPicture* own = backgroundControl(ctx, QString())) {
        own->clear();
        // The emptied user control is left 1 x 1 at x 400, keeping its y.
        own->setGeometry(400, own->y(), 1, 1);
        own->setStretch(false);
    }
    setWindowColour(ctx, colour);
}

void restoreBackground(context::AppContext& ctx)
{
    const QString bkgd = ctx.readSetting("Settings", "formbkgd");
    // Order matters: a built-in name first, then an absent or short value means plain colour,
    // anything else is a GIF path. E.g. "clRed" (5 characters) picks the colour, "/a.gif" (6) is
    // loaded as a file.
    if (builtinBackgrounds().contains(bkgd)) {
        showBuiltinBackground(ctx, bkgd);
    } else if (bkgd == settings::kAbsent || bkgd.size() < 6) {
        const QString colour = ctx.readSetting("Settings", "Formbkcolor");
        // An absent or unparsable colour gives black.
        const auto value =
            colour == settings::kAbsent ? std::nullopt : settings::tryTextToColour(colour);
        setWindowColour(ctx, value ? settings::toQColor(*value) : QColor(Qt::black));
    } else {
        const QImage picture = loadBackgroundGif(bkgd);
        // The failure is reported, and the user's control is still shown, empty.
        if (picture.isNull()) ctx.dialogs().message(backgroundLoadError(bkgd));
        showOwnBackground(ctx, picture);
    }
}

void restoreLabelColours(context::AppContext& ctx)
{
    // Each stored value is applied only when present; transparency is only turned on here, never
    // off.
    const QString labelColour = ctx.readSetting("Settings", "labelcolor");
    if (labelColour != settings::kAbsent) applyCaptionLabelColour(ctx, labelColour);
    const QString labelFont = ctx.readSetting("Settings", "Labelfcolor");
    if (labelFont != settings::kAbsent) applyCaptionLabelFontColour(ctx, labelFont);
    const QString statsFont = ctx.readSetting("Settings", "statsfcolor");
    if (statsFont != settings::kAbsent) applyValueLabelFontColour(ctx, statsFont);
    if (ctx.readFlag("Settings", "lbltrans")) setLabelsTransparent(ctx, true);
}

BackgroundPicture::BackgroundPicture(QWidget* parent) : QWidget(parent)
{
    // Mouse events pass through to the widgets beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName("Background picture");
}

void BackgroundPicture::setPicture(const QImage& picture)
{
    m_picture = picture;
    // The pixmap copy is kept for drawTiledPixmap, so tiling does not convert the image on each
    // paint.
    m_tiles = QPixmap::fromImage(picture);
    update();
}

void BackgroundPicture::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void BackgroundPicture::setTile(bool on)
{
    m_tile = on;
    update();
}

void BackgroundPicture::paintEvent(QPaintEvent*)
{
    // Stretch wins over tile; with neither, the picture is drawn once at natural size from the top
    // left.
    if (m_picture.isNull()) return;
    QPainter p(this);
    if (m_stretch)
        p.drawImage(rect(), m_picture);
    else if (m_tile)
        p.drawTiledPixmap(rect(), m_tiles);
    else
        p.drawImage(0, 0, m_picture);
}

} // namespace prefs

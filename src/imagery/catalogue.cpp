/*
 * Builds the Images, Forecasts and Reports menu entries from a tab-separated resource and turns
 * each entry into a command. The resource is parsed once into a static list, and the rest of the
 * code keeps pointers into that list. Image entries set window options, then run do_image through
 * the shared state and show their note afterwards. Note, web and link entries are keyed by their
 * row number. The browser opener is a replaceable static function.
 */
#include "imagery/catalogue.h"

#include "context/app_context.h"
#include "imagery/do_image.h"
#include "imagery/image_window.h"
#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/request.h"
#include "platform/dialogs.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace imagery
{

namespace
{

// Maps the data file's first column to a kind; any word not in the table, including a misspelt
// one, becomes Window.
CatalogueEntry::Kind kindOf(const QString& word)
{
    using K = CatalogueEntry::Kind;
    static const QHash<QString, K> kinds{
        {"image", K::Image},   {"note", K::Note},           {"web", K::Web},  {"link", K::Link},
        {"window", K::Window}, {"separator", K::Separator}, {"menu", K::Menu}};
    return kinds.value(word, K::Window);
}

QList<CatalogueEntry> readCatalogue()
{
    QList<CatalogueEntry> out;
    // A Qt resource path: when it cannot be opened the catalogue is simply empty and no menus or
    // commands come from it.
    QFile file(QStringLiteral(":/imagery/catalogue.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return out;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& raw : lines) {
        // Blank lines and lines starting with '#' are comments; a line with fewer than nine
        // tab-separated fields is dropped silently.
        if (raw.isEmpty() || raw.startsWith('#')) continue;
        const QStringList c = QString::fromUtf8(raw).split(QLatin1Char('\t'));
        if (c.size() < 9) continue;
        CatalogueEntry e;
        e.kind = kindOf(c[0]);
        // The row counts accepted entries only, so skipped lines do not leave gaps; command() uses
        // it as a unique key.
        e.row = int(out.size());
        e.path = c[1].split(QLatin1Char('|'));
        e.provider = c[2];
        e.source = c[3];
        e.localFile = c[4];
        e.title = c[5];
        e.options = c[6].split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The data file stores line breaks as the two-character text "\r\n", which becomes a real
        // CRLF here, so notes can span lines.
        e.extra = QString(c[7]).replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"));
        e.objectName = c[8];
        out << e;
    }
    return out;
}

UrlOpener& opener()
{
    static UrlOpener o = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return o;
}

} // namespace

// Note, web and link entries share one "catalogue:<row>" form, so row 7 gives "catalogue:7". Menu
// and separator entries have no command and give an empty string.
QString CatalogueEntry::command() const
{
    switch (kind) {
    case Kind::Image:
        return context::cmd::image(localFile);
    case Kind::Window:
        return extra;
    case Kind::Note:
    case Kind::Web:
    case Kind::Link:
        return QStringLiteral("catalogue:%1").arg(row);
    case Kind::Separator:
    case Kind::Menu:
        break;
    }
    return {};
}

QString CatalogueEntry::sourceUrl() const
{
    return net::Endpoints::instance().url(provider, source);
}

const QList<CatalogueEntry>& catalogue()
{
    // Read on first use and never changed afterwards, so the entry pointers captured in registered
    // commands and returned by imageEntries stay valid for the program's life.
    static const QList<CatalogueEntry> entries = readCatalogue();
    return entries;
}

QList<const CatalogueEntry*> imageEntries()
{
    QList<const CatalogueEntry*> out;
    for (const CatalogueEntry& e : catalogue())
        if (e.kind == CatalogueEntry::Kind::Image) out << &e;
    return out;
}

void addCatalogueMenus(context::MenuModel& model)
{
    // The three top menus are added first, so that entries whose path starts with one of them find
    // it already present.
    for (const char* top : {"&Images", "&Forecasts", "&Reports"})
        model.addMenu({QString::fromLatin1(top)});
    for (const CatalogueEntry& e : catalogue()) {
        switch (e.kind) {
        case CatalogueEntry::Kind::Menu:
            model.addMenu(e.path);
            break;
        case CatalogueEntry::Kind::Separator:
            model.addSeparator(e.path);
            break;
        // Image, note, web, link and window entries all become plain menu entries; the "hidden"
        // option keeps one registered but not visible.
        default: {
            context::MenuEntry m;
            m.path = e.path;
            m.command = e.command();
            m.objectName = e.objectName;
            m.visible = !e.has("hidden");
            model.add(m);
        }
        }
    }
}

// Window entries are skipped because their command belongs to another subsystem. Each lambda
// captures ctx by reference, so the context must outlive the command registry.
void registerCatalogueCommands(context::AppContext& ctx)
{
    for (const CatalogueEntry& e : catalogue()) {
        const CatalogueEntry* entry = &e;
        switch (e.kind) {
        case CatalogueEntry::Kind::Image:
            ctx.commands().add(e.command(), [&ctx, entry] { runImageEntry(ctx, *entry); });
            break;
        case CatalogueEntry::Kind::Note:
            ctx.commands().add(e.command(), [&ctx, entry] { runNoteEntry(ctx, *entry); });
            break;
        case CatalogueEntry::Kind::Web:
            ctx.commands().add(e.command(), [&ctx, entry] { runWebEntry(ctx, *entry); });
            break;
        case CatalogueEntry::Kind::Link:
            ctx.commands().add(e.command(), [&ctx, entry] { runLinkEntry(ctx, *entry); });
            break;
        default:
            break;
        }
    }
}

bool runImageEntry(context::AppContext& ctx, const CatalogueEntry& e)
{
    TfrmImage& w = imageWindow(ctx);
    // These options are set on the window before do_image loads the picture; setAnimate records
    // the wish even with no GIF loaded, so playback starts when the new GIF arrives.
    if (e.has("frame2")) {
        w.setAnimate(true);
        w.setCurrentFrame(2);
    }
    if (e.has("white")) w.setWindowColour(Qt::white);
    w.setTitle(e.title);
    if (e.has("animate")) w.setAnimate(true);
    if (e.has("nomax")) {
        w.setMaximizeButton(false);
        w.setWindowColour(Qt::white);
    }
    ImageRequest request;
    request.url = e.sourceUrl();
    request.title = e.title;
    request.file = e.localFile;
    request.target = windowTarget(ctx);
    const bool shown = do_image(ctx, request).ok;
    // The note is shown whether or not the picture was fetched and shown.
    if (!e.extra.isEmpty()) ctx.dialogs().message(e.extra);
    return shown;
}

ImageResult fetchImageEntry(context::AppContext& ctx, const CatalogueEntry& e)
{
    ImageRequest request;
    request.url = e.sourceUrl();
    request.title = e.title;
    request.file = e.localFile;
    request.target = ImageRequest::Target::None;
    ImageResult result = do_image(ctx, request);
    // The menu entry starts the window playing the loop, which shows its next frame at once.
    if (e.has("animate") || e.has("frame2")) result.picture.setCurrentFrame(2);
    if (!e.extra.isEmpty()) ctx.dialogs().message(e.extra);
    return result;
}

void runNoteEntry(context::AppContext& ctx, const CatalogueEntry& e)
{
    ctx.dialogs().message(e.extra);
}

void runWebEntry(context::AppContext&, const CatalogueEntry& e)
{
    openInBrowser(QUrl(e.sourceUrl()));
}

void runLinkEntry(context::AppContext& ctx, const CatalogueEntry& e)
{
    const QString url = e.sourceUrl();
    // Whether the site answers or not, the browser is opened.
    net::fetch(ctx.client(), url,
               {.TimeOut = net::kPageTimeOut,
                .ReportLevel = net::kKeep,
                .Referer = e.extra,
                .DiscardBody = true});
    openInBrowser(QUrl(url));
}

// Traced on "R&&D &Maps": at the first '&' the next is '&', so one '&' is kept and both are
// skipped; at " &M" the '&' is dropped and 'M' kept, giving "R&D Maps". A lone trailing '&' gives
// nothing.
QString withoutAccessKeys(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                out += QLatin1Char('&');
            ++i;
            if (i < caption.size() && caption[i] != QLatin1Char('&')) out += caption[i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

const CatalogueEntry* findImageEntry(const QString& caption)
{
    // The first image entry in catalogue order that matches any of the four forms wins.
    for (const CatalogueEntry* e : imageEntries()) {
        const QString path = e->path.join(QStringLiteral(" / "));
        if (caption == e->caption() || caption == withoutAccessKeys(e->caption()) ||
            caption == path || caption == withoutAccessKeys(path))
            return e;
    }
    return nullptr;
}

QString listLine(const CatalogueEntry& e)
{
    QStringList options;
    // Options are listed in this fixed order, whatever order the data file gives them; "hidden" is
    // never listed.
    for (const char* o : {"animate", "white", "nomax", "frame2"})
        if (e.has(o)) options << QString::fromLatin1(o);
    return QStringList{
        e.path.join(QStringLiteral(" / ")), e.provider, e.source, e.localFile, e.title,
        options.join(QLatin1Char(','))}
        .join(QLatin1Char('\t'));
}

UrlOpener setUrlOpener(UrlOpener o)
{
    UrlOpener previous = opener();
    // An empty opener restores the default that opens the desktop browser, so a test can hand back
    // what it received, even if empty.
    opener() = o ? std::move(o) : [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return previous;
}

void openInBrowser(const QUrl& url)
{
    opener()(url);
}

} // namespace imagery

#pragma once
// The image catalogue: every entry of the Images, Forecasts and Reports menus that this
// subsystem owns, read from its data file (data/imagery/catalogue.tsv) at start-up. Image entries
// fill in the shared download state and run do_image; note, web page and link entries show a
// note or open a page; window entries name a command another subsystem registers.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QUrl;

namespace context
{
class AppContext;
class MenuModel;
} // namespace context

namespace imagery
{

struct ImageResult;

struct CatalogueEntry {
    enum class Kind { Image, Note, Web, Link, Window, Separator, Menu };
    Kind kind = Kind::Image;
    int row = 0;         // position in the data file, from 0
    QStringList path;    // top menu, submenus, caption, as stored
    QString provider;    // party id in the endpoints table
    QString source;      // path part of the source URL
    QString localFile;   // bare local file name
    QString title;       // image window title
    QStringList options; // animate, white, nomax, frame2, hidden
    QString extra;       // image and note entries: the note; window: the command; link: the referer
    QString objectName;

    QString caption() const { return path.value(path.size() - 1); }
    bool has(const char* option) const { return options.contains(QLatin1String(option)); }
    // The command the menu entry runs.
    QString command() const;
    // "http://" + the provider's host + source path.
    QString sourceUrl() const;
};

// The catalogue, in menu order. Read once from the data file.
const QList<CatalogueEntry>& catalogue();
// The image entries only.
QList<const CatalogueEntry*> imageEntries();

// Adds the catalogue's menu entries (and the three top menus) to the model. Text reports of the
// Forecasts and Reports menus come from the reports subsystem and go before these.
void addCatalogueMenus(context::MenuModel& model);
// Registers the commands of the image, note, web page and link entries.
void registerCatalogueCommands(context::AppContext& ctx);

// The image entry procedure: options, shared state, do_image, then the note. Returns what
// do_image returned.
bool runImageEntry(context::AppContext& ctx, const CatalogueEntry& entry);
// The entry's picture for the terminal: fetched and decoded with no window, then the note.
ImageResult fetchImageEntry(context::AppContext& ctx, const CatalogueEntry& entry);
void runNoteEntry(context::AppContext& ctx, const CatalogueEntry& entry);
void runWebEntry(context::AppContext& ctx, const CatalogueEntry& entry);
void runLinkEntry(context::AppContext& ctx, const CatalogueEntry& entry);

// The image entry whose caption (as stored, or with the "&" access keys taken out) or whole
// menu path (joined by " / ", either form) is `caption`; nullptr when none.
const CatalogueEntry* findImageEntry(const QString& caption);
// A caption without its access keys: "&&" becomes "&", a single "&" goes.
QString withoutAccessKeys(const QString& caption);
// One line of `skyglass --list-images`: menu path, party, source path, local file, title,
// display options, tab-separated.
QString listLine(const CatalogueEntry& entry);

// Opens a web address in the user's browser. Replaceable so that tests record the address
// instead of starting a browser; returns the previous opener.
using UrlOpener = std::function<void(const QUrl&)>;
UrlOpener setUrlOpener(UrlOpener opener);
void openInBrowser(const QUrl& url);

} // namespace imagery

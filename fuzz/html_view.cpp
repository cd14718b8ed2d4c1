// A downloaded page on its way to the screen: the page bytes as they arrive, written out again
// as safe HTML and shown in the HTML view (offscreen), laid out to the end and painted.
//
// Input: the page bytes.
//
// Nothing crashes or hangs; the written page, parsed again, holds only the elements and
// attributes of the safe subset, links only to web and mail addresses, and no element deeper
// than the nesting cap.

#include "reference/html_view.h"
#include "fuzz_check.h"
#include "html/safe_html.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gumbo.h>

#include <vector>

namespace
{

QApplication* g_app = nullptr;
QTemporaryDir* g_dir = nullptr;
reference::THtmlView* g_view = nullptr;

const QSet<QByteArray> kElements = {
    "html", "head",   "body",  "a",      "b",          "i",       "u",       "s",     "strike",
    "em",   "strong", "small", "big",    "sub",        "sup",     "tt",      "code",  "kbd",
    "samp", "var",    "cite",  "dfn",    "font",       "nobr",    "q",       "abbr",  "acronym",
    "span", "p",      "div",   "center", "blockquote", "pre",     "address", "h1",    "h2",
    "h3",   "h4",     "h5",    "h6",     "ul",         "ol",      "li",      "dl",    "dt",
    "dd",   "br",     "hr",    "img",    "table",      "caption", "thead",   "tbody", "tfoot",
    "tr",   "td",     "th"};
const QSet<QByteArray> kAttributes = {"href",   "name",        "src",         "alt",     "width",
                                      "height", "color",       "size",        "type",    "start",
                                      "border", "cellpadding", "cellspacing", "bgcolor", "align",
                                      "valign", "colspan",     "rowspan",     "nowrap",  "text"};

QByteArray nameOf(const GumboElement& e)
{
    if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
    GumboStringPiece piece = e.original_tag;
    gumbo_tag_from_original_text(&piece);
    return QByteArray(piece.data, static_cast<qsizetype>(piece.length)).toLower();
}

// Walks the written page as the parser reads it back.
void checkSubset(const QString& written)
{
    const QByteArray bytes = written.toUtf8();
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, bytes.constData(),
                                                static_cast<size_t>(bytes.size()));
    struct Frame {
        const GumboNode* node;
        int depth;
    };
    std::vector<Frame> stack{{out->root, 0}};
    while (!stack.empty()) {
        const Frame f = stack.back();
        stack.pop_back();
        if (f.node->type != GUMBO_NODE_ELEMENT) continue;
        const GumboElement& e = f.node->v.element;
        const QByteArray name = nameOf(e);
        if (e.tag_namespace != GUMBO_NAMESPACE_HTML || !kElements.contains(name)) {
            fuzz::show("element", name);
            fuzz::show("written", written);
            FUZZ_CHECK(!"an element outside the safe subset");
        }
        // html and body, and the cap of 32 written elements.
        FUZZ_CHECK(f.depth <= 2 + 32);
        for (unsigned i = 0; i < e.attributes.length; ++i) {
            const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
            const QByteArray attr(a->name);
            if (!kAttributes.contains(attr)) {
                fuzz::show("attribute", attr);
                fuzz::show("written", written);
                FUZZ_CHECK(!"an attribute outside the safe subset");
            }
            if (attr == "href" || attr == "src") {
                const QByteArray value = QByteArray(a->value).toLower();
                // A scheme is what comes before a ':' that no '/', '?' or '#' precedes.
                const qsizetype colon = value.indexOf(':');
                qsizetype path = value.size();
                for (const char c : {'/', '?', '#', '\\'})
                    if (value.contains(c)) path = qMin(path, value.indexOf(c));
                if (colon >= 0 && colon < path && !value.startsWith("http:") &&
                    !value.startsWith("https:") && !value.startsWith("mailto:")) {
                    fuzz::show("address", value);
                    FUZZ_CHECK(!"a link or picture of another scheme");
                }
            }
        }
        for (unsigned i = 0; i < e.children.length; ++i)
            stack.push_back({static_cast<const GumboNode*>(e.children.data[i]), f.depth + 1});
    }
    gumbo_destroy_output(&kGumboDefaultOptions, out);
}

} // namespace

// Font look-ups for characters the first font lacks leave fontconfig patterns behind that no
// longer have an owner; they belong to the library, not to the page.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "skyglass-fuzz";
    static char* argv[] = {name, nullptr};
    g_app = new QApplication(argc, argv);
    g_dir = new QTemporaryDir;
    g_view = new reference::THtmlView;
    g_view->resize(634, 294);
    g_view->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray page(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The sanitizer alone: whatever it writes stays inside the subset.
    const html::SafeHtml safe = html::sanitize(QString::fromLatin1(page));
    if (safe.ok())
        checkSubset(safe.html);
    else
        FUZZ_CHECK(safe.html.isEmpty());

    // The whole way, as the windows take a page: from a file, into the view, onto the screen.
    const QString path = g_dir->filePath("page.html");
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(page) == page.size());
    f.close();
    const bool shown = g_view->LoadFromFile(path);
    FUZZ_CHECK(shown == g_view->loadError().isEmpty());
    g_view->document()->size(); // laid out to the end
    QImage screen(g_view->viewport()->size(), QImage::Format_ARGB32);
    g_view->viewport()->render(&screen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

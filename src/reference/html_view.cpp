#include "reference/html_view.h"

#include "html/safe_html.h"
#include "text/cut.h"

#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

namespace reference
{

THtmlView::THtmlView(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName("HtmlView1");
    setAccessibleName("Page");
    setOpenLinks(false); // the page came from elsewhere: its links go to the browser
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &THtmlView::linkClicked);
    openExternal = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    setDefaultFonts("Times New Roman", "Courier New");
}

void THtmlView::setDefBackground(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colour);
    setPalette(pal);
}

QColor THtmlView::defBackground() const
{
    return palette().color(QPalette::Base);
}

// The faces asked for, with the metric-compatible Liberation faces in front of them.
void THtmlView::setDefaultFonts(const QString& proportional, const QString& fixed)
{
    auto families = [](const QString& face) {
        if (face == QLatin1String("Times New Roman"))
            return QStringList{"Liberation Serif", face, "serif"};
        if (face == QLatin1String("Courier New"))
            return QStringList{"Liberation Mono", face, "monospace"};
        return QStringList{face};
    };
    m_font = document()->defaultFont();
    m_font.setFamilies(families(proportional));
    // The toolkit already sets fixed-pitch text in "Courier New" (Liberation Mono here); a style
    // sheet, which costs time on every element of a big page, only for another face.
    m_styleSheet.clear();
    if (fixed != QLatin1String("Courier New")) {
        QStringList quoted;
        for (const QString& family : families(fixed))
            quoted << QLatin1Char('\'') + family + QLatin1Char('\'');
        m_styleSheet = QStringLiteral("pre, code, tt, kbd, samp { font-family: %1; }")
                           .arg(quoted.join(QStringLiteral(", ")));
    }
    document()->setDefaultFont(m_font);
    document()->setDefaultStyleSheet(m_styleSheet);
}

bool THtmlView::LoadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error.clear();
        clear();
        return false;
    }
    const QByteArray bytes = f.readAll();
    // Pages of the time are Windows-1252; a page that says it is UTF-8 is taken at its word.
    const QByteArray head = bytes.left(1024).toLower();
    const bool utf8 = head.contains("charset=utf-8") || head.contains("charset=\"utf-8\"");
    // The page came from a server: the view only ever sees it written out again as safe HTML.
    const html::SafeHtml page =
        html::sanitize(utf8 ? QString::fromUtf8(bytes) : text::fromPage(bytes));
    m_error = page.error;
    // A new document takes the old one's place, which is freed once the new page is painted:
    // taking a big page apart costs about as much as building one.
    auto* doc = new QTextDocument(this);
    doc->setDefaultFont(m_font);
    doc->setDefaultStyleSheet(m_styleSheet);
    if (page.ok())
        doc->setHtml(page.html);
    else
        doc->setPlainText(page.error);
    // The old document is let go of first, so the view does not delete it on the spot.
    QTextDocument* old = document();
    const bool ours =
        old && (old->parent() == this || isAncestorOf(qobject_cast<QWidget*>(old->parent())) ||
                (old->parent() && old->parent()->parent() == this));
    if (ours) old->setParent(nullptr);
    setDocument(doc);
    if (ours) old->deleteLater();
    return page.ok();
}

QVariant THtmlView::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource) {
        if (!m_viewImages) {
            // Nothing is fetched or read: an empty, see-through stand-in keeps the layout.
            QImage none(1, 1, QImage::Format_ARGB32);
            none.fill(Qt::transparent);
            return none;
        }
    }
    if (type == QTextDocument::StyleSheetResource)
        return QVariant(); // no outside style sheets either
    return QTextBrowser::loadResource(type, name);
}

void THtmlView::linkClicked(const QUrl& url)
{
    const QUrl target = m_base.isValid() ? m_base.resolved(url) : url;
    // Only addresses a browser can open; a link into this machine's files is not followed.
    const QString scheme = target.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("mailto")) &&
        openExternal)
        openExternal(target);
}

void THtmlView::Print(QPrinter& printer, int from, int to)
{
    printer.setPageMargins(QMarginsF(PrintMarginLeft * 10, PrintMarginTop * 10,
                                     PrintMarginRight * 10, PrintMarginBottom * 10),
                           QPageLayout::Millimeter);
    // The document's own printing stops at its last page however far the range reaches.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(from, to);
    document()->print(&printer);
}

} // namespace reference

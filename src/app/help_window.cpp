/*
 * Shows the bundled help pages from the :/help resources in a top-level window, with a Contents
 * button and a search box above a text browser. The static lookups map topic numbers, topic names
 * and asking windows to page files through the kTopics table, and showPage loads the chosen file
 * as a qrc URL. A search reads the plain text of every page and lists the matches as links. When
 * one of those qrc pages then opens, the browser finds the first searched word on it.
 */
#include "app/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace app
{

namespace
{

// One help page: the name used by "help:<name>" and the file under :/help. A null windowClass
// means no window opens this page directly.
struct Topic {
    const char* name;
    const char* page;
    const char* windowClass; // the window whose help opens this page
};
// In the order of the contents page. The forecast, image, preferences and country windows
// open the contents, as the main window does; their pages are reached from there.
constexpr Topic kTopics[] = {
    {"main", "main-window.html", "app::TForm1"},
    {"chooser", "chooser.html", "TfrmLocation"},
    {"forecast", "forecast.html", nullptr},
    {"image", "image.html", nullptr},
    {"prefs", "preferences.html", nullptr},
    {"appearance", "appearance.html", "TfrmOptions"},
    {"web", "country.html", nullptr},
    {"usercam", "addcam.html", "TDlgAddUserCam"},
    {"state", "state.html", "TSelectState_dlg"},
    {"cli", "command-line.html", nullptr},
    {"faq", "faq.html", nullptr},
};

// Returns the page's text without markup, which is what the search looks in. A page that cannot be
// opened gives an empty string, so no search ever finds it.
QString plainText(const QString& page)
{
    QFile f(QStringLiteral(":/help/") + page);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    return doc.toPlainText();
}

// The lazy match takes only the first title. Because '.' does not cross a line break here, a title
// split over lines falls back to the file name.
QString title(const QString& page)
{
    QFile f(QStringLiteral(":/help/") + page);
    if (!f.open(QIODevice::ReadOnly)) return page;
    static const QRegularExpression re(QStringLiteral("<title>(.*?)</title>"));
    const auto m = re.match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1) : page;
}

} // namespace

// Qt::Window keeps this a separate top-level window even when it is given a parent.
HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)), m_search(new QLineEdit(this))
{
    setObjectName("HelpWindow");
    setWindowTitle("Skyglass - Help");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 6, 6, 0);
    auto* contents = new QPushButton("&Contents", this);
    contents->setObjectName("btnContents");
    auto* label = new QLabel("&Search:", this);
    // The buddy makes the label's Alt+S shortcut move focus into the search box.
    label->setBuddy(m_search);
    m_search->setObjectName("txtSearch");
    m_search->setAccessibleName("Search the help");
    m_search->setPlaceholderText("a word on any page");
    auto* find = new QPushButton("&Find", this);
    find->setObjectName("btnFind");
    row->addWidget(contents);
    row->addSpacing(12);
    row->addWidget(label);
    row->addWidget(m_search, 1);
    row->addWidget(find);
    layout->addLayout(row);
    layout->addWidget(m_browser);
    m_browser->setObjectName("helpBrowser");
    m_browser->setOpenExternalLinks(true);
    // The search path lets relative links inside a page resolve to other bundled pages. Links to
    // outside sites are handed to the system browser instead.
    m_browser->setSearchPaths({QStringLiteral(":/help")});
    connect(contents, &QPushButton::clicked, this, [this] { showPage("index.html"); });
    connect(find, &QPushButton::clicked, this, &HelpWindow::search);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::search);
    // A page opened from the search results shows the word found.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        // The search results are set as HTML rather than loaded from a qrc source. Only a page
        // opened afterwards triggers the find, and only for the first word searched.
        if (!m_lastSearch.isEmpty() && m_browser->source().scheme() == QLatin1String("qrc"))
            m_browser->find(m_lastSearch.split(' ', Qt::SkipEmptyParts).value(0));
    });
    resize(600, 520);
}

QString HelpWindow::pageForTopic(int topic)
{
    // Topic 1018 gives the FAQ page, and any other number, 0 included, gives the contents.
    switch (topic) {
    case 1018:
        return QStringLiteral("faq.html");
    default:
        return QStringLiteral("index.html");
    }
}

QString HelpWindow::pageForName(const QString& name)
{
    for (const Topic& t : kTopics)
        if (name == QLatin1String(t.name)) return QString::fromLatin1(t.page);
    return {};
}

QStringList HelpWindow::topicNames()
{
    QStringList names;
    for (const Topic& t : kTopics)
        names << QString::fromLatin1(t.name);
    return names;
}

// For example, a window whose class is "app::TfrmLocation" ends with "::TfrmLocation", so it gets
// chooser.html. A null window gets the contents.
QString HelpWindow::pageForWindow(const QWidget* window)
{
    if (!window) return QStringLiteral("index.html");
    const QString cls = QString::fromLatin1(window->metaObject()->className());
    for (const Topic& t : kTopics) {
        // The main window's help is the contents, as its F1 has always opened.
        if (!t.windowClass || QLatin1String(t.windowClass) == QLatin1String("app::TForm1"))
            continue;
        // The suffix test lets a window whose class sits in a namespace match a table entry
        // written without one.
        if (cls == QLatin1String(t.windowClass) ||
            cls.endsWith(QStringLiteral("::") + QLatin1String(t.windowClass)))
            return QString::fromLatin1(t.page);
    }
    return QStringLiteral("index.html");
}

QStringList HelpWindow::pagesContaining(const QString& words)
{
    // simplified() collapses runs of spaces, so "  rain   radar " becomes the two words "rain" and
    // "radar". A blank search returns an empty list before any page is read.
    const QStringList wanted = words.simplified().split(' ', Qt::SkipEmptyParts);
    QStringList found;
    if (wanted.isEmpty()) return found;
    // The contents page is searched first, then the topic pages in table order, which is the order
    // the results are listed in.
    QStringList pages{QStringLiteral("index.html")};
    for (const Topic& t : kTopics)
        pages << QString::fromLatin1(t.page);
    for (const QString& page : pages) {
        const QString text = plainText(page);
        bool all = true;
        // Each word is matched as a substring anywhere in the page, not as a whole word. For
        // example, "rain" also matches "drain".
        for (const QString& w : wanted)
            all = all && text.contains(w, Qt::CaseInsensitive);
        if (all) found << page;
    }
    return found;
}

void HelpWindow::search()
{
    m_lastSearch = m_search->text().simplified();
    const QStringList pages = pagesContaining(m_lastSearch);
    QString html =
        QStringLiteral("<html><body><h2>Search: %1</h2>").arg(m_lastSearch.toHtmlEscaped());
    if (pages.isEmpty()) {
        html += QStringLiteral("<p>No page mentions it.</p>");
    } else {
        html += QStringLiteral("<p>Pages that mention it:</p><ul>");
        // The links use qrc URLs, so following one fires the sourceChanged handler that marks the
        // word.
        for (const QString& page : pages)
            html += QStringLiteral("<li><a href=\"qrc:/help/%1\">%2</a></li>")
                        .arg(page, title(page).toHtmlEscaped());
        html += QStringLiteral("</ul>");
    }
    html += QStringLiteral("<p><a href=\"qrc:/help/index.html\">Contents</a></p></body></html>");
    m_browser->setHtml(html);
    show();
    raise();
}

void HelpWindow::showPage(const QString& page)
{
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/") + page));
    show();
    raise();
    activateWindow();
}

void HelpWindow::showTopic(int topic)
{
    showPage(pageForTopic(topic));
}

} // namespace app

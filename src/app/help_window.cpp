#include "app/help_window.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace app {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName("HelpWindow");
    setWindowTitle("Skyglass - Help");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({QStringLiteral(":/help")});
    resize(560, 480);
}

QString HelpWindow::pageForTopic(int topic)
{
    switch (topic) {
    case 1018: return QStringLiteral("faq.html");
    default: return QStringLiteral("index.html");
    }
}

void HelpWindow::showTopic(int topic)
{
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/") + pageForTopic(topic)));
    show();
    raise();
    activateWindow();
}

} // namespace app

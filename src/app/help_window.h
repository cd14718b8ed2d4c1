#pragma once
// The bundled help: HTML pages shown in a window of their own. Topic 0 is the contents page;
// other topic numbers map to their pages (1018: the weather FAQ).

#include <QWidget>

class QTextBrowser;

namespace app {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void showTopic(int topic);
    QTextBrowser* browser() const { return m_browser; }

    static QString pageForTopic(int topic);

private:
    QTextBrowser* m_browser;
};

} // namespace app

#pragma once
// The bundled help: HTML pages shown in a window of their own, with a search box that finds a
// word across every page. Topic 0 is the contents page ("help:contents"), 1018 the weather
// FAQ; each window has a page under a topic name ("chooser", "image", ...), opened by
// "help:<name>".

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTextBrowser;

namespace app
{

class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void showTopic(int topic);
    void showPage(const QString& page);
    QTextBrowser* browser() const { return m_browser; }
    QLineEdit* searchBox() const { return m_search; }

    static QString pageForTopic(int topic);
    // The page of a topic name; empty for a name without one.
    static QString pageForName(const QString& name);
    // The topic names with pages of their own.
    static QStringList topicNames();
    // The page for help asked from `window`: its own page where its help opens one, else the
    // contents.
    static QString pageForWindow(const QWidget* window);
    // The pages that contain every word of `words` (letter case ignored), in contents order.
    static QStringList pagesContaining(const QString& words);
    // Lists the pages found for the search box's text and marks the first match.
    void search();

private:
    QTextBrowser* m_browser;
    QLineEdit* m_search;
    QString m_lastSearch;
};

} // namespace app

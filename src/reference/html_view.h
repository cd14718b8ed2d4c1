#pragma once
// The HTML view: shows a local HTML file (a downloaded page, made safe first) with pictures
// switched off, on a default background colour, in the default proportional and fixed-pitch
// families; links open in the user's browser, resolved against the address the page came
// from; prints page ranges.

#include <QTextBrowser>
#include <QUrl>

#include <functional>

class QPrinter;

namespace reference
{

class THtmlView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit THtmlView(QWidget* parent = nullptr);

    // Shows the file (its bytes taken as Windows-1252 unless the page names UTF-8), parsed and
    // written out again as safe HTML. False when it cannot be read (the view is then empty) or
    // when the page is refused (the view then shows why, as does loadError()).
    bool LoadFromFile(const QString& path);
    QString loadError() const { return m_error; }
    // The address relative links of the shown page resolve against.
    void setBaseUrl(const QUrl& url) { m_base = url; }

    // The background where a page sets none.
    void setDefBackground(const QColor& colour);
    QColor defBackground() const;
    // Pictures are never loaded while this is off.
    void setViewImages(bool on) { m_viewImages = on; }
    bool viewImages() const { return m_viewImages; }
    // Proportional and fixed-pitch default families.
    void setDefaultFonts(const QString& proportional, const QString& fixed);

    // Margins of printed pages, in centimetres.
    double PrintMarginLeft = 2.0, PrintMarginRight = 2.0, PrintMarginTop = 2.0,
           PrintMarginBottom = 2.0;
    // Prints pages `from` to `to` of the shown document (pages past its end are not there).
    void Print(QPrinter& printer, int from, int to);

    // Where a link click goes; QDesktopServices::openUrl unless replaced.
    std::function<void(const QUrl&)> openExternal;

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void linkClicked(const QUrl& url);

    QUrl m_base;
    bool m_viewImages = false;
    QFont m_font;
    QString m_styleSheet;
    QString m_error;
};

} // namespace reference

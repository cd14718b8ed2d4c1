#pragma once
// What the report routines need of the forecast window: its text area, caption, status line,
// the county field, the state picker and the zip field. TfrmForecast is one; a terminal run
// uses TextReportView, which keeps what the window would show.

#include <QString>
#include <QStringList>

namespace reports
{

class ReportView
{
public:
    virtual ~ReportView() = default;
    virtual void setStatus(const QString& text) = 0; // the window's status line
    virtual void repaint() {}
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual QString text() const = 0; // the text area
    virtual void setText(const QString& text) = 0;
    virtual QString fontName() const = 0;
    virtual void setFontName(const QString& name) = 0;
    virtual bool isShown() const = 0;
    virtual QString countyText() const = 0;
    virtual void setCountyText(const QString& text) = 0;
    virtual bool pickerVisible() const = 0;
    virtual void setPickerVisible(bool visible) = 0;
    virtual QString pickerText() const = 0;
    virtual void setPickerText(const QString& text) = 0;
    virtual void fillPicker(const QStringList& items) = 0; // cleared first
    virtual QString zipText() const = 0;
};

// The forecast window's state without a window.
class TextReportView : public ReportView
{
public:
    QString captionText = QStringLiteral("Skyglass - Forecast");
    QString body;
    QString font = QStringLiteral("MS Sans Serif");
    QString county;
    QString picker;
    QStringList pickerItems;
    bool pickerShown = false;
    QString zip;
    bool shown = false;
    QStringList statusTexts; // every status text, in order

    void setStatus(const QString& text) override { statusTexts << text; }
    QString caption() const override { return captionText; }
    void setCaption(const QString& caption) override { captionText = caption; }
    QString text() const override { return body; }
    void setText(const QString& text) override { body = text; }
    QString fontName() const override { return font; }
    void setFontName(const QString& name) override { font = name; }
    bool isShown() const override { return shown; }
    QString countyText() const override { return county; }
    void setCountyText(const QString& text) override { county = text; }
    bool pickerVisible() const override { return pickerShown; }
    void setPickerVisible(bool visible) override { pickerShown = visible; }
    QString pickerText() const override { return picker; }
    void setPickerText(const QString& text) override { picker = text; }
    void fillPicker(const QStringList& items) override { pickerItems = items; }
    QString zipText() const override { return zip; }
};

// The name the fixed-pitch reports switch the text area to.
inline const QString kFixedsys = QStringLiteral("Fixedsys");

// Report text for display: the line ends of the pages (CR LF, and the CR CR LF the link cut
// makes of a CR LF) as plain line breaks.
QString displayText(const QString& text);

} // namespace reports

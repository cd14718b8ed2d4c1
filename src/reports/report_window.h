#pragma once
// TfrmForecast: the one text window for every report: forecasts and nowcasts cut to a county,
// NWS statements, air pollution, crop weather, the earthquake bulletin and the census tables.
// A main-window menu entry sets report_kind and shows it; showing it minimises the main
// window and closing it restores the main window.

#include "reports/report_view.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QWindow;

namespace context
{
class AppContext;
}

namespace reports
{

class TfrmForecast : public QMainWindow, public ReportView
{
    Q_OBJECT
public:
    explicit TfrmForecast(context::AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmForecast() override;

    // A main-window report entry: sets the kind, shows the window and brings it to the front;
    // the activation then starts the report.
    void showReport(const QString& kind);

    // Event handlers.
    void FormShow();
    void FormActivate();
    void FormResize();
    void FormClose();
    void process_s1s2();
    void btnGetitClick();
    void mnubgColorClick();
    void mnuLargefontClick();
    void mnuSmallfontClick();
    void mnuWordwrapOff1Click();
    void mnuwordwrapOn1Click();
    void mnuPrintClick();
    void mnuCloseWindowClick();
    void mnuHelpClick();

    // The lines a print gives: the text area's lines and the closing lines.
    QStringList printedLines() const;
    // Prints the report on `printer` in the text area's font.
    void printReport(QPrinter& printer) const;

    // ReportView
    void setStatus(const QString& text) override;
    void repaint() override;
    QString caption() const override;
    void setCaption(const QString& caption) override;
    QString text() const override;
    void setText(const QString& text) override;
    QString fontName() const override;
    void setFontName(const QString& name) override;
    bool isShown() const override { return isVisible(); }
    QString countyText() const override;
    void setCountyText(const QString& text) override;
    bool pickerVisible() const override;
    void setPickerVisible(bool visible) override;
    QString pickerText() const override;
    void setPickerText(const QString& text) override;
    void fillPicker(const QStringList& items) override;
    QString zipText() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controls; tests and other windows find them by object name.
    QPlainTextEdit* RichEdit1;
    QLabel* lblCounty;
    QLineEdit* editCounty;
    QLabel* lblState;
    QComboBox* cboState;
    QLabel* lblZip;
    QLineEdit* txtZip;
    QPushButton* btnGetit;
    QLabel* StatusBar1; // the status line's one text
    QAction* mnubgColor;
    QAction* mnuLargefont;
    QAction* mnuSmallfont;
    QAction* mnuWordwrapOff1;
    QAction* mnuwordwrapOn1;
    QAction* mnuPrint;
    QAction* mnuCloseWindow;
    QAction* mnuHelp;

    void buildMenu();
    void setTextSize(int points);
    // The outer size of the window, caption and borders included.
    int outerHeight() const;
    int outerWidth() const;
    void setCountyRowVisible(bool visible);
    void setStateRowVisible(bool visible);
    void setZipRowVisible(bool visible);
    // Runs a handler's work; errors of the client or of a conversion end it with the error box.
    void guarded(const std::function<void()>& work);
    void onFocusWindowChanged(QWindow* window);

    context::AppContext& ctx;
    bool m_busy = false;
    QPointer<QWindow> m_lastFocus;
};

} // namespace reports

#pragma once
// The web page window: country facts from the Factbook with the country's flag above the page
// and its map in the image window ("ci"), or the fire centre's incident report ("usfi"). The
// purpose is the shared `web_mode`, set before the window is shown.

#include "context/app_context.h"

#include <QMainWindow>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace reference
{

class THtmlView;

class TfrmWeb : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmWeb(context::AppContext& ctx, QWidget* parent = nullptr);
    ~TfrmWeb() override;

    // The page address, and the chosen country (kept until the next Go).
    QString url;
    QString code;
    QString name;

    void FormShow();
    void FormResize();
    void btnGoClick();
    void btnReloadClick() { btnGoClick(); }
    void btnStopClick();
    void mnuPrint1Click();
    void mnuClose1Click();
    void mnuHelpContentsF11Click();
    void load_countries();
    // The flag and the map; false when the client raised an error (shown in the error box).
    bool download_images();
    void show_images();
    void close_stuff();
    // Prints the shown page, pages 1 to 9999, on a printer already set up.
    void printPage(QPrinter& printer);

    void setStatus(const QString& text);

protected:
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    // The controls; tests and other windows find them by object name.
    QLabel* GIFImage1; // the flag
    THtmlView* HtmlView1;
    QLabel* lblChoose;
    QComboBox* cboChoose;
    QPushButton *btnGo, *btnStop, *btnReload;
    QLabel* StatusBar1;
    QAction *mnuPrint1, *mnuClose1, *mnuHelpContentsF11;

    // One Get of `url` into the working file `file`; false when the client raised an error,
    // which has then been shown.
    bool getToFile(const QString& file, int timeOut);
    void removeWorkingFile(const QString& file);

    context::AppContext& ctx;
    bool m_closing = false;
};

// Country information ("ci") and the fire report ("usfi").
void showCountryInfo(context::AppContext& ctx);
void showFireReport(context::AppContext& ctx);

// "web:countries", "web:fire".
void registerWebCommands(context::AppContext& ctx);

} // namespace reference

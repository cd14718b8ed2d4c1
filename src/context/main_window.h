#pragma once
// The main-window operations other windows may use. The main window implements this; a
// terminal run uses HeadlessMainWindow, which keeps what a window would show.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QWidget;

namespace context
{

// What the appearance routines colour: the main window's label sets and the client area that
// carries the window colour and the background picture.
struct AppearanceTargets {
    QList<QLabel*> captionLabels;   // the 13 captions ("Sky Conditions:" ... "Moon Phase:")
    QList<QLabel*> valueLabels;     // the 12 values
    QList<QLabel*> transparencySet; // the values and the credit line
    QWidget* clientArea = nullptr;
};

class MainWindow
{
public:
    virtual ~MainWindow() = default;
    virtual void setStatus(const QString& text) = 0; // status panel 1
    // A download's stage text for status panel 1. A transaction sets several within a
    // millisecond, so the window may paint the panel at the event loop's next turn (every wait
    // of the client gives one) instead of at once for each.
    virtual void setProgressStatus(const QString& text) { setStatus(text); }
    virtual void repaint() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    // Sets the tray icon's picture (an IconList index) and shows the icon.
    virtual void showTrayPicture(int iconIndex) = 0;
    // A desktop notification through the tray icon (the freedesktop notification service).
    virtual void notify(const QString& title, const QString& message) = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The main window as a widget, to place other windows beside it; nullptr without one.
    virtual QWidget* widget() { return nullptr; }
    // The labels and client area the appearance routines work on; empty without a window.
    virtual AppearanceTargets appearance() { return {}; }
};

class HeadlessMainWindow : public MainWindow
{
public:
    // Receives every status text; nothing when unset.
    std::function<void(const QString&)> statusSink;
    QString status;
    QString captionText = QStringLiteral("Skyglass");
    QStringList notifications; // "title\nmessage", in order
    int trayPicture = -1;
    bool minimized = false;

    void setStatus(const QString& text) override
    {
        status = text;
        if (statusSink) statusSink(text);
    }
    void repaint() override {}
    void minimize() override { minimized = true; }
    void restore() override { minimized = false; }
    void showTrayPicture(int iconIndex) override { trayPicture = iconIndex; }
    void notify(const QString& title, const QString& message) override
    {
        notifications << title + QLatin1Char('\n') + message;
    }
    QString caption() const override { return captionText; }
    void setCaption(const QString& caption) override { captionText = caption; }
};

} // namespace context

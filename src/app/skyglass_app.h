#pragma once
// The program's windows, created in their fixed order behind the splash.

#include "context/app_context.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace app {

class TForm1;
class TfrmPleaseWait;
class TfrmAbout;

class SkyglassApp : public QObject {
    Q_OBJECT
public:
    SkyglassApp();
    ~SkyglassApp() override;

    // Creates every window in order, advancing the splash gauge; returns with the main window
    // shown, ready for the event loop.
    void start();

    TForm1* Form1() const { return m_form; }
    context::AppContext& context() { return m_ctx; }
    TfrmPleaseWait* frmPleaseWait() const;
    TfrmAbout* frmAbout() const;
    // The gauge values set during start-up, in order.
    const QList<int>& gaugeSteps() const { return m_gaugeSteps; }
    // Object names of the windows created, in order.
    QStringList creationOrder() const;

private:
    context::AppContext m_ctx;
    QWidget* createWindow(const char* objectName, const char* title);
    void setGauge(int value);

    TForm1* m_form = nullptr;
    QPointer<TfrmPleaseWait> m_splash;
    QPointer<TfrmAbout> m_about;
    QList<QPointer<QWidget>> m_windows;
    QList<int> m_gaugeSteps;
};

} // namespace app

#pragma once
// The program's start-up: the application context, the menus, the main window, and the other
// windows created in their fixed order behind the splash.

#include "context/app_context.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace app
{

class TForm1;
class TfrmPleaseWait;
class TfrmAbout;

class SkyglassApp : public QObject
{
    Q_OBJECT
public:
    SkyglassApp();
    ~SkyglassApp() override;

    // Creates every window in order, advancing the splash gauge; returns with the main window
    // shown, ready for the event loop.
    void start();

    TForm1* Form1() const { return m_form; }
    TfrmPleaseWait* frmPleaseWait() const;
    // The about box; made on first use (the About command, or this call).
    TfrmAbout* frmAbout() const;
    context::AppContext& context() { return m_ctx; }
    // The gauge values set during start-up, in order.
    const QList<int>& gaugeSteps() const { return m_gaugeSteps; }

private:
    void setGauge(int value);

    context::AppContext m_ctx;
    TForm1* m_form = nullptr;
    QPointer<TfrmPleaseWait> m_splash;
    QList<int> m_gaugeSteps;
};

} // namespace app

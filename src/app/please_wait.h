#pragma once
// The start-up splash: a borderless black window with a needle gauge that follows the
// creation of the other windows, also reused as the busy indicator while the location
// chooser is built the first time.

#include <QWidget>

class QLabel;
class QTimer;

namespace app
{

// A needle gauge: a half dial on navy with a lime needle pointing at the progress (0-100).
class NeedleGauge : public QWidget
{
    Q_OBJECT
public:
    explicit NeedleGauge(QWidget* parent = nullptr);
    int Progress() const { return m_progress; }
    void setProgress(int value);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_progress = 0;
};

// A small busy animation: a sheet flying between two folders, in a loop.
class BusyAnimation : public QWidget
{
    Q_OBJECT
public:
    explicit BusyAnimation(QWidget* parent = nullptr);
    void Start();
    void Stop();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer* m_timer;
    int m_frame = 0;
};

class TfrmPleaseWait : public QWidget
{
    Q_OBJECT
public:
    // `mainWindow` places the splash and tells whether the program starts minimized.
    explicit TfrmPleaseWait(QWidget* mainWindow);

    QLabel* lblPleaseWait;
    NeedleGauge* Gauge1;
    BusyAnimation* Animate1;

    // Shows the splash as the busy indicator at the main window's left + 12.
    void showBusy();
    void hideBusy();

protected:
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    void FormCreate();
    void placeOverMainWindow();

    QWidget* m_main;
    int m_savedLeft = 0;
};

} // namespace app

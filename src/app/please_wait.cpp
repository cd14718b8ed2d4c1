/*
 * Draws the splash's two indicators and runs the splash window itself. NeedleGauge paints a half
 * dial whose needle angle follows a progress value clamped to 0-100. BusyAnimation advances a
 * frame every 60 ms and draws a sheet arcing between two folders. TfrmPleaseWait builds the black
 * labelled window and shows it at construction unless StartMinimized is set. showBusy and hideBusy
 * swap the gauge for the animation and back, and must come in pairs, because hideBusy restores the
 * left position that showBusy saved.
 */
#include "app/please_wait.h"

#include "app/conditions_panel.h"
#include "settings/settings_store.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace app
{

NeedleGauge::NeedleGauge(QWidget* parent) : QWidget(parent) {}

void NeedleGauge::setProgress(int value)
{
    // Out-of-range values are clamped, so 150 becomes 100 and -5 becomes 0.
    m_progress = qBound(0, value, 100);
    update();
}

void NeedleGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 128));
    // The centre sits at 82% of the height. The radius fits both half the width and 75% of the
    // height, less a 6 px margin. For the 150x100 gauge this gives centre (75, 82) and r = 69.
    const QPointF centre(width() / 2.0, height() * 0.82);
    const double r = qMin(width() / 2.0, height() * 0.75) - 6;
    p.setPen(QPen(Qt::white, 1.5));
    // Qt angles are in sixteenths of a degree, so this draws the upper half circle.
    p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    // Eleven ticks at 18° steps run from the left (π) to the right (0). Ticks 0, 5 and 10 are 9 px
    // long and the rest 5 px. The sine is negated because screen y grows downward.
    for (int tick = 0; tick <= 10; ++tick) {
        const double a = M_PI - tick * M_PI / 10;
        const QPointF d(qCos(a), -qSin(a));
        p.drawLine(centre + d * (r - (tick % 5 ? 5 : 9)), centre + d * r);
    }
    // Progress 0 points the needle left, 50 points it straight up (a = π/2), and 100 points it
    // right.
    const double a = M_PI - m_progress * M_PI / 100;
    p.setPen(QPen(QColor(0, 255, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(qCos(a), -qSin(a)) * (r - 12));
    p.setBrush(QColor(0, 255, 0));
    p.drawEllipse(centre, 4, 4);
}

BusyAnimation::BusyAnimation(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(60);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Frames 0 to 26 repeat, so one loop takes 27 × 60 ms, about 1.6 s.
        m_frame = (m_frame + 1) % 27;
        update();
    });
}

void BusyAnimation::Start()
{
    m_timer->start();
}
void BusyAnimation::Stop()
{
    m_timer->stop();
}

void BusyAnimation::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor folder(230, 190, 60);
    p.setBrush(folder);
    p.setPen(folder.darker(140));
    p.drawRect(QRectF(8, height() - 30, 40, 24));
    p.drawRect(QRectF(width() - 48, height() - 30, 40, 24));
    // At 272x60, x goes from 28 to 224 and y rises from 26 to 10 at mid-flight, then falls back.
    const double t = m_frame / 26.0;
    const double x = 28 + t * (width() - 76);
    const double y = height() - 34 - qSin(t * M_PI) * (height() - 44);
    p.setBrush(Qt::white);
    p.setPen(Qt::gray);
    p.drawRect(QRectF(x, y, 14, 18));
}

TfrmPleaseWait::TfrmPleaseWait(QWidget* mainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_main(mainWindow)
{
    setObjectName("frmPleaseWait");
    setWindowTitle("Skyglass - Please wait");
    setFixedSize(298, 253);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    lblPleaseWait = new QLabel("Please wait...           loading information...", this);
    lblPleaseWait->setObjectName("lblPleaseWait");
    lblPleaseWait->setGeometry(48, 24, 177, 49);
    lblPleaseWait->setAlignment(Qt::AlignCenter);
    lblPleaseWait->setWordWrap(true);
    lblPleaseWait->setFont(layoutFont(lblPleaseWait->font(), 16));
    QPalette text = lblPleaseWait->palette();
    text.setColor(QPalette::WindowText, Qt::white);
    lblPleaseWait->setPalette(text);

    Gauge1 = new NeedleGauge(this);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setGeometry(64, 80, 150, 100);

    Animate1 = new BusyAnimation(this);
    Animate1->setObjectName("Animate1");
    Animate1->setGeometry(16, 80, 272, 60);
    Animate1->hide();

    FormCreate();
}

void TfrmPleaseWait::placeOverMainWindow()
{
    move(m_main->x() + 12, m_main->y() + 70);
}

void TfrmPleaseWait::FormCreate()
{
    if (settings::read_flag("Settings", "StartMinimized")) return; // stays invisible
    Animate1->Start();
    placeOverMainWindow();
    show();
    raise();
    // The splash is made before the event loop runs, so it is painted at once rather than queued.
    repaint();
}

void TfrmPleaseWait::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // While the main window is minimized, the animation is not started and the splash is not
    // moved.
    if (!(m_main->windowState() & Qt::WindowMinimized)) {
        Animate1->Start();
        placeOverMainWindow();
    }
}

// A hidden splash must not keep the animation timer waking the program.
void TfrmPleaseWait::hideEvent(QHideEvent* e)
{
    Animate1->Stop();
    QWidget::hideEvent(e);
}

void TfrmPleaseWait::showBusy()
{
    // Only the horizontal position changes. hideBusy moves the splash back to this saved x.
    m_savedLeft = x();
    move(m_main->x() + 12, y());
    Animate1->show();
    Animate1->Start();
    Gauge1->hide();
    show();
    raise();
    repaint();
}

void TfrmPleaseWait::hideBusy()
{
    hide();
    Gauge1->show();
    Animate1->Stop();
    Animate1->hide();
    move(m_savedLeft, y());
}

} // namespace app
